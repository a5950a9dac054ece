// Contract critics of an employment link. The occupations refused outright and the PIS ranges
// reserved for public servants are the program's own lists and live here.
#include "validation/contract.h"

#include "base/codigomensagem.h"
#include "base/referencenames.h"
#include "base/sharedvalues.h"
#include "base/valueformat.h"
#include "validation/checkdigits.h"
#include "validation/helpers.h"
#include "validation/linktypes.h"
#include "validation/pay.h"
#include "validation/textutil.h"

namespace paveno::validation {

using namespace Qt::StringLiterals;
using texto::aparado;

namespace {

// Elective offices: accepted, but the declarant is asked to confirm.
constexpr QStringView kCboEletivos[] = {u"111105", u"111110", u"111230", u"111235",
                                        u"111240", u"111245", u"111250", u"111255"};
// Occupations withdrawn from the list: their successors must be declared instead.
constexpr QStringView kCboRecusados[] = {u"514210", u"514220", u"516135", u"991405", u"991410",
                                         u"991415", u"223615", u"223620", u"842305"};

// Linear scan for an exact match against one of the fixed code arrays above; the array size is
// deduced, so a new entry needs no count changed elsewhere.
template <size_t N>
bool naLista(const QStringView (&lista)[N], QStringView v) {
  for (QStringView item : lista) {
    if (item == v) return true;
  }
  return false;
}

// Numeric and not zero.
bool informado(QStringView v) {
  const QStringView t = aparado(v);
  return texto::digitos(t) && !SoZeros(t);
}

// An all-zero date means "not informed" and gives no date, so relation critics skip it; any other
// value is left to texto::data, which may also fail to read it.
std::optional<texto::Data> dataInformada(QStringView v) {
  const QStringView t = aparado(v);
  if (SoZeros(t)) return std::nullopt;
  return texto::data(t);
}

// Reference-table flags count as set when they are "1" or "true" in any case; a blank or any other
// text leaves the check off.
bool marcado(const QString& flag) {
  const QStringView f = aparado(flag);
  return f == u"1" || f.compare(u"true", Qt::CaseInsensitive) == 0;
}

}  // namespace

// The order of steps matters: a missing or all-zero date gives 0392 before width and digits are
// judged, and only a well-formed eight-digit value reaches the calendar check (0390).
QString CriticaDataAdmissao(QStringView admissao) {
  const QStringView v = aparado(admissao);
  if (v.isEmpty() || SoZeros(v)) return u"0392"_msg;
  const QString c = CriticaNumerico(v, 8);
  if (!texto::aceito(c)) return c;
  return DataValida(v) ? u"0000"_msg : u"0390"_msg;
}

// Passes whenever either value cannot be read; other critics judge them. Only an admission year
// after the reference year is refused: admission in 2025 against reference year 2024 gives 0391.
QString CriticaAdmissaoAno(QStringView admissao, QStringView anoReferencia) {
  const auto adm = dataInformada(admissao);
  const auto y = texto::numero(aparado(anoReferencia));
  if (!adm || !y) return u"0000"_msg;
  return adm->ano > *y ? u"0391"_msg : u"0000"_msg;
}

// Eight zeros or a blank means the link was not closed. A closing on the admission day passes,
// because only a strictly earlier key is refused.
QString CriticaAdmissaoEncerramento(QStringView encerramento, QStringView admissao) {
  const QStringView e = aparado(encerramento);
  if (e.isEmpty() || e == u"00000000") return u"0000"_msg;
  const auto enc = texto::data(e);
  const auto adm = texto::data(aparado(admissao));
  if (!enc || !adm) return u"0000"_msg;
  return enc->chave() < adm->chave() ? u"0394"_msg : u"0000"_msg;
}

// Width 1 in the admission-type table; 0221 is returned when the type is absent and 0220 when it
// is not in the table.
QString CriticaTipoAdmissao(const ReferenceLookup& ref, QStringView tipo) {
  return codigoDeTabela(ref, ref::tb8TPADM::kName, tipo, 1, u"0221"_msg, u"0220"_msg);
}

QString CriticaValorSalario(QStringView salario) { return CriticaNumerico(salario, 9); }

// Only link types that require a salary are judged: a malformed value keeps CriticaNumerico's
// code, and a well-formed value of all zeros gives 0232.
QString CriticaSalarioObrigatorio(QStringView tipoVinculo, QStringView salario) {
  if (!VinculoExigeSalario(tipoVinculo)) return u"0000"_msg;
  const QString c = CriticaNumerico(salario, 9);
  if (!texto::aceito(c)) return c;
  return SoZeros(aparado(salario)) ? u"0232"_msg : u"0000"_msg;
}

QString CriticaTipoSalario(const ReferenceLookup& ref, QStringView tipo) {
  return codigoDeTabela(ref, ref::tb8TPSAL::kName, tipo, 1, u"0241"_msg, u"0240"_msg);
}

// Judged only when salary and salary type are both informed, the type is "1", and the link type is
// numeric and not exempt; every other case passes.
QString CriticaSalarioContratual(QStringView salario, QStringView tipoSalario, QStringView tipoVinculo) {
  if (!informado(salario) || !informado(tipoSalario)) return u"0000"_msg;
  if (aparado(tipoSalario) != u"1" || !EhNumerico(tipoVinculo)) return u"0000"_msg;
  if (VinculoIsento(tipoVinculo)) return u"0000"_msg;
  // A monthly contract salary is measured against December's minimum wage.
  if (AbaixoDoMinimo(salario, 12)) return u"0230"_msg;
  if (AcimaDoTeto(salario, 12)) return u"0231"_msg;
  return u"0000"_msg;
}

// A blank or all-zero value gives 0251. Otherwise the value is read only after the numeric check
// has passed, so the dereference is reached only for two digits: "44" passes and "45" gives 0250.
QString CriticaHorasSemanais(QStringView horas) {
  const QStringView v = aparado(horas);
  if (v.isEmpty() || SoZeros(v)) return u"0251"_msg;
  const QString c = CriticaNumerico(v, 2);
  if (!texto::aceito(c)) return c;
  return *texto::numero(v) > 44 ? u"0250"_msg : u"0000"_msg;
}

// The lists are checked before emptiness, width or the table, so an elective code such as 111105
// always gets 3645 even though it is well formed. A value that is not six characters gets 0030
// before any digit check, and "000000" gets 0261.
QString CriticaCbo(const ReferenceLookup& ref, QStringView cbo) {
  const QStringView v = aparado(cbo);
  if (naLista(kCboEletivos, v)) return u"3645"_msg;
  if (naLista(kCboRecusados, v)) return u"3747"_msg;
  if (v.isEmpty()) return u"0261"_msg;
  if (v.size() != 6) return u"0030"_msg;
  const QString c = CriticaNumerico(v, 6);
  if (!texto::aceito(c)) return c;
  if (SoZeros(v)) return u"0261"_msg;
  return ref.exists(ref::tb8cbo::kName, v) ? u"0000"_msg : u"0260"_msg;
}

// An occupation missing from the table sets neither flag, so the critic passes. The degree is
// compared as text, so "9" does not match "09".
QString CriticaCboInstrucao(const ReferenceLookup& ref, QStringView instrucao, QStringView cbo) {
  if (!informado(instrucao) || !informado(cbo)) return u"0000"_msg;
  bool criticaCbo = false;
  bool criticaAna = false;
  if (const auto ocupacao = ref.find(ref::tb8cbo::kName, aparado(cbo))) {
    criticaCbo = marcado(ocupacao->value(ref::tb8cbo::InCriticaCbo));
    criticaAna = marcado(ocupacao->value(ref::tb8cbo::InCriticaAna));
  }
  const QStringView grau = aparado(instrucao);
  // Occupations that need a completed degree, master's or doctorate.
  if (criticaCbo && !texto::umDe(grau, {u"09", u"10", u"11"})) return u"3501"_msg;
  // Occupations an illiterate worker cannot hold.
  if (criticaAna && grau == u"01") return u"3635"_msg;
  return u"0000"_msg;
}

// Width 2 in the link-type table, with 0273 for an absent type and 0270 for an unknown one.
QString CriticaVinculo(const ReferenceLookup& ref, QStringView tipoVinculo) {
  return codigoDeTabela(ref, ref::tb8vinc::kName, tipoVinculo, 2, u"0273"_msg, u"0270"_msg);
}

// Only the first three characters of the trimmed PIS are read, and a shorter PIS passes. For
// example, prefix 110 falls in 109..119, so any link type other than 35 or 80 gives 0272.
QString CriticaVinculoPis(QStringView tipoVinculo, QStringView pis) {
  if (!EhNumerico(tipoVinculo) || !EhNumerico(pis)) return u"0000"_msg;
  const QStringView prefixo = texto::inicio(aparado(pis), 3);
  if (prefixo.size() != 3) return u"0000"_msg;
  // PASEP numbers of public servants start with these three digits.
  const qint64 p = *texto::numero(prefixo);
  const bool pasep = (p >= 109 && p <= 119) || p == 167 || p == 168 || p == 267 || p == 268;
  if (!pasep) return u"0000"_msg;
  return texto::umDe(aparado(tipoVinculo), {u"35", u"80"}) ? u"0000"_msg : u"0272"_msg;
}

// Only registration types 1 and 3 restrict the link type. Any other registration type, or a blank
// or all-zero value, passes.
QString CriticaVinculoTipoInscricao(QStringView tipoVinculo, QStringView tipoInscricao) {
  if (app::emptyOrZeros(tipoVinculo) || app::emptyOrZeros(tipoInscricao)) return u"0000"_msg;
  const QStringView tipo = aparado(tipoInscricao);
  if (tipo == u"1") return VinculoDeCnpj(tipoVinculo) ? u"0000"_msg : u"0271"_msg;
  if (tipo == u"3") return VinculoDeCei(tipoVinculo) ? u"0000"_msg : u"0271"_msg;
  return u"0000"_msg;
}

// Applies only to link type 55, and only while the disability indicator is blank or "2". Admission
// must fall on or after the 14th birthday and before the 25th. Separately, a birth year more than
// 24 years before the base year is refused regardless of the admission date.
QString CriticaVinculoAprendiz(QStringView tipoVinculo, QStringView nascimento, QStringView admissao,
                               QStringView indicadorDeficiencia) {
  if (aparado(tipoVinculo) != u"55") return u"0000"_msg;
  const auto nasc = dataInformada(nascimento);
  const auto adm = dataInformada(admissao);
  if (!nasc || !adm) return u"0000"_msg;
  // Apprentices with a disability have no age limit.
  const QStringView deficiente = aparado(indicadorDeficiencia);
  if (!deficiente.isEmpty() && deficiente != u"2") return u"0000"_msg;
  const qint64 admitido = adm->chave();
  if (admitido < texto::maisAnos(*nasc, 14).chave()) return u"3502"_msg;
  if (admitido >= texto::maisAnos(*nasc, 25).chave()) return u"3502"_msg;
  if (app::kAnoBase - nasc->ano > 24) return u"3502"_msg;
  return u"0000"_msg;
}

// Only a CNAE beginning with 84 demands a public link type; any other CNAE passes.
QString CriticaVinculoCnae(QStringView tipoVinculo, QStringView cnae) {
  if (!aparado(cnae).startsWith(u"84")) return u"0000"_msg;  // public administration
  return VinculoPublico(tipoVinculo) ? u"0000"_msg : u"3507"_msg;
}

QString CriticaVinculoNatureza(QStringView tipoVinculo, QStringView naturezaJuridica) {
  if (!aparado(naturezaJuridica).startsWith(u'1')) return u"0000"_msg;  // public administration
  return VinculoPublico(tipoVinculo) ? u"0000"_msg : u"3519"_msg;
}

}  // namespace paveno::validation
