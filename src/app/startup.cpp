/*
 * Runs the desktop start-up steps in a fixed order and returns at the first refusal with a result
 * that names it. Every exit after the splash is shown frees it first.
 */
#include "app/startup.h"

#include "app/datafolderlock.h"
#include "app/upkeep.h"

namespace paveno::app {

StartupResult runStartup(const StartupSteps& steps) {
  // guardFailure may be left unset, which reads as an empty reason: another copy holds the guard.
  const auto failure = [&steps] { return steps.guardFailure ? steps.guardFailure() : QString(); };
  if (!steps.acquireUniqueGuard()) {
    const QString why = failure();
    // Only the first guard stops silently on an empty reason; a real reason becomes GuardFailed
    // with its error shown.
    if (why.isEmpty()) return StartupResult::OtherCopyRunning;
    steps.showMessage(DialogKind::Error, why);
    return StartupResult::GuardFailed;
  }
  if (!steps.acquirePavenoGuard()) {
    const QString why = failure();
    steps.showMessage(DialogKind::Error, why.isEmpty() ? kJaEmExecucao : why);
    return why.isEmpty() ? StartupResult::AlreadyRunning : StartupResult::GuardFailed;
  }
  steps.showSplash();
  steps.initApplication();
  // Before the required-files check, which may rebuild indexes: that is a write already.
  if (steps.acquireDataFolder && !steps.acquireDataFolder()) {
    const QString why = failure();
    steps.showMessage(DialogKind::Error, why.isEmpty() ? kPastaEmUso : why);
    steps.freeSplash();
    return StartupResult::DataFolderInUse;
  }
  if (!steps.requiredFilesPresent()) {
    steps.showMessage(DialogKind::Warning, kFaltamArquivos);
    steps.freeSplash();
    return StartupResult::MissingFiles;
  }
  // Holders are created in vector order; their names are not used here.
  for (const auto& [name, create] : steps.holders) create();
  steps.freeSplash();
  steps.showMainWindow();
  return StartupResult::Started;
}

}  // namespace paveno::app
