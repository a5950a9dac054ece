// Showing a rendered report to the person: the preview window "Visualização do Relatório", or
// straight to the printer. Every screen that prints goes through here.
#pragma once

#include "reports/report.h"

#include <QString>

#include <functional>
#include <memory>

class QPrinter;
class QWidget;

namespace paveno::app {
class Interaction;
}

namespace paveno::reports {

class PreviewWindow;

enum class ReportDestination { Preview, Printer };

// What a machine without printers is told: before a preview as a warning (some callers use the
// shorter wording), before printing straight away as an error.
inline const QString kSemImpressoras = QStringLiteral("Não é possível imprimir: não há impressoras instaladas.");
inline const QString kSemImpressorasCurto = QStringLiteral("Não há impressoras instaladas.");

// Where printing meets the machine. The desktop leaves everything empty; tests fill it in to play a
// machine with or without printers and to look at the preview instead of waiting on it, and hand
// it to the screens that show reports (their services or setup carry one).
struct PrintingEnvironment {
  std::function<bool()> printerInstalled;          // QPrinterInfo::availablePrinters() when empty
  std::function<void(PreviewWindow&)> runPreview;  // the window's exec() when empty
  std::function<void(QPrinter&)> preparePrinter;   // the default printer is used as it is when empty
  app::Interaction* ui = nullptr;                  // message boxes when null
};
bool printerInstalled(const PrintingEnvironment& printing = {});

struct ShowOptions {
  // The warning before a preview on a machine without printers.
  QString noPrinterWarning = kSemImpressoras;
  PrintingEnvironment printing;
};

// Opens the report in the preview window (modal, maximised) or sends it to the default printer,
// with the rules for a machine without printers: the preview still opens, with printing disabled,
// after the warning; printing straight away prints nothing after the error. Returns when the
// window closes or the last page went to the printer.
void showReport(QWidget* parent, std::unique_ptr<Report> report,
                ReportDestination destination = ReportDestination::Preview);
void showReport(QWidget* parent, std::unique_ptr<Report> report, ReportDestination destination,
                const ShowOptions& options);

// Paints the pages onto the printer as its settings ask (page range, copies and collation when
// the driver does not make the copies itself), calling onPage before each page. False when the
// printer could not be opened.
bool printReport(const Report& report, QPrinter& printer, const std::function<void(int page)>& onPage = {});

}  // namespace paveno::reports
