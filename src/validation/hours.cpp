// Overtime-hours critics: hours only in months the worker was employed and paid.
#include "validation/hours.h"

#include "base/codigomensagem.h"
#include "base/sharedvalues.h"
#include "validation/checkdigits.h"
#include "validation/textutil.h"

namespace paveno::validation {

using namespace Qt::StringLiterals;
using texto::aparado;

QString CriticaHorasMes(QStringView horas) { return EhNumerico(horas) ? u"0000"_msg : u"0030"_msg; }

// Anything that numeroOuZero reads as above 100 answers "3698"; exactly 100 passes.
QString CriticaHorasExcessivas(QStringView horas) {
  return texto::numeroOuZero(horas) > 100 ? u"3698"_msg : u"0000"_msg;
}

QString CriticaHorasSemRemuneracao(QStringView horas, QStringView valor) {
  const QStringView v = aparado(valor);
  const bool semValor = v.isEmpty() || SoZeros(v);
  return semValor && texto::numeroOuZero(horas) > 0 ? u"3677"_msg : u"0000"_msg;
}

// The checks run in order. A month with no hours passes. For a dismissed worker only the month is
// compared with the dismissal month. Otherwise the admission month is checked, and last, the hours
// need a value.
QString CriticaHorasCompetencia(qint64 valor, qint64 horas, int mes, QStringView anoEncerramento,
                                QStringView admissaoMesAno, int mesDesligamento) {
  if (horas == 0) return u"0000"_msg;
  if (mesDesligamento != 0) return mes > mesDesligamento ? u"3710"_msg : u"0000"_msg;
  const QStringView adm = aparado(admissaoMesAno);
  // admissaoMesAno is mmyyyy, so the year starts at index 2 and the month at index 0. Example: for
  // an admission in month 05 of a year at or after kAnoBase, hours in mes 3 answer "3711" when the
  // closing year is that same year or there is no closing.
  const int anoAdmissao = texto::quatroDigitos(adm, 2);
  if (anoAdmissao >= app::kAnoBase) {
    const QStringView enc = aparado(anoEncerramento);
    const bool semEncerramento = enc.isEmpty() || SoZeros(enc);
    const bool mesmoAno = texto::numero(enc) == qint64(anoAdmissao);
    if (mes < texto::doisDigitos(adm, 0) && (mesmoAno || semEncerramento)) return u"3711"_msg;
  }
  // Hours in a month with no value paid answer "3677".
  return valor == 0 ? u"3677"_msg : u"0000"_msg;
}

}  // namespace paveno::validation
