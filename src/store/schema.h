// Statements generated from the table definitions, and the creation and upgrade of the
// declaration database.
#pragma once

#include "store/engine.h"
#include "store/fields.h"
#include "store/tabledef.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <vector>

namespace paveno::store {

// Table names come from the definitions in code, never from input, so quoting them is enough.
QString quoted(const QString& identifier);

// The CREATE TABLE of a local file; the server's adds a row number column and puts the
// declaration tables in the office schema.
QString createTableSql(const TableDef& table);
QString createTableSql(const TableDef& table, Engine engine);
// Creates the table when missing, in the form of the connection's engine.
void createTable(const QSqlDatabase& db, const TableDef& table);
QString insertSql(const TableDef& table);  // all fields, positional placeholders
QString selectAllSql(const TableDef& table);

// Empty text for every text field and false for booleans, in definition order.
QVariantList blankRow(const TableDef& table);

// The first text value wider than its field, or -1 when every value fits.
int firstOverWidth(const TableDef& table, const QVariantList& values);

// Creates every declaration table that is missing, in one transaction. Existing tables and
// their rows are left alone. A database that had none of them is recorded as of kSchemaVersion.
void createDeclarationTables(const QSqlDatabase& db);
QStringList missingDeclarationTables(const QSqlDatabase& db);

// The shape of the declaration database is numbered in its user_version (on the office server,
// in the office schema's schema_version table). Version 1 is the
// tables as the first releases made them; version 2 adds the description columns at the end of
// the establishment and link tables (the UPGRADE lines of the definitions); version 3 adds the
// row version (kRowVersionColumn) to the three declaration tables. A field marked SINCE(n) in the
// definitions (n of 4 or more: the notes refuse anything lower at compile time) is a column that the upgrade to version
// n adds, so a new field brings its own step; a change of shape that is no new column is one more numbered step in
// schema.cpp.
inline constexpr int kRowVersionSince = 3;
static_assert(detail::kFirstFieldVersion > kRowVersionSince, "a new column needs a step of its own");
inline constexpr int kSchemaVersion = latestFieldVersion() > kRowVersionSince ? latestFieldVersion() : kRowVersionSince;

// Every row of BD8Resp, BD8Emp and BD8Vinc carries a number that each change of its fields
// raises. A screen that read the row remembers it, and its save writes only while the number is
// still the one it read: a save never overwrites what another seat wrote in between. The column
// is no field of the table: no declaration file, archive, listing or screen shows it, and a new
// row starts at 0. The counters of links that a link's save keeps up to date do not raise it (they
// are the program's, not anybody's typing).
inline constexpr const char kRowVersionColumn[] = "NuVersao";
// True for the tables whose rows carry it (by name: the restore makes a table of an older shape
// under the same name).
bool hasRowVersion(const TableDef& table);
// The assignment that raises it, for an UPDATE's SET list ("NuVersao" = "NuVersao" + 1).
QString rowVersionRaised();

// The version a field first appears in.
int fieldVersion(const FieldDef& field);
// The fields of a table as a database of that version holds them, in definition order.
std::vector<FieldDef> fieldsOfVersion(const TableDef& table, int version);

// What the upgrade brings a database to: the declaration tables whose columns it adds, and the
// version that shape is numbered. The program has one, made from the definitions; a test gives
// another, with a field SINCE a version the program has not reached, to prove that step.
struct SchemaShape {
  std::vector<const TableDef*> tables;  // BD8Resp, BD8Emp, BD8Vinc, in that order
  int version = kSchemaVersion;
};
const SchemaShape& declarationShape();

// The stored version or, for a database made before the number was kept (user_version 0), the
// one its columns show: 2 when BD8Emp has TxtCnae, 1 when it lacks it, 0 when it has no
// declaration tables at all; above 2, each later version whose columns (the row version, the
// fields SINCE it) are all there.
int schemaVersion(const QSqlDatabase& db, const SchemaShape& shape = declarationShape());
// Records the version; inside the caller's transaction when there is one.
void setSchemaVersion(const QSqlDatabase& db, int version);

// Brings the database up to kSchemaVersion: every step after its version runs in a transaction
// of its own that also records the step's number, so a failure leaves the last complete version.
// Returns true when a step changed the tables (recording the number of a database that already
// had today's shape is no upgrade). A database of a later version is left alone.
bool upgradeSchema(const QSqlDatabase& db, const SchemaShape& shape = declarationShape());

// Staging tables hold a whole declaration file and are dropped and loaded again with every
// analysis; their pages go back to the file system only in incremental vacuum mode. This puts a
// database in that mode, once, by a rewrite (a VACUUM); true when it did.
bool useIncrementalVacuum(const QSqlDatabase& db);
// Gives the database's free pages back to the file system; outside any transaction.
void reclaimFreePages(const QSqlDatabase& db);

// Drops and recreates one table from its definition (work and staging tables).
void recreateTable(const QSqlDatabase& db, const TableDef& table);

}  // namespace paveno::store
