// Two small boxes of the new-declaration screen: the hint about the quicker way to declare an
// establishment without employees, and the question that settles an inscription's type.
#pragma once

#include <QDialog>
#include <QSqlDatabase>

class QCheckBox;
class QPushButton;
class QRadioButton;

namespace paveno::entry {

// "Paveno2008 - Declaração Sem Empregados".
class NoEmployeesHint : public QDialog {
  Q_OBJECT
 public:
  explicit NoEmployeesHint(QSqlDatabase db, QWidget* parent = nullptr);
  // Shown while the responsible row's InDicasSemEmpregados is not set.
  static bool wanted(const QSqlDatabase& db);
  static QString siteAddress();
  QCheckBox* dontShowAgain() const { return dontShow_; }
  QPushButton* okButton() const { return ok_; }
  void accept() override;  // saves the check box

 private:
  QSqlDatabase db_;
  QCheckBox* dontShow_;
  QPushButton* ok_;
};

// "Tipo de Inscrição": CGC or CNPJ answer "CNPJ", CEI answers "CEI"; OK with nothing chosen
// answers "CNPJ"; closing it any other way answers nothing.
class InscriptionTypeQuestion : public QDialog {
  Q_OBJECT
 public:
  explicit InscriptionTypeQuestion(QWidget* parent = nullptr);
  QString answer() const { return answer_; }
  QRadioButton* cgc() const { return cgc_; }
  QRadioButton* cei() const { return cei_; }
  QRadioButton* cnpj() const { return cnpj_; }
  QPushButton* okButton() const { return ok_; }
  void accept() override;
  void reject() override;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  QRadioButton* cgc_;
  QRadioButton* cei_;
  QRadioButton* cnpj_;
  QPushButton* ok_;
  QString answer_;
};

}  // namespace paveno::entry
