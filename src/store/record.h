// One row of a declaration table held as texts by field name, and the keyed reads and writes the
// entry screens use. Field names and the table name come from the table definitions only.
#pragma once

#include "store/fields.h"
#include "store/tabledef.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <optional>

namespace paveno::store {

class Record {
 public:
  explicit Record(const TableDef& table);  // every text empty, every flag false
  Record(const TableDef& table, QVariantList values);

  const TableDef& table() const { return *table_; }
  // Text of a field (a flag reads "1"/"0"). A field of another table family throws UnknownField.
  template <TableFamily F>
  QString value(Field<F> field) const {
    return valueAt(table_->indexOf(field));
  }
  template <TableFamily F>
  bool flag(Field<F> field) const {
    return values_.at(table_->indexOf(field)).toBool();
  }
  template <TableFamily F>
  void set(Field<F> field, const QString& value) {
    setAt(table_->indexOf(field), value);
  }
  template <TableFamily F>
  void setFlag(Field<F> field, bool value) {
    values_[table_->indexOf(field)] = value;
  }
  // The same by a name that comes as text (CSV headers, the command line); an unknown name
  // throws UnknownField.
  QString valueByName(QAnyStringView field) const { return valueAt(table_->requireIndex(field)); }
  void setByName(QAnyStringView field, const QString& value) { setAt(table_->requireIndex(field), value); }

  const QVariantList& values() const { return values_; }
  // The values of the table's primary key, in key order.
  QVariantList key() const;

 private:
  QString valueAt(int index) const;
  void setAt(int index, const QString& value);
  const TableDef* table_;
  QVariantList values_;
};

// The current row of a query that selected every field of the table in definition order
// (selectAllSql); NULLs that other software wrote read as empty texts.
Record recordFromQuery(const TableDef& table, const QSqlQuery& query);

// The row whose primary key holds keyValues (in key order).
std::optional<Record> findRecord(const QSqlDatabase& db, const TableDef& table, const QVariantList& keyValues);
// Inserts the row and returns its number (rowid); a value wider than its field is a programming
// fault and throws DatabaseError.
qint64 insertRecord(const QSqlDatabase& db, const Record& record);
// Writes every field of the row found by the record's own key; false when no row has that key.
bool updateRecord(const QSqlDatabase& db, const Record& record);
void deleteRecord(const QSqlDatabase& db, const TableDef& table, const QVariantList& keyValues);

// Tables without a key that hold one row (BD8Resp): the first row, or nullopt when empty.
std::optional<Record> firstRecord(const QSqlDatabase& db, const TableDef& table);
// Replaces the first row with the record, or inserts it when the table is empty.
void saveFirstRecord(const QSqlDatabase& db, const Record& record);

}  // namespace paveno::store
