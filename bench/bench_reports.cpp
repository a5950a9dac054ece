// Benchmark of the complete declaration report to PDF: time and peak memory for one
// establishment with a growing number of links. Each measurement runs in a fresh child process
// so that its peak memory is the report's own, not the generator's; the peak should stay flat as
// the links grow, since pages are spooled and drawn one at a time.
#include "base/messages.h"
#include "base/sharedvalues.h"
#include "gen/declgen.h"
#include "reports/engine.h"
#include "store/database.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>

#include <sys/resource.h>

namespace {

long peakKb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

// Child: "RelatorioCompleto" of every establishment to PDF; prints "ms peakKb startKb pages bytes".
int measure(const QString& dbPath, const QString& pdf) {
  using namespace paveno;
  QSqlDatabase db = store::openDatabase(dbPath, QStringLiteral("bench"), false);
  const app::MessageCatalogue catalogue;
  const long before = peakKb();
  QElapsedTimer timer;
  timer.start();
  reports::ReportEngine engine(db, catalogue);
  reports::ParametrosDeclaracao parametros;
  reports::SelecaoImpressao& selecao = parametros.selecao;
  selecao.anBase = app::kAnoBaseTexto;
  selecao.ordem = reports::Classificacao::Nome;
  for (const auto& e : reports::empresasParaImpressao(db, selecao.tabelas, selecao.anBase))
    selecao.empresas.push_back(e.chave);
  const auto report = engine.run(QStringLiteral("RelatorioCompleto"), parametros);
  const qint64 layoutMs = timer.elapsed();
  const bool ok = report->writePdf(pdf);
  QTextStream(stdout) << timer.elapsed() << ' ' << layoutMs << ' ' << peakKb() << ' ' << before << ' '
                      << report->pageCount() << ' ' << QFileInfo(pdf).size() << '\n';
  return ok ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  const QStringList args = app.arguments();
  if (args.size() == 4 && args[1] == QLatin1String("--measure")) return measure(args[2], args[3]);

  QTextStream out(stdout);
  QList<int> sizes = {1000, 10000};
  if (args.size() == 2) sizes = {args[1].toInt()};
  out << "links  elapsed_ms  layout_ms  pages  peak_rss_MB  start_rss_MB  MB_pdf\n";
  for (int links : sizes) {
    QTemporaryDir tmp;
    paveno::bench::GeneratorOptions options;
    options.establishments = 1;
    options.linksPerEstablishment = links;
    const QString db = paveno::bench::generateDataFolder(tmp.filePath(QStringLiteral("dados")), options);
    QProcess child;
    child.start(args[0], {QStringLiteral("--measure"), db, tmp.filePath(QStringLiteral("r.pdf"))});
    child.waitForFinished(-1);
    const QStringList r = QString::fromUtf8(child.readAllStandardOutput()).trimmed().split(QLatin1Char(' '));
    if (child.exitCode() != 0 || r.size() < 6) {
      out << "measurement failed: " << QString::fromUtf8(child.readAllStandardError()) << '\n';
      return 1;
    }
    out << QStringLiteral("%1 %2 %3 %4 %5 %6 %7\n")
               .arg(links, 5)
               .arg(r[0], 11)
               .arg(r[1], 10)
               .arg(r[4], 6)
               .arg(r[2].toDouble() / 1024, 12, 'f', 1)
               .arg(r[3].toDouble() / 1024, 13, 'f', 1)
               .arg(r[5].toDouble() / 1e6, 7, 'f', 1);
    out.flush();
  }
  return 0;
}
