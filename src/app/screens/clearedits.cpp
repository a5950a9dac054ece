/*
 * Clears the text of every line, plain-text and rich-text edit found anywhere beneath a container,
 * and does nothing when given null.
 */
#include "app/screens/clearedits.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace paveno::app {

void limparEdicoes(QWidget* container) {
  if (!container) return;
  for (QLineEdit* e : container->findChildren<QLineEdit*>()) e->clear();
  for (QPlainTextEdit* e : container->findChildren<QPlainTextEdit*>()) e->clear();
  for (QTextEdit* e : container->findChildren<QTextEdit*>()) e->clear();
}

}  // namespace paveno::app
