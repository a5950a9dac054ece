/*
 * Turns any exception escaping an event handler into either a met seat event, after which the
 * program goes on, or a report shown by presenter_ and followed by terminator_. By default the
 * presenter is a critical box and the terminator closes both connections and ends the process.
 */
#include "app/screens/pavenoapplication.h"

#include "app/seatevents.h"
#include "base/abort.h"
#include "store/database.h"
#include "ui/desktop.h"
#include "ui/qtinteraction.h"

#include <QMessageBox>

#include <cstdlib>

namespace paveno::app {

namespace {

void showReport(const ErrorReport& report) {
  if (report.beep) QApplication::beep();
  QMessageBox box(QMessageBox::Critical, QStringLiteral("Erro"), report.text, QMessageBox::Ok);
  box.exec();
}

void endProgram() {
  // Open transactions roll back when the connections close; nothing half-written remains.
  try {
    store::closeDatabase(QLatin1String(store::kReferenceConnection));
    store::closeDatabase(QLatin1String(store::kMainConnection));
  } catch (...) {
  }
  // std::_Exit ends the process with status 1 without running destructors or atexit handlers.
  std::_Exit(1);
}

}  // namespace

PavenoApplication::PavenoApplication(int& argc, char** argv)
    : QApplication(argc, argv), presenter_(showReport), terminator_(endProgram) {
  installDesktopBehaviour(*this);
}

void PavenoApplication::setErrorHandling(std::function<void(const ErrorReport&)> presenter,
                                         std::function<void()> terminator) {
  presenter_ = std::move(presenter);
  terminator_ = std::move(terminator);
}

void PavenoApplication::handle(const ErrorReport& report) {
  presenter_(report);
  terminator_();
}

bool PavenoApplication::metSeatEvent(const std::exception& error) {
  QtInteraction boxes;
  // The test's interaction if one was set, else message boxes with no owner given.
  Interaction& ui = seatUi_ ? *seatUi_ : boxes;
  try {
    // The false argument fetches the connection without opening it; only an event other than None
    // counts as met.
    return meetSeatEvent(error, QSqlDatabase::database(QLatin1String(store::kMainConnection), false), ui) !=
           SeatEvent::None;
  } catch (const std::exception&) {
    return false;  // the original error is the one to report
  }
}

bool PavenoApplication::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (const SilentAbort&) {
    // A screen stopped its action after its own message: not an error.
  } catch (const std::exception& e) {
    if (!metSeatEvent(e)) handle(reportFor(e));
  } catch (...) {
    handle(reportForUnknown());
  }
  // Reached only after an exception; the event counts as not handled.
  return false;
}

}  // namespace paveno::app
