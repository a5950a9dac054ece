// The findings table te8errwa: one row per field that takes part in an error or warning found by
// a consistency run, read by the errors report and printed by paveno-cli.
#pragma once

#include "store/tabledef.h"

#include <QSqlDatabase>

namespace paveno::consistency {

// Every field is text. Rows of type "0" (responsible) leave the establishment and link columns
// empty, rows of type "1" (establishment) leave the link columns empty.
const store::TableDef& te8ErrWa();

// Drops the table when it exists (the start of a run).
void dropFindingsTable(const QSqlDatabase& db);

}  // namespace paveno::consistency
