// Small builders the pages of the link form share: a coded field with its lookup button and its
// description, and a grey box the person does not enter.
#pragma once

#include "ui/fields.h"

#include <QLineEdit>
#include <QToolButton>

class QGridLayout;

namespace paveno::entry::link {

struct CodedField {
  ui::MaskedEdit* code = nullptr;
  QToolButton* pick = nullptr;
  QLineEdit* description = nullptr;
};

// A code box (digits), its "..." button and its read-only description, in a row of the grid.
CodedField codedField(QWidget* parent, QGridLayout* grid, int row, int column, const QString& label,
                      const QString& hint);
QLineEdit* greyBox(QWidget* parent);

}  // namespace paveno::entry::link
