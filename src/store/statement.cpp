// Prepared statements on the SQLite handle.
#include "store/statement.h"

#include "store/engine.h"

#include <QSqlDriver>

#include <libpq-fe.h>
#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>

namespace paveno::store {

sqlite3* sqliteHandle(const QSqlDatabase& db) {
  const QVariant v = db.isOpen() && db.driver() ? db.driver()->handle() : QVariant();
  if (v.isValid() && qstrcmp(v.typeName(), "sqlite3*") == 0) {
    if (sqlite3* h = *static_cast<sqlite3* const*>(v.constData())) return h;
  }
  throw DatabaseError(QStringLiteral("A conexão do banco de dados não é SQLite."));
}

namespace {

// Prepared statements live in the server session under names of their own.
std::atomic<unsigned> serverStatements{0};

int parameterCount(const QString& serverText) {
  int count = 0;
  for (qsizetype i = serverText.indexOf(u'$'); i >= 0; i = serverText.indexOf(u'$', i + 1)) {
    qsizetype j = i + 1;
    while (j < serverText.size() && serverText[j].isDigit()) ++j;
    if (j > i + 1) count = qMax(count, QStringView(serverText).sliced(i + 1, j - i - 1).toInt());
  }
  return count;
}

}  // namespace

Statement::Statement(const QSqlDatabase& db, QString sql, Rows rows, std::source_location where)
    : sql_(std::move(sql)), where_(where) {
  if (engineOf(db) == Engine::Server) {
    server_ = serverHandle(db);
    mark_.begin();
    QString text = serverSql(sql_, true);
    // SQLite tells the row number of an insert afterwards; the server tells it in the insert's
    // own answer.
    const QString head = text.trimmed().left(12).toLower();
    if (head.startsWith(QLatin1String("insert")) && text.contains(QLatin1String("values"), Qt::CaseInsensitive) &&
        !text.contains(QLatin1String("returning"), Qt::CaseInsensitive)) {
      text += QStringLiteral(" RETURNING rowid");
      returnsInserted_ = true;
    }
    serverName_ = "paveno_s" + QByteArray::number(++serverStatements);
    const int count = parameterCount(text);
    const QByteArray utf8 = text.toUtf8();
    // The server takes each parameter's type from where it stands; one it cannot tell (a value
    // only tested for NULL) is a text, as every value the program binds is.
    constexpr Oid kText = 25;
    std::vector<Oid> types(size_t(count), 0);
    // A refused preparation would spoil the transaction it runs in: a savepoint keeps it apart.
    const bool inTransaction = PQtransactionStatus(server_) == PQTRANS_INTRANS;
    const auto plain = [this](const char* command) { PQclear(PQexec(server_, command)); };
    for (int attempt = 0;; ++attempt) {
      if (inTransaction) plain("SAVEPOINT paveno_prepare");
      PGresult* r = PQprepare(server_, serverName_.constData(), utf8.constData(), count, types.data());
      if (PQresultStatus(r) == PGRES_COMMAND_OK) {
        PQclear(r);
        if (inTransaction) plain("RELEASE paveno_prepare");
        break;
      }
      if (inTransaction) plain("ROLLBACK TO paveno_prepare; RELEASE paveno_prepare");
      const QByteArray state = PQresultErrorField(r, PG_DIAG_SQLSTATE);
      const QString message = QString::fromUtf8(PQresultErrorMessage(r));
      const qsizetype dollar = message.indexOf(QLatin1String("parameter $"));
      qsizetype end = dollar + 11;
      while (dollar >= 0 && end < message.size() && message[end].isDigit()) ++end;
      const int number = dollar < 0 ? 0 : QStringView(message).sliced(dollar + 11, end - dollar - 11).toInt();
      // 42P18: a type it cannot tell; 42P08: one it could take two ways.
      if ((state != "42P18" && state != "42P08") || number < 1 || number > count ||
          types[size_t(number - 1)] == kText || attempt > count) {
        failOnServer(r);
      }
      PQclear(r);
      types[size_t(number - 1)] = kText;
    }
    buffers_.resize(size_t(count));
    nulls_.assign(size_t(count), false);
    types_.assign(types.begin(), types.end());
    if (rows == Rows::Many && !returnsInserted_) {
      manyRows_ = true;
      declare_ = "DECLARE " + serverName_ + "_c NO SCROLL CURSOR FOR " + utf8;
      fetch_ = "FETCH FORWARD " + QByteArray::number(kBatchRows) + " FROM " + serverName_ + "_c";
    }
    return;
  }
  db_ = sqliteHandle(db);
  const QByteArray utf8 = sql_.toUtf8();
  if (sqlite3_prepare_v2(db_, utf8.constData(), int(utf8.size()), &stmt_, nullptr) != SQLITE_OK) fail();
  buffers_.resize(size_t(sqlite3_bind_parameter_count(stmt_)));
}

Statement::~Statement() {
  if (server_) {
    clearServerResult();
    closeCursor();
    // Within a transaction a failed statement has spoilt, the server refuses even this; the
    // statement then goes with the session.
    PQclear(PQexec(server_, QByteArray("DEALLOCATE " + serverName_).constData()));
    return;
  }
  sqlite3_finalize(stmt_);
}

void Statement::failOnServer(pg_result* result) const {
  const QByteArray state = result ? QByteArray(PQresultErrorField(result, PG_DIAG_SQLSTATE)) : QByteArray();
  const QString message = QString::fromUtf8(result ? PQresultErrorMessage(result) : PQerrorMessage(server_)).trimmed();
  PQclear(result);
  throw StorageError(
      {serverErrorEntry(state, message.isEmpty() ? QString::fromUtf8(PQerrorMessage(server_)) : message)}, sql_,
      where_);
}

void Statement::clearServerResult() {
  if (result_) PQclear(result_);
  result_ = nullptr;
  row_ = -1;
  rows_ = 0;
}

void Statement::fetchBatch() {
  clearServerResult();
  PGresult* r = PQexec(server_, fetch_.constData());
  if (PQresultStatus(r) != PGRES_TUPLES_OK) failOnServer(r);
  result_ = r;
  rows_ = PQntuples(r);
  row_ = -1;
  if (rows_ < kBatchRows) {
    // The last batch: the cursor closes now, in the transaction that just read from it.
    lastBatch_ = true;
    PQclear(PQexec(server_, QByteArray("CLOSE " + serverName_ + "_c").constData()));
    cursorOpen_ = false;
  }
}

void Statement::closeCursor() {
  if (!cursorOpen_) return;
  cursorOpen_ = false;
  // A cursor ends with its transaction. Within one, it may be another transaction than the
  // cursor's, where a CLOSE of a cursor that is gone would spoil it: a savepoint keeps that apart.
  if (PQtransactionStatus(server_) != PQTRANS_INTRANS) return;
  const QByteArray close = "SAVEPOINT paveno_close; CLOSE " + serverName_ + "_c; RELEASE paveno_close";
  PQclear(PQexec(server_, close.constData()));
  if (PQtransactionStatus(server_) == PQTRANS_INERROR) {
    PQclear(PQexec(server_, "ROLLBACK TO paveno_close; RELEASE paveno_close"));
  }
}

bool Statement::stepOnServer() {
  if (manyRows_ && (cursorOpen_ || lastBatch_)) {
    if (++row_ < rows_) return true;
    if (cursorOpen_) {
      fetchBatch();
      if (++row_ < rows_) return true;
    }
    clearServerResult();
    closeCursor();
    lastBatch_ = false;
    return false;
  }
  if (!result_ && manyRows_ && PQtransactionStatus(server_) == PQTRANS_INTRANS) {
    std::vector<const char*> values(buffers_.size());
    for (size_t i = 0; i < buffers_.size(); ++i) values[i] = nulls_[i] ? nullptr : buffers_[i].constData();
    PGresult* r = PQexecParams(server_, declare_.constData(), int(values.size()), types_.data(), values.data(), nullptr,
                               nullptr, 0);
    if (PQresultStatus(r) != PGRES_COMMAND_OK) failOnServer(r);
    PQclear(r);
    cursorOpen_ = true;
    lastBatch_ = false;
    fetchBatch();
    return stepOnServer();
  }
  if (!result_) {
    std::vector<const char*> values(buffers_.size());
    std::vector<int> lengths(buffers_.size());
    for (size_t i = 0; i < buffers_.size(); ++i) {
      values[i] = nulls_[i] ? nullptr : buffers_[i].constData();
      lengths[i] = int(buffers_[i].size());
    }
    PGresult* r =
        PQexecPrepared(server_, serverName_.constData(), int(values.size()), values.data(), lengths.data(), nullptr, 0);
    const ExecStatusType status = PQresultStatus(r);
    if (status != PGRES_TUPLES_OK && status != PGRES_COMMAND_OK) failOnServer(r);
    changes_ = std::atoll(PQcmdTuples(r));
    if (returnsInserted_) {
      insertedRow_ = PQntuples(r) > 0 ? std::atoll(PQgetvalue(r, 0, 0)) : 0;
      PQclear(r);
      return false;  // an insert has no rows to read, as on SQLite
    }
    result_ = r;
    rows_ = PQntuples(r);
    row_ = -1;
  }
  if (++row_ < rows_) return true;
  clearServerResult();
  return false;
}

const char* Statement::serverValue(int column, int* length) const {
  if (!result_ || row_ < 0 || row_ >= rows_ || column >= PQnfields(result_) || PQgetisnull(result_, row_, column)) {
    *length = 0;
    return nullptr;
  }
  *length = PQgetlength(result_, row_, column);
  return PQgetvalue(result_, row_, column);
}

void Statement::fail() const {
  throw StorageError({{sqlite3_extended_errcode(db_), QString::fromUtf8(sqlite3_errmsg(db_))}}, sql_, where_);
}

void Statement::bind(int parameter, QStringView text) {
  if (parameter < 1 || size_t(parameter) > buffers_.size()) {
    throw StorageError({{SQLITE_RANGE, QString::fromUtf8(sqlite3_errstr(SQLITE_RANGE))}}, sql_, where_);
  }
  QByteArray& b = buffers_[size_t(parameter - 1)];
  if (server_) nulls_[size_t(parameter - 1)] = false;
  // Stored values are nearly always plain ASCII: narrow them in place, and only hand the rest
  // to the UTF-8 encoder.
  b.resize(text.size());
  char* p = b.data();
  bool ascii = true;
  for (const QChar c : text) {
    if (c.unicode() >= 0x80) {
      ascii = false;
      break;
    }
    *p++ = char(c.unicode());
  }
  if (!ascii) b = text.toUtf8();
  if (server_) return;  // sent as text when the statement runs
  // An empty text is bound as an empty text, never as NULL: the key fields are never NULL.
  if (sqlite3_bind_text(stmt_, parameter, b.isEmpty() ? "" : b.constData(), int(b.size()), SQLITE_STATIC) !=
      SQLITE_OK) {
    fail();
  }
}

void Statement::bindInt(int parameter, qint64 value) {
  if (server_) {
    bind(parameter, QString::number(value));
    return;
  }
  if (sqlite3_bind_int64(stmt_, parameter, value) != SQLITE_OK) fail();
}

void Statement::bindNull(int parameter) {
  if (server_) {
    bind(parameter, QStringView());
    nulls_[size_t(parameter - 1)] = true;
    return;
  }
  if (sqlite3_bind_null(stmt_, parameter) != SQLITE_OK) fail();
}

void Statement::bind(int parameter, const QVariant& value) {
  if (value.typeId() == QMetaType::Bool) {
    bindInt(parameter, value.toBool() ? 1 : 0);
  } else if (value.typeId() == QMetaType::QString) {
    bind(parameter, *static_cast<const QString*>(value.constData()));
  } else {
    bind(parameter, value.toString());
  }
}

void Statement::bindRow(const QVariantList& values) {
  for (qsizetype i = 0; i < values.size(); ++i) bind(int(i + 1), values[i]);
}

bool Statement::step() {
  if (server_) return stepOnServer();
  const int rc = sqlite3_step(stmt_);
  if (rc == SQLITE_ROW) return true;
  if (rc == SQLITE_DONE) {
    sqlite3_reset(stmt_);
    return false;
  }
  // The message first: the reset below would leave the handle describing itself instead.
  const StorageError error({{sqlite3_extended_errcode(db_), QString::fromUtf8(sqlite3_errmsg(db_))}}, sql_, where_);
  sqlite3_reset(stmt_);
  throw error;
}

void Statement::reset() {
  if (server_) {
    clearServerResult();
    closeCursor();
    lastBatch_ = false;
    return;
  }
  sqlite3_reset(stmt_);
}

QString Statement::text(int column) const {
  if (server_) {
    int n = 0;
    const char* p = serverValue(column, &n);
    return p ? QString::fromUtf8(p, n) : QString();
  }
  const void* p = sqlite3_column_text16(stmt_, column);
  if (!p) return QString();
  return QString(static_cast<const QChar*>(p), sqlite3_column_bytes16(stmt_, column) / 2);
}

const unsigned char* Statement::columnUtf8(int column, int* size) const {
  *size = 0;
  if (server_) return reinterpret_cast<const unsigned char*>(serverValue(column, size));
  const unsigned char* p = sqlite3_column_text(stmt_, column);
  if (p) *size = sqlite3_column_bytes(stmt_, column);
  return p;
}

QByteArrayView Statement::utf8(int column) const {
  int n = 0;
  const unsigned char* p = columnUtf8(column, &n);
  return p ? QByteArrayView(p, n) : QByteArrayView();
}

void Statement::readRow(std::span<QString> row) const {
  for (size_t i = 0; i < row.size(); ++i) {
    int n = 0;
    const unsigned char* p = columnUtf8(int(i), &n);
    QString& s = row[i];
    if (!p) {
      s.resize(0);
      continue;
    }
    // Stored values have the width of their field, so the string nearly always has the right
    // size already: it is then only written (data() detaches it should a copy still share it).
    if (s.size() != n) s.resize(n);
    // Widened in one pass while it is plain ASCII, as nearly every stored value is; the rest goes
    // to the UTF-8 decoder.
    char16_t* d = reinterpret_cast<char16_t*>(s.data());
    int k = 0;
    while (k < n && p[k] < 0x80) {
      d[k] = char16_t(p[k]);
      ++k;
    }
    if (k < n) s = QString::fromUtf8(reinterpret_cast<const char*>(p), n);
  }
}

void Statement::readViews(std::span<QStringView> columns) {
  // UTF-16 never needs more units than UTF-8 has bytes, so one buffer of the row's byte count
  // holds every value; it is sized before any view into it is taken.
  texts_.resize(columns.size());
  size_t total = 0;
  for (size_t i = 0; i < columns.size(); ++i) {
    int n = 0;
    const unsigned char* p = columnUtf8(int(i), &n);
    texts_[i] = {p, n};
    total += size_t(n);
  }
  if (views_.size() < total) views_.resize(total);
  char16_t* out = views_.data();
  for (size_t i = 0; i < columns.size(); ++i) {
    const auto [p, n] = texts_[i];
    int k = 0;
    while (k < n && p[k] < 0x80) {
      out[k] = char16_t(p[k]);
      ++k;
    }
    qsizetype units = n;
    if (k < n) {
      const QString wide = QString::fromUtf8(reinterpret_cast<const char*>(p), n);
      units = wide.size();
      std::copy(wide.utf16(), wide.utf16() + units, out);
    }
    columns[i] = QStringView(out, units);
    out += n;
  }
}

qint64 Statement::lastInsertRowId() const { return server_ ? insertedRow_ : sqlite3_last_insert_rowid(db_); }

qint64 Statement::changes() const { return server_ ? changes_ : sqlite3_changes(db_); }

}  // namespace paveno::store
