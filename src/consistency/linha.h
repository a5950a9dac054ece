// A row as the consistency run reads it: every field of the table but the description columns
// that only reports use, in definition order, NULL read as empty. Rules index it with the
// table's field constants (est[emp::CoCnae2], vin[vinc::CoPisPasepEmpregado]), so a row of one
// table cannot be read with a field of another.
#pragma once

#include "consistency/consulta.h"
#include "store/fields.h"

#include <QString>

#include <span>
#include <vector>

namespace paveno::consistency {

namespace resp = store::resp;
namespace emp = store::emp;
namespace vinc = store::vinc;

template <store::TableFamily F>
class Linha {
 public:
  Linha() : valores_(size_t(store::fieldCount(F))) {}
  const QString& operator[](store::Field<F> campo) const { return valores_[size_t(campo.index)]; }
  // The n fields from primeiro on, in definition order (the twelve months of a link's pay).
  std::span<const QString> seguidos(store::Field<F> primeiro, size_t n) const {
    return std::span<const QString>(valores_).subspan(size_t(primeiro.index), n);
  }
  // The slots selectLinha's columns fill: the first camposLidos(tabela) fields of the table.
  std::span<QString> lidos(const store::TableDef& tabela) {
    return std::span<QString>(valores_).first(size_t(camposLidos(tabela)));
  }

 private:
  std::vector<QString> valores_;
};

using LinhaResp = Linha<store::TableFamily::Resp>;
using LinhaEmp = Linha<store::TableFamily::Emp>;
using LinhaVinc = Linha<store::TableFamily::Vinc>;

}  // namespace paveno::consistency
