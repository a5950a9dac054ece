// "Informações do Responsável pela Declaração da Vetu": the one BD8Resp row, who delivers the
// declaration file and who answers for it. The checks are the shared responsible-data checks.
#pragma once

#include "declaration/responsiblechecks.h"
#include "store/record.h"
#include "ui/binding.h"
#include "ui/fields.h"
#include "ui/formdialog.h"

#include <QList>

#include <functional>

class QPushButton;
class QToolButton;

namespace paveno::entry {

class ResponsibleForm : public ui::FormDialog {
  Q_OBJECT
 public:
  ResponsibleForm(const ui::EntryServices& services, QWidget* parent = nullptr);

  // Ok: every check in order; on success the row is saved and the form accepted.
  bool save();

  const store::Record& record() const { return resp_; }
  ui::RadioGroup* tipo() const { return tipo_; }
  ui::MaskedEdit* inscricao() const { return inscricao_; }
  QLineEdit* nome() const { return nome_; }
  QLineEdit* logradouro() const { return logradouro_; }
  QLineEdit* numero() const { return numero_; }
  QLineEdit* complemento() const { return complemento_; }
  QLineEdit* bairro() const { return bairro_; }
  ui::MaskedEdit* cep() const { return cep_; }
  ui::MaskedEdit* municipio() const { return municipio_; }
  QLineEdit* nomeMunicipio() const { return nomeMunicipio_; }
  QLineEdit* uf() const { return uf_; }
  QLineEdit* ddd() const { return ddd_; }
  QLineEdit* telefone() const { return telefone_; }
  QLineEdit* email() const { return email_; }
  QLineEdit* nomeResponsavel() const { return nomeResponsavel_; }
  ui::MaskedEdit* cpf() const { return cpf_; }
  QPushButton* okButton() const { return ok_; }
  QPushButton* cancelButton() const { return cancel_; }
  QToolButton* pickMunicipio() const { return pick_; }

 protected:
  void showEvent(QShowEvent* event) override;
  // The check of one field as the checking pass runs it; wizardNext: the pass runs for the
  // recording wizard's "Avançar", which leaves out the state check of the area code.
  std::function<void()> step(declaration::CampoResponsavel campo, bool wizardNext);
  // Runs the checks in the order given, stopping at the first refusal, then completes the street
  // number, trims the telephone and writes the row. False when a check refused.
  bool checkAndWrite(const QList<declaration::CampoResponsavel>& order, bool wizardNext);

 private:
  void build();
  void load();
  void collect();  // the plain fields into the row, as the checks read it
  QWidget* widgetOf(declaration::CampoResponsavel campo) const;
  void apply(const declaration::Verdict& verdict);
  void checkInscricao(bool leaving);
  void checkMunicipio();
  void checkCpf();

  store::Record resp_;
  declaration::ResponsibleChecks checks_;
  ui::Bindings<store::TableFamily::Resp> bind_;
  ui::RadioGroup* tipo_ = nullptr;
  ui::MaskedEdit* inscricao_ = nullptr;
  QLineEdit* nome_ = nullptr;
  QLineEdit* logradouro_ = nullptr;
  QLineEdit* numero_ = nullptr;
  QLineEdit* complemento_ = nullptr;
  QLineEdit* bairro_ = nullptr;
  ui::MaskedEdit* cep_ = nullptr;
  ui::MaskedEdit* municipio_ = nullptr;
  QToolButton* pick_ = nullptr;
  QLineEdit* nomeMunicipio_ = nullptr;
  QLineEdit* uf_ = nullptr;
  QLineEdit* ddd_ = nullptr;
  QLineEdit* telefone_ = nullptr;
  QLineEdit* email_ = nullptr;
  QLineEdit* nomeResponsavel_ = nullptr;
  ui::MaskedEdit* cpf_ = nullptr;
  QPushButton* ok_ = nullptr;
  QPushButton* cancel_ = nullptr;
};

}  // namespace paveno::entry
