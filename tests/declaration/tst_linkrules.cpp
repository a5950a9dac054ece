// The employment link's rules without a screen: storage forms of amounts and codes, the save
// with its counters and the duplicate key, the deletion, and the whole-link rules of the save
// (thirteenth-salary plausibility, zero remuneration, salary required, December's checks, the
// limited link-type warnings), and the dates that cannot be true (an admission before the birth,
// overlapping leave periods).
#include "declaration/linkcontract.h"
#include "declaration/linkidentity.h"
#include "declaration/linkleave.h"
#include "declaration/linkpay.h"
#include "declaration/linksave.h"
#include "declaration/linktermination.h"
#include "declaration/linkunion.h"
#include "store/database.h"
#include "store/referencedata.h"
#include "support/cleandeclaration.h"
#include "support/scriptedinteraction.h"

#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

using namespace paveno;
using namespace paveno::test;
using namespace paveno::declaration::link;
namespace vinc = store::vinc;

namespace {

// A BD8Vinc record built from vinculoLimpo with the changes applied by field name. An empty value
// blanks a field, as storageForms does.
store::Record linkRow(const Campos& mudancas = {}) {
  store::Record r(store::bd8Vinc());
  const Campos c = com(vinculoLimpo(), mudancas);
  for (auto it = c.cbegin(); it != c.cend(); ++it) r.setByName(it.key(), it.value());
  return r;
}

// Context of the 2008 head office under kCnpj, with inscription type "1". caption and the rules
// that take a context use it.
LinkContext context() {
  declaration::CurrentEstablishment e;
  e.anBase = QStringLiteral("2008");
  e.inscricao = kCnpj;
  e.prefixo = kPrefixo;
  e.razao = QStringLiteral("COMERCIO DE TESTES LTDA");
  e.tipoInscricao = QStringLiteral("1");
  return LinkContext::of(e, nullptr);
}

}  // namespace

class TstLinkRules : public QObject {
  Q_OBJECT
 private slots:
  void amounts_data();
  void amounts();
  void storageForms();
  void caption_data();
  void caption();
  void plausibility_data();
  void plausibility();
  void zeroRemuneration_data();
  void zeroRemuneration();
  void salaryRequired();
  void december_data();
  void december();
  void januaryComparedWithItself();
  void causes_data();
  void causes();
  void rescissionWithoutCause();
  void limitedWarnings();
  void membership_data();
  void membership();
  void publicUnionAccountNeedsNoQuestion();
  void birthDuplicates_data();
  void birthDuplicates();
  void saveCountsAndDuplicateKey();
  void impossibleDates_data();
  void impossibleDates();
};

// Columns: the typed text, the digit width, the expected code ("" accepted, "0315" too many
// digits, "0040" not an amount), the centavos stored zero-padded to the width, and the displayed
// form.
void TstLinkRules::amounts_data() {
  QTest::addColumn<QString>("typed");
  QTest::addColumn<int>("width");
  QTest::addColumn<QString>("code");
  QTest::addColumn<QString>("stored");
  QTest::addColumn<QString>("shown");
  // 1.234,56 is 123456 centavos, padded to nine digits.
  QTest::newRow("thousands") << "1.234,56" << 9 << ""
                             << "000123456"
                             << "1.234,56";
  QTest::newRow("zero") << "0,00" << 9 << ""
                        << "000000000"
                        << "0,00";
  QTest::newRow("empty") << "" << 9 << ""
                         << "000000000"
                         << "0,00";
  // A whole number counts as reais: 1500 is 150000 centavos.
  QTest::newRow("whole reais") << "1500" << 9 << ""
                               << "000150000"
                               << "1.500,00";
  QTest::newRow("eight digits") << "123.456,78" << 8 << ""
                                << "12345678"
                                << "123.456,78";
  // Too wide for nine digits: "0315" comes with all ten digits kept in stored and shown, not cut
  // to the width.
  QTest::newRow("ten digits") << "12.345.678,90" << 9 << "0315"
                              << "1234567890"
                              << "12.345.678,90";
  QTest::newRow("nine for eight") << "1.234.567,89" << 8 << "0315"
                                  << "123456789"
                                  << "1.234.567,89";
  QTest::newRow("letters") << "12a,00" << 9 << "0040"
                           << ""
                           << "";
  // Refused rather than read as another amount: a typed value is stored as typed or refused.
  QTest::newRow("stray dot") << "1.5" << 9 << "0040"
                             << ""
                             << "";
  QTest::newRow("third decimal") << "0,005" << 9 << "0040"
                                 << ""
                                 << "";
  QTest::newRow("typed after the centavos") << "2.000,0025" << 9 << "0040"
                                            << ""
                                            << "";
  QTest::newRow("negative") << "-5" << 9 << "0040"
                            << ""
                            << "";
  // Accepted without thousand dots, and shown with them.
  QTest::newRow("editing form") << "1234567,89" << 9 << ""
                                << "123456789"
                                << "1.234.567,89";
}

void TstLinkRules::amounts() {
  QFETCH(QString, typed);
  QFETCH(int, width);
  QFETCH(QString, code);
  QFETCH(QString, stored);
  QFETCH(QString, shown);
  const ValorBox b = valorBox(typed, width);
  QCOMPARE(b.codigo, code);
  QCOMPARE(b.armazenado, stored);
  QCOMPARE(b.exibicao, shown);
  // For accepted rows, the displayed form can be rebuilt from the stored digits alone.
  if (code.isEmpty()) QCOMPARE(valorExibido(stored), shown);
}

// paraArmazenamento zero-pads each field to its stored width: the blank CTPS series to five zeros,
// 8 hours to "08", 5 days to "005", the blank termination date to "0000" and 12 March hours to
// "012".
void TstLinkRules::storageForms() {
  store::Record r = linkRow({{"SeCartTrabEmpregado", ""},
                             {"HoSemanaisEmpregado", "8"},
                             {"QtDiasAfas", "5"},
                             {"DaDesligamentoEmpregado", ""},
                             {"HoTrabalhadasMarco", "12"}});
  paraArmazenamento(r);
  QCOMPARE(r.value(vinc::SeCartTrabEmpregado), QStringLiteral("00000"));
  QCOMPARE(r.value(vinc::HoSemanaisEmpregado), QStringLiteral("08"));
  QCOMPARE(r.value(vinc::QtDiasAfas), QStringLiteral("005"));
  QCOMPARE(r.value(vinc::DaDesligamentoEmpregado), QStringLiteral("0000"));
  QCOMPARE(r.value(vinc::HoTrabalhadasMarco), QStringLiteral("012"));

  // Back for the screen: placeholders of zeros are blank, the counts keep their zero forms.
  r.set(vinc::SeCartTrabEmpregado, QStringLiteral("12"));
  // paraTela blanks the zero placeholders of dates and codes but keeps counts such as QtDiasAfas
  // and QtCompBcoHoras in their zero-padded forms.
  paraTela(r);
  QCOMPARE(r.value(vinc::DaDesligamentoEmpregado), QString());
  QCOMPARE(r.value(vinc::AnChegadaEmpregado), QString());
  QCOMPARE(r.value(vinc::CoCausaDesligamento), QString());
  QCOMPARE(r.value(vinc::SeCartTrabEmpregado), QStringLiteral("00012"));
  QCOMPARE(r.value(vinc::QtDiasAfas), QStringLiteral("005"));
  QCOMPARE(r.value(vinc::QtCompBcoHoras), QStringLiteral("00"));
}

void TstLinkRules::caption_data() {
  QTest::addColumn<QString>("tipo");
  QTest::addColumn<QString>("inscricao");
  QTest::addColumn<QString>("shown");
  QTest::newRow("CNPJ") << "1" << kCnpj << "CNPJ: 11.222.333/0001-81";
  // A CEI stored as 14 digits with two leading zeros is shown as its 12 digits, 12345.67890-10.
  QTest::newRow("CEI of 12 digits") << "3"
                                    << "00123456789010"
                                    << "CEI: 12345.67890-10";
}

void TstLinkRules::caption() {
  QFETCH(QString, tipo);
  QFETCH(QString, inscricao);
  QFETCH(QString, shown);
  LinkContext c = context();
  c.tipoInscricao = tipo;
  c.key.inscricao = inscricao;
  // The caption is the company name, the formatted inscription, the prefix and a fixed title, in
  // that order.
  QCOMPARE(linkCaption(c), QStringLiteral("COMERCIO DE TESTES LTDA - ") + shown +
                               QStringLiteral(" | Prefixo: 00 - Informações Referentes ao Empregado / Servidor"));
}

void TstLinkRules::plausibility_data() {
  QTest::addColumn<QString>("adiantamento");
  QTest::addColumn<QString>("final");
  QTest::addColumn<QString>("code");
  // Twelve months of R$ 1.500,00: the average is 150000 centavos, 1.5 times it 225000.
  QTest::newRow("exactly 1.5 times") << "000112500"
                                     << "000112500"
                                     << "";
  QTest::newRow("one cent more") << "000112500"
                                 << "000112501"
                                 << "3508";
  QTest::newRow("usual") << "000075000"
                         << "000075000"
                         << "";
}

void TstLinkRules::plausibility() {
  QFETCH(QString, adiantamento);
  QFETCH(QString, final);
  QFETCH(QString, code);
  const auto v =
      plausibilidade13(linkRow({{"Va13AdiantamentoEmpregado", adiantamento}, {"Va13ParcelaFinalEmpregado", final}}));
  QCOMPARE(v.codigo, code);
  // plausibilidade13 can only warn: a row that earns 3508 still does not refuse.
  QVERIFY(!v.recusou());  // never stops the save

  // Months without pay do not count in the average; no month with pay at all passes.
  Campos poucos{{"Va13AdiantamentoEmpregado", "000000000"}, {"Va13ParcelaFinalEmpregado", "000225001"}};
  for (const char* m : {"Fevereiro", "Marco", "Abril", "Maio", "Junho", "Julho", "Agosto", "Setembro", "Outubro",
                        "Novembro", "Dezembro"}) {
    poucos.insert(QStringLiteral("Va%1Empregado").arg(QLatin1String(m)), QStringLiteral("000000000"));
  }
  QCOMPARE(plausibilidade13(linkRow(poucos)).codigo, QStringLiteral("3508"));
  // With January zeroed too, no month has pay and the check passes.
  poucos.insert(QStringLiteral("VaJaneiroEmpregado"), QStringLiteral("000000000"));
  QVERIFY(plausibilidade13(linkRow(poucos)).passou());
}

// With every month and the thirteenth salary zero, no termination cause gives "1674" focused on
// January. Pay in January, or cause 60, makes the rule pass.
void TstLinkRules::zeroRemuneration_data() {
  QTest::addColumn<QString>("janeiro");
  QTest::addColumn<QString>("causa");
  QTest::addColumn<QString>("code");
  QTest::addColumn<QString>("focus");
  QTest::newRow("no pay, January empty") << "000000000"
                                         << "00"
                                         << "1674"
                                         << "VaJaneiroEmpregado";
  QTest::newRow("no pay, first empty month after January") << "000010000"
                                                           << "00"
                                                           << ""
                                                           << "";
  QTest::newRow("no pay, cause without pay") << "000000000"
                                             << "60"
                                             << ""
                                             << "";
}

void TstLinkRules::zeroRemuneration() {
  QFETCH(QString, janeiro);
  QFETCH(QString, causa);
  QFETCH(QString, code);
  QFETCH(QString, focus);
  // The thirteenth-salary amounts and February to December are zeroed in the loop below, so
  // January and the cause decide the outcome.
  Campos c{{"VaJaneiroEmpregado", janeiro},
           {"Va13AdiantamentoEmpregado", "000000000"},
           {"Va13ParcelaFinalEmpregado", "000000000"},
           {"CoCausaDesligamento", causa}};
  for (const char* m : {"Fevereiro", "Marco", "Abril", "Maio", "Junho", "Julho", "Agosto", "Setembro", "Outubro",
                        "Novembro", "Dezembro"}) {
    c.insert(QStringLiteral("Va%1Empregado").arg(QLatin1String(m)), QStringLiteral("000000000"));
  }
  const auto v = semRemuneracao(linkRow(c));
  QCOMPARE(v.codigo, code);
  QCOMPARE(v.recusou(), !code.isEmpty());
  // The focus field name is compared only when the rule sets one.
  if (v.foco) QCOMPARE(QString::fromLatin1(v.foco->name), focus);
}

// A zero contractual salary is refused with "0232", focused on that field. vinculoLimpo's own
// salary passes.
void TstLinkRules::salaryRequired() {
  const auto v = salarioObrigatorio(linkRow({{"VaSalContratualEmpregado", "000000000"}}));
  QCOMPARE(v.codigo, QStringLiteral("0232"));
  QVERIFY(v.foco == vinc::VaSalContratualEmpregado);
  QVERIFY(salarioObrigatorio(linkRow()).passou());
}

// Admission on 10/03/2008 with no pay in January and February. A zero March with no leave reason
// gives "3679". Leave reason 10 or pay in March passes.
void TstLinkRules::december_data() {
  QTest::addColumn<QString>("admissao");
  QTest::addColumn<QString>("marco");
  QTest::addColumn<QString>("motivo");
  QTest::addColumn<QString>("code");
  QTest::newRow("March admission, zero March") << "10032008"
                                               << "000000000"
                                               << "00"
                                               << "3679";
  QTest::newRow("March admission, on leave") << "10032008"
                                             << "000000000"
                                             << "10"
                                             << "";
  QTest::newRow("March admission, paid") << "10032008"
                                         << "000150000"
                                         << "00"
                                         << "";
}

void TstLinkRules::december() {
  QFETCH(QString, admissao);
  QFETCH(QString, marco);
  QFETCH(QString, motivo);
  QFETCH(QString, code);
  const auto v = dezembro(linkRow({{"DaAdmissaoEmpregado", admissao},
                                   {"VaJaneiroEmpregado", "000000000"},
                                   {"VaFevereiroEmpregado", "000000000"},
                                   {"VaMarcoEmpregado", marco},
                                   {"CoMotivoPrimAfas", motivo}}));
  QCOMPARE(v.codigo, code);
  // The focus goes to December's hours worked, not to the month that is zero.
  if (!code.isEmpty()) QVERIFY(v.foco == vinc::HoTrabalhadasDezembro);
}

void TstLinkRules::januaryComparedWithItself() {
  // January's "previous month" is January: no jump of ten times can be found there.
  const auto v = mes(linkRow(), 0, QStringLiteral("1.500,00"), QStringLiteral("1.500,00"), context());
  QVERIFY(!v.recusou());
  QVERIFY(!v.mostrados.contains(QStringLiteral("0314")));
  // February ten times January (a comma typed one place too far) shows 0314 and goes on.
  const auto f = mes(linkRow(), 1, QStringLiteral("15.000,00"), QStringLiteral("1.500,00"), context());
  QVERIFY(!f.recusou());
  // mostrados collects the codes shown while checking the month. 0314 shows up here but does not
  // refuse.
  QVERIFY(f.mostrados.contains(QStringLiteral("0314")));
}

// Only 11 and 21 count as causes with prior notice. 71, 78, 80 and no cause at all count as causes
// without a date.
void TstLinkRules::causes_data() {
  QTest::addColumn<QString>("causa");
  QTest::addColumn<bool>("aviso");
  QTest::addColumn<bool>("semData");
  QTest::newRow("11") << "11" << true << false;
  QTest::newRow("21") << "21" << true << false;
  QTest::newRow("10") << "10" << false << false;
  QTest::newRow("20") << "20" << false << false;
  QTest::newRow("71") << "71" << false << true;
  QTest::newRow("78") << "78" << false << true;
  QTest::newRow("80") << "80" << false << true;
  QTest::newRow("none") << "" << false << true;
}

void TstLinkRules::causes() {
  QFETCH(QString, causa);
  QFETCH(bool, aviso);
  QFETCH(bool, semData);
  QCOMPARE(causaComAvisoPrevio(causa), aviso);
  QCOMPARE(causaSemData(causa), semData);
}

// A rescission amount with no termination cause is refused with "3675". With cause 11, or with a
// zero amount, it passes.
void TstLinkRules::rescissionWithoutCause() {
  const auto v = verba(QString(), QStringLiteral("1.000,00"), vinc::VaGlobalFerias);
  QCOMPARE(v.codigo, QStringLiteral("3675"));
  QVERIFY(v.recusou());
  QVERIFY(!verba(QStringLiteral("11"), QStringLiteral("1.000,00"), vinc::VaGlobalFerias).recusou());
  QVERIFY(!verba(QString(), QStringLiteral("0,00"), vinc::VaGlobalFerias).recusou());
}

// Each warning kind has its own counter: cnae allows only its first three of ten calls, while
// natureza still allows its first.
void TstLinkRules::limitedWarnings() {
  LinkWarnings w;
  int cnae = 0;
  for (int i = 0; i < 10; ++i) cnae += w.cnae.allow() ? 1 : 0;
  QCOMPARE(cnae, 3);
  QVERIFY(w.natureza.allow());  // the other warning keeps its own count
}

// row is the membership row the rule checks (1 or 2), and focus is the field name the rule should
// point at.
void TstLinkRules::membership_data() {
  QTest::addColumn<QString>("sindicalizado");
  QTest::addColumn<QString>("primeira");
  QTest::addColumn<QString>("segunda");
  QTest::addColumn<int>("row");
  QTest::addColumn<QString>("code");
  QTest::addColumn<QString>("focus");
  const QString cnpj = QStringLiteral("99887766000105");
  // A member ("1") without the first CNPJ gets "3702". A non-member ("2") with either CNPJ filled
  // gets "3757", focused on the field filled. An unanswered question gets "3724" on row 1 only.
  QTest::newRow("member without the first CNPJ") << "1"
                                                 << ""
                                                 << "" << 1 << "3702"
                                                 << "CoCNPJPrimAssociativa";
  QTest::newRow("member with it") << "1" << cnpj << "" << 1 << ""
                                  << "";
  QTest::newRow("not a member, first CNPJ") << "2" << cnpj << "" << 1 << "3757"
                                            << "CoCNPJPrimAssociativa";
  QTest::newRow("not a member, second CNPJ") << "2"
                                             << "" << cnpj << 2 << "3757"
                                             << "CoCNPJSegAssociativa";
  QTest::newRow("not answered") << ""
                                << ""
                                << "" << 1 << "3724"
                                << "InSindicalizadoVinculo";
  QTest::newRow("second row, not answered") << ""
                                            << ""
                                            << "" << 2 << ""
                                            << "";
}

void TstLinkRules::membership() {
  QFETCH(QString, sindicalizado);
  QFETCH(QString, primeira);
  QFETCH(QString, segunda);
  QFETCH(int, row);
  QFETCH(QString, code);
  QFETCH(QString, focus);
  const auto v = declaration::link::filiacao(linkRow({{"InSindicalizadoVinculo", sindicalizado},
                                                      {"CoCNPJPrimAssociativa", primeira},
                                                      {"CoCNPJSegAssociativa", segunda}}),
                                             row);
  QCOMPARE(v.codigo, code);
  if (v.foco) QCOMPARE(QString::fromLatin1(v.foco->name), focus);
}

void TstLinkRules::publicUnionAccountNeedsNoQuestion() {
  // With no workers' union known, contribution 0 (CoCNPJSindical) passes without a question.
  // Contribution 3 (CoCNPJAssistencial) asks one and focuses that field.
  store::MemoryReference ref;  // no workers' union known
  const store::Record row = linkRow({{"CoCNPJSindical", "52847193004101"}, {"CoCNPJAssistencial", "99887766000105"}});
  QVERIFY(declaration::link::cnpjContribuicao(ref, row, 0, context()).passou());
  // Any other contribution to an entity outside the workers' unions is asked about.
  const auto v = declaration::link::cnpjContribuicao(ref, row, 3, context());
  QVERIFY(!v.pergunta.isEmpty());
  QVERIFY(v.foco == vinc::CoCNPJAssistencial);
}

// divergentes is the number of stored rows under the same PIS with another birth date; novo says
// whether the link is new.
void TstLinkRules::birthDuplicates_data() {
  QTest::addColumn<int>("divergentes");
  QTest::addColumn<bool>("novo");
  QTest::addColumn<QString>("code");
  // An edited link finds its own stored row among those with another birth date.
  QTest::newRow("new, one other") << 1 << true << "1053";
  QTest::newRow("edited, its own row") << 1 << false << "";
  // An edited link needs two such rows, since one of them is its own, before it gets "1053".
  QTest::newRow("edited, one more") << 2 << false << "1053";
  QTest::newRow("none") << 0 << true << "";
}

void TstLinkRules::birthDuplicates() {
  QFETCH(int, divergentes);
  QFETCH(bool, novo);
  QFETCH(QString, code);
  const auto v = declaration::link::nascimentoDuplicado(divergentes, novo);
  QCOMPARE(v.codigo, code);
  // nascimentoDuplicado can only warn: a "1053" row still does not refuse.
  QVERIFY(!v.recusou());
}

void TstLinkRules::saveCountsAndDuplicateKey() {
  QTemporaryDir tmp;
  const QString connection = QStringLiteral("tst_linkrules");
  {
    QSqlDatabase db = store::openDatabase(makeDataDir(tmp.path()) + QStringLiteral("/paveno.db"), connection, false);
    insere(db, store::bd8Emp(), com(estabelecimentoLimpo(), {{"NuVinculosEstabelecimento", "000000"}}));
    const store::EstablishmentKey key{QStringLiteral("2008"), kCnpj, kPrefixo};

    store::Record a = linkRow({{"NuSequencialRegistro", ""}});
    // Row id 0 saves a new row, while an edit passes its stored rowid. The blank sequence number
    // is given one on save: b ends up with "000002".
    SaveResult r = saveLink(db, a, 0);
    QCOMPARE(r.outcome, SaveOutcome::Saved);
    QCOMPARE(r.counts.vinculos, 1);
    // A second PIS with nationality 20 gives two links and one foreigner. The counts are written
    // back to the establishment row as "000002" and "00001".
    store::Record b =
        linkRow({{"CoPisPasepEmpregado", pisValido(2)}, {"CoNacionalidade", "20"}, {"NuSequencialRegistro", ""}});
    r = saveLink(db, b, 0);
    QCOMPARE(r.counts.vinculos, 2);
    QCOMPARE(r.counts.estrangeiros, 1);
    auto emp = store::findEstablishment(db, key);
    QCOMPARE(emp->value(store::emp::NuVinculosEstabelecimento), QStringLiteral("000002"));
    QCOMPARE(emp->value(store::emp::NuEstrangeirosEstabelec), QStringLiteral("00001"));
    // Found by PIS and admission date 01022005, the admission vinculoLimpo gives.
    const auto stored = findLink(db, key, pisValido(2), QStringLiteral("01022005"), QString());
    QVERIFY(stored);
    QCOMPARE(stored->row.value(vinc::NuSequencialRegistro), QStringLiteral("000002"));

    // The same PIS and admission again: nothing written, counts unchanged.
    r = saveLink(db, linkRow({{"NoEmpregado", "OUTRO NOME"}}), 0);
    QCOMPARE(r.outcome, SaveOutcome::DuplicateKey);
    QCOMPARE(linkCounts(db, key).vinculos, 2);

    // An edit may change the admission date: the row moves, not copies.
    store::Record edited = stored->row;
    edited.set(vinc::DaAdmissaoEmpregado, QStringLiteral("01032006"));
    // Saving the edited copy under its rowid keeps the count at 2, and the old admission date
    // finds nothing.
    QCOMPARE(saveLink(db, edited, stored->rowid).outcome, SaveOutcome::Saved);
    QCOMPARE(linkCounts(db, key).vinculos, 2);
    QVERIFY(!findLink(db, key, pisValido(2), QStringLiteral("01022005"), QString()));

    // 1053: another birth date under the same PIS.
    QCOMPARE(birthMismatches(db, key, pisValido(1), QStringLiteral("01011990"), QString()), 1);
    QCOMPARE(birthMismatches(db, key, pisValido(1), QStringLiteral("15061980"), QString()), 0);

    // deleteLink returns the recount: removing the foreign link b leaves 1 link and 0 foreigners,
    // and the establishment row is rewritten as "000001".
    const LinkCounts n = deleteLink(db, key, stored->rowid);
    QCOMPARE(n.vinculos, 1);
    QCOMPARE(n.estrangeiros, 0);
    emp = store::findEstablishment(db, key);
    QCOMPARE(emp->value(store::emp::NuVinculosEstabelecimento), QStringLiteral("000001"));
  }
  store::closeDatabase(connection);
}

QTEST_GUILESS_MAIN(TstLinkRules)
#include "tst_linkrules.moc"

void TstLinkRules::impossibleDates_data() {
  // Field changes applied to the clean link before running the admission and leave rules on it.
  QTest::addColumn<Campos>("campos");
  QTest::addColumn<QString>("admissao");  // the admission rule's code, empty when it passes
  QTest::addColumn<QString>("sobrepostos");
  QTest::addColumn<int>("finsRecusados");  // bit i: leaving the end date of period i is refused
  // Dates are ddMM. The first leave runs 01/03 to 31/03 and the second 15/03 to 30/04, so they
  // overlap by half a month.
  const Campos periodos = {
      {"CoMotivoPrimAfas", "40"}, {"DaInicioprimeiroAfas", "0103"}, {"DaFinalPrimeiroAfas", "3103"},
      {"CoMotivoSeguAfas", "50"}, {"DaInicioSegundoAfas", "1503"},  {"DaFinalSegundoAfas", "3004"},
      {"QtDiasAfas", "061"}};
  QTest::newRow("clean link") << Campos{} << ""
                              << "" << 0;
  // Born 1980 and admitted 1975: "0177". A child born 2000 and admitted 1999 gets "0173" instead.
  QTest::newRow("adult admitted before birth")
      << Campos{{"DaNascimentoEmpregado", "15061980"}, {"DaAdmissaoEmpregado", "01021975"}} << "0177"
      << "" << 0;
  // Only what cannot be true at all is refused: an admission on the day of birth is left to
  // the age rule, which no longer looks at an adult's dates.
  QTest::newRow("admitted on the day of birth, years ago")
      << Campos{{"DaNascimentoEmpregado", "15061960"}, {"DaAdmissaoEmpregado", "15061960"}} << ""
      << "" << 0;
  QTest::newRow("child admitted before birth")
      << Campos{{"DaNascimentoEmpregado", "15062000"}, {"DaAdmissaoEmpregado", "01021999"}} << "0173"
      << "" << 0;
  QTest::newRow("overlapping leaves") << periodos << ""
                                      << "3634" << 0b011;
  Campos encostados = periodos;
  // The second leave starts on 31/03, the day the first ends. Touching periods are not counted as
  // overlapping.
  encostados["DaInicioSegundoAfas"] = QStringLiteral("3103");
  QTest::newRow("leaves that only touch") << encostados << ""
                                          << "" << 0;
  Campos terceiro = periodos;
  // The second leave now starts on 01/04, clear of the first. The third (20/03 to 25/03) lies
  // inside the first, so the ends of periods 0 and 2 are refused.
  terceiro["DaInicioSegundoAfas"] = QStringLiteral("0104");
  terceiro["CoMotivoTercAfas"] = QStringLiteral("10");
  terceiro["DaInicioTerceiroAfas"] = QStringLiteral("2003");
  terceiro["DaFinalTerceiroAfas"] = QStringLiteral("2503");
  QTest::newRow("third inside the first") << terceiro << ""
                                          << "3634" << 0b101;
}

// The admission rule runs when the admission is left and in the save pass; the overlap rule in
// the save pass and when an end date is left, with the focus on the later period's start.
void TstLinkRules::impossibleDates() {
  QFETCH(Campos, campos);
  QFETCH(QString, admissao);
  QFETCH(QString, sobrepostos);
  QFETCH(int, finsRecusados);
  // The same row runs through the admission rule, the save-pass overlap rule and each period's
  // end-date rule.
  const store::Record r = linkRow(campos);
  const auto a = declaration::link::admissao(r, context());
  QCOMPARE(a.codigo, admissao);
  QCOMPARE(a.recusou(), !admissao.isEmpty());
  // The focus is checked only for the adult case, where it must be the admission date.
  if (admissao == u"0177") QVERIFY(a.foco == vinc::DaAdmissaoEmpregado);
  const auto s = afastamentosSobrepostos(r);
  QCOMPARE(s.codigo, sobrepostos);
  QCOMPARE(s.recusou(), !sobrepostos.isEmpty());
  const vinc::FieldId fins[3] = {vinc::DaFinalPrimeiroAfas, vinc::DaFinalSegundoAfas, vinc::DaFinalTerceiroAfas};
  for (int i = 0; i < 3; ++i) {
    const auto f = fimAfastamento(r, i, context());
    // Bit i of finsRecusados says whether leaving period i's end date is expected to be refused.
    if (finsRecusados & (1 << i)) {
      QCOMPARE(f.codigo, QStringLiteral("3634"));
      // The box to correct, as in the save pass: the later period's start, never the end left.
      QVERIFY(f.foco == s.foco);
      QVERIFY(!(f.foco == fins[i]));
    } else {
      // On failure, the message shows the code that was returned.
      QVERIFY2(f.passou(), qPrintable(f.codigo));
    }
  }
}
