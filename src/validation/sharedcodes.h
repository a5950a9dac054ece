// Codes of the declaration that the critics, the consistency rules and the screens all compare
// against; one definition so that they never drift apart.
#pragma once

#include <QStringView>

namespace paveno::validation {

// The public account into which unpaid union tax goes. It is no head office, yet it is accepted
// as the union-tax entity, and an establishment that names it has paid no union tax of its own.
inline constexpr QStringView kContaSindicalPublica = u"52847193004101";

}  // namespace paveno::validation
