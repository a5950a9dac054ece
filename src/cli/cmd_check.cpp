// paveno-cli check: the consistency run over the declaration tables of the base year, as the
// verification wizard runs it, with the findings printed as CSV.
#include "app/session.h"
#include "base/sharedvalues.h"
#include "cli/cliinteraction.h"
#include "cli/command.h"
#include "cli/interruption.h"
#include "cli/onlyoption.h"
#include "consistency/engine.h"
#include "consistency/findingscsv.h"
#include "store/referencedata.h"

#include <QSet>

namespace paveno::cli {
namespace {

const char kUso[] = "uso: paveno-cli [--data PASTA] check [--only INSCRICAO:PREFIXO ...]\n";

int runCheck(Context& ctx) {
  OnlyOption somente;
  for (qsizetype i = 0; i < ctx.args.size(); ++i) {
    const QString& a = ctx.args[i];
    // An empty problem text means the argument was accepted; any argument other than --only is
    // refused with the usage text.
    const QString problema = a == u"--only" ? takeOnly(ctx.args, i, app::kAnoBaseTexto, somente)
                                            : QStringLiteral("argumento desconhecido: ") + a;
    if (!problema.isEmpty()) {
      ctx.err << "paveno-cli: " << problema << '\n' << kUso;
      return kExitUsage;
    }
  }
  // The chosen keys are turned into the same establishment key text the engine lists, so that they
  // can be matched against its order.
  QSet<QString> escolhidos;
  for (const store::EstablishmentKey& k : somente.keys) {
    escolhidos << consistency::chaveEstabelecimento(k.anBase, k.inscricao, k.prefixo);
  }

  auto session = app::Session::open(ctx.dataDir.isEmpty() ? defaultDataDir() : ctx.dataDir);
  const auto referencia = store::MemoryReference::load(session->referenceDb());

  consistency::OpcoesConsistencia opcoes;
  opcoes.ano = app::kAnoBase;
  // The run looks at the process's interruption token, so a cancel request stops it between steps.
  opcoes.cancelar = &interruptionToken();
  consistency::Selecao selecao;
  // Without --only, no selection is set and every establishment of the base year is checked.
  if (somente.given) {
    const QStringList ordem = consistency::estabelecimentosDaConsistencia(session->db(), opcoes);
    // An --only key naming no establishment of this run is refused before anything is checked.
    const QString faltando = missingEstablishment(somente, [&ordem](const store::EstablishmentKey& k) {
      return ordem.contains(consistency::chaveEstabelecimento(k.anBase, k.inscricao, k.prefixo));
    });
    if (!faltando.isEmpty()) {
      ctx.err << "paveno-cli: " << faltando << '\n';
      return kExitUsage;
    }
    // The selection holds one flag per establishment, in the engine's own order: true for the
    // chosen ones, false for the rest.
    for (const QString& chave : ordem) selecao.marcados << escolhidos.contains(chave);
    opcoes.selecao = &selecao;
  }

  CliInteraction ui(ctx.err);
  consistency::ExecutarConsistencia(ui, session->db(), *referencia, opcoes);
  const consistency::ResumoAchados resumo = consistency::imprimeAchadosCsv(session->db(), ctx.out);
  // Exits with the findings code only when the printed summary reports an error; warnings alone
  // still exit OK.
  return resumo.erro ? kExitFindings : kExitOk;
}

const Registration reg({QStringLiteral("check"), QStringLiteral("[--only INSCRICAO:PREFIXO ...]"),
                        QStringLiteral("verifica as inconsistências da declaração do ano-base e lista os "
                                       "erros e avisos em CSV"),
                        runCheck, DataNeeds::Everything, false, /*writes=*/true,
                        /*copiesReadOnlyFolder=*/true});

}  // namespace
}  // namespace paveno::cli
