// Check digits of CNPJ, CEI, CPF and PIS/PASEP and the predicates the
// identifier critics share: real numbers, the same numbers broken, and texts
// too short to hold an identifier.
#include "validation/checkdigits.h"

#include <QTest>

using namespace paveno::validation;

// Tests the check-digit arithmetic bottom-up: the weighted sums, the mapping from remainder to
// digit, single computed digits, and the full validators and text predicates.
class TstCheckDigits : public QObject {
  Q_OBJECT
 private slots:
  void weightedSums_data();
  void weightedSums();
  void remainders();
  void cnpj_data();
  void cnpj();
  void cei_data();
  void cei();
  void cpf_data();
  void cpf();
  void pis_data();
  void pis();
  void predicates_data();
  void predicates();
};

void TstCheckDigits::weightedSums_data() {
  QTest::addColumn<QString>("digitos");
  QTest::addColumn<qint64>("soma9");
  QTest::addColumn<qint64>("soma11");
  // Weights start at 2 on the rightmost digit and rise leftwards; the 2a9 sum wraps back to 2
  // after 9 and the 2a11 sum after 11. Empty input sums to 0.
  QTest::newRow("empty") << "" << qint64(0) << qint64(0);
  QTest::newRow("last digit weighs 2") << "1" << qint64(2) << qint64(2);
  // 10 ones: 3,2,9,...,2 under 2..9 (sum 49); 11,10,...,2 under 2..11 (sum 65).
  QTest::newRow("ten ones") << "1111111111" << qint64(49) << qint64(65);
  // 13 ones: 6,5,4,3,2,9,8,7,6,5,4,3,2 = 64; 2..11 then 2,3,4 again = 65 + 9.
  QTest::newRow("thirteen ones") << "1111111111111" << qint64(64) << qint64(74);
}

void TstCheckDigits::weightedSums() {
  QFETCH(QString, digitos);
  QFETCH(qint64, soma9);
  QFETCH(qint64, soma11);
  QCOMPARE(SomaPonderada2a9(digitos), soma9);
  QCOMPARE(SomaPonderada2a11(digitos), soma11);
}

// The general rule turns a remainder mod 11 below 2 into 0 and otherwise gives 11 minus the
// remainder, so 24 (r 2) gives 9. The PIS rule differs only at remainder 1, where it gives 20.
// DigitoParaCaractere turns any value of 10 or more into 'X', so 20 can never match a stored
// digit.
void TstCheckDigits::remainders() {
  QCOMPARE(RestoParaDigito(22), 0);      // r 0
  QCOMPARE(RestoParaDigito(23), 0);      // r 1
  QCOMPARE(RestoParaDigito(24), 9);      // r 2
  QCOMPARE(RestoParaDigitoPis(22), 0);   // r 0
  QCOMPARE(RestoParaDigitoPis(23), 20);  // r 1: no valid PIS
  QCOMPARE(RestoParaDigitoPis(32), 1);   // r 10
  QCOMPARE(DigitoParaCaractere(0), QChar(u'0'));
  QCOMPARE(DigitoParaCaractere(9), QChar(u'9'));
  QCOMPARE(DigitoParaCaractere(10), QChar(u'X'));
  QCOMPARE(DigitoParaCaractere(20), QChar(u'X'));
  // The first call gives the 13th digit of 00000000000191, and the second, with that 9 appended,
  // gives the 14th. So the same function serves both CNPJ check digits, taking 12 or 13 digits.
  QCOMPARE(DigitoCnpj(u"000000000001"), QChar(u'9'));
  QCOMPARE(DigitoCnpj(u"0000000000019"), QChar(u'1'));
  // 3 is the first check digit of 11144477735, the valid CPF row below.
  QCOMPARE(DigitoCpf(u"111444777"), QChar(u'3'));
  // Remainder 1 maps to 20 and so to 'X'. This is why 19102472140 and 1910247214X are both
  // rejected in pis_data.
  QCOMPARE(DigitoPis(u"1910247214"), QChar(u'X'));   // remainder 1
  // The 11 digits are those of the CEI row 00100900000300 with its leading "00" and final digit
  // removed. With the sum exactly 100 the digit is 0, so that row is valid and the one ending in 1
  // is not.
  QCOMPARE(DigitoCei(u"10090000030"), QChar(u'0'));  // weighted sum exactly 100
  QCOMPARE(DigitoCei(u"1009000003"),
           QChar(u'X'));  // too short to have a check digit
}

// Correct check digits are not sufficient: the value must be exactly 14 ASCII digits, with no mask
// and no letters, and branch 0000 is refused.
void TstCheckDigits::cnpj_data() {
  QTest::addColumn<QString>("valor");
  QTest::addColumn<bool>("valido");
  QTest::newRow("bank") << "00000000000191" << true;
  QTest::newRow("savings bank") << "00360305000104" << true;
  QTest::newRow("branch 4101") << "52847193004101" << true;
  QTest::newRow("first digit wrong") << "00000000000181" << false;
  QTest::newRow("second digit wrong") << "00000000000192" << false;
  QTest::newRow("second digit wrong 2") << "00360305000105" << false;
  // 12345678 0000 with its own correct check digits: branch 0000 never exists.
  QTest::newRow("branch 0000") << "12345678000004" << false;
  QTest::newRow("thirteen chars") << "0000000000019" << false;
  QTest::newRow("fifteen chars") << "000000000001910" << false;
  QTest::newRow("empty") << "" << false;
  QTest::newRow("masked") << "00.000.000/0001-91" << false;
  QTest::newRow("letter") << "0000000000019X" << false;
}

void TstCheckDigits::cnpj() {
  QFETCH(QString, valor);
  QFETCH(bool, valido);
  QCOMPARE(CnpjValido(valor), valido);
}

void TstCheckDigits::cei_data() {
  QTest::addColumn<QString>("valor");
  QTest::addColumn<bool>("valido");
  QTest::newRow("valid") << "00139991508562" << true;
  QTest::newRow("weighted sum 100, digit 0") << "00100900000300" << true;
  QTest::newRow("weighted sum 100, digit 1") << "00100900000301" << false;
  QTest::newRow("digit wrong") << "00139991508563" << false;
  // Apart from the digit, the value must start with "00" and the four characters after that must
  // not all be zero.
  QTest::newRow("does not start 00") << "10139991508562" << false;
  QTest::newRow("starts 01") << "01139991508562" << false;
  QTest::newRow("characters 3-6 zero") << "00000091508562" << false;
  QTest::newRow("twelve chars") << "139991508562" << false;
  QTest::newRow("empty") << "" << false;
}

void TstCheckDigits::cei() {
  QFETCH(QString, valor);
  QFETCH(bool, valido);
  QCOMPARE(CeiValido(valor), valido);
}

void TstCheckDigits::cpf_data() {
  QTest::addColumn<QString>("valor");
  QTest::addColumn<bool>("valido");
  QTest::newRow("valid") << "11144477735" << true;
  QTest::newRow("valid 2") << "12345678909" << true;
  QTest::newRow("first digit wrong") << "11144477725" << false;
  QTest::newRow("second digit wrong") << "11144477736" << false;
  // Equal digits satisfy the arithmetic; the CPF critics refuse them through
  // DigitosVariados.
  QTest::newRow("eleven equal") << "22222222222" << true;
  // CpfValido needs exactly 11 characters, so a CPF held in a 14-character field with leading
  // zeros is rejected as it stands.
  QTest::newRow("ten chars") << "1114447773" << false;
  QTest::newRow("padded CPF field") << "00011144477735" << false;
}

void TstCheckDigits::cpf() {
  QFETCH(QString, valor);
  QFETCH(bool, valido);
  QCOMPARE(CpfValido(valor), valido);
}

void TstCheckDigits::pis_data() {
  QTest::addColumn<QString>("valor");
  QTest::addColumn<bool>("valido");
  QTest::newRow("starts 1") << "12000000004" << true;
  QTest::newRow("starts 2") << "20123456783" << true;
  QTest::newRow("digit wrong") << "12000000005" << false;
  // Only numbers starting with 1 or 2 are accepted here.
  QTest::newRow("starts 3") << "30000000000" << false;
  QTest::newRow("starts 0") << "01234567890" << false;
  // Remainder 1: the general rule would give 0, the PIS rule gives no digit at
  // all.
  QTest::newRow("remainder 1, zero") << "19102472140" << false;
  QTest::newRow("example 10000000008") << "10000000008" << false;
  QTest::newRow("example 12345678900") << "12345678900" << false;
  QTest::newRow("example 10987654321") << "10987654321" << false;
  QTest::newRow("ten chars") << "1200000000" << false;
  QTest::newRow("one char") << "1" << false;
  // A stored 'X' is refused even though DigitoPis computes 'X' for its first ten digits.
  QTest::newRow("X stored as digit") << "1910247214X" << false;
}

void TstCheckDigits::pis() {
  QFETCH(QString, valor);
  QFETCH(bool, valido);
  QCOMPARE(PisValido(valor), valido);
}

// SoZeros accepts only zeros with no blanks. EhNumerico allows blanks at either end but not
// inside, needs at least one digit, and counts only ASCII digits. DigitosVariados is false for
// empty text, blanks, a single character and eleven twos, yet true for eleven zeros.
void TstCheckDigits::predicates_data() {
  QTest::addColumn<QString>("valor");
  QTest::addColumn<bool>("zeros");
  QTest::addColumn<bool>("numerico");
  QTest::addColumn<bool>("variados");
  QTest::newRow("empty") << "" << false << false << false;
  QTest::newRow("blanks") << "   " << false << false << false;
  QTest::newRow("eleven zeros") << "00000000000" << true << true << true;
  QTest::newRow("eleven twos") << "22222222222" << false << true << false;
  QTest::newRow("ten twos and a one") << "22222222221" << false << true << true;
  QTest::newRow("12 in blanks") << "  12 " << false << true << true;
  QTest::newRow("zeros in blanks") << " 00" << false << true << true;
  QTest::newRow("inner blank") << "1 2" << false << false << true;
  QTest::newRow("letter") << "12a" << false << false << true;
  QTest::newRow("single char") << "7" << false << true << false;
  QTest::newRow("arabic-indic digit") << QString(QChar(0x0661)) << false << false << false;
}

void TstCheckDigits::predicates() {
  QFETCH(QString, valor);
  QFETCH(bool, zeros);
  QFETCH(bool, numerico);
  QFETCH(bool, variados);
  QCOMPARE(SoZeros(valor), zeros);
  QCOMPARE(EhNumerico(valor), numerico);
  QCOMPARE(DigitosVariados(valor), variados);
}

QTEST_APPLESS_MAIN(TstCheckDigits)
#include "tst_checkdigits.moc"
