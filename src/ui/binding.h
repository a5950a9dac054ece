// Form bindings: each field of an entry form declared once, with its widget, its table field
// (whose width sizes the widget), how it is stored and shown, and its exit check; its help topic
// is its definition's HELP (store/fields/*.def). Loading a row into the form and collecting the
// form into the row are loops over them. A page built from its placement list (ui/page.h) binds
// its fields itself; a form of hand-made widgets binds them one by one:
//
//   ui::Bindings<store::TableFamily::Emp> bind;
//   bind.text(razao, emp::NoRazaoEstabelecimento).upper().trimmed().check([this] { ... });
//   bind.digits(cep, emp::CoCepEstabelecimento).autoMask(u"99999-999");
//   bind.number(numero, emp::NuEnderecoEstabelecimento);
//   bind.amount(valor, emp::VaGlobalSindical);
//   bind.digits(data, emp::DaEncerramentoAtividade).date();
//   bind.choice(porte, emp::InPorte);
//   bind.choice(simples, emp::InOptanteSimples).onlyWhenEnabled();
//   bind.combo(sexo, vinc::InSexo);      // the first character of the chosen item
//   bind.digits(nome, ...).checks([this](Pass pass) { ... });  // one check, on leaving and on saving
//   bind.choice(alvara, ...).check(leave).onSave(judge);      // a check of each
//   bind.at(vinc::NoEmpregado).checks(...);        // the checks of a field a page bound
//   bind.rule([this] { ... });                      // a rule of the whole row, in its place
//   bind.ruleAfter(vinc::CoCNPJPrimAssociativa, [this] { ... });  // one placed after a field
//   bind.load(row);  ...  bind.collect(row);
//   attach(bind);  // in the FormDialog: every check becomes the exit check of its widget
//   runSavePass(bind);  // the save checks and the rules, in the order they were declared
//
// The widget's objectName is its field name, so tests and screens find a control by its field.
#pragma once

#include "store/fields.h"
#include "store/record.h"
#include "ui/fields.h"

#include <QComboBox>
#include <QLineEdit>

#include <deque>
#include <functional>
#include <vector>

namespace paveno::ui {

// How a field is stored and how its widget shows it.
enum class Shape {
  Text,        // as typed (folded to upper or lower case when asked)
  Digits,      // a MaskedEdit: bare digits stored, shown through a pattern when complete; a stored
               // placeholder of zeros shows blank
  ZeroFilled,  // digits stored zero-filled to the width, shown as stored
  Number,      // digits stored zero-filled to the width, shown as typed: no leading zeros, blank
               // for none (a street number)
  Amount,      // centavos stored in the width's digits, shown as "1.234,56"
  Choice,      // a RadioGroup: the stored value of the chosen button
  Leading,     // a QComboBox whose items begin with their stored value ("1-Masculino"): that
               // first character stored, nothing while no item is chosen
};

// Why a field's check runs: the person left the field, or the save pass judges the whole form
// (which also judges the fields left empty).
enum class Pass { Exit, Save };

// The texts of amounts as boxes show them and rows store them (see declaration/establishmentvalues.h).
QString amountShown(const QString& stored);
QString amountStored(const QString& shown, int width = 8);
// A stored number as a Number field shows it ("001500" -> "1500", "000000" -> "").
QString numberShown(const QString& stored);
// A stored value shown in a Digits widget: blank for a placeholder of zeros (unless zerosShown),
// masked when complete.
void showDigits(MaskedEdit* edit, const QString& stored, const QString& pattern, bool zerosShown = false);
// A box no wider than the characters it can hold (digits, or capitals for text): a 12-character
// field is not stretched across the form.
void fitToField(QLineEdit* edit, int characters, bool digits);

template <store::TableFamily F>
class Binding {
 public:
  Binding(QWidget* widget, store::Field<F> field, Shape shape) : widget_(widget), field_(field), shape_(shape) {
    widget->setObjectName(QLatin1StringView(field.name));
    // The help topic its definition gives (HELP): one topic per field, whichever form shows it.
    if (const int context = store::fieldNotes(field).help) widget->setProperty("helpContext", context);
    if (auto* masked = qobject_cast<MaskedEdit*>(widget)) {
      masked->setWidth(field.width);
      fitToField(masked, field.width, true);
    } else if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
      if (shape == Shape::Amount) {
        // Room for the separators, and for a few digits more than the row holds, so that a too
        // large amount is refused by its check rather than cut by the box.
        makeAmountBox(edit, field.width + 5, field.width);
        fitToField(edit, field.width + 5, true);
      } else {
        edit->setMaxLength(field.width);
        fitToField(edit, edit->maxLength(), shape != Shape::Text);
      }
    }
  }

  // Folded as typed, and when collected (a text loaded or pasted past the validator is stored
  // folded too).
  Binding& upper() {
    if (auto* e = qobject_cast<QLineEdit*>(widget_)) setUpperCase(e);
    fold_ = Fold::Upper;
    return *this;
  }
  Binding& lower() {
    if (auto* e = qobject_cast<QLineEdit*>(widget_)) setLowerCase(e);
    fold_ = Fold::Lower;
    return *this;
  }
  Binding& trimmed() {
    trimmed_ = true;
    return *this;
  }
  // Shown through the pattern ('9' = a digit) when loaded complete.
  Binding& mask(const QString& pattern) {
    pattern_ = pattern;
    if (auto* e = qobject_cast<QLineEdit*>(widget_)) fitToField(e, int(pattern.size()), true);
    return *this;
  }
  // The same, and also on leaving the field once complete.
  Binding& autoMask(const QString& pattern) {
    pattern_ = pattern;
    if (auto* e = qobject_cast<QLineEdit*>(widget_)) fitToField(e, int(pattern.size()), true);
    if (auto* m = qobject_cast<MaskedEdit*>(widget_)) m->setAutoMask(pattern);
    return *this;
  }
  // A date of the field's width: ddmmyyyy (8) or ddmm (4).
  Binding& date() { return autoMask(field_.width == 4 ? QStringLiteral("99/99") : QStringLiteral("99/99/9999")); }
  // A Digits field whose stored zeros show as zeros, not as the blank of a placeholder.
  Binding& zerosShown() {
    zerosShown_ = true;
    return *this;
  }
  // A ZeroFilled field shown zero-filled too.
  Binding& padded() {
    padded_ = true;
    return *this;
  }
  // Collecting leaves the row's value when the widget holds nothing (a choice not made yet keeps
  // what the screen's rules put in the row).
  Binding& keepWhenEmpty() {
    keepWhenEmpty_ = true;
    return *this;
  }
  // Collecting skips the field while its widget is disabled.
  Binding& onlyWhenEnabled() {
    onlyWhenEnabled_ = true;
    return *this;
  }
  // The check run when the field is left (see FormDialog::attach).
  Binding& check(std::function<void()> onExit) {
    check_ = std::move(onExit);
    return *this;
  }
  // The check the save pass runs for the field (see FormDialog::runSavePass).
  Binding& onSave(std::function<void()> saving) {
    save_ = std::move(saving);
    return *this;
  }
  // One check for both, told which pass it runs in.
  Binding& checks(const std::function<void(Pass)>& judge) {
    check_ = [judge] { judge(Pass::Exit); };
    save_ = [judge] { judge(Pass::Save); };
    return *this;
  }

  QWidget* widget() const { return widget_; }
  store::Field<F> field() const { return field_; }
  const std::function<void()>& exitCheck() const { return check_; }
  const std::function<void()>& saveCheck() const { return save_; }

  void load(const store::Record& row) const {
    const QString v = row.value(field_);
    switch (shape_) {
      case Shape::Text:
        edit()->setText(v);
        break;
      case Shape::Digits:
        showDigits(static_cast<MaskedEdit*>(widget_), v, pattern_, zerosShown_);
        break;
      case Shape::ZeroFilled:
        edit()->setText(padded_ ? zeroFilled(v) : v);
        break;
      case Shape::Number:
        edit()->setText(numberShown(v));
        break;
      case Shape::Amount:
        edit()->setText(amountShown(v));
        break;
      case Shape::Choice:
        static_cast<RadioGroup*>(widget_)->setValue(v);
        break;
      case Shape::Leading: {
        auto* box = static_cast<QComboBox*>(widget_);
        int index = -1;
        for (int i = 0; i < box->count() && !v.isEmpty(); ++i) {
          if (box->itemText(i).startsWith(v)) {
            index = i;
            break;
          }
        }
        box->setCurrentIndex(index);
        break;
      }
    }
  }
  // The value the row stores for what the widget holds.
  QString stored() const {
    switch (shape_) {
      case Shape::Text: {
        const QString t = trimmed_ ? edit()->text().trimmed() : edit()->text();
        return fold_ == Fold::Upper ? t.toUpper() : fold_ == Fold::Lower ? t.toLower() : t;
      }
      case Shape::Digits:
        return static_cast<MaskedEdit*>(widget_)->digits();
      case Shape::ZeroFilled:
      case Shape::Number:
        return zeroFilled(edit()->text());
      case Shape::Amount:
        return amountStored(edit()->text(), field_.width);
      case Shape::Choice:
        return static_cast<RadioGroup*>(widget_)->value();
      case Shape::Leading: {
        const auto* box = static_cast<QComboBox*>(widget_);
        return box->currentIndex() < 0 ? QString() : box->currentText().left(1);
      }
    }
    return {};
  }
  void collect(store::Record& row) const {
    if (onlyWhenEnabled_ && !widget_->isEnabled()) return;
    const QString v = stored();
    if (keepWhenEmpty_ && v.isEmpty()) return;
    row.set(field_, v);
  }

 private:
  QLineEdit* edit() const { return static_cast<QLineEdit*>(widget_); }
  QString zeroFilled(const QString& v) const {
    const QString t = v.trimmed();
    return t.size() >= field_.width ? t : QString(field_.width - t.size(), QLatin1Char('0')) + t;
  }

  enum class Fold { None, Upper, Lower };

  QWidget* widget_;
  store::Field<F> field_;
  Shape shape_;
  Fold fold_ = Fold::None;
  QString pattern_;
  bool trimmed_ = false;
  bool padded_ = false;
  bool zerosShown_ = false;
  bool keepWhenEmpty_ = false;
  bool onlyWhenEnabled_ = false;
  std::function<void()> check_;
  std::function<void()> save_;
};

// The bindings of one form, in declaration order (the order rows are loaded and collected, and
// the order of the save pass: the fields' save checks and the form's rules between them).
template <store::TableFamily F>
class Bindings {
 public:
  Binding<F>& text(QLineEdit* w, store::Field<F> f) { return add(w, f, Shape::Text); }
  Binding<F>& digits(MaskedEdit* w, store::Field<F> f) { return add(w, f, Shape::Digits); }
  Binding<F>& zeroFilled(QLineEdit* w, store::Field<F> f) { return add(w, f, Shape::ZeroFilled); }
  Binding<F>& number(QLineEdit* w, store::Field<F> f) { return add(w, f, Shape::Number); }
  Binding<F>& amount(QLineEdit* w, store::Field<F> f) { return add(w, f, Shape::Amount); }
  Binding<F>& choice(RadioGroup* w, store::Field<F> f) { return add(w, f, Shape::Choice); }
  Binding<F>& combo(QComboBox* w, store::Field<F> f) { return add(w, f, Shape::Leading); }
  // A field whose box a page built from its placement list (ui/page.h), in the shape of that box.
  Binding<F>& placed(QWidget* w, store::Field<F> f, Shape shape) { return add(w, f, shape); }
  // The binding of a field, to declare its checks by the field they judge.
  Binding<F>& at(store::Field<F> f) {
    for (auto& b : list_) {
      if (b.field() == f) return b;
    }
    throw store::UnknownField("form", QLatin1StringView(f.name));
  }
  // A check of the row as a whole (several fields together), which the save pass runs after
  // the save checks of the bindings declared before it.
  void rule(std::function<void()> check) { pass_.push_back({nullptr, std::move(check)}); }
  // The same, run right after the save check of field f (and after the rules already placed
  // there): a rule that belongs between two fields of a page bound as a whole (FieldPage::bindAll).
  void ruleAfter(store::Field<F> f, std::function<void()> check) {
    const Binding<F>* b = &of(f);
    auto at = pass_.begin();
    while (at != pass_.end() && at->binding != b) ++at;
    ++at;
    while (at != pass_.end() && !at->binding) ++at;
    pass_.insert(at, Step{nullptr, std::move(check)});
  }

  // The save pass's steps in their order; stops at the first step that throws.
  void runSavePass() const {
    for (const auto& step : pass_) {
      if (!step.binding) {
        step.rule();
      } else if (step.binding->saveCheck()) {
        step.binding->saveCheck()();
      }
    }
  }

  void load(const store::Record& row) const {
    for (const auto& b : list_) b.load(row);
  }
  void collect(store::Record& row) const {
    for (const auto& b : list_) b.collect(row);
  }
  // The widget of a field (nullptr when the form does not show it).
  QWidget* widget(store::Field<F> f) const {
    for (const auto& b : list_) {
      if (b.field() == f) return b.widget();
    }
    return nullptr;
  }
  const Binding<F>& of(store::Field<F> f) const {
    for (const auto& b : list_) {
      if (b.field() == f) return b;
    }
    throw store::UnknownField("form", QLatin1StringView(f.name));
  }
  auto begin() const { return list_.begin(); }
  auto end() const { return list_.end(); }

 private:
  Binding<F>& add(QWidget* w, store::Field<F> f, Shape shape) {
    Binding<F>& b = list_.emplace_back(w, f, shape);
    pass_.push_back({&b, {}});
    return b;
  }
  struct Step {
    const Binding<F>* binding;  // the field whose save check runs, or none for a rule
    std::function<void()> rule;
  };
  std::deque<Binding<F>> list_;  // a deque: the chained references and the steps' pointers stay valid
  std::vector<Step> pass_;
};

}  // namespace paveno::ui
