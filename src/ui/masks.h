// The display patterns of the entry screens ('9' = one digit, anything else shown as it is),
// defined once for every form.
#pragma once

#include <QString>

namespace paveno::ui::masks {

inline const QString kCnpjMask = QStringLiteral("99.999.999/9999-99");
inline const QString kCeiMask = QStringLiteral("99999.99999-99");
inline const QString kCpfMask = QStringLiteral("999.999.999-99");
inline const QString kCepMask = QStringLiteral("99999-999");
inline const QString kMunicipioMask = QStringLiteral("99-99999");
inline const QString kCnaeMask = QStringLiteral("99.99-9/99");

}  // namespace paveno::ui::masks
