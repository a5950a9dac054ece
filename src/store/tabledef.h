// The one definition of every table the program stores: field order, name, width and kind.
// Schema creation, staging twins, upgrades, file layouts and width checks all read these.
#pragma once

#include "base/valueformat.h"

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

// How the analyser takes a field from a declaration record it reads back: from the field's slot
// of the record's layout, and what a record of another layout or year leaves in it.
enum class LoadRule {
  Own,          // by a rule of the analyser's own (keys, flags, descriptions), or not at all
  Trimmed,      // as read, without the spaces around it
  AsRead,       // as read
  Current,      // as read from the current layout; zeros (the field's width) from the previous one
  CurrentOnly,  // as read from the current layout; the previous one gets a value of the analyser's own
  YearValue,    // as read from a file of the year analysed; zeros from another year's
  YearOther,    // as read from a file of the year analysed; empty from another year's
};

struct FieldDef {
  const char* name;
  int width;  // characters; 0 for booleans
  FieldKind kind = FieldKind::Text;
  // The description columns, which data folders of schema version 1 lack; the upgrade to version
  // 2 adds them in definition order (store/schema.h).
  bool addedByUpgrade = false;
  // What the field holds, and so how every display shows it (base/valueformat.h); the reference
  // tables leave it unset.
  app::ValueShape shape = {};
  LoadRule load = LoadRule::Own;
  // The schema version whose upgrade adds the column: 1 for the first shape, 2 for the
  // description columns, SINCE(n) of the definitions for a later one.
  int since = 1;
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
