// Checks an office's own reference list line by line before it replaces a shipped table.
#pragma once

#include "store/refload.h"
#include "store/tabledef.h"

#include <QIODevice>
#include <QSqlDatabase>

namespace paveno::store {

// The line check for a reference table: key fields filled; code, month, indicator and number
// fields digits only; CNPJ fields 14 digits with valid check digits; PIS fields 11 digits with
// valid check digits; boolean fields 0, 1, true or false (or empty).
RowCheck referenceRowCheck(const TableDef& table);

// Replaces a reference table of the reference database with an office's list: every line is
// checked (widths, then referenceRowCheck) and the whole file is refused at the first bad one,
// leaving the table as it was. The table's indexes are rebuilt afterwards.
LoadResult importReferenceList(const QSqlDatabase& referenceDb, const TableDef& table, QIODevice* csv);

}  // namespace paveno::store
