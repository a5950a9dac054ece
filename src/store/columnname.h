// A column's name as a constant of the same name, spelt once: PAVENO_COLUMN(NuDisquete) declares
// NuDisquete = "NuDisquete". The work tables' own columns are named this way beside their
// definitions, so that the definition and every reader use one spelling.
#pragma once

#define PAVENO_COLUMN(column) inline constexpr char column[] = #column;
