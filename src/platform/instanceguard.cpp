#include "platform/instanceguard.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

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

namespace {

// A lock file that names no run (empty, as a power cut right after its creation leaves it, or
// holding garbage) and that no process keeps locked: nobody holds the guard, whatever its age. A
// live owner writes its name as it creates the file and keeps it locked while it lives.
bool namesNoLiveRun(QLockFile& lock, const QString& path) {
  qint64 pid = 0;
  QString host;
  QString app;
  if (lock.getLockInfo(&pid, &host, &app)) return false;  // a run's name: Qt judges it
  const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool free = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
  ::close(fd);  // (closing drops the test's own lock)
  return free;
}

}  // namespace

bool InstanceGuard::acquire() {
  failure_.clear();
  if (lock_->tryLock(0)) return true;
  if (lock_->error() == QLockFile::LockFailedError) {
    if (!namesNoLiveRun(*lock_, path_) || !lock_->removeStaleLockFile()) return false;
    if (lock_->tryLock(0)) return true;
    if (lock_->error() == QLockFile::LockFailedError) return false;
  }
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
