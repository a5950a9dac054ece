// Benchmark of the declaration file writer: time and peak memory for declarations of growing
// size. Each measurement runs in a fresh child process so that the peak memory it reports is
// the writer's own, not the generator's.
//
// With --floor DB OUTDIR it writes the same records the least costly way instead: the
// establishments and, for each, its links read in key order through the key index, every
// record filled from its layout and encoded, the lines written in large blocks into files of
// the writer's size, each file's SHA-256 taken from the blocks as they are written (with the
// writer's digest), and each file flushed to disk. No protocol
// rows, no progress, no questions: what any writer of these files has to do, the floor the
// writer (--measure DB OUTDIR, same arguments) is compared with.
#include "declfile/cp1252.h"
#include "declfile/layout.h"
#include "declfile/writer.h"
#include "gen/declgen.h"
#include "platform/filehash.h"
#include "platform/medium.h"
#include "store/database.h"
#include "store/indexes.h"
#include "store/schema.h"
#include "store/statement.h"
#include "store/tabledef.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>

#include <sys/resource.h>
#include <unistd.h>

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

// The floor: see the top of the file. Prints "files bytes firstHash".
int piso(const QString& dbPath, const QString& outDir) {
  using namespace paveno;
  using declfile::RecordType;
  QSqlDatabase db = store::openDatabase(dbPath, QStringLiteral("bench"), false);
  QDir().mkpath(outDir);
  const auto campos = [](RecordType type, declfile::SourceTable table) {
    std::vector<const declfile::LayoutField*> lista;
    for (const declfile::LayoutField& f : declfile::recordLayout(type).fields) {
      if (f.written() && f.source == declfile::Source::Field && f.table == table) lista.push_back(&f);
    }
    return lista;
  };
  const auto doEstabelecimento = campos(RecordType::Establishment, declfile::SourceTable::Establishment);
  const auto doVinculo = campos(RecordType::Link, declfile::SourceTable::Link);
  QStringList colunas;
  for (const auto* f : doVinculo) colunas << store::quoted(f->field);
  QStringList ordem;
  for (const char* k : store::linkKey()) ordem << store::quoted(QString::fromLatin1(k));
  store::ensureKeyIndex(db, store::bd8Vinc(), store::linkKey());
  store::Statement vinculos(db,
                            QStringLiteral("SELECT ") + colunas.join(QLatin1Char(',')) +
                                QStringLiteral(" FROM BD8Vinc WHERE AnBase = ?1 AND CoCgcCeiEstabelecimento = ?2 AND "
                                               "NuPrefixoEstabelecimento = ?3 ORDER BY ") +
                                ordem.join(QLatin1Char(',')));
  store::Statement estabelecimentos(db, store::selectAllSql(store::bd8Emp()) + QStringLiteral(" ORDER BY rowid"));
  const int anBase = store::bd8Emp().indexOf(QStringLiteral("AnBase"));
  const int inscricao = store::bd8Emp().indexOf(QStringLiteral("CoCgcCeiEstabelecimento"));
  const int prefixo = store::bd8Emp().indexOf(QStringLiteral("NuPrefixoEstabelecimento"));

  std::vector<QString> emp(store::bd8Emp().fields.size());
  std::vector<QStringView> valores(doVinculo.size());
  QString linha;
  QByteArray bloco;
  QFile arquivo;
  qint64 gravados = 0;
  int arquivos = 0;
  qint64 bytes = 0;
  QByteArray primeiroHash;
  platform::HashCode hash;
  const auto fecha = [&] {
    if (!arquivo.isOpen()) return;
    hash.add(bloco);
    arquivo.write(bloco);
    bloco.clear();
    arquivo.flush();
    const auto codigo = hash.result();
    if (primeiroHash.isEmpty() && codigo) primeiroHash = *codigo;
    ::fsync(arquivo.handle());
    bytes += arquivo.size();
    arquivo.close();
  };
  const auto grava = [&](const QString& registro) {
    if (!arquivo.isOpen() || gravados + declfile::kLineLength > declfile::kHardDiskCapacity) {
      fecha();
      arquivo.setFileName(outDir + QStringLiteral("/piso%1.txt").arg(++arquivos));
      if (!arquivo.open(QIODevice::ReadWrite | QIODevice::Truncate)) return false;
      gravados = 0;
    }
    declfile::appendCp1252(bloco, registro);
    bloco.append("\r\n", 2);
    gravados += declfile::kLineLength;
    if (bloco.size() >= (1 << 16)) {
      hash.add(bloco);
      arquivo.write(bloco);
      bloco.clear();
    }
    return true;
  };
  while (estabelecimentos.step()) {
    estabelecimentos.readRow(emp);
    linha.fill(QLatin1Char(' '), declfile::kRecordLength);
    for (const auto* f : doEstabelecimento) {
      const QString& v = emp[size_t(f->column)];
      std::copy_n(v.constData(), qMin(v.size(), qsizetype(f->width)), linha.data() + f->position - 1);
    }
    if (!grava(linha)) return 1;
    vinculos.bind(1, emp[size_t(anBase)]);
    vinculos.bind(2, emp[size_t(inscricao)]);
    vinculos.bind(3, emp[size_t(prefixo)]);
    while (vinculos.step()) {
      vinculos.readViews(valores);
      linha.fill(QLatin1Char(' '), declfile::kRecordLength);
      for (size_t i = 0; i < doVinculo.size(); ++i) {
        const QStringView v = valores[i];
        std::copy_n(v.data(), qMin(v.size(), qsizetype(doVinculo[i]->width)),
                    linha.data() + doVinculo[i]->position - 1);
      }
      if (!grava(linha)) return 1;
    }
  }
  fecha();
  QTextStream(stdout) << arquivos << ' ' << bytes << ' ' << primeiroHash << '\n';
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList args = app.arguments();
  if (args.size() == 4 && args[1] == QLatin1String("--measure")) return measure(args[2], args[3]);
  if (args.size() == 4 && args[1] == QLatin1String("--floor")) return piso(args[2], args[3]);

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
