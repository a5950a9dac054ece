// Display helpers every screen and report shares. Amounts always use ',' for decimals and '.'
// between thousands, whatever the system locale says.
#pragma once

#include <QString>

#include <optional>

namespace paveno::app {

// "1".."12" (leading zeros allowed) -> month name; "99" -> "Totalização"; anything else "".
QString mesPorExtenso(const QString& mes);

// Typed or stored amount with ',' decimals -> "###,##0.00" with the column padding that lines
// amounts up in the reports; "Erro" when the text is not a number.
QString valorParaExibicao(const QString& valor);
// Stored amounts in centavos (9 or 8 digits); text that is not all digits comes back unchanged.
QString valor9ParaExibicao(const QString& centavos);
QString valor8ParaExibicao(const QString& centavos);

// Centavos as typed on screen: "1.234,56" -> 123456; nullopt when it is not an amount.
std::optional<qint64> centavosDeTexto(const QString& valor);
// 123456 -> "1.234,56"
QString centavosParaTexto(qint64 centavos);

QString removePontos(const QString& texto);     // trimmed, every '.' removed
QString removePontuacao(const QString& texto);  // every '.', '/' and '-' removed

// Stored inscription and its type code ("1" CNPJ, "3" CEI, "4" CPF) -> masked; other types and
// texts too short for the mask come back unchanged.
QString inscricaoParaExibicao(const QString& inscricao, const QString& tipo);
QString pisParaExibicao(const QString& pis);    // NNN.NNNNN.NN.N
QString dataParaExibicao(const QString& data);  // DDMMYYYY -> DD/MM/YYYY
QString telefoneParaExibicao(const QString& digitos);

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
