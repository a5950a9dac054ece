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

// The same on the reference database file of a data folder, which is never changed in place:
// the import works on a copy beside it and the copy takes the file's name in one rename once
// the import is complete. A refused, failed or killed import leaves the file as it was, with no
// journal that would stop the next run from opening it read-only; a copy left by a killed run
// is replaced by the next import. Throws DatabaseError when the copy cannot be made or renamed.
LoadResult importReferenceFile(const QString& referenceDbPath, const TableDef& table, QIODevice* csv);

}  // namespace paveno::store
