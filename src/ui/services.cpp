/*
 * Returns a copy of these services in which each hook left unset gets a desktop default: the help
 * window, a lookup dialog over the reference lists, and a plain exec of the dialog.
 */
#include "ui/services.h"

#include "ui/helpwindow.h"

#include <QDialog>

namespace paveno::ui {

EntryServices EntryServices::withDefaults() const {
  EntryServices s = *this;
  if (!s.showHelp) s.showHelp = [](int context, QWidget* parent) { app::HelpWindow::showTopic(context, parent); };
  if (!s.pick) {
    // The lookup captures the two pointers themselves, so it does not depend on the copy it was
    // made from.
    const validation::ReferenceLookup* lists = s.reference;
    app::Interaction* person = s.ui;
    s.pick = [lists, person](LookupKind kind, QLineEdit* destination, QWidget* parent) {
      LookupDialog dialog(kind, *lists, person, parent);
      dialog.setDestination(destination);
      dialog.exec();
    };
  }
  if (!s.exec) s.exec = [](QDialog& dialog) { return dialog.exec(); };
  return s;
}

}  // namespace paveno::ui
