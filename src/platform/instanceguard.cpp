#include "platform/instanceguard.h"

#include <QCryptographicHash>
#include <QDir>

namespace paveno::platform {

InstanceGuard::InstanceGuard(const QString& name, const QString& lockDir) {
  // The guard's name may hold blanks and punctuation; the file name is derived from its hash.
  const QString dir = lockDir.isEmpty() ? QDir::tempPath() : lockDir;
  const QByteArray h = QCryptographicHash::hash(name.toUtf8(), QCryptographicHash::Sha1).toHex().left(16);
  lock_ =
      std::make_unique<QLockFile>(dir + QStringLiteral("/paveno-") + QString::fromLatin1(h) + QStringLiteral(".lock"));
  lock_->setStaleLockTime(0);  // only a dead owner makes a lock stale
}

InstanceGuard::~InstanceGuard() = default;

bool InstanceGuard::acquire() { return lock_->tryLock(0); }

bool InstanceGuard::held() const { return lock_->isLocked(); }

}  // namespace paveno::platform
