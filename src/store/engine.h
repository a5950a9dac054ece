// The two engines a declaration can live on: the seat's own SQLite file, or the office's
// PostgreSQL server that every seat shares. Only src/store tells them apart; rules, screens and
// commands write one SQL (the store rewrites what the server spells differently) and never ask.
#pragma once

#include <QSqlDatabase>
#include <QString>

struct pg_conn;

namespace paveno::store {

enum class Engine { Local, Server };

Engine engineOf(const QSqlDatabase& db);

// The schema on the server that holds the declaration tables, the schema version and the in-use
// marks; every seat shares it.
inline constexpr const char kOfficeSchema[] = "paveno";

// The server's spelling of a statement written for the program: double-quoted names in lower
// case (the server folds bare names to lower case and keeps quoted ones as written, so the
// tables are made in lower case and every spelling of a name reaches them) and "?" or "?N"
// placeholders as "$N" (with numbered = true; Qt's driver numbers bare "?" itself).
// Text in single quotes is left alone.
QString serverSql(const QString& sql, bool numbered);

// The SQLite result code that stands for a server's error state (SQLSTATE), so that the callers
// that tell a refused key or a busy table apart ask one code whatever the engine.
int localCode(QByteArrayView sqlstate);

// The libpq handle under an open server connection. Throws DatabaseError when the connection is
// not an open PostgreSQL one.
pg_conn* serverHandle(const QSqlDatabase& db);
// The same handle whether or not its session is still good, or nullptr when the connection has
// none (not a PostgreSQL one, or closed): for telling a lost session apart.
pg_conn* serverHandleIfAny(const QSqlDatabase& db);

}  // namespace paveno::store
