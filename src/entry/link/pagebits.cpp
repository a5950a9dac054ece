/*
 * Builds the link pages' small widgets. greyBox is a non-editable box that never takes focus.
 * codedField places a code box, its lookup button and a grey description in one grid row, with an
 * optional label in the column before it.
 */
#include "entry/link/pagebits.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>

namespace paveno::entry::link {

QLineEdit* greyBox(QWidget* parent) {
  auto* e = new QLineEdit(parent);
  ui::setEditable(e, false);
  e->setFocusPolicy(Qt::NoFocus);
  return e;
}

CodedField codedField(QWidget* parent, QGridLayout* grid, int row, int column, const QString& label,
                      const QString& hint) {
  CodedField f;
  f.code = new ui::MaskedEdit(parent);
  f.code->setMaximumWidth(90);
  f.pick = ui::lookupButton(f.code, parent, hint);
  f.description = greyBox(parent);
  auto* box = new QHBoxLayout;
  box->addWidget(f.code);
  box->addWidget(f.pick);
  box->addWidget(f.description, 1);
  if (!label.isEmpty()) grid->addWidget(new QLabel(label, parent), row, column);
  grid->addLayout(box, row, column + 1);
  return f;
}

}  // namespace paveno::entry::link
