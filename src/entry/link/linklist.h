// "Paveno - Informações Referentes aos Empregados / Servidores": the links of one establishment,
// narrowed by PIS, name or initial letter, opening the link form for a new or the chosen link.
// The grid is a model over a window of the query (declaration/linklist.h), never a copy of
// every row.
#pragma once

#include "declaration/currentestablishment.h"
#include "declaration/linkcontract.h"
#include "declaration/linklist.h"
#include "store/seathold.h"
#include "ui/services.h"

#include <QAbstractTableModel>
#include <QDialog>

#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QToolButton;

namespace paveno::entry::link {

class LinkListModel : public QAbstractTableModel {
 public:
  explicit LinkListModel(QObject* parent) : QAbstractTableModel(parent) {}
  void reset(std::unique_ptr<declaration::link::LinkWindow> window);
  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  const declaration::link::ListedLink& at(int row) const { return window_->at(row); }

 private:
  std::unique_ptr<declaration::link::LinkWindow> window_;
};

class LinkList : public QDialog {
  Q_OBJECT
 public:
  enum class Outcome {
    Returned,           // "&Retornar"
    EstablishmentList,  // the last link was deleted: back to the establishment list
  };
  LinkList(const ui::EntryServices& services, const declaration::CurrentEstablishment& establishment,
           declaration::link::LinkWarnings& warnings, QWidget* parent = nullptr);

  // Opens the link form for a new link directly (the establishment has none yet), then the list.
  void startWithNewLink() { startNew_ = true; }
  Outcome outcome() const { return outcome_; }

  void novo();
  void exibir();
  void letter(const QString& letters);  // "A", "EF", ... ; empty for "Todos"
  void rebuild();                       // MontaQuery

  int rows() const { return model_->rowCount(); }
  const declaration::link::ListedLink& rowAt(int row) const { return model_->at(row); }
  QTableView* grid() const { return grid_; }
  QLineEdit* pisBox() const { return pis_; }
  QLineEdit* nomeBox() const { return nome_; }
  QPushButton* novoButton() const { return novo_; }
  QPushButton* exibirButton() const { return exibir_; }
  QPushButton* retornarButton() const { return retornar_; }
  bool readOnly() const { return readOnly_; }

 protected:
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void build();
  void setFocusAfter(const QString& mode);  // SetaFoco
  void openForm(const declaration::CurrentLink& link);
  void restorePosition();

  ui::EntryServices services_;
  declaration::CurrentEstablishment establishment_;
  declaration::link::LinkWarnings& warnings_;
  QString letra1_;
  QString letra2_;
  int position_ = 0;
  bool startNew_ = false;
  // The establishment held for this seat while the list is open; another seat's hold makes the
  // list one to look at: no new link, no deletion, every link form read-only.
  std::unique_ptr<store::EstablishmentHold> hold_;
  bool readOnly_ = false;
  bool shownOnce_ = false;
  Outcome outcome_ = Outcome::Returned;
  LinkListModel* model_ = nullptr;
  QLabel* ano_ = nullptr;
  QLineEdit* inscricao_ = nullptr;
  QLineEdit* prefixo_ = nullptr;
  QLineEdit* razao_ = nullptr;
  QLineEdit* pis_ = nullptr;
  QLineEdit* nome_ = nullptr;
  QTableView* grid_ = nullptr;
  QPushButton* novo_ = nullptr;
  QPushButton* exibir_ = nullptr;
  QPushButton* retornar_ = nullptr;
  QToolButton* todos_ = nullptr;
};

}  // namespace paveno::entry::link
