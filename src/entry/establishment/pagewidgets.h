// Small builders shared by the pages of the establishment form.
#pragma once

#include "store/fields.h"
#include "ui/fields.h"

#include <QLineEdit>
#include <QToolButton>

namespace paveno::entry::establishment {

// A grey box the person does not enter (a description that follows a code).
inline QLineEdit* readOnlyBox(QWidget* parent, int help) {
  auto* e = new QLineEdit(parent);
  ui::setEditable(e, false);
  e->setFocusPolicy(Qt::NoFocus);
  if (help) e->setProperty("helpContext", help);
  return e;
}

// The same for a box that shows a field of the row (a code's description, the inscription), helped
// by the field's HELP.
inline QLineEdit* readOnlyBox(QWidget* parent, store::emp::FieldId shown) {
  return readOnlyBox(parent, store::fieldNotes(shown).help);
}

// "..." beside a code box: opens the lookup of its table (F4 in the box too); not a tab stop.
inline QToolButton* pickButton(QLineEdit* box, QWidget* parent, const QString& hint) {
  return ui::lookupButton(box, parent, hint);
}

}  // namespace paveno::entry::establishment
