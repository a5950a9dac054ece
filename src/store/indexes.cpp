// Index list and the storage side of index upkeep, on both engines.
#include "store/indexes.h"

#include "store/database.h"
#include "store/engine.h"
#include "store/referencedata.h"
#include "store/schema.h"

#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>

namespace paveno::store {
namespace {

// Short names that keep each row of the index list below on one line.
constexpr IndexKind P = IndexKind::Primary;
constexpr DatabaseFile D = DatabaseFile::Declaration;
constexpr DatabaseFile R = DatabaseFile::Reference;

// Every index the program keeps: its file, its name, its table, its key fields separated by
// semicolons, its kind and the database file it belongs to. findIndex looks rows up by the file
// column.
constexpr IndexDef kIndexes[] = {
    {"BD8EMP.PX", "Main", "BD8Emp", "AnBase;CoCgcCeiEstabelecimento;NuPrefixoEstabelecimento", P, D},
    {"BD8VINC.PX", "Main", "BD8Vinc",
     "AnBase;CoCgcCeiEstabelecimento;NuPrefixoEstabelecimento;CoPisPasepEmpregado;"
     "DaAdmissaoEmpregado;"
     "NoEmpregado;NuSequencialRegistro",
     P, D},
    {"TB8BASE.PX", "Main", "TB8BASE", "MeDataBase", P, R},
    {"TB8CBO.PX", "Main", "tb8cbo", "CoCbo", P, R},
    {"TB8CNAE.PX", "Main", "tb8Cnae", "CoCNAE", P, R},
    {"TB8DESL.PX", "Main", "tb8DESL", "CoCausaDesligamento", P, R},
    {"TB8FXCEP.PX", "Main", "tb8FXCEP", "CoMunicipio", P, R},
    {"TB8INSTR.PX", "Main", "tb8INSTR", "CoInstrucao", P, R},
    {"TB8MSG.PX", "Main", "tb8MSG", "NuMensagem", P, R},
    {"TB8MUNIC.PX", "Main", "tb8MUNIC", "CoMunicipio", P, R},
    {"TB8NACIO.PX", "Main", "tb8NACIO", "CoNacionalidade", P, R},
    {"TB8RACA.PX", "Main", "Tb8raca", "CoRaca", P, R},
    {"TB8TPADM.PX", "Main", "tb8TPADM", "CoTipoAdmissao", P, R},
    {"TB8TPSAL.PX", "Main", "tb8TPSAL", "CoTipoSalarioContratual", P, R},
    {"TBUF.PX", "Main", "TbUf", "CoUF;SgUF", P, R},
    {"TBUF.XG0", "ISgUf", "TbUf", "SgUF", IndexKind::SecondaryCaseInsensitive, R},
    {"TB8VINC.PX", "Main", "tb8vinc", "CoVinculo", P, R},
    {"TB8NATJU.PX", "Main", "tb8NATJU", "CoNaturezaJuridica", P, R},
    {"TB8AFAST.PX", "Main", "tb8Afast", "CoAfastamento", P, R},
    {"tbEmpreg.PX", "Main", "tbEmpreg", "CoCnpjEmpregador", P, R},
    {"tbSindic.PX", "Main", "tbSindic", "CoCnpjCentrSindical", P, R},
    {"tbTrab.PX", "Main", "tbTrab", "CoCnpjTrabalhadores", P, R},
    {"tbDefi.PX", "Main", "tbDefi", "CoTipoDeficiencia", P, R},
    {"PISINDEV.PX", "Main", "PISINDEV", "CoPisPasep", P, R},
};

// Splits the key fields in key order, e.g. "CoUF;SgUF" gives CoUF then SgUF.
QStringList fieldsOf(const IndexDef& index) { return QString::fromLatin1(index.fields).split(QLatin1Char(';')); }

// Same names in the same order, compared without case: AnBase,X matches anbase,x, but a reordering
// does not.
bool sameFields(const QStringList& a, const QStringList& b) {
  if (a.size() != b.size()) return false;
  for (qsizetype i = 0; i < a.size(); ++i) {
    if (a[i].compare(b[i], Qt::CaseInsensitive) != 0) return false;
  }
  return true;
}

// The name an index created here gets. A primary index is named after its table, e.g. BD8Emp_Main,
// since every primary row carries the name Main; a secondary one keeps its own, e.g. ISgUf.
QString ownName(const IndexDef& index) {
  return index.kind == IndexKind::Primary ? QLatin1StringView(index.table) + QStringLiteral("_Main")
                                          : QString::fromLatin1(index.name);
}

}  // namespace

// Gives a connection for index upkeep on the file at path, dropping any connection already
// registered under connectionName first; throws DatabaseError when the file is missing or will not
// open.
QSqlDatabase openForMaintenance(const QString& path, const QString& connectionName) {
  if (QSqlDatabase::contains(connectionName)) closeDatabase(connectionName);
  if (!QFileInfo::exists(path)) throw DatabaseError(QStringLiteral("Arquivo de dados não encontrado: %1").arg(path));
  // This run's own declaration database is kept up through the connection that holds it.
  const QString holder = holdingConnection(path);
  // Then connectionName stays unregistered, and the holder's connection is fetched without being
  // opened again.
  if (!holder.isEmpty()) return QSqlDatabase::database(holder, false);
  // The reference lookups' own read snapshot would keep this run's change waiting on itself.
  releaseReadSnapshots();
  // A new SQLite connection registered under connectionName.
  QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName);
  db.setDatabaseName(path);
  // Short: a busy table is reported to the person, who closes the other copy and tries again.
  db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=1000"));
  if (!db.open()) {
    const QString message = db.lastError().text();
    // The handle is let go before removeDatabase, so that Qt no longer finds the connection in use
    // and frees the name for the next attempt.
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(connectionName);
    throw DatabaseError(QStringLiteral("Não foi possível abrir %1: %2").arg(path, message));
  }
  return db;
}

std::span<const IndexDef> indexDefs() { return kIndexes; }

// Linear search by file name, ignoring case, e.g. "tbuf.xg0" finds the TbUf secondary row; null
// when no row has that file.
const IndexDef* findIndex(QAnyStringView file) {
  for (const IndexDef& i : kIndexes) {
    if (QAnyStringView::compare(file, QLatin1StringView(i.file), Qt::CaseInsensitive) == 0) return &i;
  }
  return nullptr;
}

namespace {

// One server index as pg_index describes it.
struct ServerIndex {
  QString name;
  bool unique = false;
  QStringList columns;  // key columns in order; an expression has none of its own
};

// The server's full indexes of a table (partial ones serve no key read), with their key columns.
std::vector<ServerIndex> serverIndexes(const QSqlDatabase& db, const QString& table) {
  std::vector<ServerIndex> list;
  // WITH ORDINALITY keeps indkey's column order. Because to_regclass yields null for an unknown
  // table, a missing table gives no rows rather than an error. Null indpred and indexprs keep only
  // full, column-only indexes.
  QSqlQuery q = run(db,
                    QStringLiteral("select c.relname, i.indisunique, array_to_string(array(select a.attname from "
                                   "unnest(i.indkey::int2[]) with ordinality k(attnum, n) join pg_attribute a on "
                                   "a.attrelid = i.indrelid and a.attnum = k.attnum order by k.n), ',') from pg_index "
                                   "i join pg_class c on c.oid = i.indexrelid where i.indrelid = to_regclass(?) and "
                                   "i.indpred is null and i.indexprs is null"),
                    {quoted(table.toLower())});
  while (q.next()) list.push_back({q.value(0).toString(), q.value(1).toBool(), q.value(2).toString().split(u',')});
  return list;
}

}  // namespace

// The name of the index already doing this index's job, or empty when the table or any such index
// is missing. A primary is recognised by any unique index on exactly its key fields, whatever its
// name; a case-insensitive secondary is recognised only by its own name.
QString existingIndexName(const QSqlDatabase& db, const IndexDef& index) {
  const QString table = QLatin1StringView(index.table);
  if (!tableExists(db, table)) return {};
  if (engineOf(db) == Engine::Server) {
    if (index.kind == IndexKind::SecondaryCaseInsensitive) {
      // By its name, as on SQLite: its keys are expressions (see buildIndex), no columns.
      QSqlQuery q = run(db,
                        QStringLiteral("select c.relname from pg_index i join pg_class c on c.oid = i.indexrelid "
                                       "where i.indrelid = to_regclass(?) and c.relname = ?"),
                        {quoted(table.toLower()), QString::fromLatin1(index.name).toLower()});
      return q.next() ? q.value(0).toString() : QString();
    }
    // Primary on the server: the first unique full index whose columns equal the key fields.
    for (const ServerIndex& i : serverIndexes(db, table)) {
      if (i.unique && sameFields(i.columns, fieldsOf(index))) return i.name;
    }
    return {};
  }
  // On SQLite the secondary is also found by name, with name and table compared in lower case.
  if (index.kind == IndexKind::SecondaryCaseInsensitive) {
    QSqlQuery q = run(db,
                      QStringLiteral("select name from sqlite_master where type = 'index' and "
                                     "lower(name) = lower(?) and lower(tbl_name) = lower(?)"),
                      {QString::fromLatin1(index.name), table});
    return q.next() ? q.value(0).toString() : QString();
  }
  // The primary index: any unique index on exactly the key fields, in order.
  const QStringList wanted = fieldsOf(index);
  QSqlQuery list = run(db, QStringLiteral("select name, \"unique\" from pragma_index_list(?)"), {table});
  while (list.next()) {
    if (list.value(1).toInt() != 1) continue;
    const QString name = list.value(0).toString();
    QStringList columns;
    QSqlQuery info = run(db, QStringLiteral("select name from pragma_index_info(?) order by seqno"), {name});
    while (info.next()) columns << info.value(0).toString();
    if (sameFields(columns, wanted)) return name;
  }
  return {};
}

// Rebuilds the index under its existing name when an equivalent one is found. Otherwise it creates
// the index under ownName, e.g. TBUF.XG0 on SQLite becomes a NOCASE index ISgUf over TbUf's SgUF.
void buildIndex(const QSqlDatabase& db, const IndexDef& index) {
  const bool server = engineOf(db) == Engine::Server;
  const QString existing = existingIndexName(db, index);
  if (!existing.isEmpty()) {
    // The server reindexes one index with REINDEX INDEX; SQLite's REINDEX takes the index name by
    // itself.
    run(db, (server ? QStringLiteral("REINDEX INDEX ") : QStringLiteral("REINDEX ")) + quoted(existing)).finish();
    return;
  }
  QStringList columns;
  for (const QString& f : fieldsOf(index)) {
    // Primary columns go in as they are; only the case-insensitive kind differs by engine.
    if (index.kind != IndexKind::SecondaryCaseInsensitive) {
      columns << quoted(f);
    } else if (server) {
      // The server has no NOCASE: the index keeps each value in lower case instead. Its text
      // columns compare by code point, under which lower() folds A to Z alone, as NOCASE does.
      columns << QStringLiteral("(lower(") + quoted(f) + QStringLiteral("))");
    } else {
      columns << quoted(f) + QStringLiteral(" COLLATE NOCASE");
    }
  }
  // Only a primary index is made UNIQUE, so duplicate keys already in its table make this
  // statement fail.
  run(db, QStringLiteral("CREATE ") + (index.kind == IndexKind::Primary ? QStringLiteral("UNIQUE ") : QString()) +
              QStringLiteral("INDEX ") + quoted(ownName(index)) + QStringLiteral(" ON ") +
              quoted(QLatin1StringView(index.table)) + QStringLiteral(" (") + columns.join(QLatin1Char(',')) +
              QLatin1Char(')'))
      .finish();
}

// Builds each index of the given database file whose table exists and that indexExists reports
// absent; indexes on missing tables are passed over.
void createMissingIndexes(const QSqlDatabase& db, DatabaseFile file) {
  for (const IndexDef& i : kIndexes) {
    if (i.database == file && tableExists(db, QLatin1StringView(i.table)) && !indexExists(db, i)) {
      buildIndex(db, i);
    }
  }
}

// BD8Vinc's key columns as its table definition lists them.
std::span<const char* const> linkKey() { return bd8Vinc().primaryKey; }

// Returns the name of an index whose leading key columns are the given columns in order. When none
// qualifies, it creates a plain index named after the table with _Chave and returns that name.
QString ensureKeyIndex(const QSqlDatabase& db, const TableDef& table, std::span<const char* const> columns) {
  const QString name = QLatin1StringView(table.name);
  if (engineOf(db) == Engine::Server) {
    // Every text column of the server compares by code point, and so do its indexes.
    for (const ServerIndex& i : serverIndexes(db, name)) {
      // An index with fewer columns cannot serve; one with more can, e.g. an index on (a,b,c)
      // serves a request for (a,b).
      if (i.columns.size() < qsizetype(columns.size())) continue;
      bool serves = true;
      for (size_t k = 0; k < columns.size() && serves; ++k) {
        serves = i.columns[qsizetype(k)].compare(QLatin1StringView(columns[k]), Qt::CaseInsensitive) == 0;
      }
      if (serves) return i.name;
    }
  } else {
    // Partial indexes are left out; each remaining candidate is then inspected in turn.
    QSqlQuery list = run(db, QStringLiteral("select name from pragma_index_list(?) where partial = 0"), {name});
    QStringList candidates;
    while (list.next()) candidates << list.value(0).toString();
    for (const QString& index : candidates) {
      // Key columns in order; an expression reads as NULL and a collation other than the plain
      // one would not serve the equality the readers ask.
      QSqlQuery info = run(db,
                           QStringLiteral("select name, coll from pragma_index_xinfo(?) where key = 1 "
                                          "order by seqno limit ?"),
                           {index, qint64(columns.size())});
      // Counts the leading key columns that match by name and use the BINARY collation. The first
      // mismatch stops the count, and the query's limit reads no more key columns than were asked
      // for.
      size_t matched = 0;
      while (info.next() && matched < columns.size()) {
        if (info.value(0).toString().compare(QLatin1StringView(columns[matched]), Qt::CaseInsensitive) != 0 ||
            info.value(1).toString().compare(u"BINARY", Qt::CaseInsensitive) != 0) {
          break;
        }
        ++matched;
      }
      // Every requested column matched as a leading key, e.g. BD8Vinc's three establishment fields
      // at the head of its longer key.
      if (matched == columns.size()) return index;
    }
  }
  // No index serves, so a plain non-unique one is made over the columns, e.g. BD8Vinc_Chave; a
  // later call then finds it in the search above.
  QStringList fields;
  for (const char* c : columns) fields << quoted(QLatin1StringView(c));
  const QString own = name + QStringLiteral("_Chave");
  run(db, QStringLiteral("CREATE INDEX ") + quoted(own) + QStringLiteral(" ON ") + quoted(name) + QStringLiteral(" (") +
              fields.join(QLatin1Char(',')) + QLatin1Char(')'))
      .finish();
  return own;
}

}  // namespace paveno::store
