// The field widgets every entry form is built from: edits that take digits and show them
// through a mask once accepted, radio groups that may have nothing chosen and are one tab stop,
// upper/lower-case edits, and the grey look of a read-only field.
#pragma once

#include <QGroupBox>
#include <QLineEdit>
#include <QList>
#include <QString>
#include <QValidator>

#include <functional>

class QToolButton;

class QButtonGroup;
class QRadioButton;

namespace paveno::ui {

// The one entry rule of a box whose value is shown otherwise than it is typed (amounts, masked
// digits). Whatever brings the focus in (Tab, Shift+Tab, a click, Enter, the form moving it
// along its chain, the focus put back after a refusal, a page change) the box shows the value as
// it is typed and selects all of it, so that what is typed replaces it. A box left only for a
// message, a menu or another window is not entered anew when the focus comes back: what was
// being typed stays as it was.
class EntryRule : public QObject {
  Q_OBJECT
 public:
  using Prepare = std::function<void(QLineEdit*)>;  // the shown value made the typed one
  // leave: the typed value shown again as the screen shows it, once the box is really left.
  static EntryRule* install(QLineEdit* edit, Prepare prepare, Prepare leave = {});
  static EntryRule* of(const QWidget* widget);
  // The form put the focus back on the box (a refusal): it is entered anew, now when it has the
  // focus, or when its window gets the focus back.
  static void enterAnew(QWidget* widget);
  // The form chose where what is typed goes: no selection, the cursor at position (the root of a
  // CNPJ put in for the person, who types what follows it). Kept until the box is entered again.
  static void placeCursor(QLineEdit* edit, int position);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  EntryRule(QLineEdit* edit, Prepare prepare, Prepare leave);
  void enter();
  QLineEdit* edit_;
  Prepare prepare_;
  Prepare leave_;
  bool entered_ = false;
  bool cursorPlaced_ = false;
};

// Typing stops at a number of characters; a value put in by the program is never cut (a stored
// amount shown with its thousands points is longer than what may be typed).
class TypedLengthValidator : public QValidator {
  Q_OBJECT
 public:
  TypedLengthValidator(int length, QObject* parent) : QValidator(parent), length_(length) {}
  State validate(QString& input, int& pos) const override;
  int length() const { return length_; }
  void setLength(int length) { length_ = length; }

 private:
  int length_;
};
// An amount box: the entry rule (thousands points dropped, "0,00" for nothing, all selected; on
// leaving, the amount shown with its points again) and at most `typed` characters typed.
// width: the digits the field stores (centavos included).
void makeAmountBox(QLineEdit* edit, int typed, int width);
void setTypedLength(QLineEdit* edit, int typed);

// Digits only while typing; shown through a pattern ('9' = one digit, anything else literal)
// once the screen says so, or by itself on leaving when the pattern is complete (setAutoMask).
class MaskedEdit : public QLineEdit {
  Q_OBJECT
 public:
  explicit MaskedEdit(int width, QWidget* parent = nullptr);
  explicit MaskedEdit(QWidget* parent = nullptr) : MaskedEdit(0, parent) {}
  void setWidth(int width);  // in digits (a binding sizes the box from its table field)
  void setAutoMask(const QString& pattern) { autoPattern_ = pattern; }
  QString digits() const;            // the digits the box holds, punctuation dropped
  void setDigits(const QString& d);  // bare digits, as while typing
  void showMasked(const QString& pattern);
  void showText(const QString& text);  // any display text (a mask applied elsewhere)
  // The auto mask, when the digits are complete: on losing the focus, and when the form sees
  // the field left without a focus event (its window was not the active one).
  void applyAutoMask();
  static QString applyPattern(const QString& digits, const QString& pattern);
  int width() const { return width_; }

 protected:
  void focusOutEvent(QFocusEvent* event) override;

 private:
  int width_;
  QString autoPattern_;
};

// Upper- or lower-cases whatever is typed.
class CaseValidator : public QValidator {
  Q_OBJECT
 public:
  CaseValidator(bool upper, QObject* parent) : QValidator(parent), upper_(upper) {}
  State validate(QString& input, int& pos) const override;

 private:
  bool upper_;
};
void setUpperCase(QLineEdit* edit);
void setLowerCase(QLineEdit* edit);

// The "..." beside a code box that opens the lookup of its table. It is no tab stop (Tab goes
// from box to box); F4 in the box presses it, as the hint says, so the keyboard reaches every
// lookup. Its accessible name says which lookup it opens.
QToolButton* lookupButton(QLineEdit* box, QWidget* parent, const QString& hint);
// The lookup button of a box, or null (what F4 presses).
QToolButton* lookupButtonOf(const QWidget* box);
inline constexpr int kLookupKey = Qt::Key_F4;

// Read-only fields are grey, editable ones white.
void setEditable(QLineEdit* edit, bool editable);
bool isGrey(const QLineEdit* edit);

// Radio buttons carrying stored values; nothing may be chosen. The group is a single tab stop
// (the chosen button, or the first), so Tab enters and leaves it as one field.
class RadioGroup : public QGroupBox {
  Q_OBJECT
 public:
  RadioGroup(const QString& title, Qt::Orientation orientation, QWidget* parent = nullptr);
  QRadioButton* addOption(const QString& text, const QString& value);
  QString value() const;                // empty when nothing is chosen
  void setValue(const QString& value);  // a value of no button leaves nothing chosen
  QRadioButton* button(const QString& value) const;
  QRadioButton* checkedButton() const;
  QRadioButton* firstButton() const;
  const QList<QRadioButton*>& buttons() const { return buttons_; }

 signals:
  void chosen(const QString& value);  // a button was clicked, or chosen with the arrow keys

 protected:
  // The arrow keys choose the next or previous option, as everywhere on the platform (Qt's own
  // buttons only move the focus while nothing is chosen yet).
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void updateTabStop();
  QButtonGroup* group_;
  QList<QRadioButton*> buttons_;
  QList<QString> values_;
};

}  // namespace paveno::ui
