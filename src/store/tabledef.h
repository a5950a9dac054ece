// The one definition of every table the program stores: field order, name, width and kind.
// Schema creation, staging twins, upgrades, file layouts and width checks all read these.
#pragma once

#include <QString>
#include <QStringList>

#include <span>

namespace paveno::store {

enum class FieldKind {
  Text,     // fixed-width text: digits zero-filled, amounts in centavos, upper case where shown so
  Boolean,  // stored as 0/1; a missing value reads as false
};

struct FieldDef {
  const char* name;
  int width;  // characters; 0 for booleans
  FieldKind kind = FieldKind::Text;
  // Columns that data folders of earlier versions lack; the start-up upgrade adds them in
  // definition order when the marker column of the table family is missing.
  bool addedByUpgrade = false;
};

struct TableDef {
  const char* name;
  std::span<const FieldDef> fields;
  std::span<const char* const> primaryKey;  // empty: the table has no primary index

  int indexOf(QAnyStringView field) const;  // case-insensitive, -1 when absent
  const FieldDef* field(QAnyStringView fieldName) const;
  int width(QAnyStringView fieldName) const;  // width of a field; asserts it exists
  QStringList fieldNames() const;
};

// Declaration tables and their staging twins.
const TableDef& bd8Resp();
const TableDef& bd8Emp();
const TableDef& bd8Vinc();
const TableDef& te8Imp();

// The staging twins share the field list (and so the widths) of their declaration table under
// another name; they carry no primary index because files from other software may repeat keys.
const TableDef& te8Resp();
const TableDef& te8Emp();
const TableDef& te8Vinc();

// Every table created in the declaration database by a fresh data folder.
std::span<const TableDef* const> declarationTables();

// Reference tables live in the read-only reference database generated from data/reference/.
const TableDef& tb8Msg();
std::span<const TableDef* const> referenceTables();
const TableDef* findReferenceTable(QAnyStringView name);

}  // namespace paveno::store
