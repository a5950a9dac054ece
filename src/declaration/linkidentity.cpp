/*
 * Holds the identity critics of a link: PIS, name, birth, race, disability, sex, nationality,
 * arrival year, education, CTPS, CPF and the company's own field. Each one wraps a validation
 * critic into a VincVerdict with the field to focus. Most go through exigido, so "0000" passes and
 * any other code refuses. A few pick out one code as a warning instead of a refusal. Two helpers
 * sit beside them: the name of a code from its reference table, and the education code filled to
 * two characters.
 */
#include "declaration/linkidentity.h"

#include "store/codenames.h"
#include "validation/address.h"
#include "validation/linkidentity.h"

namespace paveno::declaration::link {

using namespace paveno::validation;
using V = VincVerdict;

QString descricao(const ReferenceLookup& ref, vinc::FieldId field, const QString& code) {
  // A blank code returns an empty name without a lookup. Otherwise the trimmed code is looked up
  // in the table and column that codeNames gives for the field, and an absent row also gives an
  // empty name.
  if (code.trimmed().isEmpty()) return {};
  const auto names = store::codeNames(field);
  const auto row = ref.find(names.table, code.trimmed());
  return row ? row->value(names.column) : QString();
}

V pis(const QString& p) { return V::exigido(CriticaPis(p), vinc::CoPisPasepEmpregado); }

V nome(const ReferenceLookup& ref, const QString& n, const QString& p) {
  return V::exigido(CriticaNomeEmpregado(ref, n, p), vinc::NoEmpregado);
}

V dataNascimento(const QString& n) { return V::exigido(CriticaDataNascimento(n), vinc::DaNascimentoEmpregado); }

V nascimentoAno(const QString& n, const LinkContext& c, bool saindo) {
  const QString codigo = CriticaNascimentoAno(n, c.anoReferenciaTexto());
  // "0176" is a warning only when the person is leaving the field; while still in it, the same
  // answer is accepted without a message.
  if (codigo == u"0176") return saindo ? V::aviso(codigo) : V::aceito();
  return V::exigido(codigo, vinc::DaNascimentoEmpregado);
}

V nascimentoDuplicado(int divergentes, bool novo) {
  // A new record warns from one divergent birth date on, an existing one only from two; for
  // example, with divergentes = 1, novo = true warns and novo = false accepts.
  return divergentes >= (novo ? 1 : 2) ? V::aviso(QStringLiteral("1053")) : V::aceito();
}

V raca(const ReferenceLookup& ref, const QString& r) { return V::exigido(CriticaRacaCor(ref, r), vinc::CoTipoRaca); }

V tipoDeficiencia(const ReferenceLookup& ref, const QString& tipo, const QString& indicador) {
  return V::exigido(CriticaTipoDeficiencia(ref, tipo, indicador, false), vinc::InDeficienteFisico);
}

V sexo(const QString& s) { return V::exigido(CriticaSexo(s), vinc::InSexo); }

V nacionalidade(const ReferenceLookup& ref, const QString& n) {
  return V::exigido(CriticaNacionalidade(ref, n), vinc::CoNacionalidade);
}

V anoChegada(const store::Record& v, const LinkContext& c) {
  QString ano = v.value(vinc::AnChegadaEmpregado).trimmed();
  // A blank arrival year is judged as "0000" by all four critics.
  if (ano.isEmpty()) ano = QStringLiteral("0000");
  const QString nac = v.value(vinc::CoNacionalidade);
  // The four codes are all computed when the list is built; the first one that refuses is
  // returned, focusing the arrival year.
  for (const QString& codigo : {CriticaAnoChegada(ano), CriticaChegadaNacionalidade(ano, nac),
                                CriticaChegadaAno(ano, c.anoReferenciaTexto(), nac),
                                CriticaChegadaNascimento(ano, v.value(vinc::DaNascimentoEmpregado), nac)}) {
    if (auto r = V::exigido(codigo, vinc::AnChegadaEmpregado); r.recusou()) return r;
  }
  return V::aceito();
}

QString instrucaoPreenchida(const QString& i) {
  const QString t = i.trimmed();
  // A single character gets a leading zero, so "5" becomes "05". Any other length, blank included,
  // comes back trimmed and otherwise unchanged.
  return t.size() == 1 ? QLatin1Char('0') + t : t;
}

V instrucao(const ReferenceLookup& ref, const QString& i) {
  return V::exigido(CriticaInstrucao(ref, i), vinc::CoInstrucao);
}

V ctpsNumero(const store::Record& v) {
  // The CTPS number is zero-filled to 8 characters before it is judged against the link type.
  return V::exigido(CriticaCtpsVinculo(zeros(v.value(vinc::NuCartTrabEmpregado), 8), v.value(vinc::CoVinculo)),
                    vinc::NuCartTrabEmpregado);
}

V ctpsSerie(const store::Record& v) {
  const QString numero = v.value(vinc::NuCartTrabEmpregado).trimmed();
  const QString serie = v.value(vinc::SeCartTrabEmpregado).trimmed();
  // The series is judged on its own first. Next, the number and series are judged together: "3723"
  // focuses the number, any other code the series. The nationality critic runs only when both are
  // filled.
  if (auto r = V::exigido(CriticaSerieCtps(serie), vinc::SeCartTrabEmpregado); r.recusou()) return r;
  const QString codigo = CriticaCtpsSerie(numero, serie);
  if (codigo != u"0000") {
    return V::recusado(codigo, codigo == u"3723" ? vinc::NuCartTrabEmpregado : vinc::SeCartTrabEmpregado);
  }
  if (!numero.isEmpty() && !serie.isEmpty()) {
    return V::exigido(CriticaSerieNacionalidade(serie, v.value(vinc::CoNacionalidade), numero),
                      vinc::SeCartTrabEmpregado);
  }
  return V::aceito();
}

V cpf(const store::Record& v) {
  const QString c = v.value(vinc::CoCpfEmpregado).trimmed();
  const QString codigo = CriticaCtpsCpf(v.value(vinc::NuCartTrabEmpregado).trimmed(), c, v.value(vinc::CoVinculo));
  // "3759" from the CTPS/CPF critic is a warning shown over the CPF field, and it ends the checks
  // there, so the CPF's own critic is not reached.
  if (codigo == u"3759") return V::aviso(codigo, vinc::CoCpfEmpregado);
  if (codigo != u"0000") return V::recusado(codigo, vinc::CoCpfEmpregado);
  // A blank CPF that passed the CTPS check is accepted without running the CPF critic.
  if (c.isEmpty()) return V::aceito();
  return V::exigido(CriticaCpfEmpregado(c), vinc::CoCpfEmpregado);
}

V usoEmpresa(const QString& t) { return V::exigido(CriticaUsoEmpresa(t), vinc::TxUsoEmpregado); }

}  // namespace paveno::declaration::link
