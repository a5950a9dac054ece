// Whether every volume of a backup archive is at hand before a restore starts: a backup split
// over removable media is read from volumes the person inserts one after another, and the
// restore screen asks for the one missing before libzip reads the whole.
#pragma once

#include <QString>

namespace paveno::backup {

// The number of the first volume of the archive at path that is not there (2 for path + ".002",
// ...), or 0 when the archive is complete: the volume holding the end of the ZIP (its end of
// central directory record) has been found. 1 when path itself is missing.
int volumeAusente(const QString& path);

// Whether the archive at path is the first volume of a set, so that a missing end means a volume
// to insert rather than a damaged file: its second volume is beside it, or it was cut at the
// largest volume, or it filled its medium (a backup fills a volume up to its last 20,000 bytes).
// A single archive cut short elsewhere is no set: it is refused as damaged at once.
bool parteDeConjunto(const QString& path);

}  // namespace paveno::backup
