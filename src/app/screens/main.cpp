// Entry point of the desktop program. Of the command line it reads only --version.
#include "app/datafolderlock.h"
#include "app/screens/allscreens.h"
#include "app/screens/mainwindow.h"
#include "app/screens/officescreen.h"
#include "app/screens/pavenoapplication.h"
#include "app/screens/splash.h"
#include "app/seatevents.h"
#include "app/session.h"
#include "app/startup.h"
#include "app/upkeep.h"
#include "base/abort.h"
#include "base/sharedvalues.h"
#include "platform/instanceguard.h"
#include "platform/paths.h"
#include "store/referencedata.h"
#include "ui/helpwindow.h"
#include "ui/qtinteraction.h"

#include <QIcon>
#include <QMessageBox>
#include <QSplashScreen>

#include <cstdio>
#include <cstring>
#include <memory>

using namespace paveno;

int main(int argc, char** argv) {
  // Answered before anything else: no display, no data folder, no second-copy check.
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--version") == 0) {
      std::printf("%s\n", app::kVersao.toUtf8().constData());
      return 0;
    }
  }
  // The guards come before any window exists, as a second copy must not show anything.
  platform::InstanceGuard unique(QStringLiteral("This is a unique string!"));
  platform::InstanceGuard named(QStringLiteral("Paveno"));

  std::unique_ptr<app::PavenoApplication> application;
  std::unique_ptr<QSplashScreen> splash;
  std::unique_ptr<app::DataFolderLock> folderLock;  // held for the whole run
  std::unique_ptr<app::Session> session;
  std::unique_ptr<store::MemoryReference> reference;
  std::unique_ptr<app::MainWindow> window;
  app::SharedValues values;  // the run's: filled below, kept by the main window
  QString dataDir;

  app::StartupSteps steps;
  QString guardFailure;  // why the last guard or lock could not be made
  steps.acquireUniqueGuard = [&] {
    const bool ok = unique.acquire();
    guardFailure = unique.failure();
    return ok;
  };
  steps.acquirePavenoGuard = [&] {
    const bool ok = named.acquire();
    guardFailure = named.failure();
    return ok;
  };
  steps.guardFailure = [&] { return guardFailure; };
  steps.showMessage = [&](app::DialogKind kind, const QString& text) {
    if (!application) application = std::make_unique<app::PavenoApplication>(argc, argv);
    if (kind == app::DialogKind::Error) {
      QMessageBox::critical(nullptr, QStringLiteral("Paveno"), text);
    } else {
      QMessageBox::warning(nullptr, QStringLiteral("Paveno"), text);
    }
  };
  steps.showSplash = [&] {
    application = std::make_unique<app::PavenoApplication>(argc, argv);
    splash = std::make_unique<QSplashScreen>(app::splashPicture());
    splash->show();
    application->processEvents();
  };
  steps.initApplication = [&] {
    QApplication::setApplicationName(QStringLiteral("Paveno"));
    QApplication::setOrganizationName(QStringLiteral("Paveno"));
    // The installed icon and desktop entry (share/icons, share/applications) name the windows.
    QGuiApplication::setDesktopFileName(QStringLiteral("paveno"));
    QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("paveno")));
    application->installEventFilter(new app::HelpKeyFilter(application.get()));
    app::SharedValues& v = values;
    v.programaTransmissao = platform::transmissionProgramPath(v.anoBase, v.ambiente == app::kAmbienteProducao);
    v.programaTransmissaoCertificado = v.programaTransmissao;
    v.arquivoParametrosTransmissao = platform::transmissionParameterPath();
    dataDir = platform::defaultDataDir();
  };
  steps.requiredFilesPresent = [&] {
    // Missing indexes are rebuilt silently here; a missing table refuses the start.
    app::QtInteraction ui;
    return app::requiredFilesCheck(dataDir, ui);
  };
  steps.acquireDataFolder = [&] {
    folderLock = std::make_unique<app::DataFolderLock>(dataDir);
    const bool ok = folderLock->acquire();
    guardFailure = folderLock->failure();
    return ok;
  };
  steps.freeSplash = [&] { splash.reset(); };
  steps.holders = {
      {QStringLiteral("reference data"),
       [&] {
         // A folder on the office server whose password is in no password file asks for it here.
         session = app::openSessionOrChoose(dataDir, app::passwordBox(nullptr), app::serverAbsentBox(nullptr));
         if (!session) throw app::SilentAbort();  // the person chose to quit
         reference = store::MemoryReference::load(session->referenceDb());
       }},
      {QStringLiteral("main window"),
       [&] {
         window = std::make_unique<app::MainWindow>(session->db(), values);
         app::attachAllScreens(*window, *session, *reference, dataDir);
       }},
  };
  steps.showMainWindow = [&] { window->showMaximized(); };

  try {
    if (app::runStartup(steps) != app::StartupResult::Started) return 0;
  } catch (const app::SilentAbort&) {
    return 0;
  } catch (const std::exception& e) {
    if (!application) application = std::make_unique<app::PavenoApplication>(argc, argv);
    application->handle(app::reportFor(e));
    return 1;
  }
  // A session the office server ended is opened again while the person is away from the keys.
  const app::ConnectionWatch watch(session->db());
  const int code = application->exec();
  window.reset();
  reference.reset();
  session.reset();
  return code;
}
