/*
 * Renders stored values as text by the kind their field declares; for a row, a flag is read as a
 * boolean and an inscription is masked by the row's own inscription-type field.
 */
#include "store/fielddisplay.h"

namespace paveno::store {

QString displayValue(const FieldDef& field, QStringView stored) { return app::displayValue(field.shape, stored); }

QString displayValue(const Record& row, int index) {
  const TableDef& t = row.table();
  const FieldDef& f = t.fields[size_t(index)];
  const QString v = row.values().at(index).toString();
  if (f.shape.kind == app::ValueKind::Flag)
    return app::displayValue(f.shape, row.values().at(index).toBool() ? u"1" : u"0");
  if (f.shape.kind != app::ValueKind::Inscription) return app::displayValue(f.shape, v);
  // The first field of the inscription-type kind decides the mask; a table without one shows the
  // inscription trimmed and unmasked.
  for (size_t i = 0; i < t.fields.size(); ++i) {
    if (t.fields[i].shape.kind == app::ValueKind::InscriptionType) {
      return app::inscriptionForDisplay(v.trimmed(), row.values().at(qsizetype(i)).toString());
    }
  }
  return v.trimmed();
}

}  // namespace paveno::store
