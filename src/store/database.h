// Opening the SQLite databases, running statements with bound values, and transactions that
// roll back unless committed. Every failure becomes a StorageError that says where it happened.
#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>

#include <exception>
#include <source_location>
#include <utility>

struct sqlite3;
struct pg_conn;

namespace paveno::store {

struct StorageErrorEntry {
  StorageErrorEntry() = default;
  StorageErrorEntry(int c, QString d, QString s = {}) : code(c), description(std::move(d)), state(std::move(s)) {}

  int code = 0;         // SQLite extended result code (the server's error stands for its nearest one)
  QString description;  // what the engine said about it
  QString state;        // the server's five-character error state; empty on SQLite
};

// An error the server raised: its state, and the SQLite code the program's own checks compare
// against. A server error that came with no state (a lost connection) is an internal error.
StorageErrorEntry serverErrorEntry(QByteArrayView state, QString description);

// An error raised by the storage engine, with its stack of engine errors (innermost last), the
// statement and where in the program it ran: the location defaults to the place that raises
// the error, and the storage functions pass on the location of their own caller.
class StorageError : public std::exception {
 public:
  StorageError(QList<StorageErrorEntry> stack, QString statement,
               std::source_location location = std::source_location::current());
  const QList<StorageErrorEntry>& stack() const { return stack_; }
  const QString& statement() const { return statement_; }
  // The bare name of the function that ran the statement ("findRecord").
  const QString& where() const { return where_; }
  const std::source_location& location() const { return location_; }
  int code() const { return stack_.isEmpty() ? 0 : stack_.last().code; }
  // The server's error state of the innermost error; empty when SQLite raised it.
  QString state() const { return stack_.isEmpty() ? QString() : stack_.last().state; }
  // The engine and its code as a person reports them: "SQLite 19", "PostgreSQL 23505".
  QString engineCode() const;
  const char* what() const noexcept override { return what_.constData(); }

 private:
  QList<StorageErrorEntry> stack_;
  QString statement_;
  std::source_location location_;
  QString where_;
  QByteArray what_;
};

// A storage failure as a person reads it: the cause in the program's words where it is one a
// person can act on (a full disk, a read-only file, a damaged file, a busy database), then what
// the engine said with its code and the function, then the statement only as far as it says
// which table: a load's INSERT of a hundred columns would fill the screen.
QString describeFailure(const StorageError& error);

// The bare name of a function as the compiler spells it in a source location:
// "void paveno::store::Foo::bar(int) const" gives "bar".
QString functionName(const char* signature);

// A database failure that carries no engine code: a missing driver, a folder that cannot be
// opened, a file that is not a database.
class DatabaseError : public std::exception {
 public:
  explicit DatabaseError(QString message);
  const QString& message() const { return message_; }
  const char* what() const noexcept override { return what_.constData(); }

 private:
  QString message_;
  QByteArray what_;
};

// The folder of a database that must be written cannot be: the message names the folder and
// what to do, the technical detail (the system's own words) comes after it. A foreseen case, not
// an error of the program.
class FolderNotWritable : public DatabaseError {
 public:
  FolderNotWritable(const QString& folder, const QString& detail);
};

inline constexpr const char kMainConnection[] = "PAVENO";
inline constexpr const char kReferenceConnection[] = "PAVENO_REF";

// Opens (or creates, unless readOnly) the SQLite file under the given connection name.
// The declaration database runs in WAL mode with foreign keys off (the tables carry none).
QSqlDatabase openDatabase(const QString& path, const QString& connectionName, bool readOnly);
// A writable file connection holds the file for this run alone until closeDatabase: another
// process's SQLite cannot read, write or checkpoint it (DatabaseError "em uso" when another one
// holds it already). A second open of a file this run holds returns the holding connection.
void closeDatabase(const QString& connectionName);

// The name of this run's connection that holds the file at path, or an empty name.
QString holdingConnection(const QString& path);

// A change to the file that was cut short (a run killed mid-transaction) leaves a hot journal
// beside it, and a read-only connection cannot roll it back: every later read would fail. This
// rolls it back through a short read-write connection; openDatabase does it before opening
// read-only. Throws DatabaseError, naming the file and the journal, when it cannot.
void recoverInterruptedChange(const QString& path);

// Prepares and runs one statement; values are always bound, never pasted into the text.
QSqlQuery run(const QSqlDatabase& db, const QString& sql, const QVariantList& values = {},
              std::source_location where = std::source_location::current());

// A query prepared once and run many times (with exec below), in the spelling of the
// connection's engine. Throws StorageError.
QSqlQuery prepare(const QSqlDatabase& db, const QString& sql,
                  std::source_location where = std::source_location::current());
// Binds the values in order (flags as 0/1 on both engines) and runs a query made by prepare.
void exec(QSqlQuery& query, const QVariantList& values, std::source_location where = std::source_location::current());

// Turns the last error of a query or database into a StorageError.
StorageError storageError(const QSqlError& error, const QString& statement,
                          std::source_location where = std::source_location::current());

bool tableExists(const QSqlDatabase& db, const QString& table);
QStringList columnNames(const QSqlDatabase& db, const QString& table);

// Work on the office server that keeps its connection's libpq handle (a transaction, a prepared
// statement, a bulk load) marks itself while it lives: a lost session is never reopened under it,
// since reopening frees the handle it keeps.
class ServerWorkMark {
 public:
  ServerWorkMark() = default;
  ~ServerWorkMark();
  ServerWorkMark(const ServerWorkMark&) = delete;
  ServerWorkMark& operator=(const ServerWorkMark&) = delete;
  void begin();  // the work is on the server
  // How many such works live now, in the whole process.
  static int alive();

 private:
  bool on_ = false;
};

// A scope that begins a transaction and rolls it back unless commit() was called, so an early
// return or an exception never leaves half of a many-row change behind.
//
// Transactions nest: the outermost one on a connection is BEGIN/COMMIT; one begun while another
// is open is a savepoint, whose commit hands its changes to the enclosing transaction and whose
// rollback undoes only its own. So an import wraps analysis, load and merge in one transaction
// while each of them still keeps its own scope. Whether one is open is asked of the engine
// itself, so a transaction begun by other means is enclosing too.
class Transaction {
 public:
  explicit Transaction(QSqlDatabase db, std::source_location where = std::source_location::current());
  ~Transaction();
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;
  void commit();
  // True when this is the connection's outermost transaction: its commit makes the changes
  // durable (and lets the write-ahead log be checkpointed).
  bool outermost() const { return outermost_; }

 private:
  void exec(const char* sql);
  QSqlDatabase db_;
  ::sqlite3* handle_ = nullptr;
  ::pg_conn* server_ = nullptr;  // on the office server
  ServerWorkMark mark_;
  std::source_location where_;
  bool outermost_ = false;
  bool open_ = false;
};

}  // namespace paveno::store
