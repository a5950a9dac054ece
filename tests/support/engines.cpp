/*
 * Puts a test on either storage engine. onServer opens a libpq connection from the PAVENO_TEST_PG
 * keywords, runs one command and returns the server's error text. ServerDatabase uses it to create
 * a database with a unique name and to drop it when destroyed. EngineConnection opens a SQLite
 * file in its own temporary folder or such a server database, and prepares the tables.
 */
#include "support/engines.h"

#include "store/database.h"
#include "store/office.h"
#include "store/schema.h"

#include <QCoreApplication>
#include <QTest>

#include <libpq-fe.h>

namespace paveno::test {

QString onServer(const QByteArray& command) {
  // PQconnectdb returns a connection object even on failure, so PQfinish below runs on every path.
  PGconn* c = PQconnectdb(qgetenv(kTestServerVariable).constData());
  QString error;
  if (PQstatus(c) != CONNECTION_OK) {
    error = QString::fromUtf8(PQerrorMessage(c)).trimmed();
  } else {
    PGresult* r = PQexec(c, command.constData());
    // Only PGRES_COMMAND_OK counts as success.
    if (PQresultStatus(r) != PGRES_COMMAND_OK) error = QString::fromUtf8(PQerrorMessage(c)).trimmed();
    PQclear(r);
  }
  PQfinish(c);
  return error;
}

QString serverAbsence() {
  // A variable that is unset and one that is set but empty both count as no server.
  if (qEnvironmentVariableIsEmpty(kTestServerVariable)) {
    return QStringLiteral(
        "no PostgreSQL test server: PAVENO_TEST_PG is not set (scripts/test.sh or scripts/pg-test-cluster.sh "
        "start one)");
  }
  return {};
}

void addEngineRows() {
  QTest::addColumn<store::Engine>("engine");
  QTest::newRow("local") << store::Engine::Local;
  QTest::newRow("server") << store::Engine::Server;
}

ServerDatabase::ServerDatabase() {
  error_ = serverAbsence();
  if (!error_.isEmpty()) return;
  // The process id and a per-process counter keep names apart between tests in one program and
  // between programs sharing the server.
  static int made = 0;
  name_ = QStringLiteral("paveno_t%1_%2").arg(QCoreApplication::applicationPid()).arg(++made);
  error_ = onServer("CREATE DATABASE " + name_.toLatin1());
  if (!error_.isEmpty()) return;
  // The maintenance connection's keywords with this database in place of its own: a later
  // dbname keyword wins.
  conninfo_ = QString::fromUtf8(qgetenv(kTestServerVariable)) + QStringLiteral(" dbname=") + name_;
}

ServerDatabase::~ServerDatabase() {
  // Only a database that was created is dropped. WITH (FORCE) ends any connections still open on
  // it.
  if (valid()) onServer("DROP DATABASE IF EXISTS " + name_.toLatin1() + " WITH (FORCE)");
}

EngineConnection::EngineConnection(store::Engine engine, const QString& connectionName) : name_(connectionName) {
  if (engine == store::Engine::Local) {
    db_ = store::openDatabase(dir_.filePath(QStringLiteral("paveno.db")), name_, false);
    store::createDeclarationTables(db_);
    return;
  }
  // Recorded before trying, so the macro can skip the row when no server is set and fail it when
  // the server refused.
  missing_ = !serverAbsence().isEmpty();
  server_ = std::make_unique<ServerDatabase>();
  if (!server_->valid()) {
    reason_ = server_->error();
    return;
  }
  db_ = store::openServer(server_->conninfo(), name_);
  store::prepareOfficeSchema(db_);
}

EngineConnection::~EngineConnection() {
  // The handle is released first, so closeDatabase finds no copy of this connection still held
  // here.
  db_ = QSqlDatabase();
  store::closeDatabase(name_);
}

}  // namespace paveno::test
