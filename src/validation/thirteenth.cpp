// Thirteenth-salary critics.
#include "validation/thirteenth.h"

#include "base/codigomensagem.h"
#include "validation/checkdigits.h"
#include "validation/helpers.h"
#include "validation/pay.h"
#include "validation/textutil.h"

namespace paveno::validation {

using namespace Qt::StringLiterals;
using texto::aparado;

namespace {

// The advance and the final parcel share this check. A blank month gives 0322, and any code other
// than 0000 from CriticaNumerico is returned as it is. After that, every number up to 12 passes,
// including 00, and 99 passes only when aceitaUnica is set. For example, "13" gives 0322, and "99"
// gives 0322 for the advance but 0000 for the final parcel.
constexpr int kParcelaUnica = 99;  // final month of a thirteenth salary paid in one go

QString mesDaParcela(QStringView mes, bool aceitaUnica) {
  const QStringView v = aparado(mes);
  if (v.isEmpty()) return u"0322"_msg;
  const QString c = CriticaNumerico(v, 2);
  if (!texto::aceito(c)) return c;
  const qint64 m = *texto::numero(v);
  if (m <= 12 || (aceitaUnica && m == kParcelaUnica)) return u"0000"_msg;
  return u"0322"_msg;
}

// Checks the month and the amount of one parcel together. When both are zeros the parcel passes. A
// zero month with an amount returns semMes. A month with a zero amount returns semValor. Otherwise
// the amount goes to AcimaDoTeto for a month.
QString parcela(QStringView mes, QStringView valor, const QString& semValor, const QString& semMes) {
  const QStringView m = aparado(mes);
  const QStringView v = aparado(valor);
  // A month or amount that is empty or has any non-digit passes here, so only numeric pairs reach
  // the comparisons below.
  if (!texto::digitos(m) || !texto::digitos(v)) return u"0000"_msg;  // empty or not numeric
  if (SoZeros(m) && SoZeros(v)) return u"0000"_msg;
  if (SoZeros(m)) return semMes;
  if (SoZeros(v)) return semValor;
  // A single parcel ("99") is paid by December and measured against December's wage.
  const qint64 numeroMes = *texto::numero(m);
  // Months above 12 other than 99 are capped at 13 before AcimaDoTeto sees them. For example, "07"
  // gives 7, "99" gives 12 and "45" gives 13.
  const int mesDoTeto = numeroMes == kParcelaUnica ? 12 : int(qMin<qint64>(numeroMes, 13));
  return AcimaDoTeto(v, mesDoTeto) ? u"0332"_msg : u"0000"_msg;
}

// A numeric, non-zero text as a number; -1 otherwise.
qint64 positivo(QStringView v) {
  const auto n = texto::numero(aparado(v));
  // Zero counts as not informed, so a month of "00" skips every comparison that goes through
  // positivo.
  return n && *n > 0 ? *n : -1;
}

// Returns 0320 when the month comes before the admission month, but only when the admission falls
// in the reference year. For example, month 03 with admission 15052008 and year 2008 gives 0320,
// while admission 15052007 passes.
QString antesDaAdmissao(QStringView mes, QStringView admissao, QStringView anoReferencia) {
  const qint64 m = positivo(mes);
  const QStringView a = aparado(admissao);
  // An all-zero admission is treated as absent, so it is never read as day 0 of month 0.
  const auto adm = SoZeros(a) ? std::nullopt : texto::data(a);
  const qint64 y = positivo(anoReferencia);
  // Any missing piece passes. This covers a zero or non-numeric month or year, an admission that
  // is not eight digits, and an admission in another year.
  if (m < 0 || !adm || y < 0 || adm->ano != y) return u"0000"_msg;
  return m < adm->mes ? u"0320"_msg : u"0000"_msg;
}

// Returns 0321 when the month comes after the month of a ddmm termination. For example, month 07
// with termination 1505 gives 0321, and month 05 passes. A termination that is not exactly four
// digits, or is all zeros, passes.
QString depoisDoDesligamento(QStringView mes, QStringView desligamento) {
  const qint64 m = positivo(mes);
  const QStringView d = aparado(desligamento);
  if (m < 0 || d.size() != 4 || !texto::digitos(d) || SoZeros(d)) return u"0000"_msg;
  return m > texto::doisDigitos(d, 2) ? u"0321"_msg : u"0000"_msg;
}

}  // namespace

QString CriticaMesAdiantamento13(QStringView mes) { return mesDaParcela(mes, false); }

// A blank value gives 0333. Otherwise the untrimmed text goes to CriticaNumerico with 9.
QString CriticaValorAdiantamento13(QStringView valor) {
  return texto::vazio(valor) ? u"0333"_msg : CriticaNumerico(valor, 9);
}

QString CriticaMesParcelaFinal13(QStringView mes) { return mesDaParcela(mes, true); }

QString CriticaValorParcelaFinal13(QStringView valor) {
  return texto::vazio(valor) ? u"0334"_msg : CriticaNumerico(valor, 9);
}

QString CriticaAdiantamento13(QStringView mes, QStringView valor) {
  return parcela(mes, valor, u"0330"_msg, u"0324"_msg);
}

QString CriticaParcelaFinal13(QStringView mes, QStringView valor) {
  return parcela(mes, valor, u"0331"_msg, u"0325"_msg);
}

// Both months must be non-zero numbers before they are compared. Advance 06 with final 06 gives
// 0323. A final of 99 after any advance gives 0326.
QString CriticaMesesParcelas13(QStringView mesAdiantamento, QStringView mesFinal) {
  const qint64 adiantamento = positivo(mesAdiantamento);
  const qint64 final = positivo(mesFinal);
  if (adiantamento < 0 || final < 0) return u"0000"_msg;
  if (final <= adiantamento) return u"0323"_msg;
  // A single parcel leaves no room for an advance.
  return final == kParcelaUnica ? u"0326"_msg : u"0000"_msg;
}

// This is the same check as CriticaMesFinal13Admissao, because both forward to antesDaAdmissao.
QString CriticaMes13Admissao(QStringView mes, QStringView admissao, QStringView anoReferencia) {
  return antesDaAdmissao(mes, admissao, anoReferencia);
}

QString CriticaMesFinal13Admissao(QStringView mes, QStringView admissao, QStringView anoReferencia) {
  return antesDaAdmissao(mes, admissao, anoReferencia);
}

QString CriticaMesAdiantamentoDesligamento(QStringView mes, QStringView desligamento) {
  return depoisDoDesligamento(mes, desligamento);
}

QString CriticaMesFinalDesligamento(QStringView mes, QStringView desligamento) {
  // A single final parcel, 99 after trimming, passes whatever the termination month is. Every
  // other month goes through depoisDoDesligamento.
  if (aparado(mes) == u"99") return u"0000"_msg;
  return depoisDoDesligamento(mes, desligamento);
}

}  // namespace paveno::validation
