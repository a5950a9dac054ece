// The print wizard "Assistente de Impressão": what to print (the declaration or the transmission
// receipt), the kind of declaration report, its order, and the establishments and employees to
// print, ending in the preview. It reads the declaration tables or, for a loaded year file, their
// staging twins.
#pragma once

#include "base/messages.h"
#include "base/sharedvalues.h"
#include "reports/report.h"
#include "reports/selecao.h"
#include "ui/preview.h"

#include <QDialog>
#include <QSqlDatabase>

#include <functional>
#include <memory>
#include <vector>

class QButtonGroup;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QRadioButton;
class QStackedWidget;

namespace paveno::app {
class Interaction;
}

namespace paveno::reports {

struct PrintWizardSetup {
  QSqlDatabase db;
  const app::MessageCatalogue* catalogue = nullptr;
  app::Interaction* ui = nullptr;  // message boxes when null
  TabelasDeclaracao tabelas = TabelasDeclaracao::declaracao();
  app::SharedValues values;    // the run's: the version in the headers, the receipt's program
  QString anBase;              // the base year's text; the base year of `values` when empty
  bool semDeclaracao = false;  // the main window's empty state: only the receipt can be printed
  QString coCrea;              // the receipt code of a consulted file, printed as "CoCrea"
  // Where the wizard hands over; the desktop's screens when empty.
  std::function<void(QWidget* parent)> printReceipt;
  std::function<void(QWidget* parent, std::unique_ptr<Report> report)> preview;
  PrintingEnvironment printing;  // the machine's printers when empty (the preview above aside)
};

class PrintWizard : public QDialog {
  Q_OBJECT
 public:
  enum Page { Escolha, Tipo, Ordem, Selecao };
  // Starting at Tipo hides its "< Voltar": the menu entry goes straight to the declaration.
  PrintWizard(PrintWizardSetup setup, Page start, QWidget* parent = nullptr);
  ~PrintWizard() override;

  Page page() const;
  // The person chose the transmission receipt on the first page: the wizard closed for the
  // transmission screen to open.
  bool receiptChosen() const { return receiptChosen_; }
  TipoRelatorio tipo() const { return tipo_; }
  Classificacao ordem() const { return ordem_; }
  // The selection "Visualizar Relatório" would print now.
  SelecaoImpressao selection() const;
  // The receipt code the declaration report prints ("CoCrea").
  const QString& receiptCode() const { return setup_.coCrea; }

  QListWidget* establishments() const { return empresas_; }
  QListWidget* employees() const { return empregados_; }

  // Cancel or close: the whole wizard ends and the consulted file's receipt code is dropped.

 private:
  QWidget* buildEscolha();
  QWidget* buildTipo();
  QWidget* buildOrdem();
  QWidget* buildSelecao();
  void go(Page page);
  void avancar();
  void voltar();
  void visualizar();
  void empresaMarcada(QListWidgetItem* item);
  void parcialEscolhido();
  void totalEscolhido();
  void carregarEmpregados(int linhaEmpresa);
  void marcarEmpregados(bool marcado);
  int empresasMarcadas() const;
  void aviso(const QString& text);

  PrintWizardSetup setup_;
  std::unique_ptr<app::Interaction> ownUi_;
  QStackedWidget* pages_ = nullptr;
  QPushButton* voltar_ = nullptr;
  QPushButton* avancar_ = nullptr;
  QPushButton* visualizar_ = nullptr;
  QPushButton* cancelar_ = nullptr;
  bool voltarNoTipo_ = true;
  bool receiptChosen_ = false;
  TipoRelatorio tipo_ = TipoRelatorio::Completo;
  Classificacao ordem_ = Classificacao::Pis;

  QRadioButton* declaracao_ = nullptr;
  QRadioButton* protocolo_ = nullptr;
  QRadioButton* completo_ = nullptr;
  QRadioButton* resumido_ = nullptr;
  QButtonGroup* classificacao_ = nullptr;
  QListWidget* empresas_ = nullptr;
  QListWidget* empregados_ = nullptr;
  QRadioButton* total_ = nullptr;
  QRadioButton* parcial_ = nullptr;
  QPushButton* marcarTodos_ = nullptr;
  QPushButton* limpar_ = nullptr;
  std::vector<EmpresaListada> listaEmpresas_;
  std::vector<EmpregadoListado> listaEmpregados_;
  bool emParcial_ = false;
};

// Runs the wizard modally at its first page (the tool-bar button) or at the report kind (the menu
// entry, the year-file consultation); opens the transmission screen afterwards when the receipt
// was chosen.
void openPrintWizard(QWidget* parent, PrintWizardSetup setup, PrintWizard::Page start);

}  // namespace paveno::reports
