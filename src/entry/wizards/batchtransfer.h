// "Assistente - Transferir empregados para outra inscrição": chooses an establishment, the links
// to move and the new inscription and prefix, then moves the links to a new establishment of
// that key in one change. "Regras de transferência" explains what is and is not copied.
#pragma once

#include "entry/wizards/batchwizard.h"
#include "ui/fields.h"

class QRadioButton;

namespace paveno::entry {

class TransferRulesBox : public QDialog {
  Q_OBJECT
 public:
  explicit TransferRulesBox(QWidget* parent = nullptr);
};

class BatchTransferWizard : public BatchWizard {
  Q_OBJECT
 public:
  explicit BatchTransferWizard(const ui::EntryServices& services, QWidget* parent = nullptr);

  BatchEstablishmentBox* establishments() const { return estabelecimentos_; }
  BatchLinkList* links() const { return vinculos_; }
  QRadioButton* limpar() const { return limpar_; }
  QRadioButton* todos() const { return todos_; }
  ui::MaskedEdit* destino() const { return destino_; }
  QLineEdit* tipo() const { return tipo_; }
  QLineEdit* prefixo() const { return prefixo_; }
  QLineEdit* total() const { return total_; }
  QPushButton* regrasButton() const { return regras_; }
  const declaration::BatchResult& result() const { return result_; }

 protected:
  bool leaving(int step) override;
  void entering(int step) override;

 private:
  void checkDestino(bool leavingBox);
  void checkPrefixo();

  BatchEstablishmentBox* estabelecimentos_;
  BatchLinkList* vinculos_;
  QRadioButton* limpar_;
  QRadioButton* todos_;
  ui::MaskedEdit* destino_;
  QLineEdit* tipo_;
  QLineEdit* prefixo_;
  QLineEdit* total_;
  QPushButton* regras_;
  app::EstablishmentPick chosen_;
  std::vector<declaration::BatchLink> collected_;
  declaration::TransferDestination destination_;
  declaration::BatchResult result_;
};

}  // namespace paveno::entry
