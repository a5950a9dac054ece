#include "ui/desktop.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHash>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QLocale>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QTimer>
#include <QTranslator>

#include <vector>

namespace paveno::app {

namespace {

// A window placed by its wizard (see StepPlacement): the desktop does not centre it again.
constexpr char kPlaced[] = "pavenoStepPlaced";

bool wholeOnScreen(const QWidget* w) {
  const QScreen* screen = QGuiApplication::screenAt(w->frameGeometry().center());
  return screen && screen->availableGeometry().contains(w->frameGeometry());
}

// A box where keys become text.
bool takesText(const QWidget* w) {
  if (qobject_cast<const QLineEdit*>(w) || qobject_cast<const QTextEdit*>(w) ||
      qobject_cast<const QPlainTextEdit*>(w) || qobject_cast<const QAbstractSpinBox*>(w))
    return true;
  const auto* combo = qobject_cast<const QComboBox*>(w);
  return combo && combo->isEditable();
}

// The window the person works in once the one that opened over it is gone: a modal window
// still up, else the main window.
QWidget* workingWindow() {
  if (QWidget* modal = QApplication::activeModalWidget(); modal && modal->isVisible()) return modal;
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (qobject_cast<QMainWindow*>(w) && w->isVisible() && !w->isMinimized()) return w;
  }
  return nullptr;
}

// The layout that holds w directly, searched from its parent's layout down.
QLayout* layoutHolding(QLayout* layout, const QWidget* w, int* index) {
  if (!layout) return nullptr;
  for (int i = 0; i < layout->count(); ++i) {
    QLayoutItem* item = layout->itemAt(i);
    if (item->widget() == w) {
      *index = i;
      return layout;
    }
    if (QLayout* inner = layoutHolding(item->layout(), w, index)) return inner;
  }
  return nullptr;
}

QString labelText(const QWidget* w) {
  const auto* label = qobject_cast<const QLabel*>(w);
  if (!label) return {};
  QString t = label->text();
  t.remove(QLatin1Char('&'));
  t = t.simplified();
  while (t.endsWith(QLatin1Char(':'))) t.chop(1);
  return t.trimmed();
}

// In a grid, the label of the item's row (the nearest to its left) and the heading of its
// column (the nearest label above it, past the fields between), joined when both say something.
QString gridLabel(QGridLayout* grid, int index) {
  int row = 0, column = 0, rows = 0, columns = 0;
  grid->getItemPosition(index, &row, &column, &rows, &columns);
  QString across, above;
  for (int c = column - 1; c >= 0 && across.isEmpty(); --c) {
    if (QLayoutItem* item = grid->itemAtPosition(row, c)) across = labelText(item->widget());
  }
  for (int r = row - 1; r >= 0 && above.isEmpty(); --r) {
    if (QLayoutItem* item = grid->itemAtPosition(r, column)) above = labelText(item->widget());
  }
  if (!across.isEmpty() && !above.isEmpty() && across != above) return across + QStringLiteral(" - ") + above;
  return across.isEmpty() ? above : across;
}

// The layout that holds the layout `inner`, and the index of its item there.
QLayout* layoutHoldingLayout(QLayout* layout, const QLayout* inner, int* index) {
  if (!layout) return nullptr;
  for (int i = 0; i < layout->count(); ++i) {
    QLayout* item = layout->itemAt(i)->layout();
    if (!item) continue;
    if (item == inner) {
      *index = i;
      return layout;
    }
    if (QLayout* found = layoutHoldingLayout(item, inner, index)) return found;
  }
  return nullptr;
}

// The words a label beside or above a control says of it: its buddy label, its form row's label,
// in a grid the label of its row and the heading of its column, else the label before it in its
// row or before the row itself.
QString labelOf(QWidget* w) {
  QWidget* parent = w->parentWidget();
  if (!parent) return {};
  for (QLabel* label : parent->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
    if (label->buddy() == w) return labelText(label);
  }
  int index = -1;
  QLayout* layout = layoutHolding(parent->layout(), w, &index);
  // From the control's own layout outwards: the row it sits in may itself follow its label.
  while (layout) {
    QString t;
    if (auto* form = qobject_cast<QFormLayout*>(layout)) {
      QLayoutItem* item = form->itemAt(index);
      t = labelText(item->widget() ? form->labelForField(item->widget()) : form->labelForField(item->layout()));
    } else if (auto* grid = qobject_cast<QGridLayout*>(layout)) {
      t = gridLabel(grid, index);
    } else if (index > 0) {
      t = labelText(layout->itemAt(index - 1)->widget());
    }
    if (!t.isEmpty()) return t;
    layout = layoutHoldingLayout(parent->layout(), layout, &index);
  }
  return {};
}

// The group a control belongs to: its group box's title, or the label of an untitled group box.
QString groupTitleOf(const QWidget* w) {
  for (QWidget* p = w->parentWidget(); p && !p->isWindow(); p = p->parentWidget()) {
    if (auto* group = qobject_cast<QGroupBox*>(p)) {
      QString t = group->title();
      t.remove(QLatin1Char('&'));
      t = t.simplified();
      return t.isEmpty() ? labelOf(group) : t;
    }
  }
  return {};
}

// Every control the keyboard reaches gets the name a screen reader says: the label beside or
// above it, or its hint; a choice of a group says its group; and where two would share a name
// (two "Número" boxes, every "Não" of the Sim/Não groups), each says its group first. Names the
// screens gave themselves stay.
void nameControls(QWidget* window) {
  struct Candidate {
    QWidget* widget;
    QString name;
    QString group;
  };
  std::vector<Candidate> candidates;
  QHash<QString, int> uses;
  for (QWidget* w : window->findChildren<QWidget*>()) {
    // Also what takes the focus only later (the choice of a group that becomes its tab stop).
    if (w->focusPolicy() == Qt::NoFocus && !qobject_cast<QAbstractItemView*>(w)) continue;
    if (w->focusProxy() || qobject_cast<QTabBar*>(w) || qobject_cast<QScrollBar*>(w)) continue;
    if (w->window() != window) continue;
    QString name = w->accessibleName();
    const bool own = !name.isEmpty();
    const QString group = groupTitleOf(w);
    if (!own) {
      if (auto* button = qobject_cast<QAbstractButton*>(w); button && !button->text().isEmpty()) {
        name = button->text().remove(QLatin1Char('&')).simplified();
        if (qobject_cast<QRadioButton*>(w) && !group.isEmpty()) name = group + QStringLiteral(": ") + name;
      } else {
        name = labelOf(w);
        if (name.isEmpty()) name = w->toolTip().simplified();
        if (name.isEmpty()) name = group;
        // A list or text that is the window's own content is named after the window.
        if (name.isEmpty() && qobject_cast<QAbstractScrollArea*>(w)) name = window->windowTitle();
      }
    }
    ++uses[name];
    candidates.push_back({w, own ? QString() : name, group});
  }
  for (Candidate& c : candidates) {
    if (c.name.isEmpty()) continue;  // named by its screen
    QString name = c.name;
    if (uses.value(name) > 1 && !c.group.isEmpty() && !name.startsWith(c.group))
      name = c.group + QStringLiteral(": ") + name;
    c.widget->setAccessibleName(name);
  }
}

// What every window gets as it is shown, hidden or typed in:
// - placed on the screen: as it is shown, and once more after its own show handling when that
//   changed its size or took it partly off the screen (forms that size themselves when shown);
// - the keyboard given back: a window that closes hands the focus to the window it opened over
//   (or, when that is gone, to the one the person works in), so Alt+letter and Enter act at once
//   without a click, whatever the window manager did;
// - Alt+letter is a command key, never text: when no enabled control of the window has the
//   letter (its button is disabled), it does not fall through into the box that has the focus;
// - the focused control of a form that scrolls is scrolled into view, so no one types blind;
// - a control disabled under the focus never hands it to a button that closes the window, and
//   gets it back when enabled again (a button resting while its preview is open).
class DesktopFilter : public QObject {
 public:
  explicit DesktopFilter(QApplication* application) : QObject(application) {
    connect(application, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
      if (old && now && !old->isEnabled() && old->window() == now->window()) {
        keepOffClosingButton(old, now);
        handOff_ = {old, QApplication::focusWidget()};
        return;
      }
      // The person moved on inside that window: the control gets no focus back.
      if (now && handOff_.to && now->window() == handOff_.to->window() && now != handOff_.to) handOff_ = {};
      scrollIntoView(now);
    });
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (!watched->isWidgetType()) return false;
    auto* w = static_cast<QWidget*>(watched);
    switch (event->type()) {
      case QEvent::Show:
        if (w->isWindow()) shown(w);
        return false;
      case QEvent::Hide:
        if (w->isWindow()) hidden(w);
        return false;
      case QEvent::EnabledChange:
        // A button that rests while its work runs (a preview open over the window) gets the
        // focus back once enabled, when the focus is still where its disabling put it.
        if (w == handOff_.from && w->isEnabled()) {
          if (handOff_.to && handOff_.to->window()->focusWidget() == handOff_.to) w->setFocus(Qt::OtherFocusReason);
          handOff_ = {};
        }
        return false;
      case QEvent::KeyPress: {
        const auto* key = static_cast<QKeyEvent*>(event);
        const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
        return (mods & Qt::AltModifier) && !(mods & Qt::ControlModifier) && !key->text().isEmpty() &&
               key->text().at(0).isPrint() && w == QApplication::focusWidget() && takesText(w);
      }
      default:
        return false;
    }
  }

 private:
  void shown(QWidget* w) {
    if (w->windowType() == Qt::Popup || w->windowType() == Qt::ToolTip || w->windowType() == Qt::SplashScreen) return;
    nameControls(w);
    QWidget* before = QApplication::activeWindow();
    if (before && before != w) openers_.insert(w, before);
    // Column titles are read whole: a column narrower than its title is widened to it.
    QTimer::singleShot(0, w, [shownWindow = QPointer<QWidget>(w)] {
      if (shownWindow) widenCutTitles(shownWindow);
    });
    // Tab captions are read whole: when the tabs do not all fit, they scroll rather than each
    // being cut to "Informações …".
    for (QTabWidget* tabs : w->findChildren<QTabWidget*>()) {
      tabs->setElideMode(Qt::ElideNone);
      tabs->setUsesScrollButtons(true);
    }
    if (!qobject_cast<QDialog*>(w)) return;
    // A wizard's next step comes where the last one was; it is only kept whole on the screen.
    if (w->property(kPlaced).toBool()) {
      if (!wholeOnScreen(w)) placeOnScreen(w);
      return;
    }
    placeOnScreen(w);
    const QPointer<QWidget> shownWindow = w;
    const QSize size = w->size();
    QTimer::singleShot(0, w, [shownWindow, size] {
      if (shownWindow && shownWindow->isVisible() && (shownWindow->size() != size || !wholeOnScreen(shownWindow)))
        placeOnScreen(shownWindow);
    });
  }

  void hidden(QWidget* w) {
    const QPointer<QWidget> opener = openers_.take(w);
    const QPointer<QWidget> closed = w;
    QTimer::singleShot(0, this, [opener, closed] {
      QWidget* active = QApplication::activeWindow();
      if (active && active != closed && active->isVisible()) return;  // someone has the keyboard
      QWidget* to = opener && opener->isVisible() && !opener->isMinimized() ? opener.data() : workingWindow();
      if (!to || to == closed) return;
      // A modal window still up keeps the keyboard: the opener is behind it.
      if (QWidget* modal = QApplication::activeModalWidget(); modal && modal->isVisible() && modal != to) to = modal;
      to->raise();
      to->activateWindow();
    });
  }

  static void widenCutTitles(QWidget* window) {
    for (QHeaderView* header : window->findChildren<QHeaderView*>()) {
      if (header->orientation() != Qt::Horizontal || !header->isVisible()) continue;
      for (int i = 0; i < header->count(); ++i) {
        if (header->isSectionHidden(i) || header->sectionResizeMode(i) != QHeaderView::Interactive) continue;
        const int needed = header->sectionSizeHint(i);
        if (header->sectionSize(i) < needed) header->resizeSection(i, needed);
      }
    }
  }

  // A control disabled while it has the focus hands it to the next one in the tab order (Qt's
  // habit); when that is a button that closes the window, the person's next Space or Enter
  // would close it and lose the screen. The focus goes on to the next control that does
  // something else, or stays nowhere rather than there.
  static bool keepOffClosingButton(QWidget* old, QWidget* now) {
    if (!old || !now || old->isEnabled() || old->window() != now->window() || !closesWindow(now)) return false;
    for (QWidget* w = now->nextInFocusChain(); w && w != now; w = w->nextInFocusChain()) {
      if (w->isWindow() || !isTabStop(w, now->window()) || closesWindow(w)) continue;
      w->setFocus(Qt::TabFocusReason);
      return true;
    }
    now->clearFocus();
    return true;
  }

  static void scrollIntoView(QWidget* now) {
    if (!now) return;
    for (QWidget* p = now->parentWidget(); p; p = p->parentWidget()) {
      if (auto* area = qobject_cast<QScrollArea*>(p)) {
        if (area->widget() && area->widget()->isAncestorOf(now)) area->ensureWidgetVisible(now, 16, 16);
      }
      if (p->isWindow()) break;
    }
  }

  QHash<QWidget*, QPointer<QWidget>> openers_;
  // The last control disabled under the focus, and where the focus went from it.
  struct HandOff {
    QPointer<QWidget> from;
    QPointer<QWidget> to;
  };
  HandOff handOff_;
};

}  // namespace

bool isTabStop(const QWidget* w, const QWidget* window) {
  return w->window() == window && w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) &&
         !w->focusProxy();
}

bool closesWindow(const QWidget* w) {
  const auto* button = qobject_cast<const QAbstractButton*>(w);
  if (!button) return false;
  if (const auto* box = qobject_cast<const QDialogButtonBox*>(button->parentWidget())) {
    if (box->buttonRole(const_cast<QAbstractButton*>(button)) == QDialogButtonBox::RejectRole) return true;
  }
  static const QStringList closing{QStringLiteral("Cancelar"), QStringLiteral("Fechar"), QStringLiteral("Sair"),
                                   QStringLiteral("Cancel"), QStringLiteral("Close")};
  return closing.contains(button->text().remove(QLatin1Char('&')).trimmed());
}

namespace {

QMargins frameMargins(const QWidget* w) {
  const QRect frame = w->frameGeometry();
  const QRect inner = w->geometry();
  return {inner.left() - frame.left(), inner.top() - frame.top(), frame.right() - inner.right(),
          frame.bottom() - inner.bottom()};
}

}  // namespace

bool installDesktopBehaviour(QApplication& application) {
  const QLocale brazil(QLocale::Portuguese, QLocale::Brazil);
  QLocale::setDefault(brazil);
  const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
  auto* translator = new QTranslator(&application);
  // qtbase holds the texts of the widgets; "qt" is the distribution's catalogue of them all.
  const bool loaded = translator->load(brazil, QStringLiteral("qtbase"), QStringLiteral("_"), folder) ||
                      translator->load(brazil, QStringLiteral("qt"), QStringLiteral("_"), folder);
  if (loaded) {
    QApplication::installTranslator(translator);
  } else {
    delete translator;
  }
  application.installEventFilter(new DesktopFilter(&application));
  return loaded;
}

void placeOnScreen(QWidget* window) {
  if (!window) return;
  QWidget* parent = window->parentWidget() ? window->parentWidget()->window() : nullptr;
  const bool onParent = parent && parent->isVisible() && !parent->isMinimized();
  // A window of its own stays on the screen it was put on (the primary one, unless moved).
  QScreen* screen = onParent ? parent->screen() : QGuiApplication::screenAt(window->geometry().center());
  if (!screen) screen = window->screen();
  if (!screen) screen = QGuiApplication::primaryScreen();
  if (!screen) return;
  const QRect area = screen->availableGeometry();
  const QMargins margins = frameMargins(window);
  const QSize room(area.width() - margins.left() - margins.right(), area.height() - margins.top() - margins.bottom());
  QSize size = window->size();
  if (size.width() > room.width() || size.height() > room.height()) {
    size = size.boundedTo(room).expandedTo(window->minimumSize());
    window->resize(size);
    size = window->size();
  }
  QRect frame(QPoint(), size.grownBy(margins));
  frame.moveCenter(onParent ? parent->frameGeometry().center() : area.center());
  if (frame.right() > area.right()) frame.moveRight(area.right());
  if (frame.bottom() > area.bottom()) frame.moveBottom(area.bottom());
  if (frame.left() < area.left()) frame.moveLeft(area.left());
  if (frame.top() < area.top()) frame.moveTop(area.top());
  window->move(frame.topLeft());
}

void StepPlacement::adopt(QWidget* step) {
  if (!geometry_.isValid()) return;  // the first step: its own size, centred as every dialog is
  step->resize(geometry_.size().expandedTo(step->minimumSizeHint()).expandedTo(step->minimumSize()));
  step->move(geometry_.topLeft());
  step->setProperty(kPlaced, true);
}

void StepPlacement::keep(const QWidget* step) {
  if (!step->testAttribute(Qt::WA_WState_Created)) return;  // never on the screen: no place to keep
  // The frame's corner and the inner size: what move() and resize() take.
  geometry_ = QRect(step->pos(), step->size());
}

}  // namespace paveno::app
