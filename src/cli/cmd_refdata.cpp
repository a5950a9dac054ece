// paveno-cli refdata import TABELA ARQUIVO.csv: replaces a reference list (union entities,
// invalid PIS numbers, or any other) with an office's own file, all lines or none.
#include "cli/command.h"
#include "platform/paths.h"
#include "store/database.h"
#include "store/indexes.h"
#include "store/refimport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace paveno::cli {
namespace {

// Replaces one reference table of the folder's reference database with the lines of a CSV file.
// runRefdata checks the subcommand and the argument count, then finds the table by name among
// store::referenceTables. It makes sure the path is a readable regular file and hands the open
// file to importReferenceFile. On success it prints the row count; otherwise it prints the
// loader's error and states that the table was not changed.
const QString kUsage = QStringLiteral("uso: paveno-cli refdata import TABELA ARQUIVO.csv");

QString tableNames() {
  QStringList names;
  // The names are joined for the message that answers an unknown table name.
  for (const store::TableDef* t : store::referenceTables()) names << QLatin1StringView(t->name);
  return names.join(QStringLiteral(", "));
}

int runRefdata(Context& ctx) {
  if (ctx.args.size() != 3 || ctx.args[0] != QLatin1String("import")) {
    ctx.err << kUsage << '\n';
    return kExitUsage;
  }
  const store::TableDef* table = store::findReferenceTable(ctx.args[1]);
  if (!table) {
    ctx.err << "paveno-cli: tabela de referência desconhecida: " << ctx.args[1] << "\n"
            << "tabelas: " << tableNames() << '\n';
    return kExitUsage;
  }
  // Only a regular file: a pipe would block the import and a device never end.
  const QFileInfo info(ctx.args[2]);
  // A path that does not exist passes this check and is reported by the open below, with QFile's
  // error text.
  if (info.exists() && !info.isFile()) {
    ctx.err << "paveno-cli: " << ctx.args[2] << " não é um arquivo comum\n";
    return kExitUsage;
  }
  QFile csv(ctx.args[2]);
  if (!csv.open(QIODevice::ReadOnly)) {
    ctx.err << "paveno-cli: não foi possível ler " << ctx.args[2] << ": " << csv.errorString() << '\n';
    return kExitUsage;
  }
  const QString dataDir = ctx.dataDir.isEmpty() ? defaultDataDir() : ctx.dataDir;
  // The reference database is addressed by its file path in the data folder, not through a
  // session.
  const QString path = QDir(dataDir).filePath(QLatin1String(platform::kReferenceDbName));
  const store::LoadResult result = store::importReferenceFile(path, *table, &csv);
  if (!result.ok) {
    ctx.err << QFileInfo(ctx.args[2]).fileName() << ": " << result.error << '\n'
            << "Arquivo recusado; a tabela " << QLatin1StringView(table->name) << " não foi alterada.\n";
    // A refused file exits with kExitFindings, while wrong arguments or an unreadable file exit
    // with kExitUsage.
    return kExitFindings;
  }
  ctx.out << result.rows << " linhas gravadas na tabela " << QLatin1StringView(table->name) << ".\n";
  return kExitOk;
}

const Registration reg({QStringLiteral("refdata"), QStringLiteral("import TABELA ARQUIVO.csv"),
                        QStringLiteral("substitui uma tabela de referência por uma lista do escritório "
                                       "(todas as linhas conferidas; uma linha errada recusa o arquivo)"),
                        runRefdata, DataNeeds::Reference});

}  // namespace
}  // namespace paveno::cli
