/*
 * Sends a report either straight to the default printer or to a modal preview window, using the
 * PrintingEnvironment hooks, when set, to decide whether a printer exists, to adjust the printer
 * and to run the preview. printReport turns the printer's page range, copy count and collation
 * into a flat list of page numbers and paints each one on its own sheet. Both routes of showReport
 * report failures through an Interaction, which is the caller's or a local QtInteraction.
 */
#include "ui/preview.h"

#include "ui/previewwindow.h"
#include "ui/qtinteraction.h"

#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProgressDialog>

namespace paveno::reports {

bool printerInstalled(const PrintingEnvironment& env) {
  // A set hook replaces the system's printer list entirely.
  if (env.printerInstalled) return env.printerInstalled();
  return !QPrinterInfo::availablePrinterNames().isEmpty();
}

bool printReport(const Report& report, QPrinter& printer, const std::function<void(int page)>& onPage) {
  int de = 1;
  int ate = report.pageCount();
  // fromPage 0 means no range was chosen; toPage is capped at the report's count.
  if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
    de = qMax(1, printer.fromPage());
    if (printer.toPage() > 0) ate = qMin(ate, printer.toPage());
  }
  // A driver that makes the copies itself gets each page once; otherwise the copies are painted
  // here, whole sets one after the other when collated, each page repeated when not.
  const int copias = printer.supportsMultipleCopies() ? 1 : qMax(1, printer.copyCount());
  const bool agrupadas = printer.collateCopies();
  std::vector<int> ordem;
  // Pages 2 to 3 with 2 copies give 2,3,2,3 when collated and 2,2,3,3 when not.
  for (int externo = 0; externo < (agrupadas ? copias : ate - de + 1); ++externo) {
    for (int interno = 0; interno < (agrupadas ? ate - de + 1 : copias); ++interno) {
      ordem.push_back(de + (agrupadas ? interno : externo));
    }
  }
  QPainter painter;
  if (!painter.begin(&printer)) return false;
  // The rectangle starts at the origin and takes only the size of the printable area.
  const QRectF area(QPointF(0, 0), printer.pageLayout().paintRectPixels(printer.resolution()).size());
  bool primeira = true;
  for (int n : ordem) {
    // Every sheet after the first needs a new page first.
    if (!primeira && !printer.newPage()) return false;
    primeira = false;
    if (onPage) onPage(n);
    report.paintPage(painter, area, n);
  }
  return painter.end();
}

void showReport(QWidget* parent, std::unique_ptr<Report> report, ReportDestination destination) {
  showReport(parent, std::move(report), destination, ShowOptions());
}

void showReport(QWidget* parent, std::unique_ptr<Report> report, ReportDestination destination,
                const ShowOptions& options) {
  if (!report) return;
  const PrintingEnvironment& env = options.printing;
  // Owns the fallback so the ui pointer stays valid until showReport returns.
  std::unique_ptr<app::QtInteraction> caixas;
  app::Interaction* ui = env.ui;
  if (!ui) {
    caixas = std::make_unique<app::QtInteraction>(parent);
    ui = caixas.get();
  }
  const bool impressora = printerInstalled(env);

  if (destination == ReportDestination::Printer) {
    if (!impressora) {
      ui->show(app::DialogKind::Error, kSemImpressoras);
      return;
    }
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(report->header().titulo);
    printer.setPageSize(QPageSize(QPageSize::A4));
    if (env.preparePrinter) env.preparePrinter(printer);
    QProgressDialog progresso(parent);
    progresso.setWindowTitle(report->header().titulo);
    progresso.setCancelButton(nullptr);
    progresso.setRange(0, report->pageCount());
    progresso.setMinimumDuration(0);
    // The bar follows the page number, so with several copies it steps back for each new copy or
    // set.
    const bool ok = printReport(*report, printer, [&progresso](int n) {
      progresso.setLabelText(QStringLiteral("Imprimindo página %1").arg(n));
      progresso.setValue(qMin(progresso.maximum(), n));
    });
    progresso.close();
    if (!ok) ui->show(app::DialogKind::Warning, QStringLiteral("Não foi possível imprimir o relatório."));
    return;
  }

  // Without a printer the report can still be read and saved to a file.
  if (!impressora) ui->show(app::DialogKind::Warning, options.noPrinterWarning);
  // The window takes ownership of the report.
  PreviewWindow window(std::move(report), impressora, *ui, parent);
  if (env.runPreview) {
    env.runPreview(window);
  } else {
    window.setWindowState(Qt::WindowMaximized);
    window.exec();
  }
}

}  // namespace paveno::reports
