// "Indexar Arquivos": rebuilds every index of the data folder on request, after a power cut or
// any other interruption that may have left an index out of step with its table.
#pragma once

#include "base/interaction.h"

#include <QDialog>
#include <QString>

class QLabel;
class QProgressBar;
class QPushButton;

namespace paveno::app {

class ReindexScreen : public QDialog {
  Q_OBJECT
 public:
  // ui shows the busy-table, damaged-table, success and failure messages.
  ReindexScreen(QString dataDir, Interaction& ui, QWidget* parent = nullptr);

  QPushButton* startButton() const { return start_; }
  QPushButton* cancelButton() const { return cancel_; }
  QProgressBar* progressBar() const { return bar_; }
  QLabel* workingLabel() const { return working_; }

  // Width and height for a screen of the given size: 630 x 350 scaled by 1024/768 above 1024
  // pixels of width, scaled like the main window below (an 800-pixel screen keeps the design).
  static QSize sizeFor(const QSize& screen);

 private:
  void run();

  QString dataDir_;
  Interaction& ui_;
  QPushButton* start_ = nullptr;
  QPushButton* cancel_ = nullptr;
  QProgressBar* bar_ = nullptr;
  QLabel* working_ = nullptr;
};

}  // namespace paveno::app
