/*
 * Turns stored fixed-width strings into the text every report prints. Most rules trim the value
 * first, test it with numerico or soZeros and the expected length, and then hand it to the shared
 * formatters in app. Those formatters take either a field's shape (displayValue) or a specific
 * kind, such as amount, date or inscription. Some rules pass the raw value straight to
 * displayValue. The closing-date rules work as a pair: anoEncerramento accepts exactly the values
 * dataEncerramento prints, and its result is later passed to dataDesligamento as the year of
 * closing.
 */
#include "reports/displayrules.h"

#include "base/format.h"
#include "base/sharedvalues.h"
#include "base/valueformat.h"
#include "consistency/rotulos.h"
#include "store/fields.h"
#include "validation/checkdigits.h"

namespace paveno::reports {

// The isEmpty test makes a blank value non-numeric, whatever app::soDigitos returns for an empty
// text.
bool numerico(const QString& valor) { return !valor.isEmpty() && app::soDigitos(valor); }

// Requiring a non-empty text means a blank value never counts as zeros, so contagem formats it
// instead of printing "-".
bool soZeros(const QString& valor) { return !valor.isEmpty() && app::emptyOrZeros(valor); }

namespace {

// Stored values may come from files of other software with trailing blanks.
QString limpo(const QString& valor) { return valor.trimmed(); }

}  // namespace

QString inscricaoPorTipo(const QString& inscricao, const QString& tipo) {
  const QString t = limpo(tipo);
  // The type is trimmed before comparing, so "4 " still matches; any other type, such as "2" or
  // blank, prints nothing.
  if (t != u"1" && t != u"3" && t != u"4") return {};
  return app::inscriptionForDisplay(limpo(inscricao), t);
}

// A CPF goes through the type "4" inscription rule.
QString cpf(const QString& valor) { return inscricaoPorTipo(valor, QStringLiteral("4")); }

QString ceiVinculado(const QString& valor) { return app::displayValue(store::emp::CoCgcVinculado.shape, valor); }

QString cnpjContribuicao(const QString& valor) { return app::displayValue(store::emp::CoCNPJSindical.shape, valor); }

QString valorPagamento(const QString& valor) {
  const QString v = limpo(valor);
  // A blank or partly non-digit amount, such as "12a", prints empty text rather than a formatted
  // amount.
  return numerico(v) ? app::amountForDisplay(v) : QString();
}

// The totals share the payment rule exactly.
QString valorTotal(const QString& valor) { return valorPagamento(valor); }

QString contagem(const QString& valor) {
  const QString v = limpo(valor);
  // "000" prints "-". A blank value is not zeros, so it goes on to numberForDisplay.
  if (soZeros(v)) return QStringLiteral("-");
  return app::numberForDisplay(v);
}

QString percentual(const QString& valor) {
  const QString v = limpo(valor);
  // A value that is blank after trimming prints nothing and never reaches displayValue.
  if (v.isEmpty()) return {};
  return app::displayValue(store::emp::PoAdmCozinha.shape, v);
}

QString municipioTrabalho(const QString& valor) {
  return app::displayValue(store::vinc::CoMunicipioTrabalho.shape, valor);
}

QString dataEncerramento(const QString& valor) {
  const QString v = limpo(valor);
  // Exactly eight digits are required, so a seven-digit "3112200" prints "-".
  if (!numerico(v) || soZeros(v) || v.size() != 8) return QStringLiteral("-");
  return app::dateForDisplay(v);
}

QString anoEncerramento(const QString& daEncerramento) {
  const QString v = limpo(daEncerramento);
  // The same checks as dataEncerramento keep the year empty exactly when the date prints "-". For
  // "31122009", right(4) gives "2009".
  if (!numerico(v) || soZeros(v) || v.size() != 8) return {};
  return v.right(4);
}

QString dataDesligamento(const QString& ddmm, const QString& anoDeEncerramento) {
  const QString v = limpo(ddmm);
  if (!numerico(v) || soZeros(v) || v.size() != 4) return QStringLiteral("-");
  // Only a text equal to kAnoSeguinte in decimal picks the following year. An empty or different
  // text, including an unprintable closing date, falls back to kAnoBase.
  const int ano = anoDeEncerramento == QString::number(app::kAnoSeguinte) ? app::kAnoSeguinte : app::kAnoBase;
  return app::dayMonthForDisplay(v) + QLatin1Char('/') + QString::number(ano);
}

QString dataAfastamento(const QString& ddmm) {
  const QString v = limpo(ddmm);
  // The numeric test comes first, so a blank value prints nothing rather than "-". soZeros would
  // reject blank anyway.
  if (!numerico(v)) return {};
  if (soZeros(v)) return QStringLiteral("-");
  return app::dayMonthForDisplay(v);
}

QString dataEncerramentoProtocolo(const QString& valor) {
  return app::displayValue(store::emp::DaEncerramentoAtividade.shape, valor);
}

QString conteudoAchado(const QString& conteudo, const QString& rotulo, const QString& tipoInscricao) {
  // The label decides the formatting. An Unset shape means the label names no single field, so the
  // trimmed content prints as stored.
  const app::ValueShape forma = consistency::formaDoRotulo(rotulo);
  if (forma.kind == app::ValueKind::Unset) return limpo(conteudo);
  // Inscriptions take their type from the finding's inscription type, not from the shape.
  if (forma.kind == app::ValueKind::Inscription) return app::inscriptionForDisplay(limpo(conteudo), tipoInscricao);
  // Other kinds go to displayValue untrimmed, as the stored content.
  return app::displayValue(forma, conteudo);
}

QString inscricaoPorDigitos(const QString& inscricao) {
  const QString v = limpo(inscricao);
  // Only a 14-digit numeric text is tested. Anything else comes back trimmed but otherwise
  // unchanged.
  if (v.size() != 14 || !numerico(v)) return v;
  // The checks run in order and the first valid one wins, so digits valid as both CNPJ and CEI
  // print as a CNPJ.
  if (validation::CnpjValido(v)) return app::inscriptionForDisplay(v, u"1");
  if (validation::CeiValido(v)) return app::inscriptionForDisplay(v, u"3");
  // A CPF is recognised only when its 14-digit form starts with "000" and the remaining 11 digits
  // pass the CPF check.
  if (v.startsWith(u"000") && validation::CpfValido(v.mid(3))) return app::inscriptionForDisplay(v, u"4");
  return v;
}

QString dataHoraEntrega(const QString& data, const QString& hora) {
  QString d = limpo(data);
  // "20/02/2009 às " trims to "20/02/2009 às", and chopping three characters leaves "20/02/2009",
  // so " às" is not doubled.
  if (d.endsWith(u" às")) d.chop(3);
  const QString h = limpo(hora);
  // Without a time, the date prints alone.
  return h.isEmpty() ? d : d + QStringLiteral(" às ") + h;
}

}  // namespace paveno::reports
