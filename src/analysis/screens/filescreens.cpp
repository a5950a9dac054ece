/*
 * Connects the main window's analyser and import commands to their wizards, using one set of
 * services built from the session, the reference lookup and the window's values. Each opener holds
 * a copy of those services and the shared interaction, and calls ControlaBotoes on the window
 * after its wizard returns.
 */
#include "analysis/screens/filescreens.h"

#include "analysis/screens/analyserwizard.h"
#include "app/screens/commands.h"
#include "app/screens/mainwindow.h"
#include "app/session.h"
#include "import/screens/importwizard.h"
#include "transmission/screens/transmission.h"
#include "ui/qtinteraction.h"

#include <memory>

namespace paveno::analysis {

ui::FileScreenServices attachFileScreens(app::MainWindow& window, app::Session& session,
                                         const validation::ReferenceLookup& reference) {
  // Messages belong to whichever screen is active when they appear; the Interaction lives as
  // long as the openers that hold it.
  auto ui = std::make_shared<app::QtInteraction>();
  ui::FileScreenServices services;
  services.db = session.db();
  services.dataDir = session.dataDir();
  services.ui = ui.get();
  services.catalogue = &session.catalogue();
  services.reference = &reference;
  services.values = window.values();
  // The window's values are captured at attach time and passed on to the transmission hand-over.
  services.offerHandOver = [values = window.values()](QWidget* parent, const QString& file, int files) {
    transmission::offerHandOver(parent, values, file, files);
  };
  app::MainWindow* w = &window;
  // Capturing ui keeps the shared interaction alive for as long as the opener exists, because
  // services only hold its raw pointer.
  window.setOpener(app::cmd::kAnalisador, [services, ui, w] {
    runAnalyserWizard(services, w);
    w->ControlaBotoes();
  });
  window.setOpener(app::cmd::kImportarAnterior, [services, ui, w] {
    importacao::runImportWizard(services, importacao::ImportWizard::Mode::PreviousYear, w);
    w->ControlaBotoes();
  });
  window.setOpener(app::cmd::kImportarAtual, [services, ui, w] {
    importacao::runImportWizard(services, importacao::ImportWizard::Mode::CurrentYear, w);
    w->ControlaBotoes();
  });
  return services;
}

}  // namespace paveno::analysis
