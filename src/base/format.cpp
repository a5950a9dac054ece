/*
 * Small string helpers for fixed-width fields and for display: digit checks, month names, padding
 * and cutting to a width, stripping of leading zeros and punctuation, and escaping of control
 * characters. Each works only on its arguments, with no shared state.
 */
#include "base/format.h"

namespace paveno::app {

bool soDigitos(QStringView texto) {
  for (QChar c : texto) {
    if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
  }
  return true;
}

QString mesPorExtenso(const QString& mes) {
  static const char* const kNomes[] = {"Janeiro", "Fevereiro", "Março",    "Abril",   "Maio",     "Junho",
                                       "Julho",   "Agosto",    "Setembro", "Outubro", "Novembro", "Dezembro"};
  const QString s = mes.trimmed();
  // The four-character limit keeps toInt in range. Leading zeros still count, so "03" gives Março
  // and "0012" gives Dezembro, while "12345" gives an empty text.
  if (s.isEmpty() || !soDigitos(s) || s.size() > 4) return {};
  const int n = s.toInt();
  if (n >= 1 && n <= 12) return QString::fromUtf8(kNomes[n - 1]);
  if (n == 99) return QStringLiteral("Totalização");
  return {};
}

QString removePontos(const QString& texto) {
  QString s = texto.trimmed();
  s.remove(QLatin1Char('.'));
  return s;
}

QString removePontuacao(const QString& texto) {
  QString s = texto;
  s.remove(QLatin1Char('.'));
  s.remove(QLatin1Char('/'));
  s.remove(QLatin1Char('-'));
  return s;
}

QString zerosEsquerda(const QString& texto, int largura) {
  // Text that is too long is cut, not kept: zerosEsquerda("12345", 3) gives "123".
  if (texto.size() >= largura) return texto.left(largura);
  return QString(largura - texto.size(), QLatin1Char('0')) + texto;
}

QString brancosDireita(const QString& texto, int largura) {
  if (texto.size() >= largura) return texto.left(largura);
  return texto + QString(largura - texto.size(), QLatin1Char(' '));
}

QString brancos(int n) { return n > 0 ? QString(n, QLatin1Char(' ')) : QString(); }

QString tiraZerosEsquerda(const QString& digitos) {
  qsizetype i = 0;
  while (i < digitos.size() && digitos.at(i) == QLatin1Char('0')) ++i;
  // An all-zero input leaves an empty text, not "0".
  return digitos.mid(i);
}

QString escapeControls(QStringView text) {
  QString out;
  out.reserve(text.size());
  for (const QChar ch : text) {
    const char16_t c = ch.unicode();
    if (c == u'\\') {
      out += QStringLiteral("\\\\");
    } else if (isControl(c)) {
      // Padded to two hex digits, enough for every control code up to 0x9F; a TAB becomes \x09.
      out += QStringLiteral("\\x") + QString::number(c, 16).toUpper().rightJustified(2, QLatin1Char('0'));
    } else {
      out += ch;
    }
  }
  return out;
}

}  // namespace paveno::app
