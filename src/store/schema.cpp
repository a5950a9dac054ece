// Schema from the one definition of each table.
#include "store/schema.h"

#include "store/database.h"
#include "store/statement.h"

#include <QSqlQuery>

#include <sqlite3.h>

#include <iterator>

namespace paveno::store {

QString quoted(const QString& identifier) {
  QString s = identifier;
  s.replace(QLatin1Char('"'), QLatin1String("\"\""));
  return QLatin1Char('"') + s + QLatin1Char('"');
}

namespace {

QString columnType(const FieldDef& f) {
  return f.kind == FieldKind::Boolean ? QStringLiteral("INTEGER") : QStringLiteral("TEXT");
}

}  // namespace

QString createTableSql(const TableDef& table) {
  QStringList columns;
  for (const FieldDef& f : table.fields) {
    QString column = quoted(QLatin1StringView(f.name)) + QLatin1Char(' ') + columnType(f);
    // SQLite lets NULLs repeat in a key; a key part is always text, possibly empty.
    for (const char* k : table.primaryKey) {
      if (qstrcmp(k, f.name) == 0) column += QStringLiteral(" NOT NULL");
    }
    columns << column;
  }
  if (!table.primaryKey.empty()) {
    QStringList key;
    for (const char* k : table.primaryKey) key << quoted(QLatin1StringView(k));
    columns << QStringLiteral("PRIMARY KEY (") + key.join(QLatin1Char(',')) + QLatin1Char(')');
  }
  return QStringLiteral("CREATE TABLE IF NOT EXISTS ") + quoted(QLatin1StringView(table.name)) + QStringLiteral(" (") +
         columns.join(QStringLiteral(", ")) + QLatin1Char(')');
}

QString insertSql(const TableDef& table) {
  QStringList names;
  QStringList marks;
  for (const FieldDef& f : table.fields) {
    names << quoted(QLatin1StringView(f.name));
    marks << QStringLiteral("?");
  }
  return QStringLiteral("INSERT INTO ") + quoted(QLatin1StringView(table.name)) + QStringLiteral(" (") +
         names.join(QLatin1Char(',')) + QStringLiteral(") VALUES (") + marks.join(QLatin1Char(',')) + QLatin1Char(')');
}

QString selectAllSql(const TableDef& table) {
  QStringList names;
  for (const FieldDef& f : table.fields) names << quoted(QLatin1StringView(f.name));
  return QStringLiteral("SELECT ") + names.join(QLatin1Char(',')) + QStringLiteral(" FROM ") +
         quoted(QLatin1StringView(table.name));
}

QVariantList blankRow(const TableDef& table) {
  QVariantList row;
  row.reserve(qsizetype(table.fields.size()));
  for (const FieldDef& f : table.fields) {
    // An empty text, not a null one: stored fields are fixed-width text, never NULL.
    row << (f.kind == FieldKind::Boolean ? QVariant(false) : QVariant(QStringLiteral("")));
  }
  return row;
}

int firstOverWidth(const TableDef& table, const QVariantList& values) {
  const qsizetype n = qMin(values.size(), qsizetype(table.fields.size()));
  for (qsizetype i = 0; i < n; ++i) {
    const FieldDef& f = table.fields[size_t(i)];
    if (f.kind == FieldKind::Text && values[i].toString().size() > f.width) return int(i);
  }
  return -1;
}

QStringList missingDeclarationTables(const QSqlDatabase& db) {
  QStringList missing;
  for (const TableDef* t : declarationTables()) {
    if (!tableExists(db, QLatin1StringView(t->name))) missing << QLatin1StringView(t->name);
  }
  return missing;
}

void createDeclarationTables(const QSqlDatabase& db) {
  const bool fresh = schemaVersion(db) == 0;
  Transaction tx(db);
  for (const TableDef* t : declarationTables()) run(db, createTableSql(*t));
  if (fresh) setSchemaVersion(db, kSchemaVersion);
  tx.commit();
}

bool useIncrementalVacuum(const QSqlDatabase& db) {
  QSqlQuery mode = run(db, QStringLiteral("PRAGMA auto_vacuum"));
  constexpr int kIncremental = 2;
  if (mode.next() && mode.value(0).toInt() == kIncremental) return false;
  mode.finish();
  // The mode is written by a rewrite: a file already in write-ahead mode has its first page even
  // without a table, and would keep the old mode silently.
  run(db, QStringLiteral("PRAGMA auto_vacuum = INCREMENTAL")).finish();
  run(db, QStringLiteral("VACUUM")).finish();
  return true;
}

void reclaimFreePages(const QSqlDatabase& db) {
  // SQLite frees one page per step of this statement; sqlite3_exec steps it to the end (the Qt
  // driver would step a statement without columns only once).
  ::sqlite3* handle = sqliteHandle(db);
  if (!handle) return;
  if (sqlite3_exec(handle, "PRAGMA incremental_vacuum", nullptr, nullptr, nullptr) != SQLITE_OK) {
    throw DatabaseError(QStringLiteral("Não foi possível liberar o espaço livre de %1: %2")
                            .arg(db.databaseName(), QString::fromUtf8(sqlite3_errmsg(handle))));
  }
}

int fieldVersion(const FieldDef& field) { return field.addedByUpgrade ? 2 : 1; }

std::vector<FieldDef> fieldsOfVersion(const TableDef& table, int version) {
  std::vector<FieldDef> fields;
  for (const FieldDef& f : table.fields) {
    if (fieldVersion(f) <= version) fields.push_back(f);
  }
  return fields;
}

namespace {

int storedVersion(const QSqlDatabase& db) {
  QSqlQuery q = run(db, QStringLiteral("PRAGMA user_version"));
  return q.next() ? q.value(0).toInt() : 0;
}

// Adds the columns first present in a version to the tables that lack them, in definition order
// (establishment columns first).
void addColumnsOf(const QSqlDatabase& db, int version) {
  for (const TableDef* t : {&bd8Emp(), &bd8Vinc()}) {
    for (const FieldDef& f : t->fields) {
      if (fieldVersion(f) != version) continue;
      run(db, QStringLiteral("ALTER TABLE ") + quoted(QLatin1StringView(t->name)) + QStringLiteral(" ADD COLUMN ") +
                  quoted(QLatin1StringView(f.name)) + QLatin1Char(' ') + columnType(f));
    }
  }
}

struct UpgradeStep {
  int version;  // the version the step brings the database to
  void (*apply)(const QSqlDatabase& db);
};

// In order; the last one's version is kSchemaVersion.
constexpr UpgradeStep kUpgradeSteps[] = {
    {2, [](const QSqlDatabase& db) { addColumnsOf(db, 2); }},
};
static_assert(std::size(kUpgradeSteps) > 0 && kUpgradeSteps[std::size(kUpgradeSteps) - 1].version == kSchemaVersion);

}  // namespace

int schemaVersion(const QSqlDatabase& db) {
  if (const int stored = storedVersion(db); stored != 0) return stored;
  if (!tableExists(db, QLatin1StringView(bd8Emp().name))) return 0;
  const QStringList empColumns = columnNames(db, QLatin1StringView(bd8Emp().name));
  return empColumns.contains(QStringLiteral("TxtCnae"), Qt::CaseInsensitive) ? 2 : 1;
}

void setSchemaVersion(const QSqlDatabase& db, int version) {
  // A pragma takes no bound parameter; the number is the program's own, never input.
  run(db, QStringLiteral("PRAGMA user_version = %1").arg(version));
}

bool upgradeSchema(const QSqlDatabase& db) {
  const int from = schemaVersion(db);
  if (from == 0 || from > kSchemaVersion) return false;
  bool changed = false;
  for (const UpgradeStep& step : kUpgradeSteps) {
    if (step.version <= from) continue;
    Transaction tx(db);
    step.apply(db);
    setSchemaVersion(db, step.version);
    tx.commit();
    changed = true;
  }
  // A database made before the number was kept, already in today's shape.
  if (!changed && storedVersion(db) != from) setSchemaVersion(db, from);
  return changed;
}

void recreateTable(const QSqlDatabase& db, const TableDef& table) {
  Transaction tx(db);
  run(db, QStringLiteral("DROP TABLE IF EXISTS ") + quoted(QLatin1StringView(table.name)));
  run(db, createTableSql(table));
  tx.commit();
}

}  // namespace paveno::store
