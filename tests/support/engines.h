// The two storage engines in the tests: one test parameter, "engine", with a row for the seat's
// own SQLite file and one for the office's PostgreSQL server. The server is the one that
// scripts/pg-test-cluster.sh starts (scripts/test.sh always does) and names in PAVENO_TEST_PG;
// each test gets a database of its own on it, dropped at the end.
#pragma once

#include "store/engine.h"

#include <QSqlDatabase>
#include <QString>
#include <QTemporaryDir>

#include <memory>

Q_DECLARE_METATYPE(paveno::store::Engine)

namespace paveno::test {

inline constexpr const char kTestServerVariable[] = "PAVENO_TEST_PG";

// The reason a server test cannot run here, or an empty text when the server is there.
QString serverAbsence();

// Runs one command on the test server's maintenance database; the server's words on failure.
QString onServer(const QByteArray& command);

// Adds the column "engine" and its two rows ("local", "server") to the current _data table.
void addEngineRows();

// A fresh database on the test server; dropped with everything in it when this goes.
class ServerDatabase {
 public:
  ServerDatabase();  // check valid(): false when the server is absent or refused
  ~ServerDatabase();
  ServerDatabase(const ServerDatabase&) = delete;
  ServerDatabase& operator=(const ServerDatabase&) = delete;
  bool valid() const { return !conninfo_.isEmpty(); }
  const QString& conninfo() const { return conninfo_; }
  const QString& error() const { return error_; }

 private:
  QString name_;
  QString conninfo_;
  QString error_;
};

// A declaration connection on one engine under a connection name of its own, with the
// declaration tables made: a new SQLite file in a temporary folder, or a new server database
// opened as a seat with the office schema prepared.
class EngineConnection {
 public:
  EngineConnection(store::Engine engine, const QString& connectionName);
  ~EngineConnection();
  bool valid() const { return db_.isOpen(); }
  // Why it is not valid: no server here (the row is skipped), or the server refused (it fails).
  bool serverMissing() const { return missing_; }
  const QString& reason() const { return reason_; }
  QSqlDatabase db() const { return db_; }
  // The server's connection string (empty on the local engine).
  QString conninfo() const { return server_ ? server_->conninfo() : QString(); }

 private:
  QString name_;
  QTemporaryDir dir_;
  std::unique_ptr<ServerDatabase> server_;
  QSqlDatabase db_;
  bool missing_ = false;
  QString reason_;
};

}  // namespace paveno::test

// Opens `var` (an EngineConnection) on the row's engine; skips the row, saying why, when no test
// server was started, and fails it when the server refused.
#define PAVENO_ENGINE_CONNECTION(var, engine)                         \
  paveno::test::EngineConnection var((engine), QStringLiteral(#var)); \
  if (!var.valid()) {                                                 \
    if (var.serverMissing()) QSKIP(qPrintable(var.reason()));         \
    QFAIL(qPrintable(var.reason()));                                  \
  }
