// Benchmark of the complete declaration report: the time the preview takes to show its first page
// (the report laid out as it is read, page 1 drawn at screen resolution), the time to lay out
// every page, and the time and peak memory of the whole report to PDF, for one establishment
// with a growing number of links. Each measurement runs in a fresh child process so that its
// peak memory is the report's own, not the generator's; the peak should stay flat as the links
// grow, since pages are spooled and drawn one at a time.
//
//   bench_reports [LINKS ...] [--no-pdf]    (default: 1,000, 10,000 and 100,000 links)
#include "base/messages.h"
#include "base/sharedvalues.h"
#include "gen/declgen.h"
#include "reports/engine.h"
#include "store/database.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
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

// Child: "RelatorioCompleto" of every establishment, its first page as the preview draws it, then
// every page, then (unless pdf is empty) the PDF; prints
// "pdfMs layoutMs peakKb startKb pages bytes firstPageMs".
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
  const auto report = engine.start(reports::kRelatorioCompleto, parametros);
  const QImage primeira = report->pageImage(1, 96, reports::Report::Total::IfKnown);
  const qint64 firstMs = timer.elapsed();
  report->layOut();
  const qint64 layoutMs = timer.elapsed();
  const bool ok = pdf.isEmpty() || report->writePdf(pdf);
  QTextStream(stdout) << timer.elapsed() << ' ' << layoutMs << ' ' << peakKb() << ' ' << before << ' '
                      << report->pageCount() << ' ' << (pdf.isEmpty() ? 0 : QFileInfo(pdf).size()) << ' ' << firstMs
                      << '\n';
  return ok && !primeira.isNull() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  const QStringList args = app.arguments();
  if (args.size() >= 3 && args[1] == QLatin1String("--measure"))
    return measure(args[2], args.size() > 3 ? args[3] : QString());

  QTextStream out(stdout);
  QList<int> sizes;
  bool pdf = true;
  for (const QString& a : args.mid(1)) {
    if (a == QLatin1String("--no-pdf"))
      pdf = false;
    else
      sizes << a.toInt();
  }
  if (sizes.isEmpty()) sizes = {1000, 10000, 100000};
  out << "links  first_page_ms  layout_ms  elapsed_ms  pages  peak_rss_MB  start_rss_MB  MB_pdf\n";
  for (int links : sizes) {
    QTemporaryDir tmp;
    paveno::bench::GeneratorOptions options;
    options.establishments = 1;
    options.linksPerEstablishment = links;
    const QString db = paveno::bench::generateDataFolder(tmp.filePath(QStringLiteral("dados")), options);
    QProcess child;
    QStringList childArgs = {QStringLiteral("--measure"), db};
    if (pdf) childArgs << tmp.filePath(QStringLiteral("r.pdf"));
    child.start(args[0], childArgs);
    child.waitForFinished(-1);
    const QStringList r = QString::fromUtf8(child.readAllStandardOutput()).trimmed().split(QLatin1Char(' '));
    if (child.exitCode() != 0 || r.size() < 7) {
      out << "measurement failed: " << QString::fromUtf8(child.readAllStandardError()) << '\n';
      return 1;
    }
    out << QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8\n")
               .arg(links, 5)
               .arg(r[6], 14)
               .arg(r[1], 10)
               .arg(r[0], 11)
               .arg(r[4], 6)
               .arg(r[2].toDouble() / 1024, 12, 'f', 1)
               .arg(r[3].toDouble() / 1024, 13, 'f', 1)
               .arg(r[5].toDouble() / 1e6, 7, 'f', 1);
    out.flush();
  }
  return 0;
}
