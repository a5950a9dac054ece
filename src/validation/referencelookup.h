// How the critics look codes up in the reference lists. The interface belongs to the critics;
// the store implements it over the reference database, and tests over a handful of rows.
#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace paveno::store {
struct TableDef;
}

namespace paveno::validation {

// One row of a reference table; fields are read by name (case-insensitive).
class ReferenceRow {
 public:
  ReferenceRow() = default;
  ReferenceRow(const store::TableDef* table, QStringList values);
  // Empty for a row that was never found; a name the table lacks throws store::UnknownField.
  QString value(QAnyStringView field) const;
  const QStringList& values() const { return values_; }
  const store::TableDef* table() const { return table_; }

 private:
  const store::TableDef* table_ = nullptr;
  QStringList values_;
};

class ReferenceLookup {
 public:
  virtual ~ReferenceLookup() = default;
  // The row whose primary key equals key; for a key of several fields, join them with '|'.
  virtual std::optional<ReferenceRow> find(QAnyStringView table, QAnyStringView key) const = 0;
  // Every row of the table in stored order (for tables looked up by range or scanned).
  virtual const std::vector<ReferenceRow>& rows(QAnyStringView table) const = 0;
  // Whether find would answer a row. Most critics ask only this, for every coded field of every
  // link a check visits: an implementation that can answer it without copying the row says so.
  virtual bool exists(QAnyStringView table, QAnyStringView key) const { return find(table, key).has_value(); }
};

}  // namespace paveno::validation
