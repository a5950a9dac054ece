// Establishment-attribute critics. Codes against the CNAE and legal-nature lists come from the
// reference tables; the rest are fixed rules of the declaration.
#include "validation/establishment.h"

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

// A town hall's name: its first ten characters, upper-cased, are "PREFEITURA", or the whole name
// is the abbreviation "PREF" or "PREF.".
bool ehPrefeitura(QStringView nome) {
  const QStringView dez = texto::inicio(aparado(nome), 10);
  return texto::igualMaiusculo(dez, u"PREFEITURA") || texto::igualMaiusculo(dez, u"PREF") ||
         texto::igualMaiusculo(dez, u"PREF.");
}

// As codigoDeTabela, but the width is judged before zeros: a code of zeros of the wrong width
// is refused as not numeric rather than taken for a missing one.
QString codigoDeTabelaLarguraPrimeiro(const ReferenceLookup& ref, const char* tabela, QStringView valor, int largura,
                                      const QString& ausente, const QString& desconhecido) {
  const QStringView v = aparado(valor);
  if (v.isEmpty()) return ausente;
  const QString c = CriticaNumerico(v, largura);
  if (!texto::aceito(c)) return c;
  if (SoZeros(v)) return ausente;
  return ref.exists(tabela, v) ? u"0000"_msg : desconhecido;
}

qint64 aaaammdd(QStringView data) {
  return qint64(texto::quatroDigitos(data, 4)) * 10000 + texto::doisDigitos(data, 2) * 100 +
         texto::doisDigitos(data, 0);
}

}  // namespace

QString CriticaCnae(const ReferenceLookup& ref, QStringView cnae) {
  return codigoDeTabelaLarguraPrimeiro(ref, ref::tb8Cnae::kName, cnae, 7, u"0360"_msg, u"0361"_msg);
}

QString CriticaNaturezaJuridica(const ReferenceLookup& ref, QStringView natureza) {
  return codigoDeTabelaLarguraPrimeiro(ref, ref::tb8NATJU::kName, natureza, 4, u"0370"_msg, u"0371"_msg);
}

QString CriticaNaturezaPrefeitura(QStringView natureza, QStringView nome) {
  if (!ehPrefeitura(nome)) return u"0000"_msg;
  return aparado(natureza) == u"1031" ? u"0000"_msg : u"0372"_msg;
}

QString CriticaCnaeRazaoSocial(QStringView cnae, QStringView nome) {
  const QStringView n = aparado(nome);
  const QStringView c = aparado(cnae);
  if (texto::comecaMaiusculo(n, u"CONDOMINIO") || texto::comecaMaiusculo(n, u"EDIFICIO")) {
    if (c != u"8112500") return u"0362"_msg;
  }
  if (ehPrefeitura(n) && !c.startsWith(u"84")) return u"0363"_msg;
  return u"0000"_msg;
}

QString CriticaPorte(QStringView porte) {
  return texto::umDe(aparado(porte), {u"1", u"2", u"3"}) ? u"0000"_msg : u"3124"_msg;
}

QString CriticaOptanteSimples(QStringView simples) {
  return texto::umDe(aparado(simples), {u"1", u"2"}) ? u"0000"_msg : u"3604"_msg;
}

QString CriticaSimplesPorte(QStringView simples, QStringView porte) {
  return aparado(porte) == u"3" && aparado(simples) != u"2" ? u"3125"_msg : u"0000"_msg;
}

QString CriticaAtividadeAnoBase(QStringView atividade) {
  return texto::umDe(aparado(atividade), {u"1", u"2"}) ? u"0000"_msg : u"3668"_msg;
}

QString CriticaMesDataBase(QStringView mes) {
  const QStringView v = aparado(mes);
  if (v.isEmpty()) return u"0030"_msg;
  const QString c = CriticaNumerico(v, 2);
  if (!texto::aceito(c)) return c;
  return *texto::numero(v) > 12 ? u"0071"_msg : u"0000"_msg;
}

QString CriticaVetuNegativa(QStringView negativa) {
  const QStringView v = aparado(negativa);
  if (v.isEmpty()) return u"0140"_msg;
  const QString c = CriticaNumerico(v, 1);
  if (!texto::aceito(c)) return c;
  return *texto::numero(v) > 1 ? u"0140"_msg : u"0000"_msg;
}

QString CriticaDataBaseNegativa(QStringView mes, QStringView negativa) {
  if (aparado(negativa) != u"0") return u"0000"_msg;
  return SoZeros(aparado(mes)) ? u"0070"_msg : u"0000"_msg;
}

QString CriticaNegativaInscricao(QStringView negativa, QStringView tipoInscricao, QStringView ceiVinculado) {
  if (aparado(negativa) != u"1") return u"0000"_msg;
  const QStringView tipo = aparado(tipoInscricao);
  if (tipo == u"3") return u"0133"_msg;
  // A blank linked CEI is no linked CEI, the same as zeros.
  if (tipo == u"1" && !app::emptyOrZeros(aparado(ceiVinculado))) return u"0133"_msg;
  return u"0000"_msg;
}

QString CriticaCeiVinculado(QStringView ceiVinculado) {
  const QStringView v = aparado(ceiVinculado);
  if (v.isEmpty()) return u"0431"_msg;
  const QString c = CriticaNumerico(v, 14);
  if (!texto::aceito(c)) return c;
  return SoZeros(v) || CeiValido(v) ? u"0000"_msg : u"0430"_msg;
}

QString CriticaCeiVinculadoTipo(QStringView tipoInscricao, QStringView ceiVinculado) {
  if (app::emptyOrZeros(aparado(ceiVinculado))) return u"0000"_msg;  // blank: none linked
  return aparado(tipoInscricao) == u"3" ? u"0350"_msg : u"0000"_msg;
}

QString CriticaEncerramento(QStringView encerrou, QStringView data, QStringView anBase, bool r) {
  const QStringView d = aparado(data);
  if (aparado(encerrou) != u"1") {
    // Without closing the date must be absent: zeros and four-character values count as absent,
    // but a file from elsewhere may not leave it blank.
    if (r && d.isEmpty()) return u"3514"_msg;
    if (d.isEmpty() || SoZeros(d) || data.size() == 4) return u"0000"_msg;
    return u"3515"_msg;
  }
  if (app::emptyOrZeros(d)) return u"3513"_msg;
  const QString c = CriticaNumerico(d, 8);
  if (!texto::aceito(c)) return c;
  if (!DataValida(d)) return u"3514"_msg;
  const qint64 ano = texto::numeroOuZero(anBase);
  const qint64 dia = aaaammdd(d);
  // From 1 January of the base year to 31 December of the year after.
  return dia >= ano * 10000 + 101 && dia <= ano * 10000 + 11231 ? u"0000"_msg : u"3516"_msg;
}

QString CriticaParticipaPat(QStringView participa) {
  const QStringView v = aparado(participa);
  if (v.isEmpty()) return u"3608"_msg;
  return v == u"1" || v == u"2" ? u"0000"_msg : u"3602"_msg;
}

QString CriticaQuantidadePat(QStringView quantidade) {
  return texto::vazio(quantidade) ? u"0000"_msg : CriticaNumerico(quantidade, 6);
}

QString CriticaPatVinculos(QStringView participa, QStringView abaixoDe5, QStringView acimaDe5) {
  if (aparado(participa) != u"2") return u"0000"_msg;
  return texto::numeroOuZero(abaixoDe5) + texto::numeroOuZero(acimaDe5) > 0 ? u"3525"_msg : u"0000"_msg;
}

QString CriticaPercentualPat(QStringView percentual) {
  const QStringView v = aparado(percentual);
  if (v.isEmpty()) return u"0000"_msg;
  const QString c = CriticaNumerico(v, 3);
  if (!texto::aceito(c)) return c;
  return *texto::numero(v) > 100 ? u"3521"_msg : u"0000"_msg;
}

QString CriticaPatPercentuais(QStringView participa, QStringView servicoProprio, QStringView admCozinha,
                              QStringView refeicaoConvenio, QStringView refeicaoTransportadora,
                              QStringView cestaAlimento, QStringView alimentacaoConvenio) {
  // A participant may spread its spending as it likes; only a non-participant is held to zero.
  if (aparado(participa) == u"1") return u"0000"_msg;
  qint64 soma = 0;
  for (QStringView p :
       {servicoProprio, admCozinha, refeicaoConvenio, refeicaoTransportadora, cestaAlimento, alimentacaoConvenio}) {
    soma += texto::numeroOuZero(p);
  }
  return soma > 0 ? u"3526"_msg : u"0000"_msg;
}

}  // namespace paveno::validation
