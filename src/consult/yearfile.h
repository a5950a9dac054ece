// The year-file consultation: a declaration file analysed into the staging tables and shown
// read-only.
#pragma once

#include <QString>

class QWidget;

namespace paveno::ui {
struct FileScreenServices;
}

namespace paveno::consult {

// Analyses the file (with progress and Cancel) and opens its consultation, or the fault screen
// when its structure is wrong. receiptCode is the "Nº CREA" of its receipt (a single space
// without one).
void consultFile(const ui::FileScreenServices& services, QWidget* parent, const QString& path,
                 const QString& receiptCode = QStringLiteral(" "));

}  // namespace paveno::consult
