// The value-format module: every display and every reading of a typed amount, one table each,
// and junk fed to every kind.
#include "base/valueformat.h"

#include <QTest>

using namespace paveno::app;

// Declaring the enum as a metatype lets it be a QTest column and be read back by QFETCH.
Q_DECLARE_METATYPE(paveno::app::ValueKind)

class TstValueFormat : public QObject {
  Q_OBJECT
 private slots:
  void display_data();
  void display();
  void typedAmount_data();
  void typedAmount();
  void storedAmount_data();
  void storedAmount();
  void inscription_data();
  void inscription();
  void count_data();
  void count();
  void junkToEveryKind();
};

namespace {

// A null mask means the kind's own format with no mask applied.
ValueShape shape(ValueKind k, const char* mask = nullptr) { return ValueShape{k, nullptr, mask}; }

}  // namespace

// displayValue by kind: the stored value, the kind, what a screen or report shows.
void TstValueFormat::display_data() {
  // An empty mask in a row stands for no mask; display() turns it into a null pointer.
  QTest::addColumn<ValueKind>("kind");
  QTest::addColumn<QString>("mask");
  QTest::addColumn<QString>("stored");
  QTest::addColumn<QString>("shown");
  const QString none;
  auto row = [&](const char* name, ValueKind k, const QString& mask, const QString& stored, const QString& shown) {
    QTest::newRow(name) << k << mask << stored << shown;
  };
  using K = ValueKind;
  // Amounts are centavos at any width: the consultation once read them as whole reais.
  row("amount 9", K::Amount, none, "000191730", "1.917,30");
  // Width does not matter: "00012345" is 12345 centavos, shown as 123,45, with dots grouping
  // thousands and a comma before the last two digits.
  row("amount 8", K::Amount, none, "00012345", "123,45");
  row("amount millions", K::Amount, none, "123456789", "1.234.567,89");
  row("amount zeros", K::Amount, none, "000000000", "0,00");
  // Empty and blank values are read as zero centavos, not as blank.
  row("amount empty", K::Amount, none, "", "0,00");
  row("amount blanks", K::Amount, none, "   ", "0,00");
  row("amount one centavo", K::Amount, none, "000000001", "0,01");
  row("amount trailing blanks", K::Amount, none, "00000150 ", "1,50");
  // A value that is not all digits after trimming comes back unchanged instead of being guessed
  // at.
  row("amount damaged shown as is", K::Amount, none, "12a", "12a");
  row("date", K::Date, none, "31122008", "31/12/2008");
  // An all-zero date shows blank, while a date of the wrong length comes back as stored.
  row("date zeros blank", K::Date, none, "00000000", "");
  row("date short as stored", K::Date, none, "3112", "3112");
  row("day-month", K::DayMonth, none, "1503", "15/03");
  row("day-month zeros blank", K::DayMonth, none, "0000", "");
  row("time", K::Time, none, "140118", "14:01:18");
  // Times of six or four digits are split into pairs, and any other length comes back as stored.
  row("time hhmm", K::Time, none, "1401", "14:01");
  row("time odd as stored", K::Time, none, "14011", "14011");
  row("cep", K::Cep, none, "01310100", "01310-100");
  row("cep zeros blank", K::Cep, none, "00000000", "");
  row("cep letters as stored", K::Cep, none, "0131A100", "0131A100");
  row("phone", K::Phone, none, "32345678", "3234-5678");
  // Leading zeros are dropped and a dash goes before the last four digits: "00032345678" →
  // "32345678" → "3234-5678", "12345" → "1-2345", and "0001234" → "1234" gets no dash.
  row("phone leading zeros", K::Phone, none, "00032345678", "3234-5678");
  row("phone short", K::Phone, none, "0001234", "1234");
  row("phone five", K::Phone, none, "12345", "1-2345");
  row("phone zeros blank", K::Phone, none, "00000000", "");
  row("ddd", K::Ddd, none, "011", "11");
  row("cnpj", K::Cnpj, none, "00360305000104", "00.360.305/0001-04");
  row("cnpj zeros blank", K::Cnpj, none, "00000000000000", "");
  row("cnpj short as stored", K::Cnpj, none, "123", "123");
  row("cei 14", K::Cei, none, "00123456789012", "12345.67890-12");
  // A CEI shows its last twelve digits grouped 5, 5 and 2, so a 14-digit value with two leading
  // zeros and a 12-digit value look the same.
  row("cei 12 gains zeros", K::Cei, none, "123456789012", "12345.67890-12");
  row("cpf 11", K::Cpf, none, "12345678901", "123.456.789-01");
  // A 14-digit CPF loses the three leading zeros that pad it to the CNPJ width.
  row("cpf 14", K::Cpf, none, "00012345678901", "123.456.789-01");
  row("pis", K::Pis, none, "12345678901", "123.45678.90.1");
  row("pis short as stored", K::Pis, none, "1234", "1234");
  row("pis zeros blank", K::Pis, none, "00000000000", "");
  // Each 9 in the mask takes one stored digit in order and other characters are copied, so
  // "521110" under "9999-99" gives "5211-10".
  row("code masked", K::Code, "9999-99", "521110", "5211-10");
  row("cnae masked", K::Code, "99.99-9/99", "4711302", "47.11-3/02");
  row("code without mask", K::Code, none, "05", "05");
  row("code zeros blank", K::Code, none, "00", "");
  row("code short for its mask as stored", K::Code, "9999-99", "5211", "5211");
  // Numbers lose leading zeros, with all zeros kept as "0"; unlike Amount, an empty Number stays
  // empty.
  row("number", K::Number, none, "000150", "150");
  row("number zeros", K::Number, none, "000000", "0");
  row("number empty", K::Number, none, "", "");
  row("percent", K::Percent, none, "050", "50%");
  row("percent zeros", K::Percent, none, "000", "0%");
  // YesNo reads 1 and 2 and shows anything else blank, while Flag reads 1 and 0.
  row("yes", K::YesNo, none, "1", "Sim");
  row("no", K::YesNo, none, "2", "Não");
  row("yes-no other blank", K::YesNo, none, "0", "");
  row("flag set", K::Flag, none, "1", "Sim");
  row("flag clear", K::Flag, none, "0", "Não");
  row("text trimmed", K::Text, none, "  JOSE DA SILVA  ", "JOSE DA SILVA");
  row("month", K::Month, none, "03", "03");
  row("year zeros blank", K::Year, none, "0000", "");
}

void TstValueFormat::display() {
  QFETCH(ValueKind, kind);
  QFETCH(QString, mask);
  QFETCH(QString, stored);
  QFETCH(QString, shown);
  // m holds the Latin-1 bytes for the whole call, so the pointer passed as the mask stays valid.
  const QByteArray m = mask.toLatin1();
  QCOMPARE(displayValue(shape(kind, mask.isEmpty() ? nullptr : m.constData()), stored), shown);
}

// A typed amount: its centavos (-1: refused), its stored form at width 9 and what the box holds
// when the focus comes back to it.
void TstValueFormat::typedAmount_data() {
  // One row per typed text, followed through parsing, storage at width 9, the editing form and the
  // display.
  QTest::addColumn<QString>("typed");
  QTest::addColumn<qlonglong>("centavos");
  QTest::addColumn<QString>("stored9");
  QTest::addColumn<QString>("editing");
  QTest::addColumn<QString>("shown");
  // The editing form drops the thousands dots but keeps the comma and two decimals, and the shown
  // form puts the dots back.
  QTest::newRow("grouped") << "1.234,56" << 123456LL << "000123456"
                           << "1234,56"
                           << "1.234,56";
  QTest::newRow("one decimal") << "1234,5" << 123450LL << "000123450"
                               << "1234,50"
                               << "1.234,50";
  QTest::newRow("whole reais") << "1500" << 150000LL << "000150000"
                               << "1500,00"
                               << "1.500,00";
  QTest::newRow("millions grouped") << "1.234.567,89" << 123456789LL << "123456789"
                                    << "1234567,89"
                                    << "1.234.567,89";
  QTest::newRow("million, no decimals") << "1000000" << 100000000LL << "100000000"
                                        << "1000000,00"
                                        << "1.000.000,00";
  // A missing integer part reads as zero, so ",5" is 50 centavos.
  QTest::newRow("no integer part") << ",5" << 50LL << "000000050"
                                   << "0,50"
                                   << "0,50";
  QTest::newRow("blanks around") << "  5,5 " << 550LL << "000000550"
                                 << "5,50"
                                 << "5,50";
  QTest::newRow("empty is zero") << "" << 0LL << "000000000"
                                 << "0,00"
                                 << "0,00";
  // amountForStorage does not cut to the width: 1234567890 centavos yields ten digits even at
  // width 9.
  QTest::newRow("too large for 9 digits") << "12.345.678,90" << 1234567890LL << "1234567890"
                                          << "12345678,90"
                                          << "12.345.678,90";
  // Refused: never guessed at, so nothing typed is silently changed.
  for (const char* junk : {"abc", "1,2,3", "0,005", "1.5", "1234.56", "12.34,00", "1.2345,00", "-5", "+5", "1,", ",",
                           "1 234", "1,5a", "R$ 10", "2.000,0025"}) {
    // A refused row needs only its -1, since the test returns before reading the three strings.
    QTest::newRow(junk) << QString::fromLatin1(junk) << -1LL << QString() << QString() << QString();
  }
}

void TstValueFormat::typedAmount() {
  QFETCH(QString, typed);
  QFETCH(qlonglong, centavos);
  QFETCH(QString, stored9);
  QFETCH(QString, editing);
  QFETCH(QString, shown);
  const auto got = parseTypedAmount(typed);
  if (centavos < 0) {
    // On failure, the message shows the amount that was wrongly accepted.
    QVERIFY2(!got.has_value(), qPrintable(QString::number(got.value_or(0))));
    return;
  }
  QVERIFY(got.has_value());
  QCOMPARE(*got, centavos);
  // Display straight from centavos must agree with display from the stored digits.
  const QString stored = amountForStorage(*got, 9);
  QCOMPARE(stored, stored9);
  QCOMPARE(amountForEditing(stored), editing);
  QCOMPARE(amountForDisplay(stored), shown);
  QCOMPARE(centavosForDisplay(*got), shown);
  // What the box holds while edited reads back to the same amount.
  QCOMPARE(parseTypedAmount(editing), got);
  // The grouped display form must parse as well, so either form the box holds reads back to the
  // same centavos.
  QCOMPARE(parseTypedAmount(shown), got);
}

// Stored amounts: their centavos (-1: not an amount) and the two displays.
void TstValueFormat::storedAmount_data() {
  // storedCentavos accepts only digits and blanks, with blanks reading as zero; amountForEditing
  // gives back unchanged any value that is not an amount.
  QTest::addColumn<QString>("stored");
  QTest::addColumn<qlonglong>("centavos");
  QTest::addColumn<QString>("editing");
  QTest::newRow("9 digits") << "000191730" << 191730LL << "1917,30";
  QTest::newRow("8 digits") << "00000099" << 99LL << "0,99";
  QTest::newRow("blanks") << "  " << 0LL << "0,00";
  QTest::newRow("letters") << "00A" << -1LL << "00A";
  QTest::newRow("separators are no stored form") << "1.234,56" << -1LL << "1.234,56";
  // Leading zeros wider than any field still read, "0…075000" → 75000 → "750,00", while nineteen
  // significant digits are refused.
  QTest::newRow("zeros wider than any field") << "0000000000000000000075000" << 75000LL << "750,00";
  QTest::newRow("over-long junk") << "1234567890123456789" << -1LL << "1234567890123456789";
}

void TstValueFormat::storedAmount() {
  QFETCH(QString, stored);
  QFETCH(qlonglong, centavos);
  QFETCH(QString, editing);
  const auto got = storedCentavos(stored);
  QCOMPARE(got.has_value(), centavos >= 0);
  if (got) QCOMPARE(*got, centavos);
  QCOMPARE(amountForEditing(stored), editing);
  // These checks hold for every row: negative centavos keep a leading minus, -123456 → "-1.234,56"
  // and -5 → "-0,05".
  QCOMPARE(centavosForDisplay(-123456), QStringLiteral("-1.234,56"));
  QCOMPARE(centavosForEditing(-5), QStringLiteral("-0,05"));
}

// The type code is trimmed before use: 1 is CNPJ, both 2 and 3 are CEI, and 4 is CPF. Any other
// code shows the number as stored and gives an empty name.
void TstValueFormat::inscription_data() {
  QTest::addColumn<QString>("type");
  QTest::addColumn<QString>("stored");
  QTest::addColumn<QString>("shown");
  QTest::addColumn<QString>("name");
  QTest::newRow("cnpj") << "1"
                        << "00360305000104"
                        << "00.360.305/0001-04"
                        << "CNPJ";
  QTest::newRow("cei") << "3"
                       << "00123456789012"
                       << "12345.67890-12"
                       << "CEI";
  QTest::newRow("cei of earlier layouts") << "2"
                                          << "00123456789012"
                                          << "12345.67890-12"
                                          << "CEI";
  QTest::newRow("cpf") << "4"
                       << "00012345678901"
                       << "123.456.789-01"
                       << "CPF";
  QTest::newRow("type with blanks") << " 1 "
                                    << "00360305000104"
                                    << "00.360.305/0001-04"
                                    << "CNPJ";
  QTest::newRow("other type as stored") << "9"
                                        << "00360305000104"
                                        << "00360305000104"
                                        << "";
  // A CNPJ of the wrong length shows as stored, but its type name is still given.
  QTest::newRow("cnpj too short as stored") << "1"
                                            << "0036030500010"
                                            << "0036030500010"
                                            << "CNPJ";
}

void TstValueFormat::inscription() {
  QFETCH(QString, type);
  QFETCH(QString, stored);
  QFETCH(QString, shown);
  QFETCH(QString, name);
  QCOMPARE(inscriptionForDisplay(stored, type), shown);
  QCOMPARE(inscriptionTypeName(type), name);
}

// Whatever a file from elsewhere holds, every kind answers (and never with more than it was
// given plus its mask), and emptyOrZeros agrees with the trimmed reading.
// Counts as the receipt prints its establishments (five columns) and links (six).
void TstValueFormat::count_data() {
  // Counts lose leading zeros and gain a dot every three digits from the right, whether stored in
  // five or six columns; a value that is not all digits comes back as stored.
  QTest::addColumn<QString>("digits");
  QTest::addColumn<QString>("shown");
  QTest::newRow("one") << "000001"
                       << "1";
  QTest::newRow("three digits") << "000999"
                                << "999";
  QTest::newRow("four digits") << "001234"
                               << "1.234";
  QTest::newRow("six digits") << "123456"
                              << "123.456";
  QTest::newRow("five columns") << "01234"
                                << "1.234";
  QTest::newRow("seven digits") << "1234567"
                                << "1.234.567";
  QTest::newRow("zero") << "000000"
                        << "0";
  QTest::newRow("not digits as stored") << "12A4"
                                        << "12A4";
}

void TstValueFormat::count() {
  QFETCH(QString, digits);
  QFETCH(QString, shown);
  QCOMPARE(countForDisplay(digits), shown);
}

// Every kind, with no mask, with the CNAE mask and with a one-digit mask, must answer each junk
// value with at most 20 characters more than the value, except the 600-character value, which is
// exempt.
void TstValueFormat::junkToEveryKind() {
  const QString junk[] = {QString(),
                          QStringLiteral(" "),
                          QStringLiteral("0"),
                          QStringLiteral("   000  "),
                          QStringLiteral("\t\n"),
                          QStringLiteral("ÁÉÍ"),
                          QString(600, QLatin1Char('9')),
                          QStringLiteral("-1"),
                          QStringLiteral("12/34"),
                          QString(QChar(0))};
  // The loop walks the enum as integers, so it covers every kind only while Unset is first, Phone
  // is last, and the values in between are contiguous.
  for (int k = int(ValueKind::Unset); k <= int(ValueKind::Phone); ++k) {
    for (const char* mask : {static_cast<const char*>(nullptr), masks::kCnae, "9"}) {
      for (const QString& j : junk) {
        const QString shown = displayValue(ValueShape{ValueKind(k), nullptr, mask}, j);
        QVERIFY(shown.size() <= j.size() + 20 || j.size() > 100);
      }
    }
  }
  // emptyOrZeros ignores blanks around the zeros but not between them, and any non-zero digit
  // makes it false.
  QVERIFY(emptyOrZeros(u""));
  QVERIFY(emptyOrZeros(u"   "));
  QVERIFY(emptyOrZeros(u" 000 "));
  QVERIFY(!emptyOrZeros(u"0 0"));
  QVERIFY(!emptyOrZeros(u"001"));
  // Only the blank and zero texts are amounts (of zero).
  const bool isAmount[] = {true, true, true, true, true, false, false, false, false, false};
  for (size_t i = 0; i < std::size(junk); ++i) QCOMPARE(parseTypedAmount(junk[i]).has_value(), isAmount[i]);
}

QTEST_GUILESS_MAIN(TstValueFormat)
#include "tst_valueformat.moc"
