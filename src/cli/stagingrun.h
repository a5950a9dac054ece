// The structure analysis the commands that read a declaration file share (analyse, import): the
// file copied and loaded into the staging tables of the data folder, its faults printed as CSV.
#pragma once

#include "analysis/analiseestrutura.h"
#include "base/interaction.h"
#include "cli/command.h"

#include <QSqlDatabase>
#include <QString>

#include <optional>

namespace paveno::cli {

// Analyses the file into the staging tables. Returns the exit code the command ends with when the
// file did not load (the copy failed, its structural faults printed on the output, the analysis
// interrupted), or nothing when it loaded; the analysis' counts are in `result` either way. An
// import may divert the links it will take (see analysis::LinkDiversion).
std::optional<int> analyseIntoStaging(Context& ctx, QSqlDatabase db, const validation::ReferenceLookup& reference,
                                      app::Interaction& ui, const QString& path, bool previousYear, bool importMode,
                                      const QString& dataDir, analysis::Analise& result,
                                      analysis::LinkDiversion* diversion = nullptr);

}  // namespace paveno::cli
