// The application object: installs the general error handler that every error no screen
// handles reaches, shows its dialog and ends the program; Qt's texts in Portuguese and the
// placement of dialogs come with it (app/screens/desktop.h).
#pragma once

#include "app/errortext.h"

#include <QApplication>

#include <functional>

namespace paveno::app {

class PavenoApplication : public QApplication {
  Q_OBJECT
 public:
  PavenoApplication(int& argc, char** argv);
  bool notify(QObject* receiver, QEvent* event) override;

  // Reports an escaped error: beep when the case asks for it, the dialog, then the end.
  static void handle(const ErrorReport& report);

  // Replaced by tests so that no modal dialog blocks them and the test process survives.
  static std::function<void(const ErrorReport&)> presenter;
  static std::function<void()> terminator;
};

}  // namespace paveno::app
