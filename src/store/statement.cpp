// Prepared statements on the SQLite handle.
#include "store/statement.h"

#include <QSqlDriver>

#include <sqlite3.h>

#include <algorithm>

namespace paveno::store {

sqlite3* sqliteHandle(const QSqlDatabase& db) {
  const QVariant v = db.isOpen() && db.driver() ? db.driver()->handle() : QVariant();
  if (v.isValid() && qstrcmp(v.typeName(), "sqlite3*") == 0) {
    if (sqlite3* h = *static_cast<sqlite3* const*>(v.constData())) return h;
  }
  throw DatabaseError(QStringLiteral("A conexão do banco de dados não é SQLite."));
}

Statement::Statement(const QSqlDatabase& db, QString sql, std::source_location where)
    : db_(sqliteHandle(db)), sql_(std::move(sql)), where_(where) {
  const QByteArray utf8 = sql_.toUtf8();
  if (sqlite3_prepare_v2(db_, utf8.constData(), int(utf8.size()), &stmt_, nullptr) != SQLITE_OK) fail();
  buffers_.resize(size_t(sqlite3_bind_parameter_count(stmt_)));
}

Statement::~Statement() { sqlite3_finalize(stmt_); }

void Statement::fail() const {
  throw StorageError({{sqlite3_extended_errcode(db_), QString::fromUtf8(sqlite3_errmsg(db_))}}, sql_, where_);
}

void Statement::bind(int parameter, QStringView text) {
  if (parameter < 1 || size_t(parameter) > buffers_.size()) {
    throw StorageError({{SQLITE_RANGE, QString::fromUtf8(sqlite3_errstr(SQLITE_RANGE))}}, sql_, where_);
  }
  QByteArray& b = buffers_[size_t(parameter - 1)];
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
  // An empty text is bound as an empty text, never as NULL: the key fields are never NULL.
  if (sqlite3_bind_text(stmt_, parameter, b.isEmpty() ? "" : b.constData(), int(b.size()), SQLITE_STATIC) !=
      SQLITE_OK) {
    fail();
  }
}

void Statement::bindInt(int parameter, qint64 value) {
  if (sqlite3_bind_int64(stmt_, parameter, value) != SQLITE_OK) fail();
}

void Statement::bindNull(int parameter) {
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

void Statement::reset() { sqlite3_reset(stmt_); }

QString Statement::text(int column) const {
  const void* p = sqlite3_column_text16(stmt_, column);
  if (!p) return QString();
  return QString(static_cast<const QChar*>(p), sqlite3_column_bytes16(stmt_, column) / 2);
}

void Statement::readRow(std::span<QString> row) const {
  for (size_t i = 0; i < row.size(); ++i) {
    const auto* p = sqlite3_column_text(stmt_, int(i));
    QString& s = row[i];
    if (!p) {
      s.resize(0);
      continue;
    }
    // Widened in one pass while it is plain ASCII, as nearly every stored value is; the rest goes
    // to the UTF-8 decoder.
    const int n = sqlite3_column_bytes(stmt_, int(i));
    // Stored values have the width of their field, so the string nearly always has the right
    // size already: it is then only written (data() detaches it should a copy still share it).
    if (s.size() != n) s.resize(n);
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
    const auto* p = sqlite3_column_text(stmt_, int(i));
    const int n = p ? sqlite3_column_bytes(stmt_, int(i)) : 0;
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

qint64 Statement::lastInsertRowId() const { return sqlite3_last_insert_rowid(db_); }

qint64 Statement::changes() const { return sqlite3_changes(db_); }

}  // namespace paveno::store
