// "Pesquisa de Satisfação" (TfmPesquisa): 22 marks on two pages, "Atendimento" and "Paveno",
// loaded from and written to the responsible row's answer code.
#pragma once

#include "ui/fields.h"
#include "ui/formdialog.h"

#include <QList>

class QPushButton;
class QTabWidget;

namespace paveno::survey {

class SurveyScreen : public ui::FormDialog {
  Q_OBJECT
 public:
  explicit SurveyScreen(const ui::EntryServices& services, QWidget* parent = nullptr);

  // Question n (1 to 22).
  ui::MaskedEdit* question(int n) const { return boxes_.at(n - 1); }
  QTabWidget* pages() const { return pages_; }
  QPushButton* okButton() const { return ok_; }
  QPushButton* cancelButton() const { return cancel_; }
  // The code as the boxes say it so far.
  const QString& code() const { return code_; }
  // "&Ok": every box judged, then the code written; false when a box refused.
  bool ok();

 protected:
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void judge(int n);
  void load();

  QList<ui::MaskedEdit*> boxes_;
  QTabWidget* pages_;
  QPushButton* ok_;
  QPushButton* cancel_;
  QString code_;
  bool loaded_ = false;
};

}  // namespace paveno::survey
