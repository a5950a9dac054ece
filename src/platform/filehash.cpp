// Streaming SHA-256 with the hash columns blanked on the way, so a file of any size is hashed
// in a fixed amount of memory. The digest is OpenSSL's: it uses the processor's SHA instructions
// where there are any, and hashing is most of the cost of writing or checking a declaration file
// (Qt's own digest takes several times as long).
#include "platform/filehash.h"

#include <QFile>

#include <openssl/evp.h>

#include <algorithm>

namespace paveno::platform {

struct HashCode::Context {
  EVP_MD_CTX* digest = EVP_MD_CTX_new();
  ~Context() { EVP_MD_CTX_free(digest); }
};

HashCode::HashCode() : context_(std::make_unique<Context>()) { restart(); }

HashCode::~HashCode() = default;

void HashCode::restart() {
  failed_ = context_->digest == nullptr || EVP_DigestInit_ex(context_->digest, EVP_sha256(), nullptr) != 1;
}

void HashCode::add(QByteArrayView bytes) {
  if (failed_ || bytes.isEmpty()) return;
  failed_ = EVP_DigestUpdate(context_->digest, bytes.data(), size_t(bytes.size())) != 1;
}

std::optional<QByteArray> HashCode::result() {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  const bool ok = !failed_ && EVP_DigestFinal_ex(context_->digest, digest, &length) == 1 && length >= kHashLength / 2;
  restart();
  if (!ok) return std::nullopt;
  return QByteArray(reinterpret_cast<const char*>(digest), kHashLength / 2).toHex().toUpper();
}

bool HashCode::addLast(char* bytes, qsizetype size) {
  if (size < kHashOffsetFromEnd) {
    restart();
    return false;
  }
  char* columns = bytes + size - kHashOffsetFromEnd;
  std::fill_n(columns, kHashLength, ' ');
  add(QByteArrayView(bytes, size));
  const auto code = result();
  if (!code) return false;
  std::copy_n(code->constData(), kHashLength, columns);
  return true;
}

std::optional<QByteArray> hashFileGenerate(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  const qint64 size = file.size();
  const qint64 hashStart = qMax<qint64>(0, size - kHashOffsetFromEnd);
  const qint64 hashEnd = qMax<qint64>(0, size - (kHashOffsetFromEnd - kHashLength));
  HashCode hash;
  QByteArray block;
  qint64 offset = 0;
  while (offset < size) {
    block = file.read(256 * 1024);
    if (block.isEmpty()) return std::nullopt;  // shorter than its size said, or a read error
    // Blank the part of this block that lies inside the hash columns.
    const qint64 from = qMax(hashStart, offset);
    const qint64 to = qMin(hashEnd, offset + block.size());
    for (qint64 i = from; i < to; ++i) block[qsizetype(i - offset)] = ' ';
    hash.add(block);
    offset += block.size();
  }
  return hash.result();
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
