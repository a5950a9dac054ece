// The media a declaration file is written to. Drive letters A and B are removable volumes
// (diskettes, and their modern stand-ins); any other letter means the "Transmite" folder beside
// the executable. Engines receive a Medium so that tests hand them a temporary folder with
// whatever capacity they need.
#pragma once

#include <QChar>
#include <QString>
#include <QStringList>

#include <memory>

namespace paveno::platform {

class Medium {
 public:
  virtual ~Medium() = default;
  // The destination letter as the messages show it, upper-cased.
  virtual QChar letter() const = 0;
  // A and B follow the diskette rules: a capacity of their own, one file per volume, and a
  // prompt for every further volume.
  bool isDiskette() const { return letter() == QLatin1Char('A') || letter() == QLatin1Char('B'); }
  // Ready when the letter is A to Z and the total size of the volume can be read.
  virtual bool ready() = 0;
  // Total size of the volume in bytes (not its free space); 0 when it cannot be read.
  virtual qint64 capacity() = 0;
  // For A or B any entry (file or folder) in the root, hidden and system entries aside;
  // otherwise any "*.dec" file.
  virtual bool hasEntries() = 0;
  // Two or more entries in the root; always false for the folder of other letters.
  virtual bool hasTwoOrMoreEntries() = 0;
  virtual bool fileExists(const QString& fileName) = 0;
  // Full path of a file of this medium (root of A or B, or the "Transmite" folder).
  virtual QString filePath(const QString& fileName) = 0;
};

// A folder standing for a drive letter; the rules follow the letter.
class FolderMedium : public Medium {
 public:
  // A folder that does not exist yet is created on the first ready test when createWhenMissing
  // (the "Transmite" folder); a diskette root is never created.
  FolderMedium(QChar letter, QString folder, bool createWhenMissing);
  QChar letter() const override { return letter_; }
  bool ready() override;
  qint64 capacity() override;
  bool hasEntries() override;
  bool hasTwoOrMoreEntries() override;
  bool fileExists(const QString& fileName) override;
  QString filePath(const QString& fileName) override;

 protected:
  virtual QString folder() const { return folder_; }
  bool letterValid() const;

 private:
  int entryCount(int atMost);
  QChar letter_;
  QString folder_;
  bool createWhenMissing_;
};

// Drive A or B: the first or second mounted removable volume (on Windows the drive itself),
// looked up again at every question, since the user swaps the volume between files.
class RemovableDrive : public FolderMedium {
 public:
  explicit RemovableDrive(QChar letter);

 protected:
  QString folder() const override;
};

// Root folders of the mounted removable volumes, in a stable order (A is the first, B the
// second).
QStringList removableVolumeRoots();

// The medium of a destination letter: A or B a removable drive, any other letter the
// "Transmite" folder beside the executable.
std::unique_ptr<Medium> mediumFor(QChar letter);

}  // namespace paveno::platform
