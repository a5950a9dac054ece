// CSV fields written from the engine's UTF-8 bytes (the backup) are the fields csvField writes
// from text, with a NUL as a space, and the reader takes them back whole.
#include "store/csv.h"

#include <QBuffer>
#include <QTest>

using namespace paveno;

class TstCsv : public QObject {
  Q_OBJECT
 private slots:
  void bytesAsText_data();
  void bytesAsText();
};

void TstCsv::bytesAsText_data() {
  QTest::addColumn<QByteArray>("utf8");
  QTest::addColumn<QString>("read");  // what the table would give back from the CSV
  QTest::newRow("plain") << QByteArray("JOAO DA SILVA") << QStringLiteral("JOAO DA SILVA");
  QTest::newRow("empty") << QByteArray() << QString();
  QTest::newRow("accents") << QStringLiteral("CONCEIÇÃO Ávila").toUtf8() << QStringLiteral("CONCEIÇÃO Ávila");
  QTest::newRow("comma") << QByteArray("Comércio, varejo") << QStringLiteral("Comércio, varejo");
  QTest::newRow("quotes") << QByteArray("\"JR\" e \"\"") << QStringLiteral("\"JR\" e \"\"");
  QTest::newRow("line breaks") << QByteArray("a\r\nb\nc\rd") << QStringLiteral("a\r\nb\nc\rd");
  QTest::newRow("tab and backslash") << QByteArray("\\N\t\\.") << QStringLiteral("\\N\t\\.");
  QTest::newRow("NUL") << QByteArray("AB\0CD", 5) << QStringLiteral("AB CD");
  QTest::newRow("NUL and comma") << QByteArray("\0,\0", 3) << QStringLiteral(" , ");
  QTest::newRow("not UTF-8") << QByteArray("CAF\xC9 ,") << QStringLiteral("CAF\uFFFD ,");
  QTest::newRow("cut character") << QByteArray("\xC3") << QStringLiteral("\uFFFD");
}

void TstCsv::bytesAsText() {
  QFETCH(QByteArray, utf8);
  QFETCH(QString, read);
  QByteArray line("x,");
  store::appendCsvField(line, utf8);
  QCOMPARE(line, QByteArray("x," + store::csvField(read).toUtf8()));
  line += ",y\r\n";
  QBuffer device(&line);
  QVERIFY(device.open(QIODevice::ReadOnly));
  store::CsvReader reader(&device);
  const auto fields = reader.next();
  QVERIFY2(fields, qPrintable(reader.error()));
  QCOMPARE(*fields, (QStringList{QStringLiteral("x"), read, QStringLiteral("y")}));
}

QTEST_GUILESS_MAIN(TstCsv)
#include "tst_csv.moc"
