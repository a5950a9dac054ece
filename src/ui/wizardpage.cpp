/*
 * Holds the pieces every wizard step is built from. A ProgressInteraction relays each call to
 * another Interaction and also moves a step's bar. A CheckList keeps a select-all box in line with
 * its ticks. WizardPage lays out the picture, the step's controls and the three buttons, and
 * routes them to finish, next and reject. beginRun and endRun frame a long operation: they disable
 * the buttons, turn Cancel into a request on the token and hand out the bar-moving Interaction
 * through runUi.
 */
#include "ui/wizardpage.h"

#include <QCheckBox>
#include <QFont>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace paveno::ui {

ProgressInteraction::ProgressInteraction(app::Interaction& inner, QProgressBar* bar)
    : RelayInteraction(inner), bar_(bar) {}

void ProgressInteraction::progress(qint64 position, qint64 total) {
  // bar_ is a QPointer, so a bar already destroyed is skipped while the inner Interaction still
  // gets the progress.
  if (bar_) {
    // Large totals are scaled into the bar's int range.
    const qint64 scale = total > 1000000 ? total / 1000000 + 1 : 1;
    bar_->setRange(0, int(total / scale));
    bar_->setValue(int(position / scale));
  }
  inner().progress(position, total);
}

CheckList::CheckList(QWidget* parent) : QListWidget(parent) {
  QFont fixed(QStringLiteral("Monospace"));
  fixed.setStyleHint(QFont::TypeWriter);
  setFont(fixed);
  // The lines are not user-checkable: a click on the tick box would otherwise toggle it twice.
  connect(this, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { toggle(row(item)); });
}

void CheckList::addLine(const QString& text, bool checked) {
  auto* item = new QListWidgetItem(text, this);
  // Without Qt::ItemIsUserCheckable the view never flips the tick itself; the itemClicked handler
  // in the constructor is the only toggle.
  item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
  item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
  // A new unticked line makes the select-all box show unticked again.
  showAllTicked();
}

void CheckList::setSelectAllBox(QCheckBox* box) {
  all_ = box;
  // clicked fires only on the person's click, so the setChecked calls made by showAllTicked do not
  // come back here as a tick of every line.
  connect(box, &QCheckBox::clicked, this, [this](bool on) { setAllChecked(on); });
  showAllTicked();
}

void CheckList::showAllTicked() {
  if (!all_) return;
  // Blocks the box's signals while its shown state is corrected, so whatever listens to the box
  // hears nothing of it.
  const QSignalBlocker quiet(all_);
  // An empty list shows the box unticked.
  all_->setChecked(count() > 0 && checkedCount() == count());
}

bool CheckList::isChecked(int r) const {
  const QListWidgetItem* i = item(r);
  return i && i->checkState() == Qt::Checked;
}

void CheckList::setChecked(int r, bool checked) {
  if (QListWidgetItem* i = item(r)) i->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
  showAllTicked();
}

void CheckList::setAllChecked(bool checked) {
  for (int r = 0; r < count(); ++r) item(r)->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
  showAllTicked();
}

int CheckList::checkedCount() const {
  int n = 0;
  for (int r = 0; r < count(); ++r) n += isChecked(r) ? 1 : 0;
  return n;
}

void CheckList::toggle(int r) {
  // currentRow() is -1 when no line is current; such a row, or any row out of range, is ignored
  // and nothing is emitted.
  if (r < 0 || r >= count()) return;
  setChecked(r, !isChecked(r));
  // The signal carries the state read back after the change.
  emit toggled(r, isChecked(r));
}

void CheckList::keyPressEvent(QKeyEvent* event) {
  // These keys are accepted and returned before the base handler runs, so they go neither to the
  // list's own handling nor on to the parent.
  if (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    toggle(currentRow());
    event->accept();
    return;
  }
  QListWidget::keyPressEvent(event);
}

QWidget* wizardPicture(QWidget* parent) {
  auto* picture = new QFrame(parent);
  // A fixed 150-pixel column, so the step's content takes the rest of the width.
  picture->setFixedWidth(150);
  picture->setFrameShape(QFrame::Panel);
  picture->setFrameShadow(QFrame::Sunken);
  picture->setStyleSheet(QStringLiteral(
      "QFrame { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #0e6e73, stop:1 #8fc9c2); }"));
  auto* label = new QLabel(QStringLiteral("Vetu\n2008"), picture);
  label->setAlignment(Qt::AlignCenter);
  label->setStyleSheet(QStringLiteral("color: white; font-size: 22pt; font-weight: bold; background: transparent;"));
  auto* layout = new QVBoxLayout(picture);
  layout->addWidget(label);
  return picture;
}

WizardPage::WizardPage(const EntryServices& services, const QString& title, QWidget* parent)
    : FormDialog(services, parent) {
  setWindowTitle(title);
  back_ = new QPushButton(QStringLiteral("< &Voltar"), this);
  back_->setObjectName(QLatin1String(kVoltar));
  next_ = new QPushButton(QStringLiteral("&Avançar >"), this);
  next_->setObjectName(QLatin1String(kAvancar));
  cancel_ = new QPushButton(QStringLiteral("&Cancelar"), this);
  cancel_->setObjectName(QLatin1String(kCancelar));
  // With auto-default off, a button that gets the focus does not become the default button that
  // Enter presses.
  for (QPushButton* b : {back_, next_, cancel_}) b->setAutoDefault(false);

  content_ = new QVBoxLayout;
  auto* body = new QHBoxLayout;
  body->addWidget(wizardPicture(this));
  // Stretch 1 gives the content layout all the width the picture leaves.
  body->addLayout(content_, 1);
  auto* line = new QFrame(this);
  line->setFrameShape(QFrame::HLine);
  line->setFrameShadow(QFrame::Sunken);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(back_);
  buttons->addWidget(next_);
  buttons->addSpacing(12);
  buttons->addWidget(cancel_);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(body, 1);
  layout->addWidget(line);
  layout->addLayout(buttons);
  resize(kStepSize);

  setGuards({back_, cancel_});
  // Tab goes on from the step's last field to "Avançar", then "< Voltar" and "Cancelar": the
  // buttons are made before the step's own controls, which would otherwise follow them.
  setTabOrder(next_, back_);
  setTabOrder(back_, cancel_);
  connect(back_, &QPushButton::clicked, this, [this] { finish(WizardMove::Back); });
  connect(next_, &QPushButton::clicked, this, [this] { attempt([this] { next(); }); });
  // Cancel goes through the reject override, so while a run is going it only asks the run to stop.
  connect(cancel_, &QPushButton::clicked, this, &WizardPage::reject);
}

void WizardPage::showEvent(QShowEvent* event) {
  FormDialog::showEvent(event);
  // Qt would give the keyboard to the first control made, "< Voltar", where Space or Enter goes
  // back a step (or, on the first step, to "Cancelar", which closes the wizard).
  QWidget* now = focusWidget();
  // A step that put the focus on a control of its own keeps it; only no focus, or focus on "<
  // Voltar" or "Cancelar", is replaced.
  if (now && now != back_ && now != cancel_) return;
  QWidget* first = nullptr;
  // The step's controls are made after the buttons, so they follow "Cancelar" in the focus chain.
  // The walk stops at "Avançar >" or on coming back round to the dialog, and takes the first
  // visible, enabled control that takes Tab focus and has no focus proxy.
  for (QWidget* w = cancel_->nextInFocusChain(); w && w != next_ && w != this; w = w->nextInFocusChain()) {
    if (w->isVisibleTo(this) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) && !w->focusProxy()) {
      first = w;
      break;
    }
  }
  // A step with no such control opens on "Avançar >" when it is shown and enabled.
  if (!first && next_->isVisibleTo(this) && next_->isEnabled()) first = next_;
  if (first) first->setFocus(Qt::TabFocusReason);
}

QLabel* WizardPage::addText(const QString& text) {
  auto* label = new QLabel(text, this);
  label->setWordWrap(true);
  content_->addWidget(label);
  return label;
}

void WizardPage::finish(WizardMove move) {
  move_ = move;
  // Cancel ends the dialog as Rejected and every other move as Accepted; move() tells which move
  // it was.
  done(move == WizardMove::Cancel ? QDialog::Rejected : QDialog::Accepted);
}

void WizardPage::reject() {
  // While running, Esc, the window's close and "Cancelar" only set the token; the dialog stays
  // open and move_ is left unchanged.
  if (running_) {
    token_.request();
    return;
  }
  // move_ is set before the base reject, so whoever reads move() after the dialog ends sees
  // Cancel.
  move_ = WizardMove::Cancel;
  FormDialog::reject();
}

void WizardPage::beginRun(QWidget* panel, QProgressBar* bar) {
  running_ = true;
  // The enabled states are remembered so that endRun puts them back as they were, not simply on.
  backWas_ = back_->isEnabled();
  nextWas_ = next_->isEnabled();
  back_->setEnabled(false);
  next_->setEnabled(false);
  // The bar starts at 0 of 100 until ProgressInteraction gives it the engine's own range.
  bar->setRange(0, 100);
  bar->setValue(0);
  panel->show();
  // Each run gets a new relay over the screens' Interaction; endRun does not reset it, so runUi
  // goes on returning it after the run.
  barUi_ = std::make_unique<ProgressInteraction>(ui(), bar);
  (void)token_.take();  // a press before the run began is no request to stop it
}

void WizardPage::endRun() {
  running_ = false;
  back_->setEnabled(backWas_);
  next_->setEnabled(nextWas_);
}

// Before the first beginRun there is no relay, and the screens' own Interaction is returned.
app::Interaction& WizardPage::runUi() const { return barUi_ ? *barUi_ : ui(); }

}  // namespace paveno::ui
