// Declaration files with their hash in, and receipt lines with a correct check code, for the
// transmission tests.
#pragma once

#include "platform/filehash.h"
#include "support/declarationbuilder.h"
#include "transmission/receipt.h"

#include <QByteArray>
#include <QDir>
#include <QString>

namespace paveno::test {

// "Vetu2008_" + CNPJ + prefix + file number + letter + ".dec": the name the writer gives.
inline QString declarationName(const QString& numero = QStringLiteral("01"), QChar letra = QLatin1Char('G')) {
  return QStringLiteral("Vetu2008_1122233300018101") + numero + letra + QStringLiteral(".dec");
}

// Writes a declaration with one establishment and the given links, its hash in the trailer;
// rectifying sets column 223 of the header.
inline bool writeDeclaration(const QString& path, int vinculos = 2, bool rectifying = false) {
  DeclarationBuilder b = DeclarationBuilder::simples(vinculos);
  if (rectifying) b.colocar(1, 223, "1");
  if (!b.gravar(path)) return false;
  const auto hash = platform::hashFileGenerate(path);
  return hash && platform::writeFileHash(path, *hash);
}

// A receipt line: receipt number, declarant, file check code, counts, date and time, hash, and
// the check code of columns 1 to 90 (unless a wrong one is asked for).
inline QByteArray receiptLine(const QByteArray& numero = "512345678", const QByteArray& declarante = "11222333000181",
                              const QByteArray& estab = "00001", const QByteArray& vinc = "000002") {
  QByteArray line = numero + declarante + "0123456789" + estab + vinc + "20022009" + "1015" + "  " +
                    "0123456789ABCDEF0123456789ABCDEF";
  line += transmission::receiptCheckCode(line);
  return line;
}

inline bool writeFile(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

}  // namespace paveno::test
