// The one-character operating-system code written into the declaration file's trailer.
#pragma once

#include <QString>

namespace paveno::platform {

enum class OsFamily { Other, Win9x, WinNT };

QString osCode(OsFamily family, int major, int minor);
QString currentOsCode();  // "0" on any system that is not Windows

}  // namespace paveno::platform
