/*
 * Connects the transmission core to Qt windows. The wizards' closing offer wraps runAndWait so
 * that the calling window is disabled while the external program runs and is brought to the front
 * afterwards. The main window's two commands each open a modal transmission screen in its own
 * mode, built from the run's paths and base year.
 */
#include "transmission/screens/transmission.h"

#include "app/screens/commands.h"
#include "app/screens/mainwindow.h"
#include "transmission/handover.h"
#include "transmission/screens/transmissionscreen.h"
#include "ui/qtinteraction.h"

namespace paveno::transmission {

void offerHandOver(QWidget* parent, const app::SharedValues& values, const QString& file, int filesWritten) {
  app::QtInteraction ui(parent);
  // The top-level window, not the parent widget itself, is disabled, so the whole wizard takes no
  // input; with no parent the program runs without disabling anything.
  QWidget* window = parent ? parent->window() : nullptr;
  // The wizard's window takes no input while the program runs, and comes back to the front after.
  const ProgramRunner run = [window](const QString& program, QString* error) {
    if (window) window->setEnabled(false);
    const bool ran = runAndWait(program, error);
    if (window) {
      window->setEnabled(true);
      window->raise();
      window->activateWindow();
    }
    return ran;
  };
  transmission::offerHandOver(file, filesWritten, TransmissionPaths::of(values), values.anoBase, ui, run);
}

void openTransmissionScreen(QWidget* parent, ScreenMode mode, const app::SharedValues& values, ConsultFile consult) {
  TransmissionServices services;
  services.paths = TransmissionPaths::of(values);
  services.anoBase = values.anoBase;
  services.consult = std::move(consult);
  TfmTransmite screen(std::move(services), mode, parent);
  screen.exec();
}

void attachTransmissionScreens(app::MainWindow& window, ConsultFile consult) {
  app::MainWindow* w = &window;
  w->setOpener(app::cmd::kTransmitir,
               [w, consult] { openTransmissionScreen(w, ScreenMode::Transmit, w->values(), consult); });
  w->setOpener(app::cmd::kImprimirProtocolo,
               [w, consult] { openTransmissionScreen(w, ScreenMode::PrintReceipt, w->values(), consult); });
}

}  // namespace paveno::transmission
