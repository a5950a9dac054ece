// The responsible form driven as a person would: the inscription by type (CPF copied to the
// responsible's CPF), refusals that keep the focus, warnings that do not, the number shown
// without its zeros and stored with them, the municipality-and-CEP check, and Ok saving the row.
#include "entry/entryfixture.h"
#include "entry/responsibleform.h"
#include "store/record.h"

#include <QPushButton>
#include <QRadioButton>

using namespace paveno;
using namespace paveno::entry;
using namespace paveno::test;

// Drives a ResponsibleForm built on a fresh EntryFixture through clicks, typing and leaving
// fields. Each test then checks the codes the fixture recorded, where focus ended, and what the
// form's record and the stored table hold. Every test builds the form from the fixture's services
// and shows it active before typing, because the checks run as focus leaves a field. Data-driven
// slots pair a _data table with one body that reads its columns through QFETCH. fillValid brings
// every field to an accepted state, so a test can spoil one field and see only that one judged.
class TstResponsibleForm : public QObject {
  Q_OBJECT
 private slots:
  // Each test gets a new fixture, so it starts with an empty database and no codes shown; cleanup
  // destroys the fixture before the next test.
  void init() { fx_ = std::make_unique<EntryFixture>(); }
  void cleanup() { fx_.reset(); }
  void inscriptionByType_data();
  void inscriptionByType();
  void warningsAndRefusals_data();
  void warningsAndRefusals();
  void municipalityNameWrittenEvenWhenCepRefused();
  void numberWithoutZerosShownAndSavedPadded();
  void numberShownAsTypedAddressInCapitals_data();
  void numberShownAsTypedAddressInCapitals();
  void okSavesAndStopsAtFirstRefusal();
  void correctedValueJudgedAgain_data();
  void correctedValueJudgedAgain();
  void screenshot();

 private:
  void fillValid(ResponsibleForm& f);
  std::unique_ptr<EntryFixture> fx_;
};

// The type is clicked first, so the inscription that follows is judged as a CNPJ. The values are
// the ones okSaves later expects save to accept and store, including the municipality code that
// save turns into SAO PAULO and SP.
void TstResponsibleForm::fillValid(ResponsibleForm& f) {
  f.tipo()->button(QStringLiteral("1"))->click();
  f.inscricao()->setDigits(kCnpj);
  f.nome()->setText(QStringLiteral("EMPRESA TESTE LTDA"));
  f.logradouro()->setText(QStringLiteral("RUA DAS FLORES"));
  f.numero()->setText(QStringLiteral("123"));
  f.bairro()->setText(QStringLiteral("CENTRO"));
  f.cep()->setDigits(QStringLiteral("01001000"));
  f.municipio()->setDigits(QStringLiteral("3550308"));
  f.ddd()->setText(QStringLiteral("11"));
  f.telefone()->setText(QStringLiteral("12345678"));
  f.email()->setText(QStringLiteral("contato@empresa.com.br"));
  f.nomeResponsavel()->setText(QStringLiteral("JOAO DA SILVA"));
  f.cpf()->setDigits(kCpf);
}

// Each row gives the type button, the digits typed, the refusal code, the record value, the masked
// text and what the responsible's CPF box should show. Stored values are 14 digits: the 11-digit
// CPF gains "000", the 12-digit CEI gains "00", and a CNPJ already has 14.
void TstResponsibleForm::inscriptionByType_data() {
  QTest::addColumn<QString>("tipo");
  QTest::addColumn<QString>("typed");
  QTest::addColumn<QString>("code");  // "" accepted
  QTest::addColumn<QString>("stored");
  QTest::addColumn<QString>("shown");
  QTest::addColumn<QString>("cpf");
  QTest::newRow("CPF copied") << "4" << kCpf << ""
                              << "000" + kCpf << "123.456.789-09"
                              << "123.456.789-09";
  QTest::newRow("CNPJ") << "1" << kCnpj << "" << kCnpj << "11.222.333/0001-81"
                        << "";
  QTest::newRow("CEI") << "3" << kCei << ""
                       << "00" + kCei << "12345.67890-10"
                       << "";
  // A CEI typed under the CNPJ type is refused with 0131. The row still expects the padded CEI in
  // the record, since its stored column is not empty.
  QTest::newRow("CEI under CNPJ type") << "1" << kCei << "0131"
                                       << "00" + kCei << ""
                                       << "";
  // Thirteen of the CNPJ's digits are refused with 0054. An empty stored column skips the record
  // check.
  QTest::newRow("CNPJ short") << "1" << kCnpj.left(13) << "0054"
                              << ""
                              << ""
                              << "";
}

void TstResponsibleForm::inscriptionByType() {
  QFETCH(QString, tipo);
  QFETCH(QString, typed);
  QFETCH(QString, code);
  QFETCH(QString, stored);
  QFETCH(QString, shown);
  QFETCH(QString, cpf);
  ResponsibleForm f(fx_->services());
  QVERIFY(showActive(&f));
  f.tipo()->button(tipo)->click();
  typeInto(f.inscricao(), typed);
  leaveTo(f.nome());
  // An accepted value shows no message, lets focus move on to the name and is displayed with its
  // mask.
  if (code.isEmpty()) {
    QCOMPARE(fx_->ui.shown.size(), 0);
    QCOMPARE(QApplication::focusWidget(), f.nome());
    QCOMPARE(f.inscricao()->text(), shown);
  } else {
    QCOMPARE(fx_->shownCodes(), QStringList{code});
    QVERIFY(f.tipo()->isAncestorOf(QApplication::focusWidget()) || QApplication::focusWidget() == f.inscricao());
  }
  // Only rows with a stored value compare the record.
  if (!stored.isEmpty()) QCOMPARE(f.record().value(store::resp::CoCgcCeiResponsavel), stored);
  // Only the CPF type copies the value into the responsible's CPF; every other row expects that
  // box empty.
  QCOMPARE(f.cpf()->text(), cpf);
}

// Each row chooses which field is left. A warning lets focus reach the e-mail (staysOnField
// false); a refusal keeps it on the field.
void TstResponsibleForm::warningsAndRefusals_data() {
  QTest::addColumn<QString>("ddd");
  QTest::addColumn<QString>("telefone");
  QTest::addColumn<QString>("leave");  // "ddd" or "telefone"
  QTest::addColumn<QString>("code");
  QTest::addColumn<bool>("staysOnField");
  QTest::newRow("DDD of another state: warned, moves on") << "21"
                                                          << ""
                                                          << "ddd"
                                                          << "0402" << false;
  QTest::newRow("DDD empty: refused") << ""
                                      << ""
                                      << "ddd"
                                      << "3674" << true;
  QTest::newRow("neither DDD nor phone: 3101") << ""
                                               << "12345678"
                                               << "telefone"
                                               << "3101" << true;
}

void TstResponsibleForm::warningsAndRefusals() {
  QFETCH(QString, ddd);
  QFETCH(QString, telefone);
  QFETCH(QString, leave);
  QFETCH(QString, code);
  QFETCH(bool, staysOnField);
  ResponsibleForm f(fx_->services());
  QVERIFY(showActive(&f));
  // The municipality is set first, so the first row's DDD has a state it can be judged against.
  f.municipio()->setDigits(QStringLiteral("3550308"));
  // setText puts the DDD in place before typing; the phone branch then overwrites it with "00".
  f.ddd()->setText(ddd);
  if (leave == u"ddd") {
    typeInto(f.ddd(), ddd);
    leaveTo(f.email());
    QCOMPARE(fx_->shownCodes(), QStringList{code});
    QCOMPARE(QApplication::focusWidget() == f.ddd(), staysOnField);
  } else {
    // The phone check answers 3102 for a phone without DDD; the form shows 3101 instead.
    f.ddd()->setText(QStringLiteral("00"));
    typeInto(f.telefone(), telefone);
    leaveTo(f.email());
    QCOMPARE(fx_->shownCodes(), QStringList{code});
    // This refusal sends focus to the DDD rather than keeping it on the phone box that was left.
    QCOMPARE(QApplication::focusWidget(), f.ddd());
  }
}

// The CEP is set before the municipality is typed, so leaving the municipality judges the pair.
// The lookup still writes the name and UF, shows 0083 and moves focus to the CEP.
void TstResponsibleForm::municipalityNameWrittenEvenWhenCepRefused() {
  ResponsibleForm f(fx_->services());
  QVERIFY(showActive(&f));
  f.cep()->setDigits(QStringLiteral("20000000"));  // Rio de Janeiro's range
  typeInto(f.municipio(), QStringLiteral("3550308"));
  leaveTo(f.ddd());
  QCOMPARE(f.nomeMunicipio()->text(), QStringLiteral("SAO PAULO"));
  QCOMPARE(f.uf()->text(), QStringLiteral("SP"));
  QCOMPARE(fx_->shownCodes(), QStringList{"0083"});
  QCOMPARE(QApplication::focusWidget(), f.cep());
  // Emptying the code empties the name and the state.
  typeInto(f.municipio(), QString());
  leaveTo(f.ddd());
  QCOMPARE(f.nomeMunicipio()->text(), QString());
  QCOMPARE(f.uf()->text(), QString());
}

void TstResponsibleForm::numberWithoutZerosShownAndSavedPadded() {
  // The stored row is written before the form is built, and the number is compared before
  // showActive. The unpadded "123" therefore comes from loading in the constructor.
  store::Record resp(store::bd8Resp());
  resp.set(store::resp::NuLogradouroRespArquivo, QStringLiteral("000123"));
  store::saveFirstRecord(fx_->session->db(), resp);
  ResponsibleForm f(fx_->services());
  QCOMPARE(f.numero()->text(), QStringLiteral("123"));
  QVERIFY(showActive(&f));
  fillValid(f);
  // Typing the zeros back must not double them: "000123" is saved as "000123". In the same way,
  // okSaves' "123" is saved padded to six digits.
  f.numero()->setText(QStringLiteral("000123"));
  QVERIFY(f.save());
  const auto saved = store::firstRecord(fx_->session->db(), store::bd8Resp());
  QCOMPARE(saved->value(store::resp::NuLogradouroRespArquivo), QStringLiteral("000123"));
}

void TstResponsibleForm::numberShownAsTypedAddressInCapitals_data() {
  QTest::addColumn<QString>("stored");
  QTest::addColumn<QString>("shown");
  // Only leading zeros are dropped: "001500" shows as "1500" with its inner zeros, and an all-zero
  // number leaves the box empty.
  QTest::newRow("thousand") << "001500"
                            << "1500";
  QTest::newRow("none") << "000000"
                        << "";
}

void TstResponsibleForm::numberShownAsTypedAddressInCapitals() {
  QFETCH(QString, stored);
  QFETCH(QString, shown);
  store::Record resp(store::bd8Resp());
  resp.set(store::resp::NuLogradouroRespArquivo, stored);
  store::saveFirstRecord(fx_->session->db(), resp);
  ResponsibleForm f(fx_->services());
  QVERIFY(showActive(&f));
  QCOMPARE(f.numero()->text(), shown);
  // The tables keep addresses in capitals, however they reached the boxes.
  fillValid(f);
  // These lower-case values overwrite fillValid's capitals, so the capitals checked below must
  // come from save.
  f.logradouro()->setText(QStringLiteral("rua das flores"));
  f.complemento()->setText(QStringLiteral("sala 2"));
  f.bairro()->setText(QStringLiteral("jardim america"));
  QVERIFY(f.save());
  const auto saved = store::firstRecord(fx_->session->db(), store::bd8Resp());
  QCOMPARE(saved->value(store::resp::EdLogradouroRespArquivo), QStringLiteral("RUA DAS FLORES"));
  QCOMPARE(saved->value(store::resp::TxComplementoRespArquivo), QStringLiteral("SALA 2"));
  QCOMPARE(saved->value(store::resp::NoBairroRespArquivo), QStringLiteral("JARDIM AMERICA"));
}

void TstResponsibleForm::okSavesAndStopsAtFirstRefusal() {
  ResponsibleForm f(fx_->services());
  QVERIFY(showActive(&f));
  fillValid(f);
  // Two fields are spoiled at once to see which refusal save reports.
  f.nomeResponsavel()->setText(QStringLiteral("JOAO"));  // one word
  f.email()->setText(QStringLiteral("sem arroba"));
  // save returns false, shows only the first refusal, puts focus on that field and writes no row.
  QVERIFY(!f.save());
  QCOMPARE(fx_->shownCodes(), QStringList{"3627"});  // the e-mail comes before the responsible's name
  QCOMPARE(QApplication::focusWidget(), f.email());
  QVERIFY(!store::firstRecord(fx_->session->db(), store::bd8Resp()));
  f.email()->setText(QStringLiteral("contato@empresa.com.br"));
  f.nomeResponsavel()->setText(QStringLiteral("JOAO DA SILVA"));
  // Once both fields are corrected, the same form saves, ends with Accepted and writes one row.
  QVERIFY(f.save());
  QCOMPARE(f.result(), int(QDialog::Accepted));
  const auto saved = store::firstRecord(fx_->session->db(), store::bd8Resp());
  QVERIFY(saved);
  QCOMPARE(saved->value(store::resp::CoCgcCeiResponsavel), kCnpj);
  QCOMPARE(saved->value(store::resp::InInscrResponsavel), QStringLiteral("1"));
  // The municipality name and UF are stored even though fillValid set only the code, so save fills
  // them from it.
  QCOMPARE(saved->value(store::resp::NoMunicipioRespArquivo), QStringLiteral("SAO PAULO"));
  QCOMPARE(saved->value(store::resp::SgUfRespArquivo), QStringLiteral("SP"));
  QCOMPARE(saved->value(store::resp::CoCpfResponsavel), kCpf);
  // The typed "123" is stored padded to six digits, and the CEP is stored without its mask.
  QCOMPARE(saved->value(store::resp::NuLogradouroRespArquivo), QStringLiteral("000123"));
  QCOMPARE(saved->value(store::resp::CoCepRespArquivo), QStringLiteral("01001000"));
}

// Each row types a value refused with its code, then corrects it. The only code shown is that
// first refusal's, and the corrected value is judged again, accepted and shown masked. The wrong
// CNPJ differs from kCnpj only in its last two digits.
void TstResponsibleForm::correctedValueJudgedAgain_data() {
  QTest::addColumn<QString>("field");
  QTest::addColumn<QString>("wrong");
  QTest::addColumn<QString>("code");
  QTest::addColumn<QString>("corrected");
  QTest::addColumn<QString>("shown");
  QTest::newRow("CNPJ") << "inscricao"
                        << "11222333000100"
                        << "0054" << kCnpj << "11.222.333/0001-81";
  QTest::newRow("CEP") << "cep"
                       << "00123456"
                       << "0080"
                       << "01001000"
                       << "01001-000";
  QTest::newRow("responsible's CPF") << "cpf"
                                     << "12345678900"
                                     << "0210" << kCpf << "123.456.789-09";
}

void TstResponsibleForm::correctedValueJudgedAgain() {
  QFETCH(QString, field);
  QFETCH(QString, wrong);
  QFETCH(QString, code);
  QFETCH(QString, corrected);
  QFETCH(QString, shown);
  fx_->ui.realBoxes = true;
  ResponsibleForm f(fx_->services());
  QVERIFY(showActive(&f));
  // Type 1 makes the inscription a CNPJ. The municipality is set so the CEP has a municipality to
  // be checked against.
  f.tipo()->button(QStringLiteral("1"))->click();
  f.municipio()->setDigits(QStringLiteral("3550308"));
  // Any field name other than "inscricao" or "cep" selects the responsible's CPF box.
  ui::MaskedEdit* e = field == u"inscricao" ? f.inscricao() : field == u"cep" ? f.cep() : f.cpf();
  typeThenCorrect(e, wrong, corrected);
  QCOMPARE(fx_->shownCodes(), QStringList{code});
  QCOMPARE(e->text(), shown);
}

// The masks, municipality name and UF are written directly, so the picture shows the finished look
// without running the checks that would produce it.
void TstResponsibleForm::screenshot() {
  ResponsibleForm f(fx_->services());
  QVERIFY(showActive(&f));
  fillValid(f);
  f.inscricao()->showMasked(QStringLiteral("99.999.999/9999-99"));
  f.cep()->showMasked(QStringLiteral("99999-999"));
  f.municipio()->showMasked(QStringLiteral("99-99999"));
  f.cpf()->showMasked(QStringLiteral("999.999.999-99"));
  f.nomeMunicipio()->setText(QStringLiteral("SAO PAULO"));
  f.uf()->setText(QStringLiteral("SP"));
  QVERIFY(saveScreenshot(&f, QStringLiteral("responsible_form")));
}

QTEST_MAIN(TstResponsibleForm)
#include "tst_responsibleform.moc"
