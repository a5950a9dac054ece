#include "reports/screens/preview.h"

#include <QDialog>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace paveno::reports {

// A plain reading window until the preview with paging, zoom and printing is in place.
void showReport(QWidget* parent, std::unique_ptr<Report> report, ReportDestination destination) {
  (void)destination;
  if (!report) return;
  QDialog dialog(parent);
  dialog.setWindowTitle(QStringLiteral("Visualização do Relatório"));
  auto* layout = new QVBoxLayout(&dialog);
  auto* view = new QTextBrowser(&dialog);
  view->setHtml(report->html());
  layout->addWidget(view);
  dialog.resize(900, 700);
  dialog.exec();
}

}  // namespace paveno::reports
