// The hash code of a declaration file, which the trailer carries and the transmission screen
// checks: SHA-256 of the whole file with the hash columns of its last record (columns 519 to
// 550, the 32 bytes before the final CR LF) read as blanks, written as its first 32 upper-case
// hexadecimal digits. Because the hash columns are read as blanks, a file gives the same hash
// before and after its hash is written into it.
#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace paveno::platform {

inline constexpr int kHashLength = 32;
inline constexpr int kHashOffsetFromEnd = 34;  // hash columns start this many bytes before the end

// The 32 hexadecimal digits, or nullopt when the file cannot be read.
std::optional<QByteArray> hashFileGenerate(const QString& path);

// Writes the hash over the hash columns without truncating the file; false on any failure or
// when the file is too short to have hash columns.
bool writeFileHash(const QString& path, const QByteArray& hash);

// The hash held in the file's hash columns equals the file's hash. False for a file that is
// unreadable or shorter than the hash columns.
bool fileHashMatches(const QString& path);

}  // namespace paveno::platform
