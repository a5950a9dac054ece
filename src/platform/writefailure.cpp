/*
 * Turns a failed write into readable words: a full disk, known from errno or Qt's resource error,
 * comes first, then errno's text, then Qt's.
 */
#include "platform/writefailure.h"

#include <cerrno>
#include <cstring>

namespace paveno::platform {

QString writeFailureReason(const QFileDevice& file, int systemError) {
  if (systemError == ENOSPC || file.error() == QFileDevice::ResourceError) {
    return QStringLiteral("não há espaço livre no disco (%1)").arg(QString::fromLocal8Bit(std::strerror(ENOSPC)));
  }
  if (systemError != 0) return QString::fromLocal8Bit(std::strerror(systemError));
  return file.errorString();
}

}  // namespace paveno::platform
