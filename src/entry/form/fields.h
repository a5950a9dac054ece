// The field widgets every entry form is built from: edits that take digits and show them
// through a mask once accepted, radio groups that may have nothing chosen and are one tab stop,
// upper/lower-case edits, and the grey look of a read-only field.
#pragma once

#include <QGroupBox>
#include <QLineEdit>
#include <QList>
#include <QString>
#include <QValidator>

class QButtonGroup;
class QRadioButton;

namespace paveno::entry::form {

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
  void focusInEvent(QFocusEvent* event) override;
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
  void setOptionsEnabled(bool enabled);

 signals:
  void chosen(const QString& value);  // a button was clicked

 private:
  void updateTabStop();
  QButtonGroup* group_;
  QList<QRadioButton*> buttons_;
  QList<QString> values_;
};

}  // namespace paveno::entry::form
