// "Exclusão de Estabelecimento": shows the establishment about to be deleted and deletes its row
// and every link of it in one transaction, with progress.
#pragma once

#include "store/establishments.h"
#include "ui/formdialog.h"

class QLabel;
class QProgressBar;
class QPushButton;

namespace paveno::entry {

class DeletionDialog : public ui::FormDialog {
  Q_OBJECT
 public:
  DeletionDialog(const ui::EntryServices& services, const store::EstablishmentKey& key, QWidget* parent = nullptr);

  // "&Excluir": the confirmation, then the deletion; true when the establishment was deleted.
  bool excluir();

  QLabel* anoPanel() const { return ano_; }
  QLabel* tipoPanel() const { return tipoVetu_; }
  QLineEdit* inscricao() const { return inscricao_; }
  QLineEdit* tipoInscricao() const { return tipoInscricao_; }
  QLineEdit* prefixo() const { return prefixo_; }
  QLineEdit* ceiVinculado() const { return ceiVinculado_; }
  QLineEdit* totalEmpregados() const { return total_; }
  QLineEdit* razao() const { return razao_; }
  QLineEdit* usoEmpresa() const { return uso_; }
  QProgressBar* progressBar() const { return progress_; }
  QPushButton* excluirButton() const { return excluir_; }

  static QString confirmationText();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  store::EstablishmentKey key_;
  QLabel* ano_;
  QLabel* tipoVetu_;
  QLineEdit* inscricao_;
  QLineEdit* tipoInscricao_;
  QLineEdit* prefixo_;
  QLineEdit* ceiVinculado_;
  QLineEdit* total_;
  QLineEdit* razao_;
  QLineEdit* uso_;
  QProgressBar* progress_;
  QPushButton* excluir_;
  QPushButton* cancelar_;
};

}  // namespace paveno::entry
