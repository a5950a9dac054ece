// paveno-cli analyse [--previous-year] [--import] FILE: the structure analysis of a
// declaration file, with its fault rows as CSV. Without --data it works in a temporary data
// folder seeded from the shipped reference data, so the user's declaration is never touched.
#include "analysis/analiseestrutura.h"
#include "analysis/faulttable.h"
#include "app/session.h"
#include "base/sharedvalues.h"
#include "cli/cliinteraction.h"
#include "cli/command.h"
#include "cli/interruption.h"
#include "cli/stagingrun.h"
#include "consistency/engine.h"
#include "consistency/findingscsv.h"
#include "platform/paths.h"
#include "store/csv.h"
#include "store/database.h"
#include "store/referencedata.h"
#include "store/schema.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <memory>

namespace paveno::cli {
namespace {

const QString kUsage = QStringLiteral("uso: paveno-cli analyse [--data PASTA] [--previous-year] [--import] ARQUIVO");

// The shipped reference database: beside the program, else in the default data folder.
QString referenciaDistribuida() {
  const QString beside =
      QDir(platform::executableDir()).filePath(QStringLiteral("dados/") + QLatin1String(platform::kReferenceDbName));
  if (QFileInfo::exists(beside)) return beside;
  return QDir(platform::defaultDataDir()).filePath(QLatin1String(platform::kReferenceDbName));
}

// A data folder of its own: a copy of the reference database and an empty declaration one.
bool prepararPastaTemporaria(const QString& pasta, QTextStream& err) {
  const QString origem = referenciaDistribuida();
  const QString destino = QDir(pasta).filePath(QLatin1String(platform::kReferenceDbName));
  if (!QFile::copy(origem, destino)) {
    err << "paveno-cli: dados de referência não encontrados: " << origem << '\n';
    return false;
  }
  QFile(destino).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  const QString conexao = QStringLiteral("PAVENO_CLI_ANALYSE_NEW");
  {
    QSqlDatabase db =
        store::openDatabase(QDir(pasta).filePath(QLatin1String(platform::kDeclarationDbName)), conexao, false);
    store::createDeclarationTables(db);
  }
  store::closeDatabase(conexao);
  return true;
}

int runAnalyse(Context& ctx) {
  bool anterior = false;
  bool importacao = false;
  QString arquivo;
  for (const QString& a : ctx.args) {
    if (a == QLatin1String("--previous-year")) {
      anterior = true;
    } else if (a == QLatin1String("--import")) {
      importacao = true;
    } else if (a.startsWith(QLatin1String("--")) || !arquivo.isEmpty()) {
      ctx.err << kUsage << '\n';
      return kExitUsage;
    } else {
      arquivo = a;
    }
  }
  if (arquivo.isEmpty()) {
    ctx.err << kUsage << '\n';
    return kExitUsage;
  }
  const QFileInfo info(arquivo);
  if (!info.exists()) {
    ctx.err << "paveno-cli: arquivo não encontrado: " << arquivo << '\n';
    return kExitUsage;
  }
  {
    QFile f(arquivo);
    if (!info.isFile() || !f.open(QIODevice::ReadOnly)) {
      ctx.err << "paveno-cli: não foi possível ler " << arquivo << (info.isFile() ? ": " + f.errorString() : QString())
              << '\n';
      return kExitUsage;
    }
  }

  // Declared before the session so that the folder outlives the connections to it.
  std::unique_ptr<QTemporaryDir> temporaria;
  QString pasta = ctx.dataDir;
  // A data folder given by the person must hold the reference lists; its declaration database
  // is created when absent, since the analysis is what starts a declaration there.
  // Its own temporary folder is nobody else's; a folder given is locked like any writer's.
  if (!pasta.isEmpty() && (!lockDataFolder(ctx) || !requireDataFolder(ctx, DataNeeds::Reference))) return kExitUsage;
  if (pasta.isEmpty()) {
    temporaria = std::make_unique<QTemporaryDir>();
    if (!temporaria->isValid() || !prepararPastaTemporaria(temporaria->path(), ctx.err)) return kExitUsage;
    pasta = temporaria->path();
  }
  auto session = app::Session::open(pasta);
  const auto referencia = store::MemoryReference::load(session->referenceDb());
  CliInteraction ui(ctx.err);
  analysis::Analise r;
  if (const auto fim = analyseIntoStaging(ctx, session->db(), *referencia, ui, info.absoluteFilePath(), anterior,
                                          importacao, pasta, r)) {
    return *fim;
  }
  ctx.out << "estabelecimentos: " << r.estabelecimentos << '\n' << "vinculos: " << r.vinculos << '\n';

  // A sound structure goes on to the consistency check of what was loaded, as the analyser
  // wizard does: responsible rules on, the file produced elsewhere.
  consistency::OpcoesConsistencia opcoes;
  opcoes.staging = true;
  opcoes.criticaResponsavel = true;
  opcoes.analiseArquivo = true;
  opcoes.cancelar = &interruptionToken();
  consistency::ExecutarConsistencia(ui, session->db(), *referencia, opcoes);
  const consistency::ResumoAchados resumo = consistency::imprimeAchadosCsv(session->db(), ctx.out);
  return resumo.erro ? kExitFindings : kExitOk;
}

const Registration reg({QStringLiteral("analyse"), QStringLiteral("[--previous-year] [--import] ARQUIVO"),
                        QStringLiteral("analisa a estrutura de um arquivo de declaração e o carrega nas tabelas "
                                       "temporárias (sem --data, numa pasta de dados temporária)"),
                        runAnalyse, DataNeeds::Nothing, false, /*writes=*/false});

}  // namespace
}  // namespace paveno::cli
