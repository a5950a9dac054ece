/*
 * Wires three main-window commands to the screens they open: the backup and restore dialogs and
 * the survey screen. One QtInteraction made here serves all three openers, and each lambda holds a
 * shared_ptr to it. The service bundles hold only a raw pointer to it, so the captured shared_ptr
 * keeps it alive after this function returns. The openers also keep the window by plain pointer,
 * so they rely on it outliving them.
 */
#include "backup/screens/utilitycommands.h"

#include "app/screens/commands.h"
#include "app/screens/mainwindow.h"
#include "app/session.h"
#include "backup/screens/backupscreens.h"
#include "survey/screens/surveyscreen.h"
#include "ui/qtinteraction.h"
#include "ui/services.h"

#include <memory>

namespace paveno::backup {

void attachUtilityCommands(app::MainWindow& window, app::Session& session,
                           const validation::ReferenceLookup& reference) {
  // Messages belong to whichever window is active when they appear.
  auto ui = std::make_shared<app::QtInteraction>();
  BackupServices services;
  services.db = session.db();
  services.ui = ui.get();
  services.dataDir = session.dataDir();
  app::MainWindow* w = &window;
  // Capturing ui looks unused inside the lambda, but it is what keeps services.ui pointing at a
  // live object each time the command runs.
  window.setOpener(app::cmd::kBackupGravar, [services, ui, w] {
    BackupDialog dialog(services, w);
    dialog.exec();
  });
  window.setOpener(app::cmd::kBackupRestaurar, [services, ui, w] {
    RestoreDialog dialog(services, w);
    dialog.exec();
    // The restored tables may hold other establishments.
    w->ControlaBotoes();
  });

  ui::EntryServices entry;
  entry.db = session.db();
  entry.ui = ui.get();
  entry.catalogue = &session.catalogue();
  entry.reference = &reference;
  window.setOpener(app::cmd::kPesquisa, [entry, ui, w] {
    survey::SurveyScreen screen(entry.withDefaults(), w);
    screen.exec();
  });
}

}  // namespace paveno::backup
