// The seam through which the core talks to the person: messages, questions, progress and the
// Cancel button. The desktop answers with dialogs, tests with a script, the CLI on its own.
#pragma once

#include <QString>

#include <chrono>
#include <thread>

namespace paveno::app {

enum class DialogKind { Confirmation, Warning, Information, Error };

// Dialog results as the callers compare them.
inline const QString kMrOk = QStringLiteral("mrOk");
inline const QString kMrYes = QStringLiteral("mrYes");
inline const QString kMrNo = QStringLiteral("mrNo");
inline const QString kMrCancel = QStringLiteral("mrCancel");

// The question every operation asks when Cancel was pressed while it ran.
inline const QString kDesejaInterromper = QStringLiteral("Deseja interromper?");
// The question of a form closed with unsaved changes.
inline const QString kDescartarAlteracoes = QStringLiteral("As informações não salvas serão perdidas. Deseja sair?");

class Interaction {
 public:
  virtual ~Interaction() = default;
  // Shows the text in the dialog of its kind and returns "mrYes"/"mrNo" for a confirmation,
  // "mrOk" for the others.
  virtual QString show(DialogKind kind, const QString& text) = 0;
  // The dialog of the kind with OK and Cancel (prompts such as "insert the diskette"); returns
  // "mrOk" or "mrCancel". Without a dialog of its own an implementation answers through a
  // confirmation: Yes is OK, anything else Cancel.
  virtual QString showOkCancel(DialogKind kind, const QString& text) {
    (void)kind;
    return show(DialogKind::Confirmation, text) == kMrYes ? kMrOk : kMrCancel;
  }
  // A Yes/No question in a box with its own title; with noIsDefault a hasty Enter answers No,
  // as destructive steps want. Returns "mrYes" or "mrNo". Without a dialog of its own an
  // implementation answers it as a plain confirmation.
  virtual QString showQuestion(const QString& title, const QString& text, bool noIsDefault) {
    (void)title;
    (void)noIsDefault;
    return show(DialogKind::Confirmation, text);
  }
  // Position out of total; implementations throttle their repaints.
  virtual void progress(qint64 position, qint64 total) = 0;
  virtual void progressText(const QString& text) { (void)text; }
  // True once for each press of the operation's Cancel button since the last call; the
  // engine then asks confirmInterruption before stopping.
  virtual bool cancelPressed() = 0;
  // "Deseja interromper?" after Cancel (of the operation or of one of its prompts): true to
  // stop. Asked as a confirmation; an implementation with no one to ask answers it itself.
  virtual bool confirmInterruption() { return ask(kDesejaInterromper); }

  // Shows the text as the state of a wait (the seat reconnecting to the office server) with a
  // Cancel button, and waits the given time; false when the person pressed Cancel meanwhile.
  // Without a window of its own an implementation just waits.
  virtual bool pause(const QString& text, int milliseconds) {
    (void)text;
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
    return true;
  }
  // The waits above are over: their window goes.
  virtual void pauseEnded() {}
  bool ask(const QString& question) { return show(DialogKind::Confirmation, question) == kMrYes; }
  // A question whose Yes destroys or replaces data (a restore, a file written over, a deletion):
  // it opens on No, so a hasty Enter loses nothing. Titled as every other confirmation.
  bool askBeforeLosing(const QString& question) { return showQuestion(QString(), question, true) == kMrYes; }
  // kDescartarAlteracoes: Yes throws the person's work away, so a hasty Enter answers No.
  bool confirmDiscard() { return showQuestion(QStringLiteral("Confirmação"), kDescartarAlteracoes, true) == kMrYes; }
};

// Passes everything on to another Interaction. The relays of screens (a bar of their own, a
// question of their own) override only what they add, so nothing is lost on the way: a
// question's default button, a prompt's Cancel, the window of a wait.
class RelayInteraction : public Interaction {
 public:
  explicit RelayInteraction(Interaction& inner) : inner_(inner) {}
  QString show(DialogKind kind, const QString& text) override { return inner_.show(kind, text); }
  QString showOkCancel(DialogKind kind, const QString& text) override { return inner_.showOkCancel(kind, text); }
  QString showQuestion(const QString& title, const QString& text, bool noIsDefault) override {
    return inner_.showQuestion(title, text, noIsDefault);
  }
  void progress(qint64 position, qint64 total) override { inner_.progress(position, total); }
  void progressText(const QString& text) override { inner_.progressText(text); }
  bool cancelPressed() override { return inner_.cancelPressed(); }
  bool confirmInterruption() override { return inner_.confirmInterruption(); }
  bool pause(const QString& text, int milliseconds) override { return inner_.pause(text, milliseconds); }
  void pauseEnded() override { inner_.pauseEnded(); }

 protected:
  Interaction& inner() const { return inner_; }

 private:
  Interaction& inner_;
};

// Answers nothing and never cancels: for work that runs with no one to ask.
class SilentInteraction : public Interaction {
 public:
  QString show(DialogKind kind, const QString&) override { return kind == DialogKind::Confirmation ? kMrNo : kMrOk; }
  void progress(qint64, qint64) override {}
  bool cancelPressed() override { return false; }
};

}  // namespace paveno::app
