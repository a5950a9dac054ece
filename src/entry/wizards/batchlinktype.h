// "Assistente para Alterar Código de Vínculo de todos Empregados/Servidores": chooses an
// establishment and a link type allowed for its inscription, then sets that type on every link
// of the establishment in one change.
#pragma once

#include "entry/wizards/batchwizard.h"

namespace paveno::entry {

class BatchLinkTypeWizard : public BatchWizard {
  Q_OBJECT
 public:
  explicit BatchLinkTypeWizard(const ui::EntryServices& services, QWidget* parent = nullptr);

  BatchEstablishmentBox* establishments() const { return estabelecimentos_; }
  QComboBox* linkType() const { return vinculo_; }
  QLineEdit* description() const { return descricao_; }
  QLineEdit* inscricao() const { return inscricao_; }
  QLineEdit* prefixo() const { return prefixo_; }
  QLineEdit* razao() const { return razao_; }
  const declaration::BatchResult& result() const { return result_; }
  // Chooses a code in the drop-down as a person does (the choice is judged at once).
  void chooseLinkType(const QString& code);

 protected:
  bool leaving(int step) override;
  void entering(int step) override;

 private:
  void checkLinkType();
  QString chosenCode() const;

  BatchEstablishmentBox* estabelecimentos_;
  QLineEdit* inscricao_;
  QLineEdit* prefixo_;
  QLineEdit* razao_;
  QComboBox* vinculo_;
  QLineEdit* descricao_;
  app::EstablishmentPick chosen_;
  QString criticaAnswer_;
  declaration::BatchResult result_;
};

}  // namespace paveno::entry
