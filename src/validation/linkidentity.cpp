// Worker-identity critics of an employment link. The refused PIS numbers and the fixed PIS/name
// pairs are the program's own data and live here.
#include "validation/linkidentity.h"

#include "base/codigomensagem.h"
#include "base/referencenames.h"
#include "base/sharedvalues.h"
#include "base/valueformat.h"
#include "validation/checkdigits.h"
#include "validation/helpers.h"
#include "validation/textutil.h"

#include <span>

namespace paveno::validation {

using namespace Qt::StringLiterals;
using texto::aparado;

namespace {

// PIS numbers whose check digits are right but which were never given to a worker (sequences
// issued as examples and test numbers).
constexpr QStringView kPisRecusados[] = {
    u"11111111116", u"10000000016", u"10000000024", u"10000000032", u"10000000040", u"10000000059",
    u"10000000067", u"10000000075", u"10000000091", u"10000000105", u"10000000121", u"10000000148",
    u"10000000156", u"10000000164", u"10000000172", u"10000000199", u"10000000202",
};

// PIS numbers that must carry one exact worker name when the invalid-PIS table does not know
// them, compared without regard to case. This build configures no such pair.
struct PisNome {
  // The worker's PIS, compared with the trimmed PIS given to CriticaNomeEmpregado.
  QStringView pis;
  // The name compared with igualSemCaixa, so case is ignored.
  QStringView nome;
};
// The span is empty, so the loop in CriticaNomeEmpregado never runs.
constexpr std::span<const PisNome> kPisNomesFixos{};

// A full date usable in comparisons: eight digits, not all zeros.
std::optional<texto::Data> dataInformada(QStringView v) {
  // An all-zero value means "not informed". Any other value is left for texto::data to accept or
  // reject.
  const QStringView t = aparado(v);
  if (SoZeros(t)) return std::nullopt;
  return texto::data(t);
}

// Year of a ddmmyyyy text that is numeric and not zero; -1 otherwise.
int anoDe(QStringView data) {
  const QStringView t = aparado(data);
  // The text must have exactly eight digits; the year is read from characters 4-7.
  if (t.size() != 8 || !texto::digitos(t) || SoZeros(t)) return -1;
  return texto::quatroDigitos(t, 4);
}

// A numeric, non-zero text as a number; -1 otherwise.
qint64 positivo(QStringView v) {
  const auto n = texto::numero(aparado(v));
  // Zero, negative, empty or non-numeric values all give -1, and callers use -1 to skip their
  // comparison.
  return n && *n > 0 ? *n : -1;
}

// Precondition: both texts contain a blank, which CriticaNomeEmpregado checks. Without one,
// indexOf would return -1.
bool primeiraPalavraIgual(QStringView a, QStringView b) { return a.first(a.indexOf(u' ')) == b.first(b.indexOf(u' ')); }

}  // namespace

QString CriticaPis(QStringView pis) {
  const QStringView v = aparado(pis);
  // Zeros are tested before emptiness, so an all-zero PIS answers "0150", the same as a wrong
  // check digit.
  if (SoZeros(v)) return u"0150"_msg;
  if (v.isEmpty()) return u"0153"_msg;
  // The listed numbers have correct check digits, so they must be refused here, before the width
  // and check-digit tests would accept them.
  for (QStringView recusado : kPisRecusados) {
    if (v == recusado) return u"0150"_msg;
  }
  const QString c = CriticaNumerico(v, 11);
  if (!texto::aceito(c)) return c;
  return PisValido(v) ? u"0000"_msg : u"0150"_msg;
}

QString CriticaNomeEmpregado(const ReferenceLookup& ref, QStringView nome, QStringView pis) {
  const QStringView n = aparado(nome);
  if (n.isEmpty()) return u"0160"_msg;
  // The order decides which code is returned. "AAAA SILVA" answers "3100", and the one-word
  // "MARIA" answers "0161", before printability is checked.
  if (!SemRepeticao(n)) return u"3100"_msg;
  if (ContaPalavras(n) == 1) return u"0161"_msg;
  const QString c = CriticaTexto(n);
  if (!texto::aceito(c)) return c;

  const QStringView p = aparado(pis);
  if (const auto indevido = ref.find(ref::PISINDEV::kName, p)) {
    // The invalid-PIS table names the worker the number really belongs to: only the first name
    // is compared, so that later surnames do not matter.
    const QString registrado = indevido->value(ref::PISINDEV::NoEmpregado);
    const QStringView r = aparado(registrado);
    // The first names are compared only when both names have at least two words. A one-word name
    // on either side passes.
    if (n.contains(u' ') && r.contains(u' ') && !primeiraPalavraIgual(n, r)) return u"3647"_msg;
    return u"0000"_msg;
  }
  for (const PisNome& par : kPisNomesFixos) {
    if (p == par.pis) return texto::igualSemCaixa(n, par.nome) ? u"0000"_msg : u"3647"_msg;
  }
  return u"0000"_msg;
}

QString CriticaCpfEmpregado(QStringView cpf) {
  const QStringView v = aparado(cpf);
  if (v.isEmpty()) return u"0000"_msg;
  const QString c = CriticaNumerico(v, 11);
  if (!texto::aceito(c)) return c;
  if (SoZeros(v)) return u"0000"_msg;
  // An 11-digit, non-zero CPF must pass both CpfValido and DigitosVariados.
  return CpfValido(v) && DigitosVariados(v) ? u"0000"_msg : u"0210"_msg;
}

QString CriticaNumeroCtps(QStringView numero) { return EhNumerico(numero) ? u"0000"_msg : u"0212"_msg; }

QString CriticaCtpsVinculo(QStringView numero, QStringView /*tipoVinculo*/) {
  const QStringView v = aparado(numero);
  // An empty number or eight zeros means no card. Otherwise the width is 8, so "1234567" answers
  // "0040".
  if (v.isEmpty() || v == u"00000000") return u"0000"_msg;
  return CriticaNumerico(v, 8);
}

QString CriticaSerieCtps(QStringView serie) { return TextoImprimivel(serie) ? u"0000"_msg : u"0020"_msg; }

QString CriticaCtpsSerie(QStringView numero, QStringView serie) {
  const QStringView s = aparado(serie);
  // A series longer than five characters is refused unless it is all zeros.
  if (s.size() > 5 && !SoZeros(s)) return u"0215"_msg;
  const bool semNumero = app::emptyOrZeros(numero);
  const bool semSerie = app::emptyOrZeros(s);
  // Number and series must be both present or both absent. Only a series answers "3723"; only a
  // number answers "0214".
  if (semNumero && !semSerie) return u"3723"_msg;
  if (semSerie && !semNumero) return u"0214"_msg;
  return u"0000"_msg;
}

QString CriticaSerieNacionalidade(QStringView serie, QStringView nacionalidade, QStringView numero) {
  const QStringView s = aparado(serie);
  const QStringView n = aparado(numero);
  if (n.isEmpty() || s.isEmpty() || n == u"00000000" || s == u"00000") return u"0000"_msg;
  const QStringView nac = aparado(nacionalidade);
  // For nationality "10" or "20", the series is up to five digits. For any other nationality it
  // must be exactly five characters, the first a letter or digit and the rest digits.
  if (nac == u"10" || nac == u"20") {
    return texto::digitos(s) && s.size() <= 5 ? u"0000"_msg : u"0213"_msg;
  }
  // A foreigner's card series is a letter or digit followed by four digits.
  const bool primeiro = s.size() == 5 && (texto::ehDigito(s[0]) || SoLetras(s.first(1)));
  return primeiro && texto::digitos(s.sliced(1)) ? u"0000"_msg : u"0213"_msg;
}

QString CriticaCtpsCpf(QStringView numero, QStringView cpf, QStringView tipoVinculo) {
  if (!EhNumerico(tipoVinculo)) return u"0000"_msg;
  const bool semCpf = app::emptyOrZeros(cpf);
  // Four cases: no card and no CPF answers "0340"; a card without a CPF answers "3759"; the other
  // two pass.
  if (app::emptyOrZeros(numero)) return semCpf ? u"0340"_msg : u"0000"_msg;
  return semCpf ? u"3759"_msg : u"0000"_msg;
}

QString CriticaDataNascimento(QStringView nascimento) {
  const QStringView v = aparado(nascimento);
  if (v.isEmpty() || SoZeros(v)) return u"0170"_msg;
  const QString c = CriticaNumerico(v, 8);
  if (!texto::aceito(c)) return c;
  // The date must also fall after 1900, so "01011900" answers "0175".
  return DataValida(v) && texto::quatroDigitos(v, 4) > 1900 ? u"0000"_msg : u"0175"_msg;
}

QString CriticaNascimentoAno(QStringView nascimento, QStringView anoReferencia) {
  const int ano = texto::quatroDigitos(aparado(nascimento), 4);
  const qint64 y = positivo(anoReferencia);
  if (ano <= 0 || y < 0) return u"0000"_msg;
  if (ano > y) return u"0174"_msg;
  // Age is counted by year only, and a birth year after the reference year is reported first. Born
  // 2010 with reference 2018 gives 8, answering "0172". With reference 2023 it gives 13, answering
  // "0176".
  if (y - ano < 10) return u"0172"_msg;
  if (y - ano < 15) return u"0176"_msg;
  return u"0000"_msg;
}

QString CriticaIdadeAdmissao(QStringView nascimento, QStringView admissao) {
  const auto nasc = dataInformada(nascimento);
  const auto adm = dataInformada(admissao);
  if (!nasc || !adm) return u"0000"_msg;
  // Only workers who are at most 14 in the base year, counted by year, are judged here.
  if (app::kAnoBase - nasc->ano > 14) return u"0000"_msg;
  const int anos = adm->ano - nasc->ano;
  if (anos >= 15) return u"0000"_msg;
  // Exact age at admission decides the code: 14 or more passes, 10 to 13 answers "0171", and under
  // 10 answers "0173". Example: born 15 June, admitted 10 June fourteen years later, is still 13
  // and answers "0171".
  if (anos == 14) {
    if (nasc->mes < adm->mes) return u"0000"_msg;
    if (nasc->mes == adm->mes) return adm->dia < nasc->dia ? u"0171"_msg : u"0000"_msg;
    return u"0171"_msg;
  }
  if (anos >= 11) return u"0171"_msg;
  // A year difference of 10 means age 9 if the birthday has not yet come, which answers "0173", or
  // age 10 otherwise, which answers "0171".
  if (anos == 10) {
    if (adm->mes < nasc->mes) return u"0173"_msg;
    if (adm->mes == nasc->mes) return adm->dia < nasc->dia ? u"0173"_msg : u"0171"_msg;
    return u"0171"_msg;
  }
  return u"0173"_msg;
}

QString CriticaAdmissaoNascimento(QStringView nascimento, QStringView admissao) {
  const auto nasc = dataInformada(nascimento);
  const auto adm = dataInformada(admissao);
  if (!nasc || !adm) return u"0000"_msg;
  // The admission and birth dates are compared through their chave values.
  return adm->chave() < nasc->chave() ? u"0177"_msg : u"0000"_msg;
}

QString CriticaNacionalidade(const ReferenceLookup& ref, QStringView nacionalidade) {
  // The nationality code has two digits: empty or zeros answer "0180", and a code the table lacks
  // answers "0181".
  return codigoDeTabela(ref, ref::tb8NACIO::kName, nacionalidade, 2, u"0180"_msg, u"0181"_msg);
}

QString CriticaAnoChegada(QStringView ano) { return CriticaNumerico(ano, 4); }

QString CriticaChegadaNacionalidade(QStringView ano, QStringView nacionalidade) {
  const QStringView a = aparado(ano);
  const QStringView n = aparado(nacionalidade);
  if (!texto::digitos(a) || !texto::digitos(n)) return u"0000"_msg;
  if (SoZeros(a) && SoZeros(n)) return u"0000"_msg;
  // Nationality "10" must have no arrival year; one that is informed answers "0190". Any other
  // nationality needs one, and "0000" answers "0191".
  if (n != u"10") return a == u"0000" ? u"0191"_msg : u"0000"_msg;
  return a != u"0000" ? u"0190"_msg : u"0000"_msg;
}

QString CriticaChegadaAno(QStringView ano, QStringView anoReferencia, QStringView nacionalidade) {
  const qint64 a = positivo(ano);
  const qint64 y = positivo(anoReferencia);
  // The years are compared only when both are positive and the nationality is a positive number
  // other than "10".
  if (a < 0 || y < 0 || positivo(nacionalidade) < 0 || aparado(nacionalidade) == u"10") {
    return u"0000"_msg;
  }
  return a > y ? u"0192"_msg : u"0000"_msg;
}

QString CriticaChegadaNascimento(QStringView ano, QStringView nascimento, QStringView nacionalidade) {
  const qint64 a = positivo(ano);
  const int nasc = anoDe(nascimento);
  if (a < 0 || nasc < 0 || positivo(nacionalidade) < 0 || aparado(nacionalidade) == u"10") {
    return u"0000"_msg;
  }
  return a < nasc ? u"0193"_msg : u"0000"_msg;
}

QString CriticaChegadaAdmissao(QStringView ano, QStringView admissao, QStringView nacionalidade) {
  const qint64 a = positivo(ano);
  const int adm = anoDe(admissao);
  // Besides the checks used by the other arrival critics, the arrival year must have exactly four
  // characters.
  if (a < 0 || adm < 0 || aparado(ano).size() != 4 || positivo(nacionalidade) < 0 || aparado(nacionalidade) == u"10") {
    return u"0000"_msg;
  }
  // An admission year before the arrival year answers "0194".
  return adm < a ? u"0194"_msg : u"0000"_msg;
}

QString CriticaInstrucao(const ReferenceLookup& ref, QStringView instrucao) {
  return codigoDeTabela(ref, ref::tb8INSTR::kName, instrucao, 2, u"0200"_msg, u"0201"_msg);
}

QString CriticaRacaCor(const ReferenceLookup& ref, QStringView raca) {
  const QStringView v = aparado(raca);
  // Only emptiness is checked before the table lookup; there is no width check.
  if (v.isEmpty()) return u"0480"_msg;
  return ref.exists(ref::Tb8raca::kName, v) ? u"0000"_msg : u"0481"_msg;
}

QString CriticaSexo(QStringView sexo) { return texto::umDe(aparado(sexo), {u"1", u"2"}) ? u"0000"_msg : u"3524"_msg; }

QString CriticaIndicadorDeficiencia(QStringView indicador) {
  return texto::umDe(aparado(indicador), {u"1", u"2"}) ? u"0000"_msg : u"0001"_msg;
}

QString CriticaTipoDeficiencia(const ReferenceLookup& ref, QStringView codigo, QStringView indicador, bool r) {
  const QStringView c = aparado(codigo);
  const QStringView i = aparado(indicador);
  // With r set, the code must be a number below 7. Code "0" must pair with indicator "2", and any
  // other code with an indicator other than "2".
  if (r) {
    // A file from elsewhere always carries a code, "0" when the worker has no disability.
    const auto n = texto::numero(c);
    if (!n || *n >= 7) return u"3701"_msg;
    if (c == u"0" && i == u"1") return u"3701"_msg;
    if (c != u"0" && i == u"2") return u"3701"_msg;
    return u"0000"_msg;
  }
  // Without r, the indicator is required. Indicator "1" needs a code that the tbDefi table holds.
  if (i.isEmpty()) return u"3701"_msg;
  if (c.isEmpty() && i == u"1") return u"3701"_msg;
  if (!c.isEmpty() && c != u"0" && i == u"2") return u"3701"_msg;
  if (i == u"1" && !ref.exists(ref::tbDefi::kName, c)) return u"3701"_msg;
  return u"0000"_msg;
}

QString CriticaIndicadorAlvara(QStringView alvara) {
  return texto::umDe(aparado(alvara), {u"1", u"2"}) ? u"0000"_msg : u"0001"_msg;
}

QString CriticaAlvaraIdade(QStringView alvara, QStringView nascimento, QStringView tipoVinculo, QStringView admissao) {
  const auto nasc = dataInformada(nascimento);
  const auto adm = dataInformada(admissao);
  if (!nasc || !adm) return u"0000"_msg;
  const bool comAlvara = aparado(alvara) == u"1";
  const bool aprendiz = aparado(tipoVinculo) == u"55";
  // Age in the base year is counted by year only. The admission itself is compared with dates
  // derived from the birth date.
  const int idadeNoAnoBase = app::kAnoBase - nasc->ano;
  const qint64 admitido = adm->chave();
  const qint64 aos10 = texto::maisAnos(*nasc, 10).chave();
  const qint64 aos14 = texto::maisAnos(*nasc, 14).chave();
  const qint64 aos16 = texto::maisAnos(*nasc, 16).chave();

  // Admitted at 14 or 15: an apprentice needs no permit, anyone else does.
  if (admitido >= aos14 && admitido < aos16 && idadeNoAnoBase <= 16) {
    if (!comAlvara) return aprendiz ? u"0000"_msg : u"3133"_msg;
    return aprendiz ? u"3531"_msg : u"0000"_msg;
  }
  // Admitted at 10 to 13: only a permit allows it, and never as an apprentice.
  if (admitido >= aos10 && admitido < aos14 && idadeNoAnoBase <= 14) {
    if (!comAlvara) return u"3133"_msg;
    return aprendiz ? u"3531"_msg : u"0000"_msg;
  }
  // Admissions before the tenth birthday land here and pass. So does an admission in one of the
  // windows above whose base-year age limit was not met.
  if (admitido < aos16) return u"0000"_msg;
  // Admitted at 16 or later: a permit answers "3531" when the worker is 16 or older in the base
  // year.
  return comAlvara && idadeNoAnoBase >= 16 ? u"3531"_msg : u"0000"_msg;
}

}  // namespace paveno::validation
