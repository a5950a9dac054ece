// The recording wizard "Assistente para Gravação" and the rectification wizard "Assistente para
// Retificação de Declaração": choose the establishments (and, to rectify, their links), confirm
// the responsible person's data, run the consistency check, give the drive and the generation
// date, write the file(s) and then show the summary and the label or hand the file over to the
// transmission program. The rules behind the steps are declfile/recordingrules.h and
// declfile/rectification.h.
#pragma once

#include "declfile/recordingrules.h"
#include "declfile/rectification.h"
#include "declfile/writer.h"
#include "entry/responsibleform.h"
#include "ui/desktop.h"
#include "ui/wizardpage.h"
#include "ui/wizardservices.h"

#include <QDialog>

#include <vector>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace paveno::app {
class MainWindow;
class Session;
}  // namespace paveno::app

namespace paveno::declfile {

// What the steps share while the wizard runs.
struct RecordingState {
  bool rectification = false;
  QString title;
  std::vector<ListedForRecording> listed;  // the base year's establishments, in list order
  QList<bool> chosen;                      // parallel to listed
  QList<EstablishmentChoice> nodes;        // rectification: parallel to listed, the links chosen
  QList<EstablishmentChoice> rectified;    // rectification: the chosen establishments, in list order
  int consistency = 0;
  RecordingResult result;
};

class RecordingWizard {
 public:
  RecordingWizard(const ui::WizardServices& services, QWidget* parent, bool rectification);
  // Runs the steps until the person cancels or closes the last one.
  void run();
  const RecordingState& state() const { return state_; }

 private:
  ui::WizardMove runStep(int step);
  ui::WizardServices services_;
  QWidget* parent_;
  RecordingState state_;
  app::StepPlacement placement_;
};

// fmGravaDecl00: the introduction.
class GravaDecl00 : public ui::WizardPage {
  Q_OBJECT
 public:
  GravaDecl00(const ui::WizardServices& services, RecordingState& state, QWidget* parent = nullptr);

 protected:
  void next() override;

 private:
  RecordingState& state_;
};

// fmGravaDecl02: the establishments to record.
class GravaDecl02 : public ui::WizardPage {
  Q_OBJECT
 public:
  GravaDecl02(const ui::WizardServices& services, RecordingState& state, QWidget* parent = nullptr);
  ui::CheckList* list() const { return list_; }
  QCheckBox* all() const { return all_; }

 protected:
  void next() override;

 private:
  RecordingState& state_;
  ui::CheckList* list_ = nullptr;
  QCheckBox* all_ = nullptr;
};

// fmGravaDecl01: the responsible person's data, with the responsible form's controls and checks;
// then the consistency check of what is to be recorded (in rectification mode, first the copy
// into the staging tables).
class GravaDecl01 : public entry::ResponsibleForm {
  Q_OBJECT
 public:
  GravaDecl01(const ui::WizardServices& services, RecordingState& state, QWidget* parent = nullptr);
  ui::WizardMove move() const { return move_; }
  QPushButton* backButton() const { return back_; }
  QPushButton* nextButton() const { return next_; }
  void reject() override;

 private:
  void next();
  void finish(ui::WizardMove move);
  bool check();  // the consistency run; false when interrupted
  ui::WizardServices services_;
  RecordingState& state_;
  QPushButton* back_ = nullptr;
  QPushButton* next_ = nullptr;
  QPushButton* cancel_ = nullptr;
  QWidget* panel_ = nullptr;
  QProgressBar* bar_ = nullptr;
  ui::WizardMove move_ = ui::WizardMove::Cancel;
  bool running_ = false;
  app::CancelToken token_;
};

// fmGravaDecl03: the consistency verdict, the recording inputs and the recording.
class GravaDecl03 : public ui::WizardPage {
  Q_OBJECT
 public:
  GravaDecl03(const ui::WizardServices& services, RecordingState& state, QWidget* parent = nullptr);
  QComboBox* drive() const { return drive_; }
  QLineEdit* date() const { return date_; }
  QLineEdit* crea() const { return crea_; }
  QPushButton* errorsButton() const { return errors_; }
  QPushButton* warningsButton() const { return warnings_; }

 protected:
  void next() override;

 private:
  void checkDrive();
  void checkDate();
  void checkCrea();
  void report(QPushButton* button, const QString& kind);
  QString dateDigits() const;
  ui::WizardServices services_;
  RecordingState& state_;
  QWidget* verdict_ = nullptr;
  QGroupBox* inputs_ = nullptr;
  QComboBox* drive_ = nullptr;
  QLineEdit* date_ = nullptr;
  QLabel* creaLabel_ = nullptr;
  QLineEdit* crea_ = nullptr;
  QPushButton* errors_ = nullptr;
  QPushButton* warnings_ = nullptr;
  QWidget* panel_ = nullptr;
  QProgressBar* bar_ = nullptr;
};

// fmGravaDecl04: the file is written.
class GravaDecl04 : public ui::WizardPage {
  Q_OBJECT
 public:
  GravaDecl04(const ui::WizardServices& services, RecordingState& state, QWidget* parent = nullptr);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void saveSummary();
  ui::WizardServices services_;
  RecordingState& state_;
  bool warned_ = false;
};

// fmRetifRegras: what a rectification is for.
class RetifRegras : public QDialog {
  Q_OBJECT
 public:
  explicit RetifRegras(QWidget* parent = nullptr);
};

// fmRetifDecl01: the rectification's introduction.
class RetifDecl01 : public ui::WizardPage {
  Q_OBJECT
 public:
  RetifDecl01(const ui::WizardServices& services, RecordingState& state, QWidget* parent = nullptr);

 protected:
  void next() override;

 private:
  RecordingState& state_;
};

// fmRetifDecl02: the establishments and links to rectify.
class RetifDecl02 : public ui::WizardPage {
  Q_OBJECT
 public:
  RetifDecl02(const ui::WizardServices& services, RecordingState& state, QWidget* parent = nullptr);
  ui::CheckList* establishments() const { return establishments_; }
  ui::CheckList* links() const { return links_; }
  QCheckBox* allLinks() const { return allLinks_; }

 protected:
  void next() override;

 private:
  void establishmentToggled(int row, bool checked);
  void showLinks(int row);
  void dropLinks(int row);
  ui::WizardServices services_;
  RecordingState& state_;
  ui::CheckList* establishments_ = nullptr;
  ui::CheckList* links_ = nullptr;
  QCheckBox* allLinks_ = nullptr;
  std::vector<ListedLink> listedLinks_;
  int current_ = -1;
};

// Gives the recording, rectification and verification wizards to the main window's "gravar",
// "retificacao" and "verificar" commands.
void attachRecordingScreens(app::MainWindow& window, app::Session& session,
                            const validation::ReferenceLookup& reference);

}  // namespace paveno::declfile
