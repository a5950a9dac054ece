// The one definition of every table the program stores: field order, name, width and kind.
// Schema creation, staging twins, upgrades, file layouts and width checks all read these.
#pragma once

#include "app/valueformat.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <span>
#include <stdexcept>

namespace paveno::store {

enum class FieldKind {
  Text,     // fixed-width text: digits zero-filled, amounts in centavos, upper case where shown so
  Boolean,  // stored as 0/1; a missing value reads as false
};

// The tables that share one field list: a declaration table and its staging twin are one family.
enum class TableFamily : std::uint8_t { Other, Resp, Emp, Vinc, Imp };

// A field named at compile time (store::emp::CoCnae2, store::vinc::DaAdmissaoEmpregado, from
// store/fields.h): its position in the family's definition, its name and its width. A mistyped
// name does not compile, and a field of one family cannot read a row of another.
template <TableFamily F>
struct Field {
  int index;
  const char* name;
  int width;              // 0 for flags
  app::ValueShape shape;  // what it holds, and so how it is shown
  QLatin1StringView text() const { return QLatin1StringView(name); }
  friend constexpr bool operator==(Field a, Field b) { return a.index == b.index; }
};

// A field name that came as text (a CSV header, a command line, a caller's typo) and names no
// field of the table. Unknown names are always an error, never an empty value.
class UnknownField : public std::invalid_argument {
 public:
  UnknownField(const char* table, QAnyStringView field);
};

struct FieldDef {
  const char* name;
  int width;  // characters; 0 for booleans
  FieldKind kind = FieldKind::Text;
  // Columns that data folders of earlier versions lack; the start-up upgrade adds them in
  // definition order when the marker column of the table family is missing.
  bool addedByUpgrade = false;
  // What the field holds, and so how every display shows it (app/valueformat.h); the reference
  // tables leave it unset.
  app::ValueShape shape = {};
};

struct TableDef {
  const char* name;
  std::span<const FieldDef> fields;
  std::span<const char* const> primaryKey;  // empty: the table has no primary index
  TableFamily family = TableFamily::Other;

  int indexOf(QAnyStringView field) const;                // case-insensitive, -1 when absent
  const FieldDef* field(QAnyStringView fieldName) const;  // nullptr when absent
  // Index of a named field; throws UnknownField when the table has none of that name.
  int requireIndex(QAnyStringView fieldName) const;
  int width(QAnyStringView fieldName) const;  // throws UnknownField
  QStringList fieldNames() const;

  // Index of a compile-time field; throws UnknownField when it belongs to another family.
  template <TableFamily F>
  int indexOf(Field<F> f) const {
    if (family != F) throw UnknownField(name, QLatin1StringView(f.name));
    return f.index;
  }
  template <TableFamily F>
  const FieldDef& field(Field<F> f) const {
    return fields[size_t(indexOf(f))];
  }
  template <TableFamily F>
  int width(Field<F> f) const {
    return field(f).width;
  }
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
