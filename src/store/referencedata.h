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

#include <array>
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
  bool exists(QAnyStringView table, QAnyStringView key) const override;
  const std::vector<validation::ReferenceRow>& rows(QAnyStringView table) const override;

 private:
  // Lookups run for every coded field of every link a check visits, so none of them allocates:
  // the table is found by its name as given (folded to lower case on the fly), and a key of
  // digits alone, as nearly every code is, by its value in a flat table of numbers. Any other
  // key is hashed as a view without Qt's per-run seed (whose hash costs hundreds of nanoseconds
  // a key here); the shipped lists are not keys anyone chooses to collide.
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

  // Keys of one to seventeen digits by their value and length (so "01" is not "1"), open
  // addressing in a power-of-two array; 0 marks a free slot, which no such key encodes to.
  class ByNumber {
   public:
    static quint64 encode(QAnyStringView key) noexcept;  // 0 for any other key
    qsizetype find(quint64 code) const noexcept;         // -1 when absent
    void insertOrAssign(quint64 code, qsizetype row);
    void reserve(qsizetype count);

   private:
    size_t slotOf(quint64 code) const noexcept;
    std::vector<quint64> codes_;
    std::vector<qsizetype> rows_;
    qsizetype used_ = 0;
  };

  struct Table {
    QByteArray lowerName;
    std::vector<validation::ReferenceRow> rows;
    ByNumber byNumber;
    ByText<qsizetype> byKey;                // keys that are not all digits
    std::shared_ptr<IndexedSource> source;  // set for a list left in the file
  };
  qsizetype indexOf(QAnyStringView name) const;  // in tables_, -1 when there is none
  const Table* tableOf(QAnyStringView name) const;
  Table& tableFor(const TableDef& def);
  qsizetype rowOf(const Table& t, QAnyStringView key) const;  // -1 when absent
  static std::vector<int> keyColumnsOf(const TableDef& table);
  static void addRow(Table& t, const TableDef& table, const std::vector<int>& keyColumns, QStringList values);

  // The tables by lower-case name, in a few slots probed from a hash of the name folded as it is
  // read; a name that is not plain ASCII is looked up by its folded copy.
  static constexpr size_t kNameSlots = 64;
  std::vector<std::unique_ptr<Table>> tables_;
  static constexpr std::array<qsizetype, kNameSlots> freeSlots() {
    std::array<qsizetype, kNameSlots> free{};
    for (qsizetype& slot : free) slot = -1;
    return free;
  }
  std::array<qsizetype, kNameSlots> nameSlots_ = freeSlots();
};

}  // namespace paveno::store
