#include "app/screens/desktop.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QLibraryInfo>
#include <QLocale>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QTranslator>

namespace paveno::app {

namespace {

bool wholeOnScreen(const QWidget* w) {
  const QScreen* screen = QGuiApplication::screenAt(w->frameGeometry().center());
  return screen && screen->availableGeometry().contains(w->frameGeometry());
}

// Places each dialog as it is shown, and once more after its own show handling when that changed
// its size or took it partly off the screen (forms that size themselves when shown).
class PlacementFilter : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::Show || !watched->isWidgetType()) return false;
    auto* w = static_cast<QWidget*>(watched);
    if (!w->isWindow() || !qobject_cast<QDialog*>(w)) return false;
    placeOnScreen(w);
    const QPointer<QWidget> shown = w;
    const QSize size = w->size();
    QTimer::singleShot(0, w, [shown, size] {
      if (shown && shown->isVisible() && (shown->size() != size || !wholeOnScreen(shown))) placeOnScreen(shown);
    });
    return false;
  }
};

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
  application.installEventFilter(new PlacementFilter(&application));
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

}  // namespace paveno::app
