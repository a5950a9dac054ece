/*
 * Implements the field widgets of the entry forms. An EntryRule is a child QObject of its
 * QLineEdit that filters the box's focus events: on a real entry it runs the prepare callback and
 * selects all of the text, and on a real exit it runs the leave callback. Amount boxes and
 * MaskedEdit both work through it. Validators limit or reshape only what is typed. RadioGroup
 * keeps its buttons and stored values as parallel lists, and keeps exactly one button as the
 * group's Tab stop.
 */
#include "ui/fields.h"

#include "base/valueformat.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QTimer>
#include <QToolButton>

namespace paveno::ui {

namespace {
// setEditable paints read-only boxes with this colour, and isGrey compares against it, so both
// functions must keep using this same constant.
const QColor kGrey(0xd4, 0xd0, 0xc8);  // the face colour of buttons, as read-only boxes had
}

// The rule is parented to its edit, so it is deleted along with it. The object name is what `of`
// searches for.
EntryRule::EntryRule(QLineEdit* edit, Prepare prepare, Prepare leave)
    : QObject(edit), edit_(edit), prepare_(std::move(prepare)), leave_(std::move(leave)) {
  setObjectName(QStringLiteral("entryRule"));
  edit->installEventFilter(this);
}

// A second install on the same edit only swaps the callbacks. The box keeps a single filter, and
// its entered state stays as it was.
EntryRule* EntryRule::install(QLineEdit* edit, Prepare prepare, Prepare leave) {
  if (EntryRule* existing = of(edit)) {
    existing->prepare_ = std::move(prepare);
    existing->leave_ = std::move(leave);
    return existing;
  }
  return new EntryRule(edit, std::move(prepare), std::move(leave));
}

// Only a direct child of the widget is found. A null widget gives null.
EntryRule* EntryRule::of(const QWidget* widget) {
  return widget ? widget->findChild<EntryRule*>(QStringLiteral("entryRule"), Qt::FindDirectChildrenOnly) : nullptr;
}

// Clearing entered_ makes the next FocusIn run enter(). If the box already has the focus, it is
// entered right away instead.
void EntryRule::enterAnew(QWidget* widget) {
  EntryRule* rule = of(widget);
  if (!rule) return;
  rule->entered_ = false;
  if (rule->edit_->hasFocus()) rule->enter();
}

namespace {
// The focus taken by a message box, a menu or another window comes back: no real exit.
bool leavesForAWhile(Qt::FocusReason reason) {
  return reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason || reason == Qt::MenuBarFocusReason;
}
}  // namespace

// The filter never consumes an event (it always returns false), so QLineEdit still handles its own
// focus changes.
bool EntryRule::eventFilter(QObject* watched, QEvent* event) {
  if (watched != edit_) return false;
  if (event->type() == QEvent::FocusIn) {
    if (!entered_) enter();
  } else if (event->type() == QEvent::FocusOut) {
    // After a temporary exit, entered_ stays true. The returning FocusIn then neither prepares nor
    // selects again, which keeps the half-typed text.
    if (!leavesForAWhile(static_cast<QFocusEvent*>(event)->reason())) {
      entered_ = false;
      if (leave_ && !edit_->isReadOnly()) leave_(edit_);
    }
  }
  return false;
}

void EntryRule::enter() {
  entered_ = true;
  cursorPlaced_ = false;
  // A read-only box is still marked as entered, but its text is neither prepared nor selected.
  if (edit_->isReadOnly()) return;
  if (prepare_) prepare_(edit_);
  edit_->selectAll();
  // A click that brought the focus places the cursor after this: select once it is handled,
  // unless the form chose a part to select, or the place of the cursor, itself.
  QTimer::singleShot(0, edit_, [e = edit_, this] {
    if (e->hasFocus() && entered_ && !cursorPlaced_ && !e->hasSelectedText()) e->selectAll();
  });
}

// Setting cursorPlaced_ stops the pending zero-delay selectAll in enter(). The flag is cleared
// again the next time the box is entered.
void EntryRule::placeCursor(QLineEdit* edit, int position) {
  edit->deselect();
  edit->setCursorPosition(position);
  if (EntryRule* rule = of(edit)) rule->cursorPlaced_ = true;
}

// Only input longer than length_ is refused, and pos is ignored. For example, with length 5,
// "12345" is Acceptable and "123456" is Invalid. QLineEdit::setText does not validate, so
// program-set text can be longer.
QValidator::State TypedLengthValidator::validate(QString& input, int& pos) const {
  (void)pos;
  return input.size() > length_ ? Invalid : Acceptable;
}

// An existing TypedLengthValidator is reused rather than stacked. The max length is raised to Qt's
// default maximum so that the validator alone limits typing.
void setTypedLength(QLineEdit* edit, int typed) {
  if (auto* v = edit->findChild<TypedLengthValidator*>(QString(), Qt::FindDirectChildrenOnly)) {
    v->setLength(typed);
  } else {
    edit->setValidator(new TypedLengthValidator(typed, edit));
  }
  edit->setMaxLength(32767);
}

// On entry, "1.234,56" becomes "1234,56", and a blank box becomes "0,00". On leaving, the text is
// reformatted only when it parses as an amount and its stored form fits in width digits.
void makeAmountBox(QLineEdit* edit, int typed, int width) {
  setTypedLength(edit, typed);
  EntryRule::install(
      edit,
      [](QLineEdit* e) {
        QString t = e->text();
        t.remove(QLatin1Char('.'));
        if (t.trimmed().isEmpty()) t = QStringLiteral("0,00");
        if (t != e->text()) e->setText(t);
      },
      [width](QLineEdit* e) {
        // An amount is shown with its thousands points wherever the focus goes next (the form may
        // move it on before the field's own check runs); what is no amount, or too large for its
        // field, stays as typed for the check to refuse.
        const auto centavos = app::parseTypedAmount(e->text());
        if (centavos && app::amountForStorage(*centavos, width).size() <= width) {
          const QString shown = app::centavosForDisplay(*centavos);
          if (shown != e->text()) e->setText(shown);
        }
      });
}

// The validator accepts only digits while typing. The prepare callback turns a masked display back
// into its bare digits when the box is entered.
MaskedEdit::MaskedEdit(int width, QWidget* parent) : QLineEdit(parent), width_(width) {
  setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), this));
  setMaxLength(width);
  EntryRule::install(this, [](QLineEdit* e) {
    auto* m = static_cast<MaskedEdit*>(e);
    const QString d = m->digits();
    if (d != m->text()) m->setDigits(d);
  });
}

void MaskedEdit::setWidth(int width) {
  width_ = width;
  setMaxLength(width);
}

QString MaskedEdit::digits() const {
  QString d;
  for (QChar c : text()) {
    if (c.isDigit()) d += c;
  }
  return d;
}

// setText truncates to maxLength, so the limit is widened for the duration of the call and then
// restored to width_.
void MaskedEdit::setDigits(const QString& d) {
  setMaxLength(qMax(width_, int(d.size())));
  setText(d);
  setMaxLength(width_);
}

// Each '9' takes the next digit, and any other character is copied as written. The loop stops at
// the first pattern character reached once the digits run out, and extra digits are dropped. With
// pattern "99999-999", "12345678" gives "12345-678", and "1234" gives "1234" (no trailing "-").
QString MaskedEdit::applyPattern(const QString& digits, const QString& pattern) {
  QString out;
  qsizetype i = 0;
  for (QChar p : pattern) {
    if (p == u'9') {
      if (i >= digits.size()) break;
      out += digits.at(i++);
    } else {
      if (i >= digits.size()) break;
      out += p;
    }
  }
  return out;
}

void MaskedEdit::showMasked(const QString& pattern) { showText(applyPattern(digits(), pattern)); }

// maxLength is left widened here. setDigits brings it back to width_ when the box is next entered.
void MaskedEdit::showText(const QString& text) {
  // A masked text is longer than the digits it shows.
  setMaxLength(qMax(width_, int(text.size())));
  setText(text);
}

// The mask is applied only when the number of digits equals the number of '9's in the pattern. For
// example, "99999-999" needs exactly 8 digits, so 7 digits stay bare.
void MaskedEdit::applyAutoMask() {
  if (autoPattern_.isEmpty()) return;
  const QString d = digits();
  if (d.size() == autoPattern_.count(u'9')) showMasked(autoPattern_);
}

void MaskedEdit::focusOutEvent(QFocusEvent* event) {
  applyAutoMask();
  QLineEdit::focusOutEvent(event);
}

// The input is rewritten in place, and the result is always Acceptable. Nothing is refused, only
// re-cased.
QValidator::State CaseValidator::validate(QString& input, int& pos) const {
  (void)pos;
  input = upper_ ? input.toUpper() : input.toLower();
  return Acceptable;
}

void setUpperCase(QLineEdit* edit) { edit->setValidator(new CaseValidator(true, edit)); }
void setLowerCase(QLineEdit* edit) { edit->setValidator(new CaseValidator(false, edit)); }

// The showsFromStart property guards the connection so it is made once per edit. ownToolTip
// captures the tooltip as it was at that first call.
void setEditable(QLineEdit* edit, bool editable) {
  edit->setReadOnly(!editable);
  // A read-only box shows what the program puts in it from its start (a description longer than
  // the box is read from its first word, not its tail).
  if (!edit->property("showsFromStart").toBool()) {
    edit->setProperty("showsFromStart", true);
    // A description longer than any box (a link type's text) is read whole in the box's hint.
    edit->setProperty("ownToolTip", edit->toolTip());
    QObject::connect(edit, &QLineEdit::textChanged, edit, [edit](const QString& text) {
      if (!edit->isReadOnly()) return;
      edit->setCursorPosition(0);
      // The 6-pixel allowance leaves room for the frame and margins. When the text is cut off, the
      // whole text becomes the tooltip; otherwise the box's own tooltip is restored.
      const bool cut = edit->fontMetrics().horizontalAdvance(text) > edit->contentsRect().width() - 6;
      edit->setToolTip(cut ? text : edit->property("ownToolTip").toString());
    });
  }
  if (!editable) edit->setCursorPosition(0);
  QPalette pal = edit->palette();
  pal.setColor(QPalette::Base, editable ? QColor(Qt::white) : kGrey);
  edit->setPalette(pal);
}

bool isGrey(const QLineEdit* edit) { return edit->palette().color(QPalette::Base) == kGrey; }

// A layout created with this as its parent is installed on the group box, and addOption relies on
// layout() being non-null.
RadioGroup::RadioGroup(const QString& title, Qt::Orientation orientation, QWidget* parent)
    : QGroupBox(title, parent), group_(new QButtonGroup(this)) {
  if (orientation == Qt::Horizontal) {
    new QHBoxLayout(this);
  } else {
    new QVBoxLayout(this);
  }
  group_->setExclusive(true);
  // The clicked button's index in buttons_ selects the matching entry in values_. The two lists
  // are appended together in addOption.
  connect(group_, &QButtonGroup::buttonClicked, this, [this](QAbstractButton* b) {
    updateTabStop();
    const qsizetype i = buttons_.indexOf(static_cast<QRadioButton*>(b));
    if (i >= 0) emit chosen(values_.at(i));
  });
}

QRadioButton* RadioGroup::addOption(const QString& text, const QString& value) {
  auto* b = new QRadioButton(text, this);
  b->installEventFilter(this);
  layout()->addWidget(b);
  group_->addButton(b);
  buttons_ << b;
  values_ << value;
  updateTabStop();
  return b;
}

QString RadioGroup::value() const {
  for (qsizetype i = 0; i < buttons_.size(); ++i) {
    if (buttons_[i]->isChecked()) return values_[i];
  }
  return {};
}

// Exclusivity is switched off so that every button can be unchecked. An empty value, or one
// matching no button, leaves nothing chosen. setChecked does not fire buttonClicked, so chosen is
// not emitted.
void RadioGroup::setValue(const QString& value) {
  group_->setExclusive(false);
  for (qsizetype i = 0; i < buttons_.size(); ++i) buttons_[i]->setChecked(!value.isEmpty() && values_[i] == value);
  group_->setExclusive(true);
  updateTabStop();
}

QRadioButton* RadioGroup::button(const QString& value) const {
  const qsizetype i = values_.indexOf(value);
  return i >= 0 ? buttons_[i] : nullptr;
}

QRadioButton* RadioGroup::checkedButton() const {
  for (QRadioButton* b : buttons_) {
    if (b->isChecked()) return b;
  }
  return nullptr;
}

QRadioButton* RadioGroup::firstButton() const { return buttons_.isEmpty() ? nullptr : buttons_.first(); }

// Arrow keys skip disabled and hidden options. At the first or last option the key is still
// consumed (true is returned), so the focus stays in the group instead of moving on.
bool RadioGroup::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return QGroupBox::eventFilter(watched, event);
  const auto* key = static_cast<QKeyEvent*>(event);
  if (key->modifiers() != Qt::NoModifier && key->modifiers() != Qt::KeypadModifier) return false;
  int step = 0;
  if (key->key() == Qt::Key_Down || key->key() == Qt::Key_Right) step = 1;
  if (key->key() == Qt::Key_Up || key->key() == Qt::Key_Left) step = -1;
  const qsizetype from = buttons_.indexOf(qobject_cast<QRadioButton*>(watched));
  if (step == 0 || from < 0) return false;
  for (qsizetype i = from + step; i >= 0 && i < buttons_.size(); i += step) {
    if (!buttons_[i]->isEnabled() || !buttons_[i]->isVisible()) continue;
    buttons_[i]->setFocus(Qt::OtherFocusReason);
    buttons_[i]->click();  // chosen, as a click would
    return true;
  }
  return true;  // at the end of the options: stays
}

// The checked button, or else the first one, gets StrongFocus and becomes the focus proxy. All
// other buttons get ClickFocus. In an empty group, both the Tab stop and the proxy are null.
void RadioGroup::updateTabStop() {
  QRadioButton* stop = checkedButton() ? checkedButton() : firstButton();
  for (QRadioButton* b : buttons_) b->setFocusPolicy(b == stop ? Qt::StrongFocus : Qt::ClickFocus);
  setFocusProxy(stop);
}

namespace {
constexpr char kLookupProperty[] = "pavenoLookupButton";
}  // namespace

// The button is stored on the box as a QObject* property, which lookupButtonOf reads back. NoFocus
// keeps it out of the Tab chain.
QToolButton* lookupButton(QLineEdit* box, QWidget* parent, const QString& hint) {
  auto* b = new QToolButton(parent);
  b->setText(QStringLiteral("..."));
  b->setToolTip(hint + QStringLiteral(" (tecla F4 no campo)"));
  b->setAccessibleName(QStringLiteral("Pesquisar: ") + hint);
  b->setFocusPolicy(Qt::NoFocus);
  box->setProperty(kLookupProperty, QVariant::fromValue(static_cast<QObject*>(b)));
  return b;
}

// A box without the property, or a null box, gives null.
QToolButton* lookupButtonOf(const QWidget* box) {
  return box ? qobject_cast<QToolButton*>(box->property(kLookupProperty).value<QObject*>()) : nullptr;
}

}  // namespace paveno::ui
