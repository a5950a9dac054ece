#include "app/upkeep.h"

#include "platform/paths.h"
#include "store/database.h"
#include "store/schema.h"
#include "store/tabledef.h"

#include <QDir>
#include <QFileInfo>

namespace paveno::app {

namespace {

// Opens a database only to look at its tables; the connection is gone when this returns.
QStringList missingTables(const QString& path, const QStringList& tables) {
  const QString connection = QStringLiteral("PAVENO_CHECK");
  QStringList missing;
  try {
    QSqlDatabase db = store::openDatabase(path, connection, true);
    for (const QString& t : tables) {
      if (!store::tableExists(db, t)) missing << t;
    }
  } catch (const std::exception&) {
    missing = tables;
  }
  store::closeDatabase(connection);
  return missing;
}

}  // namespace

QStringList missingRequiredFiles(const QString& dataDir) {
  const QDir dir(dataDir);
  QStringList missing;
  const QString declaration = dir.filePath(QLatin1String(platform::kDeclarationDbName));
  const QString reference = dir.filePath(QLatin1String(platform::kReferenceDbName));
  if (!QFileInfo::exists(declaration)) return {QLatin1String(platform::kDeclarationDbName)};
  if (!QFileInfo::exists(reference)) return {QLatin1String(platform::kReferenceDbName)};
  QStringList declarationTables;
  for (const store::TableDef* t : store::declarationTables()) {
    declarationTables << QLatin1StringView(t->name);
  }
  QStringList referenceTables;
  for (const store::TableDef* t : store::referenceTables()) {
    referenceTables << QLatin1StringView(t->name);
  }
  missing << missingTables(declaration, declarationTables) << missingTables(reference, referenceTables);
  return missing;
}

}  // namespace paveno::app
