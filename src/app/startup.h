// The start-up sequence of the desktop program, as an ordered list of steps the entry point
// fills in. Keeping the order here (and not in main) lets it be tested without windows.
#pragma once

#include "base/interaction.h"

#include <QString>

#include <functional>
#include <utility>
#include <vector>

namespace paveno::app {

inline const QString kJaEmExecucao = QStringLiteral("Este programa já está sendo executado.");

struct StartupSteps {
  std::function<bool()> acquireUniqueGuard;  // false: another copy runs; stop without a word
  std::function<bool()> acquirePavenoGuard;  // false: "already running" error, then halt
  // After a guard or the data-folder lock answered false: why it could not be made at all (the
  // lock file and the system's reason), or empty when another copy or run holds it. Such a
  // failure is shown as an error, never taken for another copy. Left empty: always another copy.
  std::function<QString()> guardFailure;
  std::function<void(DialogKind, const QString&)> showMessage;
  std::function<void()> showSplash;
  std::function<void()> initApplication;
  // false: another run (a paveno-cli command that writes) holds the data folder; the program
  // says so and stops. Left empty, no lock is taken.
  std::function<bool()> acquireDataFolder;
  std::function<bool()> requiredFilesPresent;
  std::function<void()> freeSplash;
  // The long-lived holders and windows, created in this order (the data holders first, the
  // main window second, then the screens that live for the whole run).
  std::vector<std::pair<QString, std::function<void()>>> holders;
  std::function<void()> showMainWindow;
};

enum class StartupResult { Started, OtherCopyRunning, AlreadyRunning, MissingFiles, DataFolderInUse, GuardFailed };

StartupResult runStartup(const StartupSteps& steps);

}  // namespace paveno::app
