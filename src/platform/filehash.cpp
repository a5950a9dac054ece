// Streaming SHA-256 with the hash columns blanked on the way, so a file of any size is hashed
// in a fixed amount of memory.
#include "platform/filehash.h"

#include <QCryptographicHash>
#include <QFile>

namespace paveno::platform {

std::optional<QByteArray> hashFileGenerate(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  const qint64 size = file.size();
  const qint64 hashStart = qMax<qint64>(0, size - kHashOffsetFromEnd);
  const qint64 hashEnd = qMax<qint64>(0, size - (kHashOffsetFromEnd - kHashLength));
  QCryptographicHash sha(QCryptographicHash::Sha256);
  QByteArray block;
  qint64 offset = 0;
  while (offset < size) {
    block = file.read(64 * 1024);
    if (block.isEmpty()) return std::nullopt;  // shorter than its size said, or a read error
    // Blank the part of this block that lies inside the hash columns.
    const qint64 from = qMax(hashStart, offset);
    const qint64 to = qMin(hashEnd, offset + block.size());
    for (qint64 i = from; i < to; ++i) block[qsizetype(i - offset)] = ' ';
    sha.addData(block);
    offset += block.size();
  }
  return sha.result().toHex().toUpper().left(kHashLength);
}

bool writeFileHash(const QString& path, const QByteArray& hash) {
  if (hash.size() < kHashLength) return false;
  QFile file(path);
  if (!file.open(QIODevice::ReadWrite)) return false;  // ReadWrite never truncates
  const qint64 size = file.size();
  if (size < kHashOffsetFromEnd || !file.seek(size - kHashOffsetFromEnd)) return false;
  if (file.write(hash.constData(), kHashLength) != kHashLength) return false;
  return file.flush();
}

bool fileHashMatches(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return false;
  const qint64 size = file.size();
  if (size < kHashOffsetFromEnd || !file.seek(size - kHashOffsetFromEnd)) return false;
  const QByteArray stored = file.read(kHashLength);
  file.close();
  const auto computed = hashFileGenerate(path);
  return computed && stored == *computed;
}

}  // namespace paveno::platform
