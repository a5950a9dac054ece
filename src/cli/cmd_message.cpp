// paveno-cli message CODE: prints the catalogue kind and text of a message code.
#include "app/session.h"
#include "cli/command.h"

namespace paveno::cli {
namespace {

int runMessage(Context& ctx) {
  if (ctx.args.size() != 1) {
    ctx.err << "uso: paveno-cli message CODIGO\n";
    return kExitUsage;
  }
  auto session = app::Session::open(ctx.dataDir.isEmpty() ? defaultDataDir() : ctx.dataDir);
  const auto entry = session->catalogue().find(ctx.args[0]);
  if (!entry) {
    ctx.err << app::missingMessageText(ctx.args[0]) << '\n';
    return kExitFindings;
  }
  ctx.out << entry->kind << ' ' << entry->text << '\n';
  return kExitOk;
}

const Registration reg({QStringLiteral("message"), QStringLiteral("CODIGO"),
                        QStringLiteral("mostra o tipo e o texto de uma mensagem do catálogo"), runMessage,
                        DataNeeds::Reference, false, /*writes=*/false});

}  // namespace
}  // namespace paveno::cli
