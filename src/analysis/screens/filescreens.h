// The main window's commands of the analyser and the import: "analisador", "importarAnterior" and
// "importarAtual". The consultation ("consulta") is the consultation's own
// (consult::attachConsultScreens), attached beside them with the services returned here.
#pragma once

#include "validation/referencelookup.h"

namespace paveno::app {
class MainWindow;
class Session;
}  // namespace paveno::app

namespace paveno::ui {
struct FileScreenServices;
}

namespace paveno::analysis {

// Returns the services the screens were given, for the consultation.
ui::FileScreenServices attachFileScreens(app::MainWindow& window, app::Session& session,
                                         const validation::ReferenceLookup& reference);

}  // namespace paveno::analysis
