// A stored value shown by the kind its field declares (store/fields/*.def), so that no display
// decides on its own how a field of a table reads.
#pragma once

#include "base/valueformat.h"
#include "store/record.h"
#include "store/tabledef.h"

#include <QString>

namespace paveno::store {

QString displayValue(const FieldDef& field, QStringView stored);
template <TableFamily F>
QString displayValue(Field<F> field, QStringView stored) {
  return app::displayValue(field.shape, stored);
}

// A field of a row; an inscription is masked by the row's own inscription type.
QString displayValue(const Record& row, int index);
template <TableFamily F>
QString displayValue(const Record& row, Field<F> field) {
  return displayValue(row, row.table().indexOf(field));
}

}  // namespace paveno::store
