// "Assistente para Exclusão de Múltiplos Empregados/Servidores": chooses an establishment, the
// order of its links and the links to delete, then deletes them in one change.
#pragma once

#include "entry/wizards/batchwizard.h"
#include "ui/fields.h"

namespace paveno::entry {

class BatchDeletionWizard : public BatchWizard {
  Q_OBJECT
 public:
  explicit BatchDeletionWizard(const ui::EntryServices& services, QWidget* parent = nullptr);

  BatchEstablishmentBox* establishments() const { return estabelecimentos_; }
  ui::RadioGroup* order() const { return ordem_; }
  BatchLinkList* links() const { return vinculos_; }
  QLineEdit* total() const { return total_; }
  // What the last change answered (tests).
  const declaration::BatchResult& result() const { return result_; }

 protected:
  bool leaving(int step) override;
  void entering(int step) override;

 private:
  declaration::BatchOrder chosenOrder() const;

  BatchEstablishmentBox* estabelecimentos_;
  ui::RadioGroup* ordem_;
  BatchLinkList* vinculos_;
  QLineEdit* inscricao_[2];
  QLineEdit* prefixo_[2];
  QLineEdit* razao_[2];
  QLineEdit* total_;
  app::EstablishmentPick chosen_;
  std::vector<declaration::BatchLink> collected_;
  declaration::BatchResult result_;
};

}  // namespace paveno::entry
