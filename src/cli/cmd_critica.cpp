// paveno-cli critica NOME [ARG ...]: runs one field critic on stored texts and prints its answer,
// so that support staff can explain a refusal and tests can drive the critics from outside.
#include "cli/command.h"
#include "consistency/criticcatalogue.h"
#include "platform/paths.h"
#include "store/database.h"
#include "store/referencedata.h"

#include <QDir>

namespace paveno::cli {
namespace {

constexpr char kConexao[] = "PAVENO_CLI_CRITICA";

void listaCriticas(QTextStream& out) {
  for (const validation::CriticaInfo& c : consistency::criticas()) {
    out << c.nome << ' ' << c.argumentos << (c.usaReferencia ? "  [tabelas]" : "") << '\n';
  }
}

// The reference lists of the data folder, read once and closed again.
std::unique_ptr<store::MemoryReference> carregaReferencia(const QString& pasta) {
  const QString arquivo = QDir(pasta).filePath(QLatin1String(platform::kReferenceDbName));
  const QString conexao = QLatin1String(kConexao);
  std::unique_ptr<store::MemoryReference> ref;
  try {
    ref = store::MemoryReference::load(store::openDatabase(arquivo, conexao, true));
  } catch (...) {
    store::closeDatabase(conexao);
    throw;
  }
  store::closeDatabase(conexao);
  return ref;
}

int runCritica(Context& ctx) {
  if (ctx.args.isEmpty()) {
    ctx.err << "uso: paveno-cli [--data PASTA] critica NOME [ARGUMENTO ...]\n"
            << "     paveno-cli critica --lista\n";
    return kExitUsage;
  }
  if (ctx.args.first() == QLatin1String("--lista")) {
    listaCriticas(ctx.out);
    return kExitOk;
  }
  const validation::CriticaInfo* critica = consistency::encontraCritica(ctx.args.first());
  if (!critica) {
    ctx.err << "paveno-cli critica: crítica desconhecida: " << ctx.args.first()
            << " (veja paveno-cli critica --lista)\n";
    return kExitUsage;
  }
  const QStringList argumentos = ctx.args.mid(1);
  // Critics that read no table run without a data folder.
  store::MemoryReference vazia;
  std::unique_ptr<store::MemoryReference> lida;
  if (critica->usaReferencia) {
    // Only a critic that reads the lists needs them; an empty or incomplete list would answer
    // "0000" for every code.
    if (!requireDataFolder(ctx, DataNeeds::Reference)) return kExitUsage;
    lida = carregaReferencia(ctx.dataDir.isEmpty() ? defaultDataDir() : ctx.dataDir);
  }
  const auto resultado = validation::executaCritica(*critica, argumentos, lida ? *lida : vazia);
  if (!resultado.erro.isEmpty()) {
    ctx.err << "paveno-cli critica: " << resultado.erro << '\n';
    return kExitUsage;
  }
  ctx.out << resultado.codigo << '\n';
  return kExitOk;
}

const Registration reg({QStringLiteral("critica"), QStringLiteral("NOME [ARGUMENTO ...] | --lista"),
                        QStringLiteral("executa uma crítica de campo sobre os valores gravados e "
                                       "mostra o código da resposta"),
                        runCritica, DataNeeds::Nothing,
                        /*literalAfterFirst=*/true, /*writes=*/false});

}  // namespace
}  // namespace paveno::cli
