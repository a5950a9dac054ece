// One run at a time changes a data folder: the desktop program and every command that writes
// hold this lock for as long as they run, so two runs never mix their rows in the staging tables
// or collide in the middle of a transaction. Runs that only read take no lock and share the
// folder. The lock file lives in the data folder itself, so every run that uses the folder sees
// it, whatever its temporary folder or the machine it runs on; a lock whose run died is taken
// over.
#pragma once

#include "platform/instanceguard.h"

#include <QString>

namespace paveno::app {

inline const QString kPastaEmUso = QStringLiteral("a pasta de dados está em uso por outra execução");

// The lock file's name inside the data folder (hidden: the file dialogs do not list it).
inline constexpr char kDataFolderLockName[] = ".paveno-em-uso.lock";

class DataFolderLock {
 public:
  explicit DataFolderLock(const QString& dataDir);
  // True when this run now holds the folder; false while another live run holds it, or when the
  // lock could not be made (failure() then says why).
  bool acquire() { return guard_.acquire(); }
  QString failure() const { return guard_.failure(); }
  // What to tell the person after a refusal: that another run holds the folder, or why the lock
  // could not be made.
  QString refusal() const { return failure().isEmpty() ? kPastaEmUso : failure(); }

 private:
  platform::InstanceGuard guard_;
};

}  // namespace paveno::app
