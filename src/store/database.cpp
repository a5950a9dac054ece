// SQLite access through Qt Sql.
#include "store/database.h"

#include <QFileInfo>
#include <QSqlError>
#include <QSqlRecord>

#include <sqlite3.h>

namespace paveno::store {

StorageError::StorageError(QList<StorageErrorEntry> stack, QString statement, QString where)
    : stack_(std::move(stack)), statement_(std::move(statement)), where_(std::move(where)) {
  QString text = QStringLiteral("SQLite error");
  for (const auto& e : stack_) text += QStringLiteral(" [%1] %2").arg(e.code).arg(e.description);
  if (!where_.isEmpty()) text += QStringLiteral(" in ") + where_;
  if (!statement_.isEmpty()) text += QStringLiteral(": ") + statement_;
  what_ = text.toUtf8();
}

DatabaseError::DatabaseError(QString message)
    : message_(std::move(message)), what_(message_.toUtf8()) {}

StorageError storageError(const QSqlError& error, const QString& statement, const char* where) {
  bool ok = false;
  int code = error.nativeErrorCode().toInt(&ok);
  if (!ok) code = SQLITE_ERROR;
  QList<StorageErrorEntry> stack;
  QString description = error.databaseText();
  if (description.isEmpty()) description = error.driverText();
  if (description.isEmpty()) description = QString::fromUtf8(sqlite3_errstr(code));
  stack.append({code, description});
  return StorageError(stack, statement, where ? QString::fromUtf8(where) : QString());
}

QSqlDatabase openDatabase(const QString& path, const QString& connectionName, bool readOnly) {
  if (QSqlDatabase::contains(connectionName)) closeDatabase(connectionName);
  if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QSQLITE"))) {
    throw DatabaseError(QStringLiteral("O driver SQLite do Qt não está instalado."));
  }
  if (readOnly && !QFileInfo::exists(path)) {
    throw DatabaseError(QStringLiteral("Arquivo de dados não encontrado: %1").arg(path));
  }
  QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName);
  db.setDatabaseName(path);
  // A busy table waits a little before failing: another copy may be finishing a write.
  QString options = QStringLiteral("QSQLITE_BUSY_TIMEOUT=2000");
  if (readOnly) options += QStringLiteral(";QSQLITE_OPEN_READONLY");
  db.setConnectOptions(options);
  if (!db.open()) {
    const QString message = db.lastError().text();
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(connectionName);
    throw DatabaseError(QStringLiteral("Não foi possível abrir %1: %2").arg(path, message));
  }
  // Reading the schema proves the file is a database and not something else with its name.
  QString probeError;
  {
    QSqlQuery probe(db);
    if (!probe.exec(QStringLiteral("select count(*) from sqlite_master"))) probeError = probe.lastError().text();
  }
  if (!probeError.isEmpty()) {
    db.close();
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(connectionName);
    throw DatabaseError(QStringLiteral("%1 não é um banco de dados válido: %2").arg(path, probeError));
  }
  if (!readOnly) {
    run(db, QStringLiteral("pragma journal_mode=WAL"), {}, "openDatabase").finish();
    run(db, QStringLiteral("pragma synchronous=NORMAL"), {}, "openDatabase").finish();
  }
  return db;
}

void closeDatabase(const QString& connectionName) {
  {
    QSqlDatabase db = QSqlDatabase::database(connectionName, false);
    if (db.isOpen()) db.close();
  }
  QSqlDatabase::removeDatabase(connectionName);
}

QSqlQuery run(const QSqlDatabase& db, const QString& sql, const QVariantList& values,
              const char* where) {
  QSqlQuery query(db);
  query.setForwardOnly(true);
  if (!query.prepare(sql)) throw storageError(query.lastError(), sql, where);
  for (const QVariant& v : values) query.addBindValue(v);
  if (!query.exec()) throw storageError(query.lastError(), sql, where);
  return query;
}

bool tableExists(const QSqlDatabase& db, const QString& table) {
  QSqlQuery q = run(db,
                    QStringLiteral("select 1 from sqlite_master where type = 'table' and "
                                   "lower(name) = lower(?)"),
                    {table}, "tableExists");
  return q.next();
}

QStringList columnNames(const QSqlDatabase& db, const QString& table) {
  QStringList names;
  QSqlQuery q = run(db, QStringLiteral("select name from pragma_table_info(?)"), {table},
                    "columnNames");
  while (q.next()) names << q.value(0).toString();
  return names;
}

Transaction::Transaction(QSqlDatabase db) : db_(std::move(db)) {
  if (!db_.transaction()) throw storageError(db_.lastError(), QStringLiteral("begin"), "Transaction");
  open_ = true;
}

Transaction::~Transaction() {
  if (open_) db_.rollback();
}

void Transaction::commit() {
  if (!db_.commit()) throw storageError(db_.lastError(), QStringLiteral("commit"), "Transaction");
  open_ = false;
}

}  // namespace paveno::store
