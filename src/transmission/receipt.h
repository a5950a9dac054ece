// The delivery receipt the transmission program leaves beside a declaration file (".rec"): its
// first line holds the receipt number, the declarant, the counts, the delivery time, the file's
// hash and a check code over all of that. Pure functions over that line, plus reading it.
#pragma once

#include "reports/registry.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace paveno::transmission {

// The receipt line is fixed-width; these are its 1-based columns.
inline constexpr int kReceiptCheckedLength = 90;  // columns 1 to 90 are covered by the check code
inline constexpr int kReceiptLength = 100;        // columns 91 to 100 hold the check code

// The receipt file of a declaration file: its path with ".dec" replaced by ".rec".
QString receiptPath(const QString& declarationPath);

// The first line of the receipt file without its line end (CR LF, LF or a lone CR); empty when
// the file is missing or cannot be read. Reads at most one line's worth, whatever the file holds.
QByteArray readReceiptLine(const QString& receiptFile);

// "Nº CREA": "590", "390" or "990" for a receipt number beginning with "5", "3" or "9", then the
// nine characters of the number. A single space for any other line (missing, short, or another
// first digit), which is also what a later rectification carries when there is no receipt.
QString receiptCode(QByteArrayView line);

// zlib's CRC-32 of columns 1 to 90 as ten decimal digits with leading zeros; empty for a line
// shorter than 90 columns.
QByteArray receiptCheckCode(QByteArrayView line);

// Columns 91 to 100 equal the check code of columns 1 to 90.
bool receiptValid(QByteArrayView line);

// The parameters of the receipt report (reports::kTransmissao) from a valid receipt line.
reports::ParametrosRecibo receiptReportParameters(QByteArrayView line, int anoBase);

}  // namespace paveno::transmission
