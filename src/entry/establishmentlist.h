// "Paveno - Informações Referentes aos Estabelecimentos": the establishments of the base year,
// found by inscription, by name or by the name's initial letter. In open mode it leads to the
// establishment form, in delete mode to the deletion screen; the caller runs either with the
// key this list answers.
#pragma once

#include "entry/wizards/batchwizard.h"
#include "store/establishments.h"
#include "ui/formdialog.h"

#include <QList>

#include <vector>

class QPushButton;
class QTableWidget;
class QToolButton;

namespace paveno::entry {

class EstablishmentList : public ui::FormDialog {
  Q_OBJECT
 public:
  enum class Mode { Open, Delete };
  enum class Outcome { Closed, Open, Delete, Wizard };

  // baseYearFirst false: the establishment last handed to the employee screens is declared under
  // the year after the base year, so that year is shown first.
  EstablishmentList(const ui::EntryServices& services, Mode mode, bool baseYearFirst = true, QWidget* parent = nullptr);

  Outcome outcome() const { return outcome_; }
  store::EstablishmentKey chosen() const { return chosen_; }
  // With Outcome::Wizard: the batch wizard asked for (Alt+F4, Alt+F3, Alt+F5 or "Assis&tentes").
  BatchWizardKind wizard() const { return wizard_; }
  void openWizard(BatchWizardKind kind);
  // False until a filter has gone back to the base year (see the constructor).
  bool baseYearFirst() const { return baseYearFirst_; }

  // "&Exibir" and "&Excluir" on the selected row; false when refused.
  bool exibir();
  bool excluir();
  // Fills the list as the filters say (the base year).
  void filter();
  void pressLetter(const QString& letters);  // "Todos" is the empty text

  QLineEdit* inscricao() const { return inscricao_; }
  QLineEdit* razao() const { return razao_; }
  QTableWidget* grid() const { return grid_; }
  QPushButton* exibirButton() const { return exibir_; }
  QPushButton* excluirButton() const { return excluir_; }
  QPushButton* retornarButton() const { return retornar_; }
  QPushButton* wizardsButton() const { return assistentes_; }
  QToolButton* letterButton(const QString& letters) const;
  const std::vector<store::ListedEstablishment>& rows() const { return rows_; }

 protected:
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void fill(const QString& anBase, bool withFilters);
  void focusRule2();
  void focusRule3();
  void activateSelected();
  const store::ListedEstablishment* selected() const;
  void finish(Outcome outcome, const store::EstablishmentKey& key);

  Mode mode_;
  Outcome outcome_ = Outcome::Closed;
  store::EstablishmentKey chosen_;
  QString letra1_;
  QString letra2_;
  std::vector<store::ListedEstablishment> rows_;
  QLineEdit* inscricao_ = nullptr;
  QLineEdit* razao_ = nullptr;
  QTableWidget* grid_ = nullptr;
  QList<QToolButton*> letters_;
  QPushButton* exibir_ = nullptr;
  QPushButton* excluir_ = nullptr;
  QPushButton* retornar_ = nullptr;
  QPushButton* assistentes_ = nullptr;
  BatchWizardKind wizard_ = BatchWizardKind::Deletion;
  bool activated_ = false;
  bool baseYearFirst_ = true;
};

}  // namespace paveno::entry
