/*
 * Lists the links of one establishment and opens the link form on them. LinkListModel shows three
 * columns (PIS, name, admission) over a LinkWindow, which each rebuild replaces with a new query
 * window built from the PIS box, the name box and the letter buttons. LinkList holds the
 * establishment for this seat when it opens; if another seat holds it, the list is read-only, with
 * no new link and no deletion. "Novo" and "Exibir" open the modal LinkForm, and its outcome either
 * closes the list or narrows it to a PIS before the list is rebuilt. After each narrowing,
 * setFocusAfter picks the next focus from how many rows are left.
 */
#include "entry/link/linklist.h"

#include "base/format.h"
#include "base/sharedvalues.h"
#include "base/valueformat.h"
#include "declaration/linksave.h"
#include "entry/link/linkform.h"
#include "store/database.h"
#include "ui/fields.h"
#include "ui/masks.h"

#include <QApplication>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace paveno::entry::link {

namespace rules = declaration::link;

// --- The model ---------------------------------------------------------------------------------

void LinkListModel::reset(std::unique_ptr<rules::LinkWindow> window) {
  // The old window is destroyed by the move inside the reset bracket, so attached views have
  // already dropped their indexes into it.
  beginResetModel();
  window_ = std::move(window);
  endResetModel();
}

int LinkListModel::rowCount(const QModelIndex& parent) const {
  // The table is flat: child indexes get no rows, and neither does a model that has not been given
  // a window yet.
  return parent.isValid() || !window_ ? 0 : window_->count();
}

int LinkListModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : 3; }

QVariant LinkListModel::data(const QModelIndex& index, int role) const {
  // Only display text is given; other roles fall back to the view's defaults.
  if (role != Qt::DisplayRole || !window_) return {};
  const rules::ListedLink& l = window_->at(index.row());
  switch (index.column()) {
    case 0:
      // Only a PIS that is 11 characters long after trimming goes through the display format; a
      // shorter or blank one is shown as stored.
      return l.pis.trimmed().size() == 11 ? app::pisForDisplay(l.pis) : l.pis;
    case 1:
      return l.nome;
    case 2:
      // The admission is formatted only when it has exactly 8 characters; any other length is
      // shown raw.
      return l.admissao.size() == 8 ? app::dateForDisplay(l.admissao) : l.admissao;
    default:
      return {};
  }
}

QVariant LinkListModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
  static const char* captions[] = {"PIS/PASEP", "Nome do Empregado/Servidor", "Data Admissão"};
  // A section outside the three columns gets an empty caption rather than reading past the array.
  return section >= 0 && section < 3 ? QString::fromUtf8(captions[section]) : QString();
}

// --- The screen --------------------------------------------------------------------------------

LinkList::LinkList(const ui::EntryServices& services, const declaration::CurrentEstablishment& establishment,
                   rules::LinkWarnings& warnings, QWidget* parent)
    : QDialog(parent), services_(services.withDefaults()), establishment_(establishment), warnings_(warnings) {
  setObjectName(QStringLiteral("TfmConEmpreg"));
  setWindowTitle(QStringLiteral("Paveno - Informações Referentes aos Empregados / Servidores"));
  build();
  // The hold is taken after build() because the read-only branch disables novo_, which must
  // already exist.
  hold_ = std::make_unique<store::EstablishmentHold>(
      services_.db, store::EstablishmentKey{establishment_.anBase, establishment_.inscricao, establishment_.prefixo});
  // A hold not granted means another seat has the establishment. exibir() and novo() also check
  // readOnly_.
  readOnly_ = !hold_->held();
  if (readOnly_) {
    setWindowTitle(windowTitle() + QStringLiteral(" (") + store::inUseText(*hold_->holder()) + QLatin1Char(')'));
    novo_->setEnabled(false);
  }
}

void LinkList::build() {
  novo_ = new QPushButton(QStringLiteral("&Novo"), this);
  exibir_ = new QPushButton(QStringLiteral("&Exibir"), this);
  retornar_ = new QPushButton(QStringLiteral("&Retornar"), this);
  // No button takes Enter by default; keyPressEvent turns Enter into a move to the next control.
  for (QPushButton* b : {novo_, exibir_, retornar_}) b->setAutoDefault(false);
  auto* buttons = new QVBoxLayout;
  for (QPushButton* b : {novo_, exibir_, retornar_}) buttons->addWidget(b);
  buttons->addStretch();

  ano_ = new QLabel(this);
  ano_->setObjectName(QStringLiteral("paAnoBase"));
  ano_->setFrameShape(QFrame::Panel);
  auto* est = new QGroupBox(QStringLiteral("Informações do Estabelecimento"), this);
  est->setEnabled(false);
  inscricao_ = new QLineEdit(est);
  prefixo_ = new QLineEdit(est);
  razao_ = new QLineEdit(est);
  for (QLineEdit* e : {inscricao_, prefixo_, razao_}) e->setReadOnly(true);
  // The inscription is read whole, its first digit included, in whatever font.
  inscricao_->setMinimumWidth(inscricao_->fontMetrics().horizontalAdvance(QStringLiteral("00.000.000/0000-00")) + 16);
  auto* el = new QGridLayout(est);
  el->addWidget(new QLabel(QStringLiteral("Inscrição CNPJ/CEI"), est), 0, 0);
  el->addWidget(new QLabel(QStringLiteral("Prefixo"), est), 0, 1);
  el->addWidget(new QLabel(QStringLiteral("Razão Social"), est), 0, 2);
  el->addWidget(inscricao_, 1, 0);
  el->addWidget(prefixo_, 1, 1);
  el->addWidget(razao_, 1, 2);
  el->setColumnStretch(2, 1);

  auto* find = new QGroupBox(QStringLiteral("Localizar Empregado / Servidor Por "), this);
  pis_ = new QLineEdit(find);
  pis_->setMaxLength(11);
  // Up to 11 digits, or none, so the box can be emptied to widen the list again.
  pis_->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,11}")), pis_));
  pis_->setToolTip(QStringLiteral("Informe o PIS/PASEP do empregado que você deseja localizar"));
  nome_ = new QLineEdit(find);
  ui::setUpperCase(nome_);
  nome_->setToolTip(QStringLiteral("Informe o nome do empregado que você deseja localizar"));
  auto* fl = new QGridLayout(find);
  fl->addWidget(new QLabel(QStringLiteral("PIS/PASEP"), find), 0, 0);
  fl->addWidget(new QLabel(QStringLiteral("Nome"), find), 0, 1);
  fl->addWidget(pis_, 1, 0);
  fl->addWidget(nome_, 1, 1);
  fl->setColumnStretch(1, 1);

  model_ = new LinkListModel(this);
  grid_ = new QTableView(this);
  grid_->setObjectName(QStringLiteral("DBGridVinculo"));
  grid_->setModel(model_);
  grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
  grid_->setSelectionMode(QAbstractItemView::SingleSelection);
  grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid_->setTabKeyNavigation(false);  // Tab leaves the list for its buttons; the arrows move in it
  grid_->verticalHeader()->setDefaultSectionSize(20);
  grid_->verticalHeader()->hide();
  grid_->setColumnWidth(0, 110);
  grid_->setColumnWidth(1, 299);
  grid_->setColumnWidth(2, 100);
  // The filter lets Return/Enter on the grid open the chosen link instead of moving the focus.
  grid_->installEventFilter(this);

  auto* letters = new QVBoxLayout;
  todos_ = new QToolButton(this);
  todos_->setText(QStringLiteral("Todos"));
  todos_->setObjectName(QStringLiteral("SbTodos"));
  todos_->setCheckable(true);
  todos_->setAutoExclusive(true);
  // The letters are a mouse short cut: typing the name's first letters in "Nome" finds the same rows.
  todos_->setProperty("typedInstead", QVariant::fromValue(static_cast<QObject*>(nome_)));
  letters->addWidget(todos_);
  connect(todos_, &QToolButton::clicked, this, [this] { letter(QString()); });
  // letter() splits a pair into two letters: "EF" gives letra1_ "E" and letra2_ "F", while "A"
  // leaves letra2_ empty.
  for (const char* l : {"A", "B", "C", "D", "EF", "GH", "IJ", "KL", "M", "N", "O", "PQ", "RS", "TU", "VW", "X", "YZ"}) {
    auto* b = new QToolButton(this);
    b->setText(QLatin1String(l));
    b->setCheckable(true);
    b->setAutoExclusive(true);
    // Tab skips the letters. They are reached by mouse only.
    b->setFocusPolicy(Qt::NoFocus);
    b->setProperty("typedInstead", QVariant::fromValue(static_cast<QObject*>(nome_)));
    letters->addWidget(b);
    const QString letras = QLatin1String(l);
    connect(b, &QToolButton::clicked, this, [this, letras] { letter(letras); });
  }
  letters->addStretch();

  auto* middle = new QVBoxLayout;
  middle->addWidget(ano_);
  middle->addWidget(est);
  middle->addWidget(find);
  middle->addWidget(grid_, 1);
  auto* layout = new QHBoxLayout(this);
  layout->addLayout(buttons);
  layout->addLayout(middle, 1);
  layout->addLayout(letters);
  resize(850, 550);

  connect(novo_, &QPushButton::clicked, this, [this] { novo(); });
  connect(exibir_, &QPushButton::clicked, this, [this] { exibir(); });
  connect(retornar_, &QPushButton::clicked, this, [this] {
    // Retornar ends the dialog with accept and Returned. A form that leaves no link ends it with
    // reject instead (openForm).
    outcome_ = Outcome::Returned;
    accept();
  });
  connect(grid_, &QTableView::doubleClicked, this, [this] { exibir(); });
  // Every keystroke narrows the list; leaving a box narrows it once more and moves on.
  connect(pis_, &QLineEdit::textEdited, this, [this] { rebuild(); });
  connect(nome_, &QLineEdit::textEdited, this, [this] { rebuild(); });
  // Both search boxes are filtered for FocusOut, where a finished search narrows the list and
  // moves the focus.
  pis_->installEventFilter(this);
  nome_->installEventFilter(this);
}

void LinkList::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // The form is modal over the list, so the list can be shown again after it closes. Only the
  // first show sets up the screen, so later shows keep the typed filters.
  if (shownOnce_) return;
  shownOnce_ = true;
  QString ano = QStringLiteral("Declaração Ano-Base ") + app::kAnoBaseTexto;
  if (establishment_.encerraAnoSeguinte) {
    ano += QStringLiteral("   Encerramento de Atividades - ") + QString::number(app::kAnoSeguinte);
  }
  ano_->setText(ano);
  const QString& i = establishment_.inscricao;
  // For tipoInscricao "1" the CNPJ mask covers the whole inscription. Any other type gets the CEI
  // mask applied from the inscription's third character.
  inscricao_->setText(establishment_.tipoInscricao == u"1"
                          ? ui::MaskedEdit::applyPattern(i, ui::masks::kCnpjMask)
                          : ui::MaskedEdit::applyPattern(i.mid(2), ui::masks::kCeiMask));
  prefixo_->setText(establishment_.prefixo);
  razao_->setText(establishment_.razao);
  todos_->setChecked(true);
  rebuild();
  pis_->setFocus();
  if (startNew_) {
    startNew_ = false;
    // Queued, so the new-link form opens after the list has finished showing, not inside its show
    // event.
    QMetaObject::invokeMethod(
        this, [this] { novo(); }, Qt::QueuedConnection);
  }
}

void LinkList::rebuild() {
  rules::LinkFilter f;
  f.key = {establishment_.anBase, establishment_.inscricao, establishment_.prefixo};
  f.pis = pis_->text().trimmed();
  f.nome = nome_->text().trimmed();
  f.letra1 = letra1_;
  f.letra2 = letra2_;
  // Each rebuild makes a fresh window from the current filter and hands its ownership to the
  // model.
  model_->reset(std::make_unique<rules::LinkWindow>(services_.db, f));
  // Row 0 is selected so that "Exibir" has a current row to open.
  if (model_->rowCount() > 0) grid_->selectRow(0);
}

void LinkList::letter(const QString& letters) {
  // The boxes are cleared so the letter is the only filter left.
  pis_->clear();
  nome_->clear();
  letra1_ = letters.left(1);
  letra2_ = letters.mid(1, 1);
  rebuild();
  setFocusAfter(letters.isEmpty() ? QStringLiteral("2") : QStringLiteral("3"));
}

// Mode "1" goes to the PIS box. Mode "2" goes to the name box only when the PIS box is empty.
// Otherwise the count of rows decides. For example, a typed PIS that leaves one row sends the
// focus to "Exibir".
void LinkList::setFocusAfter(const QString& mode) {
  if (mode == u"1") {
    pis_->setFocus();
    return;
  }
  if (mode == u"2" && pis_->text().isEmpty()) {
    nome_->setFocus();
    return;
  }
  const int n = model_->rowCount();
  if (n == 1) {
    exibir_->setFocus();
  } else if (n > 1) {
    grid_->setFocus();
  } else {
    novo_->setFocus();
  }
}

bool LinkList::eventFilter(QObject* watched, QEvent* event) {
  if (watched == grid_ && event->type() == QEvent::KeyPress) {
    const int k = static_cast<QKeyEvent*>(event)->key();
    if (k == Qt::Key_Return || k == Qt::Key_Enter) {
      exibir();
      // The key press is consumed so it does not also reach keyPressEvent and move the focus.
      return true;
    }
  }
  if ((watched == pis_ || watched == nome_) && event->type() == QEvent::FocusOut) {
    QWidget* to = QApplication::focusWidget();
    // Going back to the PIS box (Shift+Tab) is no search finished: the focus goes where the
    // person sent it.
    const bool back = static_cast<QFocusEvent*>(event)->reason() == Qt::BacktabFocusReason && to == pis_;
    // A Shift+Tab back to the PIS box only narrows the list and leaves the focus alone.
    if (back) rebuild();
    if (!back && to != novo_ && to != retornar_ && to != exibir_ && to != grid_) {
      rebuild();
      if (!nome_->text().isEmpty()) todos_->setChecked(true);
      setFocusAfter(watched == pis_ ? QStringLiteral("2") : QStringLiteral("3"));
    }
  }
  // The event is always passed on; the FocusOut is never consumed.
  return QDialog::eventFilter(watched, event);
}

void LinkList::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    // Enter moves to the next control rather than pressing a default button.
    focusNextChild();
    return;
  }
  QDialog::keyPressEvent(event);
}

void LinkList::novo() {
  if (readOnly_) return;  // another seat's establishment is only looked at
  openForm({});
}

void LinkList::exibir() {
  const QModelIndex current = grid_->currentIndex();
  const int row = current.isValid() ? current.row() : -1;
  // The chosen row is kept for restorePosition. With no current row, -1 is clamped to 0.
  position_ = qMax(0, row);
  // Only a row with a non-blank PIS opens its link, identified by PIS, admission and name.
  if (row >= 0 && !model_->at(row).pis.trimmed().isEmpty()) {
    const rules::ListedLink& l = model_->at(row);
    openForm({l.pis, l.admissao, l.nome});
    return;
  }
  // With no usable row, the establishment is checked for a link stored without a PIS, which can
  // only be deleted from here.
  const auto semPis =
      rules::linkWithoutPis(services_.db, {establishment_.anBase, establishment_.inscricao, establishment_.prefixo});
  if (semPis && readOnly_) {
    services_.ui->show(app::DialogKind::Information,
                       QStringLiteral("Este estabelecimento está ") + store::inUseText(*hold_->holder()) +
                           QStringLiteral(": o empregado sem PIS não pode ser excluído daqui."));
    return;
  }
  if (semPis) {
    if (services_.ui->askBeforeLosing(QStringLiteral("Este empregado deve ser excluído. Deseja excluir ?"))) {
      // The delete matches the rowid and version that were read. A false result means the row
      // changed elsewhere. The list is rebuilt either way.
      if (!rules::deleteReadLink(services_.db,
                                 {establishment_.anBase, establishment_.inscricao, establishment_.prefixo},
                                 semPis->rowid, semPis->version)) {
        services_.ui->show(app::DialogKind::Warning, store::changedElsewhereText());
      }
      rebuild();
      setFocusAfter(QStringLiteral("3"));
    }
    return;
  }
  // No row and no link without a PIS: the error is shown and the list goes back to every link.
  services_.ui->show(app::DialogKind::Error, QStringLiteral("Você deve selecionar um empregado."));
  todos_->setChecked(true);
  letter(QString());
}

void LinkList::openForm(const declaration::CurrentLink& link) {
  // The list stays behind the modal form: hiding a dialog would end its own exec.
  LinkForm form(services_, establishment_, link, warnings_, this);
  services_.exec(form);
  switch (form.outcome()) {
    case LinkForm::Outcome::EstablishmentList:
      // The form left the establishment with no link, so the list closes and hands the same
      // outcome on.
      outcome_ = Outcome::EstablishmentList;
      reject();
      return;
    case LinkForm::Outcome::SearchPis:
      letra1_.clear();
      letra2_.clear();
      nome_->clear();
      // The letters and the name are cleared, so the PIS from the form is the only filter. setText
      // does not emit textEdited, so the rebuild below is what narrows the list.
      pis_->setText(form.searchPis());
      break;
    case LinkForm::Outcome::ShowList:
      break;
  }
  rebuild();
  restorePosition();
}

void LinkList::restorePosition() {
  if (model_->rowCount() == 0) {
    novo_->setFocus();
    return;
  }
  // The kept position is clamped to the last row. For example, position 7 after a deletion that
  // leaves 5 rows selects row 4.
  const int row = qMin(position_, model_->rowCount() - 1);
  grid_->selectRow(row);
  grid_->scrollTo(model_->index(row, 0));
  grid_->setFocus();
}

}  // namespace paveno::entry::link
