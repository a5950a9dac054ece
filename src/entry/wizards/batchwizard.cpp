/*
 * Holds the frame shared by the batch wizards: a picture, stacked pages and back/next/cancel
 * buttons, together with the establishment drop-down, the link check list and the entry points
 * that pick a wizard by kind. Subclasses add pages with addStep, prepare them in entering(step)
 * and decide in leaving(step). next() calls leaving through attempt and then shows the next page
 * or, on the last one, accepts. runChange runs one change with running_ set, both step buttons
 * disabled and the progress bar shown. Cancelar only requests cancel_ while running_ is set, and a
 * Restore guard undoes the changed state however the change ends.
 */
#include "entry/wizards/batchwizard.h"

#include "app/upkeep.h"
#include "base/sharedvalues.h"
#include "entry/wizards/batchdeletion.h"
#include "entry/wizards/batchlinktype.h"
#include "entry/wizards/batchtransfer.h"
#include "store/seathold.h"
#include "ui/fields.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace paveno::entry {

namespace {

// The picture on the left of every step.
QPixmap wizardPicture() {
  // The pixmap is not initialised, but the gradient fill covers all of it before any text is
  // drawn.
  QPixmap pixmap(150, 300);
  QPainter p(&pixmap);
  QLinearGradient g(0, 0, 0, 300);
  g.setColorAt(0, QColor(0x1f, 0x4e, 0x79));
  g.setColorAt(1, QColor(0x9d, 0xc3, 0xe6));
  p.fillRect(pixmap.rect(), g);
  p.setPen(Qt::white);
  QFont f = p.font();
  f.setBold(true);
  f.setPointSize(16);
  p.setFont(f);
  p.drawText(QRect(0, 20, 150, 40), Qt::AlignCenter, QStringLiteral("PAVENO"));
  f.setPointSize(11);
  p.setFont(f);
  p.drawText(QRect(0, 55, 150, 30), Qt::AlignCenter, app::kAnoBaseTexto);
  return pixmap;
}

// Progress goes to the wizard's bar and on to the person's Interaction, which repaints and
// learns of Cancel.
class BarRelay : public app::RelayInteraction {
 public:
  // Passes progress on to the wrapped Interaction unchanged. The bar takes int, so both values are
  // clamped: a total of 3,000,000,000 gives the range 0 to 2,147,483,647.
  BarRelay(app::Interaction& ui, QProgressBar* bar) : RelayInteraction(ui), bar_(bar) {}
  void progress(qint64 position, qint64 total) override {
    bar_->setRange(0, int(qMin<qint64>(total, INT_MAX)));
    bar_->setValue(int(qMin<qint64>(position, INT_MAX)));
    inner().progress(position, total);
  }

 private:
  QProgressBar* bar_;
};

}  // namespace

// Returns the same texts that the wizards use as their window captions, and an empty string for a
// value outside the enum.
QString batchWizardCaption(BatchWizardKind kind) {
  switch (kind) {
    case BatchWizardKind::Deletion:
      return QStringLiteral("Assistente para Exclusão de Múltiplos Empregados/Servidores");
    case BatchWizardKind::Transfer:
      return QStringLiteral("Assistente - Transferir empregados para outra inscrição");
    case BatchWizardKind::LinkType:
      return QStringLiteral("Assistente para Alterar Código de Vínculo de todos Empregados/Servidores");
  }
  return {};
}

// Each wizard is built on the stack and lives only while services.exec runs it.
void runBatchWizard(const ui::EntryServices& services, BatchWizardKind kind, QWidget* parent) {
  switch (kind) {
    case BatchWizardKind::Deletion: {
      BatchDeletionWizard w(services, parent);
      services.exec(w);
      break;
    }
    case BatchWizardKind::Transfer: {
      BatchTransferWizard w(services, parent);
      services.exec(w);
      break;
    }
    case BatchWizardKind::LinkType: {
      BatchLinkTypeWizard w(services, parent);
      services.exec(w);
      break;
    }
  }
}

// ---- establishment drop-down

BatchEstablishmentBox::BatchEstablishmentBox(QWidget* parent) : QComboBox(parent) {
  // A fixed-width font keeps the columns of each establishment line aligned. The tooltip repeats
  // the whole line of the current item.
  setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  setSizeAdjustPolicy(QComboBox::AdjustToContents);
  connect(this, &QComboBox::currentIndexChanged, this, [this](int i) { setToolTip(i >= 0 ? itemText(i) : QString()); });
}

void BatchEstablishmentBox::fill(const QSqlDatabase& db) {
  // picks_ and the items are index-aligned: item i is picks_[i]. Both chosen and choose rely on
  // that.
  picks_ = app::establishmentsOfYear(db, app::kAnoBaseTexto, true, app::EstablishmentOrder::None);
  const store::HeldElsewhere held(db);
  clear();
  for (const auto& p : picks_) {
    const auto holder = held.holder({app::kAnoBaseTexto, p.inscricao, p.prefixo});
    // An establishment held elsewhere stays selectable and only gets the in-use text appended to
    // its line.
    addItem(holder ? p.line() + QStringLiteral("  (") + store::inUseText(*holder) + QLatin1Char(')') : p.line());
  }
  // Nothing is chosen after a fill, so leaving the step without a pick is refused with 1301.
  setCurrentIndex(-1);
}

const app::EstablishmentPick* BatchEstablishmentBox::chosen() const {
  const int i = currentIndex();
  // Points into picks_, so the pointer is valid only until the next fill. Index -1 or any index
  // out of range gives nullptr.
  return i >= 0 && i < int(picks_.size()) ? &picks_[size_t(i)] : nullptr;
}

// Selects the first pick with the same inscription and prefix. It returns false and leaves the
// current choice unchanged when none matches.
bool BatchEstablishmentBox::choose(const QString& inscricao, const QString& prefixo) {
  for (size_t i = 0; i < picks_.size(); ++i) {
    if (picks_[i].inscricao == inscricao && picks_[i].prefixo == prefixo) {
      setCurrentIndex(int(i));
      return true;
    }
  }
  return false;
}

// ---- link check list

BatchLinkList::BatchLinkList(QWidget* parent) : QListWidget(parent) {
  // The lines are columns of fixed width.
  setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  // All rows share one height, which suits lines of fixed-width text.
  setUniformItemSizes(true);
  // The items are not user-checkable: the check box and the text toggle alike, exactly once.
  connect(this, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { toggle(row(item)); });
}

// Row i is links_[i], which checkedLinks relies on. Every row starts unchecked, and the first
// becomes current so Space or Enter can toggle it at once.
void BatchLinkList::setLinks(std::vector<declaration::BatchLink> links, declaration::BatchOrder order) {
  links_ = std::move(links);
  clear();
  for (const auto& l : links_) {
    auto* item = new QListWidgetItem(l.line(order), this);
    // ItemIsUserCheckable is left out so the view never toggles the check itself, and toggle stays
    // the only way a click changes it.
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    item->setCheckState(Qt::Unchecked);
  }
  if (count() > 0) setCurrentRow(0);
}

void BatchLinkList::setAllChecked(bool checked) {
  for (int i = 0; i < count(); ++i) item(i)->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

void BatchLinkList::toggle(int r) {
  // item gives null for -1 or a row out of range, and then nothing changes.
  if (QListWidgetItem* it = item(r)) {
    it->setCheckState(it->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
  }
}

std::vector<declaration::BatchLink> BatchLinkList::checkedLinks() const {
  std::vector<declaration::BatchLink> chosen;
  // Bounded by both the row count and links_, so a row without a link is never read.
  for (int i = 0; i < count() && i < int(links_.size()); ++i) {
    if (item(i)->checkState() == Qt::Checked) chosen.push_back(links_[size_t(i)]);
  }
  return chosen;
}

QStringList BatchLinkList::checkedLines() const {
  QStringList lines;
  for (int i = 0; i < count(); ++i) {
    // Each checked row contributes only its first 65 characters.
    if (item(i)->checkState() == Qt::Checked) lines << item(i)->text().left(65);
  }
  return lines;
}

void BatchLinkList::keyPressEvent(QKeyEvent* event) {
  // Accepting the key keeps Return and Enter from reaching the dialog, where they would press the
  // default button "Avançar".
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space) {
    toggle(currentRow());
    event->accept();
    return;
  }
  QListWidget::keyPressEvent(event);
}

// ---- the wizard

BatchWizard::BatchWizard(const ui::EntryServices& services, const QString& caption, const ButtonTexts& texts,
                         QWidget* parent)
    : FormDialog(services, parent), texts_(texts) {
  setWindowTitle(caption);
  auto* picture = new QLabel(this);
  picture->setObjectName(QStringLiteral("imDEF"));
  picture->setPixmap(wizardPicture());
  picture->setAlignment(Qt::AlignTop);
  pages_ = new QStackedWidget(this);
  progress_ = new QProgressBar(this);
  progress_->setObjectName(QStringLiteral("pbProgresso"));
  // Shown only while runChange runs.
  progress_->setVisible(false);
  voltar_ = new QPushButton(texts.voltar, this);
  voltar_->setObjectName(QStringLiteral("btVoltar"));
  avancar_ = new QPushButton(texts.avancar, this);
  avancar_->setObjectName(QStringLiteral("btAvancar"));
  // As the default button, Enter in a step's fields presses "Avançar" or "Concluir".
  avancar_->setDefault(true);
  cancelar_ = new QPushButton(texts.cancelar, this);
  cancelar_->setObjectName(QStringLiteral("btCancelar"));
  setGuards({voltar_, cancelar_});
  // The keys go on from a step's last field to "Avançar" (or "Concluir"), not back: Enter after
  // the last box never lands on "< Voltar", where a second Enter would undo the step.
  setTabOrder(avancar_, voltar_);
  setTabOrder(voltar_, cancelar_);

  auto* top = new QHBoxLayout;
  top->addWidget(picture);
  top->addWidget(pages_, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(progress_, 1);
  buttons->addStretch();
  buttons->addWidget(voltar_);
  buttons->addWidget(avancar_);
  buttons->addSpacing(12);
  buttons->addWidget(cancelar_);
  auto* frame = new QFrame(this);
  frame->setFrameShape(QFrame::HLine);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top, 1);
  layout->addWidget(frame);
  layout->addLayout(buttons);
  resize(640, 400);

  connect(voltar_, &QPushButton::clicked, this, [this] { back(); });
  connect(avancar_, &QPushButton::clicked, this, [this] { next(); });
  // Cancelar goes through reject, which during a change only requests cancellation.
  connect(cancelar_, &QPushButton::clicked, this, &BatchWizard::reject);
}

void BatchWizard::reject() {
  // While a change runs, reject, including through Esc, sets cancel_ for the change to notice
  // instead of closing the dialog.
  if (running_) {
    cancel_.request();
  } else {
    FormDialog::reject();
  }
}

void BatchWizard::addStep(QWidget* page) {
  pages_->addWidget(page);
  // Each step added may make the one shown no longer the last: its buttons follow.
  updateButtons();
}

QWidget* BatchWizard::page(int step) const { return pages_->widget(step); }

int BatchWizard::step() const { return pages_->currentIndex(); }

// entering runs after the switch and outside showAsProgram, so its own focus moves and refusals
// behave as usual.
void BatchWizard::showStep(int s) {
  // Going back from a step with an empty box is no refusal of that box: the step is left whole.
  showAsProgram([&] {
    pages_->setCurrentIndex(s);
    updateButtons();
  });
  entering(s);
}

void BatchWizard::updateButtons() {
  // Only the first step disables "Voltar", and only the last step shows the finishing text on
  // "Avançar". This does not re-enable "Avançar", so runChange's Restore does that itself.
  const bool last = step() == pages_->count() - 1;
  voltar_->setEnabled(step() > 0);
  avancar_->setText(last ? texts_.concluir : texts_.avancar);
}

bool BatchWizard::next() {
  // Ignores presses while a change runs, since they can arrive from event processing during
  // progress.
  if (running_) return false;
  const int s = step();
  // ok changes only when leaving returns, so the step is kept unless leaving returns true.
  bool ok = false;
  attempt([&] { ok = leaving(s); });
  if (!ok) return false;
  if (s == pages_->count() - 1) {
    accept();
  } else {
    showStep(s + 1);
  }
  return true;
}

void BatchWizard::back() {
  // Going back calls no leaving, so no check runs on the way back.
  if (running_ || step() == 0) return;
  showStep(step() - 1);
}

// Always returns false, so a leaving step can end with return stay(code, box).
bool BatchWizard::stay(const QString& code, QWidget* focusTo) {
  shown(code);
  if (focusTo) moveFocus(focusTo);
  return false;
}

void BatchWizard::checkInterrupted(const app::EstablishmentPick& e, QWidget* focusTo) {
  const store::EstablishmentKey key{app::kAnoBaseTexto, e.inscricao, e.prefixo};
  // An establishment held elsewhere gets a warning with the holder's message.
  if (const auto holder = store::establishmentHolder(services().db, key)) {
    refuseText(app::DialogKind::Warning, store::EstablishmentInUse(key, *holder).message(), focusTo);
  }
  app::interruptedOperationCheck(services().db, ui(), *services().catalogue, app::kAnoBaseTexto, e.inscricao,
                                 e.prefixo);
}

declaration::BatchResult BatchWizard::runChange(
    const std::function<declaration::BatchResult(app::Interaction& ui, const declaration::BatchOptions&)>& change) {
  running_ = true;
  voltar_->setEnabled(false);
  avancar_->setEnabled(false);
  progress_->setVisible(true);
  // Every flag and widget set here is undone by Restore below.
  progress_->setValue(0);
  (void)cancel_.take();  // a press left from before the change does not count
  BarRelay relay(ui(), progress_);
  declaration::BatchOptions options;
  options.cancel = &cancel_;
  // Its destructor runs whether change returns or throws, clearing running_, hiding the bar and
  // giving back "Avançar" and the step-dependent "Voltar".
  struct Restore {
    BatchWizard* w;
    ~Restore() {
      w->running_ = false;
      w->progress_->setVisible(false);
      w->avancar_->setEnabled(true);
      w->updateButtons();
    }
  } restore{this};
  // The relay and options, including the pointer to cancel_, live only for this call.
  return change(relay, options);
}

// Without wrapping, the text breaks only where the given pieces end.
QLabel* BatchWizard::textBlock(const QStringList& lines, QWidget* parent) {
  auto* l = new QLabel(lines.join(QLatin1Char('\n')), parent);
  l->setWordWrap(false);
  l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  l->setFrameShape(QFrame::StyledPanel);
  l->setMargin(8);
  return l;
}

QLabel* BatchWizard::yearPanel(QWidget* parent) {
  auto* l = new QLabel(QStringLiteral("Informações do Ano-Base ") + app::kAnoBaseTexto, parent);
  l->setObjectName(QStringLiteral("paAnoBase"));
  l->setFrameShape(QFrame::Panel);
  l->setFrameShadow(QFrame::Raised);
  l->setAlignment(Qt::AlignCenter);
  l->setMinimumHeight(28);
  return l;
}

// Without focus, Tab passes over these boxes straight to the fields a person fills.
QLineEdit* BatchWizard::readOnly(const QString& objectName, QWidget* parent) {
  auto* e = new QLineEdit(parent);
  e->setObjectName(objectName);
  // Read from its start, as every read-only box: a long company name showed only its tail.
  ui::setEditable(e, false);
  e->setFocusPolicy(Qt::NoFocus);
  return e;
}

}  // namespace paveno::entry
