// The SELECT texts of the consistency run, built from the table definitions and the field
// constants; the rows are read through store::Statement.
#pragma once

#include "store/fields.h"

#include <QString>

#include <initializer_list>
#include <span>
#include <vector>

namespace paveno::consistency {

// The SELECT of every field of the table but the description columns (read as empty texts when a
// later field follows them), in definition order, so that column i is field i; an optional tail
// ("WHERE ...", "ORDER BY ...") written by the caller.
QString selectLinha(const store::TableDef& tabela, const QString& cauda);
// How many fields selectLinha reads: up to the last that is no description column.
int camposLidos(const store::TableDef& tabela);

// The SELECT of the given fields, in the order given.
QString selectCampos(const store::TableDef& tabela, std::span<const char* const> nomes, const QString& cauda);
template <store::TableFamily F>
QString selectCampos(const store::TableDef& tabela, std::initializer_list<store::Field<F>> campos,
                     const QString& cauda) {
  std::vector<const char*> nomes;
  for (store::Field<F> c : campos) nomes.push_back(tabela.field(c).name);
  return selectCampos(tabela, nomes, cauda);
}

}  // namespace paveno::consistency
