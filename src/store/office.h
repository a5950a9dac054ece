// A data folder joined to an office server: the declaration tables and the in-use marks live in
// a PostgreSQL database that every seat of the office shares, while the reference database and
// the staging tables of the seat's own analyses stay the seat's.
//
// The folder says so in one file, kOfficeFileName, holding the libpq connection string (keywords
// or URI). A password is never written there: libpq reads it from the user's password file
// (~/.pgpass) or from a service file, as every PostgreSQL client does.
#pragma once

#include "store/database.h"

#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QString>

#include <optional>

namespace paveno::store {

inline constexpr const char kOfficeFileName[] = "escritorio.conf";

// The connection string recorded in the data folder, or nothing when the declaration is the
// folder's own file. Throws DatabaseError when the file exists but cannot be read or is empty.
std::optional<QString> recordedOffice(const QString& dataDir);
// Records the connection string (written whole under a temporary name, then renamed). Throws
// DatabaseError when the string carries a password or the file cannot be written.
void recordOffice(const QString& dataDir, const QString& conninfo);
// Back to the folder's own file: removes the record, changing no data. False when there was none.
bool forgetOffice(const QString& dataDir);

// True when the connection string names a password (keyword "password" or a URI's user:password).
bool carriesPassword(const QString& conninfo);

// This seat's name as the other seats see it: PAVENO_POSTO when set, otherwise user@machine.
QString seatName();

// The server keeps a session's application name in printable ASCII and turns any other letter
// into "?": the seat's name goes there with those letters (and "%") percent-encoded in UTF-8,
// cut to the server's 63 bytes between two letters, and is read back whole.
QByteArray applicationNameOf(const QString& seat);
QString seatOfApplicationName(const QString& applicationName);

// The server asked for a password that neither the user's password file nor the caller gave, or
// refused the one given: the caller may ask the person and try again.
class PasswordNeeded : public DatabaseError {
 public:
  using DatabaseError::DatabaseError;
};

// Opens the office database under the given connection name, as this seat: the server shows the
// seat as the session's application name, bare names reach this seat's staging schema first and
// the office schema next, and the seat's schema is created when missing. A refusal (server not
// reached, authentication, missing database) throws DatabaseError with the server's words after
// the program's own; PasswordNeeded when it is the password. A password typed by the person is
// handed to the driver for this connection only: it is never written, logged nor shown.
//
// stagingSchema names the schema of the seat's staging and work tables (seatSchemaOf a data
// folder); empty, the one of the seat's name.
QSqlDatabase openServer(const QString& conninfo, const QString& connectionName, const QString& password = {},
                        const QString& stagingSchema = {});

// The staging schema of the seat that works in a data folder: named after an identity the folder
// keeps (kSeatIdFileName, made at its first use), so that what a seat's import left (its counts,
// rptImportacao) stays that seat's whatever name it is started with. A folder that cannot keep one
// falls back to the schema of the seat's name.
inline constexpr const char kSeatIdFileName[] = "posto.id";
QString seatSchemaOf(const QString& dataDir);

// The seats' staging schemas on the server, for clearing those of seats gone for good: the
// seat, folder and time each was last opened with, and whether a run holds it now.
struct StagingSchema {
  QString name;
  QString lastUse;  // "posto NOME, pasta PASTA, DD/MM/AAAA HH:MM" as the seat wrote it
  bool inUse = false;
};
QList<StagingSchema> stagingSchemas(const QSqlDatabase& db);
// Drops a seat's staging schema and its tables. Throws DatabaseError when the name is no seat's
// staging schema, or when a run holds it now.
void dropStagingSchema(const QSqlDatabase& db, const QString& name);

// True when db is a connection to the office server whose session has ended (the server stopped,
// restarted or cut it off, or the network failed): every statement on it fails until
// reconnectServer. False on the local engine.
bool connectionLost(const QSqlDatabase& db);

// Like connectionLost, but it also reads what the server may have sent an idle session meanwhile
// (that it ended it), without sending anything: for a watch that finds a lost session before the
// person meets it.
bool serverSessionEnded(const QSqlDatabase& db);

// Opens the lost session of db again, as openServer did (same options and password, the seat's
// schema and locks), and takes again the establishments this seat held on it (seathold.h); a hold
// another seat took meanwhile stays lost, its holder named. Statements and transactions of the
// old session are gone (it refuses while any store::ServerWorkMark lives). Returns why it failed
// (the server's own words, for the technical detail), or an empty text when the seat is back.
QString reconnectServer(QSqlDatabase db);

// Joins a data folder to the office: opens the server (see openServer), creates or upgrades and
// checks the office schema, then records the connection in the folder. Nothing is recorded when
// any of it is refused. The connection it opened is closed again.
void joinOffice(const QString& dataDir, const QString& conninfo, const QString& password = {});

// The schema that holds this seat's staging and work tables on the server.
QString seatSchema(const QString& seat);

// Creates what is missing of the office schema and brings it up to the program's version, then
// checks that every declaration table has every column. Throws DatabaseError naming what is
// wrong (a server made by a later version of the program, a table without a column).
void prepareOfficeSchema(const QSqlDatabase& db);

struct ConnectedSeat {
  QString seat;
  QString client;  // the address it connects from; empty over a local socket
  QDateTime since;
  bool self = false;
};
struct OfficeStatus {
  std::optional<QString> conninfo;  // nothing: the declaration is the folder's own file
  int schemaVersion = 0;
  QList<ConnectedSeat> seats;
  QList<StagingSchema> stagingSchemas;
};

// The seats of the program connected to the same office database now.
QList<ConnectedSeat> connectedSeats(const QSqlDatabase& db);

// Where the folder's declaration lives and, on the server, its schema version and the seats
// connected (through a connection of its own, closed again). Throws as openServer does.
OfficeStatus officeStatus(const QString& dataDir, const QString& password = {});

// The text a person reads when the server refused a connection, in the program's words with the
// server's own after them.
QString refusalText(const QString& conninfo, const QString& serverText);

}  // namespace paveno::store
