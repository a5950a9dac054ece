/*
 * Wires each command screen into the main window, module by module, then adds the re-index,
 * office-server and about screens directly. The file-screen services returned by the analysis
 * module are shared with the consultation screens and with transmission's file viewer. Each opener
 * builds its dialog anew and runs it modally on every trigger.
 */
#include "app/screens/allscreens.h"

#include "analysis/screens/filescreens.h"
#include "app/screens/aboutbox.h"
#include "app/screens/commands.h"
#include "app/screens/mainwindow.h"
#include "app/screens/officescreen.h"
#include "app/screens/reindexscreen.h"
#include "app/session.h"
#include "backup/screens/utilitycommands.h"
#include "consult/consultscreens.h"
#include "consult/yearfile.h"
#include "declfile/screens/recordingwizard.h"
#include "entry/wiring.h"
#include "reports/screens/printcommands.h"
#include "transmission/screens/transmission.h"
#include "ui/fileservices.h"
#include "ui/qtinteraction.h"

namespace paveno::app {

void attachAllScreens(MainWindow& window, Session& session, const validation::ReferenceLookup& reference,
                      const QString& dataDir) {
  entry::attachEntryScreens(window, session, reference);
  reports::attachPrintCommands(window, session);
  declfile::attachRecordingScreens(window, session, reference);
  backup::attachUtilityCommands(window, session, reference);
  // Must run before the consultation and transmission screens, which both use the services it
  // returns.
  const ui::FileScreenServices files = analysis::attachFileScreens(window, session, reference);
  consult::attachConsultScreens(window, files);
  MainWindow* w = &window;
  // The callback keeps its own copy of the services, so it does not depend on this function's
  // locals.
  transmission::attachTransmissionScreens(window, [files](QWidget* parent, const QString& path, const QString& code) {
    consult::consultFile(files, parent, path, code);
  });
  w->setOpener(cmd::kIndexar, [w, dataDir] {
    QtInteraction ui(w);
    ReindexScreen screen(dataDir, ui, w);
    screen.exec();
  });
  // Captured as it is at attach time, so the office screen is handed the database handle the
  // session had when the window was built.
  QSqlDatabase inUse = session.db();
  w->setOpener(cmd::kEscritorio, [w, dataDir, inUse] {
    QtInteraction ui(w);
    OfficeScreen screen(dataDir, inUse, ui, w);
    screen.exec();
    // Closing is offered only when the screen reports a change, and happens only if the person
    // agrees.
    if (screen.changed() && ui.ask(QStringLiteral("Deseja fechar o Paveno agora, para abri-lo de novo na declaração "
                                                  "escolhida?")))
      w->close();
  });
  w->setOpener(cmd::kSobre, [w] {
    AboutBox box(w->values(), w);
    box.exec();
  });
}

}  // namespace paveno::app
