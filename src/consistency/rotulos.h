// What the label of a finding names: a finding records each field it concerns with the code of
// the message whose text names that field (te8errwa's lbl) and the field's stored value. The
// reports show that value as the field's own kind shows it.
#pragma once

#include "base/valueformat.h"

#include <QStringView>

namespace paveno::consistency {

// The shape of the field a label names; ValueKind::Unset for a label that names no single
// field (a count, a text of the rule) or one shown as stored. Inscriptions come back as
// ValueKind::Inscription: the finding's row carries their type.
app::ValueShape formaDoRotulo(QStringView rotulo);

}  // namespace paveno::consistency
