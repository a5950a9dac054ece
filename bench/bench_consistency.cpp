// The consistency run over a large synthetic declaration in the staging tables, with every rule
// on (responsible check, file-analysis flag): the analyser's case. Prints the median of the runs.
//
//   build/bench/bench_consistency [ESTABLISHMENTS] [LINKS_PER_ESTABLISHMENT] [RUNS]
//   build/bench/bench_consistency --pasta DATA_DIR [RUNS]
//
// With --pasta the run checks the declaration tables of an existing data folder instead (as
// `paveno-cli check` does: base year, no responsible check); compare its processor time with
// `bench_critics LINKS RUNS DATA_DIR --vinculos-da-pasta`, the critics alone over the same links.
#include "app/session.h"
#include "base/interaction.h"
#include "base/sharedvalues.h"
#include "consistency/engine.h"
#include "gen/declgen.h"
#include "store/database.h"
#include "store/referencedata.h"
#include "store/schema.h"
#include "store/tabledef.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <ctime>
#include <vector>

using namespace paveno;

namespace {

// The check of a data folder's declaration tables, RUNS times; prints the median processor time.
int daPasta(const QString& dados, int runs) {
  runs = std::max(1, runs);
  auto session = app::Session::open(dados);
  const auto referencia = store::MemoryReference::load(session->referenceDb());
  consistency::OpcoesConsistencia opcoes;
  opcoes.ano = app::kAnoBase;
  std::vector<double> cpu;
  int resultado = 0;
  for (int run = 0; run < runs; ++run) {
    app::SilentInteraction ui;
    const std::clock_t c0 = std::clock();
    resultado = consistency::ExecutarConsistencia(ui, session->db(), *referencia, opcoes);
    cpu.push_back(double(std::clock() - c0) * 1000.0 / CLOCKS_PER_SEC);
  }
  std::sort(cpu.begin(), cpu.end());
  QTextStream(stdout) << "consistency run of " << dados << ": result " << resultado << ", median processor time of "
                      << runs << " runs " << QString::number(cpu[cpu.size() / 2], 'f', 0) << " ms (best "
                      << QString::number(cpu.front(), 'f', 0) << " ms)\n";
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList args = app.arguments();
  if (args.size() >= 3 && args[1] == QLatin1String("--pasta")) return daPasta(args[2], args.value(3).toInt());
  const int estabelecimentos = std::max(1, args.value(1, QStringLiteral("100")).toInt());
  const int porEstabelecimento = std::max(0, args.value(2, QStringLiteral("1000")).toInt());
  const int runs = std::max(1, args.value(3, QStringLiteral("3")).toInt());
  QTextStream out(stdout);

  QTemporaryDir tmp;
  const QString dados = tmp.path() + QStringLiteral("/dados");
  QDir().mkpath(dados);
  for (const char* nome : {"referencia.db", "paveno.db"}) {
    QFile::copy(QStringLiteral(PAVENO_BUILD_DIR "/dados/") + QLatin1String(nome),
                dados + QLatin1Char('/') + QLatin1String(nome));
    QFile(dados + QLatin1Char('/') + QLatin1String(nome))
        .setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  }
  auto session = app::Session::open(dados);
  const auto referencia = store::MemoryReference::load(session->referenceDb());

  QElapsedTimer t;
  t.start();
  for (const store::TableDef* tabela : {&store::te8Resp(), &store::te8Emp(), &store::te8Vinc()})
    store::recreateTable(session->db(), *tabela);
  bench::GeneratorOptions gerador;
  gerador.establishments = estabelecimentos;
  gerador.linksPerEstablishment = porEstabelecimento;
  gerador.staging = true;
  gerador.faultEvery = 50;
  bench::generateDeclaration(session->db(), gerador);
  out << "generated " << estabelecimentos << " establishments x " << porEstabelecimento << " links in " << t.elapsed()
      << " ms\n";

  consistency::OpcoesConsistencia opcoes;
  opcoes.staging = true;
  opcoes.criticaResponsavel = true;
  opcoes.analiseArquivo = true;
  std::vector<double> tempos;
  std::vector<double> cpu;
  int resultado = 0;
  for (int run = 0; run < runs; ++run) {
    // Every run starts from a staging table without the link index, as the loader leaves it.
    store::run(session->db(), QStringLiteral("DROP INDEX IF EXISTS \"Te8Vinc_Chave\""));
    app::SilentInteraction ui;
    t.start();
    const std::clock_t c0 = std::clock();
    resultado = consistency::ExecutarConsistencia(ui, session->db(), *referencia, opcoes);
    tempos.push_back(t.nsecsElapsed() / 1e6);
    cpu.push_back(double(std::clock() - c0) * 1000.0 / CLOCKS_PER_SEC);
  }
  QSqlQuery q = store::run(session->db(), QStringLiteral("SELECT count(*) FROM te8errwa"));
  q.next();
  std::sort(tempos.begin(), tempos.end());
  std::sort(cpu.begin(), cpu.end());
  out << "consistency run: result " << resultado << ", " << q.value(0).toLongLong() << " findings rows, median of "
      << runs << " runs " << QString::number(tempos[tempos.size() / 2], 'f', 0) << " ms (best "
      << QString::number(tempos.front(), 'f', 0) << " ms), processor time "
      << QString::number(cpu[cpu.size() / 2], 'f', 0) << " ms\n";
  return 0;
}
