// Text helpers: padding and month names, edge cases first (value displays: tst_valueformat).
#include "base/format.h"

#include <QTest>

using namespace paveno::app;

class TstFormat : public QObject {
  Q_OBJECT
 private slots:
  void padding();
  void monthName_data();
  void monthName();
};

// Padding truncates overlong input: "123456" to 4 digits keeps "1234", and "abcdef" to 3 keeps
// "abc". A negative count of blanks gives an empty string, all zeros strip to empty, and
// removePontos drops spaces as well as dots.
void TstFormat::padding() {
  QCOMPARE(zerosEsquerda("12", 5), QString("00012"));
  QCOMPARE(zerosEsquerda("123456", 4), QString("1234"));
  QCOMPARE(brancosDireita("ab", 4), QString("ab  "));
  QCOMPARE(brancosDireita("abcdef", 3), QString("abc"));
  QCOMPARE(brancos(3), QString("   "));
  QCOMPARE(brancos(-1), QString());
  QCOMPARE(tiraZerosEsquerda("000"), QString());
  QCOMPARE(tiraZerosEsquerda("00120"), QString("120"));
  QCOMPARE(removePontos(" 1.234.5 "), QString("12345"));
  QCOMPARE(removePontuacao("12.345/0001-99"), QString("12345000199"));
}

// Accepts "1" to "12" with or without a leading zero, and "99" for the totalisation. Zero, 13,
// letters or an empty input give an empty name.
void TstFormat::monthName_data() {
  QTest::addColumn<QString>("input");
  QTest::addColumn<QString>("expected");
  QTest::newRow("zero") << "0"
                        << "";
  QTest::newRow("one") << "1"
                       << "Janeiro";
  QTest::newRow("padded") << "03"
                          << "Março";
  QTest::newRow("twelve") << "12"
                          << "Dezembro";
  QTest::newRow("thirteen") << "13"
                            << "";
  QTest::newRow("total") << "99"
                         << "Totalização";
  QTest::newRow("letters") << "1a"
                           << "";
  QTest::newRow("empty") << ""
                         << "";
}

void TstFormat::monthName() {
  QFETCH(QString, input);
  QFETCH(QString, expected);
  QCOMPARE(mesPorExtenso(input), expected);
}

QTEST_GUILESS_MAIN(TstFormat)
#include "tst_format.moc"
