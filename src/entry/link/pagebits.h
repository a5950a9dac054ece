// Small builders the pages of the link form share that are not yet built from a placement list:
// a coded field with its lookup button and its description, and a grey box the person does not
// enter (both the toolkit's, ui/page.h).
#pragma once

#include "ui/page.h"

#include <QLineEdit>
#include <QToolButton>

namespace paveno::entry::link {

using CodedField = ui::CodedBox;

// A code box (digits), its "..." button and its read-only description, in a row of the grid.
inline CodedField codedField(QWidget* parent, QGridLayout* grid, int row, int column, const QString& label,
                             const QString& hint) {
  return ui::codedBox(parent, grid, row, column, label, hint);
}
inline QLineEdit* greyBox(QWidget* parent) { return ui::greyBox(parent); }

}  // namespace paveno::entry::link
