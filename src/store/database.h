// Opening the SQLite databases, running statements with bound values, and transactions that
// roll back unless committed. Every failure becomes a StorageError that says where it happened.
#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>

#include <exception>

namespace paveno::store {

struct StorageErrorEntry {
  int code = 0;         // SQLite extended result code
  QString description;  // what SQLite said about it
};

// An error raised by the storage engine, with its stack of engine errors (innermost last), the
// statement and the function that ran it.
class StorageError : public std::exception {
 public:
  StorageError(QList<StorageErrorEntry> stack, QString statement, QString where);
  const QList<StorageErrorEntry>& stack() const { return stack_; }
  const QString& statement() const { return statement_; }
  const QString& where() const { return where_; }
  int code() const { return stack_.isEmpty() ? 0 : stack_.last().code; }
  const char* what() const noexcept override { return what_.constData(); }

 private:
  QList<StorageErrorEntry> stack_;
  QString statement_;
  QString where_;
  QByteArray what_;
};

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

inline constexpr const char kMainConnection[] = "PAVENO";
inline constexpr const char kReferenceConnection[] = "PAVENO_REF";

// Opens (or creates, unless readOnly) the SQLite file under the given connection name.
// The declaration database runs in WAL mode with foreign keys off (the tables carry none).
QSqlDatabase openDatabase(const QString& path, const QString& connectionName, bool readOnly);
void closeDatabase(const QString& connectionName);

// Prepares and runs one statement; values are always bound, never pasted into the text.
QSqlQuery run(const QSqlDatabase& db, const QString& sql, const QVariantList& values = {},
              const char* where = nullptr);

// Turns the last error of a query or database into a StorageError.
StorageError storageError(const QSqlError& error, const QString& statement, const char* where);

bool tableExists(const QSqlDatabase& db, const QString& table);
QStringList columnNames(const QSqlDatabase& db, const QString& table);

// A scope that begins a transaction and rolls it back unless commit() was called, so an early
// return or an exception never leaves half of a many-row change behind.
class Transaction {
 public:
  explicit Transaction(QSqlDatabase db);
  ~Transaction();
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;
  void commit();

 private:
  QSqlDatabase db_;
  bool open_ = false;
};

}  // namespace paveno::store
