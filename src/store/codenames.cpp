/*
 * Looks a reference table up by name and returns its name with its first field whose name begins
 * with No; a null or unknown table, or one without such a field, throws UnknownField.
 */
#include "store/codenames.h"

namespace paveno::store {

CodeNames codeNamesOf(const char* referenceTable) {
  const TableDef* table = referenceTable ? findReferenceTable(QLatin1StringView(referenceTable)) : nullptr;
  if (!table) throw UnknownField("reference", QLatin1StringView(referenceTable ? referenceTable : ""));
  for (const FieldDef& f : table->fields) {
    const QLatin1StringView name(f.name);
    // The first matching field wins, so any later column beginning with No is never returned.
    if (name.startsWith(QLatin1StringView("No"))) return {QLatin1StringView(table->name), name};
  }
  throw UnknownField(table->name, QLatin1StringView("No"));
}

}  // namespace paveno::store
