#include "app/startup.h"

#include "app/datafolderlock.h"
#include "app/upkeep.h"

namespace paveno::app {

StartupResult runStartup(const StartupSteps& steps) {
  if (!steps.acquireUniqueGuard()) return StartupResult::OtherCopyRunning;
  if (!steps.acquirePavenoGuard()) {
    steps.showMessage(DialogKind::Error, kJaEmExecucao);
    return StartupResult::AlreadyRunning;
  }
  steps.showSplash();
  steps.initApplication();
  // Before the required-files check, which may rebuild indexes: that is a write already.
  if (steps.acquireDataFolder && !steps.acquireDataFolder()) {
    steps.showMessage(DialogKind::Error, kPastaEmUso);
    steps.freeSplash();
    return StartupResult::DataFolderInUse;
  }
  if (!steps.requiredFilesPresent()) {
    steps.showMessage(DialogKind::Warning, kFaltamArquivos);
    steps.freeSplash();
    return StartupResult::MissingFiles;
  }
  for (const auto& [name, create] : steps.holders) create();
  steps.freeSplash();
  steps.showMainWindow();
  return StartupResult::Started;
}

}  // namespace paveno::app
