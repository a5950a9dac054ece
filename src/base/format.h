// Text helpers every screen and report shares: padding, month names, digits and control
// characters. How stored values are shown (amounts, inscriptions, dates) is base/valueformat.h.
#pragma once

#include <QString>

namespace paveno::app {

// "1".."12" (leading zeros allowed) -> month name; "99" -> "Totalização"; anything else "".
QString mesPorExtenso(const QString& mes);

QString removePontos(const QString& texto);     // trimmed, every '.' removed
QString removePontuacao(const QString& texto);  // every '.', '/' and '-' removed

QString zerosEsquerda(const QString& texto, int largura);   // cut to the first n when longer
QString brancosDireita(const QString& texto, int largura);  // cut to the first n when longer
QString brancos(int n);
QString tiraZerosEsquerda(const QString& digitos);

bool soDigitos(QStringView texto);  // true for an empty text too

// A control character (C0, DEL or C1): nothing a declaration field or a line of output can
// carry. Names analysed from a file elsewhere may hold them (TAB, NUL, a line break).
constexpr bool isControl(char16_t c) { return c < 0x20 || (c >= 0x7F && c < 0xA0); }
// The text with every control character written as \xHH and every backslash doubled, so that
// one value stays one field of one line and the original can still be read from it.
QString escapeControls(QStringView text);

}  // namespace paveno::app
