// Keyed reads and writes of whole rows, every value bound.
#include "store/record.h"

#include "store/database.h"
#include "store/schema.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace paveno::store {

namespace {

QString tableName(const TableDef& t) { return quoted(QLatin1StringView(t.name)); }

QString keyCondition(const TableDef& t) {
  QStringList parts;
  for (const char* k : t.primaryKey) parts << quoted(QLatin1StringView(k)) + QStringLiteral(" = ?");
  return parts.join(QStringLiteral(" and "));
}

QString assignments(const TableDef& t) {
  QStringList parts;
  for (const FieldDef& f : t.fields) parts << quoted(QLatin1StringView(f.name)) + QStringLiteral(" = ?");
  return parts.join(QStringLiteral(", "));
}

QString versionColumn() { return quoted(QLatin1StringView(kRowVersionColumn)); }

// Every field in definition order, then the row version when the table keeps one.
QString selectRowSql(const TableDef& t) {
  QString sql = selectAllSql(t);
  if (hasRowVersion(t)) {
    sql.replace(QStringLiteral(" FROM "), QStringLiteral(",") + versionColumn() + QStringLiteral(" FROM "));
  }
  return sql;
}

Record rowFromQuery(const TableDef& t, const QSqlQuery& q) {
  Record r = recordFromQuery(t, q);
  if (hasRowVersion(t)) r.setVersion(q.value(int(t.fields.size())).toLongLong());
  return r;
}

// The assignments of a write: every field, and the row version raised.
QString writeAssignments(const TableDef& t) {
  QString sql = assignments(t);
  if (hasRowVersion(t)) sql += QStringLiteral(", ") + rowVersionRaised();
  return sql;
}

void checkWidths(const Record& r) {
  const int over = firstOverWidth(r.table(), r.values());
  if (over >= 0) {
    throw DatabaseError(
        QStringLiteral("Valor maior que o campo %1.%2")
            .arg(QLatin1StringView(r.table().name), QLatin1StringView(r.table().fields[size_t(over)].name)));
  }
}

}  // namespace

Record recordFromQuery(const TableDef& table, const QSqlQuery& query) {
  QVariantList values;
  for (int i = 0; i < int(table.fields.size()); ++i) {
    const QVariant v = query.value(i);
    if (table.fields[size_t(i)].kind == FieldKind::Boolean) {
      values << QVariant(v.toInt() == 1);
    } else {
      values << QVariant(v.isNull() ? QStringLiteral("") : v.toString());
    }
  }
  return Record(table, values);
}

Record::Record(const TableDef& table) : table_(&table), values_(blankRow(table)) {}

Record::Record(const TableDef& table, QVariantList values) : table_(&table), values_(std::move(values)) {
  while (values_.size() < qsizetype(table.fields.size())) {
    values_ << blankRow(table).at(values_.size());
  }
}

QString Record::valueAt(int i) const {
  if (table_->fields[size_t(i)].kind == FieldKind::Boolean) {
    return values_.at(i).toBool() ? QStringLiteral("1") : QStringLiteral("0");
  }
  return values_.at(i).toString();
}

void Record::setAt(int i, const QString& value) { values_[i] = value.isNull() ? QStringLiteral("") : value; }

QVariantList Record::key() const {
  QVariantList k;
  for (const char* f : table_->primaryKey) k << values_.at(table_->requireIndex(QLatin1StringView(f)));
  return k;
}

QString changedElsewhereText() {
  return QStringLiteral(
      "Estes dados foram alterados ou excluídos em outro posto depois que esta tela foi aberta, e não foram "
      "gravados para não desfazer aquela alteração. O que você digitou continua na tela: anote o que for preciso, "
      "feche a tela e abra-a de novo para ver os dados atuais.");
}

std::optional<Record> findRecord(const QSqlDatabase& db, const TableDef& table, const QVariantList& keyValues) {
  Q_ASSERT(qsizetype(table.primaryKey.size()) == keyValues.size());
  QSqlQuery q = run(db, selectRowSql(table) + QStringLiteral(" where ") + keyCondition(table), keyValues);
  if (!q.next()) return std::nullopt;
  return rowFromQuery(table, q);
}

qint64 insertRecord(const QSqlDatabase& db, const Record& record) {
  checkWidths(record);
  // Both engines answer an insert with the new row's number when asked.
  QSqlQuery q = run(db, insertSql(record.table()) + QStringLiteral(" RETURNING rowid"), record.values());
  return q.next() ? q.value(0).toLongLong() : 0;
}

WriteOutcome updateRecord(const QSqlDatabase& db, Record& record) {
  checkWidths(record);
  const TableDef& t = record.table();
  const bool checked = hasRowVersion(t) && record.version();
  QString sql = QStringLiteral("update ") + tableName(t) + QStringLiteral(" set ") + writeAssignments(t) +
                QStringLiteral(" where ") + keyCondition(t);
  QVariantList values = record.values() + record.key();
  if (checked) {
    // The version is compared in the same statement that writes: a row locked by another seat's
    // write is compared once that write ends, so two seats never both pass.
    sql += QStringLiteral(" and ") + versionColumn() + QStringLiteral(" = ?");
    values << *record.version();
  }
  QSqlQuery q = run(db, sql, values);
  if (q.numRowsAffected() <= 0) return checked ? WriteOutcome::Changed : WriteOutcome::Missing;
  if (checked) record.setVersion(*record.version() + 1);
  return WriteOutcome::Written;
}

void deleteRecord(const QSqlDatabase& db, const TableDef& table, const QVariantList& keyValues) {
  run(db, QStringLiteral("delete from ") + tableName(table) + QStringLiteral(" where ") + keyCondition(table),
      keyValues);
}

std::optional<Record> firstRecord(const QSqlDatabase& db, const TableDef& table) {
  QSqlQuery q = run(db, selectRowSql(table) + QStringLiteral(" order by rowid limit 1"));
  if (!q.next()) return std::nullopt;
  return rowFromQuery(table, q);
}

WriteOutcome saveFirstRecord(const QSqlDatabase& db, Record& record) {
  checkWidths(record);
  const TableDef& t = record.table();
  const bool checked = hasRowVersion(t) && record.version();
  Transaction tx(db);
  // Two seats that found the table empty must not both insert: on the server the second waits
  // here for the first's commit, and its look (a new statement) then finds the row the first made.
  // Readers are not kept waiting. SQLite needs nothing: the folder is this run's alone.
  if (engineOf(db) == Engine::Server) {
    run(db, QStringLiteral("lock table ") + tableName(t) + QStringLiteral(" in share row exclusive mode"));
  }
  QSqlQuery q =
      run(db, QStringLiteral("select rowid from ") + tableName(t) + QStringLiteral(" order by rowid limit 1"));
  if (q.next()) {
    const qlonglong rowid = q.value(0).toLongLong();
    q.finish();
    // A record that carries no version was made while the table was empty: the row found now was
    // made since, by another seat, and is not overwritten.
    if (hasRowVersion(t) && !record.version()) return WriteOutcome::Changed;
    QString sql = QStringLiteral("update ") + tableName(t) + QStringLiteral(" set ") + writeAssignments(t) +
                  QStringLiteral(" where rowid = ?");
    QVariantList values = record.values() + QVariantList{rowid};
    if (checked) {
      sql += QStringLiteral(" and ") + versionColumn() + QStringLiteral(" = ?");
      values << *record.version();
    }
    if (run(db, sql, values).numRowsAffected() <= 0) return WriteOutcome::Changed;
    if (checked) record.setVersion(*record.version() + 1);
  } else {
    q.finish();
    // The row this record was read from is gone: another seat emptied the table.
    if (checked) return WriteOutcome::Changed;
    run(db, insertSql(t), record.values());
    if (hasRowVersion(t)) record.setVersion(0);
  }
  tx.commit();
  return WriteOutcome::Written;
}

}  // namespace paveno::store
