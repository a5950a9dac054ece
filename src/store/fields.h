// Named constants for every field of the declaration tables, produced from the one field list
// of each table (store/fields/*.def) that also builds the table definitions:
// store::emp::CoCnae2, store::vinc::DaAdmissaoEmpregado, store::resp::CoCpfResponsavel.
#pragma once

#include "store/tabledef.h"

namespace paveno::store {

#define PAVENO_FIELD_INDEX(name, ...) name,
#define FIELD PAVENO_FIELD_INDEX
#define FLAG PAVENO_FIELD_INDEX
#define UPGRADE PAVENO_FIELD_INDEX

namespace resp::column {
enum : int {
#include "store/fields/resp.def"
  kCount
};
}  // namespace resp::column
namespace emp::column {
enum : int {
#include "store/fields/emp.def"
  kCount
};
}  // namespace emp::column
namespace vinc::column {
enum : int {
#include "store/fields/vinc.def"
  kCount
};
}  // namespace vinc::column
namespace imp::column {
enum : int {
#include "store/fields/imp.def"
  kCount
};
}  // namespace imp::column

#undef FIELD
#undef FLAG
#undef UPGRADE

#define PAVENO_FIELD_CONSTANT(name, width, ...) \
  inline constexpr Field<kFamily> name{column::name, #name, width, app::ValueShape{__VA_ARGS__}};
#define FIELD(name, width, kind, load, ...) \
  PAVENO_FIELD_CONSTANT(name, width, app::ValueKind::kind __VA_OPT__(, ) __VA_ARGS__)
#define FLAG(name) PAVENO_FIELD_CONSTANT(name, 0, app::ValueKind::Flag)
#define UPGRADE(name, width) PAVENO_FIELD_CONSTANT(name, width, app::ValueKind::Text)

namespace resp {
inline constexpr TableFamily kFamily = TableFamily::Resp;
using FieldId = Field<kFamily>;
inline constexpr int kFieldCount = column::kCount;
#include "store/fields/resp.def"
}  // namespace resp
namespace emp {
inline constexpr TableFamily kFamily = TableFamily::Emp;
using FieldId = Field<kFamily>;
inline constexpr int kFieldCount = column::kCount;
#include "store/fields/emp.def"
}  // namespace emp
namespace vinc {
inline constexpr TableFamily kFamily = TableFamily::Vinc;
using FieldId = Field<kFamily>;
inline constexpr int kFieldCount = column::kCount;
#include "store/fields/vinc.def"
}  // namespace vinc
namespace imp {
inline constexpr TableFamily kFamily = TableFamily::Imp;
using FieldId = Field<kFamily>;
inline constexpr int kFieldCount = column::kCount;
#include "store/fields/imp.def"
}  // namespace imp

#undef FIELD
#undef FLAG
#undef UPGRADE
#undef PAVENO_FIELD_CONSTANT

// Number of fields of a family's tables.
constexpr int fieldCount(TableFamily family) {
  switch (family) {
    case TableFamily::Resp:
      return resp::kFieldCount;
    case TableFamily::Emp:
      return emp::kFieldCount;
    case TableFamily::Vinc:
      return vinc::kFieldCount;
    case TableFamily::Imp:
      return imp::kFieldCount;
    case TableFamily::Other:
      break;
  }
  return 0;
}

namespace vinc {
// The twelve monthly amounts and worked hours, January first.
inline constexpr FieldId kMonthlyAmounts[12] = {VaJaneiroEmpregado, VaFevereiroEmpregado, VaMarcoEmpregado,
                                                VaAbrilEmpregado,   VaMaioEmpregado,      VaJunhoEmpregado,
                                                VaJulhoEmpregado,   VaAgostoEmpregado,    VaSetembroEmpregado,
                                                VaOutubroEmpregado, VaNovembroEmpregado,  VaDezembroEmpregado};
inline constexpr FieldId kMonthlyHours[12] = {HoTrabalhadasJaneiro, HoTrabalhadasFevereiro, HoTrabalhadasMarco,
                                              HoTrabalhadasAbril,   HoTrabalhadasMaio,      HoTrabalhadasJunho,
                                              HoTrabalhadasJulho,   HoTrabalhadasAgosto,    HoTrabalhadasSetembro,
                                              HoTrabalhadasOutubro, HoTrabalhadasNovembro,  HoTrabalhadasDezembro};
}  // namespace vinc
#undef PAVENO_FIELD_INDEX

}  // namespace paveno::store
