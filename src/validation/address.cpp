// Address and contact critics. The CEP prefixes and area codes accepted per state are the
// program's own tables, kept here; the municipality and CEP-range lists are reference data.
#include "validation/address.h"

#include "base/codigomensagem.h"
#include "base/referencenames.h"
#include "base/valueformat.h"
#include "validation/checkdigits.h"
#include "validation/helpers.h"
#include "validation/textutil.h"

namespace paveno::validation {

using namespace Qt::StringLiterals;
using texto::aparado;

namespace {

// One accepted value or closed range of values for a state (numeric state code).
struct Faixa {
  // Numeric state code the row belongs to; a state may have several rows.
  int uf;
  // Lower bound, inclusive.
  int de;
  // Upper bound, inclusive; a single accepted value has de equal to ate.
  int ate;
};

// CEP prefixes (first five digits) that a municipality of the state may carry when its own
// CEP and ranges do not settle the question.
constexpr Faixa kCepPorUf[] = {
    {11, 78939, 78939}, {17, 77714, 77714}, {17, 77785, 77785}, {21, 65368, 65368}, {22, 64180, 64180},
    {22, 64764, 64764}, {23, 62230, 62230}, {23, 62790, 62790}, {23, 62980, 62980}, {23, 63165, 63165},
    {24, 59182, 59182}, {24, 59245, 59245}, {24, 59260, 59260}, {24, 59270, 59270}, {24, 59290, 59290},
    {24, 59440, 59440}, {24, 59680, 59680}, {24, 59950, 59950}, {25, 58124, 58978}, {26, 53400, 56870},
    {27, 57150, 57150}, {27, 57180, 57180}, {27, 57420, 57420}, {27, 57490, 57490}, {27, 57525, 57525},
    {27, 57630, 57630}, {27, 57700, 57700}, {28, 49130, 49130}, {28, 49500, 49500}, {28, 49580, 49580},
    {28, 49670, 49670}, {28, 49700, 49700}, {28, 49945, 49945}, {28, 49970, 49970}, {29, 44270, 48895},
    {31, 33000, 39848}, {32, 29135, 29135}, {32, 29350, 29350}, {32, 29845, 29845}, {33, 25880, 25880},
    {33, 27600, 27600}, {33, 28380, 28380}, {33, 28500, 28500}, {33, 28660, 28660}, {35, 11300, 19300},
    {35, 9000, 9000},   {41, 84950, 87840}, {42, 88180, 89998}, {43, 94800, 99950}, {50, 79000, 79980},
    {51, 78110, 78795}, {52, 73860, 76530}, {53, 70640, 73499},
};

// Telephone area codes of each state.
constexpr Faixa kDddPorUf[] = {
    {11, 69, 69}, {12, 68, 68}, {13, 92, 92}, {13, 97, 97}, {14, 95, 95}, {15, 91, 91}, {15, 93, 94}, {16, 96, 96},
    {17, 63, 63}, {21, 98, 99}, {22, 86, 86}, {22, 89, 89}, {23, 85, 85}, {23, 88, 88}, {24, 84, 84}, {25, 83, 83},
    {26, 81, 81}, {26, 87, 87}, {27, 82, 82}, {28, 79, 79}, {29, 71, 71}, {29, 73, 75}, {29, 77, 77}, {31, 31, 35},
    {31, 37, 38}, {32, 27, 28}, {33, 21, 22}, {33, 24, 24}, {35, 11, 19}, {41, 41, 46}, {42, 47, 49}, {43, 51, 51},
    {43, 53, 55}, {50, 67, 67}, {51, 65, 66}, {52, 61, 62}, {52, 64, 64}, {53, 61, 61},
};

template <size_t N>
bool ufListada(const Faixa (&tabela)[N], int uf) {
  for (const Faixa& f : tabela) {
    if (f.uf == uf) return true;
  }
  return false;
}

template <size_t N>
bool aceita(const Faixa (&tabela)[N], int uf, qint64 valor) {
  for (const Faixa& f : tabela) {
    if (f.uf == uf && valor >= f.de && valor <= f.ate) return true;
  }
  return false;
}

// A CEP range column holds a five-digit prefix; blank or junk reads as 0.
qint64 prefixo(const validation::ReferenceRow& linha, QAnyStringView campo) {
  return texto::numeroOuZero(linha.value(campo));
}

// Widens five-digit prefixes to whole eight-digit CEPs: 70640 to 73499 covers 70640000 to
// 73499999. A CEP of -1 (not numeric) fails any range, even that of a blank column read as 0 (0 to
// 999).
bool naFaixa(qint64 cep, qint64 inicial, qint64 final) { return cep >= inicial * 1000 && cep <= final * 1000 + 999; }

}  // namespace

QString CriticaLogradouro(QStringView logradouro) {
  const QStringView v = aparado(logradouro);
  // An empty street is refused before the repetition and text checks run.
  if (v.isEmpty()) return u"0120"_msg;
  if (!SemRepeticao(v)) return u"3100"_msg;
  return CriticaTexto(v);
}

QString CriticaNumeroEndereco(QStringView numero) { return CriticaNumerico(numero, 6); }

QString CriticaComplemento(QStringView complemento) {
  const QStringView v = aparado(complemento);
  // A complement is optional: empty passes.
  if (v.isEmpty()) return u"0000"_msg;
  if (!TextoImprimivel(v)) return u"0020"_msg;
  if (!SemRepeticao(v)) return u"3100"_msg;
  return u"0000"_msg;
}

QString CriticaNumeroComplemento(QStringView numero, QStringView complemento) {
  // Refused only when the number is empty or all zeros and the complement is empty as well; either
  // one alone is enough.
  return app::emptyOrZeros(aparado(numero)) && texto::vazio(complemento) ? u"0120"_msg : u"0000"_msg;
}

QString CriticaBairro(QStringView bairro) {
  const QStringView v = aparado(bairro);
  // The neighbourhood is optional; only a given one goes through the text checks.
  return v.isEmpty() ? u"0000"_msg : CriticaTexto(v);
}

QString CriticaCep(QStringView cep) {
  const QStringView v = aparado(cep);
  if (v.isEmpty()) return u"0081"_msg;
  const QString largura = CriticaNumerico(v, 8);
  if (!texto::aceito(largura)) return largura;
  // The width check runs before the zeros check, so an all-zero CEP of the right width is refused
  // as empty, with 0081.
  if (SoZeros(v)) return u"0081"_msg;
  // A CEP that passes the checks above but starts with "00", such as "00123456", gets 0080.
  return v.first(2) == u"00" ? u"0080"_msg : u"0000"_msg;
}

QString CriticaMunicipio(const ReferenceLookup& ref, QStringView codigo) {
  const QStringView v = aparado(codigo);
  if (v.isEmpty()) return u"0092"_msg;
  const QString largura = CriticaNumerico(v, 7);
  if (!texto::aceito(largura)) return largura;
  if (SoZeros(v)) return u"0092"_msg;
  // Only a well-formed, non-zero code is looked up in the municipality list.
  return ref.exists(ref::tb8MUNIC::kName, v) ? u"0000"_msg : u"0090"_msg;
}

QString CriticaMunicipioTrabalho(const ReferenceLookup& ref, QStringView codigo) {
  // A work municipality follows exactly the same rules as the address's municipality.
  return CriticaMunicipio(ref, codigo);
}

QString CriticaNomeMunicipio(const ReferenceLookup& ref, QStringView nome, QStringView codigo) {
  const QStringView v = aparado(nome);
  if (v.isEmpty()) return u"0093"_msg;
  const QString textual = CriticaTexto(v);
  if (!texto::aceito(textual)) return textual;
  // An unknown code has its own refusal (CriticaMunicipio); there is no name to compare with.
  const auto municipio = ref.find(ref::tb8MUNIC::kName, aparado(codigo));
  if (!municipio) return u"0000"_msg;
  // The names are compared after trimming, with case taken into account.
  return aparado(municipio->value(ref::tb8MUNIC::NoMunicipio)) == v ? u"0000"_msg : u"3666"_msg;
}

QString CriticaUf(const ReferenceLookup& ref, QStringView sgUf) {
  const QStringView v = aparado(sgUf);
  // A blank or all-zero abbreviation is refused before the state list is searched.
  if (app::emptyOrZeros(v)) return u"0101"_msg;
  // State abbreviations are searched without regard to case, as the state list's index does.
  for (const validation::ReferenceRow& uf : ref.rows(ref::TbUf::kName)) {
    if (aparado(uf.value(ref::TbUf::SgUf)).compare(v, Qt::CaseInsensitive) == 0) return u"0000"_msg;
  }
  return u"0100"_msg;
}

QString CriticaCepMunicipio(const ReferenceLookup& ref, QStringView cep, QStringView codigo, int modo) {
  const QStringView c = aparado(cep);
  const QStringView m = aparado(codigo);
  // A missing CEP or municipality is accepted here; the field critics refuse them.
  if (app::emptyOrZeros(c) || app::emptyOrZeros(m)) return u"0000"_msg;
  const auto municipio = ref.find(ref::tb8MUNIC::kName, m);
  if (!municipio) return u"0000"_msg;  // CriticaMunicipio has refused the code already

  // A municipality whose InFaixa is not "0" is checked against its two CEP ranges. A missing range
  // row gives 0082, and a CEP inside neither range falls back to the state's prefixes.
  if (aparado(municipio->value(ref::tb8MUNIC::InFaixa)) != u"0") {
    const auto faixa = ref.find(ref::tb8FXCEP::kName, m);
    if (!faixa) return u"0082"_msg;
    // A CEP that does not read as a number becomes -1 and lies in no range.
    const qint64 numero = texto::numero(c).value_or(-1);
    if (naFaixa(numero, prefixo(*faixa, ref::tb8FXCEP::CoCep1Inicial), prefixo(*faixa, ref::tb8FXCEP::CoCep1Final))) {
      return u"0000"_msg;
    }
    if (naFaixa(numero, prefixo(*faixa, ref::tb8FXCEP::CoCep2Inicial), prefixo(*faixa, ref::tb8FXCEP::CoCep2Final))) {
      return u"0000"_msg;
    }
    return CriticaCepFaixaUf(c, m);
  }

  // Otherwise the municipality's own CEP is compared with the first five characters of the one
  // given.
  const QString proprio = municipio->value(ref::tb8MUNIC::CoCep);
  const QStringView coCep = aparado(proprio);
  if (coCep == texto::inicio(c, 5)) return u"0000"_msg;
  if (!coCep.isEmpty()) return CriticaCepFaixaUf(c, m);
  // When the municipality has no CEP of its own, modo 1 accepts; any other modo falls back to the
  // state's prefixes.
  return modo == 1 ? u"0000"_msg : CriticaCepFaixaUf(c, m);
}

QString CriticaCepFaixaUf(QStringView cep, QStringView codigo) {
  // Non-numeric input is accepted here, since other critics refuse it.
  if (!EhNumerico(cep) || !EhNumerico(codigo)) return u"0000"_msg;
  const QStringView p = texto::inicio(aparado(cep), 5);
  // The state is the first two digits of the municipality code. For CEP "70640123" and a code
  // starting "53", prefix 70640 falls in the row {53, 70640, 73499} and passes.
  const int uf = int(texto::numero(texto::inicio(aparado(codigo), 2)).value_or(-1));
  // A CEP shorter than five characters is refused without consulting the table.
  if (p.size() != 5) return u"0082"_msg;
  return aceita(kCepPorUf, uf, *texto::numero(p)) ? u"0000"_msg : u"0082"_msg;
}

QString CriticaCepUf(const ReferenceLookup& ref, QStringView cep, QStringView coUf) {
  const QStringView c = aparado(cep);
  const QStringView u = aparado(coUf);
  // Missing values and CEPs with non-digits are accepted here; the prefix is the number formed by
  // the first five digits.
  if (app::emptyOrZeros(c) || app::emptyOrZeros(u) || !texto::digitos(c)) return u"0000"_msg;
  const qint64 p = *texto::numero(texto::inicio(c, 5));
  for (const validation::ReferenceRow& faixa : ref.rows(ref::tbUfCep::kName)) {
    if (aparado(faixa.value(ref::tbUfCep::CoUf)) != u) continue;
    // A prefix inside any range listed for the same state code, bounds included, passes; no
    // matching range gives 0083.
    if (p >= prefixo(faixa, ref::tbUfCep::CoCepInicial) && p <= prefixo(faixa, ref::tbUfCep::CoCepFinal))
      return u"0000"_msg;
  }
  return u"0083"_msg;
}

QString CriticaMunicipioUf(const ReferenceLookup& ref, QStringView codigo, QStringView sgUf) {
  const QStringView m = aparado(codigo);
  const QStringView s = aparado(sgUf);
  if (app::emptyOrZeros(m) || s.isEmpty()) return u"0000"_msg;
  // The municipality's state is taken from the first two characters of its code.
  const QStringView uf = texto::inicio(m, 2);
  for (const validation::ReferenceRow& estado : ref.rows(ref::TbUf::kName)) {
    if (aparado(estado.value(ref::TbUf::CoUf)) != uf) continue;
    // The first state row with that code decides; when no row has it, the pair is accepted.
    return aparado(estado.value(ref::TbUf::SgUf)) == s ? u"0000"_msg : u"0091"_msg;
  }
  return u"0000"_msg;
}

QString CriticaDdd(QStringView ddd) {
  const QStringView v = aparado(ddd);
  if (app::emptyOrZeros(v)) return u"3674"_msg;
  // An empty area code, one of zeros and one with non-digits all get the same refusal.
  return texto::digitos(v) ? u"0000"_msg : u"3674"_msg;
}

QString CriticaTelefone(QStringView telefone) {
  const QStringView v = aparado(telefone);
  if (v.isEmpty()) return u"3674"_msg;
  // The length must be exactly eight before the digits are checked, so "1234567" gets 3101.
  if (v.size() != 8) return u"3101"_msg;
  if (SoZeros(v)) return u"3674"_msg;
  return texto::digitos(v) ? u"0000"_msg : u"3674"_msg;
}

QString CriticaDddTelefone(QStringView ddd, QStringView telefone) {
  const bool temDdd = !app::emptyOrZeros(aparado(ddd));
  const bool temTelefone = !app::emptyOrZeros(aparado(telefone));
  if (temDdd && temTelefone) return u"0000"_msg;
  // One of the two alone gives 3101; neither gives 3102.
  return temDdd || temTelefone ? u"3101"_msg : u"3102"_msg;
}

QString CriticaDddUf(QStringView ddd, QStringView coUf) {
  const QStringView d = texto::inicio(aparado(ddd), 2);
  const QStringView u = aparado(coUf);
  // Only the first two characters are compared, so "619" is read as 61; a code that is not two
  // non-zero digits is accepted here.
  if (d.size() != 2 || !texto::digitos(d) || SoZeros(d)) return u"0000"_msg;
  if (app::emptyOrZeros(u) || !texto::digitos(u)) return u"0000"_msg;
  // The state code is capped at 1000 so a very long number still fits an int; any value that high
  // matches no row.
  const int uf = int(qMin<qint64>(*texto::numero(u), 1000));
  // A state with no area codes in the table is accepted whatever the code.
  if (!ufListada(kDddPorUf, uf)) return u"0000"_msg;
  // For state 52, the rows accept 61, 62 and 64, so 63 is refused with 0402.
  return aceita(kDddPorUf, uf, *texto::numero(d)) ? u"0000"_msg : u"0402"_msg;
}

QString CriticaEmail(QStringView email) {
  const QStringView v = aparado(email);
  // An email is optional: empty passes before the printable and format checks.
  if (v.isEmpty()) return u"0000"_msg;
  if (!TextoImprimivel(v)) return u"0020"_msg;
  return EmailValido(v) ? u"0000"_msg : u"3627"_msg;
}

// The text is checked as given, without trimming.
QString CriticaUsoEmpresa(QStringView texto) { return TextoImprimivel(texto) ? u"0000"_msg : u"0020"_msg; }

}  // namespace paveno::validation
