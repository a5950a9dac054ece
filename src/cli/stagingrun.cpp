/*
 * Builds the analysis with the process's interruption token and the given diversion, and runs it
 * for the current base year. Its outcome is then mapped to an exit code in a fixed order: failed
 * copy, structural faults, interruption.
 */
#include "cli/stagingrun.h"

#include "analysis/faulttable.h"
#include "base/sharedvalues.h"
#include "cli/interruption.h"
#include "store/csv.h"

namespace paveno::cli {

std::optional<int> analyseIntoStaging(Context& ctx, QSqlDatabase db, const validation::ReferenceLookup& reference,
                                      app::Interaction& ui, const QString& path, bool previousYear, bool importMode,
                                      const QString& dataDir, analysis::Analise& result,
                                      analysis::LinkDiversion* diversion) {
  analysis::TAnaliseEstrutura analise(db, reference, ui);
  analise.setCancelamento(&interruptionToken());
  analise.setDesvio(diversion);
  analise.setVersaoLayout(previousYear ? declfile::LayoutVersion::PreviousYear : declfile::LayoutVersion::Current);
  result = analise.Analisar(path, app::kAnoBaseTexto, importMode, dataDir);
  if (result.copiaFalhou) return kExitUsage;  // the message is already out
  if (result.resultado == analysis::kFalhaEstrutura) {
    ctx.out << "AnBase,CoMsg,Sequencia,InscricaoPrefixo,TipoCampo,PosicaoInicial,Conteudo\n";
    // Each fault row read back from the database is written in the header's column order.
    for (const analysis::LinhaFalha& l : analysis::lerFalhas(db)) {
      ctx.out << store::escapedCsvLine(
                     {l.AnBase, l.CoMsg, l.Sequencia, l.InscricaoPrefixo, l.TipoCampo, l.PosicaoInicial, l.Conteudo})
              << '\n';
    }
    return kExitFindings;
  }
  if (result.resultado == analysis::kInterrompida) {
    ctx.err << "paveno-cli: análise interrompida\n";
    return kExitUsage;
  }
  // nullopt means the file loaded and the command goes on with result.
  return std::nullopt;
}

}  // namespace paveno::cli
