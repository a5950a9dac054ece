// The critic that judges a field by itself, named by CHECK(critic) on the field's line of the
// definitions (store/fields/*.def). The consistency run gives every such field its one-field rule
// and the list of critics by name (criticcatalogue.h) registers the critic from here, so a new
// field with its critic needs no line in either. Here rather than beside the critics: only above
// both are the field definitions and the critics seen together, and the critics never include the
// store.
#pragma once

#include "store/fields.h"
#include "validation/address.h"
#include "validation/contract.h"
#include "validation/establishment.h"
#include "validation/hours.h"
#include "validation/identifiers.h"
#include "validation/leave.h"
#include "validation/linkidentity.h"
#include "validation/pay.h"
#include "validation/referencelookup.h"
#include "validation/responsible.h"
#include "validation/termination.h"
#include "validation/thirteenth.h"
#include "validation/unionentities.h"

#include <QString>
#include <QStringView>

#include <array>
#include <type_traits>
#include <utility>

namespace paveno::consistency {

// FieldCheck<F, i> of a field with CHECK(critic): `field` the field, `critic` the critic and
// `criticName` its name. Empty for a field without one.
template <store::TableFamily F, int I>
struct FieldCheck {};

// Each line of a definition closes the struct of the line before and opens its own field's; the
// first line closes an opening struct of no use (Opening*).
#define FIELD(name, ...) PAVENO_NEXT_FIELD(name)
#define FLAG(name) PAVENO_NEXT_FIELD(name)
#define UPGRADE(name, ...) PAVENO_NEXT_FIELD(name)
#define LABEL(...)
#define DESCRIPTION(...)
#define SINCE(...)
#define HELP(...)
#define CAPTION(...)
#define CHECK(fn)                                 \
  static constexpr auto critic = &validation::fn; \
  static constexpr const char* criticName = #fn;

#define PAVENO_NEXT_FIELD(name)                                            \
  }                                                                        \
  ;                                                                        \
  template <>                                                              \
  struct FieldCheck<store::TableFamily::Resp, store::resp::column::name> { \
    static constexpr auto field = store::resp::name;
struct OpeningResp {
#include "store/fields/resp.def"
};
#undef PAVENO_NEXT_FIELD

#define PAVENO_NEXT_FIELD(name)                                          \
  }                                                                      \
  ;                                                                      \
  template <>                                                            \
  struct FieldCheck<store::TableFamily::Emp, store::emp::column::name> { \
    static constexpr auto field = store::emp::name;
struct OpeningEmp {
#include "store/fields/emp.def"
};
#undef PAVENO_NEXT_FIELD

#define PAVENO_NEXT_FIELD(name)                                            \
  }                                                                        \
  ;                                                                        \
  template <>                                                              \
  struct FieldCheck<store::TableFamily::Vinc, store::vinc::column::name> { \
    static constexpr auto field = store::vinc::name;
struct OpeningVinc {
#include "store/fields/vinc.def"
};
#undef PAVENO_NEXT_FIELD

#undef FIELD
#undef FLAG
#undef UPGRADE
#undef LABEL
#undef DESCRIPTION
#undef SINCE
#undef HELP
#undef CAPTION
#undef CHECK

template <store::TableFamily F, int I>
concept Checked = requires {
  FieldCheck<F, I>::critic;
};

// Whether the field's critic reads the reference lists.
template <store::TableFamily F, int I>
requires Checked<F, I>
inline constexpr bool kReadsReference =
    std::is_invocable_v<decltype(FieldCheck<F, I>::critic), const validation::ReferenceLookup&, QStringView>;

// The critic's answer for a value of the field.
template <store::TableFamily F, int I>
requires Checked<F, I> QString checkField(const validation::ReferenceLookup& ref, QStringView value) {
  if constexpr (kReadsReference<F, I>) {
    return FieldCheck<F, I>::critic(ref, value);
  } else {
    return FieldCheck<F, I>::critic(value);
  }
}

// Calls visit(std::integral_constant<int, i>) for each field of the family with a critic, in
// definition order.
template <store::TableFamily F, class Visit>
void forEachCheckedField(Visit&& visit) {
  [&]<int... I>(std::integer_sequence<int, I...>) {
    (
        [&] {
          if constexpr (Checked<F, I>) visit(std::integral_constant<int, I>{});
        }(),
        ...);
  }
  (std::make_integer_sequence<int, store::fieldCount(F)>{});
}

// The critic of a field named at run time (a form's binding), null for a field without one.
using FieldCritic = QString (*)(const validation::ReferenceLookup&, QStringView);
template <store::TableFamily F>
FieldCritic criticOf(store::Field<F> field) {
  static const auto kByField = [] {
    std::array<FieldCritic, size_t(store::fieldCount(F))> byField{};
    forEachCheckedField<F>([&](auto i) { byField[size_t(i())] = &checkField<F, decltype(i)::value>; });
    return byField;
  }();
  return kByField[size_t(field.index)];
}

}  // namespace paveno::consistency
