// The text and number helpers every field critic builds on: width checks, printable text,
// repetition, word count, calendar dates and e-mail addresses.
#pragma once

#include "validation/referencelookup.h"

#include <QString>
#include <QStringView>

namespace paveno::validation {

// Trimmed: "0040" when not numeric, "X" when longer than the field, "0040" when shorter, else
// "0000". "X" is the one answer that is not four characters; callers record it like any code.
QString CriticaNumerico(QStringView valor, int largura);
// As CriticaNumerico, but a value shorter than the field answers "3648".
QString CriticaNumericoCurto(QStringView valor, int largura);
// "0000" when EhNumerico, else "0030".
QString CriticaSoDigitos(QStringView valor);

// Every character between blank and '~' and none a double quote or an apostrophe (they would
// break the declaration file's fields); true for the empty text. Accented letters are refused.
bool TextoImprimivel(QStringView valor);
// Every character 'A'..'Z' or 'a'..'z'.
bool SoLetras(QStringView valor);
// Trimmed: "0020" when not printable, "0010" when two characters or fewer, else "0000".
QString CriticaTexto(QStringView valor);
// False when the text holds four equal characters in a row, blanks excepted.
bool SemRepeticao(QStringView valor);
// Words of the trimmed text: 1 plus the blanks that follow a non-blank; 0 for an empty text.
int ContaPalavras(QStringView valor);
// Eight digits ddmmyyyy naming a real calendar date (years 1 to 9999).
bool DataValida(QStringView valor);
// ddmm followed by the year (yyyy), judged as one ddmmyyyy value.
bool DataValida(QStringView diaMes, QStringView ano);
bool EmailValido(QStringView valor);

// A code of a reference table, trimmed: `ausente` when empty or zeros, CriticaNumerico's answer
// when it is not a number of the table's width, `desconhecido` when the table lacks it.
QString codigoDeTabela(const validation::ReferenceLookup& ref, const char* tabela, QStringView valor, int largura,
                       const QString& ausente, const QString& desconhecido);

}  // namespace paveno::validation
