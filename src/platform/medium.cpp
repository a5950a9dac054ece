// Media on top of folders and QStorageInfo.
#include "platform/medium.h"

#include "platform/paths.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>

#include <algorithm>

namespace paveno::platform {

// Upper-cased once, so 'a' and 'A' give the same medium.
FolderMedium::FolderMedium(QChar letter, QString folder, bool createWhenMissing)
    : letter_(letter.toUpper()), folder_(std::move(folder)), createWhenMissing_(createWhenMissing) {}

bool FolderMedium::letterValid() const { return letter_ >= QLatin1Char('A') && letter_ <= QLatin1Char('Z'); }

// Checks in order: a letter A to Z, a non-empty folder, the folder existing or created when
// allowed, and a volume reporting a total size above zero.
bool FolderMedium::ready() {
  if (!letterValid()) return false;
  const QString dir = folder();
  if (dir.isEmpty()) return false;
  if (!QFileInfo(dir).isDir()) {
    if (!createWhenMissing_ || !QDir().mkpath(dir)) return false;
  }
  const QStorageInfo volume(dir);
  return volume.isValid() && volume.isReady() && volume.bytesTotal() > 0;
}

// Never creates the folder; any failure gives 0, and a negative size is clamped to 0.
qint64 FolderMedium::capacity() {
  if (!letterValid()) return 0;
  const QString dir = folder();
  if (dir.isEmpty() || !QFileInfo(dir).isDir()) return 0;
  const QStorageInfo volume(dir);
  return volume.isValid() && volume.isReady() ? qMax<qint64>(0, volume.bytesTotal()) : 0;
}

// Stops after atMost entries, so hasEntries reads one entry however full the folder is. A diskette
// counts every name but . and .., hidden ones excluded; another letter counts plain *.dec files,
// hidden ones included.
int FolderMedium::entryCount(int atMost) {
  const QString dir = folder();
  if (dir.isEmpty()) return 0;
  // Hidden and system entries are the volume's own ("System Volume Information", a desktop's
  // ".Trash-1000"): counting them would refuse every modern removable volume.
  const QDir::Filters filters = isDiskette() ? QDir::AllEntries | QDir::NoDotAndDotDot : QDir::Files | QDir::Hidden;
  const QStringList nameFilters =
      isDiskette() ? QStringList() : QStringList{QStringLiteral("*.dec")};  // case-insensitive
  QDirIterator it(dir, nameFilters, filters);
  int n = 0;
  while (n < atMost && it.hasNext()) {
    it.next();
    ++n;
  }
  return n;
}

bool FolderMedium::hasEntries() { return entryCount(1) > 0; }

bool FolderMedium::hasTwoOrMoreEntries() { return isDiskette() && entryCount(2) >= 2; }

bool FolderMedium::fileExists(const QString& fileName) {
  const QString dir = folder();
  return !dir.isEmpty() && QFileInfo(QDir(dir).filePath(fileName)).isFile();
}

QString FolderMedium::filePath(const QString& fileName) { return QDir::cleanPath(QDir(folder()).filePath(fileName)); }

RemovableDrive::RemovableDrive(QChar letter) : FolderMedium(letter, QString(), false) {}

// Looked up on every call. Off Windows, A is the first and B the second sorted removable root:
// with /media/u/X and /run/media/u/Y mounted, B gives /run/media/u/Y; a missing volume gives an
// empty folder, so ready fails.
QString RemovableDrive::folder() const {
#ifdef Q_OS_WIN
  return QString(letter()) + QStringLiteral(":/");
#else
  const QStringList roots = removableVolumeRoots();
  const qsizetype index = letter() == QLatin1Char('A') ? 0 : letter() == QLatin1Char('B') ? 1 : -1;
  return index >= 0 && index < roots.size() ? roots[index] : QString();
#endif
}

namespace {

#ifndef Q_OS_WIN
// The kernel says whether the disk behind a partition or disk device is removable.
bool deviceIsRemovable(const QByteArray& device) {
  // For /dev/sdb1 the name is sdb1 and its sysfs link is resolved; when that folder has no
  // removable flag, the parent disk's folder is tried next. The first flag that opens decides.
  if (!device.startsWith("/dev/")) return false;
  const QString name = QString::fromLocal8Bit(device.mid(5));
  const QString sys = QFileInfo(QStringLiteral("/sys/class/block/") + name).canonicalFilePath();
  if (sys.isEmpty()) return false;
  for (const QString& dir : {sys, QFileInfo(sys).path()}) {
    QFile flag(dir + QStringLiteral("/removable"));
    if (flag.open(QIODevice::ReadOnly)) return flag.readAll().trimmed() == "1";
  }
  return false;
}
#endif

}  // namespace

// Sorting by root path keeps A and B on the same volumes between calls while the mounts stay the
// same.
QStringList removableVolumeRoots() {
  QStringList roots;
#ifdef Q_OS_WIN
  for (const char* root : {"A:/", "B:/"}) {
    if (QStorageInfo(QLatin1String(root)).isValid()) roots << QLatin1String(root);
  }
#else
  for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
    if (!volume.isValid() || !volume.isReady()) continue;
    const QString root = volume.rootPath();
    // Desktops mount removable media under /media or /run/media; the kernel flag covers the rest.
    const bool removable = root.startsWith(QStringLiteral("/media/")) ||
                           root.startsWith(QStringLiteral("/run/media/")) || deviceIsRemovable(volume.device());
    if (removable) roots << root;
  }
  std::sort(roots.begin(), roots.end());
#endif
  return roots;
}

// Lower-case letters are accepted; every letter but A and B shares the Transmite folder, created
// on the first ready test.
std::unique_ptr<Medium> mediumFor(QChar letter) {
  const QChar upper = letter.toUpper();
  if (upper == QLatin1Char('A') || upper == QLatin1Char('B')) {
    return std::make_unique<RemovableDrive>(upper);
  }
  return std::make_unique<FolderMedium>(upper, transmiteDir(), true);
}

}  // namespace paveno::platform
