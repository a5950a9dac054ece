// The application object: installs the general error handler that every error no screen
// handles reaches, shows its dialog and ends the program; Qt's texts in Portuguese and the
// placement of dialogs come with it (ui/desktop.h). Another seat's hold and a lost
// office server that a screen left unhandled are met here as everywhere (app/seatevents.h): the
// program goes on.
#pragma once

#include "app/errortext.h"
#include "base/interaction.h"

#include <QApplication>

#include <functional>

namespace paveno::app {

class PavenoApplication : public QApplication {
  Q_OBJECT
 public:
  PavenoApplication(int& argc, char** argv);
  bool notify(QObject* receiver, QEvent* event) override;

  // Reports an escaped error: beep when the case asks for it, the dialog, then the end.
  void handle(const ErrorReport& report);

  // How an escaped error is shown and how the program then ends: the dialog and the process's
  // end by default; tests replace them so that no modal dialog blocks them and they survive.
  void setErrorHandling(std::function<void(const ErrorReport&)> presenter, std::function<void()> terminator);
  // Who is told of a seat event met here (tests); message boxes by default.
  void setSeatInteraction(Interaction* ui) { seatUi_ = ui; }

 private:
  bool metSeatEvent(const std::exception& error);
  Interaction* seatUi_ = nullptr;
  std::function<void(const ErrorReport&)> presenter_;
  std::function<void()> terminator_;
};

}  // namespace paveno::app
