// "Transmissão via Internet" (fmTransmite): lists the declaration files of a unit, hands one to
// the transmission program, prints its delivery receipt and opens it in the consultation.
#pragma once

#include "base/interaction.h"
#include "platform/medium.h"
#include "reports/report.h"
#include "transmission/handover.h"
#include "transmission/listing.h"
#include "transmission/screens/transmission.h"

#include <QDialog>
#include <QList>

#include <functional>
#include <memory>

class QLabel;
class QProgressBar;
class QPushButton;
class QTreeWidget;

namespace paveno::transmission {

// What the screen reaches outside itself; tests replace any of it.
struct TransmissionServices {
  app::Interaction* ui = nullptr;  // null: message boxes of the screen's own
  TransmissionPaths paths;         // TransmissionPaths::of the run's values; none: no program installed
  int anoBase = app::kAnoBase;
  // The medium of "A:" (a removable volume) and "C:" (the "Transmite" folder).
  std::function<std::unique_ptr<platform::Medium>(QChar)> medium;
  ProgramRunner run = runAndWait;
  std::function<void(QWidget*, std::unique_ptr<reports::Report>)> showReport;
  // The consultation of a listed file; empty: the screen offers none.
  std::function<void(QWidget*, const QString& path, const QString& receiptCode)> consult;
};

class TfmTransmite : public QDialog {
  Q_OBJECT
 public:
  TfmTransmite(TransmissionServices services, ScreenMode mode, QWidget* parent = nullptr);
  ~TfmTransmite() override;

  // Lists the unit 'A' or 'C', as its button does.
  void listUnit(QChar unit);
  void transmitSelected();
  void printSelected();
  void consultSelected();

  QTreeWidget* list() const { return list_; }
  const QList<ListedDeclaration>& rows() const { return rows_; }
  QPushButton* transmitButton() const { return transmit_; }
  QPushButton* printButton() const { return print_; }
  QPushButton* consultButton() const { return consult_; }
  QPushButton* cancelButton() const { return cancel_; }
  QPushButton* unitButton(QChar unit) const;
  QLabel* instruction() const { return instruction_; }

  // The pictures of the status column and of the legend.
  enum class Picture { Gravada, Transmitida, Retificadora };
  static QPixmap picture(Picture which);

 private:
  QList<ListedDeclaration> selectedRows() const;
  void fill();
  void updateButtons();

  TransmissionServices s_;
  app::Interaction* ui_ = nullptr;
  ScreenMode mode_;
  QChar unit_;
  QList<ListedDeclaration> rows_;  // in list order, with their full paths
  bool busy_ = false;

  QLabel* instruction_ = nullptr;
  QPushButton* unitA_ = nullptr;
  QPushButton* unitC_ = nullptr;
  QTreeWidget* list_ = nullptr;
  QLabel* status_ = nullptr;
  QProgressBar* bar_ = nullptr;
  QPushButton* transmit_ = nullptr;
  QPushButton* print_ = nullptr;
  QPushButton* consult_ = nullptr;
  QPushButton* cancel_ = nullptr;
};

}  // namespace paveno::transmission
