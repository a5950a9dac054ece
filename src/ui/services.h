// What the entry screens are given from outside: the declaration connection, the Interaction
// seam (never a message box of their own), the catalogue, the reference lists, and the few
// windows they open that tests replace (help topics, lookup dialogs, nested modal boxes).
#pragma once

#include "base/interaction.h"
#include "base/messages.h"
#include "store/referencedata.h"
#include "ui/lookupdialog.h"

#include <QSqlDatabase>

#include <functional>

class QDialog;
class QLineEdit;
class QWidget;

namespace paveno::ui {

struct EntryServices {
  QSqlDatabase db;
  app::Interaction* ui = nullptr;
  const app::MessageCatalogue* catalogue = nullptr;
  const validation::ReferenceLookup* reference = nullptr;
  // The help topic of a context number.
  std::function<void(int context, QWidget* parent)> showHelp;
  // A lookup dialog writing the chosen code into the destination.
  std::function<void(LookupKind kind, QLineEdit* destination, QWidget* parent)> pick;
  // Every nested modal box (hints, questions, the next screen) is run through here.
  std::function<int(QDialog& dialog)> exec;

  // The desktop's windows for everything not given.
  EntryServices withDefaults() const;
};

}  // namespace paveno::ui
