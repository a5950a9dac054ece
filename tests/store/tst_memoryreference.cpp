// Looking codes up in the in-memory reference lists: table and field names in any case and any
// text encoding, keys as views or plain C strings, and the last of two rows with one key winning.
#include "store/database.h"
#include "store/indexes.h"
#include "store/referencedata.h"
#include "store/refimport.h"
#include "store/schema.h"
#include "support/scriptedinteraction.h"

#include <QBuffer>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

using namespace paveno::store;

class TstMemoryReference : public QObject {
  Q_OBJECT
 private slots:
  void lookups();
  void keysOfDigits_data();
  void keysOfDigits();
  void refusedPisListStaysInTheFile();
  void importedListReachesTheNextLoad();
};

void TstMemoryReference::lookups() {
  MemoryReference ref;
  ref.add("tb8vinc", {"10", "CLT URBANO"});
  ref.add("tb8vinc", {"10", "CLT URBANO POR PRAZO INDETERMINADO"});
  ref.add("TbUf", {"35", "SP", "SAO PAULO"});
  ref.add("tb8MUNIC", {"AÇU", "A KEY THAT IS NOT ASCII", "", "0"});

  const QString chave = QStringLiteral("10");
  QVERIFY(ref.exists(u"tb8vinc", QStringView(chave)));
  QVERIFY(ref.exists("TB8VINC", "10"));  // case of the table name ignored
  QVERIFY(ref.exists(QLatin1StringView("Tb8Vinc"), chave));
  QVERIFY(!ref.exists("tb8vinc", "1"));
  QVERIFY(!ref.exists("tb8vinc", "10 "));  // keys compare exactly
  QVERIFY(!ref.exists("tb8nada", "10"));
  QVERIFY(!ref.exists("tb8vinc", QString(200, QLatin1Char('1'))));
  QVERIFY(!ref.exists(QString(200, QLatin1Char('t')), "10"));
  QCOMPARE(ref.find("tb8vinc", "10")->value("NoVinculo"), "CLT URBANO POR PRAZO INDETERMINADO");
  QCOMPARE(ref.find("tb8vinc", "10")->value(u"novinculo"), "CLT URBANO POR PRAZO INDETERMINADO");
  // Field names are matched whole, and a name the table lacks is an error, never an empty text.
  QVERIFY_THROWS_EXCEPTION(UnknownField, ref.find("tb8vinc", "10")->value("NoVinculos"));
  QVERIFY_THROWS_EXCEPTION(UnknownField, ref.find("tb8vinc", "10")->value("NoVincul"));
  QCOMPARE(int(ref.rows("TB8VINC").size()), 2);
  QCOMPARE(int(ref.rows("semtabela").size()), 0);
  QVERIFY(ref.exists("tbuf", "35|SP"));  // a key of several fields
  QCOMPARE(ref.find(u"TBUF", u"35|SP")->value("NoUf"), "SAO PAULO");
  QVERIFY(ref.exists("tb8MUNIC", "AÇU"));  // UTF-8 text
  QVERIFY(ref.exists(u"tb8MUNIC", u"AÇU"));
  QVERIFY(ref.exists("tb8MUNIC", QLatin1StringView("A\xc7U")));  // Latin-1 text
}

// Codes made of digits alone are found by their value, but leading zeros and length still tell
// keys apart, whatever their length and the text form of the question.
void TstMemoryReference::keysOfDigits_data() {
  QTest::addColumn<QString>("key");
  QTest::addColumn<QString>("name");  // the row's name, empty when no row has the key
  QTest::newRow("one digit") << "1"
                             << "um";
  QTest::newRow("the same with a leading zero") << "01"
                                                << "zero um";
  QTest::newRow("two leading zeros, never added") << "001"
                                                  << "";
  QTest::newRow("zero") << "0"
                        << "zero";
  QTest::newRow("zeros") << "00"
                         << "";
  QTest::newRow("seventeen digits") << "12345678901234567"
                                    << "dezessete";
  QTest::newRow("eighteen digits") << "123456789012345678"
                                   << "dezoito";
  QTest::newRow("eighteen digits, one less") << "123456789012345677"
                                             << "";
  QTest::newRow("thirty digits") << "123456789012345678901234567890"
                                 << "trinta";
  QTest::newRow("digits and a blank") << "1 "
                                      << "";
  QTest::newRow("a letter after digits") << "1A"
                                         << "letra";
  QTest::newRow("empty") << ""
                         << "";
}

void TstMemoryReference::keysOfDigits() {
  QFETCH(QString, key);
  QFETCH(QString, name);
  struct Row {
    const char* key;
    const char* name;
  };
  static constexpr Row kRows[] = {{"1", "um"},
                                  {"01", "zero um"},
                                  {"0", "zero"},
                                  {"12345678901234567", "dezessete"},
                                  {"123456789012345678", "dezoito"},
                                  {"123456789012345678901234567890", "trinta"},
                                  {"1A", "letra"}};
  MemoryReference ref;
  for (const Row& row : kRows) ref.add("tb8vinc", {QString::fromLatin1(row.key), QString::fromLatin1(row.name)});
  const QByteArray latin1 = key.toLatin1();
  for (const QAnyStringView asked :
       {QAnyStringView(key), QAnyStringView(QLatin1StringView(latin1)), QAnyStringView(QUtf8StringView(latin1))}) {
    QCOMPARE(ref.exists("tb8vinc", asked), !name.isEmpty());
    const auto row = ref.find(u"TB8VINC", asked);
    QCOMPARE(row.has_value(), !name.isEmpty());
    if (row) QCOMPARE(row->value("NoVinculo"), name);
  }
}

// The refused-PIS list, which an office may replace with millions of numbers, is not copied into
// memory at start-up: each lookup asks the file through its key index, so a row the file gains
// after loading is found, and one it never had is not.
void TstMemoryReference::refusedPisListStaysInTheFile() {
  QTemporaryDir tmp;
  QVERIFY(tmp.isValid());
  const QString file = paveno::test::makeDataDir(tmp.path()) + QStringLiteral("/referencia.db");
  std::unique_ptr<MemoryReference> ref;
  {
    QSqlDatabase db = openDatabase(file, QStringLiteral("ref"), true);
    ref = MemoryReference::load(db);
  }
  closeDatabase(QStringLiteral("ref"));  // the lookups outlive the connection they were loaded by
  QVERIFY(!ref->exists("PISINDEV", "12345678919"));
  qsizetype inFile = 0;
  {
    QSqlDatabase db = openForMaintenance(file, QStringLiteral("w"));
    run(db, insertSql(*findReferenceTable("PISINDEV")),
        {QStringLiteral("12345678919"), QStringLiteral("JOSE DA SILVA")});
    QSqlQuery count = run(db, QStringLiteral("SELECT count(*) FROM PISINDEV"));
    QVERIFY(count.next());
    inFile = count.value(0).toLongLong();
  }
  closeDatabase(QStringLiteral("w"));
  QVERIFY(ref->exists("PISINDEV", "12345678919"));
  QCOMPARE(ref->find("PISINDEV", "12345678919")->value("NoEmpregado"), QStringLiteral("JOSE DA SILVA"));
  QVERIFY(!ref->exists("PISINDEV", "12345678910"));
  QVERIFY(!ref->exists("PISINDEV", "12345678919|X"));         // a key of the wrong shape
  QCOMPARE(qsizetype(ref->rows("PISINDEV").size()), inFile);  // read whole only when asked
  QVERIFY(ref->exists("TbUf", "35|SP"));                      // the small lists are in memory as before
}

// The lookups keep reading one snapshot of the file between calls. An imported list takes the
// file's name by a rename, so lookups loaded before it go on reading the old list whole (never a
// mixture), and a load after it reads the new one.
void TstMemoryReference::importedListReachesTheNextLoad() {
  QTemporaryDir tmp;
  QVERIFY(tmp.isValid());
  const QString file = paveno::test::makeDataDir(tmp.path()) + QStringLiteral("/referencia.db");
  const auto load = [&file] {
    std::unique_ptr<MemoryReference> ref;
    {
      QSqlDatabase db = openDatabase(file, QStringLiteral("ref"), true);
      ref = MemoryReference::load(db);
    }
    closeDatabase(QStringLiteral("ref"));
    return ref;
  };
  const auto before = load();
  QVERIFY(!before->exists("PISINDEV", "12345678919"));
  QByteArray csv("CoPisPasep,NoEmpregado\n12345678919,JOSE DA SILVA\n");
  QBuffer buffer(&csv);
  QVERIFY(buffer.open(QIODevice::ReadOnly));
  QVERIFY(importReferenceFile(file, *findReferenceTable("PISINDEV"), &buffer).ok);
  QVERIFY(!before->exists("PISINDEV", "12345678919"));
  QCOMPARE(before->find("TbUf", "35|SP").has_value(), true);
  const auto after = load();
  QCOMPARE(after->find("PISINDEV", "12345678919")->value("NoEmpregado"), QStringLiteral("JOSE DA SILVA"));
  QCOMPARE(after->rows("PISINDEV").size(), size_t(1));
}

QTEST_APPLESS_MAIN(TstMemoryReference)
#include "tst_memoryreference.moc"
