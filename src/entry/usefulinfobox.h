// "Paveno - Informações úteis": the note on digital certificates shown at the first start of
// each run (unless switched off) and from the help menu.
#pragma once

#include <QDialog>
#include <QSqlDatabase>
#include <QTimer>

class QCheckBox;
class QPushButton;

namespace paveno::entry {

class UsefulInfoBox : public QDialog {
  Q_OBJECT
 public:
  // okEnabledAtOnce: opened from the help menu, where no countdown is needed.
  UsefulInfoBox(QSqlDatabase db, bool okEnabledAtOnce, QWidget* parent = nullptr);

  QCheckBox* dontShowAgain() const { return dontShow_; }
  QPushButton* okButton() const { return ok_; }
  int secondsLeft() const { return remaining_; }

  static QStringList textLines();
  void tick();  // one second of the countdown

 private:
  void accept() override;
  void reject() override;

  QSqlDatabase db_;
  QCheckBox* dontShow_;
  QPushButton* ok_;
  QTimer timer_;
  int remaining_ = 6;
};

}  // namespace paveno::entry
