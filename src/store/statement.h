// One prepared statement run straight on the engine's handle under a Qt connection (SQLite's,
// or libpq's on the office server), for the paths that touch every row of a large declaration
// (the loader, the consistency run, the writer): QSqlQuery's variant per value would cost more
// than the work done with the values. Values are bound, never pasted into the text; columns are
// read into strings the caller reuses from row to row. Every failure throws StorageError naming
// the function that prepared the statement.
#pragma once

#include "store/database.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>

#include <source_location>
#include <span>
#include <utility>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;
struct pg_conn;
struct pg_result;

namespace paveno::store {

// The SQLite handle under an open Qt connection. Throws DatabaseError when the connection is
// not an open SQLite one.
sqlite3* sqliteHandle(const QSqlDatabase& db);

class Statement {
 public:
  // What a query is expected to return. Many rows (every link of an establishment, a whole
  // table) are read on the office server through a cursor, a batch of kBatchRows at a time, when
  // a transaction is open (a cursor lives in one), so the program never holds more than a batch
  // of them; a few rows come in the statement's one answer, which saves the cursor's round trips.
  // The local engine reads a row at a time either way.
  enum class Rows { Few, Many };
  static constexpr int kBatchRows = 1000;

  Statement(const QSqlDatabase& db, QString sql, std::source_location where = std::source_location::current())
      : Statement(db, std::move(sql), Rows::Few, where) {}
  Statement(const QSqlDatabase& db, QString sql, Rows rows,
            std::source_location where = std::source_location::current());
  ~Statement();
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  // Parameters are 1-based. A text is bound as UTF-8 (the database's own encoding) from a buffer
  // of its parameter that lives until the next binding, so the engine never copies it.
  void bind(int parameter, QStringView text);
  void bind(int parameter, const QString& text) { bind(parameter, QStringView(text)); }
  void bindInt(int parameter, qint64 value);
  void bindNull(int parameter);
  // A boolean as 0/1, anything else as its text (never NULL): how the tables keep their values.
  void bind(int parameter, const QVariant& value);
  void bindRow(const QVariantList& values);  // parameters 1..n

  // Runs to the next row: true while there is one to read. At the end (false) the statement is
  // reset, so that it holds no read lock, and can run again with the same bindings.
  bool step();
  // Runs a statement that returns no rows.
  void execute() {
    while (step()) {
    }
  }
  // Back to before the first row; bindings are kept.
  void reset();

  // A column of the current row; NULL reads as empty.
  QString text(int column) const;
  // The first row.size() columns into the strings of the previous row, whose buffers are reused:
  // a link has a hundred fields, and allocating a string for each would dominate the reading.
  void readRow(std::span<QString> row) const;
  // The first columns.size() columns as views into one buffer of the statement, reused from row
  // to row; they stay valid until the next readViews. For the hottest reader, the writer's
  // link query, which hands the values on as views anyway.
  void readViews(std::span<QStringView> columns);

  // A column of the current row as the engine's own UTF-8 bytes, valid until the next step;
  // NULL reads as empty. For a reader that passes the bytes on unchanged (the backup's CSV).
  QByteArrayView utf8(int column) const;

  // The row number of the row the last run inserted (on the server, of this statement's insert).
  qint64 lastInsertRowId() const;
  // Rows changed by the last insert, update or delete that ran on the connection.
  qint64 changes() const;
  const QString& sql() const { return sql_; }

 private:
  [[noreturn]] void fail() const;
  // The office server's side: the statement prepared under its own name, the parameters as text,
  // the current result and row.
  [[noreturn]] void failOnServer(pg_result* result) const;
  bool stepOnServer();
  void clearServerResult();
  // The cursor of a many-row query: the next batch into result_, and its closing.
  void fetchBatch();
  void closeCursor();
  const char* serverValue(int column, int* length) const;
  // A column of the current row as UTF-8 bytes and their count, from either engine; null for NULL.
  const unsigned char* columnUtf8(int column, int* size) const;

  sqlite3* db_ = nullptr;
  sqlite3_stmt* stmt_ = nullptr;
  QString sql_;
  std::source_location where_;
  std::vector<QByteArray> buffers_;                          // one per parameter
  std::vector<std::pair<const unsigned char*, int>> texts_;  // the row readViews reads
  std::vector<char16_t> views_;                              // what readViews widened

  pg_conn* server_ = nullptr;
  ServerWorkMark mark_;
  QByteArray serverName_;
  std::vector<bool> nulls_;
  pg_result* result_ = nullptr;
  int row_ = -1;
  int rows_ = 0;
  qint64 changes_ = 0;
  qint64 insertedRow_ = 0;
  bool returnsInserted_ = false;  // an INSERT ... VALUES the server answers with the new row number
  bool manyRows_ = false;
  std::vector<unsigned int> types_;  // each parameter's type as the server took it (0: its own guess)
  QByteArray declare_;               // DECLARE of the cursor, for a many-row query
  QByteArray fetch_;
  bool cursorOpen_ = false;
  bool lastBatch_ = false;  // the cursor has given its last rows
};

}  // namespace paveno::store
