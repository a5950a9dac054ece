// Keeping the data folder usable: the start-up check that everything the program needs is
// there.
#pragma once

#include <QString>
#include <QStringList>

namespace paveno::app {

// The files and tables the program cannot start without, in the order they are checked;
// empty when everything is present.
QStringList missingRequiredFiles(const QString& dataDir);
inline bool requiredFilesPresent(const QString& dataDir) { return missingRequiredFiles(dataDir).isEmpty(); }

inline const QString kFaltamArquivos =
    QStringLiteral("Faltam arquivos para execução do sistema. Instale novamente o PAVENO.");

}  // namespace paveno::app
