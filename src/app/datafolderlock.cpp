/*
 * Builds the folder lock on an instance guard over the lock file inside that data folder.
 */
#include "app/datafolderlock.h"

#include <QDir>

namespace paveno::app {

DataFolderLock::DataFolderLock(const QString& dataDir)
    : guard_(platform::InstanceGuard::atFile(QDir(dataDir).filePath(QLatin1String(kDataFolderLockName)))) {}

}  // namespace paveno::app
