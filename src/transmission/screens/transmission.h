// The hand-over to the separate transmission program, and the transmission screen
// "Transmissão via Internet".
#pragma once

#include "base/sharedvalues.h"

#include <QString>

#include <functional>

class QWidget;

namespace paveno::app {
class MainWindow;
}

namespace paveno::transmission {

// The closing of the recording and analyser wizards: when the transmission program is
// installed asks "Deseja Transmitir a Declaração?" and hands `file` over; when it is missing,
// shows the warning that says where to get it. Nothing is asked when the run wrote more than one
// file. The program, its parameter file and the base year are the run's `values`.
void offerHandOver(QWidget* parent, const app::SharedValues& values, const QString& file, int filesWritten = 1);

enum class ScreenMode { Transmit, PrintReceipt };
// How the screen's "Consultar &Arquivo" opens the consultation of a listed file.
using ConsultFile = std::function<void(QWidget* parent, const QString& path, const QString& receiptCode)>;
// The transmission screen, in its transmission mode or its receipt-printing mode. Without a way
// to consult, the screen offers no "Consultar &Arquivo". The program and the base year are the
// run's `values`.
void openTransmissionScreen(QWidget* parent, ScreenMode mode, const app::SharedValues& values,
                            ConsultFile consult = {});

// Gives the main window's "transmitir" and "imprimirProtocolo" commands their screens, which
// consult a file through `consult`, with the run's values the main window keeps.
void attachTransmissionScreens(app::MainWindow& window, ConsultFile consult);

}  // namespace paveno::transmission
