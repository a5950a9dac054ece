// The reason a write was refused, in words a person can act on. Qt keeps the system's reason for
// some failures only ("Unknown error" after a write the disk refused), so the caller hands over
// errno as it was right after the failed write.
#pragma once

#include <QFileDevice>
#include <QString>

namespace paveno::platform {

// A full disk is named as such, with the system's words after it; any other failure gives the
// system's words, or Qt's when errno says nothing.
QString writeFailureReason(const QFileDevice& file, int systemError);

}  // namespace paveno::platform
