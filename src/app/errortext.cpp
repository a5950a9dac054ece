#include "app/errortext.h"

#include "store/seathold.h"

#include <sqlite3.h>

namespace paveno::app {

namespace {
const QString kClosing =
    QStringLiteral("\n\r\n\rErro não previsto.\n\rContatar a Miretos comunicando todos os itens da mensagem.");
}

QString storageErrorText(const store::StorageError& error) {
  const auto& stack = error.stack();
  const int code = error.code();
  QString text;
  if (!error.state().isEmpty()) {
    // The server's own error state is what its administrator looks up; its message says the rest.
    text = QStringLiteral("Erro PostgreSQL ") + error.state() + QStringLiteral("\r\n") + stack.last().description;
  } else {
    // SQLite's primary result code (the low byte) plays the part of the error category.
    text = QStringLiteral("Erro SQLite ") + QString::asprintf("%6d : $%.4x", code, code) + QStringLiteral("\r\n") +
           QString::fromUtf8(sqlite3_errstr(code & 0xff)) + QStringLiteral("\r\n") +
           (stack.isEmpty() ? QString() : stack.last().description);
  }
  if (stack.size() >= 2 && stack[stack.size() - 2].code != code) {
    text += QStringLiteral("\r\n") + stack[stack.size() - 2].description;
  }
  return text + kClosing;
}

QString databaseErrorText(const QString& message) {
  return QStringLiteral("Erro DataBase.\n\r\n\r") + message + kClosing;
}

QString fatalErrorText(const QString& message) { return QStringLiteral("Erro fatal.\n\r\n\r") + message + kClosing; }

ErrorReport reportFor(const std::exception& error) {
  if (const auto* s = dynamic_cast<const store::StorageError*>(&error)) {
    return {ErrorCase::Storage, storageErrorText(*s), true};
  }
  if (const auto* f = dynamic_cast<const store::FolderNotWritable*>(&error)) {
    return {ErrorCase::Database, f->message(), false};
  }
  // Another seat works on what the change would touch: the person reads who, and nothing broke.
  if (const auto* u = dynamic_cast<const store::EstablishmentInUse*>(&error)) {
    return {ErrorCase::Database, u->message(), false};
  }
  if (const auto* d = dynamic_cast<const store::DatabaseError*>(&error)) {
    return {ErrorCase::Database, databaseErrorText(d->message()), true};
  }
  return {ErrorCase::Fatal, fatalErrorText(QString::fromUtf8(error.what())), false};
}

ErrorReport reportForUnknown() {
  return {ErrorCase::Fatal, fatalErrorText(QStringLiteral("Erro desconhecido.")), false};
}

}  // namespace paveno::app
