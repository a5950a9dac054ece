/*
 * Lists the establishments of a declaration in a table and lets the person choose one, either to
 * open it or to delete it, depending on the mode. Filtering works on the typed inscription, the
 * typed name, or a one- or two-letter button, and each filter call refills the table from the
 * store for the base year. After every filter the focus rules decide where the cursor goes, based
 * on how many rows are left. exibir() and excluir() run their checks inside attempt(); when those
 * checks pass, finish() records the outcome and the chosen key and then closes the dialog. The
 * batch-wizard menu and the Alt keys close the dialog with the Wizard outcome.
 */
#include "entry/establishmentlist.h"

#include "app/upkeep.h"
#include "base/sharedvalues.h"
#include "declaration/establishmentvalues.h"
#include "entry/smallboxes.h"
#include "store/seathold.h"
#include "ui/fields.h"
#include "validation/identifiers.h"

#include <QApplication>
#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace paveno::entry {

namespace {
const QStringList kLetters = {QString(),
                              QStringLiteral("A"),
                              QStringLiteral("B"),
                              QStringLiteral("C"),
                              QStringLiteral("D"),
                              QStringLiteral("EF"),
                              QStringLiteral("GH"),
                              QStringLiteral("IJ"),
                              QStringLiteral("KL"),
                              QStringLiteral("M"),
                              QStringLiteral("N"),
                              QStringLiteral("O"),
                              QStringLiteral("PQ"),
                              QStringLiteral("RS"),
                              QStringLiteral("TU"),
                              QStringLiteral("VW"),
                              QStringLiteral("YZ"),
                              QStringLiteral("X")};
}

EstablishmentList::EstablishmentList(const ui::EntryServices& services, Mode mode, bool baseYearFirst, QWidget* parent)
    : FormDialog(services, parent), mode_(mode), baseYearFirst_(baseYearFirst) {
  setWindowTitle(QStringLiteral("Paveno - Informações Referentes aos Estabelecimentos"));
  auto* ano = new QLabel(QStringLiteral("Declaração Ano-Base ") + app::kAnoBaseTexto, this);
  ano->setAlignment(Qt::AlignCenter);
  ano->setFrameShape(QFrame::Panel);

  auto* localizar = new QGroupBox(QStringLiteral("Localizar por"), this);
  inscricao_ = new QLineEdit(localizar);
  // Up to 14 digits, enforced by the validator on the next line.
  inscricao_->setMaxLength(14);
  inscricao_->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), inscricao_));
  inscricao_->setProperty("helpContext", 28);
  razao_ = new QLineEdit(localizar);
  razao_->setMaxLength(52);
  ui::setUpperCase(razao_);
  razao_->setProperty("helpContext", 31);
  auto* ll = new QGridLayout(localizar);
  ll->addWidget(new QLabel(QStringLiteral("Inscrição CNPJ/CEI"), localizar), 0, 0);
  ll->addWidget(inscricao_, 1, 0);
  ll->addWidget(new QLabel(QStringLiteral("Razão Social"), localizar), 0, 1);
  ll->addWidget(razao_, 1, 1);

  grid_ = new QTableWidget(this);
  grid_->setTabKeyNavigation(false);  // Tab leaves the list for its buttons; the arrows move in it
  grid_->setColumnCount(5);
  grid_->setHorizontalHeaderLabels({QStringLiteral("CNPJ/CEI"), QStringLiteral("Prefixo"),
                                    QStringLiteral("Razão Social"), QStringLiteral("CEI Vinculado"),
                                    QStringLiteral("Empregados")});
  grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
  grid_->setSelectionMode(QAbstractItemView::SingleSelection);
  grid_->verticalHeader()->hide();
  grid_->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
  grid_->setColumnWidth(0, 140);

  auto* letterBox = new QVBoxLayout;
  auto* letterGroup = new QButtonGroup(this);
  // Exclusive group, so checking one letter button unchecks the one checked before.
  letterGroup->setExclusive(true);
  for (const QString& l : kLetters) {
    auto* b = new QToolButton(this);
    b->setText(l.isEmpty() ? QStringLiteral("Todos") : l);
    b->setCheckable(true);
    // A mouse short cut: typing the name's first letters in "Razão Social" finds the same rows.
    b->setFocusPolicy(Qt::NoFocus);
    // Points the button at the name box, which the comment above gives as the keyboard way to the
    // same result.
    b->setProperty("typedInstead", QVariant::fromValue(static_cast<QObject*>(razao_)));
    b->setMinimumWidth(48);
    letterGroup->addButton(b);
    letterBox->addWidget(b);
    letters_ << b;
    connect(b, &QToolButton::clicked, this, [this, l] { pressLetter(l); });
  }
  letterBox->addStretch();

  exibir_ = new QPushButton(QStringLiteral("&Exibir"), this);
  excluir_ = new QPushButton(QStringLiteral("&Excluir"), this);
  retornar_ = new QPushButton(QStringLiteral("&Retornar"), this);
  // The batch wizards answer hidden keys too, but window managers take Alt+F4 for themselves.
  assistentes_ = new QPushButton(QStringLiteral("Assis&tentes"), this);
  auto* wizards = new QMenu(assistentes_);
  // The text after the tab only displays the key; keyPressEvent handles the same three keys
  // itself.
  for (const auto& [kind, key] :
       {std::pair{BatchWizardKind::Deletion, "Alt+F4"}, std::pair{BatchWizardKind::Transfer, "Alt+F3"},
        std::pair{BatchWizardKind::LinkType, "Alt+F5"}}) {
    QAction* a = wizards->addAction(batchWizardCaption(kind) + QLatin1Char('\t') + QLatin1String(key));
    connect(a, &QAction::triggered, this, [this, kind] { openWizard(kind); });
  }
  assistentes_->setMenu(wizards);
  // Each mode shows only its own action button, and activateSelected() follows the same choice.
  exibir_->setVisible(mode_ == Mode::Open);
  excluir_->setVisible(mode_ == Mode::Delete);
  connect(exibir_, &QPushButton::clicked, this, [this] { exibir(); });
  connect(excluir_, &QPushButton::clicked, this, [this] { excluir(); });
  connect(retornar_, &QPushButton::clicked, this, [this] { finish(Outcome::Closed, {}); });
  connect(grid_, &QTableWidget::cellDoubleClicked, this, [this] { activateSelected(); });
  grid_->setContextMenuPolicy(Qt::ActionsContextMenu);
  // The right-click menu reuses the same actions, so it opens the same wizards.
  grid_->addActions(wizards->actions());

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(assistentes_);
  buttons->addStretch();
  buttons->addWidget(exibir_);
  buttons->addWidget(excluir_);
  buttons->addWidget(retornar_);
  auto* left = new QVBoxLayout;
  left->addWidget(ano);
  left->addWidget(localizar);
  left->addWidget(grid_, 1);
  left->addLayout(buttons);
  auto* layout = new QHBoxLayout(this);
  layout->addLayout(left, 1);
  layout->addLayout(letterBox);
  resize(850, 550);

  // textEdited fires only for typing, not for clear(), so the boxes being cleared by pressLetter
  // do not trigger a second refill.
  connect(inscricao_, &QLineEdit::textEdited, this, [this] { filter(); });
  connect(razao_, &QLineEdit::textEdited, this, [this] { filter(); });
  onExit(inscricao_, [this] {
    QWidget* next = QApplication::focusWidget();
    // Leaving for the table or for Retornar skips the refill; without this, moving into the table
    // would rebuild it and reset the selection to row 0.
    if (next == retornar_ || next == grid_) return;
    filter();
    focusRule2();
  });
  onExit(razao_, [this] {
    // The letter buttons give way to the typed name.
    if (!razao_->text().isEmpty()) {
      letra1_.clear();
      letra2_.clear();
      letters_.first()->setChecked(true);
    }
    filter();
    focusRule3();
  });
}

QToolButton* EstablishmentList::letterButton(const QString& letters) const {
  const qsizetype i = kLetters.indexOf(letters);
  return i >= 0 ? letters_[i] : nullptr;
}

void EstablishmentList::showEvent(QShowEvent* event) {
  FormDialog::showEvent(event);
  // Runs only on the first showing, so showing the list again keeps the filters and the rows that
  // were there.
  if (activated_) return;
  activated_ = true;
  letra1_.clear();
  letra2_.clear();
  inscricao_->clear();
  razao_->clear();
  letters_.first()->setChecked(true);
  // Unfiltered. If the first chosen year (the following year or the base year) has no rows, the
  // base year is tried; if both are empty, the list closes itself.
  fill(baseYearFirst_ ? app::kAnoBaseTexto : QString::number(app::kAnoSeguinte), false);
  if (rows_.empty()) fill(app::kAnoBaseTexto, false);
  if (rows_.empty()) {
    // Nothing to show: the list closes as soon as it appears.
    QTimer::singleShot(0, this, [this] { finish(Outcome::Closed, {}); });
    return;
  }
  moveFocus(inscricao_);
}

// Replaces rows_ and rebuilds every grid row. With withFilters false, the boxes and letters are
// ignored and every establishment of anBase is listed.
void EstablishmentList::fill(const QString& anBase, bool withFilters) {
  store::EstablishmentFilter f;
  f.anBase = anBase;
  if (withFilters) {
    f.inscricao = inscricao_->text();
    f.razao = razao_->text();
    f.letra1 = letra1_;
    f.letra2 = letra2_;
  }
  rows_ = store::listEstablishments(services().db, f);
  // Which of them another seat of the office has open, before the person picks one.
  const store::HeldElsewhere held(services().db);
  grid_->setRowCount(int(rows_.size()));
  for (int r = 0; r < int(rows_.size()); ++r) {
    const auto& e = rows_[size_t(r)];
    auto* insc = new QTableWidgetItem(declaration::listInscricao(e.inscricao, e.tipo));
    insc->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    grid_->setItem(r, 0, insc);
    grid_->setItem(r, 1, new QTableWidgetItem(e.prefixo));
    const auto holder = held.holder({anBase, e.inscricao, e.prefixo});
    grid_->setItem(
        r, 2,
        new QTableWidgetItem(holder ? e.razao + QStringLiteral("  (") + store::inUseText(*holder) + QLatin1Char(')')
                                    : e.razao));
    grid_->setItem(r, 3, new QTableWidgetItem(declaration::listCeiVinculado(e.ceiVinculado)));
    grid_->setItem(r, 4, new QTableWidgetItem(e.vinculos));
  }
  // Rows exist, so the first is preselected; selected() reads the current row.
  if (!rows_.empty()) grid_->selectRow(0);
}

void EstablishmentList::filter() {
  // From now on every refill uses the base year, even if the list first opened on the following
  // year.
  baseYearFirst_ = true;
  fill(app::kAnoBaseTexto, true);
}

// Clearing both boxes makes the letters the only filter. For example, "GH" filters on G and H, and
// the empty string lists everything.
void EstablishmentList::pressLetter(const QString& letters) {
  inscricao_->clear();
  razao_->clear();
  letra1_ = letters.left(1);
  letra2_ = letters.mid(1, 1);
  // Also checks the button when the call comes from code, as with exibir's pressLetter(QString()).
  if (QToolButton* b = letterButton(letters)) b->setChecked(true);
  filter();
  if (letters.isEmpty()) {
    focusRule2();
  } else {
    focusRule3();
  }
}

// With no inscription typed, the cursor goes on to the name box; otherwise the rest of the
// decision is left to focusRule3.
void EstablishmentList::focusRule2() {
  if (inscricao_->text().isEmpty()) {
    moveFocus(razao_);
  } else {
    focusRule3();
  }
}

// More than one row sends focus to the table, exactly one row to the mode's action button, and
// none to Exibir in Open mode. In Delete mode with no rows, the focus stays where it is.
void EstablishmentList::focusRule3() {
  if (rows_.size() > 1) {
    moveFocus(grid_);
  } else if (rows_.size() == 1) {
    moveFocus(mode_ == Mode::Delete ? excluir_ : exibir_);
  } else if (mode_ == Mode::Open) {
    moveFocus(exibir_);
  }
}

// Points into rows_, so the pointer is invalid after the next fill().
const store::ListedEstablishment* EstablishmentList::selected() const {
  const int r = grid_->currentRow();
  if (r < 0 || r >= int(rows_.size())) return nullptr;
  return &rows_[size_t(r)];
}

void EstablishmentList::activateSelected() {
  if (mode_ == Mode::Delete) {
    excluir();
  } else {
    exibir();
  }
}

void EstablishmentList::openWizard(BatchWizardKind kind) {
  wizard_ = kind;
  finish(Outcome::Wizard, {});
}

void EstablishmentList::keyPressEvent(QKeyEvent* event) {
  // Exactly Alt, with no other modifier, matches the keys shown in the wizard menu.
  if (event->modifiers() == Qt::AltModifier) {
    const int key = event->key();
    if (key == Qt::Key_F4 || key == Qt::Key_F3 || key == Qt::Key_F5) {
      openWizard(key == Qt::Key_F4   ? BatchWizardKind::Deletion
                 : key == Qt::Key_F3 ? BatchWizardKind::Transfer
                                     : BatchWizardKind::LinkType);
      return;
    }
  }
  // Enter in the table acts on the selected row; any other key goes on to FormDialog.
  if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && grid_->hasFocus()) {
    activateSelected();
    return;
  }
  FormDialog::keyPressEvent(event);
}

// The steps after stop() and refuse() assume that these calls leave the lambda, since row is
// dereferenced right after the null check.
bool EstablishmentList::exibir() {
  return attempt([this] {
    const store::ListedEstablishment* row = selected();
    if (!row || row->inscricao.trimmed().isEmpty()) {
      shown(QStringLiteral("1301"));
      pressLetter(QString());
      stop();
    }
    const store::ListedEstablishment e = *row;
    const QString codigo = validation::CriticaInscricao(e.inscricao);
    // Only the codes 0050, 0051 and 0052 go on.
    if (codigo != u"0050" && codigo != u"0051" && codigo != u"0052") refuse(QStringLiteral("1002"), nullptr);
    // If the stored type does not match the inscription, 0051 gives type "1" and 0052 gives type
    // "3". Code 0050 asks the person, and a third answer refuses.
    if (validation::CriticaInscricaoTipo(e.inscricao, e.tipo) != u"0000") {
      QString tipo;
      if (codigo == u"0051") {
        tipo = QStringLiteral("1");
      } else if (codigo == u"0052") {
        tipo = QStringLiteral("3");
      } else {
        InscriptionTypeQuestion question(this);
        services().exec(question);
        if (question.answer() == u"CNPJ") {
          tipo = QStringLiteral("1");
        } else if (question.answer() == u"CEI") {
          tipo = QStringLiteral("3");
        } else {
          refuse(QStringLiteral("1002"), nullptr);
        }
      }
      // The corrected type is stored before the form opens, so the form reads the corrected row.
      store::setInscriptionType(services().db, e.key(), tipo);
    }
    if (validation::CriticaPrefixo(e.prefixo) != u"0000") refuse(QStringLiteral("1052"), nullptr);
    finish(Outcome::Open, e.key());
  });
}

bool EstablishmentList::excluir() {
  return attempt([this] {
    const store::ListedEstablishment* row = selected();
    if (!row) refuse(QStringLiteral("1301"), nullptr);
    // A blank inscription can be deleted only when the store reports an empty-inscription row for
    // the base year.
    if (row->inscricao.trimmed().isEmpty() && !store::hasEmptyInscription(services().db, app::kAnoBaseTexto)) {
      refuse(QStringLiteral("1301"), nullptr);
    }
    // Told over this list, where the person chose it: another seat working on it refuses it, and
    // a mark left by an interrupted operation is reported (and cleared) before the deletion.
    const store::EstablishmentKey key = row->key();
    if (const auto holder = store::establishmentHolder(services().db, key)) {
      refuseText(app::DialogKind::Warning, store::EstablishmentInUse(key, *holder).message(), grid_);
    }
    app::interruptedOperationCheck(services().db, ui(), *services().catalogue, key.anBase, key.inscricao, key.prefixo);
    finish(Outcome::Delete, key);
  });
}

// The outcome and key are stored before closing, so the caller can read them once exec returns.
// Closed rejects the dialog; every other outcome accepts it.
void EstablishmentList::finish(Outcome outcome, const store::EstablishmentKey& key) {
  outcome_ = outcome;
  chosen_ = key;
  if (outcome == Outcome::Closed) {
    reject();
  } else {
    accept();
  }
}

}  // namespace paveno::entry
