#include "store/referencedata.h"

#include "store/database.h"
#include "store/schema.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace paveno::store {

ReferenceRow::ReferenceRow(const TableDef* table, QStringList values)
    : table_(table), values_(std::move(values)) {}

QString ReferenceRow::value(QAnyStringView field) const {
  if (!table_) return {};
  const int i = table_->indexOf(field);
  return i >= 0 && i < values_.size() ? values_[i] : QString();
}

std::unique_ptr<MemoryReference> MemoryReference::load(const QSqlDatabase& referenceDb) {
  auto ref = std::make_unique<MemoryReference>();
  for (const TableDef* t : referenceTables()) {
    if (!tableExists(referenceDb, QLatin1StringView(t->name))) continue;
    QSqlQuery q = run(referenceDb, selectAllSql(*t), {}, "MemoryReference::load");
    const int n = int(t->fields.size());
    while (q.next()) {
      QStringList values;
      values.reserve(n);
      for (int i = 0; i < n; ++i) values << q.value(i).toString();
      ref->add(*t, values);
    }
  }
  return ref;
}

void MemoryReference::add(const TableDef& table, const QStringList& values) {
  QStringList v = values;
  while (v.size() < qsizetype(table.fields.size())) v << QString();
  Table& t = tables_[QString::fromLatin1(table.name).toLower()];
  QStringList key;
  for (const char* k : table.primaryKey) key << v[table.indexOf(QLatin1StringView(k))];
  if (!key.isEmpty()) t.byKey.insert(key.join(QLatin1Char('|')), qsizetype(t.rows.size()));
  t.rows.emplace_back(&table, std::move(v));
}

void MemoryReference::add(QAnyStringView table, const QStringList& values) {
  const TableDef* def = findReferenceTable(table);
  Q_ASSERT_X(def, "MemoryReference::add", "unknown reference table");
  if (def) add(*def, values);
}

std::optional<ReferenceRow> MemoryReference::find(QAnyStringView table, QAnyStringView key) const {
  const auto t = tables_.constFind(table.toString().toLower());
  if (t == tables_.constEnd()) return std::nullopt;
  const auto i = t->byKey.constFind(key.toString());
  if (i == t->byKey.constEnd()) return std::nullopt;
  return t->rows[size_t(*i)];
}

const std::vector<ReferenceRow>& MemoryReference::rows(QAnyStringView table) const {
  static const std::vector<ReferenceRow> kNone;
  const auto t = tables_.constFind(table.toString().toLower());
  return t == tables_.constEnd() ? kNone : t->rows;
}

}  // namespace paveno::store
