// Leave critics of an employment link.
#include "validation/leave.h"

#include "base/codigomensagem.h"
#include "validation/checkdigits.h"
#include "validation/helpers.h"
#include "validation/textutil.h"

namespace paveno::validation {

using namespace Qt::StringLiterals;
using texto::aparado;

namespace {

// A blank value and an all-zero value both mean "not informed".
bool presente(QStringView v) {
  const QStringView t = aparado(v);
  return !t.isEmpty() && !SoZeros(t);
}

// A ddmm date that is four digits and not zeros: its mmdd, else -1.
int diaMesInformado(QStringView ddmm) {
  const QStringView t = aparado(ddmm);
  if (t.size() != 4 || !texto::digitos(t) || SoZeros(t)) return -1;
  // The mmdd key orders dates by month and then day. Example: "3101" gives 131 and "0102" gives
  // 201, so 31 January sorts before 1 February.
  return texto::mesDia(t);
}

}  // namespace

QString CriticaMotivoAfastamento(QStringView motivo) {
  const QStringView v = aparado(motivo);
  const QString c = CriticaNumerico(v, 2);
  if (!texto::aceito(c)) return c;
  // A zero reason means no leave and passes. The list of accepted reasons applies only to non-zero
  // values.
  if (SoZeros(v)) return u"0000"_msg;
  return texto::umDe(v, {u"10", u"20", u"30", u"40", u"50", u"60", u"70"}) ? u"0000"_msg : u"3629"_msg;
}

QString CriticaDataAfastamento(QStringView data, QStringView anoBase) {
  const QStringView v = aparado(data);
  const QString c = CriticaNumerico(v, 4);
  if (!texto::aceito(c)) return c;
  if (SoZeros(v)) return u"0000"_msg;
  // The ddmm is joined to the base year before it is checked, so "2902" is accepted only when the
  // base year has a 29 February.
  return DataValida(v, aparado(anoBase)) ? u"0000"_msg : u"3630"_msg;
}

QString CriticaAfastamentoMotivo(QStringView data, QStringView motivo, bool inicio) {
  // A blank reason or date is one not informed, the same as zeros.
  const bool temData = presente(data);
  // There are four cases. Both present passes. A reason without a date answers by whether the date
  // is the period's start or its end. A date without a reason answers "3646". Neither present
  // passes.
  if (presente(motivo)) {
    if (temData) return u"0000"_msg;
    return inicio ? u"3638"_msg : u"3643"_msg;
  }
  return temData ? u"3646"_msg : u"0000"_msg;
}

QString CriticaAfastamentoAdmissao(QStringView data, QStringView admissao, QStringView anoReferencia) {
  const int afast = diaMesInformado(data);
  const QStringView a = aparado(admissao);
  // The leave date is compared with the admission only when the admission is informed and falls in
  // the reference year. If any part is missing or the years differ, the critic passes.
  const auto adm = SoZeros(a) ? std::nullopt : texto::data(a);
  const auto y = texto::numero(aparado(anoReferencia));
  if (afast < 0 || !adm || !y || adm->ano != *y) return u"0000"_msg;
  return afast < texto::mesDia(a) ? u"3632"_msg : u"0000"_msg;
}

QString CriticaAfastamentoDesligamento(QStringView data, QStringView desligamento) {
  const int afast = diaMesInformado(data);
  const int deslig = diaMesInformado(desligamento);
  if (afast < 0 || deslig < 0) return u"0000"_msg;
  return afast > deslig ? u"3631"_msg : u"0000"_msg;
}

QString CriticaPeriodoAfastamento(QStringView inicio, QStringView fim) {
  const int de = diaMesInformado(inicio);
  const int ate = diaMesInformado(fim);
  if (de < 0 || ate < 0) return u"0000"_msg;
  return ate < de ? u"3633"_msg : u"0000"_msg;
}

QString CriticaAfastamentosSobrepostos(QStringView inicio1, QStringView fim1, QStringView inicio2, QStringView fim2,
                                       QStringView inicio3, QStringView fim3) {
  struct Periodo {
    int de, ate;
  };
  const Periodo periodos[3] = {{diaMesInformado(inicio1), diaMesInformado(fim1)},
                               {diaMesInformado(inicio2), diaMesInformado(fim2)},
                               {diaMesInformado(inicio3), diaMesInformado(fim3)}};
  // Periods that are missing, or whose end comes before their start, are skipped here.
  // CriticaPeriodoAfastamento reports the reversed ones.
  const auto informado = [](const Periodo& p) { return p.de >= 0 && p.ate >= 0 && p.de <= p.ate; };
  for (int i = 0; i < 3; ++i) {
    for (int j = i + 1; j < 3; ++j) {
      const Periodo& a = periodos[i];
      const Periodo& b = periodos[j];
      // Both comparisons are strict. Periods 1001–1015 and 1015–1020 (mmdd) only touch, and they
      // pass. Periods 1001–1016 and 1015–1020 overlap and answer "3634".
      if (informado(a) && informado(b) && a.de < b.ate && b.de < a.ate) return u"3634"_msg;
    }
  }
  return u"0000"_msg;
}

QString CriticaQuantidadeDias(QStringView dias, QStringView primeiroMotivo) {
  const QStringView v = aparado(dias);
  const QString c = CriticaNumerico(v, 3);
  if (!texto::aceito(c)) return c;
  if (SoZeros(v)) return u"0000"_msg;
  // The width check has already required three digits, so numero holds a value here. 366 passes;
  // 367 to 999 answer "3640".
  if (*texto::numero(v) >= 367) return u"3640"_msg;  // a leap year has 366 days
  // Days informed without a first reason answer "3753".
  return presente(primeiroMotivo) ? u"0000"_msg : u"3753"_msg;
}

QString CriticaDiasAfastamento(QStringView primeiroMotivo, QStringView segundoMotivo, QStringView terceiroMotivo,
                               QStringView dias) {
  if (!presente(primeiroMotivo) && !presente(segundoMotivo) && !presente(terceiroMotivo)) {
    return u"0000"_msg;
  }
  return presente(dias) ? u"0000"_msg : u"3644"_msg;
}

QString CriticaSequenciaAfastamentos(QStringView primeiroMotivo, QStringView segundoMotivo,
                                     QStringView terceiroMotivo) {
  const bool primeiro = presente(primeiroMotivo);
  const bool segundo = presente(segundoMotivo);
  // A third reason needs both earlier ones. Only a third answers "3749"; a second without a first
  // answers "3748".
  if (presente(terceiroMotivo) && (!primeiro || !segundo)) return u"3749"_msg;
  if (segundo && !primeiro) return u"3748"_msg;
  return u"0000"_msg;
}

}  // namespace paveno::validation
