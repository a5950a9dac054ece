// Reference lists held in memory for the whole run (they are small) and looked up by key.
// Critics and screens see them only through validation::ReferenceLookup, so tests can hand them
// a tiny set.
#pragma once

#include "base/messages.h"
#include "store/tabledef.h"
#include "validation/referencelookup.h"

#include <QHash>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

namespace paveno::store {

// Reads tb8MSG of the reference database into memory.
app::MessageCatalogue loadMessageCatalogue(const QSqlDatabase& referenceDb);

class IndexedSource;

// Lists read from the reference file hold a read snapshot of it between lookups; this ends every
// such snapshot of this process, before the file is changed in place (the next lookup takes a
// new one). openForMaintenance calls it.
void releaseReadSnapshots();

// The in-memory implementation: filled from the reference database at start-up, or row by row
// by tests.
class MemoryReference : public validation::ReferenceLookup {
 public:
  // Loads every table of referenceTables() present in the database, except the lists that are
  // only ever looked up by key and that an office may replace with millions of rows (the
  // refused PIS numbers): those stay in the database file and each find() asks them through
  // their key index, on a read-only connection of the reference lookup's own.
  static std::unique_ptr<MemoryReference> load(const QSqlDatabase& referenceDb);
  // Adds a row; values in the definition's field order (missing trailing values are empty).
  void add(const TableDef& table, const QStringList& values);
  void add(QAnyStringView table, const QStringList& values);  // table must be a reference table

  std::optional<validation::ReferenceRow> find(QAnyStringView table, QAnyStringView key) const override;
  const std::vector<validation::ReferenceRow>& rows(QAnyStringView table) const override;

 private:
  // Lookups run for every coded field of every link a check visits. The shipped lists are not
  // keys anyone chooses to collide, so they are hashed without Qt's per-run seed (whose hash
  // costs hundreds of nanoseconds a key here), and found by a view without copying the key.
  struct TextHash {
    using is_transparent = void;
    size_t operator()(QStringView text) const noexcept { return qHash(text, 0); }
  };
  struct TextEqual {
    using is_transparent = void;
    bool operator()(QStringView a, QStringView b) const noexcept { return a == b; }
  };
  template <typename T>
  using ByText = std::unordered_map<QString, T, TextHash, TextEqual>;

  struct Table {
    std::vector<validation::ReferenceRow> rows;
    ByText<qsizetype> byKey;
    std::shared_ptr<IndexedSource> source;  // set for a list left in the file
  };
  const Table* tableOf(QAnyStringView name) const;
  static std::vector<int> keyColumnsOf(const TableDef& table);
  static void addRow(Table& t, const TableDef& table, const std::vector<int>& keyColumns, QStringList values);
  ByText<Table> tables_;  // by lower-case table name
};

}  // namespace paveno::store
