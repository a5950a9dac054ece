#include "platform/instanceguard.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <cerrno>
#include <cstring>

namespace paveno::platform {

QString userRuntimeDir() {
  // XDG_RUNTIME_DIR, or a private folder Qt makes for the user (mode 0700) when it is unset.
  QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
  if (dir.isEmpty()) dir = QDir::homePath();
  return dir;
}

InstanceGuard::InstanceGuard(const QString& name, const QString& lockDir) {
  // The guard's name may hold blanks and punctuation; the file name is derived from its hash.
  const QString dir = lockDir.isEmpty() ? userRuntimeDir() : lockDir;
  const QByteArray h = QCryptographicHash::hash(name.toUtf8(), QCryptographicHash::Sha1).toHex().left(16);
  setFile(dir + QStringLiteral("/paveno-") + QString::fromLatin1(h) + QStringLiteral(".lock"));
}

InstanceGuard InstanceGuard::atFile(const QString& filePath) {
  InstanceGuard guard;
  guard.setFile(filePath);
  return guard;
}

void InstanceGuard::setFile(const QString& filePath) {
  path_ = filePath;
  lock_ = std::make_unique<QLockFile>(filePath);
  lock_->setStaleLockTime(0);  // only a dead owner makes a lock stale
}

InstanceGuard::~InstanceGuard() = default;
InstanceGuard::InstanceGuard(InstanceGuard&&) noexcept = default;
InstanceGuard& InstanceGuard::operator=(InstanceGuard&&) noexcept = default;

bool InstanceGuard::acquire() {
  failure_.clear();
  if (lock_->tryLock(0)) return true;
  if (lock_->error() == QLockFile::LockFailedError) return false;
  // Not another copy: the file could not be made or read. Say which and why, so nobody waits for
  // a copy that does not run.
  const QFileInfo info(path_);
  QString reason;
  if (!info.absoluteDir().exists()) {
    reason = QStringLiteral("a pasta %1 não existe").arg(QDir::toNativeSeparators(info.absolutePath()));
  } else if (lock_->error() == QLockFile::PermissionError) {
    reason = QStringLiteral("sem permissão de gravar na pasta ou de ler o arquivo");
  } else {
    reason = QStringLiteral("erro do sistema (%1)").arg(QString::fromLocal8Bit(std::strerror(errno)));
  }
  failure_ =
      QStringLiteral("Não foi possível criar o arquivo de trava %1: %2.").arg(QDir::toNativeSeparators(path_), reason);
  return false;
}

bool InstanceGuard::held() const { return lock_->isLocked(); }

}  // namespace paveno::platform
