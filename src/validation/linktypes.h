// The fixed lists of employment-link types several critic families consult; each list lives
// here and nowhere else. Link types are compared as stored, two digits ("10", "55").
#pragma once

#include <QStringView>

namespace paveno::validation {

// Statutory and similar links (30, 31, 35, 95, 96, 97): no minimum-wage or union-tax rules.
bool VinculoIsento(QStringView tipo);
// Links that must carry a contract salary.
bool VinculoExigeSalario(QStringView tipo);
// Link types an establishment may declare by inscription type: CNPJ and CEI.
bool VinculoDeCnpj(QStringView tipo);
bool VinculoDeCei(QStringView tipo);
// Links public administration may declare (30, 31, 35, 96, 97).
bool VinculoPublico(QStringView tipo);

}  // namespace paveno::validation
