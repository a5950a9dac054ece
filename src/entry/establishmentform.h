// "Paveno - Informações Referentes ao Estabelecimento": one establishment row of BD8Emp with its
// address, economic data, closure, food programme, size and union contributions. Every field is
// judged when left and again, in a fixed order, by "&Ok" and "&Vínculos" before the row is
// written. The caller reads outcome() to know where the person goes next.
#pragma once

#include "declaration/currentestablishment.h"
#include "entry/form/fields.h"
#include "entry/form/formdialog.h"
#include "store/establishments.h"

// Declares the dialog that edits one establishment row identified by an EstablishmentKey. It keeps
// the loaded row (emp_), its link counts and the outcome the caller reads once the dialog has
// closed. save() runs the check methods as one pass and calls writeRow() only when every check
// passes. The check methods are also wired to individual fields, so a single rule applies both
// when a field is left and when the dialog is saved. The public accessors hand out the widgets
// themselves, and each widget pointer stays null until build() has created it.
class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QTabWidget;
class QToolButton;

namespace paveno::entry {

// A FormDialog, so its checks report and refuse through the base dialog's machinery rather than
// through return values, which is why most check methods return void.
class EstablishmentForm : public form::FormDialog {
  Q_OBJECT
 public:
  // Read through outcome() only after the dialog has closed; the member default is Done.
  enum class Outcome {
    Done,       // back to the main window
    ShowList,   // the establishment list again
    Employees,  // saved with employees: the employee screens take over
  };
  // Names the four pages with the values 0 to 3.
  enum Page { Cadastrais = 0, Economicas = 1, EconomicasCont = 2, Sindicais = 3 };

  // key picks the row to load; isNew tells the form whether that row is being created rather than
  // edited.
  EstablishmentForm(const EntryServices& services, const store::EstablishmentKey& key, bool isNew,
                    QWidget* parent = nullptr);

  // "&Ok" / "&Vínculos": the save pass and, when it passes, the row; false when refused.
  bool save(bool fromVinculos);
  // "&Cancelar" (and Esc): asks before dropping the changes.
  void cancel();

  // Stays Done unless save or cancel sets something else, so closing the window in any other way
  // returns to the main window.
  Outcome outcome() const { return outcome_; }
  // What the employee screens get when the outcome is Employees.
  const declaration::CurrentEstablishment& handedOver() const { return handedOver_; }
  // False until a row is found for key_; row() is only meaningful when this is true.
  bool found() const { return found_; }
  // The row as loaded and as written by writeRow(), not the live widget values.
  const store::Record& row() const { return emp_; }
  // Links the establishment has (recounted on opening and saving).
  int links() const { return links_; }

  QTabWidget* pages() const { return pages_; }
  QLineEdit* anoBaseBox() const { return anoBase_; }
  QLineEdit* totalEmpregados() const { return total_; }
  QLineEdit* uso() const { return uso_; }
  QLineEdit* razao() const { return razao_; }
  form::RadioGroup* tipo() const { return tipo_; }
  QLineEdit* numero() const { return numero_; }
  QLineEdit* prefixo() const { return prefixo_; }
  form::MaskedEdit* ceiVinculado() const { return cei_; }
  form::RadioGroup* tipoDeclaracao() const { return tipoDecl_; }
  form::RadioGroup* atividade() const { return atividade_; }
  QCheckBox* encerrou() const { return encerrou_; }
  form::MaskedEdit* dataEncerramento() const { return dataEnc_; }
  QLineEdit* logradouro() const { return logradouro_; }
  QLineEdit* numeroEndereco() const { return numeroEnd_; }
  QLineEdit* complemento() const { return complemento_; }
  QLineEdit* bairro() const { return bairro_; }
  form::MaskedEdit* cep() const { return cep_; }
  form::MaskedEdit* municipio() const { return municipio_; }
  QLineEdit* nomeMunicipio() const { return nomeMun_; }
  QLineEdit* uf() const { return uf_; }
  QLineEdit* ddd() const { return ddd_; }
  QLineEdit* telefone() const { return telefone_; }
  QLineEdit* email() const { return email_; }
  form::MaskedEdit* cnae() const { return cnae_; }
  QLineEdit* descricaoCnae() const { return descCnae_; }
  QLineEdit* mesDataBase() const { return mes_; }
  form::MaskedEdit* natureza() const { return natureza_; }
  QLineEdit* descricaoNatureza() const { return descNat_; }
  QLineEdit* proprietarios() const { return proprietarios_; }
  form::RadioGroup* porte() const { return porte_; }
  form::RadioGroup* simples() const { return simples_; }
  form::RadioGroup* pat() const { return pat_; }
  QGroupBox* patPanel() const { return patPanel_; }
  QLineEdit* patMaior5() const { return patMaior5_; }
  QLineEdit* patMenor5() const { return patMenor5_; }
  // No bounds check: i must be 0 to 5, the size of percentuais_.
  QLineEdit* percentual(int i) const { return percentuais_[i]; }  // in screen order
  form::RadioGroup* centralizada() const { return centralizada_; }
  form::MaskedEdit* cnpjCentralizada() const { return cnpjCentralizada_; }
  form::MaskedEdit* cnpjSindical() const { return cnpjSindical_; }
  QLineEdit* valorSindical() const { return valorSindical_; }
  form::RadioGroup* sindicalizada() const { return sindicalizada_; }
  form::MaskedEdit* cnpjAssociativa() const { return cnpjAssociativa_; }
  QLineEdit* valorAssociativa() const { return valorAssociativa_; }
  form::MaskedEdit* cnpjAssistencial() const { return cnpjAssistencial_; }
  QLineEdit* valorAssistencial() const { return valorAssistencial_; }
  form::MaskedEdit* cnpjConfederativa() const { return cnpjConfederativa_; }
  QLineEdit* valorConfederativa() const { return valorConfederativa_; }
  QPushButton* okButton() const { return ok_; }
  QPushButton* vinculosButton() const { return vinculos_; }
  QPushButton* cancelButton() const { return cancel_; }
  QPushButton* ajudaButton() const { return ajuda_; }
  QToolButton* pickMunicipio() const { return pickMun_; }
  QToolButton* pickCnae() const { return pickCnae_; }
  QToolButton* pickNatureza() const { return pickNat_; }

  static QString helpInformation();
  static QString closureQuestion();

 protected:
  // Paired with shownOnce_, so work done on first showing is not repeated when the dialog is shown
  // again.
  void showEvent(QShowEvent* event) override;
  void reject() override;
  void done(int result) override;

 private:
  void build();
  void connectChecks();
  void load();
  void loadUnion();
  void applySizeRules();
  // "1" is the CNPJ value of the tipo group; the establishment list uses "1" for CNPJ and "3" for
  // CEI.
  bool isCnpj() const { return tipo_->value() == u"1"; }
  // Taken from the key the form was opened with, not from the numero box.
  QString inscricao() const { return key_.inscricao; }
  QWidget* checkedPatButton() const;
  QWidget* patFocus(QWidget* field) const;  // the field while the panel is open, else the PAT choice
  void updateAnoBase();
  void setClosure(bool closes);

  // The checks, each able to refuse.
  void checkInscricao();
  void checkCeiVinculado();
  void checkRazao();
  void checkUso();
  // leaving separates the check made on exit from the field from the same check run by the save
  // pass, so the two can differ in what they refuse.
  void checkEncerramento(bool leaving);
  void checkLogradouro();
  void checkNumero();
  void checkComplemento();
  void checkBairro();
  void checkCep();
  void checkMunicipio();
  void checkDdd();
  void checkTelefone();
  void checkEmail();
  // Same leaving flag as checkEncerramento: one rule, two moments.
  void checkCnae(bool leaving);
  void checkNatureza(bool leaving);
  void checkProprietarios();
  void checkMesDataBase();
  void checkPorte();
  void checkSimplesPorte();
  void checkParticipaPat();
  void checkPatMaior5();
  void checkPatMenor5();
  void checkPatVinculos();
  void checkPercentual(int i);
  void checkPercentuais();
  void leaveCentralizada();
  void checkCentralizada();
  void checkCnpjCentralizada();
  // Shared by the union, association, assistance and confederation contributions; kind names which
  // one in the message.
  void checkCnpjEntidade(form::MaskedEdit* cnpj, const QString& kind);
  // Judges a contribution value together with its entity CNPJ, so the pairs on the union page
  // share one rule.
  void checkValor(QLineEdit* box, form::MaskedEdit* cnpj);
  void leaveSindicalizada();
  void checkSindicalizada();
  void lembreteSimples();
  void declarationTypeChosen(const QString& value);
  void leavePat();

  // Called by save() only after the whole pass has succeeded; fromVinculos decides whether the
  // outcome becomes Employees.
  bool writeRow(bool fromVinculos);

  store::EstablishmentKey key_;
  // Fixed at construction; it is not recomputed when the row is written.
  bool isNew_;
  bool found_ = false;
  store::Record emp_;
  // Counted when the form opens and counted again when it saves, as the links() comment states.
  int links_ = 0;
  // Kept apart from links_ and not exposed through any accessor.
  int foreignLinks_ = 0;
  Outcome outcome_ = Outcome::Done;
  // Filled for the employee screens; valid only when outcome_ is Employees.
  declaration::CurrentEstablishment handedOver_;

  QTabWidget* pages_ = nullptr;
  QLineEdit* anoBase_ = nullptr;
  QLineEdit* total_ = nullptr;
  QLineEdit* uso_ = nullptr;
  QLineEdit* razao_ = nullptr;
  form::RadioGroup* tipo_ = nullptr;
  QLineEdit* numero_ = nullptr;
  QLineEdit* prefixo_ = nullptr;
  form::MaskedEdit* cei_ = nullptr;
  QLabel* ceiLabel_ = nullptr;
  form::RadioGroup* tipoDecl_ = nullptr;
  form::RadioGroup* atividade_ = nullptr;
  QCheckBox* encerrou_ = nullptr;
  form::MaskedEdit* dataEnc_ = nullptr;
  QLineEdit* logradouro_ = nullptr;
  QLineEdit* numeroEnd_ = nullptr;
  QLineEdit* complemento_ = nullptr;
  QLineEdit* bairro_ = nullptr;
  form::MaskedEdit* cep_ = nullptr;
  form::MaskedEdit* municipio_ = nullptr;
  QToolButton* pickMun_ = nullptr;
  QLineEdit* nomeMun_ = nullptr;
  QLineEdit* uf_ = nullptr;
  QLineEdit* ddd_ = nullptr;
  QLineEdit* telefone_ = nullptr;
  QLineEdit* email_ = nullptr;
  form::MaskedEdit* cnae_ = nullptr;
  QToolButton* pickCnae_ = nullptr;
  QLineEdit* descCnae_ = nullptr;
  QLineEdit* mes_ = nullptr;
  form::MaskedEdit* natureza_ = nullptr;
  QToolButton* pickNat_ = nullptr;
  QLineEdit* descNat_ = nullptr;
  QLineEdit* proprietarios_ = nullptr;
  form::RadioGroup* porte_ = nullptr;
  form::RadioGroup* simples_ = nullptr;
  form::RadioGroup* pat_ = nullptr;
  QGroupBox* patPanel_ = nullptr;
  QLineEdit* patMaior5_ = nullptr;
  QLineEdit* patMenor5_ = nullptr;
  // Zero-initialised, so every entry is null until build() runs.
  QLineEdit* percentuais_[6] = {};
  form::RadioGroup* centralizada_ = nullptr;
  form::MaskedEdit* cnpjCentralizada_ = nullptr;
  form::MaskedEdit* cnpjSindical_ = nullptr;
  QLineEdit* valorSindical_ = nullptr;
  form::RadioGroup* sindicalizada_ = nullptr;
  form::MaskedEdit* cnpjAssociativa_ = nullptr;
  QLineEdit* valorAssociativa_ = nullptr;
  form::MaskedEdit* cnpjAssistencial_ = nullptr;
  QLineEdit* valorAssistencial_ = nullptr;
  form::MaskedEdit* cnpjConfederativa_ = nullptr;
  QLineEdit* valorConfederativa_ = nullptr;
  QPushButton* ok_ = nullptr;
  QPushButton* vinculos_ = nullptr;
  QPushButton* cancel_ = nullptr;
  QPushButton* ajuda_ = nullptr;
  bool shownOnce_ = false;
};

}  // namespace paveno::entry
