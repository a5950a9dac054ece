// Telling the engines apart, and the server's spelling of the program's statements.
#include "store/engine.h"

#include "store/database.h"

#include <QSqlDriver>

#include <libpq-fe.h>

namespace paveno::store {

Engine engineOf(const QSqlDatabase& db) {
  return db.driverName() == QLatin1String("QPSQL") ? Engine::Server : Engine::Local;
}

QString serverSql(const QString& sql, bool numbered) {
  QString out;
  out.reserve(sql.size() + 16);
  int next = 0;  // the last number given to a bare "?"
  const qsizetype n = sql.size();
  for (qsizetype i = 0; i < n; ++i) {
    const QChar c = sql[i];
    if (c == u'\'') {
      // A literal, with '' standing for a quote inside it.
      qsizetype j = i + 1;
      while (j < n) {
        if (sql[j] == u'\'') {
          if (j + 1 < n && sql[j + 1] == u'\'') {
            j += 2;
            continue;
          }
          break;
        }
        ++j;
      }
      out += QStringView(sql).sliced(i, qMin(j + 1, n) - i);
      i = j;
    } else if (c == u'"') {
      qsizetype j = i + 1;
      while (j < n) {
        if (sql[j] == u'"') {
          if (j + 1 < n && sql[j + 1] == u'"') {
            j += 2;
            continue;
          }
          break;
        }
        ++j;
      }
      out += QStringView(sql).sliced(i, qMin(j + 1, n) - i).toString().toLower();
      i = j;
    } else if (c == u'?' && numbered) {
      qsizetype j = i + 1;
      while (j < n && sql[j].isDigit()) ++j;
      if (j > i + 1) {
        const int number = QStringView(sql).sliced(i + 1, j - i - 1).toInt();
        next = qMax(next, number);
        out += u'$' + QString::number(number);
      } else {
        out += u'$' + QString::number(++next);
      }
      i = j - 1;
    } else {
      out += c;
    }
  }
  return out;
}

int localCode(QByteArrayView sqlstate) {
  if (sqlstate.startsWith("23")) return 19;                                         // SQLITE_CONSTRAINT
  if (sqlstate == "40P01" || sqlstate == "55P03" || sqlstate == "40001") return 5;  // SQLITE_BUSY
  if (sqlstate.startsWith("08")) return 10;  // SQLITE_IOERR: the link to the server
  return 1;                                  // SQLITE_ERROR
}

pg_conn* serverHandleIfAny(const QSqlDatabase& db) {
  const QVariant v = db.driver() ? db.driver()->handle() : QVariant();
  if (v.isValid() && (qstrcmp(v.typeName(), "PGconn*") == 0 || qstrcmp(v.typeName(), "pg_conn*") == 0)) {
    return *static_cast<PGconn* const*>(v.constData());
  }
  return nullptr;
}

pg_conn* serverHandle(const QSqlDatabase& db) {
  if (db.isOpen()) {
    if (PGconn* h = serverHandleIfAny(db)) return h;
  }
  // The server's connection that the driver no longer counts as open has lost its session.
  if (engineOf(db) == Engine::Server)
    throw DatabaseError(QStringLiteral("A conexão com o servidor do escritório foi perdida."));
  throw DatabaseError(QStringLiteral("A conexão do banco de dados não é PostgreSQL."));
}

}  // namespace paveno::store
