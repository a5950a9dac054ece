// Turns table rows into declaration file lines by walking the record layouts: the one place
// where values meet positions. The writer uses it for every record; tests and the layout chart
// can compose records from plain rows without a database.
#pragma once

#include "declfile/layout.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <span>
#include <vector>

namespace paveno::declfile {

// The values a run computes (see RunValue); each is written left-aligned and cut or padded
// with spaces to its field's width.
struct RunValues {
  QString rectificationIndicator;  // "1" / "2"
  QString rectificationDate;       // 8 characters
  QString generationDate;          // 8 characters
  QString crea;                    // 12 characters
  QString versionMark;             // "V0204"
  QString baseYear;                // "2008"
  QString statistics;              // OS code + origin digit
  int type1Count = 0;
  int type2Count = 0;
};

// A row is the values of a table in the order of its definition in store/tabledef.h (the
// staging twins share that order), as views: the writer points them straight at the database's
// buffers. A missing row or value reads as empty text.
using RowView = std::span<const QStringView>;
std::vector<QStringView> viewsOf(const QStringList& row);

struct RecordInput {
  int sequence = 1;
  QStringView inscription;  // CNPJ/CEI of the establishment the record belongs to
  QStringView prefix;
  RowView responsible;
  RowView establishment;
  RowView link;
  const RunValues* run = nullptr;
};

class RecordComposer {
 public:
  // Composes records of the layout version, which outlives the composer.
  explicit RecordComposer(const FormatVersion& format = currentFormat());
  // The record's characters (550 in the current version), with a-z upper-cased.
  QString compose(RecordType type, const RecordInput& input) const;
  // The same, encoded as one file line: Windows-1252 bytes followed by CR LF (552 bytes),
  // appended to out. The scratch text is reused between calls to spare allocations.
  void appendLine(RecordType type, const RecordInput& input, QByteArray& out);

  // "V" + the second and third groups of a version text: "2008.02.04" gives "V0204".
  static QString versionMark(const QString& version);
  // n zero-filled to width (the rightmost digits when n is longer).
  static QString zeroFilled(qint64 n, int width);

 private:
  struct Piece {
    int offset = 0;  // 0-based column
    int width = 0;
    Source source = Source::Spaces;
    SourceTable table = SourceTable::None;
    int column = -1;  // index of the field in its table definition
    QString text;     // fixed text or default
    RunValue run = RunValue::None;
  };
  void fill(RecordType type, const RecordInput& input, QString& line) const;
  std::array<QList<Piece>, 4> pieces_;
  int recordLength_ = currentFormat().recordLength();
  QString scratch_;
};

}  // namespace paveno::declfile
