// A folder that refuses new files while the guard lives: what a read-only medium or a
// write-protected share looks like to the program.
#pragma once

#include <QFile>
#include <QProcess>
#include <QString>

#include <unistd.h>

namespace paveno::test {

// Root ignores the permission bits, so for root the folder gets the immutable attribute instead;
// made() is false where neither can be done (chattr +i needs CAP_LINUX_IMMUTABLE).
class UnwritableFolder {
 public:
  explicit UnwritableFolder(const QString& folder) : folder_(folder) {
    if (::geteuid() == 0) {
      immutable_ = QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), folder_}) == 0;
      made_ = immutable_;
    } else {
      made_ = QFile::setPermissions(folder_, QFile::ReadOwner | QFile::ExeOwner);
    }
  }
  ~UnwritableFolder() {
    if (immutable_) QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), folder_});
    QFile::setPermissions(folder_, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  }
  UnwritableFolder(const UnwritableFolder&) = delete;
  UnwritableFolder& operator=(const UnwritableFolder&) = delete;
  bool made() const { return made_; }

 private:
  QString folder_;
  bool immutable_ = false;
  bool made_ = false;
};

}  // namespace paveno::test
