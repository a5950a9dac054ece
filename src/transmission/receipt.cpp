// The receipt line's rules. The check code is zlib's CRC-32: the transmission program and this
// program must agree on it, and zlib's is the common one.
#include "transmission/receipt.h"

#include "base/valueformat.h"
#include "validation/checkdigits.h"

#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

namespace paveno::transmission {

namespace {

// Columns first..last (1-based, inclusive) as text; shorter when the line is.
QString columns(QByteArrayView line, int first, int last) {
  if (line.size() < first) return {};
  return QString::fromLatin1(line.sliced(first - 1, qMin<qsizetype>(last, line.size()) - first + 1));
}

}  // namespace

QString receiptPath(const QString& declarationPath) {
  QString path = declarationPath;
  if (path.endsWith(QStringLiteral(".dec"), Qt::CaseInsensitive)) path.chop(4);
  return path + QStringLiteral(".rec");
}

QByteArray readReceiptLine(const QString& receiptFile) {
  // Read only when it is a regular file: a FIFO (or a device) under a receipt's name would hold
  // the reader, and the screen listing the declarations, until something wrote to it. Opened
  // without waiting, then asked what it is.
  const int fd = ::open(QFile::encodeName(receiptFile).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return {};
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return {};
  }
  QFile file;
  if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
    ::close(fd);
    return {};
  }
  // A line far longer than a receipt is no receipt; reading a bounded amount keeps a stray large
  // file from being read whole.
  QByteArray line = file.readLine(4096);
  // A lone CR ends a line too: read up to LF only, a receipt written with CR line ends would
  // carry its following lines in its first one.
  const qsizetype end = line.indexOf('\r');
  if (end >= 0) line.truncate(end);
  while (line.endsWith('\n')) line.chop(1);
  return line;
}

QString receiptCode(QByteArrayView line) {
  if (line.size() < 9) return QStringLiteral(" ");
  const char first = line.at(0);
  if (first != '5' && first != '3' && first != '9') return QStringLiteral(" ");
  return QLatin1Char(first) + QStringLiteral("90") + QString::fromLatin1(line.first(9));
}

QByteArray receiptCheckCode(QByteArrayView line) {
  if (line.size() < kReceiptCheckedLength) return {};
  const uLong crc =
      crc32(crc32(0L, Z_NULL, 0), reinterpret_cast<const Bytef*>(line.data()), uInt(kReceiptCheckedLength));
  return QByteArray::number(quint64(crc)).rightJustified(10, '0');
}

bool receiptValid(QByteArrayView line) {
  if (line.size() < kReceiptLength) return false;
  const QByteArray code = receiptCheckCode(line);
  return !code.isEmpty() && line.sliced(kReceiptCheckedLength, 10) == code;
}

reports::ParametrosRecibo receiptReportParameters(QByteArrayView line, int anoBase) {
  reports::ParametrosRecibo p;
  p.anoBase = QString::number(anoBase);
  p.crea = receiptCode(line);
  const QString declarante = columns(line, 10, 23);
  // The receipt carries no inscription type: a valid CNPJ is shown as one, anything else as a CEI.
  p.cnpj = app::inscriptionForDisplay(declarante,
                                      validation::CnpjValido(declarante) ? QStringLiteral("1") : QStringLiteral("3"));
  p.crcArquivo = columns(line, 24, 33);
  p.estabelecimentos = app::countForDisplay(columns(line, 34, 38));
  p.vinculos = app::countForDisplay(columns(line, 39, 44));
  p.data = app::dateForDisplay(columns(line, 45, 52)) + QStringLiteral(" às ");
  p.hora = app::timeForDisplay(columns(line, 53, 56));
  QStringList grupos;
  const QString hash = columns(line, 59, 90);
  for (int i = 0; i < hash.size(); i += 4) grupos << hash.mid(i, 4);
  p.hash = grupos.join(QLatin1Char('.'));
  p.crcRecibo = columns(line, 91, 100);
  return p;
}

}  // namespace paveno::transmission
