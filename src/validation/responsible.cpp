// Responsible-record critics: the declarant's name and CPF, dates in the year after the base
// year, and the receipt number that a rectification must quote.
#include "validation/responsible.h"

#include "base/codigomensagem.h"
#include "base/sharedvalues.h"
#include "validation/checkdigits.h"
#include "validation/helpers.h"
#include "validation/textutil.h"

namespace paveno::validation {

using namespace Qt::StringLiterals;
using texto::aparado;

namespace {

// These bound the year after the base year as yyyymmdd numbers: for year Y they are Y*10000+101
// and Y*10000+1231, so every date of Y falls between them.
constexpr qint64 kPrimeiroDiaAnoSeguinte = qint64(app::kAnoSeguinte) * 10000 + 101;
constexpr qint64 kUltimoDiaAnoSeguinte = qint64(app::kAnoSeguinte) * 10000 + 1231;

// ddmmyyyy of a valid date -> yyyymmdd, so that dates compare as numbers.
qint64 aaaammdd(QStringView data) {
  // Digits 4 to 7 give the year, 2 to 3 the month and 0 to 1 the day, so day 5 of month 3 of year
  // Y yields Y*10000+305; both callers run DataValida first.
  return qint64(texto::quatroDigitos(data, 4)) * 10000 + texto::doisDigitos(data, 2) * 100 +
         texto::doisDigitos(data, 0);
}

}  // namespace

QString CriticaNomeResponsavel(QStringView nome) {
  const QStringView v = aparado(nome);
  // The checks run in this order, so an empty name reports 3717 before repetition (3100) or a
  // single word (3716) is judged, and only a name passing all three reaches CriticaTexto.
  if (v.isEmpty()) return u"3717"_msg;
  if (!SemRepeticao(v)) return u"3100"_msg;
  if (ContaPalavras(v) == 1) return u"3716"_msg;
  return CriticaTexto(v);
}

QString CriticaCpfResponsavel(QStringView cpf) {
  const QStringView v = aparado(cpf);
  if (v.isEmpty()) return u"3718"_msg;
  const QString largura = CriticaNumerico(v, 11);
  if (!texto::aceito(largura)) return largura;
  return !SoZeros(v) && CpfValido(v) && DigitosVariados(v) ? u"0000"_msg : u"0210"_msg;
}

QString CriticaDataGeracao(QStringView data) {
  const QStringView v = aparado(data);
  const QString largura = CriticaNumerico(v, 8);
  if (!texto::aceito(largura)) return largura;
  // Zeros are tested before validity, so an all-zero date reports 0420, the same code as a date
  // before the following year, not 0421.
  if (SoZeros(v)) return u"0420"_msg;
  if (!DataValida(v)) return u"0421"_msg;
  if (aaaammdd(v) < kPrimeiroDiaAnoSeguinte) return u"0420"_msg;
  if (aaaammdd(v) > kUltimoDiaAnoSeguinte) return u"0423"_msg;
  return u"0000"_msg;
}

QString CriticaDataRetificacao(bool retificacao, QStringView data) {
  const QStringView v = aparado(data);
  const QString largura = CriticaNumerico(v, 8);
  if (!texto::aceito(largura)) return largura;
  // Without a rectification the date must stay zeros. With one, the checks mirror
  // CriticaDataGeracao but with the 041x codes.
  if (!retificacao) return SoZeros(v) ? u"0000"_msg : u"0411"_msg;
  if (SoZeros(v)) return u"0410"_msg;
  if (!DataValida(v)) return u"0412"_msg;
  if (aaaammdd(v) < kPrimeiroDiaAnoSeguinte) return u"0410"_msg;
  if (aaaammdd(v) > kUltimoDiaAnoSeguinte) return u"0413"_msg;
  return u"0000"_msg;
}

QString CriticaReciboAnterior(QStringView recibo) {
  const QStringView v = aparado(recibo);
  if (v.size() != 12 || !texto::digitos(v)) return u"0040"_msg;
  if (SoZeros(v)) return u"0000"_msg;
  // A twelve-digit receipt must start with a non-zero digit followed by 9; twelve zeros were
  // already accepted above.
  if (v[0] == u'0' || v[1] != u'9') return u"3734"_msg;
  return DigitosVariados(v) ? u"0000"_msg : u"3734"_msg;
}

QString CriticaReciboRetificacao(QStringView recibo, QStringView retificando) {
  const QStringView v = aparado(recibo);
  const bool dozeZeros = v == u"000000000000";
  // Rectifying means exactly "1". For any other value, a receipt other than empty or twelve zeros
  // gives 3735. When rectifying, only presence and the all-zero case are judged here.
  if (aparado(retificando) != u"1") return !v.isEmpty() && !dozeZeros ? u"3735"_msg : u"0000"_msg;
  if (v.isEmpty()) return u"3739"_msg;
  return dozeZeros ? u"3734"_msg : u"0000"_msg;
}

}  // namespace paveno::validation
