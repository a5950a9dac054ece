// Every screen the main window's commands open, walked as a keyboard user meets them (each wizard
// step reached by "Avançar", each page of a form, the row a list opens), and held to the rules
// every screen keeps: no two visible controls share an accelerator; every control is reached
// without a mouse, and every control the keyboard reaches has a name of its own for a screen reader; a control disabled
// under the focus never hands it to a closing button; a question whose "Sim" loses data opens on "Não"; each fits a
// 1024 x 768 screen without scrolling sideways and can be made as small as 800 x 600; every amount and masked box takes
// a typed value whatever brings the focus in; and when a screen closes, the window that opened it has the keyboard
// again. A screen attached to the main window is walked with no new test code.
#include "app/screens/allscreens.h"
#include "app/screens/mainwindow.h"
#include "base/valueformat.h"
#include "entry/entryfixture.h"
#include "store/tabledef.h"
#include "support/offscreenscreens.h"
#include "support/screenwalk.h"
#include "ui/desktop.h"
#include "ui/fields.h"
#include "ui/formdialog.h"
#include "ui/helpwindow.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QKeySequence>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QStyle>
#include <QTabBar>
#include <QToolButton>
#include <QTreeWidget>

using namespace paveno;
using namespace paveno::test;

namespace {

const char kScreens[] = R"({"screens": [
  {"name": "standard", "x": 0, "y": 0, "width": 1024, "height": 768, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}
]})";

// A declaration every screen has something to show of: the responsible person, an
// establishment with two links, amounts with centavos among them, and a warning.
struct Office {
  EntryFixture fx;
  app::MainWindow main{fx.session->db()};
  Office() {
    insere(fx.session->db(), store::bd8Resp(), responsavelLimpo());
    insere(fx.session->db(), store::bd8Emp(), com(estabelecimentoLimpo(), {{"NuVinculosEstabelecimento", "000002"}}));
    insere(fx.session->db(), store::bd8Vinc(), com(vinculoLimpo(1), {{"VaDezembroEmpregado", "000191730"}}));
    // December ten times November (a comma typed one place off): a warning, which lets the file be written and shows
    // the warnings report beside "Avançar" on the recording wizard's verdict.
    insere(fx.session->db(), store::bd8Vinc(), com(vinculoLimpo(2), {{"VaDezembroEmpregado", "001500000"}}));
    app::attachAllScreens(main, *fx.session, *fx.reference, fx.session->dataDir());
    main.showUsefulInfo = [](bool) {};
    main.ControlaBotoes();
    main.showMaximized();
    main.activateWindow();
    (void)QTest::qWaitForWindowActive(&main);
  }
  // Walks every command the window offers now, calling visit on every state of every screen.
  QStringList walkAll(ScreenWalker& walker) {
    QStringList walked;
    for (const QString& name : main.commandNames()) {
      QAction* action = main.command(name);
      // "sair" ends the program: not a screen.
      if (!action || !action->isEnabled() || name == u"sair") continue;
      walked << name;
      QElapsedTimer clock;
      clock.start();
      for (int again = 0; again < 2; ++again) {
        const int entries = walker.entriesTriggered;
        walker.walk(
            name, [action] { action->trigger(); }, &main);
        if (walker.entriesTriggered == entries) break;
        main.activateWindow();
        (void)QTest::qWaitForWindowActive(&main);
      }
      if (qEnvironmentVariableIsSet("PAVENO_WALK_TIMES")) qInfo("%s: %lld ms", qPrintable(name), clock.elapsed());
      main.activateWindow();
      (void)QTest::qWaitForWindowActive(&main);
    }
    return walked;
  }
};

// The help as F1 opens it, asked whether it holds a topic.
struct HelpWindowProbe {
  app::HelpWindow window{QStringLiteral(PAVENO_SOURCE_DIR "/help")};
  bool finds(int context) const { return window.topicUrl(context) != window.contentsUrl(); }
};

// How a box may be reached.
enum class Route { Tab, Backtab, Click, Enter, Program, BackAfterMessage };
const Route kRoutes[] = {Route::Tab,   Route::Backtab, Route::Click,
                         Route::Enter, Route::Program, Route::BackAfterMessage};
const char* routeName(Route r) {
  switch (r) {
    case Route::Tab:
      return "Tab";
    case Route::Backtab:
      return "Shift+Tab";
    case Route::Click:
      return "click";
    case Route::Enter:
      return "Enter";
    case Route::Program:
      return "the form's own move";
    case Route::BackAfterMessage:
      return "the focus put back behind a message";
  }
  return "";
}

QWidget* neighbour(QWidget* box, bool before) {
  QWidget* w = box;
  for (int i = 0; i < 500; ++i) {
    w = before ? w->previousInFocusChain() : w->nextInFocusChain();
    if (w == box) return nullptr;
    if (w->window() == box->window() && w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) &&
        !w->focusProxy())
      return w;
  }
  return nullptr;
}

// The box reached by a route; false when the route does not lead there on this form (the form
// moves the focus on from the neighbour).
bool arrive(QLineEdit* box, Route route, ui::FormDialog* form) {
  QWidget* prev = neighbour(box, true);
  QWidget* next = neighbour(box, false);
  switch (route) {
    case Route::Tab:
    case Route::Enter:
      if (!prev || (route == Route::Enter && !qobject_cast<QLineEdit*>(prev))) return false;
      prev->setFocus(Qt::OtherFocusReason);
      settle();
      if (!prev->hasFocus()) return false;
      QTest::keyClick(prev, route == Route::Tab ? Qt::Key_Tab : Qt::Key_Return);
      break;
    case Route::Backtab:
      if (!next) return false;
      next->setFocus(Qt::OtherFocusReason);
      settle();
      if (!next->hasFocus()) return false;
      QTest::keyClick(next, Qt::Key_Backtab, Qt::ShiftModifier);
      break;
    case Route::Click:
      QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4, box->height() / 2));
      break;
    case Route::Program:
      if (!prev) return false;
      prev->setFocus(Qt::OtherFocusReason);
      settle();
      form->moveFocus(box);
      break;
    case Route::BackAfterMessage: {
      // A refusal: the form put the focus back on the box while a message had the keyboard.
      QWidget other;
      other.setWindowTitle(QStringLiteral("message"));
      other.show();
      other.activateWindow();
      (void)QTest::qWaitForWindowActive(&other);
      form->moveFocus(box);
      other.hide();
      form->activateWindow();
      (void)QTest::qWaitForWindowActive(form);
      break;
    }
  }
  settle();
  return box->hasFocus();
}

// Reaches every entry box of the form's page by every route, types a value over what it shows and
// leaves; the value must be taken as typed, or refused with a message.
void checkEntryRoutes(QWidget* window, const QString& name, ScreenWalker& walker, QStringList& faults) {
  auto* form = qobject_cast<ui::FormDialog*>(window);
  if (!form) return;
  for (QLineEdit* box : entryBoxes(window)) {
    const QString where = name + QLatin1Char('/') + box->objectName();
    auto* masked = qobject_cast<ui::MaskedEdit*>(box);
    // What the box shows, retyped: it passes the field's own rules.
    const QString shown = box->text();
    QString typed;
    if (masked) {
      typed = masked->digits();
      if (typed.isEmpty()) continue;
    } else {
      const auto c = app::parseTypedAmount(shown.trimmed().isEmpty() ? QStringLiteral("0") : shown);
      if (!c) continue;
      typed = app::centavosForEditing(*c);
    }
    for (Route route : kRoutes) {
      if (!box->isVisible() || !box->isEnabled() || box->isReadOnly()) break;
      box->setText(shown);
      if (masked) masked->applyAutoMask();
      if (!arrive(box, route, form)) continue;
      const QString how = where + QStringLiteral(" by ") + QLatin1String(routeName(route));
      if (box->selectedText() != box->text()) {
        faults << how + QStringLiteral(": \"") + box->text() + QStringLiteral("\" not all selected");
        continue;
      }
      if ((masked && box->text() != masked->digits()) || (!masked && box->text().contains(QLatin1Char('.')))) {
        faults << how + QStringLiteral(": shows \"") + box->text() + QStringLiteral("\" instead of the typed form");
      }
      QTest::keyClicks(box, typed);
      if (box->text() != typed) {
        faults << how + QStringLiteral(": typing \"") + typed + QStringLiteral("\" gave \"") + box->text() + u'"';
        continue;
      }
      const int boxes = walker.boxesAnswered;
      QTest::keyClick(box, Qt::Key_Tab);
      settle();
      if (walker.boxesAnswered != boxes) break;  // a message: the field's rules spoke, its routes end
      const bool same =
          masked ? masked->digits() == typed : app::parseTypedAmount(box->text()) == app::parseTypedAmount(typed);
      if (!same)
        faults << how + QStringLiteral(": typed \"") + typed + QStringLiteral("\", left \"") + box->text() + u'"';
    }
  }
}

// What a tab or a column needs to show whole: the widgets' own measures, reached through
// pointers to members (they are protected).
struct TabMeasure : QTabBar {
  using QTabBar::tabSizeHint;
};
struct ColumnMeasure : QTreeView {
  using QTreeView::sizeHintForColumn;
};

// A control disabled while it has the focus (a button whose work is done, a choice gone) never
// hands the focus to a button that closes the window, where the next Space would close it: the
// control just before each closing button is disabled under the focus and enabled again.
void checkDisabledFocus(QWidget* window, const QString& name, QStringList& faults) {
  if (qobject_cast<QMessageBox*>(window)) return;
  const QPointer<QWidget> had = window->focusWidget();
  for (QAbstractButton* closing : window->findChildren<QAbstractButton*>()) {
    if (!closing->isVisible() || !closing->isEnabled() || !app::closesWindow(closing)) continue;
    auto* before = qobject_cast<QAbstractButton*>(neighbour(closing, true));
    if (!before || app::closesWindow(before)) continue;
    before->setFocus(Qt::OtherFocusReason);
    settle();
    if (!before->hasFocus()) continue;
    before->setEnabled(false);
    settle();
    if (QWidget* now = QApplication::focusWidget(); now && now->window() == window && app::closesWindow(now)) {
      faults << name + QStringLiteral(": \"") + before->text().remove(u'&') +
                    QStringLiteral("\" disabled hands the focus to \"") +
                    qobject_cast<QAbstractButton*>(now)->text().remove(u'&') + u'"';
    }
    before->setEnabled(true);
  }
  if (had && had->isVisible() && had->isEnabled()) had->setFocus(Qt::OtherFocusReason);
  settle();
}

// Every control the keyboard reaches has a name a screen reader says, from its label, and no two
// in a window share one (three boxes all called "Dados do Município" tell the listener nothing).
QStringList unnamedControls(QWidget* window) {
  QStringList faults;
  if (qobject_cast<QMessageBox*>(window)) return faults;
  QHash<QString, int> seen;
  for (QWidget* w : window->findChildren<QWidget*>()) {
    if (!w->isVisible() || !w->isEnabled() || !(w->focusPolicy() & Qt::TabFocus) || w->focusProxy()) continue;
    if (qobject_cast<QTabBar*>(w) || qobject_cast<QScrollBar*>(w)) continue;
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
    const QString name = a ? a->text(QAccessible::Name).trimmed() : QString();
    const QString what = QString::fromLatin1(w->metaObject()->className()) + u' ' + w->objectName();
    if (name.isEmpty()) {
      faults << what + QStringLiteral(" has no name");
      continue;
    }
    if (++seen[name] == 2)
      faults << QStringLiteral("two controls named \"") + name + QStringLiteral("\" (") + what + u')';
  }
  return faults;
}

// Every control a person works with is reached without a mouse: by Tab, by its Alt+letter, by the
// arrow keys within its group of choices, or, for a lookup's "...", by F4 in its box.
QStringList unreachableControls(QWidget* window) {
  QStringList faults;
  if (qobject_cast<QMessageBox*>(window) || qobject_cast<QMainWindow*>(window)) return faults;
  QSet<const QWidget*> lookups;
  for (QLineEdit* box : window->findChildren<QLineEdit*>()) {
    if (QWidget* l = ui::lookupButtonOf(box)) lookups.insert(l);
  }
  for (QWidget* w : window->findChildren<QWidget*>()) {
    if (!w->isVisible() || !w->isEnabled() || w->focusProxy()) continue;
    // A list of rows to choose from lets Tab go on to the buttons after it: moving from cell to
    // cell with Tab would keep the keyboard in it for good.
    if (auto* view = qobject_cast<QAbstractItemView*>(w); view && view->tabKeyNavigation() &&
                                                          view->editTriggers() == QAbstractItemView::NoEditTriggers &&
                                                          view->selectionBehavior() == QAbstractItemView::SelectRows)
      faults << QString::fromLatin1(w->metaObject()->className()) + u' ' + w->objectName() +
                    QStringLiteral(" keeps Tab in its cells");
    if (!qobject_cast<QAbstractButton*>(w) && !qobject_cast<QLineEdit*>(w) && !qobject_cast<QComboBox*>(w) &&
        !qobject_cast<QAbstractItemView*>(w) && !qobject_cast<QAbstractSpinBox*>(w))
      continue;
    if (qobject_cast<QLineEdit*>(w) && static_cast<QLineEdit*>(w)->isReadOnly()) continue;  // read, not worked
    if (qobject_cast<QLineEdit*>(w) && qobject_cast<QAbstractSpinBox*>(w->parentWidget())) continue;
    if (qobject_cast<QLineEdit*>(w) && qobject_cast<QComboBox*>(w->parentWidget())) continue;
    if (w->focusPolicy() & Qt::TabFocus) continue;
    const auto* button = qobject_cast<QAbstractButton*>(w);
    if (button && QKeySequence::mnemonic(button->text()).count() > 0) continue;
    if (button && button->autoExclusive() && qobject_cast<QRadioButton*>(w)) continue;  // arrows within its group
    if (lookups.contains(w)) continue;
    // A mouse short cut of what typing in a box the keyboard reaches does (a list's letter filter).
    if (auto* box = qobject_cast<QWidget*>(w->property("typedInstead").value<QObject*>());
        box && box->isVisible() && box->isEnabled() && (box->focusPolicy() & Qt::TabFocus))
      continue;
    if (qobject_cast<QHeaderView*>(w)) continue;  // a view's sorting: the list itself is reached
    faults << QString::fromLatin1(w->metaObject()->className()) + u' ' + w->objectName() +
                  (button ? QStringLiteral(" \"") + button->text() + u'"' : QString()) +
                  QStringLiteral(" is reached only by the mouse");
  }
  return faults;
}

// A question whose "Sim" loses what is there, told by the words that say so.
bool losesData(const QString& question) {
  static const QRegularExpression words(
      QStringLiteral("exclu|perd|descart|apag|sobrescrev|substitu|gravar sobre|serão perdidos"),
      QRegularExpression::CaseInsensitiveOption);
  return words.match(question).hasMatch();
}

}  // namespace

class TstScreenWalk : public QObject {
  Q_OBJECT
 private slots:
  void everyScreenHasUniqueAccelerators();
  void everyScreenFits();
  void everyBoxTakesWhatIsTypedByEveryRoute();
  void everyWizardKeepsItsPlaceFromStepToStep();
  void everyMessageComesUpOverTheWindowInUse();
  void everySelectAllAgreesWithTheTicks();
  void everyWizardStepOpensOnItsWork();
  void everyMenuEntryIsReachedBuiltAndHelped();
  void everyFieldOfAFormOpensItsHelp();
};

void TstScreenWalk::everyScreenHasUniqueAccelerators() {
  Office office;
  ScreenWalker walker;
  QStringList faults;
  int states = 0;
  walker.visit = [&](QWidget* w, const QString& name) {
    ++states;
    for (const QString& clash : acceleratorClashes(w)) faults << name + QStringLiteral(" -> ") + clash;
    (void)saveScreenshot(w, QStringLiteral("walk-") + QString(name).replace(QLatin1Char('/'), QLatin1Char('-')));
    checkDisabledFocus(w, name, faults);
    for (const QString& f : unnamedControls(w)) faults << name + QStringLiteral(": ") + f;
    for (const QString& f : unreachableControls(w)) faults << name + QStringLiteral(": ") + f;
  };
  const QStringList walked = office.walkAll(walker);
  QVERIFY2(walked.size() >= 15, qPrintable(walked.join(u',')));
  QVERIFY(states >= walked.size());
  if (qEnvironmentVariableIsSet("PAVENO_WALK_TIMES")) qInfo("%s", qPrintable(walker.messages.join(u'\n')));
  faults << walker.faults;  // the keyboard given back after every screen
  // A question whose "Sim" deletes, replaces or throws away what is there opens on "Não", so a
  // hasty Enter loses nothing.
  QSet<QString> losing;
  for (const ScreenWalker::Question& q : walker.questions) {
    if (!losesData(q.text)) continue;
    losing.insert(q.text);
    if (!q.opensOnNo) faults << q.where + QStringLiteral(": \"") + q.text.left(70) + QStringLiteral("\" opens on Sim");
  }
  // The walk meets a link's deletion, a declaration's and a restore's at least.
  QVERIFY2(losing.size() >= 3, qPrintable(QStringList(losing.values()).join(u'\n')));
  QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

void TstScreenWalk::everyScreenFits() {
  Office office;
  ScreenWalker walker;
  walker.openRows = true;
  QStringList faults;
  walker.visit = [&](QWidget* w, const QString& name) {
    const QSize least = w->minimumSizeHint().expandedTo(w->minimumSize());
    if (least.width() > 800 || least.height() > 600)
      faults << name + QStringLiteral(" needs %1x%2").arg(least.width()).arg(least.height());
    if (!w->screen()->availableGeometry().contains(w->frameGeometry()))
      faults << name + QStringLiteral(" is not whole on the 1024x768 screen");
    for (QHeaderView* header : w->findChildren<QHeaderView*>()) {
      if (header->orientation() != Qt::Horizontal || !header->isVisible() || !header->model()) continue;
      for (int i = 0; i < header->count(); ++i) {
        if (header->isSectionHidden(i) || header->sectionResizeMode(i) != QHeaderView::Interactive) continue;
        if (header->sectionSize(i) < header->sectionSizeHint(i))
          faults << name + QStringLiteral(" cuts the column title \"") +
                        header->model()->headerData(i, Qt::Horizontal).toString() + u'"';
      }
    }
    for (QScrollArea* area : w->findChildren<QScrollArea*>()) {
      if (area->isVisible() && area->horizontalScrollBar()->isVisible())
        faults << name + QStringLiteral(" scrolls sideways at 1024x768 (") + area->objectName() + u')';
    }
    // A box the person only reads shows its whole value (an inscription without its first digit
    // reads as another one).
    for (QLineEdit* box : w->findChildren<QLineEdit*>()) {
      // A description longer than any box is read whole in its hint.
      if (!box->isVisible() || !box->isReadOnly() || box->text().isEmpty() || box->toolTip() == box->text()) continue;
      const int frame = box->hasFrame() ? box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, box) : 0;
      const QMargins margins = box->textMargins();
      const int room = box->width() - 2 * frame - 4 - margins.left() - margins.right();
      if (box->fontMetrics().horizontalAdvance(box->text()) > room)
        faults << name + QStringLiteral(" cuts the value \"") + box->text() + QStringLiteral("\" of ") +
                      box->objectName();
    }
    // A list's lines are read whole: a column narrower than its values cuts them to "…".
    for (QTreeWidget* list : w->findChildren<QTreeWidget*>()) {
      if (!list->isVisible() || list->header()->isHidden() || list->topLevelItemCount() == 0) continue;
      // The last column stretches to the edge; a view that scrolls sideways shows every column whole.
      for (int c = 0; c + 1 < list->columnCount(); ++c) {
        if (list->isColumnHidden(c) || list->header()->sectionResizeMode(c) != QHeaderView::Interactive) continue;
        if (list->columnWidth(c) < (list->*&ColumnMeasure::sizeHintForColumn)(c))
          faults << name + QStringLiteral(" cuts the column \"") + list->headerItem()->text(c) + u'"';
      }
    }
    // A tab's caption is read whole (the tabs scroll when they do not all fit), never cut to "…".
    for (QTabBar* bar : w->findChildren<QTabBar*>()) {
      if (!bar->isVisible()) continue;
      for (int i = 0; i < bar->count(); ++i) {
        if (bar->isTabVisible(i) && bar->tabRect(i).width() < (bar->*&TabMeasure::tabSizeHint)(i).width())
          faults << name + QStringLiteral(" cuts the tab caption \"") + bar->tabText(i) + u'"';
      }
    }
  };
  office.walkAll(walker);
  QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

void TstScreenWalk::everyBoxTakesWhatIsTypedByEveryRoute() {
  Office office;
  ScreenWalker walker;
  QStringList faults;
  int forms = 0;
  // A form the walk opens again (the link form after each of the list's buttons) shows the same
  // boxes: each page is typed into once.
  QSet<QString> checked;
  walker.visit = [&](QWidget* w, const QString& name) {
    if (qobject_cast<ui::FormDialog*>(w)) ++forms;
    const QString page = name.section(QLatin1Char('/'), 1);
    if (checked.contains(page)) return;
    checked.insert(page);
    checkEntryRoutes(w, name, walker, faults);
  };
  office.walkAll(walker);
  QVERIFY2(forms >= 4, qPrintable(QString::number(forms)));
  QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

void TstScreenWalk::everyWizardKeepsItsPlaceFromStepToStep() {
  Office office;
  ScreenWalker walker;
  QStringList faults;
  // Where each wizard (by command and caption) first showed, and how many of its steps were seen.
  QHash<QString, QRect> placed;
  QHash<QString, int> steps;
  walker.visit = [&](QWidget* w, const QString& name) {
    if (qobject_cast<QMessageBox*>(w) || !w->windowTitle().startsWith(QLatin1String("Assistente"))) return;
    const QString wizard = name.section(QLatin1Char('/'), 0, 0) + QStringLiteral(" \"") + w->windowTitle() + u'"';
    ++steps[wizard];
    const QRect now = w->frameGeometry();
    if (!placed.contains(wizard)) {
      placed.insert(wizard, now);
    } else if (placed.value(wizard) != now) {
      const QRect was = placed.value(wizard);
      faults << name + QStringLiteral(" moved from %1x%2+%3+%4 to %5x%6+%7+%8")
                           .arg(was.width())
                           .arg(was.height())
                           .arg(was.x())
                           .arg(was.y())
                           .arg(now.width())
                           .arg(now.height())
                           .arg(now.x())
                           .arg(now.y());
    }
  };
  office.walkAll(walker);
  // The wizards walked step by step: the batch, recording, verification, analyser, import and
  // print wizards all show more than one step.
  int stepped = 0;
  for (auto it = steps.cbegin(); it != steps.cend(); ++it) stepped += it.value() > 1;
  QVERIFY2(stepped >= 5, qPrintable(QStringList(steps.keys()).join(u'\n')));
  QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

void TstScreenWalk::everyMessageComesUpOverTheWindowInUse() {
  Office office;
  ScreenWalker walker;
  office.walkAll(walker);
  QVERIFY(walker.boxesAnswered > 5);
  QVERIFY2(walker.misplacedMessages.isEmpty(), qPrintable(walker.misplacedMessages.join(QLatin1Char('\n'))));
}

void TstScreenWalk::everySelectAllAgreesWithTheTicks() {
  Office office;
  ScreenWalker walker;
  QStringList faults;
  int afterBack = 0;
  walker.visit = [&](QWidget* w, const QString& name) {
    afterBack += name.endsWith(QLatin1String("after Voltar"));
    for (const QString& f : selectAllDisagreements(w)) faults << name + QStringLiteral(": ") + f;
  };
  office.walkAll(walker);
  QVERIFY2(afterBack >= 5, qPrintable(QString::number(afterBack)));
  QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

// A step opens with the keyboard on its first field or on "Avançar", never on "< Voltar" or
// "Cancelar", where the Space or Enter the person meant for the step goes back or closes.
void TstScreenWalk::everyWizardStepOpensOnItsWork() {
  Office office;
  ScreenWalker walker;
  QStringList faults;
  int steps = 0;
  walker.visit = [&](QWidget* w, const QString& name) {
    if (qobject_cast<QMessageBox*>(w) || !w->windowTitle().startsWith(QLatin1String("Assistente"))) return;
    if (name.count(QLatin1Char('/')) > 2 && !name.contains(QLatin1String("step")) &&
        !name.endsWith(QLatin1String("Voltar")))
      return;  // a page of tabs, not a step
    ++steps;
    const auto* b = qobject_cast<const QAbstractButton*>(w->focusWidget());
    const QString caption = b ? b->text().remove(QLatin1Char('&')) : QString();
    if (caption.startsWith(QLatin1Char('<')) || caption.startsWith(QLatin1String("Cancelar")))
      faults << name + QStringLiteral(" opens on \"") + caption + u'"';
  };
  office.walkAll(walker);
  QVERIFY(steps >= 10);
  QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

// Every entry of the main window's menus: reached from the keyboard by a letter of its own within its
// menu, leading to a screen that is built (a command without one stays disabled, and with a
// declaration of the base year at hand every command can run), and its help topic, when it names
// one, in the help that F1 opens.
void TstScreenWalk::everyMenuEntryIsReachedBuiltAndHelped() {
  Office office;
  const HelpWindowProbe help;
  QStringList faults;
  int entries = 0;
  std::function<void(const QList<QAction*>&, const QString&)> visitMenu = [&](const QList<QAction*>& actions,
                                                                              const QString& path) {
    QHash<QString, QString> letters;
    for (QAction* a : actions) {
      if (a->isSeparator() || !a->isVisible()) continue;
      ++entries;
      const QString caption = path + a->text().remove(u'&');
      const QKeySequence letter = QKeySequence::mnemonic(a->text());
      if (letter.isEmpty()) {
        faults << caption + QStringLiteral(": no letter of its own");
      } else if (const QString other = letters.value(letter.toString()); !other.isEmpty()) {
        faults << caption + QStringLiteral(": its letter also opens ") + other;
      } else {
        letters.insert(letter.toString(), caption);
      }
      if (QMenu* sub = a->menu()) {
        visitMenu(sub->actions(), caption + QStringLiteral(" > "));
        continue;
      }
      if (!a->isEnabled()) faults << caption + QStringLiteral(": disabled with a declaration at hand");
      // Without a context of its own F1 opens the help's contents.
      if (const int context = a->property("helpContext").toInt(); context > 0 && !help.finds(context)) {
        faults << caption + QStringLiteral(": help topic %1 is not in the help").arg(context);
      }
    }
  };
  visitMenu(office.main.menuBar()->actions(), QString());
  QVERIFY2(entries >= 20, qPrintable(QString::number(entries)));
  QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

// Every box, button and list of an entry form that takes the focus opens a topic of the help
// with F1: its own, its box's or its window's (a wizard is helped by the topic of its command).
// A box of a table field opens a topic of its own, not the window's: the field's.
void TstScreenWalk::everyFieldOfAFormOpensItsHelp() {
  Office office;
  ScreenWalker walker;
  const HelpWindowProbe help;
  QStringList faults;
  QSet<QString> seen;
  int boxes = 0;
  walker.visit = [&](QWidget* w, const QString& name) {
    if (!qobject_cast<ui::FormDialog*>(w)) return;
    for (QWidget* box : w->findChildren<QWidget*>()) {
      const bool input = qobject_cast<QLineEdit*>(box) || qobject_cast<QRadioButton*>(box) ||
                         qobject_cast<QComboBox*>(box) || qobject_cast<QCheckBox*>(box);
      if (!input || box->isHidden() || !(box->focusPolicy() & Qt::TabFocus)) continue;
      // The box of a RadioGroup, a combo's own line: named by what holds them.
      QString what = box->objectName();
      for (QWidget* up = box->parentWidget(); what.isEmpty() && up && up != w; up = up->parentWidget()) {
        what = up->objectName();
      }
      if (what.isEmpty())
        what = box->accessibleName().isEmpty() ? QString::fromLatin1(box->metaObject()->className())
                                               : box->accessibleName();
      const QString key = name.section(QLatin1Char('/'), 0, 0) + QLatin1Char('/') + what;
      if (seen.contains(key)) continue;
      seen.insert(key);
      ++boxes;
      const int context = app::HelpKeyFilter::contextOf(box);
      int own = 0;
      for (QWidget* up = box; !own && up && up != w; up = up->parentWidget()) own = up->property("helpContext").toInt();
      const bool field = store::bd8Resp().indexOf(what) >= 0 || store::bd8Emp().indexOf(what) >= 0 ||
                         store::bd8Vinc().indexOf(what) >= 0;
      if (field && own <= 0) {
        faults << key + QStringLiteral(": a field's box without a topic of its own");
      } else if (context <= 0) {
        faults << key + QStringLiteral(": F1 opens no topic");
      } else if (!help.finds(context)) {
        faults << key + QStringLiteral(": topic %1 is not in the help").arg(context);
      }
    }
  };
  office.walkAll(walker);
  QVERIFY2(boxes > 100, qPrintable(QString::number(boxes)));
  QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

int main(int argc, char** argv) {
  // Each test walks every screen of the program, which takes minutes on a loaded machine: the
  // watchdog is there for a walk that hangs, not for one that is slow.
  if (!qEnvironmentVariableIsSet("QTEST_FUNCTION_TIMEOUT")) qputenv("QTEST_FUNCTION_TIMEOUT", "1200000");
  return paveno::test::runOnScreens(argc, argv, kScreens, [&](QApplication& application) {
    app::installDesktopBehaviour(application);
    TstScreenWalk test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
  });
}

#include "tst_screenwalk.moc"
