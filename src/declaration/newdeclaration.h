// The values a new establishment row of the base year starts with, and what a new prefix takes
// over from an establishment of the same inscription that already exists.
#pragma once

#include "store/record.h"

namespace paveno::declaration {

// The row the new-declaration screen starts editing: base year, "with employees", no linked
// CEI, active in the base year.
store::Record newEstablishmentRow(const QString& anBase);

// The defaults Ok writes: placeholders for every field the establishment form fills later.
// Inscription and linked CEI are zero-padded to 14 (a blank linked CEI becomes fourteen zeros).
void applyNewDeclarationDefaults(store::Record& emp);

// Copies identification, address, economic, PAT and union data from the existing
// establishment; link counts start at zero, the in-use marker at "0"; contribution amounts are
// not copied (they start at zero).
void takeOverEstablishment(store::Record& emp, const store::Record& existing);

}  // namespace paveno::declaration
