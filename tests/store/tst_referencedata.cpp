// The shipped reference database: every table there, in the form the critics and dialogs expect.
#include "store/database.h"
#include "store/indexes.h"
#include "store/referencedata.h"
#include "store/tabledef.h"

#include <QTest>

using namespace paveno::store;

// Loads the built reference database once in initTestCase and shares the resulting lookups across
// every test. Connection "r" stays open until cleanupTestCase, because everyTableAndIndexShipped
// fetches that connection again by name to query the file's own catalogue.
class TstReferenceData : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase();
  void cleanupTestCase();
  void everyTableAndIndexShipped();
  void rowCounts_data();
  void rowCounts();
  void lookups_data();
  void lookups();
  void municipalityNamesAreWhatTheTextCriticAccepts();
  void municipalitiesFollowTheirStateHeading();

 private:
  // Set by initTestCase and read by every data-driven test, so no test loads the file again.
  std::unique_ptr<MemoryReference> ref_;
};

void TstReferenceData::initTestCase() {
  // The file comes from the build tree, so these tests check what the build actually produced, not
  // a fixture written for them.
  QSqlDatabase db = openDatabase(QStringLiteral(PAVENO_BUILD_DIR "/dados/referencia.db"), QStringLiteral("r"), true);
  ref_ = MemoryReference::load(db);
}

// The name must match the one opened in initTestCase, or the connection would stay registered
// after the run.
void TstReferenceData::cleanupTestCase() { closeDatabase(QStringLiteral("r")); }

void TstReferenceData::everyTableAndIndexShipped() {
  QSqlDatabase db = QSqlDatabase::database(QStringLiteral("r"));
  // Each table's name is the failure message, so a missing table is named in the report.
  for (const TableDef* t : referenceTables()) QVERIFY2(tableExists(db, QLatin1StringView(t->name)), t->name);
  for (const IndexDef& i : indexDefs()) {
    // Only indexes whose database is the reference file are checked here; the others belong to the
    // declaration folder.
    if (i.database == DatabaseFile::Reference) QVERIFY2(indexExists(db, i), i.file);
  }
}

void TstReferenceData::rowCounts_data() {
  QTest::addColumn<QString>("table");
  QTest::addColumn<int>("rows");
  // The municipality list also holds one heading row per state, so 5570 + 27 gives 5597 rows.
  QTest::newRow("municipalities and 27 headings") << "tb8MUNIC" << 5570 + 27;
  QTest::newRow("states") << "TbUf" << 27;
  // Subclasses and divisions share one table: 1301 + 87 gives 1388 rows.
  QTest::newRow("CNAE 2.0 subclasses and divisions") << "tb8Cnae" << 1301 + 87;
  QTest::newRow("link types") << "tb8vinc" << 19;
  QTest::newRow("dismissal causes") << "tb8DESL" << 25;
  QTest::newRow("race") << "Tb8raca" << 6;
  QTest::newRow("schooling") << "tb8INSTR" << 11;
  QTest::newRow("data-base months") << "TB8BASE" << 12;
  // This list ships empty, so zero rows is the expected count.
  QTest::newRow("union centrals") << "tbSindic" << 0;
}

void TstReferenceData::rowCounts() {
  QFETCH(QString, table);
  QFETCH(int, rows);
  QCOMPARE(int(ref_->rows(table).size()), rows);
}

void TstReferenceData::lookups_data() {
  QTest::addColumn<QString>("table");
  QTest::addColumn<QString>("key");
  QTest::addColumn<QString>("field");
  QTest::addColumn<QString>("value");
  QTest::newRow("sao paulo") << "tb8MUNIC"
                             << "3550308"
                             << "NoMunicipio"
                             << "SAO PAULO";
  QTest::newRow("apostrophe") << "tb8MUNIC"
                              << "1100015"
                              << "NoMunicipio"
                              << "ALTA FLORESTA D OESTE";
  // A two-digit key in the municipality table reaches a state heading row, whose name is the
  // state's.
  QTest::newRow("state heading") << "tb8MUNIC"
                                 << "35"
                                 << "NoMunicipio"
                                 << "SAO PAULO";
  // A municipality flagged 1 has CEP ranges in tb8FXCEP, which the next row reads with the same
  // municipality code.
  QTest::newRow("ranges: flag") << "tb8MUNIC"
                                << "3550308"
                                << "InFaixa"
                                << "1";
  QTest::newRow("ranges: second") << "tb8FXCEP"
                                  << "3550308"
                                  << "CoCep2Inicial"
                                  << "08000";
  QTest::newRow("single cep") << "tb8MUNIC"
                              << "1100064"
                              << "CoCep"
                              << "76993";
  // A municipality with a single CEP in CoCep carries the flag 0.
  QTest::newRow("single cep flag") << "tb8MUNIC"
                                   << "1100064"
                                   << "InFaixa"
                                   << "0";
  // The key joins two fields with '|'. This name keeps its accent and mixed case, unlike
  // municipality names.
  QTest::newRow("state by code and letters") << "TbUf"
                                             << "35|SP"
                                             << "NoUf"
                                             << "São Paulo";
  QTest::newRow("cnae subclass") << "tb8Cnae"
                                 << "0111301"
                                 << "NoCnae"
                                 << "Cultivo de arroz";
  QTest::newRow("cbo degree") << "tb8cbo"
                              << "223505"
                              << "InCriticaCbo"
                              << "1";
  QTest::newRow("cbo literate") << "tb8cbo"
                                << "223505"
                                << "InCriticaAna"
                                << "1";
  QTest::newRow("cbo manual work") << "tb8cbo"
                                   << "717020"
                                   << "InCriticaAna"
                                   << "0";
  // A four-digit heading code is a row of its own, and it is not subject to the degree check.
  QTest::newRow("cbo heading") << "tb8cbo"
                               << "2235"
                               << "InCriticaCbo"
                               << "0";
  // Here the looked-up field holds the key itself, which shows the key column is read back
  // unchanged.
  QTest::newRow("legal nature") << "tb8NATJU"
                                << "2062"
                                << "CoNaturezaJuridica"
                                << "2062";
  QTest::newRow("nationality") << "tb8NACIO"
                               << "10"
                               << "NoNacionalidade"
                               << "Brasileira";
  QTest::newRow("public union account") << "tbTrab"
                                        << "52847193004101"
                                        << "CoCnpjTrabalhadores"
                                        << "52847193004101";
}

void TstReferenceData::lookups() {
  QFETCH(QString, table);
  QFETCH(QString, key);
  QFETCH(QString, field);
  QFETCH(QString, value);
  // find returns an empty optional for an unknown key; QVERIFY stops the row there, before value
  // is called.
  const auto row = ref_->find(table, key);
  QVERIFY(row);
  // value throws UnknownField if the table has no such field, so a mistyped field name fails
  // loudly rather than comparing empty text.
  QCOMPARE(row->value(field), value);
}

void TstReferenceData::municipalityNamesAreWhatTheTextCriticAccepts() {
  // The heading rows are walked too, so state names must pass the same checks.
  for (const paveno::validation::ReferenceRow& r : ref_->rows(u"tb8MUNIC")) {
    const QString name = r.value(u"NoMunicipio");
    QVERIFY2(name.size() > 2, qPrintable(name));
    for (QChar c : name) {
      // Only printable ASCII is allowed, with both quote marks excluded; this is why the
      // apostrophe row above stores a blank.
      QVERIFY2(c.unicode() >= 32 && c.unicode() <= 126 && c != QLatin1Char('"') && c != QLatin1Char('\''),
               qPrintable(name));
    }
    QCOMPARE(name, name.toUpper());
    // The screens copy the name into the declaration's field, and the name check compares that
    // copy with this name: a longer one could never match.
    QVERIFY2(name.size() <= bd8Emp().width("NoMunicEstabelecimento"), qPrintable(name));
  }
}

// The check relies on row order: each two-digit heading must come before its municipalities. For
// example, 3550308 must follow heading 35. A municipality before any heading meets an empty state
// and fails.
void TstReferenceData::municipalitiesFollowTheirStateHeading() {
  QString state;
  for (const paveno::validation::ReferenceRow& r : ref_->rows(u"tb8MUNIC")) {
    const QString code = r.value(u"CoMunicipio");
    if (code.size() == 2) {
      state = code;
    } else {
      QCOMPARE(code.left(2), state);
    }
  }
}

QTEST_GUILESS_MAIN(TstReferenceData)
#include "tst_referencedata.moc"
