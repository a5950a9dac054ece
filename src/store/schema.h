// Statements generated from the table definitions, and the creation and upgrade of the
// declaration database.
#pragma once

#include "store/tabledef.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariantList>

namespace paveno::store {

// Table names come from the definitions in code, never from input, so quoting them is enough.
QString quoted(const QString& identifier);

QString createTableSql(const TableDef& table);
QString insertSql(const TableDef& table);  // all fields, positional placeholders
QString selectAllSql(const TableDef& table);

// Empty text for every text field and false for booleans, in definition order.
QVariantList blankRow(const TableDef& table);

// The first text value wider than its field, or -1 when every value fits.
int firstOverWidth(const TableDef& table, const QVariantList& values);

// Creates every declaration table that is missing, in one transaction. Existing tables and
// their rows are left alone.
void createDeclarationTables(const QSqlDatabase& db);
QStringList missingDeclarationTables(const QSqlDatabase& db);

// Data folders of earlier versions lack the description columns at the end of the
// establishment and link tables. When BD8Emp has no TxtCnae they are added, in definition
// order (establishment columns first), in one transaction. Returns true when it upgraded.
bool upgradeDescriptionColumns(const QSqlDatabase& db);

// Staging tables hold a whole declaration file and are dropped and loaded again with every
// analysis; their pages go back to the file system only in incremental vacuum mode. This puts a
// database in that mode, once, by a rewrite (a VACUUM); true when it did.
bool useIncrementalVacuum(const QSqlDatabase& db);
// Gives the database's free pages back to the file system; outside any transaction.
void reclaimFreePages(const QSqlDatabase& db);

// Drops and recreates one table from its definition (work and staging tables).
void recreateTable(const QSqlDatabase& db, const TableDef& table);

}  // namespace paveno::store
