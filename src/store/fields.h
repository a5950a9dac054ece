// Named constants for every field of the declaration tables, produced from the one field list
// of each table (store/fields/*.def) that also builds the table definitions:
// store::emp::CoCnae2, store::vinc::DaAdmissaoEmpregado, store::resp::CoCpfResponsavel.
#pragma once

#include "base/codigomensagem.h"
#include "base/referencenames.h"
#include "store/tabledef.h"

#include <QStringView>

#include <array>
#include <span>

namespace paveno::store {

#define PAVENO_FIELD_INDEX(name, ...) name,
#define FIELD PAVENO_FIELD_INDEX
#define FLAG PAVENO_FIELD_INDEX
#define UPGRADE PAVENO_FIELD_INDEX
#define LABEL(...)
#define DESCRIPTION(...)
#define SINCE(...)
#define CHECK(...)
#define HELP(...)
#define CAPTION(...)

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
#undef LABEL
#undef DESCRIPTION
#undef SINCE
#undef CHECK
#undef HELP
#undef CAPTION

// What the definitions say of a field besides its column: the message whose text names it in a
// consistency finding, where the description of its code is kept and read from, the schema
// version that brought its column, whether a critic judges it alone, its help topic and the
// caption its box shows on a form (which a report may list it under).
struct FieldNotes {
  const char16_t* label = nullptr;          // four digits of the catalogue; null when no finding names it
  int description = -1;                     // the column keeping the code's description, -1 for none
  const char* descriptionSource = nullptr;  // that description's column in the field's reference table
  int since = 1;                            // the schema version whose upgrade adds the column
  const char* critic = nullptr;             // the name of the critic of CHECK(critic), null for none
  int help = 0;                             // the help context of HELP(n), 0 for none
  const char16_t* caption = nullptr;        // CAPTION("text"): the caption of its box on a form
  bool reported = false;                    // CAPTION("text", reported): the declaration report lists it so
};

namespace detail {
// A label written in the definitions must be a code of the catalogue: anything else stops the build.
consteval const char16_t* catalogued(const char16_t* code) {
  if (code[0] == 0 || code[1] == 0 || code[2] == 0 || code[3] == 0 || code[4] != 0 || !app::noCatalogo(code))
    throw "código de rótulo ausente do catálogo tb8MSG.csv";
  return code;
}
// A column added to an existing table comes with an upgrade of its own: version 4 or later. 1 is
// the first shape, 2 the description columns, 3 the row version; a folder already at 3 runs no
// step 3 again, so a column SINCE(3) would reach new folders and never the existing ones.
inline constexpr int kFirstFieldVersion = 4;
// The second word of CAPTION: nothing, or "reported".
consteval bool reportedCaption(const char* word) {
  if (word[0] == 0) return false;
  const char* expected = "reported";
  for (int i = 0;; ++i) {
    if (word[i] != expected[i]) throw "CAPTION: a segunda palavra, quando há, é reported";
    if (word[i] == 0) return true;
  }
}
consteval int laterVersion(int version) {
  if (version < kFirstFieldVersion) throw "SINCE: uma coluna nova vem com a versão 4 ou posterior";
  return version;
}
}  // namespace detail

// Each field's notes, read off its family's definitions: LABEL, DESCRIPTION, SINCE, CHECK, HELP
// and CAPTION follow on the line of the field they speak of. The description columns of UPGRADE
// lines came with version 2.
#define FIELD(name, ...) at = column::name;
#define FLAG(name) at = column::name;
#define UPGRADE(name, ...) \
  at = column::name;       \
  notes[size_t(at)].since = 2;
#define LABEL(code) notes[size_t(at)].label = detail::catalogued(u"" #code);
#define DESCRIPTION(kept, source)               \
  notes[size_t(at)].description = column::kept; \
  notes[size_t(at)].descriptionSource = #source;
#define SINCE(version) notes[size_t(at)].since = detail::laterVersion(version);
#define CHECK(name) notes[size_t(at)].critic = #name;
#define HELP(context) notes[size_t(at)].help = context;
#define CAPTION(text, ...)              \
  notes[size_t(at)].caption = u"" text; \
  notes[size_t(at)].reported = detail::reportedCaption(#__VA_ARGS__);

namespace resp {
inline constexpr std::array<FieldNotes, size_t(kFieldCount)> kFieldNotes = [] {
  std::array<FieldNotes, size_t(kFieldCount)> notes{};
  [[maybe_unused]] int at = -1;
#include "store/fields/resp.def"
  return notes;
}();
}  // namespace resp
namespace emp {
inline constexpr std::array<FieldNotes, size_t(kFieldCount)> kFieldNotes = [] {
  std::array<FieldNotes, size_t(kFieldCount)> notes{};
  [[maybe_unused]] int at = -1;
#include "store/fields/emp.def"
  return notes;
}();
}  // namespace emp
namespace vinc {
inline constexpr std::array<FieldNotes, size_t(kFieldCount)> kFieldNotes = [] {
  std::array<FieldNotes, size_t(kFieldCount)> notes{};
  [[maybe_unused]] int at = -1;
#include "store/fields/vinc.def"
  return notes;
}();
}  // namespace vinc
namespace imp {
inline constexpr std::array<FieldNotes, size_t(kFieldCount)> kFieldNotes = [] {
  std::array<FieldNotes, size_t(kFieldCount)> notes{};
  [[maybe_unused]] int at = -1;
#include "store/fields/imp.def"
  return notes;
}();
}  // namespace imp

#undef FIELD
#undef FLAG
#undef UPGRADE
#undef LABEL
#undef DESCRIPTION
#undef SINCE
#undef CHECK
#undef HELP
#undef CAPTION

// The notes of a field of the declaration tables; a family without fields (a reference table)
// has none to give.
constexpr std::span<const FieldNotes> fieldNotes(TableFamily family) {
  switch (family) {
    case TableFamily::Resp:
      return resp::kFieldNotes;
    case TableFamily::Emp:
      return emp::kFieldNotes;
    case TableFamily::Vinc:
      return vinc::kFieldNotes;
    case TableFamily::Imp:
      return imp::kFieldNotes;
    case TableFamily::Other:
      break;
  }
  return {};
}
template <TableFamily F>
constexpr const FieldNotes& fieldNotes(Field<F> f) {
  return fieldNotes(F)[size_t(f.index)];
}
// The label code of a field's findings; empty when no finding names it by itself.
template <TableFamily F>
constexpr QStringView label(Field<F> f) {
  const char16_t* l = fieldNotes(f).label;
  return l ? QStringView(l, 4) : QStringView();
}

// The shape the definitions describe: the latest version a column came with (store/schema.h).
constexpr int latestFieldVersion() {
  int latest = 2;
  for (TableFamily family : {TableFamily::Resp, TableFamily::Emp, TableFamily::Vinc, TableFamily::Imp}) {
    for (const FieldNotes& n : fieldNotes(family)) latest = n.since > latest ? n.since : latest;
  }
  return latest;
}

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
