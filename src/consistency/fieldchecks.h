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

// Verificacao<F, i> of a field with CHECK(critic): `campo` the field, `critica` the critic and
// `nome` its name. Empty for a field without one.
template <store::TableFamily F, int I>
struct Verificacao {};

// Each line of a definition closes the struct of the line before and opens its own field's; the
// first line closes an opening struct of no use.
#define FIELD(name, ...) PAVENO_NEXT_FIELD(name)
#define FLAG(name) PAVENO_NEXT_FIELD(name)
#define UPGRADE(name, ...) PAVENO_NEXT_FIELD(name)
#define LABEL(...)
#define DESCRIPTION(...)
#define SINCE(...)
#define HELP(...)
#define CAPTION(...)
#define CHECK(critic)                      \
  static constexpr auto critica = &critic; \
  static constexpr const char* nome = #critic;

#define PAVENO_NEXT_FIELD(name)                                             \
  }                                                                         \
  ;                                                                         \
  template <>                                                               \
  struct Verificacao<store::TableFamily::Resp, store::resp::column::name> { \
    static constexpr auto campo = store::resp::name;
struct AberturaResp {
#include "store/fields/resp.def"
};
#undef PAVENO_NEXT_FIELD

#define PAVENO_NEXT_FIELD(name)                                           \
  }                                                                       \
  ;                                                                       \
  template <>                                                             \
  struct Verificacao<store::TableFamily::Emp, store::emp::column::name> { \
    static constexpr auto campo = store::emp::name;
struct AberturaEmp {
#include "store/fields/emp.def"
};
#undef PAVENO_NEXT_FIELD

#define PAVENO_NEXT_FIELD(name)                                             \
  }                                                                         \
  ;                                                                         \
  template <>                                                               \
  struct Verificacao<store::TableFamily::Vinc, store::vinc::column::name> { \
    static constexpr auto campo = store::vinc::name;
struct AberturaVinc {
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
concept Verificado = requires {
  Verificacao<F, I>::critica;
};

// Whether the field's critic reads the reference lists.
template <store::TableFamily F, int I>
requires Verificado<F, I>
inline constexpr bool kLeReferencia =
    std::is_invocable_v<decltype(Verificacao<F, I>::critica), const validation::ReferenceLookup&, QStringView>;

// The critic's answer for a value of the field.
template <store::TableFamily F, int I>
requires Verificado<F, I> QString verifica(const validation::ReferenceLookup& ref, QStringView valor) {
  if constexpr (kLeReferencia<F, I>) {
    return Verificacao<F, I>::critica(ref, valor);
  } else {
    return Verificacao<F, I>::critica(valor);
  }
}

// Calls visita(std::integral_constant<int, i>) for each field of the family with a critic, in
// definition order.
template <store::TableFamily F, class Visita>
void paraCadaVerificado(Visita&& visita) {
  [&]<int... I>(std::integer_sequence<int, I...>) {
    (
        [&] {
          if constexpr (Verificado<F, I>) visita(std::integral_constant<int, I>{});
        }(),
        ...);
  }
  (std::make_integer_sequence<int, store::fieldCount(F)>{});
}

// The critic of a field named at run time (a form's binding), null for a field without one.
using CriticaDeCampo = QString (*)(const validation::ReferenceLookup&, QStringView);
template <store::TableFamily F>
CriticaDeCampo criticaDe(store::Field<F> campo) {
  static const auto kPorCampo = [] {
    std::array<CriticaDeCampo, size_t(store::fieldCount(F))> porCampo{};
    paraCadaVerificado<F>([&](auto i) { porCampo[size_t(i())] = &verifica<F, decltype(i)::value>; });
    return porCampo;
  }();
  return kPorCampo[size_t(campo.index)];
}

}  // namespace paveno::consistency
