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

  // The row version the record was read at (store/schema.h, kRowVersionColumn), or nothing for
  // a record that was not read from its table (a new one, one built by an import).
  std::optional<qint64> version() const { return version_; }
  void setVersion(std::optional<qint64> version) { version_ = version; }

 private:
  QString valueAt(int index) const;
  void setAt(int index, const QString& value);
  const TableDef* table_;
  QVariantList values_;
  std::optional<qint64> version_;
};

// What a write of a row found.
enum class WriteOutcome {
  Written,
  Missing,  // no row has the record's key (a record without a version)
  Changed,  // the row was changed or removed by another seat since the record was read
};

// What a person reads when a save finds its row changed elsewhere (WriteOutcome::Changed); the
// screen keeps what was typed.
QString changedElsewhereText();

// The current row of a query that selected every field of the table in definition order
// (selectAllSql); NULLs that other software wrote read as empty texts.
Record recordFromQuery(const TableDef& table, const QSqlQuery& query);

// The row whose primary key holds keyValues (in key order), with its row version when the table
// keeps one.
std::optional<Record> findRecord(const QSqlDatabase& db, const TableDef& table, const QVariantList& keyValues);
// Inserts the row and returns its number (rowid); a value wider than its field is a programming
// fault and throws DatabaseError.
qint64 insertRecord(const QSqlDatabase& db, const Record& record);
// Writes every field of the row found by the record's own key and raises its row version. A
// record read from the table (it carries the version it was read at) is written only while the
// row still has that version, and then carries the new one; otherwise nothing is written and the
// answer is Changed. A record without a version is written whatever the row holds (Missing when
// no row has the key).
WriteOutcome updateRecord(const QSqlDatabase& db, Record& record);
void deleteRecord(const QSqlDatabase& db, const TableDef& table, const QVariantList& keyValues);

// Tables without a key that hold one row (BD8Resp): the first row, or nullopt when empty.
std::optional<Record> firstRecord(const QSqlDatabase& db, const TableDef& table);
// Replaces the first row with the record, or inserts it when the table is empty; a record read
// from the table is checked against its row version as updateRecord does (a row removed since
// is Changed too). A record without a version stands for a table found empty: a row there now
// (another seat's, made meanwhile) is Changed, never a second row. The record carries the version
// written.
WriteOutcome saveFirstRecord(const QSqlDatabase& db, Record& record);

}  // namespace paveno::store
