// "Assistente para Importação de Estabelecimentos": a declaration file of the previous or the
// current year is analysed into the staging tables, the person ticks establishments and they are
// imported into the declaration (the rules live in import/importacao.h).
#pragma once

#include "base/cancel.h"
#include "import/importacao.h"
#include "ui/fileservices.h"

#include <QDialog>

#include <vector>

class QButtonGroup;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QWidget;

class QVBoxLayout;

namespace paveno::importacao {

class ImportWizard : public QDialog {
  Q_OBJECT
 public:
  enum class Mode {
    PreviousYear,  // "Anterior - Ano 2007"
    CurrentYear,   // "Atual - Ano 2008"
    FromAnalyser,  // the file the analyser has just loaded, of the base year: opens on the choice
  };
  enum Page { kFile = 0, kFault = 1, kChoice = 2, kDone = 3 };

  ImportWizard(const ui::FileScreenServices& services, Mode mode, QWidget* parent = nullptr);
  ~ImportWizard() override;

  int page() const;
  QLineEdit* pathEdit() const { return path_; }
  QPushButton* button(const QString& text) const;  // by its caption, "&Avançar >" and so on
  QListWidget* list() const { return list_; }
  QRadioButton* selectAll() const { return all_; }
  QRadioButton* clearAll() const { return none_; }
  QProgressBar* analysisBar() const { return analysisBar_; }
  QLabel* statusLine() const { return status_; }

  // Step one: checks the path and analyses the file (the "&Avançar >" button).
  void advance();
  // Imports the ticked establishments (the "C&oncluir" button).
  void conclude();

 protected:
  void done(int result) override;
  // Enter moves to the next control, as on every screen of the program; on a button it presses it.
  void keyPressEvent(QKeyEvent* event) override;

 private:
  QWidget* buildFilePage();
  QWidget* buildFaultPage();
  QWidget* buildChoicePage();
  QWidget* buildDonePage();
  // "Visualizar &Relatório" and "&Fechar" at the foot of a page.
  void addReportButtons(QWidget* page, QVBoxLayout* layout, void (ImportWizard::*preview)());
  void showChoice();
  void itemChanged(QListWidgetItem* item);
  void tickAll();
  void untickAll();
  void clearOptions();
  void previewFaults();
  void previewImport();
  void cancel();

  ui::FileScreenServices s_;
  Mode mode_;
  QString modeText_;
  QString fileYear_;
  bool analysing_ = false;
  bool importing_ = false;
  bool settingTicks_ = false;
  app::CancelToken cancel_;
  std::vector<EntradaLista> entries_;

  QStackedWidget* pages_ = nullptr;
  QLineEdit* path_ = nullptr;
  QPushButton* locate_ = nullptr;
  QPushButton* back_ = nullptr;
  QPushButton* advance_ = nullptr;
  QPushButton* cancelFile_ = nullptr;
  QWidget* analysisPanel_ = nullptr;
  QProgressBar* analysisBar_ = nullptr;
  QLabel* status_ = nullptr;
  QListWidget* list_ = nullptr;
  QWidget* importPanel_ = nullptr;
  QProgressBar* importBar_ = nullptr;
  QButtonGroup* options_ = nullptr;
  QRadioButton* all_ = nullptr;
  QRadioButton* none_ = nullptr;
  QPushButton* conclude_ = nullptr;
};

// Opens the wizard in one of its modes; the main window's "importarAnterior" and "importarAtual".
void runImportWizard(const ui::FileScreenServices& services, ImportWizard::Mode mode, QWidget* parent);

}  // namespace paveno::importacao
