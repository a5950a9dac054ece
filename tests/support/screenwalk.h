// Walks every screen the program opens, the way a keyboard user meets them, so that the rules
// every screen must keep are checked on all of them by one test each: a new screen is walked
// with no new test code.
//
// A walk runs a command (which may block in a modal exec) while a timer looks at every window
// that comes up: it visits each new window and each of its states (every wizard step reached by
// "Avançar", every page of its tabs), answers message boxes with their Escape button, opens the
// chosen row of a list by its default button, and then closes the window. What the visit checks
// is the test's: accelerators, fit, entry routes, screenshots.
#pragma once

#include <QChar>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>

class QLineEdit;

namespace paveno::test {

// The letter of a caption's accelerator ("C&ancelar" -> 'A'); null when it has none ("&&" is a
// literal ampersand).
QChar accelerator(const QString& caption);

// The captions with an accelerator that the person sees in the window right now (buttons,
// labels with a buddy, group boxes, the tabs of visible tab bars, menu titles), and the letters
// two of them share: "A: Relatório &Avisos | &Avançar >".
QStringList visibleAccelerators(const QWidget* window);
QStringList acceleratorClashes(const QWidget* window);

// The boxes of a window under the one entry rule (amounts, masked digits) that the person can
// type into on the page shown.
QList<QLineEdit*> entryBoxes(const QWidget* window);

// A name for a window in messages and artefacts: its class and title.
QString describe(const QWidget* window);

// The "select all" controls of a window that disagree with the ticks of the list they act on:
// a "Seleciona / Desmarca todas" box is ticked exactly when every line is, a "Todos" option
// chosen means every line ticked and a "Limpar" option chosen none.
QStringList selectAllDisagreements(const QWidget* window);

class ScreenWalker : public QObject {
 public:
  // Called for each state of each window met (name: "command/Class[/step n][/page]").
  std::function<void(QWidget* window, const QString& name)> visit;
  // Faults the walker itself saw (no active window after a close, a window that would not close).
  QStringList faults;
  // Every message box met, with its text.
  QStringList messages;
  // Every question met (a message offering Sim and Não): where, its text, and whether Não was
  // its default button.
  struct Question {
    QString where;
    QString text;
    bool opensOnNo = false;
  };
  QList<Question> questions;
  int boxesAnswered = 0;
  // Entries of buttons' menus triggered so far, in all walks: a command whose walk triggered one
  // is walked again until none is left (each may close the window that offers the next).
  int entriesTriggered = 0;
  // Wizard steps walked by "Avançar" per window (never the last step's own action).
  int maxSteps = 8;
  // Opens the chosen row of a list once (the list's default button).
  bool openRows = true;
  // Presses once each other button of a window (and each entry of a button's menu) that neither
  // closes it, steps it, nor sends anything out, to reach the screens it opens.
  bool explore = true;
  // Goes back once by "< Voltar" from every wizard step reached, and visits the step it comes
  // back to again (named ".../after Voltar"), whether or not it looks as before.
  bool goBack = true;
  // Messages that came up over another window than the one the person was working in (the last
  // window shown that was still on screen), or over none.
  QStringList misplacedMessages;

  // Runs the command and walks what it opens until nothing it opened is left; then checks that
  // `home` is the active window again.
  void walk(const QString& name, const std::function<void()>& command, QWidget* home);

 private:
  void tick();
  void handle(QWidget* window);
  bool step(QWidget* window);
  bool stepBack(QWidget* window, const QString& stateName);
  QString signature(const QWidget* window) const;
  void forget(QObject* window);
  bool eventFilter(QObject* watched, QEvent* event) override;

  QString name_;
  QWidget* home_ = nullptr;
  QSet<QWidget*> visitedWindows_;
  QHash<QWidget*, QSet<QString>> seenStates_;
  QHash<QWidget*, int> steps_;
  // What was explored, by the kind and title of the window: a screen opened again (a list shown
  // anew after its form closes) is not explored again, or the walk would never end.
  QSet<QString> rowsOpened_;
  QHash<QString, QSet<QString>> pressed_;
  QSet<QString> triggered_;
  QSet<QWidget*> chosen_;
  QSet<QString> backedFrom_;
  bool afterBack_ = false;
  // Windows in the order they were shown; what a message box was expected to come up over.
  QList<QPointer<QWidget>> shownOrder_;
  QHash<QWidget*, QPointer<QWidget>> expectedOwner_;
  bool press(QWidget* window);
  bool busy_ = false;
  // How often each message came up in this walk: a screen that refuses the same thing again and
  // again by itself is a fault of the screen, reported, not a walk that never ends.
  QHash<QString, int> repeats_;
};

}  // namespace paveno::test
