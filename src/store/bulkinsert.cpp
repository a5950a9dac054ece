// Bulk loading: the prepared insert on SQLite, COPY's text format on the server.
#include "store/bulkinsert.h"

#include "store/engine.h"
#include "store/schema.h"
#include "store/statement.h"

#include <QRegularExpression>

#include <libpq-fe.h>

namespace paveno::store {

BulkInsert::BulkInsert(const QSqlDatabase& db, const QString& table, const QStringList& columns, qsizetype flushBytes,
                       std::source_location where)
    : where_(where), flushBytes_(qMax<qsizetype>(1, flushBytes)) {
  QStringList names;
  for (const QString& c : columns) names << quoted(c);
  const QString list = quoted(table) + QStringLiteral(" (") + names.join(QLatin1Char(',')) + QLatin1Char(')');
  if (engineOf(db) == Engine::Server) {
    server_ = serverHandle(db);
    mark_.begin();
    copySql_ = QStringLiteral("COPY ") + list + QStringLiteral(" FROM STDIN");
    values_.resize(size_t(columns.size()));
    nulls_.assign(size_t(columns.size()), false);
    buffer_.reserve(flushBytes_ + 64 * 1024);
    return;
  }
  QStringList marks;
  for (qsizetype i = 0; i < columns.size(); ++i) marks << QStringLiteral("?");
  copySql_ = QStringLiteral("INSERT INTO ") + list + QStringLiteral(" VALUES (") + marks.join(QLatin1Char(',')) +
             QLatin1Char(')');
  insert_ = std::make_unique<Statement>(db, copySql_, where);
}

BulkInsert::~BulkInsert() = default;

void BulkInsert::bind(int column, QStringView text) {
  if (insert_) {
    insert_->bind(column, text);
    return;
  }
  if (column < 1 || size_t(column) > values_.size()) {
    throw StorageError({{25 /* SQLITE_RANGE */, QStringLiteral("coluna %1 fora da lista").arg(column)}}, copySql_,
                       where_);
  }
  QByteArray& v = values_[size_t(column - 1)];
  nulls_[size_t(column - 1)] = false;
  // Plain ASCII is narrowed in place; anything else goes through the UTF-8 encoder.
  v.resize(text.size());
  char* p = v.data();
  for (const QChar c : text) {
    if (c.unicode() >= 0x80) {
      v = text.toUtf8();
      break;
    }
    *p++ = char(c.unicode());
  }
  // The server's texts cannot hold a NUL; a bound text parameter ends at it, and so does this.
  const qsizetype nul = v.indexOf('\0');
  if (nul >= 0) v.truncate(nul);
}

void BulkInsert::bindInt(int column, qint64 value) {
  if (insert_) {
    insert_->bindInt(column, value);
    return;
  }
  bind(column, QString::number(value));
}

void BulkInsert::bindNull(int column) {
  if (insert_) {
    insert_->bindNull(column);
    return;
  }
  bind(column, QStringView());
  nulls_[size_t(column - 1)] = true;
}

void BulkInsert::bind(int column, const QVariant& value) {
  if (value.typeId() == QMetaType::Bool) {
    bindInt(column, value.toBool() ? 1 : 0);
  } else if (value.typeId() == QMetaType::QString) {
    bind(column, *static_cast<const QString*>(value.constData()));
  } else {
    bind(column, value.toString());
  }
}

void BulkInsert::bindRow(const QVariantList& values) {
  for (qsizetype i = 0; i < values.size(); ++i) bind(int(i + 1), values[i]);
}

void BulkInsert::add() {
  ++added_;
  if (insert_) {
    try {
      insert_->execute();
    } catch (const StorageError&) {
      refused_ = added_;
      --added_;
      throw;
    }
    ++sent_;
    return;
  }
  appendRow();
  if (buffer_.size() >= flushBytes_) flush();
}

void BulkInsert::appendRow() {
  // COPY's text format: columns apart by a tab, rows by a line feed, \N for NULL; a backslash,
  // a tab and the line breaks inside a value are written as backslash sequences, so no value can
  // end its column or row (or the data, "\." on a line of its own) early.
  for (size_t i = 0; i < values_.size(); ++i) {
    if (i > 0) buffer_ += '\t';
    if (nulls_[i]) {
      buffer_ += "\\N";
      continue;
    }
    const QByteArray& v = values_[i];
    const char* p = v.constData();
    const char* end = p + v.size();
    const char* run = p;
    for (; p < end; ++p) {
      const char* escape = nullptr;
      switch (*p) {
        case '\\':
          escape = "\\\\";
          break;
        case '\t':
          escape = "\\t";
          break;
        case '\n':
          escape = "\\n";
          break;
        case '\r':
          escape = "\\r";
          break;
        default:
          continue;
      }
      buffer_.append(run, p - run);
      buffer_ += escape;
      run = p + 1;
    }
    buffer_.append(run, end - run);
  }
  buffer_ += '\n';
}

void BulkInsert::failOnServer(::pg_result* result) {
  const QByteArray state = result ? QByteArray(PQresultErrorField(result, PG_DIAG_SQLSTATE)) : QByteArray();
  QString message = QString::fromUtf8(result ? PQresultErrorMessage(result) : PQerrorMessage(server_)).trimmed();
  if (message.isEmpty()) message = QString::fromUtf8(PQerrorMessage(server_)).trimmed();
  // The server names the line of the data it refused ("COPY bd8vinc, line 12"): the row, counted
  // from the first row of this COPY.
  const QString context = result ? QString::fromUtf8(PQresultErrorField(result, PG_DIAG_CONTEXT)) : QString();
  static const QRegularExpression line(QStringLiteral("\\bline (\\d+)"));
  const QRegularExpressionMatch m = line.match(context);
  refused_ = m.hasMatch() ? sent_ + m.captured(1).toLongLong() : 0;
  sent_ = added_;  // the rows of the refused COPY are gone with it
  PQclear(result);
  buffer_.resize(0);
  // Whatever else the server still has to say about this COPY.
  while (PGresult* r = PQgetResult(server_)) PQclear(r);
  throw StorageError({serverErrorEntry(state, message)}, copySql_, where_);
}

void BulkInsert::flush() {
  if (!server_ || buffer_.isEmpty()) return;
  const QByteArray command = serverSql(copySql_, false).toUtf8();
  PGresult* r = PQexec(server_, command.constData());
  if (PQresultStatus(r) != PGRES_COPY_IN) failOnServer(r);
  PQclear(r);
  // libpq takes the data in pieces it can count with an int.
  constexpr qsizetype kPiece = 1 << 30;
  bool sentAll = true;
  for (qsizetype at = 0; at < buffer_.size() && sentAll; at += kPiece) {
    sentAll = PQputCopyData(server_, buffer_.constData() + at, int(qMin(kPiece, buffer_.size() - at))) == 1;
  }
  if (!sentAll || PQputCopyEnd(server_, nullptr) != 1) failOnServer(PQgetResult(server_));
  r = PQgetResult(server_);
  if (PQresultStatus(r) != PGRES_COMMAND_OK) failOnServer(r);
  PQclear(r);
  while (PGresult* rest = PQgetResult(server_)) PQclear(rest);
  sent_ = added_;
  buffer_.resize(0);  // its memory is kept for the next rows
}

}  // namespace paveno::store
