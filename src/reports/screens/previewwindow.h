// The preview window "Visualização do Relatório": one page at a time at the chosen zoom, paging,
// printing through the system's print dialog, printer set-up and saving as PDF or plain text.
#pragma once

#include "reports/report.h"

#include <QDialog>

#include <memory>

class QComboBox;
class QLabel;
class QPrinter;
class QScrollArea;
class QSpinBox;
class QStatusBar;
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
  int pageCount() const { return report_->pageCount(); }
  int zoom() const { return zoom_; }
  bool printingAllowed() const { return printingAllowed_; }
  QString statusText() const;

  void goToPage(int number);  // clamped to the report's pages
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
  void showStatus(const QString& text);
  QPrinter& printer();

  std::unique_ptr<Report> report_;
  bool printingAllowed_;
  app::Interaction& ui_;
  std::unique_ptr<QPrinter> printer_;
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
