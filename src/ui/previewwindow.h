// The preview window "Visualização do Relatório": one page at a time at the chosen zoom, paging,
// printing through the system's print dialog, printer set-up and saving as PDF or plain text.
// A report still being laid out (ReportEngine::start) opens at its first page; the rest is laid
// out between the person's events, and a page, the printer or a file not yet laid out is waited
// for, with its progress and Cancel.
#pragma once

#include "reports/report.h"

#include <QDialog>

#include <limits>
#include <memory>

class QComboBox;
class QLabel;
class QPrinter;
class QScrollArea;
class QSpinBox;
class QStatusBar;
class QTimer;
class QToolButton;

namespace paveno::app {
class Interaction;
}

namespace paveno::reports {

class PreviewWindow : public QDialog {
  Q_OBJECT
 public:
  // With printingAllowed false the print and printer set-up buttons stay disabled (no printer
  // installed); saving to a file is always offered.
  PreviewWindow(std::unique_ptr<Report> report, bool printingAllowed, app::Interaction& ui, QWidget* parent = nullptr);
  ~PreviewWindow() override;

  static QList<int> zoomSteps();  // percentages offered

  const Report& report() const { return *report_; }
  int page() const { return page_; }
  // The report's pages; while they are still being counted, those laid out so far.
  int pageCount() const { return report_->complete() ? report_->pageCount() : report_->pagesReady(); }
  bool counting() const { return !report_->complete(); }
  int zoom() const { return zoom_; }
  bool printingAllowed() const { return printingAllowed_; }
  QString statusText() const;

  // Clamped to the report's pages; a page not laid out yet is waited for (a wait the person
  // stops leaves the page shown as it was).
  void goToPage(int number);
  void setZoom(int percent);  // clamped to the offered range
  void zoomIn();
  void zoomOut();

  // Writes the report as PDF or, for a name ending in .txt, as plain text; tells the person when
  // the file cannot be written. A PDF shows its progress page by page with Cancel; a save
  // cancelled leaves no file and returns false.
  bool saveAs(const QString& path);
  // Prints on a printer already set up (what the print dialog leads to).
  bool printOn(QPrinter& printer);

  // The person's commands behind the buttons.
  void choosePrint();
  void chooseSetup();
  void chooseSave();

 signals:
  void statusShown(const QString& text);

 protected:
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  // PgDn, PgUp, Down, Up on the page: scrolls it, or goes on to the next or previous page.
  bool readingKey(int key);

 private:
  void render();
  void showPosition();  // the page box, the buttons, the count and the status
  void showCounted();   // the same once the count may be known, drawing the page again for it
  void showStatus(const QString& text);
  QPrinter& printer();
  // One slice of the layout still to do, between the person's events.
  void layOutMore();
  // Lays the report out up to page `number` (kEveryPage: to its end), showing the progress with
  // Cancel when it takes a while; false when the person stopped it or closed the window.
  bool waitForPages(int number);
  static constexpr int kEveryPage = std::numeric_limits<int>::max();

  std::unique_ptr<Report> report_;
  bool printingAllowed_;
  app::Interaction& ui_;
  std::unique_ptr<QPrinter> printer_;
  QTimer* layout_ = nullptr;
  bool waiting_ = false;            // a wait for pages is laying the report out
  bool drawnWithoutTotal_ = false;  // the page shown says "de ..." in its header
  int page_ = 1;
  int zoom_ = 100;
  QToolButton* first_ = nullptr;
  QToolButton* previous_ = nullptr;
  QToolButton* next_ = nullptr;
  QToolButton* last_ = nullptr;
  QSpinBox* pageBox_ = nullptr;
  QLabel* pageOf_ = nullptr;
  QComboBox* zoomBox_ = nullptr;
  QScrollArea* scroll_ = nullptr;
  QLabel* sheet_ = nullptr;
  QStatusBar* status_ = nullptr;
};

}  // namespace paveno::reports
