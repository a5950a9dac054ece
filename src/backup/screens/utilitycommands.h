// The main window's "Cópia de Segurança" commands ("backupGravar", "backupRestaurar") and the
// satisfaction survey ("pesquisa", whose menu entry and tool-bar button stay hidden).
#pragma once

namespace paveno::app {
class MainWindow;
class Session;
}  // namespace paveno::app
namespace paveno::validation {
class ReferenceLookup;
}

namespace paveno::backup {

void attachUtilityCommands(app::MainWindow& window, app::Session& session,
                           const validation::ReferenceLookup& reference);

}  // namespace paveno::backup
