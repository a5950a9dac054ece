// The rules of a consistency run as named steps over one record, run in the order of their list:
// responsible, establishment and employment-link rules. Each step calls its critics and records
// one row per field that takes part in a refusal.
#pragma once

// Beside this header, not through the include path: the tests have a helper of that name.
#include "consistency/achados.h"
#include "consistency/duplicados.h"
#include "consistency/fieldchecks.h"
#include "consistency/linha.h"
#include "validation/referencelookup.h"
#include "validation/textutil.h"

#include <QHash>
#include <QString>

#include <iterator>
#include <span>
#include <type_traits>
#include <vector>

namespace paveno::consistency {

// Asked of nearly every critic's answer of every link: compared by hand rather than through
// the general string comparison.
inline bool aceito(const QString& codigo) {
  const QChar* c = codigo.constData();
  return codigo.size() == 4 && c[0] == u'0' && c[1] == u'0' && c[2] == u'0' && c[3] == u'0';
}
// A critic's answer is the four-digit code given, compared as aceito compares.
inline bool codigoIgual(const QString& codigo, const char16_t (&esperado)[5]) {
  const QChar* c = codigo.constData();
  return codigo.size() == 4 && c[0] == esperado[0] && c[1] == esperado[1] && c[2] == esperado[2] && c[3] == esperado[3];
}

// What every rule may read: the records being checked, the run's flags and reference data.
struct RuleContext {
  RuleContext(Achados& a, const validation::ReferenceLookup& referencia, bool analise,
              const QHash<QString, QString>& ufs)
      : achados(a), ref(referencia), analysingFile(analise), coUfPorSigla(ufs) {}

  Achados& achados;
  const validation::ReferenceLookup& ref;
  bool analysingFile = false;                   // a file produced elsewhere is being analysed
  const QHash<QString, QString>& coUfPorSigla;  // TbUf searched by SgUf

  const LinhaResp* resp = nullptr;
  const LinhaEmp* est = nullptr;
  const LinhaVinc* vin = nullptr;
  // Reference year of the current establishment's links: the base year, or the next year when
  // the establishment closes in a later year.
  int anoReferencia = 0;
  QString anoReferenciaTexto;
  Duplicados* duplicados = nullptr;
  // Another seat of the office holds the establishment now: its in-use marker is that seat's live
  // work, not an operation cut short.
  bool heldByAnotherSeat = false;

  // Records the fields with the code unless it is "0000"; true when the code accepts. Asked of
  // nearly every critic's answer of every link, and nearly always accepting: the test is inline.
  bool error(const QString& codigo, std::initializer_list<Campo> campos) {
    if (aceito(codigo)) return true;
    achados.grava(Gravidade::Erro, codigo, campos);
    return false;
  }
  bool warning(const QString& codigo, std::initializer_list<Campo> campos) {
    if (aceito(codigo)) return true;
    achados.grava(Gravidade::Aviso, codigo, campos);
    return false;
  }
  // Records the fields with the code as they are (the rule has already decided).
  void record(Gravidade gravidade, const QString& codigo, std::initializer_list<Campo> campos) {
    achados.grava(gravidade, codigo, campos);
  }
  QString coUf(QStringView sigla) const;  // empty when the state is unknown
};

// A named step of a run over one record.
struct Rule {
  const char* name;
  void (*run)(RuleContext&);
};

namespace detail {
template <class>
struct FamilyOf;
template <store::TableFamily F>
struct FamilyOf<store::Field<F>> {
  static constexpr store::TableFamily kFamily = F;
};

template <store::TableFamily F>
const Linha<F>& linhaDe(const RuleContext& c) {
  if constexpr (F == store::TableFamily::Resp) {
    return *c.resp;
  } else if constexpr (F == store::TableFamily::Emp) {
    return *c.est;
  } else {
    return *c.vin;
  }
}
}  // namespace detail

// A rule of one field: the critic its definition names (CHECK) answers for the field's value (a
// critic that looks codes up is given the reference lists first), and a refusal is recorded under
// the label the field's definition declares.
template <store::TableFamily F, int I>
void fieldRule(RuleContext& c) {
  constexpr auto campo = FieldCheck<F, I>::field;
  const QString& v = detail::linhaDe<F>(c)[campo];
  c.error(checkField<F, I>(c.ref, v), {{v, campo}});
}
// A rule list places a field's one-field rule as fieldRuleOf<vinc::CoPisPasepEmpregado>; a field whose
// definition names no critic does not compile there.
template <const auto& campo>
requires Checked<detail::FamilyOf<std::remove_cvref_t<decltype(campo)>>::kFamily, campo.index> inline constexpr void (
    *fieldRuleOf)(RuleContext&) =
    &fieldRule<detail::FamilyOf<std::remove_cvref_t<decltype(campo)>>::kFamily, campo.index>;

// The rule list as written, then, in definition order, the one-field rule of every field whose
// definition names a critic and which the list does not place itself: a new field with CHECK is
// judged without a line here.
template <store::TableFamily F, size_t N>
std::vector<Rule> withFieldRules(const Rule (&lista)[N]) {
  std::vector<Rule> regras(std::begin(lista), std::end(lista));
  forEachCheckedField<F>([&](auto i) {
    void (*regra)(RuleContext&) = &fieldRule<F, decltype(i)::value>;
    for (const Rule& r : lista) {
      if (r.run == regra) return;
    }
    regras.push_back({FieldCheck<F, decltype(i)::value>::field.name, regra});
  });
  return regras;
}

std::span<const Rule> regrasResponsavel();      // needs resp
std::span<const Rule> regrasEstabelecimento();  // needs est
std::span<const Rule> regrasVinculo();          // needs est, vin, duplicados, the reference year

// Shared by the rule files.
// Identifier critics accept with a classification code too.
bool inscricaoAceita(const QString& codigo);  // "0000", "0050", "0051", "0052"
bool entidadeAceita(const QString& codigo);   // "0000", "0050", "0051"
// Empty after trimming, or fourteen zeros: an entity CNPJ that was not informed.
bool faltando(QStringView cnpj);
// "1 (CNPJ)", "3 (CEI)", with comCpf "4 (CPF)", or the raw type.
QString textoTipoInscricao(const QString& tipo, bool comCpf);
// The older wording of the link rules: "1 (CGC)", "2 (CEI)" or the raw type.
QString textoTipoInscricaoCgc(const QString& tipo);
// A stored amount as centavos; empty or not numeric reads as zero, more than fifteen significant
// digits as kCentavosMaximo.
inline constexpr qint64 kCentavosMaximo = validation::texto::kNumeroTeto;
qint64 centavos(QStringView valor);

}  // namespace paveno::consistency
