// The indexes the program keeps on its tables, under the names of the original index files,
// and how each one is found, created and rebuilt, on the seat's file or on the office server.
//
// A primary index is the table's PRIMARY KEY (or, on a table that lost it, a unique index on
// the same fields named "<table>_Main"); a secondary index is a named index. Rebuilding one is
// REINDEX when it exists and CREATE INDEX when it does not.
#pragma once

#include "store/tabledef.h"

#include <QSqlDatabase>
#include <QString>

#include <span>

namespace paveno::store {

enum class IndexKind { Primary, SecondaryCaseInsensitive };
enum class DatabaseFile { Declaration, Reference };

struct IndexDef {
  const char* file;    // "TB8MSG.PX": the name the messages and the re-index order use
  const char* name;    // "Main" or the secondary index's name
  const char* table;   // table it belongs to, as defined in tabledef
  const char* fields;  // "AnBase;CoCgcCeiEstabelecimento;..."
  IndexKind kind;
  DatabaseFile database;
};

// Opens an existing database file for writing without touching its journal mode: the
// reference database stays in rollback mode so that read-only connections can always open it.
// Throws DatabaseError.
QSqlDatabase openForMaintenance(const QString& path, const QString& connectionName);

// Every index, in the order of the required tables (the start-up check's order).
std::span<const IndexDef> indexDefs();
// By file name, case-insensitive; nullptr when unknown.
const IndexDef* findIndex(QAnyStringView file);

// The name of the index when the table has it (the server's spelling there), or an empty text.
QString existingIndexName(const QSqlDatabase& db, const IndexDef& index);
inline bool indexExists(const QSqlDatabase& db, const IndexDef& index) {
  return !existingIndexName(db, index).isEmpty();
}
// Creates the index when missing, otherwise rebuilds it from the table's rows. On the server a
// case-insensitive index is one on lower() of its fields (found again by its name). Throws
// StorageError (a unique index over repeated keys cannot be built).
void buildIndex(const QSqlDatabase& db, const IndexDef& index);
// Creates every missing index of the tables of one database file (build step, imports).
void createMissingIndexes(const QSqlDatabase& db, DatabaseFile file);

// The index that finds a table's rows by its key, read in key order: any index whose leading
// columns are exactly these, in this order, serves (a full index with plain text comparison,
// not a partial one); when the table has none, one is created under "<table>_Chave" (never
// unique: files from other software may repeat a key). Returns the index's name.
// Throws StorageError.
QString ensureKeyIndex(const QSqlDatabase& db, const TableDef& table, std::span<const char* const> columns);
// The key of the link tables: the establishment, then the worker; the declaration table's
// primary key, and the order in which the links of an establishment are read.
std::span<const char* const> linkKey();

}  // namespace paveno::store
