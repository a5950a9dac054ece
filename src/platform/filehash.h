// The hash code of a declaration file, which the trailer carries and the transmission screen
// checks: SHA-256 of the whole file with the hash columns of its last record (columns 519 to
// 550, the 32 bytes before the final CR LF) read as blanks, written as its first 32 upper-case
// hexadecimal digits. Because the hash columns are read as blanks, a file gives the same hash
// before and after its hash is written into it.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <memory>
#include <optional>

namespace paveno::platform {

inline constexpr int kHashLength = 32;
inline constexpr int kHashOffsetFromEnd = 34;  // hash columns start this many bytes before the end

// The hash code taken while a file is written, from every byte handed over in order, so that a
// writer never reads its file back: the same digits hashFileGenerate gives for the finished file.
class HashCode {
 public:
  HashCode();
  ~HashCode();
  HashCode(const HashCode&) = delete;
  HashCode& operator=(const HashCode&) = delete;

  // Starts a new file, forgetting what was added.
  void restart();
  void add(QByteArrayView bytes);
  // The file's last bytes (at least kHashOffsetFromEnd of them): their hash columns are blanked
  // and added, and the code is written into those columns. The next file starts afresh. False
  // when the bytes are too few to hold the columns, or the hash could not be taken.
  bool addLast(char* bytes, qsizetype size);
  // The digits for the bytes added, nullopt when the hash could not be taken. The next file
  // starts afresh.
  std::optional<QByteArray> result();

 private:
  struct Context;
  std::unique_ptr<Context> context_;
  bool failed_ = false;
};

// The 32 hexadecimal digits, or nullopt when the file cannot be read.
std::optional<QByteArray> hashFileGenerate(const QString& path);

// Writes the hash over the hash columns without truncating the file; false on any failure or
// when the file is too short to have hash columns.
bool writeFileHash(const QString& path, const QByteArray& hash);

// The hash held in the file's hash columns equals the file's hash. False for a file that is
// unreadable or shorter than the hash columns.
bool fileHashMatches(const QString& path);

}  // namespace paveno::platform
