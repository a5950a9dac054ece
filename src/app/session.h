// The long-lived data holders of a run: the declaration connection, the reference connection
// and the message catalogue. The desktop program and the command-line companion both open one.
#pragma once

#include "base/messages.h"

#include <QSqlDatabase>
#include <QString>

#include <memory>

namespace paveno::app {

class Session {
 public:
  // Opens both databases of the folder, upgrades older declaration tables and loads the
  // catalogue. Throws store::StorageError / store::DatabaseError (store::PasswordNeeded when the
  // folder is on the office server and it wants a password: the caller asks and opens again with
  // it; the password is handed to the connection only).
  static std::unique_ptr<Session> open(const QString& dataDir, const QString& officePassword = {});
  ~Session();
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  const QString& dataDir() const { return dataDir_; }
  QSqlDatabase db() const;
  QSqlDatabase referenceDb() const;
  const MessageCatalogue& catalogue() const { return catalogue_; }
  bool upgraded() const { return upgraded_; }

 private:
  explicit Session(QString dataDir);
  QString dataDir_;
  MessageCatalogue catalogue_;
  bool upgraded_ = false;
};

}  // namespace paveno::app
