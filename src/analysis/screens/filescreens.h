// The main window's commands of the file screens: "analisador", "importarAnterior",
// "importarAtual" and "consulta".
#pragma once

#include "validation/referencelookup.h"

namespace paveno::app {
class MainWindow;
class Session;
}  // namespace paveno::app

namespace paveno::analysis {

struct FileScreenServices;

// Returns the services the screens were given, for the consultation other screens open.
FileScreenServices attachFileScreens(app::MainWindow& window, app::Session& session,
                                     const validation::ReferenceLookup& reference);

}  // namespace paveno::analysis
