// "Assistente para Analisar um arquivo VETU": a declaration file produced by other software is
// checked for structure, then for content with the consistency engine on the staging tables;
// a file without errors is recorded again by this program's writer, one with errors may be
// moved into the declaration through the import.
#pragma once

#include "base/cancel.h"
#include "ui/fileservices.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QStackedWidget;

namespace paveno::analysis {

// The verdict handed from the file screen to the verdict screen.
inline const QString kVeredictoCorreto = QStringLiteral("3");  // no errors, no warnings
inline const QString kVeredictoAvisos = QStringLiteral("0");   // warnings only
inline const QString kVeredictoErros = QStringLiteral("1");    // errors only
inline const QString kVeredictoAmbos = QStringLiteral("2");    // errors and warnings
QString veredicto(int resultadoConsistencia);

// fmAnalis00: the file choice, the two progress bars and the fault panel.
class AnalyserFileScreen : public QDialog {
  Q_OBJECT
 public:
  enum Panel { kChoice = 0, kProgress = 1, kFault = 2 };
  explicit AnalyserFileScreen(const ui::FileScreenServices& services, QWidget* parent = nullptr);

  int panel() const;
  QLineEdit* pathEdit() const { return path_; }
  QPushButton* backButton() const { return back_; }
  QPushButton* advanceButton() const { return advance_; }
  QPushButton* cancelButton() const { return cancel_; }
  QPushButton* faultReportButton() const { return faultReport_; }
  QProgressBar* structureBar() const { return structureBar_; }
  QProgressBar* checkBar() const { return checkBar_; }
  // What the last Avançar reached: the verdict, empty when it stopped before one.
  const QString& lastVerdict() const { return verdict_; }

  void advance();

 protected:
  void done(int result) override;

 private:
  void backToChoice(bool clearPath);
  void cancelPressed();

  ui::FileScreenServices s_;
  app::CancelToken cancelToken_;
  bool running_ = false;
  QString verdict_;
  QStackedWidget* panels_ = nullptr;
  QLineEdit* path_ = nullptr;
  QLabel* stage_ = nullptr;
  QProgressBar* structureBar_ = nullptr;
  QProgressBar* checkBar_ = nullptr;
  QPushButton* back_ = nullptr;
  QPushButton* advance_ = nullptr;
  QPushButton* cancel_ = nullptr;
  QPushButton* faultReport_ = nullptr;
};

// fmAnalis01: the verdict, the reports, the recording and the way into the import.
class AnalyserVerdictScreen : public QDialog {
  Q_OBJECT
 public:
  enum Outcome { kBack, kClosed };
  AnalyserVerdictScreen(const ui::FileScreenServices& services, const QString& verdict, bool rectifying,
                        QWidget* parent = nullptr);

  Outcome outcome() const { return outcome_; }
  QPushButton* button(const QString& text) const;
  QListWidget* drives() const { return drives_; }
  QLineEdit* creaEdit() const { return crea_; }
  QLabel* verdictPanel() const { return panel_; }

  void record();   // "&Gravar"
  void correct();  // "C&orrigir no Paveno"

 private:
  ui::FileScreenServices s_;
  QString verdict_;
  bool rectifying_;
  bool recording_ = false;
  Outcome outcome_ = kClosed;
  app::CancelToken cancelToken_;
  QLabel* panel_ = nullptr;
  QListWidget* drives_ = nullptr;
  QLineEdit* crea_ = nullptr;
  QProgressBar* bar_ = nullptr;
};

// fmAnalis02: the file was written.
class AnalyserDoneScreen : public QDialog {
  Q_OBJECT
 public:
  AnalyserDoneScreen(const ui::FileScreenServices& services, QString file, int filesWritten, QWidget* parent = nullptr);

 protected:
  void done(int result) override;

 private:
  ui::FileScreenServices s_;
  QString file_;
  int filesWritten_;
};

// The rules box "Acertando o arquivo através do PAVENO".
QDialog* makeRulesBox(QWidget* parent);

// The main window's "analisador".
void runAnalyserWizard(const ui::FileScreenServices& services, QWidget* parent);

}  // namespace paveno::analysis
