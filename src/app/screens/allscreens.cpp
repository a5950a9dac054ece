#include "app/screens/allscreens.h"

#include "analysis/screens/filescreens.h"
#include "app/screens/aboutbox.h"
#include "app/screens/mainwindow.h"
#include "app/screens/qtinteraction.h"
#include "app/screens/reindexscreen.h"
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
  w->setOpener(QStringLiteral("sobre"), [w] {
    AboutBox box(w);
    box.exec();
  });
}

}  // namespace paveno::app
