/*
 * Walks the windows a command opens during a Qt test and checks them along the way. walk installs
 * an application event filter and a 10 ms timer, runs the command, then keeps ticking until only
 * the home window is left. tick picks a modal window, else the newest unvisited top-level window,
 * and passes it to handle through a zero-delay timer guarded by a walkHandling property. handle
 * answers message boxes with their cancelling button and rejects file, progress and print dialogs.
 * It reports each new visible state to visit, then tries a back press, a forward step, opening a
 * list row, an untried button, and finally closing. Free functions check accelerators, entry boxes
 * and select-all controls of one window.
 */
#include "support/screenwalk.h"

#include "ui/fields.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <utility>

namespace paveno::test {

// Returns the upper-cased character after the first single '&', where "&&" is a literal ampersand
// and is skipped. "Save && &Quit" gives 'Q'; no '&', or a '&' only at the end, gives a null QChar.
QChar accelerator(const QString& caption) {
  for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
    if (caption.at(i) != u'&') continue;
    if (caption.at(i + 1) == u'&') {
      ++i;
      continue;
    }
    return caption.at(i + 1).toUpper();
  }
  return {};
}

namespace {

// Requires the widget to be visible and to belong to this very window, so widgets of child dialogs
// that findChildren also returns are left out.
bool seen(const QWidget* w, const QWidget* window) { return w->isVisible() && w->window() == window; }

// Removes every '&' and the outer spaces: " &Avançar > " becomes "Avançar >".
QString plain(QString caption) { return caption.remove(QLatin1Char('&')).trimmed(); }

}  // namespace

// Labels count only with a buddy, since without one their mnemonic has nothing to move focus to.
// Tabs and menu-bar entries count only when visible.
QStringList visibleAccelerators(const QWidget* window) {
  QStringList captions;
  const auto add = [&](const QString& caption) {
    if (!accelerator(caption).isNull()) captions << caption;
  };
  for (const QWidget* w : window->findChildren<QWidget*>()) {
    if (!seen(w, window)) continue;
    if (const auto* b = qobject_cast<const QAbstractButton*>(w)) {
      add(b->text());
    } else if (const auto* l = qobject_cast<const QLabel*>(w)) {
      if (l->buddy()) add(l->text());
    } else if (const auto* g = qobject_cast<const QGroupBox*>(w)) {
      add(g->title());
    } else if (const auto* t = qobject_cast<const QTabBar*>(w)) {
      for (int i = 0; i < t->count(); ++i) {
        if (t->isTabVisible(i)) add(t->tabText(i));
      }
    } else if (const auto* m = qobject_cast<const QMenuBar*>(w)) {
      for (const QAction* a : m->actions()) {
        if (a->isVisible()) add(a->text());
      }
    }
  }
  return captions;
}

QStringList acceleratorClashes(const QWidget* window) {
  QMap<QChar, QStringList> byLetter;
  // QMap keeps the letters sorted, so clashes come out in letter order: "&Gravar" and "&Gerar"
  // give "G: &Gravar | &Gerar".
  for (const QString& caption : visibleAccelerators(window)) byLetter[accelerator(caption)] << caption;
  QStringList clashes;
  for (auto it = byLetter.cbegin(); it != byLetter.cend(); ++it) {
    if (it.value().size() > 1)
      clashes << QString(it.key()) + QStringLiteral(": ") + it.value().join(QStringLiteral(" | "));
  }
  return clashes;
}

QList<QLineEdit*> entryBoxes(const QWidget* window) {
  QList<QLineEdit*> boxes;
  for (QLineEdit* e : window->findChildren<QLineEdit*>()) {
    // Keeps only boxes a person can type in that also carry an entry rule.
    if (seen(e, window) && e->isEnabled() && !e->isReadOnly() && ui::EntryRule::of(e)) boxes << e;
  }
  return boxes;
}

QString describe(const QWidget* window) {
  return QString::fromLatin1(window->metaObject()->className()) + QStringLiteral(" \"") + window->windowTitle() +
         QLatin1Char('"');
}

namespace {

bool hasTicks(const QAbstractItemView* v) {
  const QAbstractItemModel* m = v->model();
  // A list counts as a tick list when the first column of its first row has a check state.
  return m && m->rowCount() > 0 && m->index(0, 0).data(Qt::CheckStateRole).isValid();
}

// The list a "select all" control acts on: the nearest list of ticks before it in the order the
// keys visit them.
const QAbstractItemView* listBefore(const QWidget* control, const QWidget* window) {
  const QWidget* w = control;
  // Goes back at most 200 steps, and stops at the end of the focus chain or when the chain wraps
  // round to the control.
  for (int i = 0; i < 200; ++i) {
    w = w->previousInFocusChain();
    if (!w || w == control) return nullptr;
    if (const auto* v = qobject_cast<const QAbstractItemView*>(w); v && seen(v, window) && hasTicks(v)) return v;
  }
  return nullptr;
}

}  // namespace

QStringList selectAllDisagreements(const QWidget* window) {
  QStringList faults;
  for (const QAbstractButton* b : window->findChildren<QAbstractButton*>()) {
    if (!seen(b, window)) continue;
    const QString caption = plain(b->text());
    const bool box = qobject_cast<const QCheckBox*>(b) && caption.startsWith(QLatin1String("Seleciona"));
    const bool every = qobject_cast<const QRadioButton*>(b) && b->isChecked() &&
                       (caption.startsWith(QLatin1String("Todos")) || caption.startsWith(QLatin1String("Seleciona")));
    const bool none =
        qobject_cast<const QRadioButton*>(b) && b->isChecked() && caption.startsWith(QLatin1String("Limpar"));
    if (!box && !every && !none) continue;
    const QAbstractItemView* list = listBefore(b, window);
    if (!list) continue;
    const QAbstractItemModel* m = list->model();
    int ticked = 0;
    // Partly checked rows do not count, since only a state equal to Qt::Checked adds one.
    for (int r = 0; r < m->rowCount(); ++r) ticked += m->index(r, 0).data(Qt::CheckStateRole).toInt() == Qt::Checked;
    const bool all = ticked == m->rowCount();
    const bool agrees = box ? b->isChecked() == all : every ? all : ticked == 0;
    if (!agrees) {
      faults << QStringLiteral("\"%1\" is %2 while %3 of %4 lines are ticked")
                    .arg(caption, b->isChecked() ? QStringLiteral("on") : QStringLiteral("off"))
                    .arg(ticked)
                    .arg(m->rowCount());
    }
  }
  return faults;
}

namespace {
QString kindOf(const QWidget* window) {
  // Class name and title, so windows of the same kind share opened rows and pressed buttons even
  // when they are different objects.
  return QString::fromLatin1(window->metaObject()->className()) + QLatin1Char('|') + window->windowTitle();
}
}  // namespace

// Each visible widget's address plus any button text, sorted and joined. Showing, hiding or
// replacing a widget or changing a button caption gives a new signature; other text changes do
// not.
QString ScreenWalker::signature(const QWidget* window) const {
  QStringList parts;
  for (const QWidget* w : window->findChildren<QWidget*>()) {
    if (!seen(w, window)) continue;
    QString part = QString::number(quintptr(w), 16);
    if (const auto* b = qobject_cast<const QAbstractButton*>(w)) part += b->text();
    parts << part;
  }
  parts.sort();
  return parts.join(QLatin1Char(','));
}

// Clears the address-keyed and per-walk state before the command runs; the findings (faults,
// messages, questions and counters) accumulate across walks.
void ScreenWalker::walk(const QString& name, const std::function<void()>& command, QWidget* home) {
  name_ = name;
  home_ = home;
  visitedWindows_.clear();
  seenStates_.clear();
  steps_.clear();
  rowsOpened_.clear();
  pressed_.clear();
  // triggered_ is kept: an entry that closes its window (the establishment list's wizards) is
  // triggered once, and the next entry on a later opening of the window, in this walk or the next.
  chosen_.clear();
  backedFrom_.clear();
  afterBack_ = false;
  shownOrder_.clear();
  expectedOwner_.clear();
  repeats_.clear();
  // The filter records the order in which windows are shown, which eventFilter uses to decide
  // which window a message box should come up over.
  qApp->installEventFilter(this);
  QTimer timer;
  timer.setInterval(10);
  // The timer keeps firing inside any modal loop the command runs, which is how dialogs opened
  // with exec get walked before command() returns.
  QObject::connect(&timer, &QTimer::timeout, this, [this] { tick(); });
  timer.start();
  command();
  // What the command left open (a window shown without exec) is walked and closed too.
  for (int i = 0; i < 300; ++i) {
    QApplication::processEvents();
    const auto topLevels = QApplication::topLevelWidgets();
    const bool open = std::any_of(topLevels.begin(), topLevels.end(), [this](QWidget* w) {
      return w != home_ && w->isVisible() && w->windowType() != Qt::ToolTip && w->windowType() != Qt::Popup;
    });
    if (!open) break;
    tick();
    QTest::qWait(5);
  }
  timer.stop();
  qApp->removeEventFilter(this);
  // A short wait lets activation settle before the active window is compared with home_.
  QTest::qWait(30);
  QApplication::processEvents();
  if (home_ && QApplication::activeWindow() != home_) {
    faults << QStringLiteral("%1: after closing, the active window is %2, not the one it opened over")
                  .arg(name,
                       QApplication::activeWindow() ? describe(QApplication::activeWindow()) : QStringLiteral("none"));
  }
}

void ScreenWalker::forget(QObject* gone) {
  // A window's address may be taken by the next step's window: nothing known of it carries over.
  auto* w = static_cast<QWidget*>(gone);
  // Only address-keyed state is dropped here; rowsOpened_, pressed_ and triggered_ are keyed by
  // kind text and stay.
  visitedWindows_.remove(w);
  seenStates_.remove(w);
  steps_.remove(w);
  chosen_.remove(w);
  expectedOwner_.remove(w);
}

bool ScreenWalker::eventFilter(QObject* watched, QEvent* event) {
  // Never consumes an event: it only takes notes, so every filter path returns false.
  if (event->type() != QEvent::Show || !watched->isWidgetType()) return false;
  auto* w = static_cast<QWidget*>(watched);
  if (!w->isWindow() || w->windowType() == Qt::ToolTip || w->windowType() == Qt::Popup) return false;
  if (qobject_cast<QMessageBox*>(w)) {
    // The window the person was working in: the last one shown that is still on screen.
    QWidget* expected = home_;
    // Newest shown window first, skipping entries that are null or hidden and the box itself. With
    // none left, home_ is the expected owner.
    for (auto it = shownOrder_.crbegin(); it != shownOrder_.crend(); ++it) {
      if (*it && (*it)->isVisible() && *it != w) {
        expected = *it;
        break;
      }
    }
    expectedOwner_.insert(w, expected);
    // Removed when the box is destroyed, so a later box at the same address starts fresh.
    connect(w, &QObject::destroyed, this, [this](QObject* o) { expectedOwner_.remove(static_cast<QWidget*>(o)); });
    return false;
  }
  if (qobject_cast<QProgressDialog*>(w)) return false;  // a bar over the work, not where the person works
  // removeAll then append keeps one entry per window, moved to the end each time it is shown
  // again.
  shownOrder_.removeAll(w);
  shownOrder_ << w;
  return false;
}

void ScreenWalker::tick() {
  // A modal widget comes first. Otherwise the last unvisited visible top-level window in Qt's list
  // is taken, and if every such window was visited, the last visible one.
  QWidget* target = QApplication::activeModalWidget();
  if (!target) {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (w != home_ && w->isVisible() && w->windowType() != Qt::ToolTip && w->windowType() != Qt::Popup &&
          !visitedWindows_.contains(w))
        target = w;
    }
    if (!target) {
      for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w != home_ && w->isVisible() && w->windowType() != Qt::ToolTip && w->windowType() != Qt::Popup) target = w;
      }
    }
  }
  if (!target || target == home_) return;
  if (target->property("walkHandling").toBool()) return;  // being handled further out
  // Handled from a timer of its own: what it opens may run an event loop, and Qt does not call
  // a timer again while its own call is still running.
  target->setProperty("walkHandling", true);
  const QPointer<QWidget> t = target;
  QTimer::singleShot(0, this, [this, t] {
    // The QPointer drops the call if the window was destroyed before the timer fired.
    if (t) handle(t);
  });
}

void ScreenWalker::handle(QWidget* window) {
  // Read once for the life of the program.
  static const bool trace = qEnvironmentVariableIsSet("PAVENO_WALK_TRACE");
  if (trace) {
    const auto* m = qobject_cast<QMessageBox*>(window);
    qInfo("walk %s: %s %s", qPrintable(name_), qPrintable(describe(window)), m ? qPrintable(m->text().left(60)) : "");
  }
  const QPointer<QWidget> w = window;
  // Clears walkHandling on every return path, and only if the window still exists, so a later tick
  // can pick the window up again.
  struct Release {
    QPointer<QWidget> w;
    ~Release() {
      if (w) w->setProperty("walkHandling", false);
    }
  } release{w};

  if (auto* box = qobject_cast<QMessageBox*>(window)) {
    messages << box->text();
    // Boxes with both Yes and No are recorded as questions, with whether No is their default.
    if (QAbstractButton* no = box->button(QMessageBox::No); no && box->button(QMessageBox::Yes))
      questions.append({name_, box->text(), box->defaultButton() == no});
    // The actual owner is the parent's window. The expected one was fixed in eventFilter when the
    // box was shown.
    const QWidget* owner = box->parentWidget() ? box->parentWidget()->window() : nullptr;
    const QPointer<QWidget> expected = expectedOwner_.value(box);
    if (expected && owner != expected) {
      misplacedMessages << QStringLiteral("%1: \"%2\" came up over %3 while %4 was in use")
                               .arg(name_, box->text().left(70),
                                    owner ? describe(owner) +
                                                (owner->isVisible() ? QString() : QStringLiteral(" (hidden)"))
                                          : QStringLiteral("no window"),
                                    describe(expected));
    }
    ++boxesAnswered;
    constexpr int kLoop = 25;
    // repeats_ counts each text across one walk. Only the 25th showing, and only when an expected
    // window is known, reports the loop and closes that window.
    if (++repeats_[box->text()] == kLoop && expected) {
      faults << QStringLiteral("%1: \"%2\" came up %3 times over %4 by itself")
                    .arg(name_, box->text().left(70))
                    .arg(kLoop)
                    .arg(describe(expected));
      // The screen that keeps asking is closed from under it, so the walk goes on.
      const QPointer<QWidget> loop = expected.data();
      // Deferred so the box is answered first below; only a QDialog owner can be closed this way.
      QTimer::singleShot(0, this, [loop] {
        if (auto* d = qobject_cast<QDialog*>(loop.data())) d->done(QDialog::Rejected);
      });
    }
    // Everything is answered with its Cancel (or No), and the question a Cancel brings ("Deseja
    // interromper?") with Yes, so that no prompt is asked for ever.
    QAbstractButton* answer = nullptr;
    if (box->text().contains(QLatin1String("interromper"))) {
      for (QAbstractButton* b : box->buttons()) {
        if (box->buttonRole(b) == QMessageBox::YesRole || box->buttonRole(b) == QMessageBox::AcceptRole) answer = b;
      }
    }
    // After Yes or Accept for the interruption question, the order is the escape button, the first
    // Reject or No role button, the default button, then the first button. A box with no buttons
    // is rejected.
    if (!answer) answer = box->escapeButton();
    for (QAbstractButton* b : box->buttons()) {
      if (!answer && (box->buttonRole(b) == QMessageBox::RejectRole || box->buttonRole(b) == QMessageBox::NoRole))
        answer = b;
    }
    if (!answer) answer = box->defaultButton();
    if (!answer && !box->buttons().isEmpty()) answer = box->buttons().first();
    if (answer) {
      answer->click();
    } else {
      box->reject();
    }
    return;
  }
  // These are rejected at once and never walked; a print window that is not a QDialog is only
  // returned from.
  if (qobject_cast<QFileDialog*>(window) || qobject_cast<QProgressDialog*>(window) ||
      QString::fromLatin1(window->metaObject()->className()).startsWith(QLatin1String("QPrint"))) {
    if (auto* d = qobject_cast<QDialog*>(window)) d->reject();
    return;
  }

  if (!visitedWindows_.contains(window)) {
    // Connects forget once, on first sight, so the window's address-keyed state goes when it is
    // destroyed.
    visitedWindows_.insert(window);
    connect(window, &QObject::destroyed, this, &ScreenWalker::forget);
  }
  const QString base = name_ + QLatin1Char('/') + QString::fromLatin1(window->metaObject()->className());
  const QString state = signature(window);
  const int n = steps_.value(window);
  // A window moved forward by step carries the step in its name: after two steps it is
  // "name/ClassName/step 3".
  const QString stateName = n ? base + QStringLiteral("/step ") + QString::number(n + 1) : base;
  // A new signature, or any state reached through a back press, goes to visit; a state seen before
  // on this window is not reported again.
  if (!seenStates_[window].contains(state) || afterBack_) {
    seenStates_[window].insert(state);
    const bool back = std::exchange(afterBack_, false);
    if (visit) visit(window, back ? stateName + QStringLiteral("/after Voltar") : stateName);
    // visit may close the window, so every later step checks the QPointer.
    if (!w) return;
    // Every page of its tabs.
    for (QTabWidget* tabs : window->findChildren<QTabWidget*>()) {
      if (!seen(tabs, window)) continue;
      // Each other enabled, visible tab is shown and reported, then the tab the window had is put
      // back.
      const int current = tabs->currentIndex();
      for (int i = 0; i < tabs->count() && w; ++i) {
        if (i == current || !tabs->isTabEnabled(i) || !tabs->isTabVisible(i)) continue;
        tabs->setCurrentIndex(i);
        QApplication::processEvents();
        if (visit) visit(window, stateName + QStringLiteral("/") + plain(tabs->tabText(i)));
      }
      if (w && tabs) tabs->setCurrentIndex(current);
    }
    if (!w) return;
  }
  // Tries in order: back once per state name, forward, one row per window kind, one untried
  // button, then closing. Each returns at once and leaves the next attempt to a later tick.
  if (stepBack(window, stateName) || !w) return;
  if (step(window) || !w) return;

  // The chosen row of a list, opened as Enter opens it.
  if (openRows && !rowsOpened_.contains(kindOf(window))) {
    rowsOpened_.insert(kindOf(window));
    QPushButton* open = nullptr;
    for (QPushButton* b : window->findChildren<QPushButton*>()) {
      if (b->isDefault() && seen(b, window) && b->isEnabled()) open = b;
    }
    bool rows = false;
    for (QAbstractItemView* v : window->findChildren<QAbstractItemView*>()) {
      if (seen(v, window) && v->model() && v->model()->rowCount() > 0) rows = true;
    }
    const QString caption = open ? plain(open->text()) : QString();
    if (open && rows && !caption.startsWith(QStringLiteral("Avançar")) &&
        !caption.startsWith(QLatin1String("Concluir")) && !caption.startsWith(QLatin1String("OK")) &&
        !caption.startsWith(QLatin1String("Fechar"))) {
      open->click();
      return;
    }
  }

  // Pressing is tried only when explore is set; with nothing left to press the window is closed.
  if (explore && press(window)) return;

  // Closed as Cancel closes it, without the questions of unsaved changes.
  if (auto* d = qobject_cast<QDialog*>(window)) {
    d->done(QDialog::Rejected);
  } else {
    window->close();
  }
  QApplication::processEvents();
  // A window still visible after the close is reported and hidden, so that the walk can end.
  if (w && w->isVisible()) {
    faults << describe(w) + QStringLiteral(" would not close");
    w->hide();
  }
}

bool ScreenWalker::press(QWidget* window) {
  const QString kind = kindOf(window);
  // Captions that start with any of these are left to the back, step and close handling or are
  // never pressed.
  static const char* const kKept[] = {"Cancelar", "Fechar",   "Sair", "Retornar", "Voltar",  "< Voltar",
                                      "<Voltar",  "Concluir", "OK",   "Ok",       "Avançar", "Transmitir",
                                      "Gravar",   "Ajuda",    "Sim",  "Não"};
  for (QPushButton* b : window->findChildren<QPushButton*>()) {
    if (!seen(b, window) || !b->isEnabled()) continue;
    const QString caption = plain(b->text());
    if (caption.isEmpty()) continue;
    bool kept = false;
    for (const char* k : kKept) kept = kept || caption.startsWith(QString::fromUtf8(k));
    // Each caption is pressed at most once per window kind.
    if (kept || pressed_[kind].contains(caption)) continue;
    // Each call triggers one untried enabled entry of a button's menu. triggered_ lasts across
    // walks, so each entry fires once for the walker's life. When none is left, the button counts
    // as pressed.
    if (QMenu* menu = b->menu()) {
      for (QAction* a : menu->actions()) {
        const QString entry = kind + QLatin1Char('/') + caption + QLatin1Char('/') + plain(a->text());
        if (a->isSeparator() || !a->isEnabled() || triggered_.contains(entry)) continue;
        triggered_.insert(entry);
        ++entriesTriggered;
        a->trigger();
        return true;
      }
      pressed_[kind].insert(caption);
      continue;
    }
    pressed_[kind].insert(caption);
    if (qEnvironmentVariableIsSet("PAVENO_WALK_TRACE")) qInfo("  press %s", qPrintable(caption));
    b->click();
    return true;
  }
  return false;
}

// The choices a step waits for, made as a person makes the first of them: every row of a check
// list ticked, the first row of a list chosen, the first option of a drop-down taken.
void chooseFirst(QWidget* window) {
  for (QAbstractItemView* v : window->findChildren<QAbstractItemView*>()) {
    if (!seen(v, window) || !v->model() || v->model()->rowCount() == 0) continue;
    QAbstractItemModel* m = v->model();
    // Every line that carries a tick is ticked as a person ticks it, with the space bar on it
    // (the lists that take no space bar are ticked directly).
    const QPointer<QAbstractItemView> view = v;
    // The QPointer ends the loop if a key press deletes the list.
    for (int r = 0; view && r < m->rowCount(); ++r) {
      const QModelIndex i = m->index(r, 0);
      if (!i.data(Qt::CheckStateRole).isValid() || i.data(Qt::CheckStateRole).toInt() == Qt::Checked) continue;
      v->setCurrentIndex(i);
      QTest::keyClick(v, Qt::Key_Space);
      if (view && m->index(r, 0).data(Qt::CheckStateRole).toInt() != Qt::Checked)
        m->setData(m->index(r, 0), Qt::Checked, Qt::CheckStateRole);
    }
    if (!view) return;
    // After ticking, the first row is made current.
    if (m->rowCount() > 0) v->setCurrentIndex(m->index(0, 0));
  }
  for (QCheckBox* all : window->findChildren<QCheckBox*>()) {
    if (seen(all, window) && all->isEnabled() && !all->isChecked() &&
        plain(all->text()).startsWith(QLatin1String("Seleciona")))
      all->click();
  }
  for (QComboBox* c : window->findChildren<QComboBox*>()) {
    // Only drop-downs with nothing chosen are set to their first option.
    if (seen(c, window) && c->currentIndex() < 0 && c->count() > 0) c->setCurrentIndex(0);
  }
}

bool ScreenWalker::stepBack(QWidget* window, const QString& stateName) {
  // A back press is tried at most once per state name in a walk.
  if (!goBack || backedFrom_.contains(stateName)) return false;
  QPushButton* back = nullptr;
  for (QPushButton* b : window->findChildren<QPushButton*>()) {
    // Takes the last enabled, visible button whose caption starts with '<'.
    if (seen(b, window) && b->isEnabled() && plain(b->text()).startsWith(QLatin1Char('<'))) back = b;
  }
  if (!back) return false;
  backedFrom_.insert(stateName);
  const QPointer<QWidget> w = window;
  if (qEnvironmentVariableIsSet("PAVENO_WALK_TRACE")) qInfo("  back %s", qPrintable(plain(back->text())));
  back->click();
  QApplication::processEvents();
  // Makes handle report the next state even if it was seen before, tagged "after Voltar".
  afterBack_ = true;
  // If the window stays up, its step count drops by one and choices are made again on the earlier
  // page.
  if (w && w->isVisible() && steps_.value(window) > 0) {
    --steps_[window];
    chosen_.remove(window);
  }
  return true;
}

bool ScreenWalker::step(QWidget* window) {
  // maxSteps caps forward steps per window.
  if (steps_.value(window) >= maxSteps) return false;
  // Choices are made once per page; chosen_ is cleared after every forward or back step.
  if (!chosen_.contains(window)) {
    chosen_.insert(window);
    chooseFirst(window);
    QApplication::processEvents();
  }
  QPushButton* next = nullptr;
  for (QPushButton* b : window->findChildren<QPushButton*>()) {
    if (seen(b, window) && b->isEnabled() && plain(b->text()).startsWith(QStringLiteral("Avançar"))) next = b;
  }
  if (!next) return false;
  const QPointer<QWidget> w = window;
  const QString before = signature(window);
  if (qEnvironmentVariableIsSet("PAVENO_WALK_TRACE")) qInfo("  step %s", qPrintable(plain(next->text())));
  next->click();
  QApplication::processEvents();
  // A window that closed or hid on the click counts as a step taken.
  if (!w || !w->isVisible()) return true;
  // An unchanged signature means the click changed nothing visible, so steps_ jumps to maxSteps
  // and step is never tried again on this window.
  if (signature(window) == before) {
    steps_[window] = maxSteps;  // the step refused: no further
    return false;
  }
  ++steps_[window];
  chosen_.remove(window);
  return true;
}

}  // namespace paveno::test
