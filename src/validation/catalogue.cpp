// The table of critics by name. Arguments are taken in the order the critics declare them; the
// reference set is handed only to the critics that read tables.
#include "validation/catalogue.h"

#include "validation/address.h"
#include "validation/contract.h"
#include "validation/establishment.h"
#include "validation/helpers.h"
#include "validation/hours.h"
#include "validation/identifiers.h"
#include "validation/leave.h"
#include "validation/linkidentity.h"
#include "validation/pay.h"
#include "validation/responsible.h"
#include "validation/termination.h"
#include "validation/textutil.h"
#include "validation/thirteenth.h"
#include "validation/unionentities.h"

#include <vector>

namespace paveno::validation {

using namespace Qt::StringLiterals;

// Returns the argument at position i as a view into the stored list, or an empty view when i is
// past the end. Optional trailing arguments reach their critic this way, for example the missing
// cnpj of CriticaRazaoSocial or the missing tipoVinculo of CriticaContribuicaoEntidade.
// executaCritica checks the count first, so only those optional slots read past the end.
QStringView CriticArguments::text(qsizetype i) const {
  return i < values_.size() ? QStringView(values_[i]) : QStringView();
}

// Reads a 1/0 switch. The text must be exactly "1" or "0", with no trimming, unlike integer().
// Anything else, such as " 1" or "S", is refused and yields false, which only serves as a
// placeholder until executaCritica discards the result.
bool CriticArguments::flag(qsizetype i) {
  const QStringView v = text(i);
  // Checked before the refusal test, so "1" never reaches refuse.
  if (v == u"1") return true;
  if (v != u"0") refuse(i, u"1 ou 0"_s);
  return false;
}

// Parses a whole number after trimming surrounding whitespace, so " 7 " gives 7. When the text is
// empty or not a number, the argument is refused and the parse result is returned anyway. That
// value is never used, because executaCritica drops the critic's code once an error is recorded.
int CriticArguments::integer(qsizetype i) {
  bool ok = false;
  const int n = text(i).trimmed().toInt(&ok);
  if (!ok) refuse(i, u"um número"_s);
  return n;
}

// Accepts an integer only if it equals one of the listed values. oneOf(2, {0, 1}) with "2" records
// 'argumento 3: esperado 0 ou 1, recebido "2"'. If integer() has already refused a non-number,
// refuse keeps that first message, and this list is not reported.
int CriticArguments::oneOf(qsizetype i, std::initializer_list<int> accepted) {
  const int n = integer(i);
  QStringList textos;
  // The loop returns on the first match, so textos is complete only when nothing matched, which is
  // the one case where it is used.
  for (int v : accepted) {
    if (v == n) return n;
    textos << QString::number(v);
  }
  refuse(i, textos.join(u" ou "_s));
  return n;
}

// A width must parse and be at least 1. "0" or "-3" are refused, while "abc" is refused earlier by
// integer(). The refused value is still returned and passed to the critic, to be thrown away
// afterwards.
int CriticArguments::width(qsizetype i) {
  const int n = integer(i);
  if (n < 1) refuse(i, u"uma largura de 1 ou mais"_s);
  return n;
}

// Accepts the argument only if it equals one of the listed words exactly, case included. The
// message lists every accepted word and shows an empty entry as "". An empty argument therefore
// matches the u"" entry of kEntidadesContribuicao. The returned view points into the stored
// argument, not into the list.
QStringView CriticArguments::word(qsizetype i, std::initializer_list<QStringView> accepted) {
  const QStringView v = text(i);
  QStringList textos;
  for (QStringView a : accepted) {
    if (v == a) return v;
    textos << (a.isEmpty() ? u"\"\""_s : a.toString());
  }
  refuse(i, textos.join(u", "_s));
  return v;
}

// Records why argument i was rejected. Only the first refusal is kept, so a later bad argument in
// the same call never overwrites an earlier message. The position is reported counting from 1.
void CriticArguments::refuse(qsizetype i, const QString& expected) {
  if (error_.isEmpty()) {
    // Example: refuse(1, "uma largura de 1 ou mais") on text "0" gives 'argumento 2: esperado uma
    // largura de 1 ou mais, recebido "0"'.
    error_ = u"argumento %1: esperado %2, recebido \"%3\""_s.arg(i + 1).arg(expected, text(i));
  }
}

namespace {

using A = CriticArguments;

// The kinds of union entity the contribution critics tell apart.
constexpr std::initializer_list<QStringView> kEntidades = {u"associativa", u"sindical", u"assistencial",
                                                           u"confederativa"};
// The contribution critic also takes the establishment's own union tax and, for a link's
// associative contribution, no kind at all.
constexpr std::initializer_list<QStringView> kEntidadesContribuicao = {
    u"associativa", u"sindical", u"assistencial", u"confederativa", u"sindicalestab", u""};

// Maps the third CriticaCompetencias argument to a Competencia without regard to case, so
// "dissidio" and "DISSIDIO" both give Dissidio. Any word other than the three is refused. It still
// returns BancoDeHoras so the call can complete; that result is then discarded.
Competencia competencia(A& a, qsizetype i) {
  const QStringView v = a.text(i);
  if (v.compare(u"Dissidio", Qt::CaseInsensitive) == 0) return Competencia::Dissidio;
  if (v.compare(u"Gratificacoes", Qt::CaseInsensitive) == 0) return Competencia::Gratificacoes;
  // BancoDeHoras is the fall-through return, so this test only decides whether to refuse; a real
  // "BcoHoras" skips the refusal.
  if (v.compare(u"BcoHoras", Qt::CaseInsensitive) != 0) {
    a.refuse(i, u"BcoHoras, Dissidio ou Gratificacoes"_s);
  }
  return Competencia::BancoDeHoras;
}

// Builds the catalogue once, on first call, as a function-local static; C++ guarantees that
// initialisation runs once even with concurrent callers. Each entry holds the name, a text summary
// of the arguments shown in count errors, the minimum and maximum argument counts, a flag set on
// the entries whose lambda passes a.reference(), and the lambda that converts the text arguments
// and calls the critic.
const std::vector<CriticaInfo>& tabela() {
  static const std::vector<CriticaInfo> kCriticas = {
      // Shared helpers.
      {u"CriticaNumerico"_s, u"valor largura"_s, 2, 2, false,
       [](A& a) { return CriticaNumerico(a.text(0), a.width(1)); }},
      {u"CriticaNumericoCurto"_s, u"valor largura"_s, 2, 2, false,
       [](A& a) { return CriticaNumericoCurto(a.text(0), a.width(1)); }},
      {u"CriticaSoDigitos"_s, u"valor"_s, 1, 1, false,
       [](A& a) { return CriticaSoDigitos(a.text(0)); }},
      {u"CriticaTexto"_s, u"valor"_s, 1, 1, false, [](A& a) { return CriticaTexto(a.text(0)); }},

      // Identification.
      {u"CriticaInscricao"_s, u"inscricao"_s, 1, 1, false,
       [](A& a) { return CriticaInscricao(a.text(0)); }},
      {u"CriticaInscricaoResponsavel"_s, u"inscricao modo"_s, 2, 2, false,
       [](A& a) { return CriticaInscricaoResponsavel(a.text(0), a.integer(1)); }},
      {u"CriticaTipoInscricao"_s, u"tipo"_s, 1, 1, false,
       [](A& a) { return CriticaTipoInscricao(a.text(0)); }},
      {u"CriticaTipoInscricaoResponsavel"_s, u"tipo"_s, 1, 1, false,
       [](A& a) { return CriticaTipoInscricaoResponsavel(a.text(0)); }},
      {u"CriticaInscricaoTipo"_s, u"inscricao tipo"_s, 2, 2, false,
       [](A& a) { return CriticaInscricaoTipo(a.text(0), a.text(1)); }},
      {u"CriticaInscricaoTipoResponsavel"_s, u"inscricao tipo"_s, 2, 2, false,
       [](A& a) { return CriticaInscricaoTipoResponsavel(a.text(0), a.text(1)); }},
      {u"CriticaPrefixo"_s, u"prefixo"_s, 1, 1, false,
       [](A& a) { return CriticaPrefixo(a.text(0)); }},
      {u"CriticaRazaoSocial"_s, u"nome [cnpj]"_s, 1, 2, false,
       [](A& a) { return CriticaRazaoSocial(a.text(0), a.text(1)); }},

      // Address and contact.
      {u"CriticaLogradouro"_s, u"logradouro"_s, 1, 1, false,
       [](A& a) { return CriticaLogradouro(a.text(0)); }},
      {u"CriticaNumeroEndereco"_s, u"numero"_s, 1, 1, false,
       [](A& a) { return CriticaNumeroEndereco(a.text(0)); }},
      {u"CriticaComplemento"_s, u"complemento"_s, 1, 1, false,
       [](A& a) { return CriticaComplemento(a.text(0)); }},
      {u"CriticaNumeroComplemento"_s, u"numero complemento"_s, 2, 2, false,
       [](A& a) { return CriticaNumeroComplemento(a.text(0), a.text(1)); }},
      {u"CriticaBairro"_s, u"bairro"_s, 1, 1, false,
       [](A& a) { return CriticaBairro(a.text(0)); }},
      {u"CriticaCep"_s, u"cep"_s, 1, 1, false, [](A& a) { return CriticaCep(a.text(0)); }},
      {u"CriticaMunicipio"_s, u"municipio"_s, 1, 1, true,
       [](A& a) { return CriticaMunicipio(a.reference(), a.text(0)); }},
      {u"CriticaMunicipioTrabalho"_s, u"municipio"_s, 1, 1, true,
       [](A& a) { return CriticaMunicipioTrabalho(a.reference(), a.text(0)); }},
      {u"CriticaNomeMunicipio"_s, u"nome municipio"_s, 2, 2, true,
       [](A& a) { return CriticaNomeMunicipio(a.reference(), a.text(0), a.text(1)); }},
      {u"CriticaUf"_s, u"sgUf"_s, 1, 1, true,
       [](A& a) { return CriticaUf(a.reference(), a.text(0)); }},
      {u"CriticaCepMunicipio"_s, u"cep municipio modo"_s, 3, 3, true,
       [](A& a) {
         // modo may only be 0 or 1. With 1, the critic lets a municipality that has neither its
         // own CEP nor ranges accept any CEP; any other number is refused before the critic's
         // result counts.
         return CriticaCepMunicipio(a.reference(), a.text(0), a.text(1), a.oneOf(2, {0, 1}));
       }},
      {u"CriticaCepFaixaUf"_s, u"cep municipio"_s, 2, 2, false,
       [](A& a) { return CriticaCepFaixaUf(a.text(0), a.text(1)); }},
      {u"CriticaCepUf"_s, u"cep coUf"_s, 2, 2, true,
       [](A& a) { return CriticaCepUf(a.reference(), a.text(0), a.text(1)); }},
      {u"CriticaMunicipioUf"_s, u"municipio sgUf"_s, 2, 2, true,
       [](A& a) { return CriticaMunicipioUf(a.reference(), a.text(0), a.text(1)); }},
      {u"CriticaDdd"_s, u"ddd"_s, 1, 1, false, [](A& a) { return CriticaDdd(a.text(0)); }},
      {u"CriticaTelefone"_s, u"telefone"_s, 1, 1, false,
       [](A& a) { return CriticaTelefone(a.text(0)); }},
      {u"CriticaDddTelefone"_s, u"ddd telefone"_s, 2, 2, false,
       [](A& a) { return CriticaDddTelefone(a.text(0), a.text(1)); }},
      {u"CriticaDddUf"_s, u"ddd coUf"_s, 2, 2, false,
       [](A& a) { return CriticaDddUf(a.text(0), a.text(1)); }},
      {u"CriticaEmail"_s, u"email"_s, 1, 1, false, [](A& a) { return CriticaEmail(a.text(0)); }},
      {u"CriticaUsoEmpresa"_s, u"texto"_s, 1, 1, false,
       [](A& a) { return CriticaUsoEmpresa(a.text(0)); }},

      // Responsible record.
      {u"CriticaNomeResponsavel"_s, u"nome"_s, 1, 1, false,
       [](A& a) { return CriticaNomeResponsavel(a.text(0)); }},
      {u"CriticaCpfResponsavel"_s, u"cpf"_s, 1, 1, false,
       [](A& a) { return CriticaCpfResponsavel(a.text(0)); }},
      {u"CriticaDataGeracao"_s, u"data"_s, 1, 1, false,
       [](A& a) { return CriticaDataGeracao(a.text(0)); }},
      {u"CriticaDataRetificacao"_s, u"retificacao(1/0) data"_s, 2, 2, false,
       [](A& a) { return CriticaDataRetificacao(a.flag(0), a.text(1)); }},
      {u"CriticaReciboAnterior"_s, u"recibo"_s, 1, 1, false,
       [](A& a) { return CriticaReciboAnterior(a.text(0)); }},
      {u"CriticaReciboRetificacao"_s, u"recibo retificando(1/2)"_s, 2, 2, false,
       [](A& a) { return CriticaReciboRetificacao(a.text(0), a.text(1)); }},
      // Establishment attributes.
      {u"CriticaCnae"_s, u"cnae"_s, 1, 1, true,
       [](A& a) { return CriticaCnae(a.reference(), a.text(0)); }},
      {u"CriticaNaturezaJuridica"_s, u"natureza"_s, 1, 1, true,
       [](A& a) { return CriticaNaturezaJuridica(a.reference(), a.text(0)); }},
      {u"CriticaNaturezaPrefeitura"_s, u"natureza nome"_s, 2, 2, false,
       [](A& a) { return CriticaNaturezaPrefeitura(a.text(0), a.text(1)); }},
      {u"CriticaCnaeRazaoSocial"_s, u"cnae nome"_s, 2, 2, false,
       [](A& a) { return CriticaCnaeRazaoSocial(a.text(0), a.text(1)); }},
      {u"CriticaPorte"_s, u"porte"_s, 1, 1, false, [](A& a) { return CriticaPorte(a.text(0)); }},
      {u"CriticaOptanteSimples"_s, u"simples"_s, 1, 1, false,
       [](A& a) { return CriticaOptanteSimples(a.text(0)); }},
      {u"CriticaSimplesPorte"_s, u"simples porte"_s, 2, 2, false,
       [](A& a) { return CriticaSimplesPorte(a.text(0), a.text(1)); }},
      {u"CriticaAtividadeAnoBase"_s, u"atividade"_s, 1, 1, false,
       [](A& a) { return CriticaAtividadeAnoBase(a.text(0)); }},
      {u"CriticaMesDataBase"_s, u"mes"_s, 1, 1, false,
       [](A& a) { return CriticaMesDataBase(a.text(0)); }},
      {u"CriticaVetuNegativa"_s, u"negativa"_s, 1, 1, false,
       [](A& a) { return CriticaVetuNegativa(a.text(0)); }},
      {u"CriticaDataBaseNegativa"_s, u"mes negativa"_s, 2, 2, false,
       [](A& a) { return CriticaDataBaseNegativa(a.text(0), a.text(1)); }},
      {u"CriticaNegativaInscricao"_s, u"negativa tipoInscricao ceiVinculado"_s, 3, 3, false,
       [](A& a) { return CriticaNegativaInscricao(a.text(0), a.text(1), a.text(2)); }},
      {u"CriticaCeiVinculado"_s, u"ceiVinculado"_s, 1, 1, false,
       [](A& a) { return CriticaCeiVinculado(a.text(0)); }},
      {u"CriticaCeiVinculadoTipo"_s, u"tipoInscricao ceiVinculado"_s, 2, 2, false,
       [](A& a) { return CriticaCeiVinculadoTipo(a.text(0), a.text(1)); }},
      {u"CriticaEncerramento"_s, u"encerrou data anBase r(1/0)"_s, 4, 4, false,
       [](A& a) { return CriticaEncerramento(a.text(0), a.text(1), a.text(2), a.flag(3)); }},
      {u"CriticaParticipaPat"_s, u"participa"_s, 1, 1, false,
       [](A& a) { return CriticaParticipaPat(a.text(0)); }},
      {u"CriticaQuantidadePat"_s, u"quantidade"_s, 1, 1, false,
       [](A& a) { return CriticaQuantidadePat(a.text(0)); }},
      {u"CriticaPatVinculos"_s, u"participa abaixoDe5 acimaDe5"_s, 3, 3, false,
       [](A& a) { return CriticaPatVinculos(a.text(0), a.text(1), a.text(2)); }},
      {u"CriticaPercentualPat"_s, u"percentual"_s, 1, 1, false,
       [](A& a) { return CriticaPercentualPat(a.text(0)); }},
      {u"CriticaPatPercentuais"_s, u"participa p1 p2 p3 p4 p5 p6"_s, 7, 7, false,
       [](A& a) {
         // The first argument says whether the establishment takes part, and the next six are
         // percentages. All seven are passed as raw text, so this entry never refuses an argument;
         // any judgement of their content is left to the critic.
         return CriticaPatPercentuais(a.text(0), a.text(1), a.text(2), a.text(3), a.text(4),
                                      a.text(5), a.text(6));
       }},

      // Union entities and centralisation.
      {u"CriticaObrigatorio"_s, u"valor r(1/0)"_s, 2, 2, false,
       [](A& a) { return CriticaObrigatorio(a.text(0), a.flag(1)); }},
      {u"CriticaCnpjEntidade"_s, u"cnpj tipo nivel(0/1) zerosPermitidos(1/0)"_s, 4, 4, false,
       [](A& a) {
         // tipo must be one of the four entity kinds in kEntidades, nivel must be 0 or 1, and
         // zerosPermitidos must be exactly "1" or "0". Each bad argument is refused, but only the
         // first recorded refusal is reported.
         return CriticaCnpjEntidade(a.text(0), a.word(1, kEntidades), a.oneOf(2, {0, 1}), a.flag(3));
       }},
      {u"CriticaCnpjEntidadeProprio"_s, u"cnpj cnpjProprio nivel(0/1)"_s, 3, 3, false,
       [](A& a) { return CriticaCnpjEntidadeProprio(a.text(0), a.text(1), a.oneOf(2, {0, 1})); }},
      {u"CriticaCnpjCentralizadora"_s, u"cnpj cnpjProprio zerosPermitidos(1/0)"_s, 3, 3, false,
       [](A& a) { return CriticaCnpjCentralizadora(a.text(0), a.text(1), a.flag(2)); }},
      {u"CriticaSegundaAssociativa"_s, u"primeira segunda"_s, 2, 2, false,
       [](A& a) { return CriticaSegundaAssociativa(a.text(0), a.text(1)); }},
      {u"CriticaValorContribuicao"_s, u"valor"_s, 1, 1, false,
       [](A& a) { return CriticaValorContribuicao(a.text(0)); }},
      {u"CriticaContribuicaoEntidade"_s, u"cnpj valor tipo nivel(0/1) r(1/0) [tipoVinculo]"_s, 5,
       6, false,
       [](A& a) {
         // Five or six arguments are accepted. With five, text(5) gives an empty tipoVinculo. tipo
         // is checked against kEntidadesContribuicao, which adds "sindicalestab" and the empty
         // kind to the four entity kinds.
         return CriticaContribuicaoEntidade(a.text(0), a.text(1), a.word(2, kEntidadesContribuicao), a.oneOf(3, {0, 1}),
                                            a.flag(4), a.text(5));
       }},
      {u"CriticaSemContribuicaoSindical"_s,
       u"cnpjSindical cnpjCentralizada negativa natureza simples r(1/0)"_s, 6, 6, false,
       [](A& a) {
         // Only the last argument is interpreted here, as a 1/0 flag; the CNPJs, negativa,
         // natureza and simples pass through as text.
         return CriticaSemContribuicaoSindical(a.text(0), a.text(1), a.text(2), a.text(3),
                                               a.text(4), a.flag(5));
       }},
      {u"CriticaSindicalCentralizadora"_s, u"cnpjSindical cnpjCentralizada r(1/0)"_s, 3, 3, false,
       [](A& a) { return CriticaSindicalCentralizadora(a.text(0), a.text(1), a.flag(2)); }},
      {u"CriticaCentralizada"_s, u"tipoInscricao cnpjCentralizada centralizada r(1/0)"_s, 4, 4,
       false,
       [](A& a) {
         // tipoInscricao and both centralisation fields go through untouched; the fourth argument
         // must be "1" or "0".
         return CriticaCentralizada(a.text(0), a.text(1), a.text(2), a.flag(3));
       }},
      {u"CriticaAssociativaSindicalizado"_s, u"cnpj sindicalizado nivel(0/1)"_s, 3, 3, false,
       [](A& a) {
         // nivel is limited to 0 or 1; the CNPJ and the sindicalizado indicator are left to the
         // critic.
         return CriticaAssociativaSindicalizado(a.text(0), a.text(1), a.oneOf(2, {0, 1}));
       }},
      {u"CriticaSegundaAssociativaSindicalizado"_s, u"cnpj sindicalizado"_s, 2, 2, false,
       [](A& a) { return CriticaSegundaAssociativaSindicalizado(a.text(0), a.text(1)); }},
      {u"CriticaEntidadeTrabalhadores"_s, u"cnpj"_s, 1, 1, true,
       [](A& a) { return CriticaEntidadeTrabalhadores(a.reference(), a.text(0)); }},
      {u"CriticaEntidadeEmpregadores"_s, u"cnpj"_s, 1, 1, true,
       [](A& a) { return CriticaEntidadeEmpregadores(a.reference(), a.text(0)); }},
      {u"CriticaIndicadorSindicalizado"_s, u"sindicalizado"_s, 1, 1, false,
       [](A& a) { return CriticaIndicadorSindicalizado(a.text(0)); }},
      // Employment link: worker identity.
      {u"CriticaPis"_s, u"pis"_s, 1, 1, false, [](A& a) { return CriticaPis(a.text(0)); }},
      {u"CriticaNomeEmpregado"_s, u"nome pis"_s, 2, 2, true,
       [](A& a) { return CriticaNomeEmpregado(a.reference(), a.text(0), a.text(1)); }},
      {u"CriticaCpfEmpregado"_s, u"cpf"_s, 1, 1, false,
       [](A& a) { return CriticaCpfEmpregado(a.text(0)); }},
      {u"CriticaNumeroCtps"_s, u"numero"_s, 1, 1, false,
       [](A& a) { return CriticaNumeroCtps(a.text(0)); }},
      {u"CriticaCtpsVinculo"_s, u"numero tipoVinculo"_s, 2, 2, false,
       [](A& a) { return CriticaCtpsVinculo(a.text(0), a.text(1)); }},
      {u"CriticaSerieCtps"_s, u"serie"_s, 1, 1, false,
       [](A& a) { return CriticaSerieCtps(a.text(0)); }},
      {u"CriticaCtpsSerie"_s, u"numero serie"_s, 2, 2, false,
       [](A& a) { return CriticaCtpsSerie(a.text(0), a.text(1)); }},
      {u"CriticaSerieNacionalidade"_s, u"serie nacionalidade numero"_s, 3, 3, false,
       [](A& a) { return CriticaSerieNacionalidade(a.text(0), a.text(1), a.text(2)); }},
      {u"CriticaCtpsCpf"_s, u"numero cpf tipoVinculo"_s, 3, 3, false,
       [](A& a) { return CriticaCtpsCpf(a.text(0), a.text(1), a.text(2)); }},
      {u"CriticaDataNascimento"_s, u"nascimento"_s, 1, 1, false,
       [](A& a) { return CriticaDataNascimento(a.text(0)); }},
      {u"CriticaNascimentoAno"_s, u"nascimento anoReferencia"_s, 2, 2, false,
       [](A& a) { return CriticaNascimentoAno(a.text(0), a.text(1)); }},
      {u"CriticaIdadeAdmissao"_s, u"nascimento admissao"_s, 2, 2, false,
       [](A& a) { return CriticaIdadeAdmissao(a.text(0), a.text(1)); }},
      {u"CriticaAdmissaoNascimento"_s, u"nascimento admissao"_s, 2, 2, false,
       [](A& a) { return CriticaAdmissaoNascimento(a.text(0), a.text(1)); }},
      {u"CriticaNacionalidade"_s, u"nacionalidade"_s, 1, 1, true,
       [](A& a) { return CriticaNacionalidade(a.reference(), a.text(0)); }},
      {u"CriticaAnoChegada"_s, u"ano"_s, 1, 1, false,
       [](A& a) { return CriticaAnoChegada(a.text(0)); }},
      {u"CriticaChegadaNacionalidade"_s, u"ano nacionalidade"_s, 2, 2, false,
       [](A& a) { return CriticaChegadaNacionalidade(a.text(0), a.text(1)); }},
      {u"CriticaChegadaAno"_s, u"ano anoReferencia nacionalidade"_s, 3, 3, false,
       [](A& a) { return CriticaChegadaAno(a.text(0), a.text(1), a.text(2)); }},
      {u"CriticaChegadaNascimento"_s, u"ano nascimento nacionalidade"_s, 3, 3, false,
       [](A& a) { return CriticaChegadaNascimento(a.text(0), a.text(1), a.text(2)); }},
      {u"CriticaChegadaAdmissao"_s, u"ano admissao nacionalidade"_s, 3, 3, false,
       [](A& a) { return CriticaChegadaAdmissao(a.text(0), a.text(1), a.text(2)); }},
      {u"CriticaInstrucao"_s, u"instrucao"_s, 1, 1, true,
       [](A& a) { return CriticaInstrucao(a.reference(), a.text(0)); }},
      {u"CriticaRacaCor"_s, u"raca"_s, 1, 1, true,
       [](A& a) { return CriticaRacaCor(a.reference(), a.text(0)); }},
      {u"CriticaSexo"_s, u"sexo"_s, 1, 1, false, [](A& a) { return CriticaSexo(a.text(0)); }},
      {u"CriticaIndicadorDeficiencia"_s, u"indicador"_s, 1, 1, false,
       [](A& a) { return CriticaIndicadorDeficiencia(a.text(0)); }},
      {u"CriticaTipoDeficiencia"_s, u"codigo indicador r(1/0)"_s, 3, 3, true,
       [](A& a) {
         // This critic receives the reference tables along with its three arguments, and its last
         // argument must be a strict 1/0 flag.
         return CriticaTipoDeficiencia(a.reference(), a.text(0), a.text(1), a.flag(2));
       }},
      {u"CriticaIndicadorAlvara"_s, u"alvara"_s, 1, 1, false,
       [](A& a) { return CriticaIndicadorAlvara(a.text(0)); }},
      {u"CriticaAlvaraIdade"_s, u"alvara nascimento tipoVinculo admissao"_s, 4, 4, false,
       [](A& a) { return CriticaAlvaraIdade(a.text(0), a.text(1), a.text(2), a.text(3)); }},

      // Employment link: contract.
      {u"CriticaDataAdmissao"_s, u"admissao"_s, 1, 1, false,
       [](A& a) { return CriticaDataAdmissao(a.text(0)); }},
      {u"CriticaAdmissaoAno"_s, u"admissao anoReferencia"_s, 2, 2, false,
       [](A& a) { return CriticaAdmissaoAno(a.text(0), a.text(1)); }},
      {u"CriticaAdmissaoEncerramento"_s, u"encerramento admissao"_s, 2, 2, false,
       [](A& a) { return CriticaAdmissaoEncerramento(a.text(0), a.text(1)); }},
      {u"CriticaTipoAdmissao"_s, u"tipo"_s, 1, 1, true,
       [](A& a) { return CriticaTipoAdmissao(a.reference(), a.text(0)); }},
      {u"CriticaValorSalario"_s, u"salario"_s, 1, 1, false,
       [](A& a) { return CriticaValorSalario(a.text(0)); }},
      {u"CriticaSalarioObrigatorio"_s, u"tipoVinculo salario"_s, 2, 2, false,
       [](A& a) { return CriticaSalarioObrigatorio(a.text(0), a.text(1)); }},
      {u"CriticaTipoSalario"_s, u"tipo"_s, 1, 1, true,
       [](A& a) { return CriticaTipoSalario(a.reference(), a.text(0)); }},
      {u"CriticaSalarioContratual"_s, u"salario tipoSalario tipoVinculo"_s, 3, 3, false,
       [](A& a) { return CriticaSalarioContratual(a.text(0), a.text(1), a.text(2)); }},
      {u"CriticaHorasSemanais"_s, u"horas"_s, 1, 1, false,
       [](A& a) { return CriticaHorasSemanais(a.text(0)); }},
      {u"CriticaCbo"_s, u"cbo"_s, 1, 1, true,
       [](A& a) { return CriticaCbo(a.reference(), a.text(0)); }},
      {u"CriticaCboInstrucao"_s, u"instrucao cbo"_s, 2, 2, true,
       [](A& a) { return CriticaCboInstrucao(a.reference(), a.text(0), a.text(1)); }},
      {u"CriticaVinculo"_s, u"tipoVinculo"_s, 1, 1, true,
       [](A& a) { return CriticaVinculo(a.reference(), a.text(0)); }},
      {u"CriticaVinculoPis"_s, u"tipoVinculo pis"_s, 2, 2, false,
       [](A& a) { return CriticaVinculoPis(a.text(0), a.text(1)); }},
      {u"CriticaVinculoTipoInscricao"_s, u"tipoVinculo tipoInscricao"_s, 2, 2, false,
       [](A& a) { return CriticaVinculoTipoInscricao(a.text(0), a.text(1)); }},
      {u"CriticaVinculoAprendiz"_s, u"tipoVinculo nascimento admissao indicadorDeficiencia"_s, 4,
       4, false,
       [](A& a) {
         // All four arguments reach the critic as text in declared order: link type, birth date,
         // admission date and disability indicator.
         return CriticaVinculoAprendiz(a.text(0), a.text(1), a.text(2), a.text(3));
       }},
      {u"CriticaVinculoCnae"_s, u"tipoVinculo cnae"_s, 2, 2, false,
       [](A& a) { return CriticaVinculoCnae(a.text(0), a.text(1)); }},
      {u"CriticaVinculoNatureza"_s, u"tipoVinculo natureza"_s, 2, 2, false,
       [](A& a) { return CriticaVinculoNatureza(a.text(0), a.text(1)); }},

      // Employment link: termination.
      {u"CriticaCausaDesligamento"_s, u"causa"_s, 1, 1, true,
       [](A& a) { return CriticaCausaDesligamento(a.reference(), a.text(0)); }},
      {u"CriticaDataDesligamento"_s, u"desligamento anoBase"_s, 2, 2, false,
       [](A& a) { return CriticaDataDesligamento(a.text(0), a.text(1)); }},
      {u"CriticaDesligamentoCausa"_s, u"desligamento causa"_s, 2, 2, false,
       [](A& a) { return CriticaDesligamentoCausa(a.text(0), a.text(1)); }},
      {u"CriticaDesligamentoAdmissao"_s, u"desligamento admissao anoReferencia"_s, 3, 3, false,
       [](A& a) { return CriticaDesligamentoAdmissao(a.text(0), a.text(1), a.text(2)); }},
      {u"CriticaDesligamentoEncerramento"_s, u"desligamento encerramento anoReferencia"_s, 3, 3,
       false,
       [](A& a) {
         // Three dates are passed as text; this entry adds no conversion of its own.
         return CriticaDesligamentoEncerramento(a.text(0), a.text(1), a.text(2));
       }},
      {u"CriticaCausaEncerramento"_s, u"encerrou anBase causa anoBase"_s, 4, 4, false,
       [](A& a) {
         // The summary names both anBase and anoBase; they occupy positions 1 and 3 and are passed
         // separately, in that order.
         return CriticaCausaEncerramento(a.text(0), a.text(1), a.text(2), a.text(3));
       }},
      {u"CriticaAvisoPrevio"_s, u"valor"_s, 1, 1, false,
       [](A& a) { return CriticaAvisoPrevio(a.text(0)); }},
      {u"CriticaValorVerba"_s, u"valor"_s, 1, 1, false,
       [](A& a) { return CriticaValorVerba(a.text(0)); }},
      {u"CriticaQuantidadeCompetencias"_s, u"meses"_s, 1, 1, false,
       [](A& a) { return CriticaQuantidadeCompetencias(a.text(0)); }},
      {u"CriticaVerbaRescisoria"_s, u"causa valor"_s, 2, 2, false,
       [](A& a) { return CriticaVerbaRescisoria(a.text(0), a.text(1)); }},
      {u"CriticaCompetencias"_s, u"valor meses BcoHoras|Dissidio|Gratificacoes"_s, 3, 3, false,
       [](A& a) { return CriticaCompetencias(a.text(0), a.text(1), competencia(a, 2)); }},
      {u"CriticaVerbasRescisorias"_s, u"ferias multas bcoHoras dissidio gratificacoes"_s, 5, 5,
       false,
       [](A& a) {
         // Five amounts in declared order: holidays, fines, hour bank, collective agreement,
         // bonuses.
         return CriticaVerbasRescisorias(a.text(0), a.text(1), a.text(2), a.text(3),
                                         a.text(4));
       }},

      // Employment link: leave.
      {u"CriticaMotivoAfastamento"_s, u"motivo"_s, 1, 1, false,
       [](A& a) { return CriticaMotivoAfastamento(a.text(0)); }},
      {u"CriticaDataAfastamento"_s, u"data anoBase"_s, 2, 2, false,
       [](A& a) { return CriticaDataAfastamento(a.text(0), a.text(1)); }},
      {u"CriticaAfastamentoMotivo"_s, u"data motivo inicio(1/0)"_s, 3, 3, false,
       [](A& a) { return CriticaAfastamentoMotivo(a.text(0), a.text(1), a.flag(2)); }},
      {u"CriticaAfastamentoAdmissao"_s, u"data admissao anoReferencia"_s, 3, 3, false,
       [](A& a) { return CriticaAfastamentoAdmissao(a.text(0), a.text(1), a.text(2)); }},
      {u"CriticaAfastamentoDesligamento"_s, u"data desligamento"_s, 2, 2, false,
       [](A& a) { return CriticaAfastamentoDesligamento(a.text(0), a.text(1)); }},
      {u"CriticaPeriodoAfastamento"_s, u"inicio fim"_s, 2, 2, false,
       [](A& a) { return CriticaPeriodoAfastamento(a.text(0), a.text(1)); }},
      {u"CriticaAfastamentosSobrepostos"_s, u"inicio1 fim1 inicio2 fim2 inicio3 fim3"_s, 6, 6, false,
       [](A& a) {
         // Three leave periods, each as a start and end pair, in the order inicio1, fim1, inicio2,
         // fim2, inicio3, fim3.
         return CriticaAfastamentosSobrepostos(a.text(0), a.text(1), a.text(2), a.text(3), a.text(4), a.text(5));
       }},
      {u"CriticaQuantidadeDias"_s, u"dias primeiroMotivo"_s, 2, 2, false,
       [](A& a) { return CriticaQuantidadeDias(a.text(0), a.text(1)); }},
      {u"CriticaDiasAfastamento"_s, u"motivo1 motivo2 motivo3 dias"_s, 4, 4, false,
       [](A& a) {
         // The three leave reasons come first and the day count last, matching the summary string.
         return CriticaDiasAfastamento(a.text(0), a.text(1), a.text(2), a.text(3));
       }},
      {u"CriticaSequenciaAfastamentos"_s, u"motivo1 motivo2 motivo3"_s, 3, 3, false,
       [](A& a) { return CriticaSequenciaAfastamentos(a.text(0), a.text(1), a.text(2)); }},
      // Employment link: monthly pay.
      {u"CriticaRemuneracaoMinimo"_s,
       u"valor mes tipoSalario tipoVinculo natureza desligamento admissao anoReferencia"_s, 8, 8,
       false,
       [](A& a) {
         // Eight text arguments map one to one onto the critic's parameters; none is converted
         // here, so a malformed month or value is left entirely to the critic.
         return CriticaRemuneracaoMinimo(a.text(0), a.text(1), a.text(2), a.text(3),
                                         a.text(4), a.text(5), a.text(6), a.text(7));
       }},
      {u"CriticaRemuneracaoSalario"_s,
       u"valor mes tipoSalario salario inicio1 fim1 inicio2 fim2 inicio3 fim3 tipoVinculo "
       u"desligamento admissao"_s,
       13, 13, false,
       [](A& a) {
         // Thirteen arguments in summary order: value, month, salary type, salary, three leave
         // start and end pairs at 4 to 9, then link type, termination and admission at 10 to 12.
         return CriticaRemuneracaoSalario(a.text(0), a.text(1), a.text(2), a.text(3),
                                          a.text(4), a.text(5), a.text(6), a.text(7),
                                          a.text(8), a.text(9), a.text(10), a.text(11),
                                          a.text(12));
       }},
      {u"CriticaRemuneracaoDezVezes"_s, u"valor mes anterior"_s, 3, 3, false,
       [](A& a) { return CriticaRemuneracaoDezVezes(a.text(0), a.text(1), a.text(2)); }},
      {u"CriticaRemuneracaoAdmissao"_s, u"mes admissao anoReferencia"_s, 3, 3, false,
       [](A& a) { return CriticaRemuneracaoAdmissao(a.text(0), a.text(1), a.text(2)); }},
      {u"CriticaRemuneracaoDesligamento"_s, u"mes desligamento"_s, 2, 2, false,
       [](A& a) { return CriticaRemuneracaoDesligamento(a.text(0), a.text(1)); }},
      {u"CriticaRemuneracaoAprendiz"_s, u"mes tipoVinculo nascimento codigoDeficiencia anoBase"_s,
       5, 5, false,
       [](A& a) {
         // Month, link type, birth date, disability code and base year, all as text.
         return CriticaRemuneracaoAprendiz(a.text(0), a.text(1), a.text(2), a.text(3),
                                           a.text(4));
       }},
      {u"CriticaSemRemuneracao"_s,
       u"motivo inicio fim dias jan fev mar abr mai jun jul ago set out nov dez admissao causa "
       u"desligamento total"_s,
       20, 20, false,
       [](A& a) {
         // The critic takes the twelve monthly values as one list, so they are gathered here
         // before the call.
         QStringList meses;
         // Positions 4 to 15 inclusive are the twelve months jan to dez. Each is copied into an
         // owned QString because the list outlives the views.
         for (qsizetype i = 4; i < 16; ++i) meses << a.text(i).toString();
         // After the months, positions 16 to 18 are admission, cause and termination. The total at
         // 19 goes through texto::numeroOuZero rather than integer(), so a non-numeric total is
         // never refused by this entry.
         return CriticaSemRemuneracao(a.text(0), a.text(1), a.text(2), a.text(3), meses,
                                      a.text(16), a.text(17), a.text(18),
                                      texto::numeroOuZero(a.text(19)));
       }},

      // Employment link: thirteenth salary.
      {u"CriticaMesAdiantamento13"_s, u"mes"_s, 1, 1, false,
       [](A& a) { return CriticaMesAdiantamento13(a.text(0)); }},
      {u"CriticaValorAdiantamento13"_s, u"valor"_s, 1, 1, false,
       [](A& a) { return CriticaValorAdiantamento13(a.text(0)); }},
      {u"CriticaMesParcelaFinal13"_s, u"mes"_s, 1, 1, false,
       [](A& a) { return CriticaMesParcelaFinal13(a.text(0)); }},
      {u"CriticaValorParcelaFinal13"_s, u"valor"_s, 1, 1, false,
       [](A& a) { return CriticaValorParcelaFinal13(a.text(0)); }},
      {u"CriticaAdiantamento13"_s, u"mes valor"_s, 2, 2, false,
       [](A& a) { return CriticaAdiantamento13(a.text(0), a.text(1)); }},
      {u"CriticaParcelaFinal13"_s, u"mes valor"_s, 2, 2, false,
       [](A& a) { return CriticaParcelaFinal13(a.text(0), a.text(1)); }},
      {u"CriticaMesesParcelas13"_s, u"mesAdiantamento mesFinal"_s, 2, 2, false,
       [](A& a) { return CriticaMesesParcelas13(a.text(0), a.text(1)); }},
      {u"CriticaMes13Admissao"_s, u"mes admissao anoReferencia"_s, 3, 3, false,
       [](A& a) { return CriticaMes13Admissao(a.text(0), a.text(1), a.text(2)); }},
      {u"CriticaMesFinal13Admissao"_s, u"mes admissao anoReferencia"_s, 3, 3, false,
       [](A& a) { return CriticaMesFinal13Admissao(a.text(0), a.text(1), a.text(2)); }},
      {u"CriticaMesAdiantamentoDesligamento"_s, u"mes desligamento"_s, 2, 2, false,
       [](A& a) { return CriticaMesAdiantamentoDesligamento(a.text(0), a.text(1)); }},
      {u"CriticaMesFinalDesligamento"_s, u"mes desligamento"_s, 2, 2, false,
       [](A& a) { return CriticaMesFinalDesligamento(a.text(0), a.text(1)); }},

      // Employment link: overtime hours.
      {u"CriticaHorasMes"_s, u"horas"_s, 1, 1, false,
       [](A& a) { return CriticaHorasMes(a.text(0)); }},
      {u"CriticaHorasExcessivas"_s, u"horas"_s, 1, 1, false,
       [](A& a) { return CriticaHorasExcessivas(a.text(0)); }},
      {u"CriticaHorasSemRemuneracao"_s, u"horas valor"_s, 2, 2, false,
       [](A& a) { return CriticaHorasSemRemuneracao(a.text(0), a.text(1)); }},
      {u"CriticaHorasCompetencia"_s,
       u"valor horas mes anoEncerramento admissaoMesAno(mmaaaa) mesDesligamento"_s, 6, 6, false,
       [](A& a) {
         // Only the month at position 2 goes through integer() and can be refused. The value,
         // hours and termination month use texto::numeroOuZero instead. The termination month is
         // capped at 99 before narrowing to int, so a result of 150 arrives as 99 and 12 passes
         // unchanged.
         return CriticaHorasCompetencia(texto::numeroOuZero(a.text(0)),
                                        texto::numeroOuZero(a.text(1)), a.integer(2),
                                        a.text(3), a.text(4),
                                        int(qMin<qint64>(texto::numeroOuZero(a.text(5)), 99)));
       }},
  };
  // The vector lives for the rest of the program, so the returned reference and any span over it
  // stay valid.
  return kCriticas;
}

}  // namespace

// Exposes the catalogue as a read-only span over the static vector, so callers can look entries up
// by name without copying them.
std::span<const CriticaInfo> writtenCritics() { return tabela(); }

// Runs one catalogue entry on a list of text arguments. The argument count is checked first. Then
// the entry's lambda converts and checks each argument and calls the critic. If any argument was
// refused, the critic's code is dropped and only the error is returned. In the result pair, the
// first member carries the critic's code and the second the error text; exactly one of them is
// filled on each return path.
ResultadoCritica executaCritica(const CriticaInfo& critica, const QStringList& argumentos,
                                const validation::ReferenceLookup& referencia) {
  const qsizetype n = argumentos.size();
  // Bounds are inclusive. CriticaContribuicaoEntidade has minimum 5 and maximum 6, so 5 or 6
  // arguments pass and 4 or 7 are rejected here, before any argument is read.
  if (n < critica.minimo || n > critica.maximo) {
    // A fixed count prints as one number, for example "2", and a range prints as "5 a 6".
    const QString esperados = critica.minimo == critica.maximo ? QString::number(critica.minimo)
                                                               : u"%1 a %2"_s.arg(critica.minimo).arg(critica.maximo);
    // Example: four arguments for CriticaContribuicaoEntidade give "CriticaContribuicaoEntidade
    // espera 5 a 6 argumento(s) (cnpj valor tipo nivel(0/1) r(1/0) [tipoVinculo]), recebeu 4".
    return {{},
            u"%1 espera %2 argumento(s) (%3), recebeu %4"_s.arg(critica.nome, esperados, critica.argumentos).arg(n)};
  }
  // A fresh CriticArguments per call, so a refusal from an earlier run never carries over into
  // this one.
  CriticArguments a(argumentos, referencia);
  // The critic is always called, even when an argument was refused partway through the lambda,
  // because refuse only records a message. So each critic must cope with the placeholder values: 0
  // from integer(), false from flag(), BancoDeHoras from competencia(), or the refused text from
  // word().
  QString codigo = critica.executa(a);
  // Any recorded refusal wins over the critic's result, which is discarded. The message is
  // prefixed with the critic's name, for example 'CriticaNumerico: argumento 2: esperado uma
  // largura de 1 ou mais, recebido "0"'.
  if (!a.error().isEmpty()) return {{}, critica.nome + u": "_s + a.error()};
  // With no refusal, the critic's code is moved into the result unchanged and the error text is
  // left empty.
  return {std::move(codigo), {}};
}

}  // namespace paveno::validation
