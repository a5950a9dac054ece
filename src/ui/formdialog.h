// The form mechanism every entry screen is built on (see "Forms" in docs/ARCHITECTURE.md):
// exit checks attached to fields and skipped by guard controls, refusals that show their code,
// bring up the field's page, put the focus back and stop the action silently, the save pass
// that runs checks in a fixed order, Enter as Tab, and F1/"&Ajuda" help of the last field.
#pragma once

#include "consistency/fieldchecks.h"
#include "declaration/fieldverdict.h"
#include "ui/binding.h"
#include "ui/page.h"
#include "ui/services.h"

#include <QAbstractButton>
#include <QDialog>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QToolButton>

#include <functional>
#include <initializer_list>
#include <stdexcept>

class QTabWidget;

namespace paveno::store {
class EstablishmentHold;
}

namespace paveno::ui {

class FormDialog : public QDialog {
  Q_OBJECT
 public:
  FormDialog(const EntryServices& services, QWidget* parent = nullptr);
  ~FormDialog() override;

  // The last field that had the focus (buttons do not count): what "&Ajuda" explains.
  QWidget* lastField() const { return lastField_; }
  // True while a check or the save pass runs (focus moves then are the form's own).
  bool judging() const { return busy_ > 0; }
  // Brings up the page of the control and focuses it, without triggering exit checks; a box
  // under the entry rule is entered anew (see EntryRule).
  void moveFocus(QWidget* control);
  // The route on from a field of a page built from its placement list: the focus goes to the
  // next field of the list that takes typing now, or, after the page's last, to the first field
  // of the following page. What a rule says when it means "go on" (a choice that opened or shut
  // the boxes after it, a lookup that filled the code).
  template <store::TableFamily F>
  void moveOn(const FieldPage<F>& page, store::Field<F> from) {
    moveOnTo(page.next(from), page.page());
  }
  // The "..." of every code box of the page: the lookup writes the chosen code, the field is
  // judged as on leaving, and the route moves on from it, unless the field is one of
  // ownRoute (its check leads the focus on by itself, or keeps it). Called once the fields'
  // checks are declared: each button runs the check its field has then. A field of byHand
  // keeps a button the form connects itself (a pick judged otherwise than a leaving).
  template <store::TableFamily F>
  void attachLookups(const FieldPage<F>& page, const Bindings<F>& bindings,
                     std::initializer_list<store::Field<F>> ownRoute = {},
                     std::initializer_list<store::Field<F>> byHand = {}) {
    for (const auto& l : page.lookups()) {
      bool skip = false;
      for (store::Field<F> f : byHand) skip = skip || f == l.field;
      if (skip) continue;
      bool own = false;
      for (store::Field<F> f : ownRoute) own = own || f == l.field;
      const std::function<void()> check = bindings.of(l.field).exitCheck();
      const store::Field<F> field = l.field;
      const LookupKind kind = l.kind;
      QLineEdit* code = l.box.code;
      connect(l.box.pick, &QAbstractButton::clicked, this, [this, &page, check, field, kind, code, own] {
        const QString before = code->text();
        services_.pick(kind, code, this);
        if (code->text() == before) {
          // Closed without a new code (Esc): back on the code, nothing judged, no move on.
          moveFocus(code);
          return;
        }
        attempt([&] {
          if (check) check();
          if (!own) moveOn(page, field);
        });
      });
    }
  }
  // Runs a change of what is shown that the program makes (a wizard's step), so that the focus
  // Qt moves off a hidden field is no exit of the person's: the field left is not judged.
  void showAsProgram(const std::function<void()>& change);

 protected:
  const EntryServices& services() const { return services_; }
  app::Interaction& ui() const { return *services_.ui; }
  const validation::ReferenceLookup& reference() const { return *services_.reference; }

  // Runs the check when the focus leaves the field (a box of radio buttons counts as one field)
  // for a control outside it that is not a guard. Pending input has been processed by then, so
  // QApplication::focusWidget() is where the focus went.
  void onExit(QWidget* field, std::function<void()> check);
  // The same for a check that also runs when the focus goes to a guard; inside it,
  // exitToGuard() tells which happened.
  void onExitEvenToGuards(QWidget* field, std::function<void()> check);
  bool exitToGuard() const { return exitToGuard_; }
  // Inside an exit check: the person left for a place they chose (back with Shift+Tab, a click,
  // an Alt+letter), which a rule's own move on does not override.
  bool exitToAChosenPlace() const { return exitToChosenPlace_; }
  // The exit checks the bindings declare.
  template <store::TableFamily F>
  void attach(const Bindings<F>& bindings) {
    for (const auto& b : bindings) {
      if (b.exitCheck()) onExit(b.widget(), b.exitCheck());
    }
  }
  // Acts on a rule's verdict: its message; a refusal, or its question answered No, puts the focus
  // on focusTo (the widget of the verdict's field) and stops the action.
  // A message or question about a field of another page (the save pass) comes over that field's
  // page, with the focus on the field.
  template <store::TableFamily F>
  void apply(const declaration::FieldVerdict<F>& verdict, QWidget* focusTo) {
    if (!verdict.codigo.isEmpty() || !verdict.pergunta.isEmpty()) bringUp(focusTo);
    if (!verdict.codigo.isEmpty()) {
      if (verdict.recusa) refuse(verdict.codigo, focusTo);
      shown(verdict.codigo);
    }
    if (!verdict.pergunta.isEmpty() && !askAbout(verdict.pergunta, focusTo)) stop(focusTo);
  }
  // Judges the field by the critic its definition names (CHECK) and nothing else: a value the
  // critic does not accept is refused with the critic's message, on leaving the box and on
  // saving; a box left empty is judged on saving only. For a field whose judgement needs no
  // other field and moves nowhere; a rule of several fields stays a check of its own.
  template <store::TableFamily F>
  void judgeByItsCritic(Bindings<F>& bindings, store::Field<F> field) {
    const consistency::FieldCritic critic = consistency::criticOf(field);
    if (!critic) throw std::logic_error("judgeByItsCritic: the field's definition names no critic");
    bindings.at(field).checks([this, critic, &bindings, field](Pass pass) {
      const Binding<F>& b = bindings.at(field);
      const QString value = b.stored();
      if (pass == Pass::Exit && value.trimmed().isEmpty()) return;
      require(critic(reference(), value), b.widget());
    });
  }
  // The question about the field's value; a Yes is remembered for that value, so the save pass
  // does not ask again what was answered when the box was left.
  bool askAbout(const QString& question, QWidget* field);
  // When control is on a page other than the one shown, shows that page with the focus on it;
  // nothing otherwise (a field being left keeps the person's move).
  void bringUp(QWidget* control);
  // Runs the action when the focus enters the field from outside it.
  void onEnter(QWidget* field, std::function<void()> action);
  // Controls (or boxes of controls) that leaving a field for skips its exit check.
  void setGuards(std::initializer_list<QWidget*> guards);
  // The pages of the form: a refused check brings up the page of its focus target, and a page
  // change that takes the focus from a field is refused when the field's exit check refuses.
  void setPages(QTabWidget* pages);

  // Inside a check. A refusal shows the catalogue message of the code, brings up the page of
  // focusTo, puts the focus there and stops the action silently (app::SilentAbort).
  [[noreturn]] void refuse(const QString& code, QWidget* focusTo);
  [[noreturn]] void refuseText(app::DialogKind kind, const QString& text, QWidget* focusTo);
  [[noreturn]] void stop(QWidget* focusTo = nullptr);  // no message (a question answered No)
  // Refuses unless the code is "0000" or one of the accepted codes.
  void require(const QString& code, QWidget* focusTo, std::initializer_list<const char*> accepted = {});
  // A message that does not stop anything; returns the dialog's answer.
  QString shown(const QString& code);
  bool confirmed(const QString& code);  // a catalogue question answered Yes
  bool askText(const QString& question);

  // Runs the steps in order and stops at the first refusal: true when all passed. Also the way
  // any action that may refuse is run outside an exit check.
  bool runChecks(std::initializer_list<std::function<void()>> steps);
  // The save pass of the bindings: every save check and rule in declaration order, stopping at
  // the first refusal; true when all passed.
  template <store::TableFamily F>
  bool runSavePass(const Bindings<F>& bindings) {
    return attempt([&] { bindings.runSavePass(); });
  }
  // Runs the action; a refusal (SilentAbort), another seat's hold or a lost server connection
  // ends it with the screen as it was (app/seatevents.h): false then.
  bool attempt(const std::function<void()>& action);
  // Runs the write of a save. When the office server's connection was lost, the seat reconnects
  // and the write runs once more (the row's version refuses it if another seat changed the row
  // meanwhile); the form's own hold, taken again on the new session, must still be this seat's.
  // Other errors pass on to the caller.
  bool writeThrough(const std::function<bool()>& write, const store::EstablishmentHold* hold);
  // Runs bookkeeping that must not keep a form from closing (its in-use mark, the counts that
  // choose the next screen): with the office server's connection lost it is skipped, and false
  // says so. Other errors pass on.
  bool unlessServerLost(const std::function<void()>& work);
  // The form only shows its record (another seat holds it): no box takes typing, no choice can be
  // changed, nothing is judged on leaving a field; the guard buttons (setGuards) stay as the form
  // left them, so Cancelar and Ajuda still work. Called once the form has loaded.
  void showOnly();

  // Help: the topic of the last field, or this information when it has none (empty: nothing).
  void setHelpInformation(const QString& text) { helpInformation_ = text; }
  void showFieldHelp();

  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  // Tab (or Enter) from the last field of a page goes on to the first field of the next page,
  // not out to the buttons: a form of several pages is typed through as one.
  bool focusNextPrevChild(bool next) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void done(int result) override;

 private:
  struct Hook {
    QPointer<QWidget> field;
    std::function<void()> check;
    std::function<void()> enter;
    bool evenToGuards = false;
  };
  void moveOnTo(QWidget* next, QWidget* page);
  void watch(QWidget* field);
  Hook* hookOf(QWidget* widget);
  bool isGuard(QWidget* widget) const;
  void focusSeen(QWidget* now);
  void judgeExit(QWidget* field, QWidget* to);
  bool requestPage(int index);

  EntryServices services_;
  QList<Hook> hooks_;
  QList<QPointer<QWidget>> guards_;
  QPointer<QTabWidget> pages_;
  QPointer<QWidget> lastField_;
  QPointer<QWidget> focusBefore_;
  QPointer<QWidget> inField_;  // where the person is: what the next focus seen elsewhere leaves
  QString helpInformation_;
  QMetaObject::Connection focusWatch_;
  int busy_ = 0;
  bool closing_ = false;
  bool viewOnly_ = false;
  struct Answered {
    QPointer<QWidget> field;
    QString question;
    QString value;
  };
  QList<Answered> answeredYes_;
  bool exitToGuard_ = false;
  // The reason the focus last came into a control of this form, and whether the exit being
  // judged went to a place the person chose: a rule's "go on" then leaves them where they went.
  Qt::FocusReason lastArrival_ = Qt::OtherFocusReason;
  QPointer<QWidget> arrivedAt_;
  bool exitToChosenPlace_ = false;
};

// True when widget is inside (or is) container.
bool isInside(const QWidget* widget, const QWidget* container);

}  // namespace paveno::ui
