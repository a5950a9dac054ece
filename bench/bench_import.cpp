// Import of a generated current-year declaration file into an empty declaration, analysis
// included: CPU time of the analysis alone and of the import that follows, peak memory, and the
// size of the declaration database the import leaves beside the size of the file.
// The file is written by bench_analise --write.
//
//   bench_import [--links N] [--establishments E]
#include "analysis/analiseestrutura.h"
#include "app/session.h"
#include "base/interaction.h"
#include "gen/usage.h"
#include "import/importacao.h"
#include "store/database.h"
#include "store/referencedata.h"
#include "store/schema.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>

using namespace paveno;
using bench::cpuSegundos;
using bench::picoMemoriaKb;

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QTextStream out(stdout);
  QString vinculos = QStringLiteral("100000");
  QString estabelecimentos = QStringLiteral("1");
  const QStringList args = app.arguments();
  for (int i = 1; i < args.size(); ++i) {
    if (args[i] == QLatin1String("--links") && i + 1 < args.size()) {
      vinculos = args[++i];
    } else if (args[i] == QLatin1String("--establishments") && i + 1 < args.size()) {
      estabelecimentos = args[++i];
    } else {
      out << "uso: bench_import [--links N] [--establishments E]\n";
      return 2;
    }
  }

  QTemporaryDir tmp;
  const QString pasta = tmp.filePath(QStringLiteral("dados"));
  QDir().mkpath(pasta);
  QFile::copy(QStringLiteral(PAVENO_BUILD_DIR "/dados/referencia.db"), pasta + QStringLiteral("/referencia.db"));
  {
    QSqlDatabase db = store::openDatabase(pasta + QStringLiteral("/paveno.db"), QStringLiteral("BENCH_NEW"), false);
    store::createDeclarationTables(db);
  }
  store::closeDatabase(QStringLiteral("BENCH_NEW"));
  const QString arquivo = tmp.filePath(QStringLiteral("Vetu2008_bench.dec"));
  if (QProcess::execute(QStringLiteral(PAVENO_BUILD_DIR "/bench/bench_analise"),
                        {QStringLiteral("--links"), vinculos, QStringLiteral("--establishments"), estabelecimentos,
                         QStringLiteral("--write"), arquivo}) != 0) {
    out << "não foi possível gerar o arquivo\n";
    return 1;
  }

  auto session = app::Session::open(pasta);
  const auto ref = store::MemoryReference::load(session->referenceDb());
  app::SilentInteraction ui;
  const long memoriaAntes = picoMemoriaKb();
  QElapsedTimer t;
  t.start();
  double cpu = cpuSegundos();
  analysis::TAnaliseEstrutura analise(session->db(), *ref, ui);
  const analysis::Analise r = analise.Analisar(arquivo, QStringLiteral("2008"), true, pasta);
  const qint64 analiseMs = t.restart();
  const double cpuAnalise = cpuSegundos() - cpu;
  if (r.resultado != analysis::kSucesso) {
    out << "a análise falhou: " << r.resultado << '\n';
    return 1;
  }

  t.restart();
  cpu = cpuSegundos();
  importacao::PedidoImportacao pedido;
  pedido.anoArquivo = QStringLiteral("2008");
  pedido.anoBase = QStringLiteral("2008");
  for (const auto& e : importacao::listarEstabelecimentos(session->db(), pedido.anoArquivo)) {
    pedido.escolhidos.push_back({e.inscricao, e.prefixo});
  }
  const importacao::ResultadoImportacao res = importacao::importar(session->db(), ui, pedido);
  const qint64 importacaoMs = t.elapsed();
  const double cpuImportacao = cpuSegundos() - cpu;

  // What the import leaves in the folder beside the file it read: the declaration's new rows,
  // not a second copy of them in the staging tables.
  const qint64 pastaDepois = QFileInfo(pasta + QStringLiteral("/paveno.db")).size();
  out << "vínculos no arquivo: " << r.vinculos << ", estabelecimentos: " << r.estabelecimentos << '\n'
      << "análise: " << analiseMs << " ms (CPU " << qRound(cpuAnalise * 1000) << " ms)\n"
      << "importação: " << importacaoMs << " ms (CPU " << qRound(cpuImportacao * 1000) << " ms), " << res.importados
      << " vínculos importados\n"
      << "análise e importação / análise (CPU): " << QString::number((cpuAnalise + cpuImportacao) / cpuAnalise, 'f', 2)
      << '\n'
      << "paveno.db depois da importação: " << pastaDepois / 1024 << " KB (arquivo importado "
      << QFileInfo(arquivo).size() / 1024 << " KB)\n"
      << "pico de memória: " << picoMemoriaKb() / 1024 << " MB (antes da análise " << memoriaAntes / 1024 << " MB)\n";
  return 0;
}
