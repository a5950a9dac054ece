// Many rows into one table at the engine's own bulk speed: on the seat's SQLite file a prepared
// insert run once per row (inside the caller's transaction, which is what makes it fast there);
// on the office server the rows gathered client-side and sent with COPY ... FROM STDIN, a few
// megabytes per statement, instead of one round trip per row. Values stay data on both: COPY's
// text format is escaped here (backslash, tab, line breaks) and never becomes SQL.
//
// Rows reach the table only by flush() (on the server): a reader of the same table on the same
// connection calls it first. Between two flushes the connection is free for other statements.
// Rows added and not flushed when the object goes are dropped, so the caller's transaction (the
// loads always run in one) decides what stays; a COPY the server refuses stores none of its rows
// and spoils that transaction, as any refused statement does on the server.
#pragma once

#include "store/database.h"

#include <QByteArray>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <source_location>
#include <vector>

struct pg_conn;
struct pg_result;

namespace paveno::store {

class Statement;

class BulkInsert {
 public:
  // Bytes gathered before the server is sent one COPY: big enough that the round trip is lost in
  // the work, small enough that a load's memory does not grow with the file.
  static constexpr qsizetype kFlushBytes = 4 * 1024 * 1024;

  // columns are the names as the table definition spells them (quoted here).
  BulkInsert(const QSqlDatabase& db, const QString& table, const QStringList& columns,
             qsizetype flushBytes = kFlushBytes, std::source_location where = std::source_location::current());
  ~BulkInsert();
  BulkInsert(const BulkInsert&) = delete;
  BulkInsert& operator=(const BulkInsert&) = delete;

  // Columns are 1-based, as Statement's parameters. A text is stored as given (an empty text is
  // an empty text, not NULL); on the server a text ends at a NUL, as a bound text parameter
  // does there (the server's texts cannot hold one).
  void bind(int column, QStringView text);
  void bind(int column, const QString& text) { bind(column, QStringView(text)); }
  void bindInt(int column, qint64 value);
  void bindNull(int column);
  // A boolean as 0/1, anything else as its text, as Statement::bind.
  void bind(int column, const QVariant& value);
  void bindRow(const QVariantList& values);  // columns 1..n

  // The bound row is one more row of the table (on SQLite at once; on the server at the next
  // flush, which this starts itself when enough is gathered). Bindings are kept.
  void add();
  // Every row added is in the table.
  void flush();

  qint64 rowsAdded() const { return added_; }
  // After a StorageError of add or flush: the number (1 for the first row ever added) of the
  // row the engine refused, or 0 when it did not say.
  qint64 refusedRow() const { return refused_; }

 private:
  void appendRow();
  [[noreturn]] void failOnServer(::pg_result* result);

  QString copySql_;
  std::source_location where_;
  std::unique_ptr<Statement> insert_;  // the local engine
  ::pg_conn* server_ = nullptr;
  ServerWorkMark mark_;
  qsizetype flushBytes_ = kFlushBytes;
  std::vector<QByteArray> values_;  // the bound row, as UTF-8
  std::vector<bool> nulls_;
  QByteArray buffer_;  // COPY text of the rows not yet sent
  qint64 sent_ = 0;    // rows already in the table
  qint64 added_ = 0;   // rows added in all
  qint64 refused_ = 0;
};

}  // namespace paveno::store
