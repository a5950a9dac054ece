// paveno-cli import [--previous-year] [--only INSCRICAO:PREFIXO ...] FILE: the establishments of
// a declaration file (all, or those named) imported into the declaration of the data folder,
// then the rows of te8imp as CSV.
#include "analysis/analiseestrutura.h"
#include "analysis/faulttable.h"
#include "app/session.h"
#include "base/sharedvalues.h"
#include "base/valueformat.h"
#include "cli/cliinteraction.h"
#include "cli/command.h"
#include "cli/interruption.h"
#include "cli/onlyoption.h"
#include "cli/stagingrun.h"
#include "import/importacao.h"
#include "store/csv.h"
#include "store/database.h"
#include "store/referencedata.h"
#include "store/schema.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <memory>

namespace paveno::cli {
namespace {

const QString kUsage =
    QStringLiteral("uso: paveno-cli [--data PASTA] import [--previous-year] [--only INSCRICAO:PREFIXO ...] ARQUIVO");

int runImport(Context& ctx) {
  bool anterior = false;
  OnlyOption only;
  QString arquivo;
  QStringList args = ctx.args;
  // The file is always the last argument: the values of --only run up to the next option.
  if (!args.isEmpty() && !args.last().startsWith(QLatin1String("--"))) arquivo = args.takeLast();
  // The file year decides which year --only names; it is known once --previous-year is read.
  anterior = args.removeAll(QStringLiteral("--previous-year")) > 0;
  const QString anoArquivo = anterior ? QString::number(app::kAnoAnterior) : app::kAnoBaseTexto;
  for (qsizetype i = 0; i < args.size(); ++i) {
    if (args[i] == QLatin1String("--only")) {
      const QString problema = takeOnly(args, i, anoArquivo, only);
      if (!problema.isEmpty()) {
        ctx.err << "paveno-cli: " << problema << '\n' << kUsage << '\n';
        return kExitUsage;
      }
    } else {
      ctx.err << "paveno-cli: argumento inesperado: " << args[i] << '\n' << kUsage << '\n';
      return kExitUsage;
    }
  }
  if (arquivo.isEmpty()) {
    ctx.err << kUsage << '\n';
    return kExitUsage;
  }
  const QFileInfo info(arquivo);
  {
    QFile f(arquivo);
    if (!info.isFile() || !f.open(QIODevice::ReadOnly)) {
      ctx.err << "paveno-cli: não foi possível ler " << arquivo << (info.isFile() ? ": " + f.errorString() : QString())
              << '\n';
      return kExitUsage;
    }
  }

  const QString pasta = ctx.dataDir.isEmpty() ? defaultDataDir() : ctx.dataDir;
  auto session = app::Session::open(pasta);
  const auto referencia = store::MemoryReference::load(session->referenceDb());
  CliInteraction ui(ctx.err);
  // Analysis, load and import are one transaction: the staging rows live only inside it, so they
  // are never made durable nor checkpointed on their own, the import's copies take the pages the
  // copied rows free, and a run that stops anywhere (a refusal, Ctrl+C, a kill) leaves the
  // folder as it found it.
  store::Transaction tx(session->db());
  // The choice is known before the file is read: the links of a current-year file go straight
  // into the declaration as they load, where the import would copy them unchanged.
  const auto escolhido = [&only](const QString& inscricao, const QString& prefixo) {
    // The wizard cannot tick an establishment whose prefix has less than two characters.
    return importacao::prefixoImportavel(prefixo) &&
           (!only.given || std::any_of(only.keys.begin(), only.keys.end(), [&](const auto& k) {
             return k.inscricao == inscricao && k.prefixo == prefixo;
           }));
  };
  std::unique_ptr<importacao::CargaDireta> direta;
  if (!anterior) direta = std::make_unique<importacao::CargaDireta>(session->db(), app::kAnoBaseTexto, escolhido);
  analysis::Analise r;
  if (const auto fim = analyseIntoStaging(ctx, session->db(), *referencia, ui, info.absoluteFilePath(), anterior, true,
                                          pasta, r, direta.get())) {
    // A file refused for its structure keeps its faults for the report, as the analysis does.
    if (r.resultado == analysis::kFalhaEstrutura || r.copiaFalhou) tx.commit();
    return *fim;
  }
  if (!anterior && importacao::arquivoAntecipacao(session->db())) {
    ctx.err << "paveno-cli: " << importacao::textoAntecipacao() << '\n';
    return kExitUsage;
  }

  const std::vector<importacao::EntradaLista> lista = importacao::listarEstabelecimentos(session->db(), anoArquivo);
  const auto noArquivo = [&lista](const store::EstablishmentKey& k) {
    return std::any_of(lista.begin(), lista.end(),
                       [&k](const auto& e) { return e.inscricao == k.inscricao && e.prefixo == k.prefixo; });
  };
  const QString falta = missingEstablishment(only, noArquivo);
  if (!falta.isEmpty()) {
    ctx.err << "paveno-cli: " << falta << " (no arquivo)\n";
    return kExitUsage;
  }
  importacao::PedidoImportacao pedido;
  pedido.anoArquivo = anoArquivo;
  pedido.anoBase = app::kAnoBaseTexto;
  pedido.anoAnterior = anterior;
  pedido.cancelar = &interruptionToken();
  pedido.direta = direta.get();
  for (const importacao::EntradaLista& e : lista) {
    const bool nomeado = !only.given || std::any_of(only.keys.begin(), only.keys.end(), [&e](const auto& k) {
      return k.inscricao == e.inscricao && k.prefixo == e.prefixo;
    });
    if (!nomeado) continue;
    if (!escolhido(e.inscricao, e.prefixo)) {
      // Masked as the screens show it; --only reads it back with or without the mask.
      ctx.err << "paveno-cli: estabelecimento não importado, prefixo inválido: "
              << app::inscriptionForDisplay(e.inscricao, e.tipo) << ':' << e.prefixo << '\n';
      continue;
    }
    pedido.escolhidos.push_back({e.inscricao, e.prefixo});
  }
  if (pedido.escolhidos.empty()) {
    ctx.err << "paveno-cli: nenhum estabelecimento a importar\n";
    return kExitFindings;
  }
  const importacao::ResultadoImportacao res = importacao::importar(session->db(), ui, pedido);
  if (res.interrompida) {
    ctx.err << "paveno-cli: importação interrompida; a declaração não foi alterada\n";
    return kExitUsage;
  }
  tx.commit();
  store::reclaimFreePages(session->db());
  ctx.out << "AnBase,CoCgcCeiEstabelecimento,NuPrefixoEstabelecimento,CoCgcVinculado,InInscrEstabelecimento,"
             "NuVinculosEstabelecimento,NuTotalDesligados,NuTotalDuplicados,NuTotalImportados,CoImp,Seq\n";
  for (const QStringList& linha : importacao::linhasImportacao(session->db())) {
    ctx.out << store::escapedCsvLine(linha) << '\n';
  }
  return kExitOk;
}

const Registration reg({QStringLiteral("import"),
                        QStringLiteral("[--previous-year] [--only INSCRICAO:PREFIXO ...] ARQUIVO"),
                        QStringLiteral("importa os estabelecimentos de um arquivo de declaração (do ano-base ou do "
                                       "anterior) para a declaração e lista o resumo da importação"),
                        runImport, DataNeeds::Everything, false, /*writes=*/true});

}  // namespace
}  // namespace paveno::cli
