// The main window's print commands: "Imprimir > Declaração", the tool-bar print button, and the
// layout chart's "Visualizar Cartela" and "Emitir Cartela".
#pragma once

#include "base/sharedvalues.h"
#include "ui/preview.h"

class QSqlDatabase;
class QWidget;

namespace paveno::app {
class MainWindow;
class MessageCatalogue;
class Session;
}  // namespace paveno::app

namespace paveno::reports {

// The file layout chart "Cartela", to the preview (after the short no-printer warning when the
// machine has none) or to the printer, headed with the version and base year of `values`.
void printLayoutChart(QWidget* parent, const QSqlDatabase& db, const app::MessageCatalogue& catalogue,
                      const app::SharedValues& values, ReportDestination destination,
                      const PrintingEnvironment& printing = {});

// Attaches the print commands to the main window's menu entries and tool-bar button; their
// reports go to the printers of `printing` (the machine's when empty) and read the run's values
// from the window.
void attachPrintCommands(app::MainWindow& window, app::Session& session, const PrintingEnvironment& printing = {});

}  // namespace paveno::reports
