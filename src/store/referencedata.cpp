#include "store/referencedata.h"

#include "store/database.h"
#include "store/schema.h"

#include <QSqlQuery>
#include <QSqlRecord>

#include <type_traits>

namespace paveno::store {
namespace {

// A name or key as a UTF-16 view without a heap copy: views are used as they are, short ASCII
// texts are converted on the stack (table names lower-cased, as the table hash holds them), and
// anything else takes the ordinary conversion.
class LookupText {
 public:
  LookupText(QAnyStringView text, bool lowerCase) {
    bool copy = text.size() > kMaximum;
    text.visit([&](auto v) {
      if constexpr (std::is_same_v<decltype(v), QStringView>) {
        if (!lowerCase) {
          view_ = v;
          return;
        }
      }
      qsizetype n = 0;
      for (auto it = v.begin(); !copy && it != v.end(); ++it) {
        char16_t c = char16_t(QChar(*it).unicode());
        if (c >= 0x80) copy = true;
        if (lowerCase && c >= u'A' && c <= u'Z') c = char16_t(c + 32);
        if (n < kMaximum) buffer_[n++] = c;
      }
      if (!copy) view_ = QStringView(buffer_, n);
    });
    if (copy) {
      converted_ = lowerCase ? text.toString().toLower() : text.toString();
      view_ = converted_;
    }
  }
  LookupText(const LookupText&) = delete;
  LookupText& operator=(const LookupText&) = delete;
  QStringView view() const { return view_; }

 private:
  static constexpr qsizetype kMaximum = 64;
  char16_t buffer_[kMaximum];
  QString converted_;
  QStringView view_;
};

}  // namespace

ReferenceRow::ReferenceRow(const TableDef* table, QStringList values)
    : table_(table), values_(std::move(values)) {}

QString ReferenceRow::value(QAnyStringView field) const {
  if (!table_) return {};
  const int i = table_->requireIndex(field);
  return i < values_.size() ? values_[i] : QString();
}

std::unique_ptr<MemoryReference> MemoryReference::load(const QSqlDatabase& referenceDb) {
  auto ref = std::make_unique<MemoryReference>();
  for (const TableDef* t : referenceTables()) {
    if (!tableExists(referenceDb, QLatin1StringView(t->name))) continue;
    // Start-up reads some 16,000 rows: find the table and its key columns once, not per row.
    Table& table = ref->tables_[QString::fromLatin1(t->name).toLower()];
    const std::vector<int> keyColumns = keyColumnsOf(*t);
    const int n = int(t->fields.size());
    {
      QSqlQuery count = run(referenceDb, QStringLiteral("SELECT count(*) FROM ") + quoted(QLatin1StringView(t->name)));
      const qsizetype rows = count.next() ? count.value(0).toLongLong() : 0;
      table.rows.reserve(size_t(rows));
      if (!keyColumns.empty()) table.byKey.reserve(rows);
    }
    QSqlQuery q = run(referenceDb, selectAllSql(*t));
    while (q.next()) {
      QStringList values;
      values.reserve(n);
      for (int i = 0; i < n; ++i) values << q.value(i).toString();
      addRow(table, *t, keyColumns, std::move(values));
    }
  }
  return ref;
}

std::vector<int> MemoryReference::keyColumnsOf(const TableDef& table) {
  std::vector<int> columns;
  for (const char* k : table.primaryKey) columns.push_back(table.indexOf(QLatin1StringView(k)));
  return columns;
}

void MemoryReference::addRow(Table& t, const TableDef& table, const std::vector<int>& keyColumns,
                             QStringList values) {
  while (values.size() < qsizetype(table.fields.size())) values << QString();
  if (!keyColumns.empty()) {
    QString key = values[keyColumns.front()];
    for (size_t i = 1; i < keyColumns.size(); ++i) key += QLatin1Char('|') + values[keyColumns[i]];
    t.byKey.insert_or_assign(std::move(key), qsizetype(t.rows.size()));
  }
  t.rows.emplace_back(&table, std::move(values));
}

void MemoryReference::add(const TableDef& table, const QStringList& values) {
  addRow(tables_[QString::fromLatin1(table.name).toLower()], table, keyColumnsOf(table), values);
}

void MemoryReference::add(QAnyStringView table, const QStringList& values) {
  const TableDef* def = findReferenceTable(table);
  Q_ASSERT_X(def, "MemoryReference::add", "unknown reference table");
  if (def) add(*def, values);
}

const MemoryReference::Table* MemoryReference::tableOf(QAnyStringView name) const {
  const LookupText lowerName(name, true);
  const auto t = tables_.find(lowerName.view());
  return t == tables_.end() ? nullptr : &t->second;
}

std::optional<ReferenceRow> MemoryReference::find(QAnyStringView table, QAnyStringView key) const {
  const Table* t = tableOf(table);
  if (!t) return std::nullopt;
  const LookupText lookupKey(key, false);
  const auto i = t->byKey.find(lookupKey.view());
  if (i == t->byKey.end()) return std::nullopt;
  return t->rows[size_t(i->second)];
}

const std::vector<ReferenceRow>& MemoryReference::rows(QAnyStringView table) const {
  static const std::vector<ReferenceRow> kNone;
  const Table* t = tableOf(table);
  return t ? t->rows : kNone;
}

}  // namespace paveno::store
