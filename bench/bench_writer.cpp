// Benchmark of the declaration file writer: time and peak memory for declarations of growing
// size. Each measurement runs in a fresh child process so that the peak memory it reports is
// the writer's own, not the generator's.
#include "declfile/writer.h"
#include "gen/declgen.h"
#include "platform/medium.h"
#include "store/database.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>

#include <sys/resource.h>

namespace {

// Counts progress calls; never cancels, never answers yes.
class QuietInteraction : public paveno::app::Interaction {
 public:
  QString show(paveno::app::DialogKind, const QString&) override { return paveno::app::kMrNo; }
  void progress(qint64, qint64) override { ++calls; }
  bool cancelPressed() override { return false; }
  qint64 calls = 0;
};

long peakKb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

// Processor time of this process (user + system) in milliseconds: on a shared machine the
// elapsed time depends on the neighbours, this does not.
qint64 cpuMs() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return qint64(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000 +
         (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1000;
}

// Child: write the declaration of the data folder, print "ms peakKb files bytes".
int measure(const QString& dbPath, const QString& outDir) {
  using namespace paveno;
  const long before = peakKb();
  QSqlDatabase db = store::openDatabase(dbPath, QStringLiteral("bench"), false);
  platform::FolderMedium medium(QLatin1Char('C'), outDir, true);
  QuietInteraction ui;
  declfile::RecordingRequest request;
  request.fromStaging = false;
  request.generationDate = QStringLiteral("15012009");
  request.timeStamp = QStringLiteral("120000");
  // Every establishment of the table, as the recording wizard lists them.
  QList<declfile::EstablishmentItem> items;
  {
    QSqlQuery q = store::run(db, QStringLiteral("select AnBase || CoCgcCeiEstabelecimento || "
                                                "NuPrefixoEstabelecimento from BD8Emp order by 1"));
    while (q.next()) items.append({q.value(0).toString(), true});
  }
  request.establishments = items;
  QElapsedTimer timer;
  timer.start();
  const qint64 cpuBefore = cpuMs();
  const declfile::RecordingResult result = declfile::GravarDeclaracao(db, medium, ui, request);
  const qint64 ms = timer.elapsed();
  const qint64 cpu = cpuMs() - cpuBefore;
  qint64 bytes = 0;
  for (const QString& f : result.files) bytes += QFileInfo(f).size();
  QTextStream(stdout) << ms << ' ' << cpu << ' ' << peakKb() << ' ' << before << ' ' << result.files.size() << ' '
                      << bytes << ' ' << (result.ok() ? "ok" : "FAILED") << '\n';
  return result.ok() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList args = app.arguments();
  if (args.size() == 4 && args[1] == QLatin1String("--measure")) return measure(args[2], args[3]);

  QTextStream out(stdout);
  // establishments × links per establishment
  QList<QPair<int, int>> sizes = {{10, 1000}, {100, 1000}, {1000, 100}, {10, 10000}};
  if (args.size() == 3) sizes = {{args[1].toInt(), args[2].toInt()}};
  out << "establishments links_each  links  elapsed_ms  cpu_ms  peak_rss_MB  start_rss_MB  files  "
         "MB_written\n";
  for (const auto& [establishments, links] : sizes) {
    QTemporaryDir tmp;
    paveno::bench::GeneratorOptions options;
    options.establishments = establishments;
    options.linksPerEstablishment = links;
    const QString db = paveno::bench::generateDataFolder(tmp.filePath(QStringLiteral("dados")), options);
    QProcess child;
    child.start(args[0], {QStringLiteral("--measure"), db, tmp.filePath(QStringLiteral("Transmite"))});
    child.waitForFinished(-1);
    const QStringList r = QString::fromUtf8(child.readAllStandardOutput()).split(QLatin1Char(' '));
    if (child.exitCode() != 0 || r.size() < 7) {
      out << "measurement failed: " << QString::fromUtf8(child.readAllStandardError()) << '\n';
      return 1;
    }
    out << QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8 %9\n")
               .arg(establishments, 14)
               .arg(links, 10)
               .arg(qint64(establishments) * links, 6)
               .arg(r[0], 11)
               .arg(r[1], 7)
               .arg(r[2].toDouble() / 1024, 12, 'f', 1)
               .arg(r[3].toDouble() / 1024, 13, 'f', 1)
               .arg(r[4], 6)
               .arg(r[5].toDouble() / 1e6, 11, 'f', 1);
    out.flush();
  }
  return 0;
}
