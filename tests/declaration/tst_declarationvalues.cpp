// The entry rules that live outside the screens: the municipality-and-CEP check of
// TCriticaVetu with each of its results, contribution amounts between box and storage, and how
// the deletion screen shows an inscription.
#include "declaration/criticavetu.h"
#include "declaration/establishmentvalues.h"
#include "store/referencedata.h"
#include "store/tabledef.h"

#include <QTest>

using namespace paveno;
using namespace paveno::declaration;

class TstDeclarationValues : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase();
  void municipioCep_data();
  void municipioCep();
  void amountBox_data();
  void amountBox();
  void deletionInscription_data();
  void deletionInscription();

 private:
  // In-memory reference tables, filled once in initTestCase and shared by every data row.
  store::MemoryReference ref_;
};

void TstDeclarationValues::initTestCase() {
  // tb8MUNIC rows hold code, name, own CEP and a flag. The municipalities with ranges carry "1"
  // and an empty CEP column, and CABIXI carries "0" with its CEP.
  ref_.add("tb8MUNIC", {"11", "RONDONIA", "", ""});
  ref_.add("tb8MUNIC", {"1100031", "CABIXI", "76994", "0"});            // one CEP of its own
  ref_.add("tb8MUNIC", {"1100015", "ALTA FLORESTA D OESTE", "", "1"});  // ranges, none listed
  ref_.add("tb8MUNIC", {"3550308", "SAO PAULO", "", "1"});
  // São Paulo's CEP ranges: 01000–05999 and 08000–08499. ALTA FLORESTA D OESTE has none here.
  ref_.add("tb8FXCEP", {"3550308", "01000", "05999", "08000", "08499"});
  ref_.add("TbUf", {"11", "RO", "Rondônia"});
  ref_.add("TbUf", {"35", "SP", "São Paulo"});
  // Each state's CEP range: Rondônia 76800–76999, São Paulo 01000–09999.
  ref_.add("tbUfCep", {"11", "1", "76800", "76999"});
  ref_.add("tbUfCep", {"35", "1", "01000", "09999"});
}

void TstDeclarationValues::municipioCep_data() {
  QTest::addColumn<QString>("municipio");
  QTest::addColumn<QString>("cep");
  QTest::addColumn<QString>("resultado");
  QTest::addColumn<QString>("codigo");
  QTest::addColumn<QString>("nome");
  QTest::addColumn<QString>("uf");
  // CEP 01001000 begins 01001, inside São Paulo's first range 01000–05999.
  QTest::newRow("0 within the ranges") << "3550308"
                                       << "01001000"
                                       << "0"
                                       << "0000"
                                       << "SAO PAULO"
                                       << "SP";
  QTest::newRow("1 unknown municipality") << "9999999"
                                          << "01001000"
                                          << "1"
                                          << "0090"
                                          << ""
                                          << "";
  QTest::newRow("1 empty municipality") << ""
                                        << "01001000"
                                        << "1"
                                        << "0092"
                                        << ""
                                        << "";
  // CEP 76900000 differs from CABIXI's own 76994, yet lies within Rondônia's 76800–76999, so the
  // result is 2 and not 3.
  QTest::newRow("2 own CEP, other CEP of the state") << "1100031"
                                                     << "76900000"
                                                     << "2"
                                                     << "0082"
                                                     << "CABIXI"
                                                     << "RO";
  // 76900 lies outside São Paulo's state range 01000–09999. The municipality is known, so its name
  // and UF still come back.
  QTest::newRow("3 CEP of another state") << "3550308"
                                          << "76900000"
                                          << "3"
                                          << "0083"
                                          << "SAO PAULO"
                                          << "SP";
  // The flag asks for ranges but tb8FXCEP lists none, so only the state range is checked, and that
  // passes. The code stays "0000".
  QTest::newRow("4 no CEP data, CEP of the state") << "1100015"
                                                   << "76900000"
                                                   << "4"
                                                   << "0000"
                                                   << "ALTA FLORESTA D OESTE"
                                                   << "RO";
}

void TstDeclarationValues::municipioCep() {
  QFETCH(QString, municipio);
  QFETCH(QString, cep);
  QFETCH(QString, resultado);
  QFETCH(QString, codigo);
  QFETCH(QString, nome);
  QFETCH(QString, uf);
  const auto r = TCriticaVetu::CriticaMunicipioCep(ref_, municipio, cep);
  QCOMPARE(r.resultado, resultado);
  QCOMPARE(r.codigo, codigo);
  QCOMPARE(r.nomeMunicipio, nome);
  QCOMPARE(r.uf, uf);
  // Only results 0 and 4 are accepted: a municipality with no range data passes on its state
  // alone.
  QCOMPARE(r.aceito(), resultado == u"0" || resultado == u"4");
}

// An amount typed in the box becomes eight stored digits of centavos and a formatted display;
// refused input keeps neither.
void TstDeclarationValues::amountBox_data() {
  QTest::addColumn<QString>("typed");
  QTest::addColumn<QString>("codigo");
  QTest::addColumn<QString>("armazenado");
  QTest::addColumn<QString>("exibicao");
  QTest::newRow("formatted") << "1.234,56"
                             << "0000"
                             << "00123456"
                             << "1.234,56";
  // With no comma the whole number is reais: 1234 becomes 00123400 and 1.234,00.
  QTest::newRow("no decimals") << "1234"
                               << "0000"
                               << "00123400"
                               << "1.234,00";
  QTest::newRow("zero") << "0,00"
                        << "0000"
                        << "00000000"
                        << "0,00";
  QTest::newRow("largest") << "999.999,99"
                           << "0000"
                           << "99999999"
                           << "999.999,99";
  // Past 999.999,99 the code is 0315, yet the nine digits and the display are still filled in.
  QTest::newRow("too large") << "1.000.000,00"
                             << "0315"
                             << "100000000"
                             << "1.000.000,00";
  // 0040 rows give no stored or shown value at all.
  QTest::newRow("not an amount") << "12a"
                                 << "0040"
                                 << ""
                                 << "";
  QTest::newRow("empty") << ""
                         << "0040"
                         << ""
                         << "";
  // Never guessed at: a stray '.' or a third decimal was once read as another amount.
  QTest::newRow("dot as decimals") << "1234.56"
                                   << "0040"
                                   << ""
                                   << "";
  // A third decimal place is refused rather than rounded.
  QTest::newRow("three decimals") << "0,005"
                                  << "0040"
                                  << ""
                                  << "";
}

void TstDeclarationValues::amountBox() {
  QFETCH(QString, typed);
  QFETCH(QString, codigo);
  QFETCH(QString, armazenado);
  QFETCH(QString, exibicao);
  const AmountCheck r = checkAmountBox(typed);
  QCOMPARE(r.codigo, codigo);
  QCOMPARE(r.armazenado, armazenado);
  QCOMPARE(r.exibicao, exibicao);
  // Only accepted rows must round-trip: the display stored gives the same digits, and those digits
  // shown give the same display.
  if (codigo == u"0000") {
    QCOMPARE(storedAmount(r.exibicao), armazenado);
    QCOMPARE(amountForBox(armazenado), exibicao);
  }
  // For any row, an empty amount shows as 0,00 and stores as eight zeros.
  QCOMPARE(amountForBox(QString()), QStringLiteral("0,00"));
  QCOMPARE(storedAmount(QString()), QStringLiteral("00000000"));
}

// Tipo "1" shows the stored 14 digits as a CNPJ, and "3" shows them as a CEI from the last 12
// digits. Which label appears follows the stored type, not the digits.
void TstDeclarationValues::deletionInscription_data() {
  QTest::addColumn<QString>("inscricao");
  QTest::addColumn<QString>("tipo");
  QTest::addColumn<QString>("texto");
  QTest::addColumn<QString>("rotulo");
  QTest::newRow("CNPJ") << "11222333000181"
                        << "1"
                        << "11.222.333/0001-81"
                        << "CNPJ";
  QTest::newRow("CEI") << "00123456789010"
                       << "3"
                       << "12345.67890-10"
                       << "CEI";
  // 00100000004150 passes as either kind, so the same digits come out in the format of whichever
  // type is stored.
  QTest::newRow("both ways, stored CEI") << "00100000004150"
                                         << "3"
                                         << "10000.00041-50"
                                         << "CEI";
  QTest::newRow("both ways, stored CNPJ") << "00100000004150"
                                          << "1"
                                          << "00.100.000/0041-50"
                                          << "CNPJ";
  // Digits that do not check as a CNPJ are still shown formatted. A CEI that does not check, or a
  // short value, shows nothing.
  QTest::newRow("invalid, stored CNPJ") << "11222333000100"
                                        << "1"
                                        << "11.222.333/0001-00"
                                        << "CNPJ";
  QTest::newRow("invalid, stored CEI") << "00123456789011"
                                       << "3"
                                       << ""
                                       << "";
  QTest::newRow("short") << "123"
                         << "1"
                         << ""
                         << "";
}

void TstDeclarationValues::deletionInscription() {
  QFETCH(QString, inscricao);
  QFETCH(QString, tipo);
  QFETCH(QString, texto);
  QFETCH(QString, rotulo);
  const auto shown = deletionInscricao(inscricao, tipo);
  QCOMPARE(shown.texto, texto);
  QCOMPARE(shown.tipo, rotulo);
}

QTEST_MAIN(TstDeclarationValues)
#include "tst_declarationvalues.moc"
