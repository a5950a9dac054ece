#include "store/referencedata.h"

#include "store/database.h"
#include "store/schema.h"

#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <QSqlRecord>

#include <sqlite3.h>

#include <bit>
#include <mutex>
#include <type_traits>

// The critics' row of a reference table, read through the table's definition.
namespace paveno::validation {

ReferenceRow::ReferenceRow(const store::TableDef* table, QStringList values)
    : table_(table), values_(std::move(values)) {}

QString ReferenceRow::value(QAnyStringView field) const {
  if (!table_) return {};
  const int i = table_->requireIndex(field);
  return i < values_.size() ? values_[i] : QString();
}

}  // namespace paveno::validation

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

// Calls f with each UTF-16 unit of a name or key given in any encoding, while they are plain
// ASCII; false when one is not (f has then not seen the rest).
template <typename F>
bool eachAscii(QAnyStringView text, F&& f) {
  return text.visit([&](auto v) -> bool {
    if constexpr (std::is_same_v<decltype(v), QStringView>) {
      const char16_t* p = v.utf16();
      for (qsizetype i = 0; i < v.size(); ++i) {
        if (p[i] >= 0x80) return false;
        f(p[i]);
      }
    } else {
      const auto* p = reinterpret_cast<const unsigned char*>(v.data());
      for (qsizetype i = 0; i < v.size(); ++i) {
        if (p[i] >= 0x80) return false;
        f(char16_t(p[i]));
      }
    }
    return true;
  });
}

constexpr char16_t lowerAscii(char16_t c) { return c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c; }

// FNV-1a over the lower-cased units of a name.
constexpr size_t kFnvBasis = 14695981039346656037ull;
constexpr size_t kFnvPrime = 1099511628211ull;

}  // namespace

namespace {

// Every list read from a file in this process, so that a change made in place (index upkeep, a
// test adding a row) can first take their read snapshots away.
std::mutex& sourcesMutex() {
  static std::mutex m;
  return m;
}
std::vector<IndexedSource*>& sources() {
  static std::vector<IndexedSource*> list;
  return list;
}

}  // namespace

// A list read by key straight from the reference file, one row per find(): memory and start-up
// time do not grow with it. A connection of its own, so it outlives the Qt connection the list
// was found through; one statement, used under a lock.
//
// The connection keeps one read transaction open between lookups. Opening and closing one per
// lookup cost SQLite's file locking and change check (some eight system calls) on every coded
// field of every link a check visits. The file changes under a run only in two ways: the import
// renames a finished copy over it, which leaves this connection reading the old file whole
// (a new run opens the new one); and a change in place through openForMaintenance, which first
// ends the snapshot here (releaseReadSnapshots), so the next lookup sees the change and the
// change is not kept waiting by this run's own lock.
class IndexedSource {
 public:
  static std::shared_ptr<IndexedSource> open(const QString& path, const TableDef& table) {
    auto source = std::shared_ptr<IndexedSource>(new IndexedSource(table));
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &source->db_, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
      return nullptr;
    sqlite3_busy_timeout(source->db_, 2000);
    QStringList where;
    for (const char* k : table.primaryKey) where << quoted(QLatin1StringView(k)) + QStringLiteral(" = ?");
    const QByteArray sql =
        (selectAllSql(table) + QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "))).toUtf8();
    if (sqlite3_prepare_v2(source->db_, sql.constData(), int(sql.size()), &source->find_, nullptr) != SQLITE_OK)
      return nullptr;
    return source;
  }
  ~IndexedSource() {
    {
      const std::lock_guard<std::mutex> lock(sourcesMutex());
      std::erase(sources(), this);
    }
    sqlite3_finalize(find_);
    sqlite3_finalize(any_);
    sqlite3_close(db_);
  }
  IndexedSource(const IndexedSource&) = delete;
  IndexedSource& operator=(const IndexedSource&) = delete;

  std::optional<validation::ReferenceRow> find(QStringView key) {
    const qsizetype parts = key.count(QLatin1Char('|')) + 1;
    if (parts != qsizetype(table_.primaryKey.size())) return std::nullopt;
    const std::lock_guard<std::mutex> lock(mutex_);
    beginSnapshot();
    // The shipped list is empty, and most folders never get another: whether the snapshot has a
    // row at all is asked once, and every lookup in an empty one is answered without SQLite.
    if (!emptinessKnown_) {
      empty_ = isEmpty();
      emptinessKnown_ = inSnapshot_;
    }
    if (empty_) return std::nullopt;
    sqlite3_reset(find_);
    qsizetype from = 0;
    for (int i = 0; i < int(parts); ++i) {
      qsizetype to = key.indexOf(QLatin1Char('|'), from);
      if (to < 0) to = key.size();
      const QStringView part = key.sliced(from, to - from);
      sqlite3_bind_text16(find_, i + 1, part.utf16(), int(part.size() * 2), SQLITE_TRANSIENT);
      from = to + 1;
    }
    std::optional<validation::ReferenceRow> row;
    if (sqlite3_step(find_) == SQLITE_ROW) row = validation::ReferenceRow(&table_, rowValues(find_));
    sqlite3_reset(find_);
    return row;
  }

  // The whole list, read once when first asked: no rule scans it, but rows() must still answer.
  const std::vector<validation::ReferenceRow>& all() {
    const std::lock_guard<std::mutex> lock(mutex_);
    if (!allRead_) {
      allRead_ = true;
      beginSnapshot();
      const QByteArray sql = selectAllSql(table_).toUtf8();
      sqlite3_stmt* q = nullptr;
      if (sqlite3_prepare_v2(db_, sql.constData(), int(sql.size()), &q, nullptr) == SQLITE_OK) {
        while (sqlite3_step(q) == SQLITE_ROW) all_.emplace_back(&table_, rowValues(q));
      }
      sqlite3_finalize(q);
    }
    return all_;
  }

  // Ends the open read transaction; the next lookup starts a new one on the file as it is then.
  void endSnapshot() {
    const std::lock_guard<std::mutex> lock(mutex_);
    if (inSnapshot_) {
      sqlite3_reset(find_);
      sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
      inSnapshot_ = false;
    }
    emptinessKnown_ = false;
  }

 private:
  explicit IndexedSource(const TableDef& table) : table_(table) {
    const std::lock_guard<std::mutex> lock(sourcesMutex());
    sources().push_back(this);
  }
  // A deferred BEGIN: the shared lock is taken by the first read and then held, with SQLite's
  // page cache, until endSnapshot. Without it each statement would be a transaction of its own.
  void beginSnapshot() {
    if (!inSnapshot_) inSnapshot_ = sqlite3_exec(db_, "BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK;
  }
  bool isEmpty() {
    if (!any_) {
      const QByteArray sql =
          (QStringLiteral("SELECT 1 FROM ") + quoted(QLatin1StringView(table_.name)) + QStringLiteral(" LIMIT 1"))
              .toUtf8();
      if (sqlite3_prepare_v2(db_, sql.constData(), int(sql.size()), &any_, nullptr) != SQLITE_OK) {
        sqlite3_finalize(any_);
        any_ = nullptr;
        return false;  // asked row by row, as before
      }
    }
    const bool empty = sqlite3_step(any_) != SQLITE_ROW;
    sqlite3_reset(any_);
    return empty;
  }
  QStringList rowValues(sqlite3_stmt* q) const {
    QStringList values;
    const int n = int(table_.fields.size());
    values.reserve(n);
    for (int i = 0; i < n; ++i) {
      const auto* text = static_cast<const char16_t*>(sqlite3_column_text16(q, i));
      values << (text ? QString::fromUtf16(text, sqlite3_column_bytes16(q, i) / 2) : QString());
    }
    return values;
  }
  const TableDef& table_;
  ::sqlite3* db_ = nullptr;
  sqlite3_stmt* find_ = nullptr;
  sqlite3_stmt* any_ = nullptr;  // whether the list has a row
  std::mutex mutex_;
  bool inSnapshot_ = false;
  bool emptinessKnown_ = false;  // empty_ holds for the open snapshot
  bool empty_ = false;
  bool allRead_ = false;
  std::vector<validation::ReferenceRow> all_;
};

namespace {

// Lists only ever looked up by key, which an office may replace with a list of millions.
bool lookedUpOnly(const TableDef& table) { return qstrcmp(table.name, "PISINDEV") == 0; }

}  // namespace

void releaseReadSnapshots() {
  const std::lock_guard<std::mutex> lock(sourcesMutex());
  for (IndexedSource* source : sources()) source->endSnapshot();
}

std::unique_ptr<MemoryReference> MemoryReference::load(const QSqlDatabase& referenceDb) {
  auto ref = std::make_unique<MemoryReference>();
  const QString file = referenceDb.databaseName();
  const bool onDisk = !file.isEmpty() && file != u":memory:" && QFileInfo(file).isFile();
  for (const TableDef* t : referenceTables()) {
    if (!tableExists(referenceDb, QLatin1StringView(t->name))) continue;
    // Start-up reads some 16,000 rows: find the table and its key columns once, not per row.
    Table& table = ref->tableFor(*t);
    if (onDisk && lookedUpOnly(*t) && !t->primaryKey.empty()) {
      table.source = IndexedSource::open(file, *t);
      if (table.source) continue;
    }
    const std::vector<int> keyColumns = keyColumnsOf(*t);
    const int n = int(t->fields.size());
    {
      QSqlQuery count = run(referenceDb, QStringLiteral("SELECT count(*) FROM ") + quoted(QLatin1StringView(t->name)));
      const qsizetype rows = count.next() ? count.value(0).toLongLong() : 0;
      table.rows.reserve(size_t(rows));
      if (!keyColumns.empty()) table.byNumber.reserve(rows);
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

quint64 MemoryReference::ByNumber::encode(QAnyStringView key) noexcept {
  constexpr qsizetype kMaximum = 17;  // 10^17 shifted by the five bits of the length fits 64 bits
  quint64 value = 0;
  qsizetype n = 0;
  const bool ascii = eachAscii(key, [&](char16_t c) {
    if (n > kMaximum) return;
    if (c < u'0' || c > u'9') {
      n = kMaximum + 1;
      return;
    }
    value = value * 10 + quint64(c - u'0');
    ++n;
  });
  if (!ascii || n == 0 || n > kMaximum) return 0;
  return (value << 5) | quint64(n);
}

size_t MemoryReference::ByNumber::slotOf(quint64 code) const noexcept {
  // Fibonacci hashing: the top bits of the product, as many as the array has slots.
  const int bits = std::countr_zero(codes_.size());
  return size_t((code * 0x9E3779B97F4A7C15ull) >> (64 - bits));
}

qsizetype MemoryReference::ByNumber::find(quint64 code) const noexcept {
  if (codes_.empty()) return -1;
  const size_t mask = codes_.size() - 1;
  for (size_t i = slotOf(code);; i = (i + 1) & mask) {
    if (codes_[i] == code) return rows_[i];
    if (codes_[i] == 0) return -1;
  }
}

void MemoryReference::ByNumber::reserve(qsizetype count) {
  size_t size = 16;
  while (size < size_t(count) * 2) size *= 2;
  if (size <= codes_.size()) return;
  std::vector<quint64> codes(size, 0);
  std::vector<qsizetype> rows(size, -1);
  codes.swap(codes_);
  rows.swap(rows_);
  used_ = 0;
  for (size_t i = 0; i < codes.size(); ++i) {
    if (codes[i] != 0) insertOrAssign(codes[i], rows[i]);
  }
}

void MemoryReference::ByNumber::insertOrAssign(quint64 code, qsizetype row) {
  if (size_t(used_ + 1) * 2 > codes_.size()) reserve(used_ + 1);
  const size_t mask = codes_.size() - 1;
  for (size_t i = slotOf(code);; i = (i + 1) & mask) {
    if (codes_[i] == code) {
      rows_[i] = row;
      return;
    }
    if (codes_[i] == 0) {
      codes_[i] = code;
      rows_[i] = row;
      ++used_;
      return;
    }
  }
}

std::vector<int> MemoryReference::keyColumnsOf(const TableDef& table) {
  std::vector<int> columns;
  for (const char* k : table.primaryKey) columns.push_back(table.indexOf(QLatin1StringView(k)));
  return columns;
}

void MemoryReference::addRow(Table& t, const TableDef& table, const std::vector<int>& keyColumns, QStringList values) {
  while (values.size() < qsizetype(table.fields.size())) values << QString();
  if (!keyColumns.empty()) {
    QString key = values[keyColumns.front()];
    for (size_t i = 1; i < keyColumns.size(); ++i) key += QLatin1Char('|') + values[keyColumns[i]];
    const qsizetype row = qsizetype(t.rows.size());
    if (const quint64 code = ByNumber::encode(key)) {
      t.byNumber.insertOrAssign(code, row);
    } else {
      t.byKey.insert_or_assign(std::move(key), row);
    }
  }
  t.rows.emplace_back(&table, std::move(values));
}

void MemoryReference::add(const TableDef& table, const QStringList& values) {
  addRow(tableFor(table), table, keyColumnsOf(table), values);
}

void MemoryReference::add(QAnyStringView table, const QStringList& values) {
  const TableDef* def = findReferenceTable(table);
  Q_ASSERT_X(def, "MemoryReference::add", "unknown reference table");
  if (def) add(*def, values);
}

qsizetype MemoryReference::indexOf(QAnyStringView name) const {
  size_t h = kFnvBasis;
  if (!eachAscii(name, [&h](char16_t c) { h = (h ^ lowerAscii(c)) * kFnvPrime; })) {
    // Every table is named in ASCII; another text can only name one once lower-cased.
    const QString lower = name.toString().toLower();
    bool ascii = true;
    for (const QChar c : lower) ascii = ascii && c.unicode() < 0x80;
    return ascii ? indexOf(QLatin1StringView(lower.toLatin1())) : -1;
  }
  for (size_t i = h % kNameSlots;; i = (i + 1) % kNameSlots) {
    const qsizetype index = nameSlots_[i];
    if (index < 0) return -1;
    const QByteArray& lower = tables_[size_t(index)]->lowerName;
    if (lower.size() != name.size()) continue;
    qsizetype k = 0;
    bool same = true;
    eachAscii(name, [&](char16_t c) { same = same && lowerAscii(c) == char16_t(lower[k++]); });
    if (same) return index;
  }
}

const MemoryReference::Table* MemoryReference::tableOf(QAnyStringView name) const {
  const qsizetype i = indexOf(name);
  return i < 0 ? nullptr : tables_[size_t(i)].get();
}

MemoryReference::Table& MemoryReference::tableFor(const TableDef& def) {
  const QLatin1StringView name(def.name);
  if (const qsizetype i = indexOf(name); i >= 0) return *tables_[size_t(i)];
  // The reference tables are fewer than half the slots, so a free one is always found.
  Q_ASSERT(tables_.size() < kNameSlots / 2);
  auto table = std::make_unique<Table>();
  table->lowerName = QByteArray(def.name).toLower();
  size_t h = kFnvBasis;
  for (const char c : table->lowerName) h = (h ^ size_t(static_cast<unsigned char>(c))) * kFnvPrime;
  size_t slot = h % kNameSlots;
  while (nameSlots_[slot] >= 0) slot = (slot + 1) % kNameSlots;
  nameSlots_[slot] = qsizetype(tables_.size());
  tables_.push_back(std::move(table));
  return *tables_.back();
}

qsizetype MemoryReference::rowOf(const Table& t, QAnyStringView key) const {
  if (const quint64 code = ByNumber::encode(key)) return t.byNumber.find(code);
  const LookupText lookupKey(key, false);
  const auto i = t.byKey.find(lookupKey.view());
  return i == t.byKey.end() ? -1 : i->second;
}

std::optional<validation::ReferenceRow> MemoryReference::find(QAnyStringView table, QAnyStringView key) const {
  const Table* t = tableOf(table);
  if (!t) return std::nullopt;
  if (t->source) {
    const LookupText lookupKey(key, false);
    return t->source->find(lookupKey.view());
  }
  const qsizetype i = rowOf(*t, key);
  if (i < 0) return std::nullopt;
  return t->rows[size_t(i)];
}

bool MemoryReference::exists(QAnyStringView table, QAnyStringView key) const {
  const Table* t = tableOf(table);
  if (!t) return false;
  if (t->source) {
    const LookupText lookupKey(key, false);
    return t->source->find(lookupKey.view()).has_value();
  }
  return rowOf(*t, key) >= 0;
}

const std::vector<validation::ReferenceRow>& MemoryReference::rows(QAnyStringView table) const {
  static const std::vector<validation::ReferenceRow> kNone;
  const Table* t = tableOf(table);
  if (t && t->source) return t->source->all();
  return t ? t->rows : kNone;
}

app::MessageCatalogue loadMessageCatalogue(const QSqlDatabase& referenceDb) {
  app::MessageCatalogue catalogue;
  QSqlQuery q = run(referenceDb, QStringLiteral("select NuMensagem, TpMensagem, TxMensagem from tb8MSG"));
  while (q.next()) catalogue.insert(q.value(0).toString(), q.value(1).toString(), q.value(2).toString());
  return catalogue;
}

}  // namespace paveno::store
