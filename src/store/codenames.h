// Where the codes of a coded field are named: the reference table its definition gives
// (FIELD(..., Code, ..., "tb8cbo")) and that table's name column (its one column named No...).
// Screens and rules read a code's description through its field, so neither the table nor the
// column is typed where it is used, and a field that has no reference table does not name one.
#pragma once

#include "store/fields.h"

#include <QLatin1StringView>

namespace paveno::store {

struct CodeNames {
  QLatin1StringView table;
  QLatin1StringView column;
};

// Throws UnknownField when the table is no reference table or names nothing.
CodeNames codeNamesOf(const char* referenceTable);

template <TableFamily F>
CodeNames codeNames(Field<F> f) {
  return codeNamesOf(f.shape.reference);
}

}  // namespace paveno::store
