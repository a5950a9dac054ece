/*
 * Works out the data, help and Transmite folders from the executable's folder and the per-user
 * folder, recomputing the layout on every query, and seeds the per-user data folder from the
 * shipped copy; it also keeps this run's last save folder.
 */
#include "platform/paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace paveno::platform {

namespace {

// Empty unless the path is an existing folder, so callers chain fallbacks on isEmpty.
QString existingDir(const QString& path) { return QFileInfo(path).isDir() ? QDir::cleanPath(path) : QString(); }

}  // namespace

Layout layoutFor(const QString& exeDir, const QString& user) {
  const QDir exe(exeDir);
  const QString share = exe.filePath(QStringLiteral("../share/paveno"));
  Layout l;
  const QString besideData = exe.filePath(QStringLiteral("dados"));
  const QFileInfo info(besideData);
  // A dados folder that exists but cannot be written sends data and Transmite to the user's
  // folder, and becomes the seed source ahead of share/paveno/dados.
  l.beside = info.isDir() && info.isWritable();
  if (l.beside) {
    l.dataDir = besideData;
    l.transmiteDir = exe.filePath(QStringLiteral("Transmite"));
  } else {
    l.dataDir = QDir(user).filePath(QStringLiteral("dados"));
    l.transmiteDir = QDir(user).filePath(QStringLiteral("Transmite"));
    l.shippedDataDir = existingDir(besideData);
    if (l.shippedDataDir.isEmpty()) l.shippedDataDir = existingDir(share + QStringLiteral("/dados"));
  }
  l.helpDir = existingDir(exe.filePath(QStringLiteral("help")));
  if (l.helpDir.isEmpty()) l.helpDir = existingDir(share + QStringLiteral("/help"));
  // When neither help folder exists, the path beside the executable is still returned.
  if (l.helpDir.isEmpty()) l.helpDir = exe.filePath(QStringLiteral("help"));
  return l;
}

void seedDataDir(const Layout& layout) {
  if (layout.beside || layout.shippedDataDir.isEmpty()) return;
  const QDir to(layout.dataDir);
  // An existing declaration database means the folder was seeded, so nothing is copied over the
  // person's data; otherwise each missing file is copied, and a failed copy is skipped.
  if (QFileInfo::exists(to.filePath(QLatin1String(kDeclarationDbName)))) return;
  QDir().mkpath(layout.dataDir);
  for (const char* name : {kReferenceDbName, kDeclarationDbName}) {
    const QString target = to.filePath(QLatin1String(name));
    if (QFileInfo::exists(target)) continue;
    if (!QFile::copy(QDir(layout.shippedDataDir).filePath(QLatin1String(name)), target)) continue;
    // The shipped files belong to the system and may be read-only; the user's copies are theirs.
    QFile::setPermissions(target, QFile::permissions(target) | QFile::ReadOwner | QFile::WriteOwner);
  }
}

QString executableDir() { return QCoreApplication::applicationDirPath(); }

QString userDir() {
  // The same folder for the desktop program and paveno-cli, whatever each calls itself.
  return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/paveno");
}

// Every call recomputes the layout and may seed.
QString defaultDataDir() {
  const Layout l = layoutFor(executableDir(), userDir());
  seedDataDir(l);
  return l.dataDir;
}

QString helpDir() { return layoutFor(executableDir(), userDir()).helpDir; }

QString transmiteDir() { return layoutFor(executableDir(), userDir()).transmiteDir; }

QString transmissionProgramPath(int anoBase, bool producao) {
  const QString base = QStringLiteral("VetuNet") + QString::number(anoBase);
#ifdef Q_OS_WIN
  const QString suffix = producao ? QStringLiteral(".exe") : QStringLiteral("D.exe");
#else
  const QString suffix = producao ? QString() : QStringLiteral("D");
#endif
  // For anoBase N in production this is ~/VetuNetN/VetuNetN (with .exe on Windows); otherwise the
  // file name ends in D.
  return QDir::home().filePath(base + QLatin1Char('/') + base + suffix);
}

QString transmissionParameterPath() { return QDir::home().filePath(QStringLiteral("Vetunet.ini")); }

namespace {
// The file dialogs of a desktop remember the last folder per program; so does this run.
QString& lastSaveFolder() {
  // Lives for the whole process and is shared by every screen; nothing keeps it between runs.
  static QString folder;
  return folder;
}
}  // namespace

QString saveFolder() {
  const QString& last = lastSaveFolder();
  return !last.isEmpty() && QDir(last).exists() ? last : QDir::homePath();
}

void rememberSaveFolder(const QString& chosenFile) {
  if (!chosenFile.isEmpty()) lastSaveFolder() = QFileInfo(chosenFile).absolutePath();
}

}  // namespace paveno::platform
