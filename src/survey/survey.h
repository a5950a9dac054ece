// The answers of the satisfaction survey: 22 marks, one character each, kept in
// NuRespostaPesquisa of the responsible row, from where the declaration file's trailer takes them.
#pragma once

#include <QSqlDatabase>
#include <QString>

#include <optional>

namespace paveno::survey {

inline constexpr int kQuestions = 22;
// The answer code of a survey nobody answered yet: every question "B".
QString codigoEmBranco();

// The character stored for a typed mark: "01".."09" (or "1".."9") give "1".."9", "10" "A",
// "77" "X", "00" or empty "B"; any other mark is refused (nullopt).
std::optional<QChar> codificaResposta(const QString& typed);
// The mark shown for a stored character: "A" 10, "X" 77, "B" (or anything blank) empty, any
// other character c "0" + c.
QString exibeResposta(QChar stored);
// A typed mark left-padded with zeros to two digits, as the box shows it after leaving.
QString marcaComZeros(const QString& typed);

inline const QString kMsgValorInvalido = QStringLiteral("Valor Inválido. Consulte régua de valores.");

// The stored code of the first responsible row, or nullopt when the table is empty.
std::optional<QString> lerRespostas(const QSqlDatabase& db);
// Writes the code into every responsible row; an empty table gets a row that holds only it.
void gravarRespostas(const QSqlDatabase& db, const QString& codigo);

}  // namespace paveno::survey
