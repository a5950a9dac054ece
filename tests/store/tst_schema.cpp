// Declaration tables: the definitions, a fresh folder, and the upgrade of an old folder.
#include "store/database.h"
#include "store/record.h"
#include "store/schema.h"
#include "store/tabledef.h"

#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <type_traits>

// A field declared SINCE(3) reached new folders and never existing ones (already at version 3, they
// run no step 3 again): the notes refuse it when the program is built, and take 4 and later.
template <int Version>
concept AcceptedSince = requires {
  std::integral_constant<int, paveno::store::detail::laterVersion(Version)>{};
};
static_assert(!AcceptedSince<2> && !AcceptedSince<3>);
static_assert(AcceptedSince<4> && AcceptedSince<7>);

using namespace paveno::store;

class TstSchema : public QObject {
  Q_OBJECT
 private slots:
  void cleanup() { closeDatabase(QStringLiteral("t")); }
  void definitions_data();
  void definitions();
  void fieldConstantsReadOnlyTheirOwnFamily();
  void freshFolderHasEveryTableAndKeys();
  void upgradeAddsTenColumnsInOrder();
  void columnsListedByVersion();
  void upgradeLeavesNewFolderAlone();
  void upgradeAddsAFieldOfALaterVersion();
  void versionsOfEachFolder_data();
  void versionsOfEachFolder();
  void failedStepKeepsTheLastVersion();
  void transactionRollsBackUnlessCommitted();
  void errorsSayWhere();
};

void TstSchema::definitions_data() {
  QTest::addColumn<QString>("table");
  QTest::addColumn<int>("fields");
  QTest::addColumn<int>("keyFields");
  QTest::addColumn<QString>("lastField");
  QTest::newRow("BD8Resp") << "BD8Resp" << 26 << 0 << "CoCrea";
  QTest::newRow("BD8Emp") << "BD8Emp" << 56 << 3 << "TxtNatJur";
  QTest::newRow("BD8Vinc") << "BD8Vinc" << 98 << 7 << "TxtNacionalidade";
  QTest::newRow("Te8Vinc") << "Te8Vinc" << 98 << 0 << "TxtNacionalidade";
  QTest::newRow("te8imp") << "te8imp" << 11 << 0 << "Seq";
}

void TstSchema::definitions() {
  QFETCH(QString, table);
  QFETCH(int, fields);
  QFETCH(int, keyFields);
  QFETCH(QString, lastField);
  const TableDef* def = nullptr;
  for (const TableDef* t : declarationTables()) {
    if (table == QLatin1String(t->name)) def = t;
  }
  QVERIFY(def);
  QCOMPARE(int(def->fields.size()), fields);
  QCOMPARE(int(def->primaryKey.size()), keyFields);
  QCOMPARE(QString::fromLatin1(def->fields.back().name), lastField);
}

void TstSchema::fieldConstantsReadOnlyTheirOwnFamily() {
  // A declaration table and its staging twin share one field list; the constants index both.
  Record staged(te8Emp());
  staged.set(emp::CoCnae2, QStringLiteral("0111301"));
  QCOMPARE(staged.values().at(emp::CoCnae2.index).toString(), QStringLiteral("0111301"));
  QCOMPARE(staged.valueByName(u"cocnae2"), QStringLiteral("0111301"));
  QCOMPARE(bd8Emp().width(emp::CoCnae2), 7);
  QCOMPARE(bd8Vinc().width(vinc::kMonthlyAmounts[11]), 9);
  QCOMPARE(QLatin1String(bd8Vinc().fields[size_t(vinc::kMonthlyHours[0].index)].name), "HoTrabalhadasJaneiro");

  // A field of another table, or a name no table has, is an error in every build.
  Record link(bd8Vinc());
  QVERIFY_THROWS_EXCEPTION(UnknownField, link.value(emp::CoCnae2));
  QVERIFY_THROWS_EXCEPTION(UnknownField, link.set(resp::CoCrea, QString()));
  QVERIFY_THROWS_EXCEPTION(UnknownField, staged.valueByName(u"CoCnea2"));
  QVERIFY_THROWS_EXCEPTION(UnknownField, staged.setByName(u"CoCnea2", QString()));
  QVERIFY_THROWS_EXCEPTION(UnknownField, bd8Emp().width(u"CoCnea2"));
}

void TstSchema::freshFolderHasEveryTableAndKeys() {
  QSqlDatabase db = openDatabase(QStringLiteral(":memory:"), QStringLiteral("t"), false);
  QCOMPARE(missingDeclarationTables(db).size(), qsizetype(declarationTables().size()));
  createDeclarationTables(db);
  QVERIFY(missingDeclarationTables(db).isEmpty());
  createDeclarationTables(db);  // a second run changes nothing

  // Two establishments with the same inscription and different prefixes are different rows;
  // the same key twice is refused by the storage.
  QVariantList row = blankRow(bd8Emp());
  row[0] = QStringLiteral("2008");
  row[1] = QStringLiteral("00123456789012");  // a CEI keeps its "00"
  row[2] = QStringLiteral("00");
  run(db, insertSql(bd8Emp()), row);
  row[2] = QStringLiteral("01");
  run(db, insertSql(bd8Emp()), row);
  QVERIFY_THROWS_EXCEPTION(StorageError, run(db, insertSql(bd8Emp()), row));
  QSqlQuery q = run(db, QStringLiteral("select CoCgcCeiEstabelecimento from BD8Emp where NuPrefixoEstabelecimento = ?"),
                    {QStringLiteral("01")});
  QVERIFY(q.next());
  QCOMPARE(q.value(0).toString(), QStringLiteral("00123456789012"));
}

static QSqlDatabase oldFolder() {
  QSqlDatabase db = openDatabase(QStringLiteral(":memory:"), QStringLiteral("t"), false);
  QFile f(QStringLiteral(PAVENO_TEST_DIR "/store/fixtures/old_folder.sql"));
  if (!f.open(QIODevice::ReadOnly)) qFatal("fixture missing");
  const QString sql = QString::fromUtf8(f.readAll());
  for (const QString& statement : sql.split(QLatin1Char(';'))) {
    QString s;
    for (const QString& line : statement.split(QLatin1Char('\n'))) {
      if (!line.startsWith(QLatin1String("--"))) s += line + QLatin1Char('\n');
    }
    if (!s.trimmed().isEmpty()) run(db, s);
  }
  return db;
}

void TstSchema::upgradeAddsTenColumnsInOrder() {
  QSqlDatabase db = oldFolder();
  const QStringList empBefore = columnNames(db, QStringLiteral("BD8Emp"));
  const QStringList vincBefore = columnNames(db, QStringLiteral("BD8Vinc"));
  QCOMPARE(schemaVersion(db), 1);
  QVERIFY(upgradeSchema(db));
  const QStringList empAdded{"TxtCnae", "TxtNatJur"};
  const QStringList vincAdded{"TxtCBO",          "TxtVinculo",   "TxtAdmisao", "TxtRaca",
                              "TxtDesligamento", "TxtInstrucao", "TxtSalario", "TxtNacionalidade"};
  // Then the row version, the last step's.
  const QString version = QLatin1StringView(kRowVersionColumn);
  QCOMPARE(columnNames(db, QStringLiteral("BD8Emp")), empBefore + empAdded << version);
  QCOMPARE(columnNames(db, QStringLiteral("BD8Vinc")), vincBefore + vincAdded << version);
  // The old rows keep their values and now read in the full definition.
  QSqlQuery q = run(db, selectAllSql(bd8Vinc()));
  QVERIFY(q.next());
  QCOMPARE(q.value(5).toString(), QStringLiteral("JOSE DA SILVA"));
  QVERIFY(q.value(97).isNull());
}

// An upgrade adds its columns at the end of a table, so a definition lists every column after
// those of earlier versions: otherwise a folder brought up to date would hold its columns in
// another order than a new one.
void TstSchema::columnsListedByVersion() {
  for (const TableDef* t : declarationTables()) {
    int version = 1;
    for (const FieldDef& f : t->fields) {
      QVERIFY2(fieldVersion(f) >= version, qPrintable(QLatin1StringView(t->name) + u'.' + QLatin1StringView(f.name)));
      version = fieldVersion(f);
    }
  }
}

void TstSchema::upgradeLeavesNewFolderAlone() {
  QSqlDatabase db = openDatabase(QStringLiteral(":memory:"), QStringLiteral("t"), false);
  createDeclarationTables(db);
  const QStringList before = columnNames(db, QStringLiteral("BD8Vinc"));
  QVERIFY(!upgradeSchema(db));
  QCOMPARE(columnNames(db, QStringLiteral("BD8Vinc")), before);
}

// Tomorrow's program: one more link field, declared SINCE the version after today's. A folder of
// today's version is brought to it with its rows kept, and ends with the columns a new folder of
// that shape has, in the same order; today's program leaves the later folder alone.
void TstSchema::upgradeAddsAFieldOfALaterVersion() {
  const int tomorrowVersion = kSchemaVersion + 1;
  std::vector<FieldDef> linkFields(bd8Vinc().fields.begin(), bd8Vinc().fields.end());
  FieldDef added{"InTeste", 1};
  added.since = tomorrowVersion;
  linkFields.push_back(added);
  TableDef link = bd8Vinc();
  link.fields = linkFields;
  const SchemaShape tomorrow{{&bd8Resp(), &bd8Emp(), &link}, tomorrowVersion};

  QSqlDatabase db = openDatabase(QStringLiteral(":memory:"), QStringLiteral("t"), false);
  createDeclarationTables(db);
  QVariantList row = blankRow(bd8Vinc());
  row[bd8Vinc().requireIndex("NoEmpregado")] = QStringLiteral("JOSE DA SILVA");
  run(db, insertSql(bd8Vinc()), row);
  QStringList before = columnNames(db, QStringLiteral("BD8Vinc"));
  QCOMPARE(schemaVersion(db, tomorrow), kSchemaVersion);
  QVERIFY(upgradeSchema(db, tomorrow));
  QCOMPARE(schemaVersion(db, tomorrow), tomorrowVersion);
  QCOMPARE(columnNames(db, QStringLiteral("BD8Vinc")), before << QStringLiteral("InTeste"));
  QSqlDatabase fresh = openDatabase(QStringLiteral(":memory:"), QStringLiteral("fresh"), false);
  run(fresh, createTableSql(link));
  QCOMPARE(columnNames(db, QStringLiteral("BD8Vinc")), columnNames(fresh, QStringLiteral("BD8Vinc")));
  closeDatabase(QStringLiteral("fresh"));
  QSqlQuery q = run(db, QStringLiteral("select NoEmpregado, InTeste from BD8Vinc"));
  QVERIFY(q.next());
  QCOMPARE(q.value(0).toString(), QStringLiteral("JOSE DA SILVA"));
  QVERIFY(q.value(1).toString().isEmpty());
  q.finish();
  QVERIFY(!upgradeSchema(db, tomorrow));  // once is enough
  QVERIFY(!upgradeSchema(db));            // today's program does not undo or redo tomorrow's step
  QCOMPARE(schemaVersion(db), tomorrowVersion);
}

static int storedVersion(const QSqlDatabase& db) {
  QSqlQuery q = run(db, QStringLiteral("PRAGMA user_version"));
  return q.next() ? q.value(0).toInt() : -1;
}

// Folders made before the version was stored are recognised by their columns; every folder ends
// at the current version, and only a change of shape counts as an upgrade.
void TstSchema::versionsOfEachFolder_data() {
  QTest::addColumn<QString>("folder");
  QTest::addColumn<int>("before");
  QTest::addColumn<bool>("upgraded");
  QTest::addColumn<int>("stored");
  QTest::newRow("old, unversioned") << "old" << 1 << true << kSchemaVersion;
  QTest::newRow("current shape, unversioned") << "unversioned" << kSchemaVersion << false << kSchemaVersion;
  QTest::newRow("fresh") << "fresh" << kSchemaVersion << false << kSchemaVersion;
  QTest::newRow("no tables") << "empty" << 0 << false << 0;
  QTest::newRow("later version") << "later" << kSchemaVersion + 1 << false << kSchemaVersion + 1;
}

void TstSchema::versionsOfEachFolder() {
  QFETCH(QString, folder);
  QFETCH(int, before);
  QFETCH(bool, upgraded);
  QFETCH(int, stored);
  QSqlDatabase db =
      folder == u"old" ? oldFolder() : openDatabase(QStringLiteral(":memory:"), QStringLiteral("t"), false);
  if (folder != u"old" && folder != u"empty") createDeclarationTables(db);
  if (folder == u"unversioned") run(db, QStringLiteral("PRAGMA user_version = 0"));
  if (folder == u"later") setSchemaVersion(db, kSchemaVersion + 1);
  const QStringList empBefore = folder == u"empty" ? QStringList() : columnNames(db, QStringLiteral("BD8Emp"));
  QCOMPARE(schemaVersion(db), before);
  QCOMPARE(upgradeSchema(db), upgraded);
  QCOMPARE(storedVersion(db), stored);
  QCOMPARE(schemaVersion(db), stored);
  if (!upgraded && folder != u"empty") QCOMPARE(columnNames(db, QStringLiteral("BD8Emp")), empBefore);
  QVERIFY(!upgradeSchema(db));  // a second run changes nothing
}

// A step that fails midway (here the link table already has one of the columns) leaves the
// establishment table as it was, and the folder at the version it had.
void TstSchema::failedStepKeepsTheLastVersion() {
  QSqlDatabase db = oldFolder();
  run(db, QStringLiteral("ALTER TABLE BD8Vinc ADD COLUMN TxtCBO TEXT"));
  QVERIFY_THROWS_EXCEPTION(StorageError, upgradeSchema(db));
  QVERIFY(!columnNames(db, QStringLiteral("BD8Emp")).contains(QStringLiteral("TxtCnae")));
  QCOMPARE(storedVersion(db), 0);
  QCOMPARE(schemaVersion(db), 1);
}

void TstSchema::transactionRollsBackUnlessCommitted() {
  QSqlDatabase db = openDatabase(QStringLiteral(":memory:"), QStringLiteral("t"), false);
  createDeclarationTables(db);
  try {
    Transaction tx(db);
    QVariantList row = blankRow(bd8Emp());
    row[0] = QStringLiteral("2008");
    run(db, insertSql(bd8Emp()), row);
    run(db, insertSql(bd8Emp()), row);  // duplicate key: throws before commit
    tx.commit();
  } catch (const StorageError&) {
  }
  QSqlQuery q = run(db, QStringLiteral("select count(*) from BD8Emp"));
  QVERIFY(q.next());
  QCOMPARE(q.value(0).toInt(), 0);
}

void TstSchema::errorsSayWhere() {
  QSqlDatabase db = openDatabase(QStringLiteral(":memory:"), QStringLiteral("t"), false);
  try {
    run(db, QStringLiteral("select * from NoSuchTable"));
    QFAIL("no error");
  } catch (const StorageError& e) {
    QCOMPARE(e.code(), 1);
    QVERIFY(e.stack().last().description.contains(QLatin1String("NoSuchTable")));
    QCOMPARE(e.where(), QStringLiteral("errorsSayWhere"));
    QVERIFY(e.statement().contains(QLatin1String("NoSuchTable")));
  }
  QCOMPARE(firstOverWidth(bd8Emp(), {QStringLiteral("20088")}), 0);
  QCOMPARE(firstOverWidth(bd8Emp(), {QStringLiteral("2008")}), -1);
}

QTEST_GUILESS_MAIN(TstSchema)
#include "tst_schema.moc"
