#include "app/screens/allscreens.h"

#include "analysis/screens/filescreens.h"
#include "app/screens/aboutbox.h"
#include "app/screens/mainwindow.h"
#include "app/screens/officescreen.h"
#include "app/screens/qtinteraction.h"
#include "app/screens/reindexscreen.h"
#include "app/session.h"
#include "backup/screens/utilitycommands.h"
#include "declfile/screens/recordingwizard.h"
#include "entry/wiring.h"
#include "reports/screens/printcommands.h"
#include "transmission/screens/transmission.h"

namespace paveno::app {

void attachAllScreens(MainWindow& window, Session& session, const store::ReferenceLookup& reference,
                      const QString& dataDir) {
  entry::attachEntryScreens(window, session, reference);
  reports::attachPrintCommands(window, session);
  declfile::attachRecordingScreens(window, session, reference);
  transmission::attachTransmissionScreens(window);
  backup::attachUtilityCommands(window, session, reference);
  analysis::attachFileScreens(window, session, reference);
  MainWindow* w = &window;
  w->setOpener(QStringLiteral("indexar"), [w, dataDir] {
    QtInteraction ui(w);
    ReindexScreen screen(dataDir, ui, w);
    screen.exec();
  });
  QSqlDatabase inUse = session.db();
  w->setOpener(QStringLiteral("escritorio"), [w, dataDir, inUse] {
    QtInteraction ui(w);
    OfficeScreen screen(dataDir, inUse, ui, w);
    screen.exec();
    if (screen.changed() && ui.ask(QStringLiteral("Deseja fechar o Paveno agora, para abri-lo de novo na declaração "
                                                  "escolhida?")))
      w->close();
  });
  w->setOpener(QStringLiteral("sobre"), [w] {
    AboutBox box(w);
    box.exec();
  });
}

}  // namespace paveno::app
