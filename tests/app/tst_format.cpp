// Display helpers: amounts, masks, padding and month names, edge cases first.
#include "app/format.h"

#include <QTest>

using namespace paveno::app;

class TstFormat : public QObject {
  Q_OBJECT
 private slots:
  void amount_data();
  void amount();
  void stored_data();
  void stored();
  void masks_data();
  void masks();
  void padding();
  void monthName_data();
  void monthName();
  void centavos_data();
  void centavos();
};

void TstFormat::amount_data() {
  QTest::addColumn<QString>("input");
  QTest::addColumn<QString>("expected");
  QTest::newRow("zero pads to 14") << "0,00" << QString(14, QLatin1Char(' ')) + "0,00";
  QTest::newRow("million, no decimals") << "1000000"
                                        << "1.000.000,00";
  QTest::newRow("not a number") << "abc"
                                << "Erro";
  QTest::newRow("typed with dots") << "1.234,5" << QString(7, QLatin1Char(' ')) + "1.234,50";
  QTest::newRow("five chars") << "10" << QString(12, QLatin1Char(' ')) + "10,00";
  QTest::newRow("six chars") << "100" << QString(11, QLatin1Char(' ')) + "100,00";
  QTest::newRow("eight chars") << "1000" << QString(7, QLatin1Char(' ')) + "1.000,00";
  QTest::newRow("seven chars, no pad") << "-100"
                                       << "-100,00";
  QTest::newRow("nine chars") << "10000" << QString(5, QLatin1Char(' ')) + "10.000,00";
  QTest::newRow("ten chars") << "100000" << QString(3, QLatin1Char(' ')) + "100.000,00";
  QTest::newRow("blanks trimmed") << "  5,5 " << QString(14, QLatin1Char(' ')) + "5,50";
  QTest::newRow("two commas") << "1,2,3"
                              << "Erro";
  QTest::newRow("empty") << ""
                         << "Erro";
}

void TstFormat::amount() {
  QFETCH(QString, input);
  QFETCH(QString, expected);
  QCOMPARE(valorParaExibicao(input), expected);
}

void TstFormat::stored_data() {
  QTest::addColumn<int>("width");
  QTest::addColumn<QString>("input");
  QTest::addColumn<QString>("expected");
  QTest::newRow("9 zero") << 9 << "000000000" << QString(14, QLatin1Char(' ')) + "0,00";
  QTest::newRow("9 value") << 9 << "000123456" << QString(7, QLatin1Char(' ')) + "1.234,56";
  QTest::newRow("9 large") << 9 << "123456789"
                           << "1.234.567,89";
  QTest::newRow("9 not digits unchanged") << 9 << "12a"
                                          << "12a";
  QTest::newRow("9 empty means zero") << 9 << "" << QString(14, QLatin1Char(' ')) + "0,00";
  QTest::newRow("8 value") << 8 << "00012345" << QString(11, QLatin1Char(' ')) + "123,45";
  QTest::newRow("8 blanks unchanged") << 8 << " 1 2"
                                      << " 1 2";
}

void TstFormat::stored() {
  QFETCH(int, width);
  QFETCH(QString, input);
  QFETCH(QString, expected);
  QCOMPARE(width == 9 ? valor9ParaExibicao(input) : valor8ParaExibicao(input), expected);
}

void TstFormat::masks_data() {
  QTest::addColumn<QString>("kind");
  QTest::addColumn<QString>("input");
  QTest::addColumn<QString>("expected");
  QTest::newRow("cnpj") << "1"
                        << "00360305000104"
                        << "00.360.305/0001-04";
  QTest::newRow("cnpj short unchanged") << "1"
                                        << "123"
                                        << "123";
  QTest::newRow("cei 14") << "3"
                          << "00123456789012"
                          << "12345.67890-12";
  QTest::newRow("cei 12 gains zeros") << "3"
                                      << "123456789012"
                                      << "12345.67890-12";
  QTest::newRow("cpf 11 gains zeros") << "4"
                                      << "12345678901"
                                      << "123.456.789-01";
  QTest::newRow("cpf 14") << "4"
                          << "00012345678901"
                          << "123.456.789-01";
  QTest::newRow("other type unchanged") << "2"
                                        << "00360305000104"
                                        << "00360305000104";
  QTest::newRow("pis") << "pis"
                       << "12345678901"
                       << "123.45678.90.1";
  QTest::newRow("pis short") << "pis"
                             << "1234"
                             << "1234";
  QTest::newRow("date") << "date"
                        << "31122008"
                        << "31/12/2008";
  QTest::newRow("phone") << "phone"
                         << "00032345678"
                         << "3234-5678";
  QTest::newRow("phone short") << "phone"
                               << "0001234"
                               << "1234";
  QTest::newRow("phone five") << "phone"
                              << "12345"
                              << "1-2345";
}

void TstFormat::masks() {
  QFETCH(QString, kind);
  QFETCH(QString, input);
  QFETCH(QString, expected);
  QString got;
  if (kind == "pis")
    got = pisParaExibicao(input);
  else if (kind == "date")
    got = dataParaExibicao(input);
  else if (kind == "phone")
    got = telefoneParaExibicao(input);
  else
    got = inscricaoParaExibicao(input, kind);
  QCOMPARE(got, expected);
}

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

void TstFormat::centavos_data() {
  QTest::addColumn<QString>("typed");
  QTest::addColumn<qlonglong>("cents");
  QTest::addColumn<QString>("shown");
  QTest::newRow("plain") << "1.234,56" << 123456LL << "1.234,56";
  QTest::newRow("no decimals") << "12" << 1200LL << "12,00";
  QTest::newRow("rounding") << "0,005" << 1LL << "0,01";
  QTest::newRow("empty is zero") << "" << 0LL << "0,00";
}

void TstFormat::centavos() {
  QFETCH(QString, typed);
  QFETCH(qlonglong, cents);
  QFETCH(QString, shown);
  const auto got = centavosDeTexto(typed);
  QVERIFY(got.has_value());
  QCOMPARE(*got, cents);
  QCOMPARE(centavosParaTexto(cents), shown);
  QVERIFY(!centavosDeTexto("1,2,3").has_value());
}

QTEST_GUILESS_MAIN(TstFormat)
#include "tst_format.moc"
