// Small builders shared by the establishment form and its pages.
#pragma once

#include "store/fields.h"
#include "ui/fields.h"

#include <QLineEdit>

namespace paveno::entry::establishment {

// A grey box the person does not enter (a description that follows a code).
inline QLineEdit* readOnlyBox(QWidget* parent, int help) {
  auto* e = new QLineEdit(parent);
  ui::setEditable(e, false);
  e->setFocusPolicy(Qt::NoFocus);
  if (help) e->setProperty("helpContext", help);
  return e;
}

// A box that shows a field of the row without being its binding (a code's description, the
// inscription) is helped by the field's HELP.
inline void helpedAs(QWidget* box, store::emp::FieldId shown) {
  if (const int help = store::fieldNotes(shown).help) box->setProperty("helpContext", help);
}

inline QLineEdit* readOnlyBox(QWidget* parent, store::emp::FieldId shown) {
  QLineEdit* e = readOnlyBox(parent, 0);
  helpedAs(e, shown);
  return e;
}

}  // namespace paveno::entry::establishment
