// Small builders shared by the establishment form and its pages.
#pragma once

#include "store/fields.h"
#include "ui/page.h"

#include <QLineEdit>

namespace paveno::entry::establishment {

// A box that shows a field of the row without being its binding (a code's description, the
// inscription) is helped by the field's HELP.
inline void helpedAs(QWidget* box, store::emp::FieldId shown) {
  if (const int help = store::fieldNotes(shown).help) box->setProperty("helpContext", help);
}

// A grey box the person does not enter, showing such a field.
inline QLineEdit* readOnlyBox(QWidget* parent, store::emp::FieldId shown) {
  QLineEdit* e = ui::greyBox(parent);
  helpedAs(e, shown);
  return e;
}

}  // namespace paveno::entry::establishment
