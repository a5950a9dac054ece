#include "ui/binding.h"

#include "declaration/establishmentvalues.h"
#include "declaration/responsiblechecks.h"
#include "validation/checkdigits.h"

#include <QBoxLayout>
#include <QFontMetrics>
#include <QLabel>

#include <stdexcept>

namespace paveno::ui {

QString amountShown(const QString& stored) { return declaration::amountForBox(stored); }

QString amountStored(const QString& shown, int width) { return declaration::storedAmount(shown, width); }

void fitToField(QLineEdit* edit, int characters, bool digits) {
  const QFontMetrics metrics(edit->font());
  const int text =
      metrics.horizontalAdvance(QString(qMax(characters, 2), digits ? QLatin1Char('0') : QLatin1Char('N')));
  // The frame and the inner margins of the box, and room for the cursor.
  edit->setMaximumWidth(text + 2 * metrics.averageCharWidth() + 12);
}

QString numberShown(const QString& stored) { return declaration::numeroParaExibicao(stored); }

void showDigits(MaskedEdit* edit, const QString& stored, const QString& pattern, bool zerosShown) {
  const QString v = stored.trimmed();
  edit->setDigits(!zerosShown && validation::SoZeros(v) ? QString() : v);
  if (!pattern.isEmpty() && edit->digits().size() == pattern.count(u'9')) edit->showMasked(pattern);
}

namespace {

// The box layout that holds the widget, searched from its parent's layout down.
QBoxLayout* holder(QLayout* layout, QWidget* widget, int& index) {
  if (!layout) return nullptr;
  for (int i = 0; i < layout->count(); ++i) {
    QLayoutItem* item = layout->itemAt(i);
    if (item->widget() == widget) {
      index = i;
      return qobject_cast<QBoxLayout*>(layout);
    }
    if (QBoxLayout* inner = holder(item->layout(), widget, index)) return inner;
  }
  return nullptr;
}

}  // namespace

BuiltBox buildBox(const app::ValueShape& kind, const QString& caption, QWidget* after) {
  QWidget* parent = after->parentWidget();
  int index = -1;
  QBoxLayout* row = holder(parent ? parent->layout() : nullptr, after, index);
  if (!row) throw std::logic_error("buildBox: the widget to follow is in no box layout");
  using K = app::ValueKind;
  if (kind.kind == K::YesNo) {
    auto* choice = new RadioGroup(caption, Qt::Horizontal, parent);
    choice->addOption(QStringLiteral("Sim"), QStringLiteral("1"));
    choice->addOption(QStringLiteral("Não"), QStringLiteral("2"));
    row->insertWidget(index + 1, choice);
    return {choice, Shape::Choice};
  }
  QLineEdit* edit = nullptr;
  Shape shape = Shape::Text;
  switch (kind.kind) {
    case K::Code:
    case K::Date:
    case K::DayMonth:
      edit = new MaskedEdit(parent);
      shape = Shape::Digits;
      break;
    case K::Amount:
      edit = new QLineEdit(parent);
      edit->setAlignment(Qt::AlignRight);
      shape = Shape::Amount;
      break;
    case K::Number:
      edit = new QLineEdit(parent);
      shape = Shape::Number;
      break;
    case K::Text:
      edit = new QLineEdit(parent);
      shape = Shape::Text;
      break;
    default:
      throw std::logic_error("buildBox: this kind of field has a box of its own");
  }
  auto* box = new QWidget(parent);
  auto* line = new QHBoxLayout(box);
  line->setContentsMargins(0, 0, 0, 0);
  auto* label = new QLabel(caption, box);
  edit->setParent(box);
  label->setBuddy(edit);
  line->addWidget(label);
  line->addWidget(edit);
  row->insertWidget(index + 1, box);
  return {edit, shape};
}

}  // namespace paveno::ui
