// Small builders shared by the pages of the establishment form.
#pragma once

#include "entry/form/fields.h"

#include <QLineEdit>
#include <QToolButton>

namespace paveno::entry::establishment {

// A grey box the person does not enter (a description that follows a code).
inline QLineEdit* readOnlyBox(QWidget* parent, int help) {
  auto* e = new QLineEdit(parent);
  form::setEditable(e, false);
  e->setFocusPolicy(Qt::NoFocus);
  if (help) e->setProperty("helpContext", help);
  return e;
}

// "..." beside a code: opens the lookup of its table; not a tab stop.
inline QToolButton* pickButton(QWidget* parent, const QString& hint) {
  auto* b = new QToolButton(parent);
  b->setText(QStringLiteral("..."));
  b->setToolTip(hint);
  b->setFocusPolicy(Qt::NoFocus);
  return b;
}

}  // namespace paveno::entry::establishment
