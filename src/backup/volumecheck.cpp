#include "backup/volumecheck.h"

#include "backup/backup.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>

namespace paveno::backup {

namespace {

// The end record is 22 bytes plus a comment of at most 65,535: it lies in the last 65,557 bytes.
constexpr qint64 kCauda = 22 + 65535;

// True when the bytes ending the archive so far end with a complete end of central directory
// record: its signature, then exactly its comment up to the end.
bool terminaComFimDeDiretorio(const QByteArray& cauda) {
  static const QByteArray assinatura("PK\x05\x06", 4);
  qsizetype from = cauda.size() - 1;
  while (from >= 0) {
    const qsizetype pos = cauda.lastIndexOf(assinatura, from);
    if (pos < 0) break;
    if (pos + 22 <= cauda.size()) {
      const auto lo = quint8(cauda[pos + 20]);
      const auto hi = quint8(cauda[pos + 21]);
      if (pos + 22 + (hi << 8 | lo) == cauda.size()) return true;
    }
    from = pos - 1;
  }
  return false;
}

}  // namespace

int volumeAusente(const QString& path) {
  // The record may straddle two volumes, so the tail carries over from one to the next.
  QByteArray cauda;
  for (int volume = 1;; ++volume) {
    QFile f(volume == 1 ? path : nomeDoVolume(path, volume));
    if (!f.open(QIODevice::ReadOnly)) return volume;
    const qint64 size = f.size();
    if (size > kCauda) f.seek(size - kCauda);
    cauda += f.readAll();
    if (cauda.size() > kCauda) cauda = cauda.right(kCauda);
    if (terminaComFimDeDiretorio(cauda)) return 0;
    // A volume that cannot end an archive and has no follower: it is the one asked for next.
    if (volume > 999) return volume;
  }
}

bool parteDeConjunto(const QString& path) {
  if (QFileInfo::exists(nomeDoVolume(path, 2))) return true;
  const QFileInfo info(path);
  constexpr qint64 kMaiorVolume = 2'000'000'000;
  if (info.size() == kMaiorVolume) return true;
  // A medium the backup filled keeps its 20,000 bytes and a little more (the file system's own).
  constexpr qint64 kSobraDeMidiaCheia = 20'000 + 1024 * 1024;
  const QStorageInfo storage(info.absolutePath());
  return storage.isValid() && storage.bytesAvailable() < kSobraDeMidiaCheia;
}

}  // namespace paveno::backup
