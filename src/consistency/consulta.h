// The SELECT texts of the consistency run, built from the field lists it reads; the rows are read
// through store::Statement.
#pragma once

#include <QString>

#include <span>

namespace paveno::consistency {

// The SELECT of the named fields of a table (names checked against the table's definition), with
// an optional tail ("WHERE ...", "ORDER BY ...") written by the caller.
QString selectCampos(const char* tabela, std::span<const char* const> nomes, const QString& cauda);

}  // namespace paveno::consistency
