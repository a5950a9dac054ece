// Texts of the general error handler's three dialogs. The handler itself is a screen; the texts
// live here so that they are tested without one.
#pragma once

#include "store/database.h"

#include <QString>

#include <exception>

namespace paveno::app {

enum class ErrorCase { Storage, Database, Fatal };

struct ErrorReport {
  ErrorCase kind = ErrorCase::Fatal;
  QString text;
  bool beep = false;
};

QString storageErrorText(const store::StorageError& error);
QString databaseErrorText(const QString& message);
QString fatalErrorText(const QString& message);

// Classifies whatever escaped and builds its dialog text.
ErrorReport reportFor(const std::exception& error);
ErrorReport reportForUnknown();

}  // namespace paveno::app
