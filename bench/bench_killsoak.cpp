// bench_killsoak [RUNS LINKS [COMMANDS]]: paveno-cli record, analyse, backup and import killed with SIGKILL at
// random moments over a synthetic declaration of LINKS links (default 100 runs of each, 100,000 links).
// After every kill: the data folder passes the required-files check, SQLite's quick check and
// opens, the declaration tables are unchanged, and every file under a final name in the output
// folder carries its hash; for the backup, the files left beside the archive by killed runs are
// counted, after the kills and after one more backup run to its end. The import (of a file of
// LINKS links into that declaration) must leave the tables either as they were or as a whole
// import leaves them, never in between; after a whole one the folder is put back as it was, and
// its size then is printed beside the size before. PAVENO_CLI names another paveno-cli to
// compare. Prints the counts; it asserts nothing, a soak belongs here and not in the tests.
#include "app/session.h"
#include "app/upkeep.h"
#include "gen/declgen.h"
#include "platform/filehash.h"
#include "store/database.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>

#include <sys/types.h>

#include <csignal>

using namespace paveno;

namespace {

const QString kCli = qEnvironmentVariableIsSet("PAVENO_CLI") ? qEnvironmentVariable("PAVENO_CLI")
                                                             : QStringLiteral(PAVENO_BUILD_DIR "/paveno-cli");

// What must not change: row counts and a sum over the keys and names of the declaration tables.
QString fingerprint(const QString& dados) {
  QString f;
  {
    QSqlDatabase db = store::openDatabase(dados + QStringLiteral("/paveno.db"), QStringLiteral("soak"), true);
    for (const char* sql :
         {"SELECT count(*), total(length(NoEmpregado)), total(CAST(CoPisPasepEmpregado AS REAL)) "
          "FROM BD8Vinc",
          "SELECT count(*), total(length(NoRazaoEstabelecimento)) FROM BD8Emp", "SELECT count(*) FROM BD8Resp"}) {
      QSqlQuery q = store::run(db, QString::fromLatin1(sql));
      if (q.next()) {
        for (int i = 0; i < 3; ++i) f += q.value(i).toString() + QLatin1Char('|');
      }
    }
  }
  store::closeDatabase(QStringLiteral("soak"));
  return f;
}

struct Counts {
  int runs = 0, killed = 0, finished = 0;
  int folderUnusable = 0, tablesChanged = 0, finalWithoutHash = 0;
  int imported = 0;  // the import: runs that left the whole import in
};

// SQLite's own check of the file's structure: "ok" or what is damaged.
bool damaged(const QString& dados) {
  bool bad = true;
  {
    QSqlDatabase db = store::openDatabase(dados + QStringLiteral("/paveno.db"), QStringLiteral("soakcheck"), true);
    QSqlQuery q = store::run(db, QStringLiteral("PRAGMA quick_check"));
    bad = !q.next() || q.value(0).toString() != QLatin1String("ok");
  }
  store::closeDatabase(QStringLiteral("soakcheck"));
  return bad;
}

qint64 folderBytes(const QString& dados) {
  qint64 bytes = 0;
  for (const QFileInfo& f : QDir(dados).entryInfoList(QDir::Files | QDir::Hidden)) bytes += f.size();
  return bytes;
}

// Puts the folder's files back as they are in `from`.
void restoreFolder(const QString& from, const QString& dados) {
  for (const QString& n : QDir(dados).entryList(QDir::Files | QDir::Hidden)) QFile::remove(QDir(dados).filePath(n));
  for (const QString& n : QDir(from).entryList(QDir::Files | QDir::Hidden)) {
    QFile::copy(QDir(from).filePath(n), QDir(dados).filePath(n));
  }
}

qint64 runOnce(const QStringList& args, qint64 killAfterMs, bool* killed) {
  QProcess p;
  QElapsedTimer t;
  t.start();
  p.start(kCli, args);
  p.waitForStarted();
  *killed = false;
  if (killAfterMs >= 0 && !p.waitForFinished(int(killAfterMs))) {
    ::kill(pid_t(p.processId()), SIGKILL);
    *killed = true;
  }
  p.waitForFinished(-1);
  return t.elapsed();
}

void check(const QString& dados, const QString& saida, const QString& before, Counts& c) {
  if (!app::dataFolderProblems(dados, {store::DatabaseFile::Declaration, store::DatabaseFile::Reference}).isEmpty()) {
    ++c.folderUnusable;
  } else {
    try {
      auto session = app::Session::open(dados);
    } catch (const std::exception&) {
      ++c.folderUnusable;
    }
    if (damaged(dados)) ++c.folderUnusable;
    if (fingerprint(dados) != before) ++c.tablesChanged;
  }
  for (const QString& name : QDir(saida).entryList({QStringLiteral("*.dec")}, QDir::Files)) {
    if (!platform::fileHashMatches(QDir(saida).filePath(name))) ++c.finalWithoutHash;
  }
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList args = app.arguments();
  const int runs = std::max(1, args.value(1, QStringLiteral("100")).toInt());
  const int links = std::max(1, args.value(2, QStringLiteral("100000")).toInt());
  // Which commands to kill, comma-separated ("backup"); all three by default.
  const QStringList only = args.value(3).split(QLatin1Char(','), Qt::SkipEmptyParts);
  QTextStream out(stdout);

  QTemporaryDir tmp;
  const QString dados = tmp.path() + QStringLiteral("/dados");
  const QString saida = tmp.path() + QStringLiteral("/saida");
  QDir().mkpath(saida);
  bench::GeneratorOptions g;
  g.establishments = std::max(1, links / 1000);
  g.linksPerEstablishment = links / g.establishments;
  bench::generateDataFolder(dados, g);
  QFile::copy(QStringLiteral(PAVENO_BUILD_DIR "/dados/referencia.db"), dados + QStringLiteral("/referencia.db"));
  QFile(dados + QStringLiteral("/referencia.db")).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  { auto session = app::Session::open(dados); }  // upgrades and creates what a first start would
  const QString before = fingerprint(dados);
  // The folder as generated, for the import's runs: what the analyses leave in it (their staging
  // rows and findings) is no part of what an import is measured against.
  const QString pristine = tmp.path() + QStringLiteral("/pristine");
  QDir().mkpath(pristine);
  restoreFolder(dados, pristine);

  const QStringList record{"--data", dados, "record", "--date", "15012009", "--out", saida, "--overwrite"};
  bool killed = false;
  const qint64 recordMs = runOnce(record, -1, &killed);
  QStringList files = QDir(saida).entryList({QStringLiteral("*.dec")}, QDir::Files);
  if (files.isEmpty()) {
    out << "the first recording wrote nothing; is the declaration valid?\n";
    return 1;
  }
  // The analysed file holds the whole declaration in one file (the recording splits it at the
  // hard disk's file size), written by the analysis benchmark's generator.
  const QString arquivo = tmp.path() + QStringLiteral("/analisar.dec");
  QProcess writer;
  writer.start(QStringLiteral(PAVENO_BUILD_DIR "/bench/bench_analise"),
               {QStringLiteral("--links"), QString::number(links), QStringLiteral("--write"), arquivo});
  writer.waitForFinished(-1);
  if (!QFile::exists(arquivo)) QFile::copy(QDir(saida).filePath(files.first()), arquivo);
  const QStringList analyse{"--data", dados, "analyse", arquivo};
  // The generated file's links are full of findings, which makes a whole analysis long: it runs
  // only when the analysis is soaked.
  const bool soakAnalyse = only.isEmpty() || only.contains(QLatin1String("analyse"));
  const qint64 analyseMs = soakAnalyse ? runOnce(analyse, -1, &killed) : 0;
  out << links << " links: a whole recording takes " << recordMs << " ms, an analysis " << analyseMs << " ms\n";

  // Backups go to a folder of their own, where anything but the archive is a left-over.
  const QString copias = tmp.path() + QStringLiteral("/copias");
  QDir().mkpath(copias);
  const QStringList backup{"--data", dados, "backup", copias + QStringLiteral("/copia.bkp")};
  const qint64 backupMs = runOnce(backup, -1, &killed);
  const auto leftOvers = [&copias] {
    QStringList names = QDir(copias).entryList(QDir::Files | QDir::Hidden);
    names.removeAll(QStringLiteral("copia.bkp"));
    qint64 bytes = 0;
    for (const QString& n : names) bytes += QFileInfo(QDir(copias).filePath(n)).size();
    return std::pair{qsizetype(names.size()), bytes};
  };
  out << "a whole backup takes " << backupMs << " ms\n";

  for (const auto& [name, command, whole] :
       {std::tuple{"record", record, recordMs}, std::tuple{"analyse", analyse, analyseMs},
        std::tuple{"backup", backup, backupMs}}) {
    if (!only.isEmpty() && !only.contains(QLatin1String(name))) continue;
    Counts c;
    for (int i = 0; i < runs; ++i) {
      const qint64 at = QRandomGenerator::global()->bounded(qint64(whole) + 1);
      runOnce(command, at, &killed);
      ++c.runs;
      killed ? ++c.killed : ++c.finished;
      check(dados, saida, before, c);
    }
    out << name << ": " << c.runs << " runs, " << c.killed << " killed, " << c.finished << " finished; "
        << "folder unusable " << c.folderUnusable << ", declaration tables changed " << c.tablesChanged
        << ", files under a final name without their hash " << c.finalWithoutHash << '\n';
  }
  if (only.isEmpty() || only.contains(QLatin1String("import"))) {
    // One whole import first, for the state every run must either leave or not reach.
    restoreFolder(pristine, dados);
    const QStringList import{"--data", dados, "import", arquivo};
    const qint64 importMs = runOnce(import, -1, &killed);
    const QString after = fingerprint(dados);
    const qint64 bytesBefore = folderBytes(pristine);
    const qint64 bytesAfter = folderBytes(dados);
    restoreFolder(pristine, dados);
    out << "a whole import takes " << importMs << " ms; the folder holds " << bytesBefore << " bytes before it and "
        << bytesAfter << " after, the file " << QFileInfo(arquivo).size() << '\n';
    Counts c;
    for (int i = 0; i < runs; ++i) {
      const qint64 at = QRandomGenerator::global()->bounded(qint64(importMs) + 1);
      runOnce(import, at, &killed);
      ++c.runs;
      killed ? ++c.killed : ++c.finished;
      // Either state is whole; only a third one is half an import.
      const QString now = fingerprint(dados);
      check(dados, saida, now == after ? after : before, c);
      if (now == after) {
        ++c.imported;
        restoreFolder(pristine, dados);
      }
    }
    out << "import: " << c.runs << " runs, " << c.killed << " killed, " << c.finished << " finished, " << c.imported
        << " left the whole import in; folder unusable " << c.folderUnusable << ", declaration tables half-imported "
        << c.tablesChanged << '\n';
  }

  const auto [afterKills, afterKillsBytes] = leftOvers();
  runOnce(backup, -1, &killed);
  const auto [afterRun, afterRunBytes] = leftOvers();
  out << "backup left-overs beside the archive: " << afterKills << " files (" << afterKillsBytes
      << " bytes) after the kills, " << afterRun << " files (" << afterRunBytes << " bytes) after one more backup\n";
  return 0;
}
