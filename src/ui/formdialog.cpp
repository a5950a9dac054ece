#include "ui/formdialog.h"

#include "app/seatevents.h"
#include "base/abort.h"
#include "store/office.h"
#include "store/seathold.h"
#include "ui/desktop.h"
#include "ui/fields.h"
#include "ui/helpwindow.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>

namespace paveno::ui {

namespace {

QString lostHoldText(const store::SeatHolder& holder) {
  return QStringLiteral(
             "A conexão com o servidor do escritório caiu e, antes de ela voltar, outro posto abriu este "
             "estabelecimento: ele está %1. Nada foi gravado; o que foi digitado continua na tela.")
      .arg(store::inUseText(holder));
}

}  // namespace

bool isInside(const QWidget* widget, const QWidget* container) {
  for (const QWidget* w = widget; w; w = w->parentWidget()) {
    if (w == container) return true;
  }
  return false;
}

namespace {

// Focus taken by a message box, a menu or another window is no exit: the focus comes back.
bool isRealExit(const QFocusEvent* event) {
  switch (event->reason()) {
    case Qt::ActiveWindowFocusReason:
    case Qt::PopupFocusReason:
    case Qt::MenuBarFocusReason:
      return false;
    default:
      return true;
  }
}

// Holds the form busy for a scope, so its own focus moves judge nothing.
class Busy {
 public:
  explicit Busy(int& counter) : counter_(counter) { ++counter_; }
  ~Busy() { --counter_; }
  Busy(const Busy&) = delete;
  Busy& operator=(const Busy&) = delete;

 private:
  int& counter_;
};

}  // namespace

FormDialog::FormDialog(const EntryServices& services, QWidget* parent)
    : QDialog(parent), services_(services.withDefaults()) {
  focusWatch_ = connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
    focusBefore_ = now;
    // A message box or a question parented to the form is a window of its own: its buttons
    // taking the focus is no move of the person inside the form.
    if (!now || now->window() != this) return;
    if (!qobject_cast<QPushButton*>(now)) lastField_ = now;
    focusSeen(now);
  });
}

FormDialog::~FormDialog() {
  // The children die after this form's members: nothing of theirs may reach back here.
  disconnect(focusWatch_);
  for (QObject* child : findChildren<QObject*>()) child->removeEventFilter(this);
}

void FormDialog::watch(QWidget* field) {
  field->installEventFilter(this);
  for (QWidget* child : field->findChildren<QWidget*>()) child->installEventFilter(this);
}

FormDialog::Hook* FormDialog::hookOf(QWidget* widget) {
  for (Hook& h : hooks_) {
    if (h.field && isInside(widget, h.field)) return &h;
  }
  return nullptr;
}

void FormDialog::onExit(QWidget* field, std::function<void()> check) {
  for (Hook& h : hooks_) {
    if (h.field == field) {
      h.check = std::move(check);
      return;
    }
  }
  hooks_.append({field, std::move(check), {}});
  watch(field);
}

void FormDialog::onExitEvenToGuards(QWidget* field, std::function<void()> check) {
  onExit(field, std::move(check));
  for (Hook& h : hooks_) {
    if (h.field == field) h.evenToGuards = true;
  }
}

void FormDialog::onEnter(QWidget* field, std::function<void()> action) {
  for (Hook& h : hooks_) {
    if (h.field == field) {
      h.enter = std::move(action);
      return;
    }
  }
  hooks_.append({field, {}, std::move(action)});
  watch(field);
}

void FormDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Every control reports its keys and clicks (see focusSeen).
  for (QWidget* child : findChildren<QWidget*>()) {
    if (child->focusPolicy() != Qt::NoFocus) child->installEventFilter(this);
  }
}

void FormDialog::setGuards(std::initializer_list<QWidget*> guards) {
  guards_.clear();
  for (QWidget* g : guards) guards_ << g;
}

bool FormDialog::isGuard(QWidget* widget) const {
  for (const QPointer<QWidget>& g : guards_) {
    if (g && isInside(widget, g)) return true;
  }
  return false;
}

void FormDialog::setPages(QTabWidget* pages) {
  pages_ = pages;
  // Pages change by a click on their tab or Ctrl+Tab; Tab and Enter go from field to field.
  pages->tabBar()->setFocusPolicy(Qt::NoFocus);
  pages->tabBar()->installEventFilter(this);
  pages->installEventFilter(this);
}

bool FormDialog::eventFilter(QObject* watched, QEvent* event) {
  if (pages_ && watched == pages_->tabBar() && event->type() == QEvent::MouseButtonPress) {
    const auto* mouse = static_cast<QMouseEvent*>(event);
    const int index = pages_->tabBar()->tabAt(mouse->position().toPoint());
    if (index < 0 || index == pages_->currentIndex()) return false;
    requestPage(index);
    return true;  // the change, when allowed, was made by requestPage
  }
  if (pages_ && watched == pages_ && event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    const bool ctrl = key->modifiers() & Qt::ControlModifier;
    int step = 0;
    if (ctrl && (key->key() == Qt::Key_Tab || key->key() == Qt::Key_PageDown)) step = 1;
    if (ctrl && (key->key() == Qt::Key_Backtab || key->key() == Qt::Key_PageUp)) step = -1;
    if (step != 0 && pages_->count() > 1) {
      // A page that is shut (the termination amounts without a termination) is passed over, as
      // its greyed tab says.
      const int count = pages_->count();
      int index = pages_->currentIndex();
      for (int tried = 0; tried < count; ++tried) {
        index = (index + step + count) % count;
        if (pages_->isTabEnabled(index)) break;
      }
      if (index != pages_->currentIndex()) requestPage(index);
      return true;
    }
    return false;
  }
  if (!watched->isWidgetType()) return false;
  auto* widget = static_cast<QWidget*>(watched);
  if (event->type() == QEvent::KeyPress ||
      (event->type() == QEvent::MouseButtonPress && (widget->focusPolicy() & Qt::ClickFocus))) {
    // A key or a click in a control says where the person is, also when no focus event told.
    if (!closing_ && widget->window() == this && (!inField_ || !isInside(widget, inField_))) focusSeen(widget);
    return false;
  }
  if (event->type() == QEvent::FocusIn) {
    if (closing_ || !isRealExit(static_cast<QFocusEvent*>(event))) return false;
    lastArrival_ = static_cast<QFocusEvent*>(event)->reason();
    arrivedAt_ = widget;
    Hook* hook = hookOf(widget);
    if (!hook || !hook->enter || !hook->field) return false;
    // Entering from outside only: moving between the buttons of a group is no entry. The
    // focus this form had before is still the old one while FocusIn is delivered.
    if (focusBefore_ && isInside(focusBefore_, hook->field)) return false;
    attempt(hook->enter);
  }
  return false;
}

void FormDialog::focusSeen(QWidget* now) {
  // The field the person was in is compared with where the focus is now, whatever event brought
  // it here: after a message box the form is the active window again only when the window
  // manager hands the focus back, and until then Qt moves the focus inside it silently (the
  // refusal's own move, a click back into the field, the Tab that leaves it).
  const QPointer<QWidget> before = inField_;
  inField_ = now;
  if (!before) return;
  Hook* hook = hookOf(before);
  QWidget* left = hook ? hook->field.data() : before.data();
  if (isInside(now, left)) return;
  if (auto* masked = qobject_cast<MaskedEdit*>(before.data())) masked->applyAutoMask();
  if (busy_ || closing_ || !hook || !hook->check) return;
  // Judged once the pending input has run, so the new focus is known and a click that moved the
  // focus has finished.
  QPointer<QWidget> field = hook->field;
  QPointer<QWidget> to = now;
  QTimer::singleShot(0, this, [this, field, to] {
    if (field) judgeExit(field, to);
  });
}

void FormDialog::judgeExit(QWidget* field, QWidget* to) {
  if (busy_ || closing_ || viewOnly_ || !isVisible()) return;
  // Where the focus is, or where it was seen going while the form was not the active window.
  QWidget* next = QApplication::focusWidget();
  if (!next || !isInside(next, this)) next = to;
  if (next && isInside(next, field)) return;
  Hook* hook = hookOf(field);
  if (!hook || !hook->check) return;
  const bool toGuard = next && isGuard(next);
  if (toGuard && !hook->evenToGuards) return;
  Busy busy(busy_);
  exitToGuard_ = toGuard;
  // The person chose where to go: back with Shift+Tab, a click, or a box's Alt+letter.
  exitToChosenPlace_ = (lastArrival_ == Qt::BacktabFocusReason || lastArrival_ == Qt::MouseFocusReason ||
                        lastArrival_ == Qt::ShortcutFocusReason) &&
                       next && arrivedAt_ == next;
  attempt(hook->check);
  exitToGuard_ = false;
  exitToChosenPlace_ = false;
}

bool FormDialog::requestPage(int index) {
  QWidget* focus = QApplication::focusWidget();
  if (focus && !busy_ && !viewOnly_ && isInside(focus, pages_->currentWidget())) {
    if (Hook* hook = hookOf(focus); hook && hook->check) {
      Busy busy(busy_);
      if (!attempt(hook->check)) return false;  // the one page change is refused
    }
  }
  Busy busy(busy_);
  pages_->setCurrentIndex(index);
  return true;
}

namespace {

using app::isTabStop;

// The control Tab would reach from `from` in the window, or null.
QWidget* nextTabStop(QWidget* from) {
  for (QWidget* w = from->nextInFocusChain(); w && w != from; w = w->nextInFocusChain()) {
    if (isTabStop(w, from->window())) return w;
  }
  return nullptr;
}

QWidget* firstTabStopIn(QWidget* page) {
  for (QWidget* w = page->nextInFocusChain(); w && w != page; w = w->nextInFocusChain()) {
    if (isInside(w, page) && isTabStop(w, page->window())) return w;
  }
  return nullptr;
}

}  // namespace

bool FormDialog::focusNextPrevChild(bool next) {
  QWidget* focus = QApplication::focusWidget();
  // Only the person's own Tab or Enter: Qt asks the same when a page it hides has the focus.
  if (next && pages_ && !busy_ && focus && focus->isVisible() && isInside(focus, pages_->currentWidget())) {
    int following = pages_->currentIndex() + 1;
    while (following < pages_->count() && !pages_->isTabEnabled(following)) ++following;
    QWidget* reached = nextTabStop(focus);
    if (following < pages_->count() && reached && !isInside(reached, pages_)) {
      // The field is judged first, as before a page change by its tab: a refusal keeps the page
      // and the message says why.
      if (Hook* hook = hookOf(focus); hook && hook->check && !viewOnly_) {
        Busy busy(busy_);
        if (!attempt(hook->check)) return true;
      }
      // A field whose rule leads somewhere of its own was followed already: another page, or a
      // box of this one its answer opened (the food programme's counts after "Sim").
      if (QWidget* now = QApplication::focusWidget(); now && now != focus) return true;
      {
        Busy busy(busy_);
        pages_->setCurrentIndex(following);
      }
      if (QWidget* first = firstTabStopIn(pages_->currentWidget())) moveFocus(first);
      return true;
    }
  }
  return QDialog::focusNextPrevChild(next);
}

void FormDialog::moveOnTo(QWidget* next, QWidget* page) {
  // Left for a place the person chose (back with Shift+Tab, a click, an Alt+letter): the field
  // is judged, and the person stays where they went instead of being sent on from the field.
  if (exitToChosenPlace_) return;
  if (next) {
    moveFocus(next);
    return;
  }
  if (!pages_) return;
  int following = pages_->indexOf(page) + 1;
  if (following <= 0) return;
  while (following < pages_->count() && !pages_->isTabEnabled(following)) ++following;
  if (following >= pages_->count()) return;
  // The page's own first field, whether or not the form is on the screen yet.
  QWidget* to = pages_->widget(following);
  for (QWidget* w = to->nextInFocusChain(); w && w != to; w = w->nextInFocusChain()) {
    if (isInside(w, to) && w->isVisibleTo(to) && !w->focusProxy() && detail::takesInput(w)) {
      moveFocus(w);
      return;
    }
  }
}

void FormDialog::moveFocus(QWidget* control) {
  if (!control) return;
  Busy busy(busy_);
  if (pages_) {
    for (int i = 0; i < pages_->count(); ++i) {
      if (isInside(control, pages_->widget(i))) {
        if (pages_->currentIndex() != i) pages_->setCurrentIndex(i);
        break;
      }
    }
  }
  control->setFocus(Qt::OtherFocusReason);
  // Also while the form is not the active window, where setFocus only marks the control.
  inField_ = control;
  // A box the focus is put back on is entered as if the person had come to it (its value made
  // ready for typing over), whether it kept the focus, gets it now or when the form is active.
  EntryRule::enterAnew(control);
}

void FormDialog::bringUp(QWidget* control) {
  if (!control || !pages_ || isInside(control, pages_->currentWidget())) return;
  for (int i = 0; i < pages_->count(); ++i) {
    if (isInside(control, pages_->widget(i))) {
      moveFocus(control);
      return;
    }
  }
}

void FormDialog::showAsProgram(const std::function<void()>& change) {
  {
    Busy busy(busy_);
    change();
  }
  // Where the focus is now is where the person starts from, not the field that was hidden.
  QWidget* now = QApplication::focusWidget();
  inField_ = now && isInside(now, this) ? now : nullptr;
}

void FormDialog::refuse(const QString& code, QWidget* focusTo) {
  app::showMessage(ui(), *services_.catalogue, code);
  stop(focusTo);
}

void FormDialog::refuseText(app::DialogKind kind, const QString& text, QWidget* focusTo) {
  ui().show(kind, text);
  stop(focusTo);
}

void FormDialog::stop(QWidget* focusTo) {
  moveFocus(focusTo);
  throw app::SilentAbort();
}

void FormDialog::require(const QString& code, QWidget* focusTo, std::initializer_list<const char*> accepted) {
  if (code == u"0000") return;
  for (const char* a : accepted) {
    if (code == QLatin1StringView(a)) return;
  }
  refuse(code, focusTo);
}

QString FormDialog::shown(const QString& code) { return app::showMessage(ui(), *services_.catalogue, code); }

bool FormDialog::confirmed(const QString& code) { return shown(code) != app::kMrNo; }

bool FormDialog::askText(const QString& question) { return ui().ask(question); }

bool FormDialog::askAbout(const QString& question, QWidget* field) {
  auto* edit = qobject_cast<QLineEdit*>(field);
  if (!edit) return askText(question);
  // The value as typed, whatever mask shows it now ("99887766000105" and "99.887.766/0001-05").
  QString value;
  for (const QChar c : edit->text()) {
    if (c.isLetterOrNumber()) value += c;
  }
  for (const Answered& a : answeredYes_) {
    if (a.field == field && a.question == question && a.value == value) return true;
  }
  if (!askText(question)) return false;
  answeredYes_.append({field, question, value});
  return true;
}

bool FormDialog::attempt(const std::function<void()>& action) {
  Busy busy(busy_);
  try {
    action();
    return true;
  } catch (const app::SilentAbort&) {
    return false;
  } catch (const std::exception& e) {
    // Another seat's hold, or the office server gone for a while: the screen stays as it was,
    // with what was typed, and the person goes on from there.
    if (app::meetSeatEvent(e, services_.db, ui()) == app::SeatEvent::None) throw;
    return false;
  }
}

bool FormDialog::writeThrough(const std::function<bool()>& write, const store::EstablishmentHold* hold) {
  for (int round = 0;; ++round) {
    try {
      if (hold && !hold->held()) {
        // Lost with the connection and taken by another seat before this one came back.
        ui().show(app::DialogKind::Warning, lostHoldText(*hold->holder()));
        return false;
      }
      return write();
    } catch (const app::SilentAbort&) {
      return false;
    } catch (const std::exception& e) {
      const app::SeatEvent met = app::meetSeatEvent(e, services_.db, ui(), round == 0);
      if (met == app::SeatEvent::None) throw;
      if (met != app::SeatEvent::Reconnected || round > 0) return false;
    }
  }
}

bool FormDialog::unlessServerLost(const std::function<void()>& work) {
  try {
    work();
    return true;
  } catch (const std::exception&) {
    if (!store::connectionLost(services_.db)) throw;
    return false;
  }
}

void FormDialog::showOnly() {
  viewOnly_ = true;
  for (QLineEdit* e : findChildren<QLineEdit*>()) e->setReadOnly(true);
  for (QPlainTextEdit* e : findChildren<QPlainTextEdit*>()) e->setReadOnly(true);
  for (QAbstractSpinBox* e : findChildren<QAbstractSpinBox*>()) e->setReadOnly(true);
  for (QComboBox* c : findChildren<QComboBox*>()) c->setEnabled(false);
  for (QAbstractButton* b : findChildren<QAbstractButton*>()) {
    // The page tabs' own arrows and the form's guards (Cancelar, Ajuda) stay as they are.
    if (qobject_cast<QTabBar*>(b->parentWidget()) || isGuard(b)) continue;
    b->setEnabled(false);
  }
}

bool FormDialog::runChecks(std::initializer_list<std::function<void()>> steps) {
  return attempt([&] {
    for (const auto& step : steps) step();
  });
}

void FormDialog::showFieldHelp() {
  const int context = app::HelpKeyFilter::contextOf(lastField_);
  if (context > 0) {
    services_.showHelp(context, this);
  } else if (!helpInformation_.isEmpty()) {
    ui().show(app::DialogKind::Information, helpInformation_);
  }
}

void FormDialog::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      // Enter on a button presses it, as everywhere; from a field it moves on. (A wizard's
      // "Avançar" with the keyboard took Enter for a move to "Cancelar", where the next key
      // closed the wizard.)
      if (auto* button = qobject_cast<QPushButton*>(QApplication::focusWidget());
          button && button->window() == this && button->isEnabled()) {
        button->click();
        return;
      }
      focusNextChild();
      return;
    case ui::kLookupKey:
      // The lookup of the box that has the focus; a read-only form opens none.
      if (QToolButton* lookup = lookupButtonOf(QApplication::focusWidget());
          lookup && lookup->window() == this && lookup->isEnabled() && lookup->isVisible()) {
        lookup->click();
        return;
      }
      QDialog::keyPressEvent(event);
      return;
    case Qt::Key_F1: {
      const int context = app::HelpKeyFilter::contextOf(QApplication::focusWidget());
      if (context > 0) {
        services_.showHelp(context, this);
      } else {
        showFieldHelp();
      }
      return;
    }
    default:
      QDialog::keyPressEvent(event);
  }
}

void FormDialog::done(int result) {
  closing_ = true;
  QDialog::done(result);
  closing_ = false;
}

}  // namespace paveno::ui
