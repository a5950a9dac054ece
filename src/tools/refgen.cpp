// Build step: turns data/reference/*.csv into the reference database and lays out an empty
// declaration database, so the program runs straight from the build tree.
#include "store/database.h"
#include "store/indexes.h"
#include "store/refload.h"
#include "store/schema.h"
#include "store/tabledef.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTextStream>

#include <cstdio>

using namespace paveno::store;

namespace {

int fail(const QString& message) {
  QTextStream(stderr) << "paveno-refgen: " << message << Qt::endl;
  return 1;
}

QString findCsv(const QDir& dir, const QString& table) {
  for (const QString& name : dir.entryList({QStringLiteral("*.csv")}, QDir::Files)) {
    if (name.chopped(4).compare(table, Qt::CaseInsensitive) == 0) return dir.filePath(name);
  }
  return {};
}

// Builds into out.tmp and renames it over out only after every table has loaded, so a failed run
// returns before out is removed. Journal mode DELETE leaves no write-ahead files beside the
// finished database.
int buildReference(const QString& csvDir, const QString& out) {
  const QString tmp = out + QStringLiteral(".tmp");
  QFile::remove(tmp);
  {
    QSqlDatabase db = openDatabase(tmp, QStringLiteral("refgen"), false);
    run(db, QStringLiteral("pragma journal_mode=DELETE")).finish();
    for (const TableDef* table : referenceTables()) {
      const QString path = findCsv(QDir(csvDir), QLatin1StringView(table->name));
      if (path.isEmpty())
        return fail(QStringLiteral("missing %1.csv in %2").arg(QLatin1StringView(table->name), csvDir));
      QFile file(path);
      if (!file.open(QIODevice::ReadOnly)) return fail(QStringLiteral("cannot read ") + path);
      const LoadResult r = replaceFromCsv(db, *table, &file);
      if (!r.ok) return fail(path + QStringLiteral(": ") + r.error);
    }
    createMissingIndexes(db, DatabaseFile::Reference);
  }
  // The inner block has already dropped its QSqlDatabase copy, so the connection can be removed
  // and the file closed before it is renamed.
  closeDatabase(QStringLiteral("refgen"));
  QFile::remove(out);
  if (!QFile::rename(tmp, out)) return fail(QStringLiteral("cannot write ") + out);
  return 0;
}

int ensureDeclaration(const QString& path) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  {
    QSqlDatabase db = openDatabase(path, QStringLiteral("refgen"), false);
    // A database that already holds BD8Emp is upgraded first; a new one only gets its tables
    // created.
    if (tableExists(db, QStringLiteral("BD8Emp"))) upgradeSchema(db);
    createDeclarationTables(db);
  }
  closeDatabase(QStringLiteral("refgen"));
  return 0;
}

}  // namespace

// Takes only two command forms; any other word or argument count prints the usage line and exits
// with status 1, and an exception from the store becomes its message and status 1.
int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList args = app.arguments();
  try {
    if (args.size() == 4 && args[1] == QLatin1String("reference")) return buildReference(args[2], args[3]);
    if (args.size() == 3 && args[1] == QLatin1String("declaration")) return ensureDeclaration(args[2]);
  } catch (const std::exception& e) {
    return fail(QString::fromUtf8(e.what()));
  }
  return fail(QStringLiteral("usage: paveno-refgen reference CSVDIR OUT.db | declaration DB"));
}
