// A small RFC 4180 reader for the shipped reference lists and the lists offices load.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QIODevice>
#include <QString>
#include <QStringDecoder>
#include <QStringList>

#include <optional>

namespace paveno::store {

class CsvReader {
 public:
  // No list has records anywhere near this long; a file without line breaks (a device, a
  // binary) is refused here instead of being read whole into one field.
  static constexpr qsizetype kMaxRecordLength = 64 * 1024;

  explicit CsvReader(QIODevice* device);  // UTF-8 text; a leading byte-order mark is skipped
  // The next record, or nullopt at the end. A malformed record (an unterminated quote, a record
  // longer than kMaxRecordLength), bytes that are not UTF-8 or lines ended by CR alone set
  // error() and end the reading.
  std::optional<QStringList> next();
  int line() const { return recordLine_; }  // 1-based line where the last record started
  // Another limit than kMaxRecordLength for a reader whose records may be longer; a record past
  // it sets error() and ends the reading, so input from outside cannot fill the memory.
  void setMaxRecordLength(qsizetype characters) { maxRecord_ = characters; }
  const QString& error() const { return error_; }

 private:
  bool fill();
  QIODevice* device_;
  QStringDecoder decoder_{QStringDecoder::Utf8};
  QString buffer_;
  qsizetype pos_ = 0;
  int currentLine_ = 1;
  int recordLine_ = 0;
  bool atEnd_ = false;
  bool first_ = true;
  qsizetype maxRecord_ = kMaxRecordLength;
  QString error_;
  qsizetype recordLength_ = 0;
};

// Quotes a field only when it needs it (a comma, a quote or a line break), so that CsvReader
// reads back exactly what was written (backups rely on it).
QString csvField(const QString& value);
QString csvLine(const QStringList& fields);
// csvField of a UTF-8 value appended to out as UTF-8, with a NUL written as a space (a table
// cannot hold it again, and the restore refuses it) and bytes that are not UTF-8 as the
// replacement character, as a QString would take them. A value that needs no quoting, nearly
// every one, is looked at once and copied.
void appendCsvField(QByteArray& out, QByteArrayView utf8);
// For rows printed to be read (findings, faults): control characters escaped as \xHH and
// backslashes doubled (app::escapeControls) before quoting, so each row stays one line.
QString escapedCsvLine(const QStringList& fields);
// One field of such a row appended to line (no comma before it): what escapedCsvLine writes for
// it. Nearly every value needs neither escape nor quotes, and is then looked at once and copied.
void appendEscapedCsvField(QString& line, QStringView value);

}  // namespace paveno::store
