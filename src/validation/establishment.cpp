// Establishment-attribute critics. Codes against the CNAE and legal-nature lists come from the
// reference tables; the rest are fixed rules of the declaration.
#include "validation/establishment.h"

#include "app/valueformat.h"
#include "validation/checkdigits.h"
#include "validation/helpers.h"
#include "validation/reftables.h"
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
  return ref.exists(tabela, v) ? u"0000"_s : desconhecido;
}

qint64 aaaammdd(QStringView data) {
  return qint64(texto::quatroDigitos(data, 4)) * 10000 + texto::doisDigitos(data, 2) * 100 +
         texto::doisDigitos(data, 0);
}

}  // namespace

QString CriticaCnae(const ReferenceLookup& ref, QStringView cnae) {
  return codigoDeTabelaLarguraPrimeiro(ref, tabela::kCnae, cnae, 7, u"0360"_s, u"0361"_s);
}

QString CriticaNaturezaJuridica(const ReferenceLookup& ref, QStringView natureza) {
  return codigoDeTabelaLarguraPrimeiro(ref, tabela::kNaturezaJuridica, natureza, 4, u"0370"_s, u"0371"_s);
}

QString CriticaNaturezaPrefeitura(QStringView natureza, QStringView nome) {
  if (!ehPrefeitura(nome)) return u"0000"_s;
  return aparado(natureza) == u"1031" ? u"0000"_s : u"0372"_s;
}

QString CriticaCnaeRazaoSocial(QStringView cnae, QStringView nome) {
  const QStringView n = aparado(nome);
  const QStringView c = aparado(cnae);
  if (texto::comecaMaiusculo(n, u"CONDOMINIO") || texto::comecaMaiusculo(n, u"EDIFICIO")) {
    if (c != u"8112500") return u"0362"_s;
  }
  if (ehPrefeitura(n) && !c.startsWith(u"84")) return u"0363"_s;
  return u"0000"_s;
}

QString CriticaPorte(QStringView porte) {
  return texto::umDe(aparado(porte), {u"1", u"2", u"3"}) ? u"0000"_s : u"3124"_s;
}

QString CriticaOptanteSimples(QStringView simples) {
  return texto::umDe(aparado(simples), {u"1", u"2"}) ? u"0000"_s : u"3604"_s;
}

QString CriticaSimplesPorte(QStringView simples, QStringView porte) {
  return aparado(porte) == u"3" && aparado(simples) != u"2" ? u"3125"_s : u"0000"_s;
}

QString CriticaAtividadeAnoBase(QStringView atividade) {
  return texto::umDe(aparado(atividade), {u"1", u"2"}) ? u"0000"_s : u"3668"_s;
}

QString CriticaMesDataBase(QStringView mes) {
  const QStringView v = aparado(mes);
  if (v.isEmpty()) return u"0030"_s;
  const QString c = CriticaNumerico(v, 2);
  if (!texto::aceito(c)) return c;
  return *texto::numero(v) > 12 ? u"0071"_s : u"0000"_s;
}

QString CriticaVetuNegativa(QStringView negativa) {
  const QStringView v = aparado(negativa);
  if (v.isEmpty()) return u"0140"_s;
  const QString c = CriticaNumerico(v, 1);
  if (!texto::aceito(c)) return c;
  return *texto::numero(v) > 1 ? u"0140"_s : u"0000"_s;
}

QString CriticaDataBaseNegativa(QStringView mes, QStringView negativa) {
  if (aparado(negativa) != u"0") return u"0000"_s;
  return SoZeros(aparado(mes)) ? u"0070"_s : u"0000"_s;
}

QString CriticaNegativaInscricao(QStringView negativa, QStringView tipoInscricao, QStringView ceiVinculado) {
  if (aparado(negativa) != u"1") return u"0000"_s;
  const QStringView tipo = aparado(tipoInscricao);
  if (tipo == u"3") return u"0133"_s;
  // A blank linked CEI is no linked CEI, the same as zeros.
  if (tipo == u"1" && !app::emptyOrZeros(aparado(ceiVinculado))) return u"0133"_s;
  return u"0000"_s;
}

QString CriticaCeiVinculado(QStringView ceiVinculado) {
  const QStringView v = aparado(ceiVinculado);
  if (v.isEmpty()) return u"0431"_s;
  const QString c = CriticaNumerico(v, 14);
  if (!texto::aceito(c)) return c;
  return SoZeros(v) || CeiValido(v) ? u"0000"_s : u"0430"_s;
}

QString CriticaCeiVinculadoTipo(QStringView tipoInscricao, QStringView ceiVinculado) {
  if (app::emptyOrZeros(aparado(ceiVinculado))) return u"0000"_s;  // blank: none linked
  return aparado(tipoInscricao) == u"3" ? u"0350"_s : u"0000"_s;
}

QString CriticaEncerramento(QStringView encerrou, QStringView data, QStringView anBase, bool r) {
  const QStringView d = aparado(data);
  if (aparado(encerrou) != u"1") {
    // Without closing the date must be absent: zeros and four-character values count as absent,
    // but a file from elsewhere may not leave it blank.
    if (r && d.isEmpty()) return u"3514"_s;
    if (d.isEmpty() || SoZeros(d) || data.size() == 4) return u"0000"_s;
    return u"3515"_s;
  }
  if (app::emptyOrZeros(d)) return u"3513"_s;
  const QString c = CriticaNumerico(d, 8);
  if (!texto::aceito(c)) return c;
  if (!DataValida(d)) return u"3514"_s;
  const qint64 ano = texto::numeroOuZero(anBase);
  const qint64 dia = aaaammdd(d);
  // From 1 January of the base year to 31 December of the year after.
  return dia >= ano * 10000 + 101 && dia <= ano * 10000 + 11231 ? u"0000"_s : u"3516"_s;
}

QString CriticaParticipaPat(QStringView participa) {
  const QStringView v = aparado(participa);
  if (v.isEmpty()) return u"3608"_s;
  return v == u"1" || v == u"2" ? u"0000"_s : u"3602"_s;
}

QString CriticaQuantidadePat(QStringView quantidade) {
  return texto::vazio(quantidade) ? u"0000"_s : CriticaNumerico(quantidade, 6);
}

QString CriticaPatVinculos(QStringView participa, QStringView abaixoDe5, QStringView acimaDe5) {
  if (aparado(participa) != u"2") return u"0000"_s;
  return texto::numeroOuZero(abaixoDe5) + texto::numeroOuZero(acimaDe5) > 0 ? u"3525"_s : u"0000"_s;
}

QString CriticaPercentualPat(QStringView percentual) {
  const QStringView v = aparado(percentual);
  if (v.isEmpty()) return u"0000"_s;
  const QString c = CriticaNumerico(v, 3);
  if (!texto::aceito(c)) return c;
  return *texto::numero(v) > 100 ? u"3521"_s : u"0000"_s;
}

QString CriticaPatPercentuais(QStringView participa, QStringView servicoProprio, QStringView admCozinha,
                              QStringView refeicaoConvenio, QStringView refeicaoTransportadora,
                              QStringView cestaAlimento, QStringView alimentacaoConvenio) {
  // A participant may spread its spending as it likes; only a non-participant is held to zero.
  if (aparado(participa) == u"1") return u"0000"_s;
  qint64 soma = 0;
  for (QStringView p :
       {servicoProprio, admCozinha, refeicaoConvenio, refeicaoTransportadora, cestaAlimento, alimentacaoConvenio}) {
    soma += texto::numeroOuZero(p);
  }
  return soma > 0 ? u"3526"_s : u"0000"_s;
}

}  // namespace paveno::validation
