// Listing the declaration files of a unit for the transmission screen.
#include "transmission/listing.h"

#include "base/format.h"
#include "base/valueformat.h"
#include "declfile/cp1252.h"
#include "declfile/prompts.h"
#include "platform/filehash.h"
#include "transmission/receipt.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace paveno::transmission {

namespace {

// Columns first..last (1-based, inclusive) of a record; shorter or empty when the record is.
QByteArray columns(const QByteArray& record, int first, int last) {
  if (record.size() < first) return {};
  return record.mid(first - 1, last - first + 1);
}

QByteArray readRecord(QFile& file) {
  QByteArray line = file.readLine(4096);
  while (line.endsWith('\n') || line.endsWith('\r')) line.chop(1);
  return line;
}

// The last non-empty line of the file, read from its end so a large file is not read twice.
QByteArray lastRecord(QFile& file) {
  const qint64 tail = qMin<qint64>(file.size(), 2 * 1200);
  if (!file.seek(file.size() - tail)) return {};
  QList<QByteArray> lines = file.read(tail).split('\n');
  while (!lines.isEmpty()) {
    QByteArray line = lines.takeLast();
    while (line.endsWith('\r')) line.chop(1);
    if (!line.isEmpty()) return line;
  }
  return {};
}

QString count(const QByteArray& digits) {
  const QString n = app::tiraZerosEsquerda(QString::fromLatin1(digits).trimmed());
  return n.isEmpty() && !digits.isEmpty() ? QStringLiteral("0") : n;
}

}  // namespace

QString declarationPattern(int anoBase) {
  return QStringLiteral("Vetu") + QString::number(anoBase) + QStringLiteral("*.dec");
}

QString structureErrorText(const QString& fileName) {
  return QStringLiteral("O arquivo \"") + fileName + QStringLiteral("\" possui erro de estrutura.") +
         QLatin1Char('\r') + QStringLiteral("Delete o arquivo e gere novamente.");
}

std::optional<ListedDeclaration> readDeclaration(const QString& path) {
  if (!platform::fileHashMatches(path)) return std::nullopt;
  return readRecords(path);
}

std::optional<ListedDeclaration> readRecords(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  ListedDeclaration d;
  d.path = path;
  const QByteArray header = readRecord(file);
  const QByteArray first = readRecord(file);
  const QByteArray trailer = lastRecord(file);
  d.retificadora = columns(header, 223, 223) == "1";
  d.inscricao = app::inscriptionForDisplay(QString::fromLatin1(columns(first, 7, 20)),
                                           QString::fromLatin1(columns(first, 279, 279)));
  d.prefixo = QString::fromLatin1(columns(first, 21, 22));
  d.razaoSocial = declfile::fromCp1252(columns(first, 24, 75)).trimmed();
  d.numeroArquivo = QFileInfo(path).fileName().mid(25, 2);
  d.estabelecimentos = count(columns(trailer, 24, 29));
  d.vinculos = count(columns(trailer, 30, 35));
  const QString recibo = receiptPath(path);
  d.transmitida = QFileInfo::exists(recibo);
  if (d.transmitida) d.codigoRecibo = receiptCode(readReceiptLine(recibo));
  return d;
}

QList<ListedDeclaration> listFolder(const QString& folder, int anoBase, app::Interaction& ui) {
  QList<ListedDeclaration> found;
  if (folder.isEmpty()) return found;
  // Matched without regard to case, as the names are on the systems the files come from.
  const QFileInfoList files = QDir(folder).entryInfoList({declarationPattern(anoBase)}, QDir::Files, QDir::Name);
  qint64 position = 0;
  for (const QFileInfo& info : files) {
    ui.progress(position++, files.size());
    if (found.size() >= kMaxListed) break;
    if (auto d = readDeclaration(info.filePath())) {
      found << *d;
    } else {
      ui.show(app::DialogKind::Error, structureErrorText(info.fileName()));
    }
  }
  ui.progress(files.size(), files.size());
  return found;
}

UnitListing listUnit(platform::Medium& medium, int anoBase, app::Interaction& ui) {
  UnitListing result;
  if (medium.isDiskette()) {
    // Having just said they give up waiting for the drive, the person is not told that the unit
    // holds no declaration: nobody looked.
    if (!declfile::waitForReadyMedium(medium, ui)) {
      result.unitEmpty = true;
      return result;
    }
    if (!medium.hasEntries()) {
      ui.show(app::DialogKind::Warning, QStringLiteral("Unidade não contém declaração."));
      result.unitEmpty = true;
      return result;
    }
  }
  result.declarations = listFolder(medium.filePath(QString()), anoBase, ui);
  if (result.declarations.isEmpty()) {
    ui.show(app::DialogKind::Warning,
            QStringLiteral("Unidade não contém declaração do Paveno") + QString::number(anoBase) + QLatin1Char('.'));
  }
  return result;
}

}  // namespace paveno::transmission
