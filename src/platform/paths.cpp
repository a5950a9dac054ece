#include "platform/paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace paveno::platform {

QString executableDir() { return QCoreApplication::applicationDirPath(); }

QString defaultDataDir() {
  const QString beside = QDir(executableDir()).filePath(QStringLiteral("dados"));
  const QFileInfo info(beside);
  if (info.isDir() && info.isWritable()) return beside;
  const QString user = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/dados");
  if (!QFileInfo::exists(user + QLatin1Char('/') + QLatin1String(kDeclarationDbName)) && info.isDir()) {
    QDir().mkpath(user);
    for (const char* name : {kReferenceDbName, kDeclarationDbName}) {
      QFile::copy(QDir(beside).filePath(QLatin1String(name)), user + QLatin1Char('/') + QLatin1String(name));
    }
  }
  return user;
}

QString helpDir() { return QDir(executableDir()).filePath(QStringLiteral("help")); }

QString transmiteDir() { return QDir(executableDir()).filePath(QStringLiteral("Transmite")); }

QString transmissionProgramPath(int anoBase, bool producao) {
  const QString base = QStringLiteral("VetuNet") + QString::number(anoBase);
#ifdef Q_OS_WIN
  const QString suffix = producao ? QStringLiteral(".exe") : QStringLiteral("D.exe");
#else
  const QString suffix = producao ? QString() : QStringLiteral("D");
#endif
  return QDir::home().filePath(base + QLatin1Char('/') + base + suffix);
}

QString transmissionParameterPath() { return QDir::home().filePath(QStringLiteral("Vetunet.ini")); }

}  // namespace paveno::platform
