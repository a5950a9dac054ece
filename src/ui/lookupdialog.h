// The lookup dialogs: one reference list shown as a tree of "code  - description" lines, from
// which the person picks a code for a field. Fourteen lists, one dialog class configured by kind.
#pragma once

#include "base/interaction.h"
#include "store/referencedata.h"

#include <QDialog>
#include <QHash>
#include <QLineEdit>
#include <QPointer>
#include <QString>

#include <vector>

class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace paveno::ui {

enum class LookupKind {
  Municipio,
  Cnae,
  Cbo,
  NaturezaJuridica,
  Raca,
  Instrucao,
  TipoAdmissao,
  TipoSalario,
  Vinculo,
  Desligamento,
  Nacionalidade,
  Afastamento,
  Deficiencia,
  Meses,
};

enum class LookupTree {
  Flat,          // every line a top node
  Headed,        // 2-character codes are top nodes, the rows after one its children
  FourLevelCbo,  // code length 2, 3, 4 -> levels 0, 1, 2; longer -> level 3 under the last level 2
};

enum class LookupChoice {
  DoubleClickOrEnter,
  SingleClick,
};

struct LookupList {
  const char* caption;
  const char* table;  // empty for the months, whose lines are fixed
  const char* codeField;
  const char* descriptionField;
  LookupTree tree;
  int selectableLevel;  // depth of the lines that can be chosen
  int copied;           // characters of the line copied as the code
  LookupChoice choice;
  bool search;                 // "Localizar:" box with "&Próxima", "&Anterior", "Selecionar"
  bool sorted;                 // top nodes sorted
  bool rememberLast;           // municipality: writes the last choice of the run when it closes
  bool backgroundDoubleClick;  // nationality: a double-click off the tree chooses too
};

const LookupList& lookupList(LookupKind kind);

// Letters a to z upper-cased, everything else (accented letters too) as it is.
QString foldAsciiLetters(QStringView text);

class LookupDialog : public QDialog {
  Q_OBJECT
 public:
  // ui shows the "Fim da Pesquisa" information; without one a message box does.
  LookupDialog(LookupKind kind, const validation::ReferenceLookup& reference, app::Interaction* ui = nullptr,
               QWidget* parent = nullptr);

  // The field that receives the chosen code (the copied characters; a field narrower than
  // them keeps what fits).
  void setDestination(QLineEdit* field);
  // The leave dialog writes only into a slot its caller marked writable.
  void setDestinationWritable(bool writable) { writable_ = writable; }
  // The disability dialog also puts the code's description into the form's description box.
  void setDescriptionDestination(QLineEdit* box) { descriptionDestination_ = box; }

  LookupKind kind() const { return kind_; }
  QString chosenCode() const { return chosenCode_; }
  QTreeWidget* tree() const { return tree_; }
  QLineEdit* searchBox() const { return searchBox_; }

  // Chooses a line: writes the code and closes; a line of another level is refused (false).
  bool choose(QTreeWidgetItem* item);
  // Enter on a line: chooses it, or expands a heading.
  void enter(QTreeWidgetItem* item);
  void findNext();
  void findPrevious();
  static int levelOf(const QTreeWidgetItem* item);

  // Forgets the municipality chosen last in this run, which the next municipality lookup offers.
  static void forgetLastMunicipality();

  void done(int result) override;

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  void fill(const validation::ReferenceLookup& reference);
  void indexLines();
  void find(bool downwards);
  void showLine(QTreeWidgetItem* line);  // makes the line current and visible
  void information(const QString& text);

  LookupKind kind_;
  const LookupList& list_;
  app::Interaction* ui_;
  QTreeWidget* tree_ = nullptr;
  QLineEdit* searchBox_ = nullptr;
  QPointer<QLineEdit> destination_;
  QPointer<QLineEdit> descriptionDestination_;
  bool writable_ = true;
  QString chosenCode_;
  // Every line in tree order with its folded text, for the search.
  std::vector<QTreeWidgetItem*> lines_;
  std::vector<QString> folded_;
  QHash<const QTreeWidgetItem*, qsizetype> position_;
  QString lastSearched_;  // the text of the last search, as typed
};

}  // namespace paveno::ui
