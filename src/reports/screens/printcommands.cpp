#include "reports/screens/printcommands.h"

#include "app/screens/mainwindow.h"
#include "app/session.h"
#include "app/sharedvalues.h"
#include "reports/engine.h"
#include "reports/screens/printwizard.h"

namespace paveno::reports {

void printLayoutChart(QWidget* parent, const QSqlDatabase& db, const app::MessageCatalogue& catalogue,
                      ReportDestination destination) {
  const app::SharedValues& v = app::shared();
  const QString ano = QString::number(v.anoBase);
  ReportEngine engine(db, catalogue);
  engine.setParameter(QStringLiteral("Versao"), v.versao);
  engine.setParameter(QStringLiteral("AnoBase"), ano);
  engine.setParameter(QStringLiteral("TipoRelatorio"), QStringLiteral("Descrição do arquivo VETU") + ano);
  ShowOptions options;
  options.noPrinterWarning = kSemImpressorasCurto;
  showReport(parent, engine.run(QStringLiteral("Cartela")), destination, options);
}

void attachPrintCommands(app::MainWindow& window, app::Session& session) {
  app::MainWindow* w = &window;
  app::Session* s = &session;
  // The declaration tables of the base year; the receipt code is that of a consulted file, if any.
  auto setup = [s] {
    PrintWizardSetup p;
    p.db = s->db();
    p.catalogue = &s->catalogue();
    p.tabelas = TabelasDeclaracao::declaracao();
    p.semDeclaracao = app::shared().semDeclaracao;
    p.coCrea = app::shared().codigoRecibo;
    return p;
  };
  w->setOpener(QStringLiteral("imprimirDeclaracao"), [w, setup] { openPrintWizard(w, setup(), PrintWizard::Tipo); });
  w->setOpener(QStringLiteral("tbImprimir"), [w, setup] { openPrintWizard(w, setup(), PrintWizard::Escolha); });
  w->setOpener(QStringLiteral("cartelaVisualizar"),
               [w, s] { printLayoutChart(w, s->db(), s->catalogue(), ReportDestination::Preview); });
  w->setOpener(QStringLiteral("cartelaEmitir"),
               [w, s] { printLayoutChart(w, s->db(), s->catalogue(), ReportDestination::Printer); });
}

}  // namespace paveno::reports
