// The store on both engines: schema, upgrade, transactions and the raw statement behave alike on
// the seat's SQLite file and on the office's PostgreSQL server; and what only the server has
// (the seat's own staging schema, the office record of a data folder, the seats connected).
#include "app/errortext.h"
#include "declaration/deletion.h"
#include "declaration/linkbatch.h"
#include "declaration/linksave.h"
#include "store/bulkinsert.h"
#include "store/database.h"
#include "store/engine.h"
#include "store/establishments.h"
#include "store/indexes.h"
#include "store/office.h"
#include "store/record.h"
#include "store/schema.h"
#include "store/seathold.h"
#include "store/statement.h"
#include "store/tabledef.h"
#include "support/cleandeclaration.h"
#include "support/engines.h"
#include "support/scriptedinteraction.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <array>
#include <functional>
#include <optional>
#include <thread>

using namespace paveno;
using namespace paveno::store;

namespace {

constexpr FieldDef kCampos[] = {{"CoTexto", 10}, {"NoOutro", 10}, {"InMarca", 0, FieldKind::Boolean}};
const TableDef kTeste{"Te8Teste", kCampos, {}};
constexpr const char* kChaveTeste[] = {"CoTexto"};
const TableDef kComChave{"Te8Chave", kCampos, kChaveTeste};

int count(const QSqlDatabase& db, const QString& table) {
  QSqlQuery q = run(db, QStringLiteral("select count(*) from ") + quoted(table));
  return q.next() ? q.value(0).toInt() : -1;
}

QStringList texts(const QSqlDatabase& db) {
  QStringList list;
  QSqlQuery q = run(db, QStringLiteral("select CoTexto from Te8Teste order by rowid"));
  while (q.next()) list << q.value(0).toString();
  return list;
}

// A second seat of the server doing `work` in a thread of its own; what stopped it, if anything,
// goes to `failure`.
std::thread onOtherSeat(const QString& conninfo, std::function<void(const QSqlDatabase&)> work, QString& failure) {
  return std::thread([conninfo, work = std::move(work), &failure] {
    try {
      QSqlDatabase o = openServer(conninfo, QStringLiteral("outro"));
      work(o);
      o = QSqlDatabase();
    } catch (const std::exception& e) {
      failure = QString::fromUtf8(e.what());
    }
    closeDatabase(QStringLiteral("outro"));
  });
}

// Whether some session of the server waits on a lock (the other seat on this one's transaction).
bool someoneWaits(const QSqlDatabase& db) {
  QSqlQuery q = run(db, QStringLiteral("select count(*) from pg_locks where not granted"));
  return q.next() && q.value(0).toInt() > 0;
}

}  // namespace

class TstEngines : public QObject {
  Q_OBJECT
 private slots:
  void serverSpelling_data();
  void serverSpelling();
  void schema_data();
  void schema();
  void indexBuild_data();
  void indexBuild();
  void upgradeFromFirstVersion_data();
  void upgradeFromFirstVersion();
  void nestedTransactions_data();
  void nestedTransactions();
  void statement_data();
  void statement();
  void spoiltTransactionDoesNotCommit();
  void statementManyRows_data();
  void statementManyRows();
  void bulkInsertValues_data();
  void bulkInsertValues();
  void bulkInsertRefused_data();
  void bulkInsertRefused();
  void bulkInsertLeftUnsent_data();
  void bulkInsertLeftUnsent();
  void stagingIsTheSeatsOwn();
  void officeSchemaRefusals();
  void seatsSeeEachOther();
  void officeRecord_data();
  void officeRecord();
  void linkSave_data();
  void linkSave();
  void rowVersion_data();
  void rowVersion();
  void countersUnderConcurrentSaves();
  void firstResponsibleMadeOnce();
  void establishmentHolds_data();
  void establishmentHolds();
  void holdEndsWithTheSeat();
  void changesRefuseAHeldEstablishment();
};

void TstEngines::serverSpelling_data() {
  QTest::addColumn<QString>("sql");
  QTest::addColumn<bool>("numbered");
  QTest::addColumn<QString>("expected");
  QTest::newRow("quoted names in lower case")
      << "select \"CoCnae2\" from \"BD8Emp\"" << false << "select \"cocnae2\" from \"bd8emp\"";
  QTest::newRow("literals as written") << "select 'Ab\"C', 'it''s \"X\" ?' from T where a = ?" << false
                                       << "select 'Ab\"C', 'it''s \"X\" ?' from T where a = ?";
  QTest::newRow("bare marks numbered") << "a = ? and b = ? and c = '?'" << true << "a = $1 and b = $2 and c = '?'";
  QTest::newRow("numbered marks kept") << "(?5 IS NULL OR x = ?5) and y = ?1" << true
                                       << "($5 IS NULL OR x = $5) and y = $1";
  // As SQLite numbers them: a bare mark takes the largest number so far plus one.
  QTest::newRow("bare after numbered") << "a = ?2 and b = ?" << true << "a = $2 and b = $3";
  QTest::newRow("doubled quote in a name") << "select \"A\"\"B\" from t" << false << "select \"a\"\"b\" from t";
}

void TstEngines::serverSpelling() {
  QFETCH(QString, sql);
  QFETCH(bool, numbered);
  QFETCH(QString, expected);
  QCOMPARE(serverSql(sql, numbered), expected);
}

void TstEngines::schema_data() { test::addEngineRows(); }

void TstEngines::schema() {
  QFETCH(Engine, engine);
  PAVENO_ENGINE_CONNECTION(c, engine);
  const QSqlDatabase db = c.db();
  QCOMPARE(engineOf(db), engine);
  QCOMPARE(schemaVersion(db), kSchemaVersion);
  QVERIFY(missingDeclarationTables(db).isEmpty());
  for (const TableDef* t : declarationTables()) {
    // Any spelling of a name reaches the table, and its columns read as the definition spells
    // them (the server's row number column is not one of them).
    QVERIFY2(tableExists(db, QString::fromLatin1(t->name).toLower()), t->name);
    // The shared declaration tables carry the row version after their fields; staging twins do not.
    QStringList expected = t->fieldNames();
    if (hasRowVersion(*t)) expected << QLatin1StringView(kRowVersionColumn);
    QCOMPARE(columnNames(db, QString::fromLatin1(t->name).toUpper()), expected);
  }
  QVERIFY(!tableExists(db, QStringLiteral("Te8Nenhuma")));
  if (engine == Engine::Server) {
    // Rows are found by their number as on SQLite, not by reading the whole table; an office
    // server made before that gets the index when a seat next prepares it.
    const auto rowidIndexed = [&](const TableDef& t) {
      QSqlQuery q = run(db,
                        QStringLiteral("select count(*) from pg_indexes where tablename = ? and indexdef like "
                                       "'%UNIQUE%(rowid)'"),
                        {QString::fromLatin1(t.name).toLower()});
      return q.next() && q.value(0).toInt() == 1;
    };
    for (const TableDef* t : declarationTables()) QVERIFY2(rowidIndexed(*t), t->name);
    run(db, QStringLiteral("alter table paveno.bd8vinc drop constraint bd8vinc_rowid_key"));
    QVERIFY(!rowidIndexed(bd8Vinc()));
    prepareOfficeSchema(db);
    QVERIFY(rowidIndexed(bd8Vinc()));
  }
  // Made twice, the tables and their rows stay.
  run(db, insertSql(bd8Resp()), blankRow(bd8Resp()));
  createDeclarationTables(db);
  QCOMPARE(count(db, QStringLiteral("BD8Resp")), 1);
}

void TstEngines::indexBuild_data() { test::addEngineRows(); }

// The re-index on either engine: a missing index is made, an existing one rebuilt in place; the
// case-insensitive one folds A to Z alone (as SQLite's NOCASE does) and serves such a lookup.
void TstEngines::indexBuild() {
  QFETCH(Engine, engine);
  PAVENO_ENGINE_CONNECTION(c, engine);
  const QSqlDatabase db = c.db();
  const TableDef* uf = nullptr;
  for (const TableDef* t : referenceTables()) {
    if (qstrcmp(t->name, "TbUf") == 0) uf = t;
  }
  QVERIFY(uf);
  createTable(db, *uf);
  int n = 0;
  for (const char* sigla : {"SP", "sp", "ÃO", "ão"}) {
    run(db, QStringLiteral("insert into TbUf (CoUF, SgUF) values (?, ?)"),
        {QString::number(++n), QString::fromUtf8(sigla)});
  }
  const IndexDef* primary = findIndex(u"TBUF.PX");
  const IndexDef* nocase = findIndex(u"TBUF.XG0");
  QVERIFY(primary && nocase);
  QVERIFY(indexExists(db, *primary));  // the table's own key
  QVERIFY(!indexExists(db, *nocase));
  for (int pass = 0; pass < 2; ++pass) {  // made, then rebuilt
    buildIndex(db, *nocase);
    buildIndex(db, *primary);
    QVERIFY(indexExists(db, *nocase));
    QVERIFY(indexExists(db, *primary));
  }
  const QString name = existingIndexName(db, *nocase);
  QCOMPARE(name.toLower(), QStringLiteral("isguf"));
  // The lookup each engine spells for it: found through the index, ASCII letters folded only
  // (on the server the value is lowered under the columns' code point order too, whatever the
  // server's language).
  const QString where = engine == Engine::Server
                            ? QStringLiteral("lower(SgUF) = lower(cast(? as text) collate ucs_basic)")
                            : QStringLiteral("SgUF = ? COLLATE NOCASE");
  const auto found = [&](const char* sigla) {
    QStringList codes;
    QSqlQuery q = run(db, QStringLiteral("select CoUF from TbUf where ") + where + QStringLiteral(" order by CoUF"),
                      {QString::fromUtf8(sigla)});
    while (q.next()) codes << q.value(0).toString();
    return codes;
  };
  QCOMPARE(found("Sp"), (QStringList{"1", "2"}));
  QCOMPARE(found("ãO"), QStringList{"4"});
  QString plan;
  if (engine == Engine::Server) {
    // The server's own count of this transaction's scans of the index (its plan cannot be
    // asked of a prepared statement).
    Transaction tx(db);
    run(db, QStringLiteral("set local enable_seqscan = off"));
    QCOMPARE(found("sP"), (QStringList{"1", "2"}));
    QSqlQuery q = run(db, QStringLiteral("select pg_stat_get_xact_numscans(to_regclass(?))"), {name});
    if (q.next() && q.value(0).toInt() > 0) plan = name;
  } else {
    QSqlQuery q =
        run(db, QStringLiteral("explain query plan select CoUF from TbUf where ") + where, {QStringLiteral("sp")});
    while (q.next()) plan += q.value(3).toString();
  }
  QVERIFY2(plan.contains(name, Qt::CaseInsensitive), qPrintable(plan));
}

void TstEngines::upgradeFromFirstVersion_data() { test::addEngineRows(); }

void TstEngines::upgradeFromFirstVersion() {
  QFETCH(Engine, engine);
  PAVENO_ENGINE_CONNECTION(c, engine);
  const QSqlDatabase db = c.db();
  // The declaration tables as the first releases made them (no description columns, no row
  // version), with a row each.
  for (const TableDef* t : {&bd8Resp(), &bd8Emp(), &bd8Vinc()}) {
    const std::vector<FieldDef> first = fieldsOfVersion(*t, 1);
    const TableDef old{t->name, first, t->primaryKey, t->family};
    run(db, QStringLiteral("DROP TABLE ") + quoted(QLatin1StringView(t->name)));
    createTable(db, old);
    run(db, QStringLiteral("ALTER TABLE ") + quoted(QLatin1StringView(t->name)) + QStringLiteral(" DROP COLUMN ") +
                quoted(QLatin1StringView(kRowVersionColumn)));
    run(db, insertSql(old), blankRow(old));
  }
  setSchemaVersion(db, 1);
  QCOMPARE(schemaVersion(db), 1);

  QVERIFY(upgradeSchema(db));
  QCOMPARE(schemaVersion(db), kSchemaVersion);
  const QString version = QLatin1StringView(kRowVersionColumn);
  QCOMPARE(columnNames(db, QStringLiteral("BD8Resp")), bd8Resp().fieldNames() << version);
  QCOMPARE(columnNames(db, QStringLiteral("BD8Emp")), bd8Emp().fieldNames() << version);
  QCOMPARE(columnNames(db, QStringLiteral("BD8Vinc")), bd8Vinc().fieldNames() << version);
  for (const QString& table : {QStringLiteral("BD8Resp"), QStringLiteral("BD8Emp"), QStringLiteral("BD8Vinc")}) {
    QCOMPARE(count(db, table), 1);
    // The rows that were there start at version 0, as a new row does.
    QSqlQuery q = run(db, QStringLiteral("select ") + quoted(version) + QStringLiteral(" from ") + quoted(table));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toLongLong(), 0);
  }
  QVERIFY(!upgradeSchema(db));  // nothing left to do
}

void TstEngines::nestedTransactions_data() { test::addEngineRows(); }

void TstEngines::nestedTransactions() {
  QFETCH(Engine, engine);
  PAVENO_ENGINE_CONNECTION(c, engine);
  const QSqlDatabase db = c.db();
  createTable(db, kTeste);
  const QString insert = insertSql(kTeste);
  {
    Transaction outer(db);
    QVERIFY(outer.outermost());
    run(db, insert, {QStringLiteral("a"), QString(), false});
    {
      Transaction inner(db);
      QVERIFY(!inner.outermost());
      run(db, insert, {QStringLiteral("b"), QString(), false});
    }  // not committed: only its own row goes
    {
      // A statement the engine refuses inside a nested scope: the scope's rollback leaves the
      // enclosing transaction usable (the server would otherwise refuse everything until its end).
      Transaction inner(db);
      run(db, insert, {QStringLiteral("c"), QString(), false});
      QVERIFY_THROWS_EXCEPTION(StorageError, run(db, QStringLiteral("select * from Te8Nenhuma")));
    }
    run(db, insert, {QStringLiteral("d"), QString(), false});
    {
      Transaction inner(db);
      run(db, insert, {QStringLiteral("e"), QString(), false});
      inner.commit();
    }
    outer.commit();
  }
  {
    Transaction dropped(db);
    run(db, insert, {QStringLiteral("f"), QString(), false});
  }
  QCOMPARE(texts(db), (QStringList{QStringLiteral("a"), QStringLiteral("d"), QStringLiteral("e")}));
}

void TstEngines::statement_data() { test::addEngineRows(); }

void TstEngines::statement() {
  QFETCH(Engine, engine);
  PAVENO_ENGINE_CONNECTION(c, engine);
  const QSqlDatabase db = c.db();
  createTable(db, kTeste);

  Statement insert(db, insertSql(kTeste));
  // A longer value after a shorter one, an empty text (stored as text, not NULL), a non-ASCII
  // one, a flag either way.
  const QVariantList rows[] = {{QStringLiteral("ab"), QStringLiteral("xyz"), true},
                               {QStringLiteral("abcdefgh"), QString(), false},
                               {QStringLiteral("São João"), QStringLiteral("ç"), true}};
  qint64 previous = 0;
  for (const QVariantList& r : rows) {
    insert.bindRow(r);
    insert.execute();
    QVERIFY(insert.lastInsertRowId() > previous);
    previous = insert.lastInsertRowId();
  }
  insert.bind(1, QStringLiteral("nulo"));
  insert.bindNull(2);
  insert.bindInt(3, 0);
  insert.execute();

  // A parameter only tested for NULL, numbered parameters used twice, rows in insertion order.
  Statement select(db, QStringLiteral("select CoTexto, NoOutro, InMarca from Te8Teste where (?1 is null or "
                                      "NoOutro = ?1) and InMarca >= ?2 order by rowid"));
  select.bindNull(1);
  select.bindInt(2, 0);
  std::array<QString, 3> row;
  QStringList read;
  while (select.step()) {
    select.readRow(row);
    read << row[0] + u'|' + row[1] + u'|' + row[2];
  }
  QCOMPARE(read, (QStringList{QStringLiteral("ab|xyz|1"), QStringLiteral("abcdefgh||0"), QStringLiteral("São João|ç|1"),
                              QStringLiteral("nulo||0")}));
  select.bind(1, QStringLiteral("ç"));
  QVERIFY(select.step());
  std::array<QStringView, 2> views;
  select.readViews(views);
  QCOMPARE(views[0].toString(), QStringLiteral("São João"));
  QCOMPARE(select.text(1), QStringLiteral("ç"));
  QVERIFY(!select.step());

  // The statement runs again after its end, and counts the rows a change touched.
  Statement update(db, QStringLiteral("update Te8Teste set InMarca = ? where InMarca = ?"));
  update.bindInt(1, 0);
  update.bindInt(2, 1);
  update.execute();
  QCOMPARE(update.changes(), qint64(2));
  update.execute();
  QCOMPARE(update.changes(), qint64(0));

  const QString bad = QStringLiteral("select NoSuchColumn from Te8Teste");
  try {
    Statement failing(db, bad);
    QFAIL("a statement over a missing column was prepared");
  } catch (const StorageError& e) {
    QCOMPARE(e.statement(), bad);
    QCOMPARE(e.where(), QStringLiteral("statement"));
  }
}

void TstEngines::spoiltTransactionDoesNotCommit() {
  PAVENO_ENGINE_CONNECTION(c, Engine::Server);
  const QSqlDatabase db = c.db();
  createTable(db, kTeste);
  Transaction tx(db);
  run(db, insertSql(kTeste), {QStringLiteral("a"), QString(), false});
  QVERIFY_THROWS_EXCEPTION(StorageError, run(db, QStringLiteral("select * from Te8Nenhuma")));
  // The server ends such a transaction with a rollback, even when asked to commit: the caller is
  // told instead of believing its row stored.
  QVERIFY_THROWS_EXCEPTION(StorageError, tx.commit());
  QCOMPARE(count(db, QStringLiteral("Te8Teste")), 0);
}

void TstEngines::stagingIsTheSeatsOwn() {
  test::ServerDatabase server;
  if (!server.valid()) QSKIP(qPrintable(server.error()));
  const auto seat = [&server](const char* name) {
    qputenv("PAVENO_POSTO", name);
    QSqlDatabase db = openServer(server.conninfo(), QString::fromLatin1(name));
    qunsetenv("PAVENO_POSTO");
    prepareOfficeSchema(db);
    return db;
  };
  QSqlDatabase a = seat("balcao 1");
  QSqlDatabase b = seat("balcao 2");
  run(a, insertSql(bd8Resp()), blankRow(bd8Resp()));
  run(a, insertSql(te8Resp()), blankRow(te8Resp()));
  // The declaration is the office's; a seat's staging tables are its alone.
  QCOMPARE(count(b, QStringLiteral("BD8Resp")), 1);
  QCOMPARE(count(b, QStringLiteral("Te8Resp")), 0);
  recreateTable(b, te8Resp());
  QCOMPARE(count(a, QStringLiteral("Te8Resp")), 1);
  // A second run under the same seat's name (another data folder of the same person) has
  // staging of its own too.
  qputenv("PAVENO_POSTO", "balcao 1");
  QSqlDatabase again = openServer(server.conninfo(), QStringLiteral("balcao 1 de novo"));
  qunsetenv("PAVENO_POSTO");
  prepareOfficeSchema(again);
  QCOMPARE(count(again, QStringLiteral("Te8Resp")), 0);
  recreateTable(again, te8Resp());
  QCOMPARE(count(a, QStringLiteral("Te8Resp")), 1);
  a = QSqlDatabase();
  b = QSqlDatabase();
  again = QSqlDatabase();
  closeDatabase(QStringLiteral("balcao 1"));
  closeDatabase(QStringLiteral("balcao 2"));
  closeDatabase(QStringLiteral("balcao 1 de novo"));
}

void TstEngines::officeSchemaRefusals() {
  PAVENO_ENGINE_CONNECTION(c, Engine::Server);
  const QSqlDatabase db = c.db();
  prepareOfficeSchema(db);  // a second time: nothing to do
  QCOMPARE(schemaVersion(db), kSchemaVersion);

  run(db, QStringLiteral("alter table paveno.BD8Vinc drop column TxtVinculo"));
  try {
    prepareOfficeSchema(db);
    QFAIL("a table without a column was taken");
  } catch (const DatabaseError& e) {
    QVERIFY2(e.message().contains(QStringLiteral("BD8Vinc")) && e.message().contains(QStringLiteral("TxtVinculo")),
             qPrintable(e.message()));
  }
  setSchemaVersion(db, kSchemaVersion + 1);
  try {
    prepareOfficeSchema(db);
    QFAIL("a server of a later version was taken");
  } catch (const DatabaseError& e) {
    QVERIFY2(e.message().contains(QStringLiteral("versão mais nova")), qPrintable(e.message()));
  }
}

void TstEngines::seatsSeeEachOther() {
  PAVENO_ENGINE_CONNECTION(c, Engine::Server);
  qputenv("PAVENO_POSTO", "recepcao");
  QSqlDatabase other = openServer(c.conninfo(), QStringLiteral("recepcao"));
  qunsetenv("PAVENO_POSTO");
  QStringList seen;
  for (const ConnectedSeat& s : connectedSeats(c.db()))
    seen << s.seat + (s.self ? QStringLiteral(" (self)") : QString());
  QCOMPARE(seen, (QStringList{seatName() + QStringLiteral(" (self)"), QStringLiteral("recepcao")}));
  other = QSqlDatabase();
  closeDatabase(QStringLiteral("recepcao"));
  // A seat that left is no longer listed.
  QTRY_COMPARE(connectedSeats(c.db()).size(), 1);
}

void TstEngines::officeRecord_data() {
  QTest::addColumn<QString>("conninfo");
  QTest::addColumn<bool>("refused");
  QTest::newRow("keywords") << "host=servidor dbname=paveno user=escritorio" << false;
  QTest::newRow("uri") << "postgresql://escritorio@servidor:5433/paveno" << false;
  QTest::newRow("service") << "service=escritorio" << false;
  QTest::newRow("password keyword") << "host=servidor dbname=paveno password=segredo" << true;
  QTest::newRow("password quoted") << "host=servidor password='se gredo' dbname=paveno" << true;
  QTest::newRow("password in uri") << "postgresql://escritorio:segredo@servidor/paveno" << true;
  QTest::newRow("password in uri query") << "postgresql://servidor/paveno?password=segredo" << true;
}

void TstEngines::officeRecord() {
  QFETCH(QString, conninfo);
  QFETCH(bool, refused);
  QTemporaryDir dir;
  QVERIFY(!recordedOffice(dir.path()));
  if (refused) {
    QVERIFY_THROWS_EXCEPTION(DatabaseError, recordOffice(dir.path(), conninfo));
    QVERIFY(!QFile::exists(QDir(dir.path()).filePath(QLatin1String(kOfficeFileName))));
    return;
  }
  recordOffice(dir.path(), conninfo);
  QCOMPARE(recordedOffice(dir.path()), std::optional<QString>(conninfo));
  QVERIFY(forgetOffice(dir.path()));
  QVERIFY(!recordedOffice(dir.path()));
  QVERIFY(!forgetOffice(dir.path()));
}

void TstEngines::linkSave_data() { test::addEngineRows(); }

void TstEngines::linkSave() {
  namespace link = declaration::link;
  QFETCH(Engine, engine);
  PAVENO_ENGINE_CONNECTION(c, engine);
  const QSqlDatabase db = c.db();
  test::insere(db, bd8Emp(), test::estabelecimentoLimpo());
  const EstablishmentKey key{QStringLiteral("2008"), test::kCnpj, test::kPrefixo};
  const auto recordOf = [](const test::Campos& campos) {
    Record r(bd8Vinc());
    for (auto it = campos.cbegin(); it != campos.cend(); ++it) r.setByName(it.key(), it.value());
    return r;
  };
  // A new link learns its row number from the insert itself, and a later save of it finds it there.
  const link::SaveResult first = link::saveLink(db, recordOf(test::vinculoLimpo(1)), 0);
  QCOMPARE(first.outcome, link::SaveOutcome::Saved);
  QVERIFY(first.rowid > 0);
  const link::SaveResult second = link::saveLink(db, recordOf(test::vinculoLimpo(2)), 0);
  QVERIFY(second.rowid > first.rowid);
  QCOMPARE(second.counts.vinculos, 2);
  const link::SaveResult renamed =
      link::saveLink(db, recordOf(test::com(test::vinculoLimpo(1), {{"NoEmpregado", "JOAO NOVO"}})), first.rowid);
  QCOMPARE(renamed.rowid, first.rowid);
  const auto stored = link::findLink(db, key, test::pisValido(1), QStringLiteral("01022005"), QString());
  QVERIFY(stored);
  QCOMPARE(stored->rowid, first.rowid);
  QCOMPARE(stored->row.value(vinc::NoEmpregado), QStringLiteral("JOAO NOVO"));
  // The same worker again as a new link: refused, nothing written, the counter exact.
  const link::SaveResult again = link::saveLink(db, recordOf(test::vinculoLimpo(2)), 0);
  QCOMPARE(again.outcome, link::SaveOutcome::DuplicateKey);
  QCOMPARE(link::linkCounts(db, key).vinculos, 2);
  QSqlQuery counter = run(db, QStringLiteral("select NuVinculosEstabelecimento from BD8Emp"));
  QVERIFY(counter.next());
  QCOMPARE(counter.value(0).toString(), QStringLiteral("000002"));
  QCOMPARE(link::deleteLink(db, key, second.rowid).vinculos, 1);
}

void TstEngines::rowVersion_data() { test::addEngineRows(); }

// Two seats read the same row; the first save wins and the second is refused with nothing
// written, for the three declaration tables. The program's own bookkeeping (the link counters)
// does not count as a change.
void TstEngines::rowVersion() {
  namespace link = declaration::link;
  QFETCH(Engine, engine);
  PAVENO_ENGINE_CONNECTION(c, engine);
  const QSqlDatabase db = c.db();
  test::insere(db, bd8Resp(), test::responsavelLimpo());
  test::insere(db, bd8Emp(), test::estabelecimentoLimpo());
  const EstablishmentKey key{QStringLiteral("2008"), test::kCnpj, test::kPrefixo};
  Record newLink(bd8Vinc());
  const test::Campos campos = test::vinculoLimpo(1);
  for (auto it = campos.cbegin(); it != campos.cend(); ++it) newLink.setByName(it.key(), it.value());
  QCOMPARE(link::saveLink(db, newLink, 0).outcome, link::SaveOutcome::Saved);

  // The establishment: the counters the link's save wrote left its version alone.
  Record first = *findEstablishment(db, key);
  Record second = *findEstablishment(db, key);
  QCOMPARE(first.version(), std::optional<qint64>(0));
  first.set(emp::NoRazaoEstabelecimento, QStringLiteral("PRIMEIRO POSTO"));
  second.set(emp::NoRazaoEstabelecimento, QStringLiteral("SEGUNDO POSTO"));
  QCOMPARE(saveEstablishment(db, first, false), WriteOutcome::Written);
  QCOMPARE(first.version(), std::optional<qint64>(1));
  QCOMPARE(saveEstablishment(db, second, true), WriteOutcome::Changed);
  QCOMPARE(findEstablishment(db, key)->value(emp::NoRazaoEstabelecimento), QStringLiteral("PRIMEIRO POSTO"));
  QCOMPARE(link::linkCounts(db, key).vinculos, 1);  // the refused save's deletion of links went back
  QCOMPARE(saveEstablishment(db, first, false), WriteOutcome::Written);  // the winner may save again
  // A change made by the establishment list raises it too.
  setInscriptionType(db, key, QStringLiteral("1"));
  QCOMPARE(saveEstablishment(db, first, false), WriteOutcome::Changed);

  // The link: read twice, saved once, the stale copy refused; then deleted under a reader.
  auto a = link::findLink(db, key, test::pisValido(1), QStringLiteral("01022005"), QString());
  auto b = link::findLink(db, key, test::pisValido(1), QStringLiteral("01022005"), QString());
  QVERIFY(a && b);
  a->row.set(vinc::NoEmpregado, QStringLiteral("NOME DO PRIMEIRO"));
  b->row.set(vinc::NoEmpregado, QStringLiteral("NOME DO SEGUNDO"));
  const link::SaveResult saved = link::saveLink(db, a->row, a->rowid);
  QCOMPARE(saved.outcome, link::SaveOutcome::Saved);
  QCOMPARE(saved.version, *a->row.version() + 1);
  QCOMPARE(link::saveLink(db, b->row, b->rowid).outcome, link::SaveOutcome::ChangedElsewhere);
  QVERIFY(!link::deleteReadLink(db, key, b->rowid, b->row.version()));  // nor deleted from the stale copy
  QCOMPARE(link::linkCounts(db, key).vinculos, 1);
  auto now = link::findLink(db, key, test::pisValido(1), QStringLiteral("01022005"), QString());
  QCOMPARE(now->row.value(vinc::NoEmpregado), QStringLiteral("NOME DO PRIMEIRO"));
  QCOMPARE(now->row.version(), std::optional<qint64>(saved.version));
  link::deleteLink(db, key, now->rowid);
  QCOMPARE(link::saveLink(db, now->row, now->rowid).outcome, link::SaveOutcome::ChangedElsewhere);
  QCOMPARE(link::linkCounts(db, key).vinculos, 0);

  // The responsible: the one row, read twice.
  Record r1 = *firstRecord(db, bd8Resp());
  Record r2 = *firstRecord(db, bd8Resp());
  r1.set(resp::NoResponsavelArquivo, QStringLiteral("PRIMEIRO"));
  r2.set(resp::NoResponsavelArquivo, QStringLiteral("SEGUNDO"));
  QCOMPARE(saveFirstRecord(db, r1), WriteOutcome::Written);
  QCOMPARE(saveFirstRecord(db, r2), WriteOutcome::Changed);
  QCOMPARE(firstRecord(db, bd8Resp())->value(resp::NoResponsavelArquivo), QStringLiteral("PRIMEIRO"));
  // Emptied by another seat: the stale copy does not come back as a new row.
  run(db, QStringLiteral("delete from BD8Resp"));
  QCOMPARE(saveFirstRecord(db, r1), WriteOutcome::Changed);
  QCOMPARE(count(db, QStringLiteral("BD8Resp")), 0);
}

// Two seats save a link into one establishment at once: the second waits for the first's commit
// and then counts both, instead of writing the count its own snapshot saw.
void TstEngines::countersUnderConcurrentSaves() {
  namespace link = declaration::link;
  PAVENO_ENGINE_CONNECTION(c, Engine::Server);
  const QSqlDatabase db = c.db();
  test::insere(db, bd8Emp(), test::estabelecimentoLimpo());
  const EstablishmentKey key{QStringLiteral("2008"), test::kCnpj, test::kPrefixo};
  const auto recordOf = [](int n) {
    Record r(bd8Vinc());
    const test::Campos campos = test::com(test::vinculoLimpo(n), {{"CoNacionalidade", n == 2 ? "20" : "10"}});
    for (auto it = campos.cbegin(); it != campos.cend(); ++it) r.setByName(it.key(), it.value());
    return r;
  };
  std::optional<Transaction> first(std::in_place, db);
  QCOMPARE(link::saveLink(db, recordOf(1), 0).outcome, link::SaveOutcome::Saved);  // not committed yet

  link::SaveResult second;
  QString failure;
  std::thread other = onOtherSeat(
      c.conninfo(), [&](const QSqlDatabase& o) { second = link::saveLink(o, recordOf(2), 0); }, failure);
  // The other seat is waiting on this one's transaction before the first is committed.
  QTRY_VERIFY(someoneWaits(db) || !failure.isEmpty());
  first->commit();
  first.reset();
  other.join();
  QVERIFY2(failure.isEmpty(), qPrintable(failure));
  QCOMPARE(second.outcome, link::SaveOutcome::Saved);
  QCOMPARE(second.counts.vinculos, 2);
  QCOMPARE(second.counts.estrangeiros, 1);
  QSqlQuery counters = run(db, QStringLiteral("select NuVinculosEstabelecimento, NuEstrangeirosEstabelec from BD8Emp"));
  QVERIFY(counters.next());
  QCOMPARE(counters.value(0).toString(), QStringLiteral("000002"));
  QCOMPARE(counters.value(1).toString(), QStringLiteral("00001"));
}

// Two seats that opened the responsible's form on an empty table save at once: the second waits
// for the first's commit, then is told the row was made elsewhere; one row, the first's.
void TstEngines::firstResponsibleMadeOnce() {
  PAVENO_ENGINE_CONNECTION(c, Engine::Server);
  const QSqlDatabase db = c.db();
  const auto typed = [](const char* nome) {
    Record r(bd8Resp());
    r.set(resp::NoResponsavelArquivo, QString::fromLatin1(nome));
    return r;
  };
  std::optional<Transaction> first(std::in_place, db);
  Record mine = typed("PRIMEIRO");
  QCOMPARE(saveFirstRecord(db, mine), WriteOutcome::Written);  // not committed yet

  std::optional<WriteOutcome> second;
  QString failure;
  std::thread other = onOtherSeat(
      c.conninfo(),
      [&](const QSqlDatabase& o) {
        Record theirs = typed("SEGUNDO");
        second = saveFirstRecord(o, theirs);
      },
      failure);
  QTRY_VERIFY(someoneWaits(db) || second || !failure.isEmpty());
  first->commit();
  first.reset();
  other.join();
  QVERIFY2(failure.isEmpty(), qPrintable(failure));
  QCOMPARE(second, std::optional<WriteOutcome>(WriteOutcome::Changed));
  QCOMPARE(count(db, QStringLiteral("BD8Resp")), 1);
  QCOMPARE(firstRecord(db, bd8Resp())->value(resp::NoResponsavelArquivo), QStringLiteral("PRIMEIRO"));
  // The first seat's form goes on saving its row.
  mine.set(resp::NoResponsavelArquivo, QStringLiteral("PRIMEIRO DE NOVO"));
  QCOMPARE(saveFirstRecord(db, mine), WriteOutcome::Written);
  QCOMPARE(count(db, QStringLiteral("BD8Resp")), 1);
}

void TstEngines::establishmentHolds_data() { test::addEngineRows(); }

void TstEngines::establishmentHolds() {
  QFETCH(Engine, engine);
  PAVENO_ENGINE_CONNECTION(c, engine);
  const EstablishmentKey one{QStringLiteral("2008"), QStringLiteral("11222333000181"), QStringLiteral("01")};
  const EstablishmentKey two{QStringLiteral("2008"), QStringLiteral("11222333000181"), QStringLiteral("02")};
  EstablishmentHold mine(c.db(), one);
  QVERIFY(mine.held());
  QVERIFY(!establishmentHolder(c.db(), one));  // this seat's own hold is no refusal
  if (engine == Engine::Local) return;         // the folder is this run's alone: nobody else to refuse

  qputenv("PAVENO_POSTO", "balcao 2");
  QSqlDatabase other = openServer(c.conninfo(), QStringLiteral("balcao"));
  qunsetenv("PAVENO_POSTO");
  // A hold inside this seat's own (a batch wizard over an establishment its form has open) ends
  // first: the other seats still read this seat's name, and since when it first held it.
  const std::optional<SeatHolder> first = establishmentHolder(other, one);
  QVERIFY(first);
  {
    EstablishmentHold inner(c.db(), one);
    QVERIFY(inner.held());
    QTest::qWait(5);
  }
  const std::optional<SeatHolder> after = establishmentHolder(other, one);
  QVERIFY(after);
  QCOMPARE(after->seat, seatName());
  QCOMPARE(after->since, first->since);
  {
    EstablishmentHold refused(other, one);
    QVERIFY(!refused.held());
    QVERIFY(refused.holder());
    QCOMPARE(refused.holder()->seat, seatName());
    QVERIFY2(QRegularExpression(QStringLiteral("^em uso por .+ desde \\d\\d:\\d\\d$"))
                 .match(inUseText(*refused.holder()))
                 .hasMatch(),
             qPrintable(inUseText(*refused.holder())));
    EstablishmentHold another(other, two);  // a different establishment is free
    QVERIFY(another.held());
    QCOMPARE(establishmentHolder(c.db(), two)->seat, QStringLiteral("balcao 2"));
  }
  QVERIFY(!establishmentHolder(c.db(), two));  // released with its scope
  mine.release();
  QVERIFY(!establishmentHolder(other, one));
  {
    EstablishmentHold taken(other, one);
    QVERIFY(taken.held());
  }
  other = QSqlDatabase();
  closeDatabase(QStringLiteral("balcao"));
}

void TstEngines::holdEndsWithTheSeat() {
  PAVENO_ENGINE_CONNECTION(c, Engine::Server);
  const EstablishmentKey key{QStringLiteral("2008"), QStringLiteral("11222333000181"), QStringLiteral("01")};
  {
    QSqlDatabase gone = openServer(c.conninfo(), QStringLiteral("gone"));
    EstablishmentHold hold(gone, key);
    QVERIFY(hold.held());
    QVERIFY(!EstablishmentHold(c.db(), key).held());
    // The seat's session ends under it, as when its machine stops or its network goes: the
    // server drops the lock, and the row left behind is not believed.
    QSqlQuery pid = run(gone, QStringLiteral("select pg_backend_pid()"));
    QVERIFY(pid.next());
    run(c.db(), QStringLiteral("select pg_terminate_backend(?)"), {pid.value(0)});
    QTRY_VERIFY(!establishmentHolder(c.db(), key));
    QVERIFY(EstablishmentHold(c.db(), key).held());
  }  // the dead seat's hold goes without a word
  closeDatabase(QStringLiteral("gone"));
}

namespace {

// Values the COPY text format would take for its own marks if they were not escaped, beside
// plain ones: each must come back as it went in, on both engines.
const QStringList kValoresDificeis{QStringLiteral("simples"),
                                   QString(),  // an empty text, not NULL
                                   QStringLiteral("it's \"x\""),
                                   QStringLiteral("a\\b"),
                                   QStringLiteral("\\."),
                                   QStringLiteral("\\N"),
                                   QStringLiteral("tab\tdentro"),
                                   QStringLiteral("linha\nquebra"),
                                   QStringLiteral("cr\r\nfim\n"),
                                   QStringLiteral("\\t\\n\t\\"),
                                   QStringLiteral("São João ç ü €"),
                                   QStringLiteral("𝄞 fora do plano")};

QStringList bulkColumns() { return kTeste.fieldNames(); }

}  // namespace

void TstEngines::statementManyRows_data() { test::addEngineRows(); }

void TstEngines::statementManyRows() {
  QFETCH(Engine, engine);
  PAVENO_ENGINE_CONNECTION(c, engine);
  const QSqlDatabase db = c.db();
  createTable(db, kTeste);
  createTable(db, kComChave);
  constexpr int kRows = 2 * Statement::kBatchRows + 500;
  {
    Transaction tx(db);
    BulkInsert bulk(db, QStringLiteral("Te8Teste"), bulkColumns());
    for (int i = 0; i < kRows; ++i) {
      bulk.bindRow({QString::number(i), QStringLiteral("n%1").arg(i % 7), i % 2 == 0});
      bulk.add();
    }
    bulk.flush();
    tx.commit();
  }
  Statement many(db, QStringLiteral("select CoTexto from Te8Teste where InMarca >= ? order by rowid"),
                 Statement::Rows::Many);
  Statement write(db, insertSql(kComChave));
  const auto readAll = [&](bool writeBetween) {
    many.bindInt(1, 0);
    int n = 0;
    while (many.step()) {
      if (many.text(0) != QString::number(n)) return -1;
      // Other statements run between two reads, across the batches.
      if (writeBetween && n % 600 == 0) {
        write.bindRow({QStringLiteral("w%1").arg(n), QString(), false});
        write.execute();
      }
      ++n;
    }
    return n;
  };
  {
    Transaction tx(db);
    QCOMPARE(readAll(true), kRows);
    QCOMPARE(readAll(false), kRows);  // and again after its end
    // Left half-read, then run again from its first row.
    many.bindInt(1, 0);
    for (int i = 0; i < Statement::kBatchRows + 3; ++i) QVERIFY(many.step());
    many.reset();
    QCOMPARE(readAll(false), kRows);
    tx.commit();
  }
  QCOMPARE(count(db, QStringLiteral("Te8Chave")), kRows / 600 + 1);
  QCOMPARE(readAll(false), kRows);  // outside any transaction

  // Half-read in one transaction and given up in the next: that transaction goes on unharmed.
  {
    Transaction first(db);
    many.bindInt(1, 0);
    QVERIFY(many.step());
    first.commit();
  }
  {
    Transaction second(db);
    many.reset();
    run(db, insertSql(kTeste), {QStringLiteral("fim"), QString(), false});
    second.commit();
  }
  QCOMPARE(count(db, QStringLiteral("Te8Teste")), kRows + 1);
}

void TstEngines::bulkInsertValues_data() {
  QTest::addColumn<Engine>("engine");
  QTest::addColumn<qsizetype>("flushBytes");
  // One COPY for everything, and one every row or so, with reads of the table between.
  for (const auto& [name, engine] : {std::pair{"local", Engine::Local}, std::pair{"server", Engine::Server}}) {
    QTest::addRow("%s, one flush", name) << engine << BulkInsert::kFlushBytes;
    QTest::addRow("%s, a flush every row", name) << engine << qsizetype(8);
  }
}

void TstEngines::bulkInsertValues() {
  QFETCH(Engine, engine);
  QFETCH(qsizetype, flushBytes);
  PAVENO_ENGINE_CONNECTION(c, engine);
  const QSqlDatabase db = c.db();
  createTable(db, kTeste);
  Transaction tx(db);
  BulkInsert bulk(db, QStringLiteral("Te8Teste"), bulkColumns(), flushBytes);
  for (qsizetype i = 0; i < kValoresDificeis.size(); ++i) {
    bulk.bind(1, QString::number(i));
    bulk.bind(2, kValoresDificeis[i]);
    bulk.bind(3, QVariant(i % 2 == 0));
    bulk.add();
  }
  bulk.bind(1, QStringLiteral("nulo"));
  bulk.bindNull(2);
  bulk.bindInt(3, 0);
  bulk.add();
  bulk.flush();
  QCOMPARE(bulk.rowsAdded(), qint64(kValoresDificeis.size() + 1));
  tx.commit();

  Statement select(db, QStringLiteral("select CoTexto, NoOutro, InMarca, case when NoOutro is null then 1 else 0 end "
                                      "from Te8Teste order by rowid"));
  std::array<QString, 4> row;
  qsizetype i = 0;
  for (; select.step(); ++i) {
    select.readRow(row);
    if (i == kValoresDificeis.size()) {
      QCOMPARE(row[0], QStringLiteral("nulo"));
      QCOMPARE(row[3], QStringLiteral("1"));  // NULL stays NULL
      continue;
    }
    QCOMPARE(row[0], QString::number(i));
    QCOMPARE(row[1], kValoresDificeis[i]);
    QCOMPARE(row[2], i % 2 == 0 ? QStringLiteral("1") : QStringLiteral("0"));
    QCOMPARE(row[3], QStringLiteral("0"));  // an empty text is no NULL
  }
  QCOMPARE(i, kValoresDificeis.size() + 1);
}

void TstEngines::bulkInsertRefused_data() {
  QTest::addColumn<Engine>("engine");
  QTest::addColumn<qsizetype>("flushBytes");
  for (const auto& [name, engine] : {std::pair{"local", Engine::Local}, std::pair{"server", Engine::Server}}) {
    QTest::addRow("%s, refused in the only flush", name) << engine << BulkInsert::kFlushBytes;
    // Rows before the refused one already went in earlier COPYs of the same transaction.
    QTest::addRow("%s, refused after earlier flushes", name) << engine << qsizetype(20);
  }
}

void TstEngines::bulkInsertRefused() {
  QFETCH(Engine, engine);
  QFETCH(qsizetype, flushBytes);
  PAVENO_ENGINE_CONNECTION(c, engine);
  const QSqlDatabase db = c.db();
  createTable(db, kComChave);
  createTable(db, kTeste);
  {
    Transaction outer(db);
    run(db, insertSql(kTeste), {QStringLiteral("antes"), QString(), false});
    try {
      // A load of its own inside the caller's transaction, as the restore and the analysis run.
      Transaction load(db);
      BulkInsert bulk(db, QStringLiteral("Te8Chave"), bulkColumns(), flushBytes);
      for (int i = 1; i <= 12; ++i) {
        // The ninth row repeats the key of the third.
        bulk.bindRow({QStringLiteral("k%1").arg(i == 9 ? 3 : i), QStringLiteral("linha\t%1").arg(i), true});
        bulk.add();
      }
      bulk.flush();
      QFAIL("a repeated key was stored");
    } catch (const StorageError& e) {
      QCOMPARE(e.code() & 0xff, 19);  // the refused key, whatever the engine
    }
    // The refusal spoilt only the load: the caller's transaction goes on and commits.
    run(db, insertSql(kTeste), {QStringLiteral("depois"), QString(), false});
    outer.commit();
  }
  QCOMPARE(count(db, QStringLiteral("Te8Chave")), 0);
  QCOMPARE(texts(db), (QStringList{QStringLiteral("antes"), QStringLiteral("depois")}));

  // The refused row is named, for the message that points at the line of the archive.
  Transaction tx(db);
  BulkInsert bulk(db, QStringLiteral("Te8Chave"), bulkColumns(), flushBytes);
  qint64 refused = -1;
  try {
    for (int i = 1; i <= 12; ++i) {
      bulk.bindRow({QStringLiteral("k%1").arg(i == 9 ? 3 : i), QString(), false});
      bulk.add();
    }
    bulk.flush();
  } catch (const StorageError&) {
    refused = bulk.refusedRow();
  }
  QCOMPARE(refused, qint64(9));
}

void TstEngines::bulkInsertLeftUnsent_data() { test::addEngineRows(); }

void TstEngines::bulkInsertLeftUnsent() {
  QFETCH(Engine, engine);
  PAVENO_ENGINE_CONNECTION(c, engine);
  const QSqlDatabase db = c.db();
  createTable(db, kTeste);
  {
    // Cancelled mid-load: rows sent and rows still gathered both go with the transaction.
    Transaction tx(db);
    BulkInsert bulk(db, QStringLiteral("Te8Teste"), bulkColumns(), 30);
    for (int i = 0; i < 10; ++i) {
      bulk.bindRow({QString::number(i), QStringLiteral("x"), false});
      bulk.add();
    }
  }
  QCOMPARE(count(db, QStringLiteral("Te8Teste")), 0);
  // The connection is free again, and a load that is flushed and committed stays.
  Transaction tx(db);
  BulkInsert bulk(db, QStringLiteral("Te8Teste"), bulkColumns());
  bulk.bindRow({QStringLiteral("fica"), QString(), true});
  bulk.add();
  QCOMPARE(count(db, QStringLiteral("Te8Teste")), engine == Engine::Local ? 1 : 0);  // not yet sent
  bulk.flush();
  tx.commit();
  QCOMPARE(texts(db), QStringList{QStringLiteral("fica")});
}

// A deletion, a batch change and a change of the whole declaration (a restore) refuse, before
// writing anything, an establishment that another seat holds; the refusal says who in words.
void TstEngines::changesRefuseAHeldEstablishment() {
  PAVENO_ENGINE_CONNECTION(c, Engine::Server);
  const QSqlDatabase db = c.db();
  test::insere(db, bd8Emp(), test::estabelecimentoLimpo());
  test::insere(db, bd8Vinc(), test::vinculoLimpo(1));
  const EstablishmentKey key{QStringLiteral("2008"), test::kCnpj, test::kPrefixo};
  qputenv("PAVENO_POSTO", "balcao 2");
  QSqlDatabase other = openServer(c.conninfo(), QStringLiteral("balcao"));
  qunsetenv("PAVENO_POSTO");
  {
    EstablishmentHold held(other, key);
    QVERIFY(held.held());
    const QRegularExpression words(QStringLiteral("está em uso por balcao 2 desde \\d\\d:\\d\\d\\."));
    // What the person reads of the change's refusal (shown as it is, not as a database
    // failure); empty when nothing refused it.
    const auto refusedInWords = [&](const std::function<void()>& change) {
      try {
        change();
      } catch (const EstablishmentInUse& e) {
        return words.match(e.message()).hasMatch() ? app::reportFor(e).text : QStringLiteral("(other words)");
      }
      return QString();
    };
    test::ScriptedInteraction ui;
    const QRegularExpression shown(
        QStringLiteral("^O estabelecimento 11222333000181, prefixo 00, do ano-base 2008 "
                       "está em uso por balcao 2 desde \\d\\d:\\d\\d\\. Nada foi"));
    const QString deletion = refusedInWords([&] { declaration::deleteDeclaration(db, key, ui); });
    QVERIFY2(shown.match(deletion).hasMatch(), qPrintable(deletion));
    const QString batch = refusedInWords([&] {
      declaration::deleteLinks(db, key, declaration::batchLinks(db, key, declaration::BatchOrder::ByPis), ui, {});
    });
    QVERIFY2(shown.match(batch).hasMatch(), qPrintable(batch));
    const QString whole = refusedInWords([&] { EstablishmentHolds(db).takeAll(); });
    QVERIFY2(shown.match(whole).hasMatch(), qPrintable(whole));
    QCOMPARE(count(db, QStringLiteral("BD8Emp")), 1);
    QCOMPARE(count(db, QStringLiteral("BD8Vinc")), 1);
  }
  // Released: the deletion goes through.
  test::ScriptedInteraction ui;
  QCOMPARE(declaration::deleteDeclaration(db, key, ui).outcome, declaration::DeletionOutcome::Deleted);
  QCOMPARE(count(db, QStringLiteral("BD8Vinc")), 0);
  other = QSqlDatabase();
  closeDatabase(QStringLiteral("balcao"));
}

QTEST_GUILESS_MAIN(TstEngines)
#include "tst_engines.moc"
