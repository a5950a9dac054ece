#include "app/datafolderlock.h"

#include <QFileInfo>

namespace paveno::app {
namespace {

// The same folder reached by another spelling (a relative path, a link) is the same folder.
QString folderKey(const QString& dataDir) {
  const QFileInfo info(dataDir);
  const QString canonical = info.canonicalFilePath();
  return QStringLiteral("pasta de dados ") + (canonical.isEmpty() ? info.absoluteFilePath() : canonical);
}

}  // namespace

DataFolderLock::DataFolderLock(const QString& dataDir) : guard_(folderKey(dataDir)) {}

}  // namespace paveno::app
