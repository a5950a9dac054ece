// "Assistente para Verificar Inconsistências das Declarações": choose establishments of the base
// year, run the consistency check over them and preview the errors and warnings it found.
#pragma once

#include "declfile/recordingrules.h"
#include "ui/desktop.h"
#include "ui/wizardpage.h"
#include "ui/wizardservices.h"

#include <vector>

class QCheckBox;
class QLabel;
class QProgressBar;
class QPushButton;

namespace paveno::consistency {

struct VerificationState {
  std::vector<declfile::ListedForRecording> listed;
  QList<bool> chosen;  // parallel to listed, kept when going back
  int result = 0;
};

class VerificationWizard {
 public:
  VerificationWizard(const ui::WizardServices& services, QWidget* parent);
  void run();
  const VerificationState& state() const { return state_; }

 private:
  ui::WizardServices services_;
  QWidget* parent_;
  VerificationState state_;
  app::StepPlacement placement_;
};

// Page 1: the welcome, with the base year.
class VerificaPagina1 : public ui::WizardPage {
  Q_OBJECT
 public:
  VerificaPagina1(const ui::WizardServices& services, VerificationState& state, QWidget* parent = nullptr);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  VerificationState& state_;
  bool filled_ = false;
};

// Page 2: the establishments to verify, and the run.
class VerificaPagina2 : public ui::WizardPage {
  Q_OBJECT
 public:
  VerificaPagina2(const ui::WizardServices& services, VerificationState& state, QWidget* parent = nullptr);
  ui::CheckList* list() const { return list_; }
  QCheckBox* all() const { return all_; }

 protected:
  void next() override;

 private:
  VerificationState& state_;
  QWidget* choice_ = nullptr;
  ui::CheckList* list_ = nullptr;
  QCheckBox* all_ = nullptr;
  QWidget* panel_ = nullptr;
  QProgressBar* bar_ = nullptr;
};

// Page 3: the result.
class VerificaPagina3 : public ui::WizardPage {
  Q_OBJECT
 public:
  VerificaPagina3(const ui::WizardServices& services, VerificationState& state, QWidget* parent = nullptr);
  QPushButton* errorsButton() const { return errors_; }
  QPushButton* warningsButton() const { return warnings_; }

 private:
  void report(QPushButton* button, const QString& kind);
  ui::WizardServices services_;
  QPushButton* errors_ = nullptr;
  QPushButton* warnings_ = nullptr;
};

}  // namespace paveno::consistency
