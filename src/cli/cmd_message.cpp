// paveno-cli message CODE: prints the catalogue kind and text of a message code.
#include "base/messages.h"
#include "cli/command.h"
#include "platform/paths.h"
#include "store/database.h"
#include "store/referencedata.h"

#include <QDir>

namespace paveno::cli {
namespace {

int runMessage(Context& ctx) {
  if (ctx.args.size() != 1) {
    ctx.err << "uso: paveno-cli message CODIGO\n";
    return kExitUsage;
  }
  // Only the reference database: a reader leaves the declaration database alone, and does not
  // create one in a folder that has none.
  const QString folder = ctx.dataDir.isEmpty() ? defaultDataDir() : ctx.dataDir;
  const QString connection = QStringLiteral("PAVENO_CLI_MESSAGE");
  app::MessageCatalogue catalogue;
  try {
    catalogue = store::loadMessageCatalogue(
        store::openDatabase(QDir(folder).filePath(QLatin1String(platform::kReferenceDbName)), connection, true));
  } catch (...) {
    store::closeDatabase(connection);
    throw;
  }
  store::closeDatabase(connection);
  const auto entry = catalogue.find(ctx.args[0]);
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
