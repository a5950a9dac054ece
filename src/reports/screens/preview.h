// Showing a rendered report to the person: the preview window "Visualização do Relatório", or
// straight to the printer. Every screen that prints goes through here.
#pragma once

#include "reports/report.h"

#include <memory>

class QWidget;

namespace paveno::reports {

enum class ReportDestination { Preview, Printer };

// Opens the report in the preview window (modal, maximised) or sends it to the printer, with the
// rules for a machine without printers. Returns when the window closes.
void showReport(QWidget* parent, std::unique_ptr<Report> report,
                ReportDestination destination = ReportDestination::Preview);

}  // namespace paveno::reports
