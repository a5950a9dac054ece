// A file written under a temporary name beside its final one and renamed to it only when it is
// finished, so a run that fails, is stopped or is killed never leaves a file under a name that
// says "done". The temporary file is locked while its run lives; a second run that finds it
// locked knows another run is writing the same file, and one that finds it unlocked knows the
// run that left it is dead and takes it over. Only the program's own kind of file is taken over
// there: a plain file of this user with no other name. A link planted at the temporary name (in a
// folder others can write to) would otherwise make the run write through it into another file.
#pragma once

#include <QFile>
#include <QString>

namespace paveno::platform {

class StagedFile {
 public:
  // Refused: something else than a file of ours stands at the temporary name (a link, a folder
  // or device, a file of another user or with other names); errorText() says what.
  enum class OpenResult { Opened, Busy, Failed, Refused };

  StagedFile() = default;
  ~StagedFile();  // discards what was not committed
  StagedFile(const StagedFile&) = delete;
  StagedFile& operator=(const StagedFile&) = delete;

  // The temporary name of a final path: the same folder, so that the rename never crosses
  // file systems.
  static QString temporaryPathOf(const QString& finalPath);

  // Creates (or takes over from a dead run) the temporary file of finalPath, empty, for writing.
  OpenResult open(const QString& finalPath);
  // Removes from the folder the temporary files that runs which are dead now left behind, under
  // whatever final name; live runs' files and anything that is not a file of ours stay. Returns
  // how many were removed.
  static int removeAbandoned(const QString& folder);
  QFile& file() { return file_; }
  bool isOpen() const { return opened_; }
  const QString& finalPath() const { return finalPath_; }
  QString temporaryPath() const { return temporaryPathOf(finalPath_); }
  // Flushes the written bytes to the disk; the file stays open and locked.
  bool sync();
  // Renames the temporary file to the final name (replacing a file of that name), then
  // releases it. False when the rename failed; the temporary file is then removed.
  bool commit();
  // Removes the temporary file and releases it. Nothing happens when nothing is open.
  void discard();
  // The system's reason for the last failure, for the message.
  const QString& errorText() const { return error_; }

 private:
  bool stillNamed() const;
  void close();
  QFile file_;
  bool opened_ = false;
  QString finalPath_;
  QString error_;
};

}  // namespace paveno::platform
