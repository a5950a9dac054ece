// Loading a reference list from CSV into its table, checked against the table definition.
#pragma once

#include "store/tabledef.h"

#include <QIODevice>
#include <QSqlDatabase>
#include <QString>

#include <functional>

namespace paveno::store {

// Checks one row of a reference list beyond the widths (digits, check digits...). Returns an
// empty text when the row is good, otherwise what is wrong with it.
using RowCheck = std::function<QString(const QStringList& row)>;

struct LoadResult {
  bool ok = false;
  int rows = 0;
  QString error;  // names the line and the field, in Portuguese, when !ok
};

// Replaces the content of the table with the rows of the CSV (header = the definition's field
// names, in order). The whole file is refused at the first bad line; nothing is changed then.
LoadResult replaceFromCsv(const QSqlDatabase& db, const TableDef& table, QIODevice* csv, const RowCheck& check = {});

}  // namespace paveno::store
