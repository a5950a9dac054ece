// The screens of the year-file consultation, read-only over the staging tables an analysis has
// just filled: the file choice (fmConsultaDisquete), the responsible (fmConsulta01), the
// establishment list and page (fmConsulta02, fmConsulta03), the link list and page
// (fmConsulta04, fmConsulta05).
#pragma once

#include "base/cancel.h"
#include "store/record.h"
#include "ui/fileservices.h"

#include <QDialog>
#include <QSqlQueryModel>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableView;
class QWidget;

namespace paveno::app {
class MainWindow;
}

namespace paveno::consult {

// How a consultation screen closed: back to the screen before it, or the whole consultation.
inline constexpr int kBack = QDialog::Rejected;
inline constexpr int kCloseAll = 2;

// A read-only page of captions and values.
class DetailPage : public QWidget {
  Q_OBJECT
 public:
  using Value = std::function<QString(const store::Record&)>;
  explicit DetailPage(QWidget* parent = nullptr);
  void add(const QString& caption, Value value);
  void load(const store::Record& row);
  QString shown(const QString& caption) const;  // the value shown beside a caption

 private:
  std::vector<std::pair<QString, Value>> fields_;
  std::vector<QLineEdit*> edits_;
};

class ConsultScreen : public QDialog {
  Q_OBJECT
 public:
  ConsultScreen(const ui::FileScreenServices& services, const QString& name, const QString& title, QWidget* parent);
  QPushButton* button(const QString& text) const;

 protected:
  // A screen that opens with a list to choose from gives the list the keyboard, on its chosen
  // (first) row: the arrows move at once.
  void showEvent(QShowEvent* event) override;
  // Runs the next screen over this one; Fechar there closes this one too.
  void openNext(QDialog& next);
  QPushButton* addButton(const QString& text, QWidget* parent);

  ui::FileScreenServices s_;
};

// fmConsulta01
class ResponsibleScreen : public ConsultScreen {
  Q_OBJECT
 public:
  // receiptCode: the file's "Nº CREA" (" " for a file not transmitted), printed by "&Relatório".
  ResponsibleScreen(const ui::FileScreenServices& services, const QString& receiptCode, QWidget* parent = nullptr);
  DetailPage* page() const { return page_; }

 private:
  DetailPage* page_ = nullptr;
};

// fmConsulta02
class EstablishmentListScreen : public ConsultScreen {
  Q_OBJECT
 public:
  EstablishmentListScreen(const ui::FileScreenServices& services, QWidget* parent = nullptr);
  QTableView* grid() const { return grid_; }
  void consult();  // "&Consultar" on the current row

 private:
  QTableView* grid_ = nullptr;
  QSqlQueryModel* model_ = nullptr;
};

// fmConsulta03: one establishment, moving through the rowids of Te8Emp.
class EstablishmentScreen : public ConsultScreen {
  Q_OBJECT
 public:
  EstablishmentScreen(const ui::FileScreenServices& services, std::vector<qint64> rowids, int current,
                      QWidget* parent = nullptr);
  void showRow(int index);
  QTabWidget* tabs() const { return tabs_; }
  DetailPage* detail(int tab) const { return pages_.at(size_t(tab)); }
  const store::Record& row() const { return *row_; }

 private:
  std::vector<qint64> rowids_;
  int current_ = 0;
  std::optional<store::Record> row_;
  QTabWidget* tabs_ = nullptr;
  QLabel* header_ = nullptr;
  std::vector<DetailPage*> pages_;
};

// fmConsulta04: the links of one establishment in PIS or name order.
class LinkListScreen : public ConsultScreen {
  Q_OBJECT
 public:
  LinkListScreen(const ui::FileScreenServices& services, const store::Record& establishment, QWidget* parent = nullptr);
  QTableView* grid() const { return grid_; }
  QRadioButton* byName() const { return byName_; }
  void reload();
  void consult();

 private:
  store::Record establishment_;
  QTableView* grid_ = nullptr;
  QSqlQueryModel* model_ = nullptr;
  QRadioButton* byName_ = nullptr;
};

// fmConsulta05: one link, moving through the list of screen 5.
class LinkScreen : public ConsultScreen {
  Q_OBJECT
 public:
  LinkScreen(const ui::FileScreenServices& services, QSqlQueryModel* list, int current, QWidget* parent = nullptr);
  void showRow(int index);
  QTabWidget* tabs() const { return tabs_; }
  DetailPage* detail(int tab) const { return pages_.at(size_t(tab)); }

 private:
  QSqlQueryModel* list_;
  int current_ = 0;
  QTabWidget* tabs_ = nullptr;
  std::vector<DetailPage*> pages_;
};

// fmConsultaDisquete: the file choice and, on a structural fault, the fault panel.
class FileChoiceScreen : public ConsultScreen {
  Q_OBJECT
 public:
  FileChoiceScreen(const ui::FileScreenServices& services, QWidget* parent = nullptr);
  QLineEdit* pathEdit() const { return path_; }
  QWidget* faultPanel() const { return fault_; }
  QProgressBar* bar() const { return bar_; }
  // Analyses the file; on success opens the responsible screen. receiptCode goes to the main
  // window's state while the consultation is open.
  void openFile(const QString& path, const QString& receiptCode = QStringLiteral(" "));
  void showFault();

 protected:
  void done(int result) override;

 private:
  void cancelPressed();
  QLineEdit* path_ = nullptr;
  QPushButton* locate_ = nullptr;
  QPushButton* cancel_ = nullptr;
  QWidget* status_ = nullptr;
  QProgressBar* bar_ = nullptr;
  QWidget* fault_ = nullptr;
  bool analysing_ = false;
  bool opening_ = false;
  bool closing_ = false;
  app::CancelToken cancelToken_;
};

// The main window's "consulta": the file choice.
void runConsultation(const ui::FileScreenServices& services, QWidget* parent);

// Gives the main window's "consulta" its screen, with the file screens' services (those
// analysis::attachFileScreens returns, whose Interaction lives as long as the window's openers).
void attachConsultScreens(app::MainWindow& window, const ui::FileScreenServices& services);

}  // namespace paveno::consult
