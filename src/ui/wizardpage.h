// One step of a wizard: the picture on the left, the step's own controls, and "< &Voltar",
// "&Avançar >" and "&Cancelar" (or the step's own closing button). A step answers where the
// person goes (back, next, cancel the whole wizard, finished) and the wizard opens that step;
// steps are never nested. While a long operation runs, Cancel (the button, Esc or the window's
// close) only asks it to stop.
#pragma once

#include "base/cancel.h"
#include "base/interaction.h"
#include "ui/formdialog.h"

#include <QListWidget>
#include <QPointer>
#include <QProgressBar>
#include <QSize>

#include <memory>

class QCheckBox;
class QLabel;
class QPushButton;
class QVBoxLayout;

namespace paveno::ui {

enum class WizardMove { Back, Next, Cancel, Finish };

// The Interaction a step hands to an engine: everything goes to the screens' Interaction, and
// the progress also moves the step's own bar.
class ProgressInteraction : public app::RelayInteraction {
 public:
  ProgressInteraction(app::Interaction& inner, QProgressBar* bar);
  void progress(qint64 position, qint64 total) override;

 private:
  QPointer<QProgressBar> bar_;
};

class WizardPage : public ui::FormDialog {
  Q_OBJECT
 public:
  WizardPage(const EntryServices& services, const QString& title, QWidget* parent = nullptr);

  WizardMove move() const { return move_; }
  QPushButton* backButton() const { return back_; }
  QPushButton* nextButton() const { return next_; }
  QPushButton* cancelButton() const { return cancel_; }
  bool running() const { return running_; }

  void reject() override;

 protected:
  // The step opens with the keyboard on its first field, or on "&Avançar >" when it has none
  // (a step that put the focus elsewhere itself keeps it).
  void showEvent(QShowEvent* event) override;
  QVBoxLayout* content() const { return content_; }
  QLabel* addText(const QString& text);
  // The Next button's work; it ends the step with finish(WizardMove::Next) when it passes.
  virtual void next() { finish(WizardMove::Next); }
  void finish(WizardMove move);

  // A long operation with its progress panel: while it runs the buttons are off, Cancel asks
  // it to stop through the token, and the Interaction given to the engine moves the bar.
  void beginRun(QWidget* panel, QProgressBar* bar);
  void endRun();
  app::Interaction& runUi() const;
  app::CancelToken* token() { return &token_; }

 private:
  QVBoxLayout* content_ = nullptr;
  QPushButton* back_ = nullptr;
  QPushButton* next_ = nullptr;
  QPushButton* cancel_ = nullptr;
  WizardMove move_ = WizardMove::Cancel;
  bool running_ = false;
  bool backWas_ = false;
  bool nextWas_ = false;
  app::CancelToken token_;
  std::unique_ptr<ProgressInteraction> barUi_;
};

// The size of every step of the recording, rectification and verification wizards: that of the
// largest step (the rectification's two lists, the responsible person's data), so that no step
// comes up larger or smaller than the one before it.
inline constexpr QSize kStepSize{760, 560};

// Buttons and boxes of the steps are found by these names (tests, the form's guards).
inline constexpr const char* kVoltar = "bbVoltar";
inline constexpr const char* kAvancar = "bbAvancar";
inline constexpr const char* kCancelar = "bbCancelar";

// A list of lines with a tick each: a click anywhere on a line (the tick box included), Space or
// Enter toggles its tick once and tells which line changed.
class CheckList : public QListWidget {
  Q_OBJECT
 public:
  explicit CheckList(QWidget* parent = nullptr);
  void addLine(const QString& text, bool checked = false);
  bool isChecked(int row) const;
  void setChecked(int row, bool checked);  // no signal
  void setAllChecked(bool checked);        // no signal
  int checkedCount() const;
  void toggle(int row);  // as a click on the line does
  // The box that ticks or clears every line ("Seleciona / Desmarca todas ..."). It shows whether
  // every line is ticked, however the ticks came: by the person, by the box, or kept from an
  // earlier visit of the step (after "< Voltar").
  void setSelectAllBox(QCheckBox* box);

 signals:
  void toggled(int row, bool checked);

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void showAllTicked();
  QPointer<QCheckBox> all_;
};

// The picture column every step shows on its left.
QWidget* wizardPicture(QWidget* parent);

}  // namespace paveno::ui
