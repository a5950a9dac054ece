// Windows-1252, the code page of the declaration file. Every character of the text becomes
// exactly one byte and every byte one character, so fixed widths counted in characters are
// widths in bytes in the file.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace paveno::declfile {

// Characters the code page cannot hold become '?'; the five bytes the code page leaves
// undefined travel as the control characters of the same number, both ways.
QByteArray toCp1252(QStringView text);
void appendCp1252(QByteArray& out, QStringView text);
QString fromCp1252(QByteArrayView bytes);

// Upper-cases the ASCII letters a to z only; accented letters pass unchanged.
void upperAsciiInPlace(QString& text);

}  // namespace paveno::declfile
