// What makes the desktop program behave like one on any desktop: Qt's own texts (standard
// buttons, file dialogs, context menus) in Portuguese (Brazil), every dialog placed where the
// person sees all of it, the keyboard given back to the window that opened a closing one,
// Alt+letter kept out of text boxes, the focus of a control disabled under it kept off the buttons
// that close, and the focused control of a scrolling form kept in view.
// Installed once on the application object; every screen gets it all without doing anything.
#pragma once

#include <QRect>

class QApplication;
class QWidget;

namespace paveno::app {

// Loads Qt's own Portuguese (Brazil) translations from the distribution's Qt translations
// folder and makes Portuguese (Brazil) the default locale for Qt's texts (amounts keep the
// program's own ',' and '.' rule: see base/format.h, which does not read the locale). Then makes
// every dialog centred as it is shown (see placeOnScreen). Returns false when the translations
// were not found: Qt's texts then stay in English, nothing else changes. The keyboard rules
// (focus given back, Alt+letter, scrolling into view) come with it.
bool installDesktopBehaviour(QApplication& application);

// A button that closes its window without doing the window's work: Cancelar, Fechar, Sair (or a
// dialog button box's reject role). Such a button never takes the focus over from a control that
// was disabled while it had it: Space or Enter would close the window by accident.
bool closesWindow(const QWidget* w);
// A control Tab stops at inside the window: shown, enabled, taking Tab focus, no proxy of another.
bool isTabStop(const QWidget* w, const QWidget* window);

// Centres a window on its parent window when that is visible, otherwise on its screen, and
// keeps all of it inside the screen's available area: a window larger than that area is made
// smaller (down to its minimum size) and its top left corner never leaves the area.
void placeOnScreen(QWidget* window);

// Where the steps of a wizard that shows each step as a window of its own come up: every step at
// the place and size of the first one shown (or of the last one, when the person moved or sized
// it), grown only when a step could not show its controls at that size. Without it each step is
// sized by its own content and centred anew, and the wizard jumps about from step to step.
class StepPlacement {
 public:
  // Before the step is shown. Its size is the one the wizard declared for all its steps.
  void adopt(QWidget* step);
  // After the step closed: where it was is where the next one comes.
  void keep(const QWidget* step);

 private:
  QRect geometry_;
};

}  // namespace paveno::app
