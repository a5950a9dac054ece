// Every critic by name: the critics' written table (validation/catalogue.h), then each critic a
// field's definition names (CHECK) that the table lacks, run on the field's value alone. It sits
// beside the one-field rules rather than beside the table because only here are both the field
// definitions and the critics seen: the critics know nothing of the store.
#pragma once

#include "validation/catalogue.h"

#include <QStringView>

#include <span>

namespace paveno::consistency {

std::span<const validation::CriticaInfo> criticas();
// Case-insensitive; nullptr for an unknown name.
const validation::CriticaInfo* encontraCritica(QStringView nome);

}  // namespace paveno::consistency
