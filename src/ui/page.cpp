#include "ui/page.h"

#include "ui/fields.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

namespace paveno::ui {

QLineEdit* greyBox(QWidget* parent) {
  auto* e = new QLineEdit(parent);
  setEditable(e, false);
  e->setFocusPolicy(Qt::NoFocus);
  return e;
}

CodedBox codedBox(QWidget* parent, QGridLayout* grid, int row, int column, const QString& label, const QString& hint) {
  CodedBox f;
  f.code = new MaskedEdit(parent);
  f.code->setMaximumWidth(90);
  f.pick = lookupButton(f.code, parent, hint);
  f.description = greyBox(parent);
  auto* box = new QHBoxLayout;
  box->addWidget(f.code);
  box->addWidget(f.pick);
  box->addWidget(f.description, 1);
  if (!label.isEmpty()) grid->addWidget(new QLabel(label, parent), row, column);
  grid->addLayout(box, row, column + 1);
  return f;
}

namespace detail {

namespace {

QString text(const char16_t* t) { return t ? QString::fromUtf16(t) : QString(); }

// The hint of a code's "...": the page's own wording, or the caption of the lookup it opens.
QString lookupHint(const PlaceSpec& spec, LookupKind kind) {
  return spec.hint ? text(spec.hint) : QString::fromUtf8(lookupList(kind).caption);
}

void toPage(PageGrids& grids, QWidget* w, const Cell& cell) {
  if (!grids.grid) grids.grid = new QGridLayout(grids.page);
  grids.grid->addWidget(w, cell.row, cell.column, cell.rowSpan, cell.columnSpan);
  grids.lastRow = qMax(grids.lastRow, cell.row + cell.rowSpan - 1);
}

// The box of the field, made from its kind (and, for a code with a lookup, its button and
// description), not yet in a layout.
PlacedBox make(QWidget* parent, const PlaceSpec& spec, const app::ValueShape& kind) {
  using K = app::ValueKind;
  PlacedBox b;
  if (spec.plain) {
    b.widget = new QLineEdit(parent);
    b.shape = Shape::Text;
    return b;
  }
  if (spec.zeroFilled) {
    b.widget = spec.digits ? new MaskedEdit(parent) : new QLineEdit(parent);
    b.shape = Shape::ZeroFilled;
    return b;
  }
  if (spec.digits) {
    b.widget = new MaskedEdit(parent);
    b.shape = Shape::Digits;
    return b;
  }
  switch (kind.kind) {
    case K::Choice: {
      if (spec.options.empty()) throw std::logic_error("placeField: a choice needs its options");
      auto* combo = new QComboBox(parent);
      for (const Option& o : spec.options) combo->addItem(text(o.text));
      combo->setCurrentIndex(-1);
      b.widget = combo;
      b.shape = Shape::Leading;
      break;
    }
    case K::Text: {
      b.widget = new QLineEdit(parent);
      b.shape = Shape::Text;
      break;
    }
    case K::Amount: {
      auto* edit = new QLineEdit(parent);
      edit->setAlignment(Qt::AlignRight);
      b.widget = edit;
      b.shape = Shape::Amount;
      break;
    }
    case K::Number:
      b.widget = new QLineEdit(parent);
      b.shape = Shape::Number;
      break;
    case K::Flag:
    case K::Unset:
      throw std::logic_error("placeField: this kind of field has a box of its own");
    default:
      // Codes, dates, years, months and identifiers: digits, shown through their mask.
      b.widget = new MaskedEdit(parent);
      b.shape = Shape::Digits;
      break;
  }
  return b;
}

}  // namespace

void openBox(PageGrids& grids, const QString& title, const Cell& onPage) {
  auto* group = new QGroupBox(title, grids.page);
  grids.box = group;
  grids.boxGrid = new QGridLayout(group);
  toPage(grids, group, onPage);
}

void placeNote(PageGrids& grids, const QString& text, const Cell& inBox) {
  if (!grids.boxGrid) throw std::logic_error("placeNote: a note placed in no box");
  auto* note = new QLabel(text, grids.box);
  note->setWordWrap(true);
  grids.boxGrid->addWidget(note, inBox.row, inBox.column, inBox.rowSpan, inBox.columnSpan);
}

PlacedBox placeField(PageGrids& grids, const PlaceSpec& spec, const app::ValueShape& kind, const QString& caption) {
  PlacedBox b;
  if (kind.kind == app::ValueKind::YesNo || spec.stacked) {
    // The buttons' own box is titled by the caption.
    if (spec.caption != Caption::Title) throw std::logic_error("placeField: a yes/no is titled by its caption");
    if (spec.stacked && spec.options.empty()) throw std::logic_error("placeField: a choice needs its options");
    auto* choice = new RadioGroup(caption, spec.stacked ? Qt::Vertical : Qt::Horizontal, grids.page);
    for (const Option& o : spec.options.empty() ? std::span<const Option>(kYesNo) : spec.options) {
      choice->addOption(text(o.text), text(o.value));
    }
    toPage(grids, choice, spec.cell);
    // No field goes into a box of buttons.
    grids.box = nullptr;
    grids.boxGrid = nullptr;
    b.widget = choice;
    b.shape = Shape::Choice;
    return b;
  }
  Cell cell = spec.cell;
  if (spec.caption == Caption::Title) {
    // A box of the page of its own, the field in its first cell.
    openBox(grids, caption, spec.cell);
    cell = Cell{};
  }
  if (!grids.boxGrid) throw std::logic_error("placeField: a field placed in no box");
  QWidget* parent = grids.box;
  QGridLayout* grid = grids.boxGrid;
  if (spec.lookup) {
    // The caption's column is kept before the code even when the box's title is the caption.
    const QString label = spec.caption == Caption::Title   ? QString()
                          : spec.caption == Caption::Under ? QStringLiteral("Cód.")
                                                           : caption;
    b.coded = codedBox(parent, grid, cell.row, cell.column, label, lookupHint(spec, *spec.lookup));
    if (spec.caption == Caption::Under) grid->addWidget(new QLabel(caption, parent), cell.row + 1, cell.column + 1);
    b.widget = b.coded.code;
    b.shape = Shape::Digits;
    if (spec.zeroFilled) b.shape = Shape::ZeroFilled;
  } else {
    b = make(parent, spec, kind);
    switch (spec.caption) {
      case Caption::Title:
        grid->addWidget(b.widget, cell.row, cell.column, cell.rowSpan, cell.columnSpan);
        break;
      case Caption::Above:
        grid->addWidget(new QLabel(caption, parent), cell.row, cell.column);
        grid->addWidget(b.widget, cell.row + 1, cell.column, cell.rowSpan, cell.columnSpan);
        break;
      case Caption::Left:
        grid->addWidget(new QLabel(caption, parent), cell.row, cell.column);
        grid->addWidget(b.widget, cell.row, cell.column + 1, cell.rowSpan, cell.columnSpan);
        break;
      case Caption::Under:
        throw std::logic_error("placeField: a caption under the box is a code's with its lookup");
    }
  }
  // The column of the field's box (a caption to the left has its own).
  const bool captionBeside = spec.caption == Caption::Left || spec.caption == Caption::Under;
  if (spec.stretch) grid->setColumnStretch(captionBeside ? cell.column + 1 : cell.column, 1);
  if (spec.shut) {
    if (auto* edit = qobject_cast<QLineEdit*>(b.widget)) setEditable(edit, false);
    b.widget->setFocusPolicy(Qt::NoFocus);
  }
  return b;
}

void finishPage(PageGrids& grids) {
  // The rows hold their height; what is left is below the last.
  if (grids.grid && !grids.fillPage) grids.grid->setRowStretch(qMax(grids.lastRow + 1, grids.grid->rowCount()), 1);
}

void stretchPageColumn(PageGrids& grids, int column) {
  if (grids.grid) grids.grid->setColumnStretch(column, 1);
}

void placeLabel(PageGrids& grids, const QString& text, const Cell& inBox) {
  if (!grids.boxGrid) throw std::logic_error("placeLabel: a label placed in no box");
  grids.boxGrid->addWidget(new QLabel(text, grids.box), inBox.row, inBox.column, inBox.rowSpan, inBox.columnSpan);
}

void placePageNote(PageGrids& grids, const QString& text, const Cell& onPage) {
  auto* note = new QLabel(text, grids.page);
  note->setWordWrap(true);
  toPage(grids, note, onPage);
}

void roomBelow(PageGrids& grids) {
  if (!grids.boxGrid) throw std::logic_error("roomBelow: no box to hold its rows");
  grids.boxGrid->setRowStretch(grids.boxGrid->rowCount(), 1);
}

QGroupBox* titledBoxAround(QWidget* widget) {
  // A field's box is made a child of the box it is placed in (a field of the page's grid, of
  // the page itself), so a box further out is no box of the field's.
  if (auto* box = qobject_cast<QGroupBox*>(widget->parentWidget())) return box;
  throw std::logic_error("FieldPage: the field is in no titled box");
}

void roomRight(PageGrids& grids, int column) {
  if (!grids.boxGrid) throw std::logic_error("roomRight: no box to hold its columns");
  // A stretched column of boxes stops growing at its widest box's width: far more stretch than
  // the room's gives it the room first.
  for (int c = 0; c < column; ++c) {
    if (grids.boxGrid->columnStretch(c) > 0) grids.boxGrid->setColumnStretch(c, 100);
  }
  grids.boxGrid->setColumnStretch(column, 1);
}

bool takesInput(const QWidget* widget) {
  if (!widget->isEnabled()) return false;
  // A box of buttons is entered through its chosen (or first) button.
  if (qobject_cast<const RadioGroup*>(widget)) return true;
  if (!(widget->focusPolicy() & Qt::TabFocus)) return false;
  if (const auto* edit = qobject_cast<const QLineEdit*>(widget)) return !edit->isReadOnly();
  return true;
}

void usePageGrid(PageGrids& grids) {
  if (!grids.grid) grids.grid = new QGridLayout(grids.page);
  grids.box = grids.page;
  grids.boxGrid = grids.grid;
}

bool placedApart(const PlaceSpec& spec) {
  return spec.bare || spec.boxColumn >= 0 || spec.yearBox || spec.municipality || spec.codeAbove;
}

PlacedBox placeApart(PageGrids& grids, const PlaceSpec& spec, const app::ValueShape& kind, const QString& caption,
                     int help) {
  if (!grids.boxGrid) throw std::logic_error("placeApart: a field placed in no box");
  QWidget* parent = grids.box;
  QGridLayout* grid = grids.boxGrid;
  const Cell& cell = spec.cell;
  PlacedBox b;
  if (spec.municipality || spec.codeAbove) {
    // The parts in the columns of the row below their captions.
    const LookupKind list = spec.municipality ? LookupKind::Municipio : *spec.lookup;
    b.coded.code = new MaskedEdit(parent);
    b.coded.pick = lookupButton(b.coded.code, parent, lookupHint(spec, list));
    b.coded.description = greyBox(parent);
    grid->addWidget(new QLabel(caption, parent), cell.row, cell.column);
    grid->addWidget(new QLabel(spec.municipality ? QStringLiteral("Nome") : text(spec.description), parent), cell.row,
                    cell.column + 2);
    grid->addWidget(b.coded.code, cell.row + 1, cell.column);
    grid->addWidget(b.coded.pick, cell.row + 1, cell.column + 1);
    grid->addWidget(b.coded.description, cell.row + 1, cell.column + 2);
    if (spec.municipality) {
      b.coded.state = greyBox(parent);
      b.coded.state->setMaximumWidth(40);
      grid->addWidget(new QLabel(QStringLiteral("UF"), parent), cell.row, cell.column + 3);
      grid->addWidget(b.coded.state, cell.row + 1, cell.column + 3);
    }
    grid->setColumnStretch(cell.column + 2, 1);
    b.widget = b.coded.code;
    b.shape = Shape::Digits;
    return b;
  }
  if (spec.lookup) throw std::logic_error("placeApart: a code with its lookup is placed by placeField");
  if (!spec.bare && spec.caption != Caption::Left) {
    throw std::logic_error("placeApart: a box apart from its caption has the caption to its left");
  }
  b = make(parent, spec, kind);
  QHBoxLayout* line = nullptr;
  if (spec.yearBox) {
    // The year the form fills, grey, with the date's help: what F1 explains there is the date.
    b.year = greyBox(parent);
    b.year->setMaximumWidth(60);
    if (help) b.year->setProperty("helpContext", help);
    line = new QHBoxLayout;
    line->addWidget(b.widget);
    line->addWidget(b.year);
    line->addStretch();
  }
  int column = cell.column;
  if (!spec.bare) {
    grid->addWidget(new QLabel(caption, parent), cell.row, cell.column);
    column = spec.boxColumn >= 0 ? spec.boxColumn : cell.column + 1;
  }
  if (line) {
    grid->addLayout(line, cell.row, column, cell.rowSpan, cell.columnSpan);
  } else {
    grid->addWidget(b.widget, cell.row, column, cell.rowSpan, cell.columnSpan);
  }
  if (spec.stretch) grid->setColumnStretch(column, 1);
  return b;
}

}  // namespace detail

}  // namespace paveno::ui
