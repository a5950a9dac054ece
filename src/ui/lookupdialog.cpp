// Lookup dialogs: building the tree once, choosing a line, expanding headings and the search.
#include "ui/lookupdialog.h"

#include "base/referencenames.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <iterator>

namespace paveno::ui {

namespace {

using enum LookupTree;
using enum LookupChoice;

// caption, table, code, description, tree, selectable level, copied, choice, search, sorted,
// remember last, background double-click
const LookupList kLists[] = {
    {"Relação de Unidades da Federação", ref::tb8MUNIC::kName, ref::tb8MUNIC::CoMunicipio, ref::tb8MUNIC::NoMunicipio,
     Headed, 1, 7, DoubleClickOrEnter, true, false, true, false},
    {"Relação de Atividades Econômicas ( CNAE )", ref::tb8Cnae::kName, ref::tb8Cnae::CoCnae, ref::tb8Cnae::NoCnae,
     Headed, 1, 7, DoubleClickOrEnter, true, true, false, false},
    {"Relação dos Códigos de Ocupação ( CBO )", ref::tb8cbo::kName, ref::tb8cbo::CoCbo, ref::tb8cbo::NoCbo,
     FourLevelCbo, 3, 6, DoubleClickOrEnter, true, false, false, false},
    {"Relação de Códigos de Natureza Jurídica", ref::tb8NATJU::kName, ref::tb8NATJU::CoNaturezaJuridica,
     ref::tb8NATJU::NoNaturezaJuridica, Flat, 0, 5, DoubleClickOrEnter, true, false, false, false},
    {"Relação de Raça/Cor", ref::Tb8raca::kName, ref::Tb8raca::CoRaca, ref::Tb8raca::NoRaca, Flat, 0, 2,
     DoubleClickOrEnter, false, false, false, false},
    {"Relação de Grau de Instrução", ref::tb8INSTR::kName, ref::tb8INSTR::CoInstrucao, ref::tb8INSTR::NoInstrucao, Flat,
     0, 2, DoubleClickOrEnter, false, false, false, false},
    {"Relação do Tipo de Admissão", ref::tb8TPADM::kName, ref::tb8TPADM::CoTipoAdmissao, ref::tb8TPADM::NoTipoAdmissao,
     Flat, 0, 1, DoubleClickOrEnter, false, false, false, false},
    {"Relação de Tipo de Salário", ref::tb8TPSAL::kName, ref::tb8TPSAL::CoTipoSalarioContratual,
     ref::tb8TPSAL::NoTipoSalarioContratual, Flat, 0, 1, SingleClick, false, false, false, false},
    {"Relação de Tipo de Vínculo Empregatício", ref::tb8vinc::kName, ref::tb8vinc::CoVinculo, ref::tb8vinc::NoVinculo,
     Flat, 0, 2, SingleClick, false, false, false, false},
    {"Relação dos Tipos de Desligamento", ref::tb8DESL::kName, ref::tb8DESL::CoCausaDesligamento,
     ref::tb8DESL::NoCausaDesligamento, Flat, 0, 2, DoubleClickOrEnter, false, false, false, false},
    {"Relação de Nacionalidade", ref::tb8NACIO::kName, ref::tb8NACIO::CoNacionalidade, ref::tb8NACIO::NoNacionalidade,
     Flat, 0, 2, DoubleClickOrEnter, false, false, false, true},
    {"Relação de Códigos de Afastamento", ref::tb8Afast::kName, ref::tb8Afast::CoAfastamento,
     ref::tb8Afast::NoAfastamento, Flat, 0, 2, DoubleClickOrEnter, false, false, false, false},
    {"Relação de Tipos de Deficiência", ref::tbDefi::kName, ref::tbDefi::CoTipoDeficiencia,
     ref::tbDefi::NoTipoDeficiencia, Flat, 0, 1, DoubleClickOrEnter, false, false, false, false},
    {"Relação de Meses do Ano", "", "", "", Flat, 0, 2, SingleClick, false, false, false, false},
};

const char* const kMonths[] = {"Janeiro", "Fevereiro", "Março",    "Abril",   "Maio",     "Junho",
                               "Julho",   "Agosto",    "Setembro", "Outubro", "Novembro", "Dezembro"};

const QString kSeparator = QStringLiteral("  - ");

// The municipality chosen last in this run, kept whichever instance of the dialog chose it.
QString& lastMunicipalityChosen() {
  static QString code;
  return code;
}

}  // namespace

const LookupList& lookupList(LookupKind kind) { return kLists[size_t(kind)]; }

QString foldAsciiLetters(QStringView text) {
  QString folded = text.toString();
  for (QChar& c : folded) {
    if (c >= QLatin1Char('a') && c <= QLatin1Char('z')) c = QChar(c.unicode() - ('a' - 'A'));
  }
  return folded;
}

LookupDialog::LookupDialog(LookupKind kind, const validation::ReferenceLookup& reference, app::Interaction* ui,
                           QWidget* parent)
    : QDialog(parent), kind_(kind), list_(lookupList(kind)), ui_(ui) {
  setWindowTitle(QString::fromUtf8(list_.caption));
  auto* layout = new QVBoxLayout(this);
  tree_ = new QTreeWidget(this);
  tree_->setHeaderHidden(true);
  tree_->setColumnCount(1);
  tree_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  tree_->setSelectionMode(QAbstractItemView::SingleSelection);
  tree_->setUniformRowHeights(true);
  tree_->setRootIsDecorated(list_.tree != Flat);
  // Lines are never cut: codes that differ only at the end of their description (4711-3/01 and
  // 4711-3/02) must read differently. The column is as wide as its longest line, a horizontal
  // scroll bar shows the rest, and each line's tooltip holds all of it.
  tree_->setTextElideMode(Qt::ElideNone);
  tree_->header()->setStretchLastSection(false);
  tree_->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
  tree_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  tree_->installEventFilter(this);
  layout->addWidget(tree_);

  if (list_.choice == SingleClick) {
    connect(tree_, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) { choose(item); });
  } else {
    connect(tree_, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) { choose(item); });
  }

  if (list_.search) {
    auto* row = new QHBoxLayout;
    auto* label = new QLabel(QStringLiteral("Localizar:"), this);
    searchBox_ = new QLineEdit(this);
    label->setBuddy(searchBox_);
    auto* next = new QPushButton(QStringLiteral("&Próxima"), this);
    auto* previous = new QPushButton(QStringLiteral("&Anterior"), this);
    auto* select = new QPushButton(QStringLiteral("Selecionar"), this);
    next->setObjectName(QStringLiteral("btProxima"));
    previous->setObjectName(QStringLiteral("btAnterior"));
    select->setObjectName(QStringLiteral("btSelecionar"));
    for (QPushButton* b : {next, previous, select}) b->setAutoDefault(false);
    row->addWidget(label);
    row->addWidget(searchBox_, 1);
    row->addWidget(next);
    row->addWidget(previous);
    row->addWidget(select);
    layout->addLayout(row);
    connect(searchBox_, &QLineEdit::returnPressed, this, &LookupDialog::findNext);
    connect(next, &QPushButton::clicked, this, &LookupDialog::findNext);
    connect(previous, &QPushButton::clicked, this, &LookupDialog::findPrevious);
    connect(select, &QPushButton::clicked, this, [this] { choose(tree_->currentItem()); });
  }

  fill(reference);
  resize(620, 440);
}

void LookupDialog::fill(const validation::ReferenceLookup& reference) {
  std::vector<std::pair<QString, QString>> rows;
  if (list_.table[0] == '\0') {
    for (int m = 0; m < 12; ++m) {
      rows.emplace_back(QStringLiteral("%1").arg(m + 1, 2, 10, QLatin1Char('0')), QString::fromUtf8(kMonths[m]));
    }
  } else {
    for (const validation::ReferenceRow& r : reference.rows(QLatin1StringView(list_.table))) {
      rows.emplace_back(r.value(QLatin1StringView(list_.codeField)),
                        r.value(QLatin1StringView(list_.descriptionField)));
    }
  }

  QTreeWidgetItem* levels[3] = {nullptr, nullptr, nullptr};  // last node of each heading level
  QList<QTreeWidgetItem*> top;
  for (const auto& [code, description] : rows) {
    auto* item = new QTreeWidgetItem(QStringList{code + kSeparator + description});
    item->setData(0, Qt::UserRole, description);
    item->setToolTip(0, item->text(0));
    QTreeWidgetItem* parent = nullptr;
    if (list_.tree == Headed) {
      if (code.size() == 2) {
        levels[0] = item;
      } else {
        parent = levels[0];
      }
    } else if (list_.tree == FourLevelCbo) {
      const int level = code.size() <= 2 ? 0 : code.size() == 3 ? 1 : code.size() == 4 ? 2 : 3;
      if (level > 0) parent = levels[level - 1];
      if (level < 3) {
        levels[level] = item;
        for (int deeper = level + 1; deeper < 3; ++deeper) levels[deeper] = nullptr;
      }
    }
    if (parent) {
      parent->addChild(item);
    } else {
      top << item;
    }
  }
  tree_->addTopLevelItems(top);
  if (list_.sorted) tree_->sortItems(0, Qt::AscendingOrder);
}

void LookupDialog::indexLines() {
  // Tree order with the folded texts, made at the first search (the dialogs are all filled at
  // start-up; few are ever searched).
  if (!lines_.empty()) return;
  std::vector<QTreeWidgetItem*> stack;
  for (int i = tree_->topLevelItemCount() - 1; i >= 0; --i) stack.push_back(tree_->topLevelItem(i));
  while (!stack.empty()) {
    QTreeWidgetItem* item = stack.back();
    stack.pop_back();
    position_.insert(item, qsizetype(lines_.size()));
    lines_.push_back(item);
    folded_.push_back(foldAsciiLetters(item->text(0)));
    for (int i = item->childCount() - 1; i >= 0; --i) stack.push_back(item->child(i));
  }
}

int LookupDialog::levelOf(const QTreeWidgetItem* item) {
  int level = 0;
  for (const QTreeWidgetItem* p = item ? item->parent() : nullptr; p; p = p->parent()) ++level;
  return level;
}

void LookupDialog::setDestination(QLineEdit* field) { destination_ = field; }

bool LookupDialog::choose(QTreeWidgetItem* item) {
  if (!item || levelOf(item) != list_.selectableLevel) return false;
  chosenCode_ = item->text(0).left(list_.copied);
  if (list_.rememberLast) lastMunicipalityChosen() = chosenCode_;
  if (destination_ && writable_) destination_->setText(chosenCode_);
  if (descriptionDestination_) descriptionDestination_->setText(item->data(0, Qt::UserRole).toString());
  accept();
  return true;
}

void LookupDialog::enter(QTreeWidgetItem* item) {
  if (!item || choose(item)) return;
  if (item->childCount() == 0) return;
  if (list_.tree == FourLevelCbo && levelOf(item) == 2) {
    tree_->expandRecursively(tree_->indexFromItem(item));
  } else {
    item->setExpanded(true);
  }
}

void LookupDialog::findNext() { find(true); }
void LookupDialog::findPrevious() { find(false); }

void LookupDialog::find(bool downwards) {
  indexLines();
  const QString typed = searchBox_ ? searchBox_->text() : QString();
  const QString wanted = foldAsciiLetters(typed);
  const qsizetype n = qsizetype(lines_.size());
  // A new text first looks for a line that can be chosen and whose description is exactly the
  // text ("sao paulo" is SAO PAULO, not SAO PAULO DE OLIVENCA, which comes first in the list);
  // the same text again goes on from the line shown.
  const bool newText = typed != lastSearched_;
  lastSearched_ = typed;
  if (newText && downwards && !wanted.trimmed().isEmpty()) {
    const QString exact = wanted.trimmed();
    for (qsizetype i = 0; i < n; ++i) {
      QTreeWidgetItem* line = lines_[size_t(i)];
      if (levelOf(line) == list_.selectableLevel &&
          foldAsciiLetters(line->data(0, Qt::UserRole).toString()).trimmed() == exact) {
        showLine(line);
        return;
      }
    }
  }
  const QTreeWidgetItem* current = tree_->currentItem();
  const qsizetype from = current ? position_.value(current, -1) : -1;
  qsizetype i = downwards ? from + 1 : (from < 0 ? n - 1 : from - 1);
  for (; i >= 0 && i < n; i += downwards ? 1 : -1) {
    if (folded_[size_t(i)].contains(wanted)) {
      showLine(lines_[size_t(i)]);
      return;
    }
  }
  information(downwards ? QStringLiteral("Fim da Pesquisa") : QStringLiteral("Fim da pesquisa"));
}

void LookupDialog::showLine(QTreeWidgetItem* line) {
  // The line found has the focus: Enter chooses it (or opens a heading) at once, and "Próxima"
  // (Alt+P) searches on from it.
  tree_->setCurrentItem(line);
  tree_->scrollToItem(line);
  tree_->setFocus(Qt::OtherFocusReason);
}

void LookupDialog::information(const QString& text) {
  if (ui_) {
    ui_->show(app::DialogKind::Information, text);
  } else {
    QMessageBox::information(this, QApplication::applicationDisplayName(), text);
  }
}

void LookupDialog::forgetLastMunicipality() { lastMunicipalityChosen().clear(); }

void LookupDialog::done(int result) {
  // However the municipality dialog closes, its field gets the choice remembered for the run;
  // before the first choice of the run there is none, and closing it leaves the code typed there
  // (writing the empty memory would erase it without a word).
  if (list_.rememberLast && destination_ && writable_ && !lastMunicipalityChosen().isEmpty()) {
    destination_->setText(lastMunicipalityChosen());
  }
  QDialog::done(result);
}

void LookupDialog::showEvent(QShowEvent* event) {
  // The long-lived dialogs are shown again and again: each showing starts without a choice.
  chosenCode_.clear();
  QDialog::showEvent(event);
}

bool LookupDialog::eventFilter(QObject* watched, QEvent* event) {
  if (watched == tree_ && event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
      // In the one-click dialogs Enter is the keyboard's click: without it a person at the
      // keyboard could reach the line but never choose it.
      if (list_.choice == DoubleClickOrEnter) {
        enter(tree_->currentItem());
      } else if (QTreeWidgetItem* item = tree_->currentItem()) {
        choose(item);
      }
      return true;  // never the dialog's default button
    }
  }
  return QDialog::eventFilter(watched, event);
}

void LookupDialog::mouseDoubleClickEvent(QMouseEvent* event) {
  if (list_.backgroundDoubleClick) {
    choose(tree_->currentItem());
    return;
  }
  QDialog::mouseDoubleClickEvent(event);
}

}  // namespace paveno::ui
