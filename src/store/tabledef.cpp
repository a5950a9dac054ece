// Field lists of the declaration tables, in stored order.
//
// Value conventions shared by every text field below:
// - codes, numbers and dates hold digits only, never mask punctuation; dates are DDMMYYYY,
//   day-and-month dates DDMM;
// - an inscription is 14 characters: CNPJ as its 14 digits, CEI as "00" + 12 digits, CPF as
//   "000" + 11 digits; its type code is "1" CNPJ, "3" CEI, "4" CPF;
// - amounts (Va...) are centavos, digits only, zero-filled to the field width (8 or 9);
//   an empty amount and an all-zero amount both mean zero;
// - yes/no choices are "1" yes and "2" no;
// - names and addresses are upper case, e-mail addresses lower case;
// - Txt... columns repeat the description of a coded field so that reports need no lookup.
#include "store/tabledef.h"

#include "store/fields.h"

#include <QtGlobal>

#include <array>

namespace paveno::store {
namespace {

// The field lists live in store/fields/*.def, which also give store/fields.h its constants.
#define FIELD(name, width, kind, load, ...)                                                                        \
  {#name,         width, FieldKind::Text, false, app::ValueShape{app::ValueKind::kind __VA_OPT__(, ) __VA_ARGS__}, \
   LoadRule::load},
#define FLAG(name) {#name, 0, FieldKind::Boolean, false, app::ValueShape{app::ValueKind::Flag}},
// The Txt... columns repeat a code's description.
#define UPGRADE(name, width) {#name, width, FieldKind::Text, true, app::ValueShape{app::ValueKind::Text}},
// The rest of a field's line is store::fieldNotes' (store/fields.h); the version its column came
// with is copied from there below.
#define LABEL(...)
#define DESCRIPTION(...)
#define SINCE(...)
#define CHECK(...)
#define HELP(...)
#define CAPTION(...)

constexpr FieldDef kRespLines[] = {
#include "store/fields/resp.def"
};

constexpr FieldDef kEmpLines[] = {
#include "store/fields/emp.def"
};

constexpr FieldDef kVincLines[] = {
#include "store/fields/vinc.def"
};

constexpr FieldDef kImpLines[] = {
#include "store/fields/imp.def"
};

#undef FIELD
#undef FLAG
#undef UPGRADE
#undef LABEL
#undef DESCRIPTION
#undef SINCE
#undef CHECK
#undef HELP
#undef CAPTION

template <size_t N>
constexpr std::array<FieldDef, N> withVersions(const FieldDef (&lines)[N], std::span<const FieldNotes> notes) {
  std::array<FieldDef, N> fields{};
  for (size_t i = 0; i < N; ++i) {
    fields[i] = lines[i];
    fields[i].since = notes[i].since;
  }
  return fields;
}

constexpr auto kResp = withVersions(kRespLines, resp::kFieldNotes);
constexpr auto kEmp = withVersions(kEmpLines, emp::kFieldNotes);
constexpr auto kVinc = withVersions(kVincLines, vinc::kFieldNotes);
constexpr auto kImp = withVersions(kImpLines, imp::kFieldNotes);

static_assert(std::size(kResp) == size_t(resp::kFieldCount));
static_assert(std::size(kEmp) == size_t(emp::kFieldCount));
static_assert(std::size(kVinc) == size_t(vinc::kFieldCount));
static_assert(std::size(kImp) == size_t(imp::kFieldCount));

constexpr const char* kEmpKey[] = {"AnBase", "CoCgcCeiEstabelecimento", "NuPrefixoEstabelecimento"};
constexpr const char* kVincKey[] = {
    "AnBase",      "CoCgcCeiEstabelecimento", "NuPrefixoEstabelecimento", "CoPisPasepEmpregado", "DaAdmissaoEmpregado",
    "NoEmpregado", "NuSequencialRegistro"};

const TableDef kBd8Resp{"BD8Resp", kResp, {}, TableFamily::Resp};
const TableDef kBd8Emp{"BD8Emp", kEmp, kEmpKey, TableFamily::Emp};
const TableDef kBd8Vinc{"BD8Vinc", kVinc, kVincKey, TableFamily::Vinc};
const TableDef kTe8Resp{"Te8Resp", kResp, {}, TableFamily::Resp};
const TableDef kTe8Emp{"Te8Emp", kEmp, {}, TableFamily::Emp};
const TableDef kTe8Vinc{"Te8Vinc", kVinc, {}, TableFamily::Vinc};
const TableDef kTe8Imp{"te8imp", kImp, {}, TableFamily::Imp};

const TableDef* const kDeclarationTables[] = {&kBd8Resp, &kBd8Emp, &kBd8Vinc, &kTe8Resp, &kTe8Emp, &kTe8Vinc, &kTe8Imp};

}  // namespace

namespace {

// Field names are ASCII: compare them folding A-Z only, which is many times cheaper than the
// general case-insensitive comparison (fields are read by name for every reference lookup).
// Anything else takes the general comparison.
bool sameFieldName(QAnyStringView wanted, const char* name) {
  const qsizetype length = qsizetype(qstrlen(name));
  bool ascii = true;
  bool equal = true;
  wanted.visit([&](auto v) {
    qsizetype i = 0;
    for (auto it = v.begin(); it != v.end(); ++it, ++i) {
      char16_t c = char16_t(QChar(*it).unicode());
      if (c >= 0x80) {
        ascii = false;
        return;
      }
      if (!equal || i >= length) {
        equal = false;
        continue;
      }
      char16_t n = char16_t(uchar(name[i]));
      if (c >= u'a' && c <= u'z') c = char16_t(c - 32);
      if (n >= u'a' && n <= u'z') n = char16_t(n - 32);
      equal = c == n;
    }
    equal = equal && i == length;
  });
  if (ascii) return equal;
  return QAnyStringView::compare(wanted, QLatin1StringView(name), Qt::CaseInsensitive) == 0;
}

}  // namespace

int TableDef::indexOf(QAnyStringView fieldName) const {
  for (size_t i = 0; i < fields.size(); ++i) {
    if (sameFieldName(fieldName, fields[i].name)) return int(i);
  }
  return -1;
}

const FieldDef* TableDef::field(QAnyStringView fieldName) const {
  const int i = indexOf(fieldName);
  return i < 0 ? nullptr : &fields[size_t(i)];
}

int TableDef::requireIndex(QAnyStringView fieldName) const {
  const int i = indexOf(fieldName);
  if (i < 0) throw UnknownField(name, fieldName);
  return i;
}

int TableDef::width(QAnyStringView fieldName) const { return fields[size_t(requireIndex(fieldName))].width; }

UnknownField::UnknownField(const char* table, QAnyStringView field)
    : std::invalid_argument(QStringLiteral("campo desconhecido %1 na tabela %2")
                                .arg(field.toString(), QLatin1StringView(table))
                                .toStdString()) {}

QStringList TableDef::fieldNames() const {
  QStringList names;
  names.reserve(qsizetype(fields.size()));
  for (const FieldDef& f : fields) names << QLatin1StringView(f.name);
  return names;
}

const TableDef& bd8Resp() { return kBd8Resp; }
const TableDef& bd8Emp() { return kBd8Emp; }
const TableDef& bd8Vinc() { return kBd8Vinc; }
const TableDef& te8Resp() { return kTe8Resp; }
const TableDef& te8Emp() { return kTe8Emp; }
const TableDef& te8Vinc() { return kTe8Vinc; }
const TableDef& te8Imp() { return kTe8Imp; }

std::span<const TableDef* const> declarationTables() { return kDeclarationTables; }

}  // namespace paveno::store
