#include "transmission/screens/transmission.h"

#include "app/screens/mainwindow.h"
#include "app/screens/qtinteraction.h"
#include "app/sharedvalues.h"
#include "transmission/handover.h"
#include "transmission/screens/transmissionscreen.h"

namespace paveno::transmission {

void offerHandOver(QWidget* parent, const QString& file, int filesWritten) {
  app::SharedValues& v = app::shared();
  app::QtInteraction ui(parent);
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
  transmission::offerHandOver(file, filesWritten, TransmissionPaths::fromShared(), v.anoBase, ui, run,
                              &v.maisDeUmArquivo);
}

void openTransmissionScreen(QWidget* parent, ScreenMode mode) {
  TfmTransmite screen(TransmissionServices{}, mode, parent);
  screen.exec();
}

void attachTransmissionScreens(app::MainWindow& window) {
  app::MainWindow* w = &window;
  w->setOpener(QStringLiteral("transmitir"), [w] { openTransmissionScreen(w, ScreenMode::Transmit); });
  w->setOpener(QStringLiteral("imprimirProtocolo"), [w] { openTransmissionScreen(w, ScreenMode::PrintReceipt); });
}

}  // namespace paveno::transmission
