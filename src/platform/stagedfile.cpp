#include "platform/stagedfile.h"

#include "platform/writefailure.h"

#include <QDir>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace paveno::platform {
namespace {

QString systemError() { return QString::fromLocal8Bit(std::strerror(errno)); }

QString notOursText(const QString& temporaryPath) {
  return QStringLiteral("o nome temporário \"") + QDir::toNativeSeparators(temporaryPath) +
         QStringLiteral(
             "\" está ocupado por um link ou por um arquivo que não foi deixado por esta aplicação; "
             "remova-o e tente de novo");
}

struct OwnFile {
  int fd = -1;
  bool refused = false;  // something else than a file of ours stands at the name
  QString why;
};

// Opens the path for reading and writing only when it is a plain file of this user with no
// other name: never through a link (the check is made on what was opened, so a name swapped
// between a look and the opening changes nothing), and without waiting on a FIFO or a device.
OwnFile openOwnFile(const QString& path, bool create) {
  OwnFile r;
  const QByteArray name = QFile::encodeName(path);
  r.fd = ::open(name.constData(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | (create ? O_CREAT : 0), 0666);
  if (r.fd < 0) {
    r.refused = errno == ELOOP;
    r.why = r.refused ? notOursText(path) : systemError();
    return r;
  }
  struct stat st {};
  if (::fstat(r.fd, &st) != 0) {
    r.why = systemError();
  } else if (!S_ISREG(st.st_mode) || st.st_nlink != 1 || st.st_uid != ::geteuid()) {
    r.refused = true;
    r.why = notOursText(path);
  } else {
    const int flags = ::fcntl(r.fd, F_GETFL);
    if (flags != -1 && ::fcntl(r.fd, F_SETFL, flags & ~O_NONBLOCK) == 0) return r;
    r.why = systemError();
  }
  ::close(r.fd);
  r.fd = -1;
  return r;
}

// True when the path still names the open file (not a link or another file put in its place).
bool namesHandle(const QString& path, int fd) {
  struct stat byPath {
  }, byHandle{};
  if (::lstat(QFile::encodeName(path).constData(), &byPath) != 0) return false;
  if (::fstat(fd, &byHandle) != 0) return false;
  return byPath.st_dev == byHandle.st_dev && byPath.st_ino == byHandle.st_ino;
}

}  // namespace

StagedFile::~StagedFile() { discard(); }

QString StagedFile::temporaryPathOf(const QString& finalPath) {
  const QFileInfo info(finalPath);
  return info.dir().filePath(QLatin1Char('.') + info.fileName() + QStringLiteral(".gravando"));
}

// True when the open file is still the one the path names: a run may have renamed or removed
// it between our opening it and our taking its lock.
bool StagedFile::stillNamed() const { return namesHandle(temporaryPath(), file_.handle()); }

void StagedFile::close() {
  file_.close();
  opened_ = false;
}

StagedFile::OpenResult StagedFile::open(const QString& finalPath) {
  discard();
  finalPath_ = finalPath;
  error_.clear();
  for (int attempt = 0; attempt < 3; ++attempt) {
    // Opened without truncating: the file may belong to a live run, whose bytes stay untouched
    // until the lock says it is gone.
    const OwnFile own = openOwnFile(temporaryPath(), true);
    if (own.fd < 0) {
      error_ = own.why;
      return own.refused ? OpenResult::Refused : OpenResult::Failed;
    }
    if (!file_.open(own.fd, QIODevice::ReadWrite, QFileDevice::AutoCloseHandle)) {
      error_ = file_.errorString();
      return OpenResult::Failed;
    }
    opened_ = true;
    // An advisory lock the system drops when its process ends, however it ends.
    if (::flock(file_.handle(), LOCK_EX | LOCK_NB) != 0) {
      const bool busy = errno == EWOULDBLOCK;
      error_ = systemError();
      close();
      return busy ? OpenResult::Busy : OpenResult::Failed;
    }
    if (!stillNamed()) {
      close();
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
    // A full disk shows up here, when the buffered bytes reach it: Qt alone calls it "Unknown error".
    error_ = writeFailureReason(file_, errno);
    return false;
  }
  return true;
}

bool StagedFile::commit() {
  if (!opened_) return false;
  // rename() replaces the final name in one step: a reader sees the old file or the whole new
  // one, never a part.
  if (std::rename(QFile::encodeName(temporaryPath()).constData(), QFile::encodeName(finalPath_).constData()) != 0) {
    error_ = systemError();
    discard();
    return false;
  }
  close();  // releases the lock
  return true;
}

void StagedFile::discard() {
  if (!opened_) return;
  // Removed before the lock goes, so no other run can take over a file about to vanish; only
  // while the name is still ours.
  if (stillNamed()) QFile::remove(temporaryPath());
  close();
}

int StagedFile::removeAbandoned(const QString& folder) {
  const QDir dir(folder);
  int removed = 0;
  const QStringList names = dir.entryList({QStringLiteral(".*.gravando")}, QDir::Files | QDir::Hidden | QDir::System);
  for (const QString& name : names) {
    const QString path = dir.filePath(name);
    const OwnFile own = openOwnFile(path, false);
    if (own.fd < 0) continue;
    // The lock is free only once the run that wrote the file is gone; a live run keeps it.
    if (::flock(own.fd, LOCK_EX | LOCK_NB) == 0 && namesHandle(path, own.fd) &&
        ::unlink(QFile::encodeName(path).constData()) == 0) {
      ++removed;
    }
    ::close(own.fd);
  }
  return removed;
}

}  // namespace paveno::platform
