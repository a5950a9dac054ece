// The main window's commands of the file screens: "analisador", "importarAnterior",
// "importarAtual" and "consulta", and the consultation the transmission screen opens.
#pragma once

#include "store/referencedata.h"

namespace paveno::app {
class MainWindow;
class Session;
}  // namespace paveno::app

namespace paveno::analysis {

void attachFileScreens(app::MainWindow& window, app::Session& session, const store::ReferenceLookup& reference);

}  // namespace paveno::analysis
