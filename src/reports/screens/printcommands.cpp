#include "reports/screens/printcommands.h"

#include "app/screens/commands.h"
#include "app/screens/mainwindow.h"
#include "app/session.h"
#include "reports/engine.h"
#include "reports/screens/printwizard.h"

#include <QAction>
#include <QScopeGuard>

#include <utility>

namespace paveno::reports {

void printLayoutChart(QWidget* parent, const QSqlDatabase& db, const app::MessageCatalogue& catalogue,
                      const app::SharedValues& values, ReportDestination destination,
                      const PrintingEnvironment& printing) {
  const QString ano = QString::number(values.anoBase);
  ReportEngine engine(db, catalogue);
  ShowOptions options;
  options.noPrinterWarning = kSemImpressorasCurto;
  options.printing = printing;
  showReport(parent, engine.run(kCartela, ParametrosBase{values.versao, ano}), destination, options);
}

void attachPrintCommands(app::MainWindow& window, app::Session& session, const PrintingEnvironment& printing) {
  app::MainWindow* w = &window;
  app::Session* s = &session;
  // The declaration tables of the base year, with no receipt code: that is a consulted file's,
  // which the consultation's own "&Relatório" prints.
  auto setup = [s, w, printing] {
    PrintWizardSetup p;
    p.printing = printing;
    // The receipt is the main window's own command, whose screen can consult the listed files.
    p.printReceipt = [w](QWidget*) {
      if (QAction* a = w->command(app::cmd::kImprimirProtocolo)) a->trigger();
    };
    p.db = s->db();
    p.catalogue = &s->catalogue();
    p.tabelas = TabelasDeclaracao::declaracao();
    p.values = w->values();
    p.semDeclaracao = w->values().semDeclaracao;
    return p;
  };
  w->setOpener(app::cmd::kImprimirDeclaracao, [w, setup] { openPrintWizard(w, setup(), PrintWizard::Tipo); });
  w->setOpener(QStringLiteral("tbImprimir"), [w, setup] { openPrintWizard(w, setup(), PrintWizard::Escolha); });
  // The layout chart's entries are declared here with the screen they open. The entry that
  // started the chart stays off until it is shown or printed.
  struct ChartEntry {
    const char* name;
    const char* caption;
    ReportDestination destination;
  };
  for (const ChartEntry& e : {ChartEntry{"cartelaVisualizar", "&Visualizar Cartela", ReportDestination::Preview},
                              ChartEntry{"cartelaEmitir", "&Emitir Cartela", ReportDestination::Printer}}) {
    const QString nome = QString::fromLatin1(e.name);
    w->addEntry(app::cmd::kMenuLayout, nome, QString::fromUtf8(e.caption), 0);
    w->setOpener(nome, [w, s, printing, nome, destino = e.destination] {
      QAction* entrada = w->command(nome);
      entrada->setEnabled(false);
      const auto religar = qScopeGuard([entrada] { entrada->setEnabled(true); });
      printLayoutChart(w, s->db(), s->catalogue(), w->values(), destino, printing);
    });
  }
}

}  // namespace paveno::reports
