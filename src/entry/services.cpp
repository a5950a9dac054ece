/*
 * Fills each empty hook of a copy of the services with a default, leaving any hook the caller
 * already set untouched.
 */
#include "entry/services.h"

#include "app/screens/helpwindow.h"

#include <QDialog>

namespace paveno::entry {

EntryServices EntryServices::withDefaults() const {
  EntryServices s = *this;
  if (!s.showHelp) s.showHelp = [](int context, QWidget* parent) { app::HelpWindow::showTopic(context, parent); };
  if (!s.pick) {
    // The picker keeps these two pointers and dereferences the lists only when it runs, so both
    // must outlive the returned services.
    const validation::ReferenceLookup* lists = s.reference;
    app::Interaction* person = s.ui;
    s.pick = [lists, person](store::LookupKind kind, QLineEdit* destination, QWidget* parent) {
      store::LookupDialog dialog(kind, *lists, person, parent);
      dialog.setDestination(destination);
      dialog.exec();
    };
  }
  if (!s.exec) s.exec = [](QDialog& dialog) { return dialog.exec(); };
  return s;
}

}  // namespace paveno::entry
