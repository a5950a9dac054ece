// What the three batch wizards of the establishment list share: the chain of steps with the
// picture, "< &Voltar", "&Avançar >" and "&Cancelar"; the drop-down of establishments that
// declare links; the check list of links; the progress of the change with its Cancel.
// The wizards gather choices only: the changes are declaration/linkbatch.
#pragma once

#include "app/picklists.h"
#include "base/cancel.h"
#include "declaration/linkbatch.h"
#include "ui/formdialog.h"

#include <QComboBox>
#include <QListWidget>

#include <functional>
#include <vector>

class QLabel;
class QProgressBar;
class QPushButton;
class QStackedWidget;

namespace paveno::entry {

enum class BatchWizardKind { Deletion, Transfer, LinkType };

// Opens the wizard as the establishment list's keys and entries ask.
void runBatchWizard(const ui::EntryServices& services, BatchWizardKind kind, QWidget* parent);
// The wizards' captions, also the texts of the list's entries.
QString batchWizardCaption(BatchWizardKind kind);

// The establishments of the base year that declare links, one line each (inscription formatted
// and padded to 18, two blanks, prefix, two blanks, company name, and "(em uso por SEAT desde
// HH:MM)" for one another seat of the office holds); the hint follows the line.
class BatchEstablishmentBox : public QComboBox {
  Q_OBJECT
 public:
  explicit BatchEstablishmentBox(QWidget* parent = nullptr);
  void fill(const QSqlDatabase& db);
  // The chosen establishment, or nullptr when none is chosen.
  const app::EstablishmentPick* chosen() const;
  // Chooses the line of the inscription and prefix (tests, and a person's typing).
  bool choose(const QString& inscricao, const QString& prefixo);

 private:
  std::vector<app::EstablishmentPick> picks_;
};

// The links of an establishment as lines to tick. A click anywhere on a line, or Enter or the
// space bar on the current line, toggles it once; moving with the keyboard does not.
class BatchLinkList : public QListWidget {
  Q_OBJECT
 public:
  explicit BatchLinkList(QWidget* parent = nullptr);
  void setLinks(std::vector<declaration::BatchLink> links, declaration::BatchOrder order);
  const std::vector<declaration::BatchLink>& links() const { return links_; }
  void setAllChecked(bool checked);
  void toggle(int row);
  // The ticked links, in list order.
  std::vector<declaration::BatchLink> checkedLinks() const;
  // The first 65 characters of every ticked line.
  QStringList checkedLines() const;

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  std::vector<declaration::BatchLink> links_;
};

class BatchWizard : public ui::FormDialog {
  Q_OBJECT
 public:
  // Cancel keeps its caption, and so its Alt+letter, on every step: "Concluir", which takes the
  // place of "Avançar" on the last step, has a letter of its own, so the key that cancelled on
  // one step never runs the change on the next.
  struct ButtonTexts {
    QString voltar, avancar, cancelar, concluir;
  };
  BatchWizard(const ui::EntryServices& services, const QString& caption, const ButtonTexts& texts,
              QWidget* parent = nullptr);

  int step() const;  // 0-based
  // "&Avançar >" (or "&Concluir" on the last step); false when the step refused.
  bool next();
  void back();

  QPushButton* voltarButton() const { return voltar_; }
  QPushButton* avancarButton() const { return avancar_; }
  QPushButton* cancelarButton() const { return cancelar_; }
  QProgressBar* progressBar() const { return progress_; }
  QWidget* page(int step) const;
  // Esc and the window's close button: while the change runs they are its Cancel.
  void reject() override;

 protected:
  // A step's widget; steps are shown in the order they are added.
  void addStep(QWidget* page);
  // Runs before leaving a step forward; false keeps the wizard on it. On the last step this is
  // the change itself.
  virtual bool leaving(int step) = 0;
  // Runs when a step is shown, going forward or back.
  virtual void entering(int step) { (void)step; }

  // Runs the change with the bar shown, the "Cancelar" button turned into the change's Cancel
  // (which asks "Deseja interromper?" at the next link), and returns what the change answers.
  declaration::BatchResult runChange(
      const std::function<declaration::BatchResult(app::Interaction& ui, const declaration::BatchOptions&)>& change);
  // The step's message by code: shown, and the step stays.
  bool stay(const QString& code, QWidget* focusTo = nullptr);
  // The in-use checks of the chosen establishment: refused (the focus back to focusTo) while
  // another seat holds it, then the mark left by an interrupted change.
  void checkInterrupted(const app::EstablishmentPick& e, QWidget* focusTo);

  static QLabel* textBlock(const QStringList& lines, QWidget* parent);
  static QLabel* yearPanel(QWidget* parent);
  static QLineEdit* readOnly(const QString& objectName, QWidget* parent);

 private:
  void showStep(int step);
  void updateButtons();

  ButtonTexts texts_;
  QStackedWidget* pages_;
  QPushButton* voltar_;
  QPushButton* avancar_;
  QPushButton* cancelar_;
  QProgressBar* progress_;
  app::CancelToken cancel_;
  bool running_ = false;
};

}  // namespace paveno::entry
