// The raw statement, nested transactions and the key index of the link tables.
#include "analysis/stagingload.h"
#include "store/database.h"
#include "store/indexes.h"
#include "store/schema.h"
#include "store/statement.h"
#include "store/tabledef.h"

#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

using namespace paveno;
using namespace paveno::store;

class TstStatement : public QObject {
  Q_OBJECT
 private slots:
  void init();
  void cleanup();
  void bindsAndReadsBack();
  void failureNamesTheCaller();
  void nestedTransactions_data();
  void nestedTransactions();
  void loadInsideATransaction_data();
  void loadInsideATransaction();
  void stagingSpaceIsGivenBack();
  void keyIndex_data();
  void keyIndex();

 private:
  int count(const QString& table);
  QSqlDatabase db_;
};

void TstStatement::init() {
  db_ = openDatabase(QStringLiteral(":memory:"), QStringLiteral("t"), false);
  run(db_, QStringLiteral("create table T (a text, b text, c integer)"));
}

void TstStatement::cleanup() {
  db_ = QSqlDatabase();
  closeDatabase(QStringLiteral("t"));
}

int TstStatement::count(const QString& table) {
  QSqlQuery q = run(db_, QStringLiteral("select count(*) from ") + quoted(table));
  return q.next() ? q.value(0).toInt() : -1;
}

void TstStatement::bindsAndReadsBack() {
  Statement insert(db_, QStringLiteral("insert into T values (?, ?, ?)"));
  // A longer value after a shorter one, an empty text (stored as text, not NULL), a non-ASCII one.
  const QVariantList rows[] = {{QStringLiteral("ab"), QStringLiteral("xyz"), true},
                               {QStringLiteral("abcdefgh"), QString(), false},
                               {QStringLiteral("São João"), QStringLiteral("ç"), true}};
  for (const QVariantList& r : rows) {
    insert.bindRow(r);
    insert.execute();
  }
  QCOMPARE(insert.lastInsertRowId(), 3);
  QSqlQuery nulls = run(db_, QStringLiteral("select count(*) from T where b is null"));
  QVERIFY(nulls.next());
  QCOMPARE(nulls.value(0).toInt(), 0);

  Statement select(db_, QStringLiteral("select a, b, c from T where a <> ?1 order by rowid"));
  select.bind(1, QStringLiteral("none"));
  std::vector<QString> row(3);
  QStringList read;
  while (select.step()) {
    select.readRow(row);
    read << row[0] + u'|' + row[1] + u'|' + row[2];
  }
  QCOMPARE(read, (QStringList{"ab|xyz|1", "abcdefgh||0", "São João|ç|1"}));
  // The same through views into the statement's one buffer.
  std::vector<QStringView> views(3);
  QStringList viewed;
  while (select.step()) {
    select.readViews(views);
    viewed << views[0].toString() + u'|' + views[1] + u'|' + views[2];
  }
  QCOMPARE(viewed, read);
  // The end resets the statement: it runs again with the same binding.
  QVERIFY(select.step());
  QCOMPARE(select.text(0), QStringLiteral("ab"));

  // Values of one size from row to row are written into the strings of the row before; a copy
  // kept of an earlier value keeps that value.
  Statement mesmoTamanho(db_, QStringLiteral("select ?1 union all select ?2 union all select ?3"));
  mesmoTamanho.bindRow({QStringLiteral("ab"), QStringLiteral("cd"), QStringLiteral("çd")});
  std::vector<QString> valor(1);
  QStringList lidos;
  QString guardado;
  while (mesmoTamanho.step()) {
    mesmoTamanho.readRow(valor);
    if (guardado.isNull()) guardado = valor[0];
    lidos << valor[0];
  }
  QCOMPARE(lidos, (QStringList{"ab", "cd", "çd"}));
  QCOMPARE(guardado, QStringLiteral("ab"));
}

void TstStatement::failureNamesTheCaller() {
  try {
    Statement s(db_, QStringLiteral("insert into T values (?, ?, ?)"));
    run(db_, QStringLiteral("create unique index U on T (a)"));
    s.bindRow({QStringLiteral("x"), QStringLiteral("y"), 1});
    s.execute();
    s.execute();  // the same key again
    QFAIL("no error");
  } catch (const StorageError& e) {
    QCOMPARE(e.code(), 2067);  // SQLITE_CONSTRAINT_UNIQUE
    QCOMPARE(e.where(), QStringLiteral("failureNamesTheCaller"));
    QVERIFY(QByteArray(e.location().file_name()).endsWith("tst_statement.cpp"));
    QVERIFY(QByteArray(e.what()).contains(" in failureNamesTheCaller (tst_statement.cpp:"));
    QVERIFY(e.statement().startsWith(QLatin1String("insert into T")));
  }
  QCOMPARE(functionName("void paveno::store::{anonymous}::Foo::bar(int) const"), QStringLiteral("bar"));
  QCOMPARE(functionName("paveno::Recorder::prepareQueries()::<lambda(QSqlQuery&)>"), QStringLiteral("prepareQueries"));
}

void TstStatement::nestedTransactions_data() {
  QTest::addColumn<bool>("innerCommits");
  QTest::addColumn<bool>("outerCommits");
  QTest::addColumn<int>("rows");  // of one row before, one in the outer and one in the inner scope
  QTest::newRow("both commit") << true << true << 3;
  QTest::newRow("inner rolls back") << false << true << 2;
  QTest::newRow("outer rolls back") << true << false << 1;
  QTest::newRow("neither") << false << false << 1;
}

void TstStatement::nestedTransactions() {
  QFETCH(bool, innerCommits);
  QFETCH(bool, outerCommits);
  QFETCH(int, rows);
  const QString insert = QStringLiteral("insert into T (a) values (?)");
  run(db_, insert, {QStringLiteral("before")});
  {
    Transaction outer(db_);
    QVERIFY(outer.outermost());
    run(db_, insert, {QStringLiteral("outer")});
    {
      Transaction inner(db_);
      QVERIFY(!inner.outermost());
      run(db_, insert, {QStringLiteral("inner")});
      if (innerCommits) inner.commit();
    }
    if (outerCommits) outer.commit();
  }
  QCOMPARE(count(QStringLiteral("T")), rows);
  // Nothing stays open: a new transaction is the outermost again.
  Transaction next(db_);
  QVERIFY(next.outermost());
}

void TstStatement::loadInsideATransaction_data() {
  QTest::addColumn<bool>("enclosed");
  QTest::addColumn<bool>("concluded");  // otherwise the loader is dropped half-way
  QTest::addColumn<bool>("outerCommits");
  QTest::addColumn<int>("links");         // in Te8Vinc afterwards; -1: no table
  QTest::addColumn<bool>("leftHalfWay");  // what the next start-up clears
  QTest::newRow("alone") << false << true << false << 5 << false;
  QTest::newRow("alone, abandoned: every second row was committed") << false << false << false << 4 << true;
  QTest::newRow("enclosed, committed") << true << true << true << 5 << false;
  QTest::newRow("enclosed, rolled back") << true << true << false << -1 << false;
  QTest::newRow("enclosed, abandoned: only the load is undone") << true << false << true << -1 << false;
}

// The loader commits every few rows on its own; inside a caller's transaction it leaves the
// decision to the caller.
void TstStatement::loadInsideATransaction() {
  QFETCH(bool, enclosed);
  QFETCH(bool, concluded);
  QFETCH(bool, outerCommits);
  QFETCH(int, links);
  std::optional<Transaction> outer;
  if (enclosed) outer.emplace(db_);
  run(db_, QStringLiteral("insert into T (a) values ('outer')"));
  {
    analysis::StagingLoad carga(db_, 2);
    carga.begin();
    for (int i = 0; i < 5; ++i) {
      QVariantList row = blankRow(te8Vinc());
      row[0] = QStringLiteral("2008");
      carga.storeLink(row);
    }
    if (concluded) carga.finish();
  }
  if (outer && outerCommits) outer->commit();
  outer.reset();
  QCOMPARE(tableExists(db_, QStringLiteral("Te8Vinc")) ? count(QStringLiteral("Te8Vinc")) : -1, links);
  QCOMPARE(count(QStringLiteral("T")), enclosed && !outerCommits ? 0 : 1);
  // A run killed there: the next start-up drops the half-loaded tables and keeps a whole load.
  QFETCH(bool, leftHalfWay);
  QCOMPARE(analysis::StagingLoad::dropInterruptedLoad(db_), leftHalfWay);
  QCOMPARE(tableExists(db_, QStringLiteral("Te8Vinc")) ? count(QStringLiteral("Te8Vinc")) : -1,
           leftHalfWay ? -1 : links);
}

// The staging tables are dropped and loaded again with every analysis: the pages they no longer
// need go back to the file system, in a database made new as in one made before that mode.
void TstStatement::stagingSpaceIsGivenBack() {
  QTemporaryDir tmp;
  QVERIFY(tmp.isValid());
  const QString file = tmp.filePath(QStringLiteral("paveno.db"));
  const auto pragma = [](const QSqlDatabase& db, const char* name) {
    QSqlQuery q = run(db, QStringLiteral("PRAGMA ") + QLatin1StringView(name));
    return q.next() ? q.value(0).toLongLong() : -1;
  };
  const auto load = [](const QSqlDatabase& db, int links) {
    analysis::StagingLoad carga(db, 100);
    carga.begin();
    QVariantList row = blankRow(te8Vinc());
    for (int i = 0; i < links; ++i) {
      row[0] = QStringLiteral("2008");
      row[1] = QString::number(i).repeated(20);
      carga.storeLink(row);
    }
    carga.finish();
  };
  for (const bool older : {false, true}) {
    QFile::remove(file);
    {
      QSqlDatabase db = openDatabase(file, QStringLiteral("f"), false);
      if (older) createDeclarationTables(db);
      QCOMPARE(useIncrementalVacuum(db), true);  // once
      if (!older) createDeclarationTables(db);
      QCOMPARE(useIncrementalVacuum(db), false);
      QCOMPARE(pragma(db, "auto_vacuum"), 2);
      const qint64 empty = pragma(db, "page_count");
      load(db, 3000);
      const qint64 full = pragma(db, "page_count");
      QVERIFY(full > empty + 100);
      load(db, 10);  // a small file after a large one
      QCOMPARE(pragma(db, "freelist_count"), 0);
      QVERIFY(pragma(db, "page_count") < empty + 50);
      analysis::StagingLoad::dropTables(db);
      QCOMPARE(pragma(db, "freelist_count"), 0);
    }
    closeDatabase(QStringLiteral("f"));
  }
}

void TstStatement::keyIndex_data() {
  QTest::addColumn<QString>("existing");  // index made before, empty for none
  QTest::addColumn<QString>("expected");  // the index the key is found by
  QTest::newRow("none") << ""
                        << "Te8Vinc_Chave";
  QTest::newRow("same columns") << "create index Same on Te8Vinc (AnBase, CoCgcCeiEstabelecimento, "
                                   "NuPrefixoEstabelecimento, CoPisPasepEmpregado, DaAdmissaoEmpregado, "
                                   "NoEmpregado, NuSequencialRegistro)"
                                << "Same";
  QTest::newRow("longer, other case")
      << "create index Longer on Te8Vinc (anbase, cocgcceiestabelecimento, nuprefixoestabelecimento, "
         "copispasepempregado, daadmissaoempregado, noempregado, nusequencialregistro, InSexo)"
      << "Longer";
  QTest::newRow("establishment only")
      << "create index Short on Te8Vinc (AnBase, CoCgcCeiEstabelecimento, NuPrefixoEstabelecimento)"
      << "Te8Vinc_Chave";
  QTest::newRow("case-insensitive")
      << "create index Nocase on Te8Vinc (AnBase, CoCgcCeiEstabelecimento, NuPrefixoEstabelecimento, "
         "CoPisPasepEmpregado, DaAdmissaoEmpregado, NoEmpregado COLLATE NOCASE, NuSequencialRegistro)"
      << "Te8Vinc_Chave";
  QTest::newRow("partial") << "create index Part on Te8Vinc (AnBase, CoCgcCeiEstabelecimento, "
                              "NuPrefixoEstabelecimento, CoPisPasepEmpregado, DaAdmissaoEmpregado, "
                              "NoEmpregado, NuSequencialRegistro) where AnBase = '2008'"
                           << "Te8Vinc_Chave";
}

void TstStatement::keyIndex() {
  QFETCH(QString, existing);
  QFETCH(QString, expected);
  createDeclarationTables(db_);
  recreateTable(db_, te8Vinc());
  if (!existing.isEmpty()) run(db_, existing);
  QCOMPARE(ensureKeyIndex(db_, te8Vinc(), linkKey()), expected);
  QCOMPARE(ensureKeyIndex(db_, te8Vinc(), linkKey()), expected);  // found the second time
  // The declaration table's primary key serves as it is.
  QVERIFY(ensureKeyIndex(db_, bd8Vinc(), linkKey()).startsWith(QLatin1String("sqlite_autoindex")));
}

QTEST_GUILESS_MAIN(TstStatement)
#include "tst_statement.moc"
