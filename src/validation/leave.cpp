// Leave critics of an employment link.
#include "validation/leave.h"

#include "validation/checkdigits.h"
#include "validation/helpers.h"
#include "validation/textutil.h"

namespace paveno::validation {

using namespace Qt::StringLiterals;
using texto::aparado;

namespace {

bool presente(QStringView v) {
  const QStringView t = aparado(v);
  return !t.isEmpty() && !SoZeros(t);
}

// A ddmm date that is four digits and not zeros: its mmdd, else -1.
int diaMesInformado(QStringView ddmm) {
  const QStringView t = aparado(ddmm);
  if (t.size() != 4 || !texto::digitos(t) || SoZeros(t)) return -1;
  return texto::mesDia(t);
}

}  // namespace

QString CriticaMotivoAfastamento(QStringView motivo) {
  const QStringView v = aparado(motivo);
  const QString c = CriticaNumerico(v, 2);
  if (!texto::aceito(c)) return c;
  if (SoZeros(v)) return u"0000"_s;
  return texto::umDe(v, {u"10", u"20", u"30", u"40", u"50", u"60", u"70"}) ? u"0000"_s : u"3629"_s;
}

QString CriticaDataAfastamento(QStringView data, QStringView anoBase) {
  const QStringView v = aparado(data);
  const QString c = CriticaNumerico(v, 4);
  if (!texto::aceito(c)) return c;
  if (SoZeros(v)) return u"0000"_s;
  return DataValida(v, aparado(anoBase)) ? u"0000"_s : u"3630"_s;
}

QString CriticaAfastamentoMotivo(QStringView data, QStringView motivo, bool inicio) {
  // A blank reason or date is one not informed, the same as zeros.
  const bool temData = presente(data);
  if (presente(motivo)) {
    if (temData) return u"0000"_s;
    return inicio ? u"3638"_s : u"3643"_s;
  }
  return temData ? u"3646"_s : u"0000"_s;
}

QString CriticaAfastamentoAdmissao(QStringView data, QStringView admissao, QStringView anoReferencia) {
  const int afast = diaMesInformado(data);
  const QStringView a = aparado(admissao);
  const auto adm = SoZeros(a) ? std::nullopt : texto::data(a);
  const auto y = texto::numero(aparado(anoReferencia));
  if (afast < 0 || !adm || !y || adm->ano != *y) return u"0000"_s;
  return afast < texto::mesDia(a) ? u"3632"_s : u"0000"_s;
}

QString CriticaAfastamentoDesligamento(QStringView data, QStringView desligamento) {
  const int afast = diaMesInformado(data);
  const int deslig = diaMesInformado(desligamento);
  if (afast < 0 || deslig < 0) return u"0000"_s;
  return afast > deslig ? u"3631"_s : u"0000"_s;
}

QString CriticaPeriodoAfastamento(QStringView inicio, QStringView fim) {
  const int de = diaMesInformado(inicio);
  const int ate = diaMesInformado(fim);
  if (de < 0 || ate < 0) return u"0000"_s;
  return ate < de ? u"3633"_s : u"0000"_s;
}

QString CriticaQuantidadeDias(QStringView dias, QStringView primeiroMotivo) {
  const QStringView v = aparado(dias);
  const QString c = CriticaNumerico(v, 3);
  if (!texto::aceito(c)) return c;
  if (SoZeros(v)) return u"0000"_s;
  if (*texto::numero(v) >= 367) return u"3640"_s;  // a leap year has 366 days
  return presente(primeiroMotivo) ? u"0000"_s : u"3753"_s;
}

QString CriticaDiasAfastamento(QStringView primeiroMotivo, QStringView segundoMotivo, QStringView terceiroMotivo,
                               QStringView dias) {
  if (!presente(primeiroMotivo) && !presente(segundoMotivo) && !presente(terceiroMotivo)) {
    return u"0000"_s;
  }
  return presente(dias) ? u"0000"_s : u"3644"_s;
}

QString CriticaSequenciaAfastamentos(QStringView primeiroMotivo, QStringView segundoMotivo,
                                     QStringView terceiroMotivo) {
  const bool primeiro = presente(primeiroMotivo);
  const bool segundo = presente(segundoMotivo);
  if (presente(terceiroMotivo) && (!primeiro || !segundo)) return u"3749"_s;
  if (segundo && !primeiro) return u"3748"_s;
  return u"0000"_s;
}

}  // namespace paveno::validation
