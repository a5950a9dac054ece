// The establishment rules as the form, the recording, import and batch code read them: the code,
// whether it refuses, and the field that takes the focus.
#include "declaration/establishmentaddress.h"
#include "declaration/establishmenteconomy.h"
#include "declaration/establishmentidentity.h"
#include "declaration/establishmentunion.h"

#include <QHash>
#include <QTest>

#include <functional>

using namespace paveno;
using namespace paveno::declaration;
namespace rules = paveno::declaration::establishment;
namespace emp = store::emp;

namespace {

// Two distinct CNPJs, so the centralisation rules can tell the establishment's own inscription
// from another one.
const QString kCnpj = QStringLiteral("11222333000181");
const QString kCnpjEntidade = QStringLiteral("99887766000105");

// Maps each data-tag name to a call of one rule. The keys must equal the row names in
// verdicts_data exactly: a mismatch yields an empty function, which verdicts() stops at with
// QVERIFY(rule).
const QHash<QString, std::function<EmpVerdict()>>& cases() {
  static const QHash<QString, std::function<EmpVerdict()>> all = {
      {"CEP starting 00", [] { return rules::cep(QStringLiteral("00123456")); }},
      {"linked CEI digits wrong",
       [] { return rules::ceiVinculado(QStringLiteral("123456789011"), QStringLiteral("1")); }},
      {"linked CEI of a CEI", [] { return rules::ceiVinculado(QStringLiteral("123456789010"), QStringLiteral("3")); }},
      {"linked CEI of zeros", [] { return rules::ceiVinculado(QStringLiteral("000000000000"), QStringLiteral("3")); }},
      {"PAT percentages of a non-participant",
       [] {
         // Six percentage fields with only the second filled. Kind "2" refuses them (3526), and
         // kind "1" accepts them.
         return rules::percentuaisPat(QStringLiteral("2"), {{}, QStringLiteral("010"), {}, {}, {}, {}});
       }},
      {"PAT percentages of a participant",
       [] {
         return rules::percentuaisPat(QStringLiteral("1"), {{}, QStringLiteral("010"), {}, {}, {}, {}});
       }},
      {"amount without CNPJ",
       [] {
         // The false says no union CNPJ was given, so a non-zero amount is refused with the focus
         // on the CNPJ box, not the amount.
         return rules::valorContribuicao(QStringLiteral("1.234,56"), false, emp::VaGlobalSindical, emp::CoCNPJSindical);
       }},
      {"not an amount",
       [] {
         // Here a CNPJ is present, so the refusal is about the amount itself (0040).
         return rules::valorContribuicao(QStringLiteral("12a"), true, emp::VaGlobalSindical, emp::CoCNPJSindical);
       }},
      {"centralised without CNPJ", [] { return rules::centralizada(QStringLiteral("1"), false); }},
      {"not centralised with CNPJ", [] { return rules::centralizada(QStringLiteral("2"), true); }},
      {"centralised in another company",
       [] { return rules::centralizacao(kCnpjEntidade, kCnpj, QStringLiteral("1"), QStringLiteral("1"), {}); }},
      {"centralised beside a union CNPJ",
       [] { return rules::centralizacao(kCnpj, kCnpj, QStringLiteral("1"), QStringLiteral("1"), kCnpjEntidade); }},
      {"membership unanswered", [] { return rules::sindicalizada({}, false); }},
      {"closure date impossible",
       [] { return rules::encerramento(true, QStringLiteral("32132008"), QStringLiteral("2008")); }},
  };
  return all;
}

}  // namespace

class TstEstablishmentRules : public QObject {
  Q_OBJECT
 private slots:
  void verdicts_data();
  void verdicts();
  void amountShownOnceAccepted();
};

// An empty code and focus mean the rule accepted, with nothing to focus.
void TstEstablishmentRules::verdicts_data() {
  QTest::addColumn<QString>("code");  // "" accepted
  QTest::addColumn<QString>("focus");
  const QList<std::tuple<const char*, const char*, const char*>> rows = {
      {"CEP starting 00", "0080", "CoCepEstabelecimento"},
      {"linked CEI digits wrong", "0430", "CoCgcVinculado"},
      {"linked CEI of a CEI", "0350", "CoCgcVinculado"},
      {"linked CEI of zeros", "", ""},
      {"PAT percentages of a non-participant", "3526", "PoServicoProprio"},
      {"PAT percentages of a participant", "", ""},
      {"amount without CNPJ", "3744", "CoCNPJSindical"},
      {"not an amount", "0040", "VaGlobalSindical"},
      {"centralised without CNPJ", "3707", "InCentralizada"},
      {"not centralised with CNPJ", "3719", "CoCNPJCentralizada"},
      {"centralised in another company", "3740", "CoCNPJCentralizada"},
      {"centralised beside a union CNPJ", "3695", "CoCNPJSindical"},
      {"membership unanswered", "3721", "InSindicalizada"},
      {"closure date impossible", "3514", "DaEncerramentoAtividade"},
  };
  for (const auto& [name, code, focus] : rows)
    QTest::newRow(name) << QString::fromLatin1(code) << QString::fromLatin1(focus);
}

void TstEstablishmentRules::verdicts() {
  QFETCH(QString, code);
  QFETCH(QString, focus);
  // The current row's name picks the rule from cases(), so each row tests only its own rule.
  const auto rule = cases().value(QString::fromLatin1(QTest::currentDataTag()));
  QVERIFY(rule);
  const EmpVerdict v = rule();
  QCOMPARE(v.codigo, code);
  QCOMPARE(v.recusou(), !code.isEmpty());
  // A verdict with no focus field compares as the empty string.
  QCOMPARE(v.foco ? QString::fromLatin1(v.foco->name) : QString(), focus);
}

// An empty amount is shown as 0,00. "1234,5" gains its thousands dot and a second decimal,
// becoming 1.234,50.
void TstEstablishmentRules::amountShownOnceAccepted() {
  QCOMPARE(rules::valorContribuicao(QString(), false, emp::VaGlobalSindical, emp::CoCNPJSindical).exibicao,
           QStringLiteral("0,00"));
  QCOMPARE(
      rules::valorContribuicao(QStringLiteral("1234,5"), true, emp::VaGlobalSindical, emp::CoCNPJSindical).exibicao,
      QStringLiteral("1.234,50"));
}

QTEST_MAIN(TstEstablishmentRules)
#include "tst_establishmentrules.moc"
