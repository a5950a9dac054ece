#include "platform/stagedfile.h"

#include <QDir>
#include <QFileInfo>

#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace paveno::platform {
namespace {

QString systemError() { return QString::fromLocal8Bit(std::strerror(errno)); }

}  // namespace

StagedFile::~StagedFile() { discard(); }

QString StagedFile::temporaryPathOf(const QString& finalPath) {
  const QFileInfo info(finalPath);
  return info.dir().filePath(QLatin1Char('.') + info.fileName() + QStringLiteral(".gravando"));
}

// True when the open file is still the one the path names: a run may have renamed or removed
// it between our opening it and our taking its lock.
bool StagedFile::stillNamed() const {
  struct stat byPath {
  }, byHandle{};
  if (::stat(QFile::encodeName(file_.fileName()).constData(), &byPath) != 0) return false;
  if (::fstat(file_.handle(), &byHandle) != 0) return false;
  return byPath.st_dev == byHandle.st_dev && byPath.st_ino == byHandle.st_ino;
}

StagedFile::OpenResult StagedFile::open(const QString& finalPath) {
  discard();
  finalPath_ = finalPath;
  error_.clear();
  file_.setFileName(temporaryPathOf(finalPath));
  for (int attempt = 0; attempt < 3; ++attempt) {
    // Opened without truncating: the file may belong to a live run, whose bytes stay untouched
    // until the lock says it is gone.
    if (!file_.open(QIODevice::ReadWrite)) {
      error_ = file_.errorString();
      return OpenResult::Failed;
    }
    // An advisory lock the system drops when its process ends, however it ends.
    if (::flock(file_.handle(), LOCK_EX | LOCK_NB) != 0) {
      const bool busy = errno == EWOULDBLOCK;
      error_ = systemError();
      file_.close();
      return busy ? OpenResult::Busy : OpenResult::Failed;
    }
    if (!stillNamed()) {
      file_.close();
      continue;
    }
    if (!file_.resize(0)) {
      error_ = file_.errorString();
      discard();
      return OpenResult::Failed;
    }
    return OpenResult::Opened;
  }
  // The name kept changing under us: another run is busy with it.
  return OpenResult::Busy;
}

bool StagedFile::sync() {
  if (!file_.flush() || ::fsync(file_.handle()) != 0) {
    error_ = file_.error() != QFileDevice::NoError ? file_.errorString() : systemError();
    return false;
  }
  return true;
}

bool StagedFile::commit() {
  if (!file_.isOpen()) return false;
  // rename() replaces the final name in one step: a reader sees the old file or the whole new
  // one, never a part.
  if (std::rename(QFile::encodeName(file_.fileName()).constData(), QFile::encodeName(finalPath_).constData()) != 0) {
    error_ = systemError();
    discard();
    return false;
  }
  file_.close();  // releases the lock
  return true;
}

void StagedFile::discard() {
  if (!file_.isOpen()) return;
  // Removed before the lock goes, so no other run can take over a file about to vanish.
  QFile::remove(file_.fileName());
  file_.close();
}

}  // namespace paveno::platform
