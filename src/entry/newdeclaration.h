// "Paveno - Nova Declaração": the identifying data of a new establishment of the base year,
// checked field by field; Ok (or taking over an existing establishment of the same inscription)
// creates its row, and the caller opens the establishment form on the key this screen answers.
#pragma once

#include "store/establishments.h"
#include "ui/binding.h"
#include "ui/fields.h"
#include "ui/formdialog.h"

class QLabel;
class QPushButton;

namespace paveno::entry {

class NewDeclarationDialog : public ui::FormDialog {
  Q_OBJECT
 public:
  NewDeclarationDialog(const ui::EntryServices& services, QWidget* parent = nullptr);

  // Ok: every check in order, then the row with its defaults; true when it was created.
  bool ok();
  // The row created (valid once the dialog is accepted).
  store::EstablishmentKey created() const { return created_; }
  const store::Record& row() const { return emp_; }

  ui::RadioGroup* tipo() const { return tipo_; }
  ui::MaskedEdit* numero() const { return numero_; }
  QLineEdit* prefixo() const { return prefixo_; }
  ui::MaskedEdit* ceiVinculado() const { return cei_; }
  QLabel* ceiVinculadoLabel() const { return ceiLabel_; }
  QLineEdit* razao() const { return razao_; }
  QLineEdit* uso() const { return uso_; }
  ui::RadioGroup* tipoDeclaracao() const { return tipoDecl_; }
  ui::RadioGroup* atividade() const { return atividade_; }
  QPushButton* okButton() const { return ok_; }
  QPushButton* cancelButton() const { return cancel_; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  QString inscricao() const;  // the typed number, a 12-digit CEI with its "00"
  void setCeiEnabled(bool enabled, bool grey);
  void checkTipo();
  void checkInscricao();
  void checkTipoDeclaracao();
  void checkPrefixo();
  void checkExistencia();
  void checkChave();  // the exact key (1000/1009)
  void checkCeiVinculado();
  void checkRazao();
  void checkUso();
  void declarationTypeChosen(const QString& value);
  void takeOver(const store::Record& existing);
  void save(bool withDefaults);

  store::Record emp_;
  ui::Bindings<store::TableFamily::Emp> bind_;
  bool checkKey_ = true;  // whether the save pass judges the key (not for a taken-over row)
  store::EstablishmentKey created_;
  ui::RadioGroup* tipo_ = nullptr;
  ui::MaskedEdit* numero_ = nullptr;
  QLineEdit* prefixo_ = nullptr;
  ui::MaskedEdit* cei_ = nullptr;
  QLabel* ceiLabel_ = nullptr;
  QLineEdit* razao_ = nullptr;
  QLineEdit* uso_ = nullptr;
  ui::RadioGroup* tipoDecl_ = nullptr;
  ui::RadioGroup* atividade_ = nullptr;
  QPushButton* ok_ = nullptr;
  QPushButton* cancel_ = nullptr;
};

}  // namespace paveno::entry
