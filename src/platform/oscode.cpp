/*
 * Turns an operating-system family and version into the one-character code the trailer carries; a
 * pair not listed, and the Other family, give "0".
 */
#include "platform/oscode.h"

#include <QOperatingSystemVersion>

namespace paveno::platform {

QString osCode(OsFamily family, int major, int minor) {
  if (family == OsFamily::Win9x && major == 4) {
    if (minor == 0) return QStringLiteral("1");
    if (minor == 10) return QStringLiteral("2");
    if (minor == 90) return QStringLiteral("3");
  }
  if (family == OsFamily::WinNT) {
    if (major == 4 && minor == 0) return QStringLiteral("4");
    if (major == 5 && minor == 0) return QStringLiteral("5");
    if (major == 5 && minor == 1) return QStringLiteral("6");
    if (major == 5 && minor == 2) return QStringLiteral("7");
    if (major == 6) return QStringLiteral("8");
  }
  return QStringLiteral("0");
}

// Every Windows is taken as the NT family: major 6 with any minor gives "8", and a major not
// listed gives "0".
QString currentOsCode() {
  const auto v = QOperatingSystemVersion::current();
  if (v.type() != QOperatingSystemVersion::Windows) return QStringLiteral("0");
  return osCode(OsFamily::WinNT, v.majorVersion(), v.minorVersion());
}

}  // namespace paveno::platform
