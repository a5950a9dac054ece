// Benchmark of backup and restore: time, archive size and peak memory for a large declaration.
// Each direction runs in a fresh child process so that the peak memory it reports is its own,
// not the generator's; it must stay flat as the declaration grows (both directions stream).
#include "backup/backup.h"
#include "gen/declgen.h"
#include "store/database.h"

#include <QCoreApplication>
#include <QElapsedTimer>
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

// Child: one direction over the database; prints "ms peakKb rows bytes".
int measure(const QString& mode, const QString& dbPath, const QString& archive) {
  using namespace paveno;
  QSqlDatabase db = store::openDatabase(dbPath, QStringLiteral("bench"), false);
  app::SilentInteraction ui;
  QElapsedTimer timer;
  timer.start();
  const backup::Result r =
      mode == u"--backup" ? backup::gravarBackup(db, archive, ui) : backup::restaurarBackup(db, archive, ui);
  const qint64 ms = timer.elapsed();
  QTextStream(stdout) << ms << ' ' << peakKb() << ' ' << r.rows << ' ' << r.bytes << ' '
                      << (r.outcome == backup::Outcome::Done ? "ok" : "FAILED") << '\n';
  return r.outcome == backup::Outcome::Done ? 0 : 1;
}

QStringList child(const QStringList& args) {
  QProcess p;
  p.start(QCoreApplication::applicationFilePath(), args);
  p.waitForFinished(-1);
  return QString::fromLatin1(p.readAllStandardOutput()).simplified().split(QLatin1Char(' '));
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList args = app.arguments();
  if (args.size() == 4 && args[1].startsWith(QLatin1String("--"))) return measure(args[1], args[2], args[3]);

  const int links = args.size() > 1 ? args[1].toInt() : 100'000;
  QTemporaryDir tmp;
  paveno::bench::GeneratorOptions options;
  options.establishments = std::max(1, links / 1000);
  options.linksPerEstablishment = links / options.establishments;
  const QString db = paveno::bench::generateDataFolder(tmp.filePath(QStringLiteral("dados")), options);
  const QString archive = tmp.filePath(QStringLiteral("Vetu2008_backup.bkp"));
  QTextStream out(stdout);
  out << "links: " << options.establishments * options.linksPerEstablishment << '\n';
  const QStringList b = child({QStringLiteral("--backup"), db, archive});
  if (b.size() < 5 || b[4] != u"ok") {
    out << "backup FAILED\n";
    return 1;
  }
  out << "backup:  " << b[0] << " ms, peak " << b[1].toLong() / 1024 << " MiB, " << b[2] << " rows, archive "
      << b[3].toLongLong() / 1024 << " KiB\n";
  const QStringList r = child({QStringLiteral("--restore"), db, archive});
  if (r.size() < 5 || r[4] != u"ok") {
    out << "restore FAILED\n";
    return 1;
  }
  out << "restore: " << r[0] << " ms, peak " << r[1].toLong() / 1024 << " MiB, " << r[2] << " rows\n";
  return 0;
}
