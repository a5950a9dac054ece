// One run at a time changes a data folder: the desktop program and every command that writes
// hold this lock for as long as they run, so two runs never mix their rows in the staging tables
// or collide in the middle of a transaction. Runs that only read take no lock and share the
// folder. The lock is the platform's instance guard named after the folder's canonical path; a
// lock whose run died is taken over.
#pragma once

#include "platform/instanceguard.h"

#include <QString>

namespace paveno::app {

inline const QString kPastaEmUso = QStringLiteral("a pasta de dados está em uso por outra execução");

class DataFolderLock {
 public:
  explicit DataFolderLock(const QString& dataDir);
  // True when this run now holds the folder; false while another live run holds it.
  bool acquire() { return guard_.acquire(); }

 private:
  platform::InstanceGuard guard_;
};

}  // namespace paveno::app
