// "Paveno - Informações Referentes ao Estabelecimento": one establishment row of BD8Emp with its
// address, economic data, closure, food programme, size and union contributions. Every field is
// judged when left and again, in a fixed order, by "&Ok" and "&Vínculos" before the row is
// written. The caller reads outcome() to know where the person goes next. The screen keeps the
// enabling rules; its pages are built in their own files, its checks are those of
// declaration/establishment*.h, and its fields are bound to BD8Emp in one list (declareBindings).
#pragma once

#include "declaration/currentestablishment.h"
#include "declaration/fieldverdict.h"
#include "entry/establishment/cadastraispage.h"
#include "entry/establishment/economicascontpage.h"
#include "entry/establishment/economicaspage.h"
#include "entry/establishment/sindicaispage.h"
#include "store/establishments.h"
#include "store/seathold.h"
#include "ui/binding.h"
#include "ui/fields.h"
#include "ui/formdialog.h"

#include <memory>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QTabWidget;
class QToolButton;

namespace paveno::entry {

class EstablishmentForm : public ui::FormDialog {
  Q_OBJECT
 public:
  enum class Outcome {
    Done,       // back to the main window
    ShowList,   // the establishment list again
    Employees,  // saved with employees: the employee screens take over
  };
  enum Page { Cadastrais = 0, Economicas = 1, EconomicasCont = 2, Sindicais = 3 };

  EstablishmentForm(const ui::EntryServices& services, const store::EstablishmentKey& key, bool isNew,
                    QWidget* parent = nullptr);

  // "&Ok" / "&Vínculos": the save pass and, when it passes, the row; false when refused.
  bool save(bool fromVinculos);
  // "&Cancelar" (and Esc): asks before dropping the changes.
  void cancel();

  Outcome outcome() const { return outcome_; }
  // What the employee screens get when the outcome is Employees.
  const declaration::CurrentEstablishment& handedOver() const { return handedOver_; }
  bool found() const { return found_; }
  const store::Record& row() const { return emp_; }
  // Links the establishment has (recounted on opening and saving).
  int links() const { return links_; }

  // A control of a table field has the field name as objectName (found with findChild); the
  // accessors are the controls that are no field of the row.
  QTabWidget* pages() const { return pages_; }
  QLineEdit* anoBaseBox() const { return anoBase_; }
  QLineEdit* totalEmpregados() const { return total_; }
  QLineEdit* numero() const { return numero_; }
  QLineEdit* prefixo() const { return prefixo_; }
  QLineEdit* nomeMunicipio() const { return cad_->nomeMunicipio; }
  QLineEdit* uf() const { return cad_->uf; }
  QLineEdit* descricaoCnae() const { return eco_->descricaoCnae; }
  QLineEdit* descricaoNatureza() const { return eco_->descricaoNatureza; }
  QGroupBox* patPanel() const { return cont_->patPanel; }
  QPushButton* okButton() const { return ok_; }
  QPushButton* vinculosButton() const { return vinculos_; }
  QPushButton* cancelButton() const { return cancel_; }
  QPushButton* ajudaButton() const { return ajuda_; }
  QToolButton* pickMunicipio() const { return cad_->pickMunicipio; }
  QToolButton* pickCnae() const { return eco_->pickCnae; }
  QToolButton* pickNatureza() const { return eco_->pickNatureza; }

  // The PAT percentages in screen order (their page's).
  static constexpr const store::emp::FieldId (&kPercentFields)[6] = establishment::EconomicasContPage::kPercentages;

  static QString helpInformation();
  static QString closureQuestion();

 protected:
  void showEvent(QShowEvent* event) override;
  void reject() override;
  void done(int result) override;

 private:
  void build();
  void declareBindings();
  void connectRules();
  void load();
  void loadIdentification();
  void collect();  // the bindings into emp_, choices as they stand
  void applySizeRules();
  bool isCnpj() const { return tipo_->value() == u"1"; }
  QString inscricao() const { return key_.inscricao; }
  QWidget* checkedPatButton() const;
  // The widget a verdict's field names: the PAT counts go to the PAT choice while its panel is
  // closed, a read-only closure date to its indicator.
  QWidget* widgetOf(store::emp::FieldId field) const;
  // Acts on a verdict: its message, and for a refusal (or a question answered No) the focus on
  // its field and the end of the action.
  void apply(const declaration::EmpVerdict& verdict) { FormDialog::apply(verdict, widgetOf(verdict)); }
  QWidget* widgetOf(const declaration::EmpVerdict& verdict) const {
    return verdict.foco ? widgetOf(*verdict.foco) : nullptr;
  }
  void updateAnoBase();
  void setClosure(bool closes);

  // The exit checks and the steps of the save pass (establishmentchecks.cpp); the rules they
  // apply live in declaration/establishment*.h.
  void checkInscricao();
  void checkCeiVinculado();
  void checkEncerramento(bool leaving);
  void checkMunicipio();
  void checkCnae(bool leaving);
  void checkNatureza(bool leaving);
  void checkProprietarios();
  void checkPatMaior5();
  void checkPatMenor5();
  void checkPatVinculos();
  void checkPercentual(int i);
  void checkPercentuais();
  void checkCentralizada();
  void checkCnpjCentralizada();
  void checkCnpjEntidade(store::emp::FieldId cnpj, const QString& kind);
  void checkValor(store::emp::FieldId valor, store::emp::FieldId cnpj);
  void checkSindicalizada();
  // Enabling rules on leaving a choice.
  void leavePat();
  void leaveCentralizada();
  void leaveSindicalizada();
  void declarationTypeChosen(const QString& value);

  void handOver();     // the establishment handed to the link list that comes next
  void lookAtLinks();  // "Vínculos" of another seat's establishment: its links, read-only
  bool writeRow(bool fromVinculos);

  store::EstablishmentKey key_;
  bool isNew_;
  bool found_ = false;
  // The establishment held for this form while it is open; another seat's hold opens it
  // read-only.
  std::unique_ptr<store::EstablishmentHold> hold_;
  bool readOnly_ = false;
  store::Record emp_;
  int links_ = 0;
  int foreignLinks_ = 0;
  Outcome outcome_ = Outcome::Done;
  declaration::CurrentEstablishment handedOver_;
  ui::Bindings<store::TableFamily::Emp> bind_;

  QTabWidget* pages_ = nullptr;
  establishment::CadastraisPage* cad_ = nullptr;
  establishment::EconomicasPage* eco_ = nullptr;
  establishment::EconomicasContPage* cont_ = nullptr;
  establishment::SindicaisPage* sind_ = nullptr;
  QLineEdit* anoBase_ = nullptr;
  QLineEdit* total_ = nullptr;
  QLineEdit* uso_ = nullptr;
  QLineEdit* razao_ = nullptr;
  ui::RadioGroup* tipo_ = nullptr;
  QLineEdit* numero_ = nullptr;
  QLineEdit* prefixo_ = nullptr;
  ui::MaskedEdit* cei_ = nullptr;
  QLabel* ceiLabel_ = nullptr;
  ui::RadioGroup* tipoDecl_ = nullptr;
  ui::RadioGroup* atividade_ = nullptr;
  QCheckBox* encerrou_ = nullptr;
  ui::MaskedEdit* dataEnc_ = nullptr;
  QPushButton* ok_ = nullptr;
  QPushButton* vinculos_ = nullptr;
  QPushButton* cancel_ = nullptr;
  QPushButton* ajuda_ = nullptr;
  bool shownOnce_ = false;
};

}  // namespace paveno::entry
