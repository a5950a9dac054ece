#include "app/session.h"

#include "analysis/stagingload.h"
#include "platform/paths.h"
#include "store/database.h"
#include "store/office.h"
#include "store/referencedata.h"
#include "store/schema.h"

#include <QDir>

namespace paveno::app {

Session::Session(QString dataDir) : dataDir_(std::move(dataDir)) {}

Session::~Session() {
  // Whatever this run dropped (staging and work tables) goes back to the file system.
  try {
    const QSqlDatabase main = db();
    if (main.isOpen()) store::reclaimFreePages(main);
  } catch (const store::DatabaseError&) {
    // Kept for the next run; closing must not fail for it.
  }
  store::closeDatabase(QLatin1String(store::kReferenceConnection));
  store::closeDatabase(QLatin1String(store::kMainConnection));
}

std::unique_ptr<Session> Session::open(const QString& dataDir, const QString& officePassword) {
  std::unique_ptr<Session> s(new Session(dataDir));
  const QDir dir(dataDir);
  QSqlDatabase ref = store::openDatabase(dir.filePath(QLatin1String(platform::kReferenceDbName)),
                                         QLatin1String(store::kReferenceConnection), true);
  QSqlDatabase db;
  if (const std::optional<QString> office = store::recordedOffice(dataDir)) {
    // The folder has joined an office: the declaration is the server's, shared by every seat.
    // The seat's staging tables follow the folder, whatever name the seat is started with.
    db =
        store::openServer(*office, QLatin1String(store::kMainConnection), officePassword, store::seatSchemaOf(dataDir));
    const int before = store::schemaVersion(db);
    store::prepareOfficeSchema(db);
    s->upgraded_ = before != 0 && store::schemaVersion(db) != before;
  } else {
    db = store::openDatabase(dir.filePath(QLatin1String(platform::kDeclarationDbName)),
                             QLatin1String(store::kMainConnection), false);
    // A declaration database that lacks its tables (made by hand, or by a copy cut short) gets
    // them empty, as at start-up, rather than failing in the first query that needs them.
    store::useIncrementalVacuum(db);
    if (!store::missingDeclarationTables(db).isEmpty()) store::createDeclarationTables(db);
    s->upgraded_ = store::upgradeSchema(db);
  }
  analysis::StagingLoad::dropInterruptedLoad(db);
  s->catalogue_ = store::loadMessageCatalogue(ref);
  return s;
}

QSqlDatabase Session::db() const { return QSqlDatabase::database(QLatin1String(store::kMainConnection), false); }

QSqlDatabase Session::referenceDb() const {
  return QSqlDatabase::database(QLatin1String(store::kReferenceConnection), false);
}

}  // namespace paveno::app
