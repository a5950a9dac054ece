// The establishment form driven as a person would: opening (in-use marker, placeholders,
// recounted links), checks on leaving with their pages, the save pass and what it writes, the
// switch to "Sem Empregados" deleting links, closure in the following year, PAT, union
// contributions and centralisation, Cancel.
#include "entry/entryfixture.h"
#include "entry/establishment/establishmentform.h"
#include "entry/smallboxes.h"
#include "ui/fields.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>

using namespace paveno;
using namespace paveno::entry;
using namespace paveno::test;
namespace emp = store::emp;

namespace {

// Key of the row that validRow() inserts in init; every open() call opens this establishment.
const store::EstablishmentKey kKey{"2008", kCnpj, "00"};

// A complete establishment row held as text with numbers zero-filled to their column width; tests
// change single columns from here. For example VaGlobalSindical "00012345" is shown as "123,45",
// and NuEnderecoEstabelecimento "000123" is stored back unchanged.
QHash<QString, QString> validRow() {
  return {{"AnBase", "2008"},
          {"CoCgcCeiEstabelecimento", kCnpj},
          {"NuPrefixoEstabelecimento", "00"},
          {"InInscrEstabelecimento", "1"},
          {"InVetuNegEstabelecimento", "0"},
          {"CoCgcVinculado", "00000000000000"},
          {"NoRazaoEstabelecimento", "EMPRESA TESTE LTDA"},
          {"EdEstabelecimento", "RUA DAS FLORES"},
          {"NuEnderecoEstabelecimento", "000123"},
          {"NoBairroEstabelecimento", "CENTRO"},
          {"CoCepEstabelecimento", "01001000"},
          {"CoMunicipio", "3550308"},
          {"NoMunicEstabelecimento", "SAO PAULO"},
          {"SgUf", "SP"},
          {"NuDDD", "11"},
          {"NuTelefone", "12345678"},
          {"CoCnae2", "0111301"},
          {"CoNaturezaJuridica", "2062"},
          {"NuProprietEstabelecimento", "01"},
          {"MeDataBase", "05"},
          {"InPorte", "1"},
          {"InOptanteSimples", "1"},
          {"InEncerramentoAtividade", "2"},
          {"InParticipaPAT", "2"},
          {"InCentralizada", "2"},
          {"CoCNPJCentralizada", "00000000000000"},
          {"CoCNPJSindical", kCnpjEntidade},
          {"VaGlobalSindical", "00012345"},
          {"InSindicalizada", "2"},
          {"VaGlobalAssociativa", "00000000"},
          {"VaGlobalAssistencial", "00000000"},
          {"VaGlobalConfederativa", "00000000"},
          {"InAtividadeAnoBase", "1"},
          {"NuVinculosEstabelecimento", "000000"},
          {"NuEstrangeirosEstabelec", "00000"}};
}

}  // namespace

// Each test function works on one establishment inserted by init and drives an EstablishmentForm
// through focus changes, clicks and keys, reading the messages from fx_->ui.shown and answering
// questions from the fx_->ui.answers queue.
class TstEstablishmentForm : public QObject {
  Q_OBJECT
 private slots:
  void init();
  void cleanup();
  void opensAndSavesWithEmployees();
  void inUseMarkerReportedOnceAndClearedOnClose();
  void placeholdersShownBlank();
  void semEmpregadosDeletesLinks_data();
  void semEmpregadosDeletesLinks();
  void closureInTheFollowingYear_data();
  void closureInTheFollowingYear();
  void exitChecks_data();
  void exitChecks();
  void municipalityNameWrittenEvenWhenCepRefused();
  void pageChangeRefusedWhileAFieldIsWrong();
  void patCountsBothZero();
  void patOpenedFromTheKeyboardTakesItsCounts();
  void unionValues_data();
  void unionValues();
  void centralisationPrefillsTheRoot();
  void sizeThreeForcesNoSimples();
  void sizeChosenByArrowsNeverFilledIn();
  void helpOfFieldOrInformation();
  void lookupOpensFromItsBoxByKey();
  void tabFromAPagesLastFieldGoesOnToTheNextPage();
  void cancelNewEstablishmentDeletesIt();
  void correctedValueJudgedAgain_data();
  void correctedValueJudgedAgain();
  void escapeAsksWithoutJudgingTheField_data();
  void escapeAsksWithoutJudgingTheField();
  void storedValuesShownAsEntered_data();
  void storedValuesShownAsEntered();
  void dddOfAnotherStateRefusedOnTab();
  void addressStoredInCapitals();
  void boxesSizedToTheirFields();
  void screenshot();

 private:
  std::unique_ptr<EstablishmentForm> open(bool isNew = false);
  std::unique_ptr<EntryFixture> fx_;
};

// Every run starts with the valid row in place; every modal dialog is accepted, and a
// NoEmployeesHint has its OK button clicked first.
void TstEstablishmentForm::init() {
  fx_ = std::make_unique<EntryFixture>();
  fx_->addEstablishment(validRow());
  fx_->onExec = [](QDialog& d) {
    if (auto* hint = qobject_cast<NoEmployeesHint*>(&d)) hint->okButton()->click();
    return int(QDialog::Accepted);
  };
}

void TstEstablishmentForm::cleanup() { fx_.reset(); }

// Builds a form for kKey, shows it and waits until it is the active window, because the focus
// checks need an active window; it returns nullptr when that wait fails, which every caller checks
// with QVERIFY(f).
std::unique_ptr<EstablishmentForm> TstEstablishmentForm::open(bool isNew) {
  auto f = std::make_unique<EstablishmentForm>(fx_->services(), kKey, isNew);
  f->show();
  f->activateWindow();
  if (!QTest::qWaitForWindowActive(f.get())) return nullptr;
  settle();
  return f;
}

// Three links, one of them created with "20", must show a total of 3 on opening, and the save must
// write 000003 links and 00001 foreigners, together with the CNAE and legal-nature descriptions.
void TstEstablishmentForm::opensAndSavesWithEmployees() {
  fx_->addLinks(kKey, 2);
  fx_->addLinks(kKey, 1, QStringLiteral("20"));  // a foreign worker
  auto f = open();
  QVERIFY(f);
  QCOMPARE(f->totalEmpregados()->text(), QStringLiteral("3"));
  QCOMPARE(f->numero()->text(), QStringLiteral("11.222.333/0001-81"));
  QCOMPARE(f->descricaoCnae()->text(), QStringLiteral("Cultivo de arroz"));
  QCOMPARE(f->descricaoNatureza()->text(), QStringLiteral("Sociedade Empresária Limitada"));
  QCOMPARE(at(f.get(), emp::VaGlobalSindical)->text(), QStringLiteral("123,45"));
  QCOMPARE(f->anoBaseBox()->text(), QStringLiteral("Ano-Base 2008"));
  QCOMPARE(QApplication::focusWidget(), at(f.get(), emp::EdEstabelecimento));
  QCOMPARE(f->pages()->currentIndex(), int(EstablishmentForm::Cadastrais));
  // While the form is open, its row carries the in-use marker "0".
  QCOMPARE(fx_->count(QStringLiteral("select count(*) from BD8Emp where InOpcaoAberta = '0'")), 1);

  // Answers are consumed in order by the questions the form asks; here the only question is about
  // the union entity.
  fx_->ui.answers << app::kMrYes;  // the union entity is not in the employers' list: confirmed
  QVERIFY(f->save(false));
  // A save of an establishment that has links ends with the Employees outcome and hands over the
  // current establishment for the employee screens.
  QCOMPARE(f->outcome(), EstablishmentForm::Outcome::Employees);
  const auto row = store::findEstablishment(fx_->session->db(), kKey);
  QCOMPARE(row->value(store::emp::NuVinculosEstabelecimento), QStringLiteral("000003"));
  QCOMPARE(row->value(store::emp::NuEstrangeirosEstabelec), QStringLiteral("00001"));
  QCOMPARE(row->value(store::emp::TxtCnae), QStringLiteral("Cultivo de arroz"));
  QCOMPARE(row->value(store::emp::TxtNatJur), QStringLiteral("Sociedade Empresária Limitada"));
  QCOMPARE(row->value(store::emp::NuEnderecoEstabelecimento), QStringLiteral("000123"));
  QCOMPARE(row->value(store::emp::VaGlobalSindical), QStringLiteral("00012345"));
  QCOMPARE(row->value(store::emp::InOpcaoAberta), QString());  // cleared on closing
  QCOMPARE(row->value(store::emp::CoCgcVinculado), QStringLiteral("00000000000000"));
  QCOMPARE(f->handedOver().inscricao, kCnpj);
  QCOMPARE(f->handedOver().razao, QStringLiteral("EMPRESA TESTE LTDA"));
  QVERIFY(f->handedOver().anoCorrente);
}

// A row already marked "3" is reported once with message 0502 when it opens; a cancel answered Yes
// clears the marker to an empty string, so the next opening reports nothing.
void TstEstablishmentForm::inUseMarkerReportedOnceAndClearedOnClose() {
  store::setInUseMarker(fx_->session->db(), kKey, QStringLiteral("3"));
  {
    auto f = open();
    QVERIFY(f);
    QCOMPARE(fx_->shownCodes(), QStringList{"0502"});
    // The message begins with the formatted CNPJ, the prefix and the company name, separated by "
    // - ".
    QVERIFY(fx_->ui.shown[0].second.startsWith(QStringLiteral("11.222.333/0001-81  - 00  - EMPRESA TESTE LTDA")));
    fx_->ui.answers << app::kMrYes;
    f->cancel();
  }
  QCOMPARE(fx_->count(QStringLiteral("select count(*) from BD8Emp where InOpcaoAberta = ''")), 1);
  fx_->ui.shown.clear();
  auto again = open();
  QVERIFY(again);
  QCOMPARE(fx_->ui.shown.size(), 0);
}

// Codes and dates stored as zeros open as empty boxes, and an empty InAtividadeAnoBase opens with
// "1" chosen.
void TstEstablishmentForm::placeholdersShownBlank() {
  store::run(fx_->session->db(),
             QStringLiteral("update BD8Emp set CoCepEstabelecimento = '00000000', CoMunicipio = '0000000', "
                            "CoNaturezaJuridica = '0000', DaEncerramentoAtividade = '00000000', "
                            "CoCNPJSindical = '00000000000000', InAtividadeAnoBase = ''"));
  auto f = open();
  QVERIFY(f);
  // CoCNPJCentralizada is not changed by the update; it is already zero-filled in validRow().
  for (emp::FieldId field : {emp::CoCepEstabelecimento, emp::CoMunicipio, emp::CoNaturezaJuridica,
                             emp::DaEncerramentoAtividade, emp::CoCNPJSindical, emp::CoCNPJCentralizada}) {
    QLineEdit* e = at(f.get(), field);
    QCOMPARE(e->text(), QString());
  }
  QCOMPARE(at<ui::RadioGroup>(f.get(), emp::InAtividadeAnoBase)->value(), QStringLiteral("1"));

  // A CEI establishment has no linked CEI: the box stays disabled, also after a save pass.
  auto cei = validRow();
  // A CEI inscription stored with a "00" prefix and inscription type "3" opens the form on a CEI
  // establishment.
  cei["CoCgcCeiEstabelecimento"] = "00" + kCei;
  cei["InInscrEstabelecimento"] = "3";
  fx_->addEstablishment(cei);
  EstablishmentForm g(fx_->services(), {"2008", "00" + kCei, "00"}, false);
  QVERIFY(showActive(&g));
  settle();
  QVERIFY(!at<ui::MaskedEdit>(&g, emp::CoCgcVinculado)->isEnabled());
  QVERIFY(at<ui::MaskedEdit>(&g, emp::CoCgcVinculado)->isReadOnly());
  fx_->ui.answers << app::kMrYes;  // the union CNPJ is not in the employers' table
  // The queued Yes confirms the union entity question, so the save succeeds and the disabled box
  // is checked again after the save pass.
  QVERIFY(g.save(false));
  QVERIFY(!at<ui::MaskedEdit>(&g, emp::CoCgcVinculado)->isEnabled());
}

// The answer to question 1005 decides the result: Yes deletes the five links, No keeps them and
// the save fails.
void TstEstablishmentForm::semEmpregadosDeletesLinks_data() {
  QTest::addColumn<QString>("answer");
  QTest::addColumn<int>("links");
  QTest::newRow("Yes deletes the 5 links") << "mrYes" << 0;
  QTest::newRow("No keeps them and saves nothing") << "mrNo" << 5;
}

// Choosing "1" in InVetuNegEstabelecimento while links exist shows 1007 at once, opens a
// NoEmployeesHint, and keeps the focus inside the radio group.
void TstEstablishmentForm::semEmpregadosDeletesLinks() {
  QFETCH(QString, answer);
  QFETCH(int, links);
  fx_->addLinks(kKey, 5);
  auto f = open();
  QVERIFY(f);
  at<ui::RadioGroup>(f.get(), emp::InVetuNegEstabelecimento)->button(QStringLiteral("1"))->click();
  QCOMPARE(fx_->shownCodes(), QStringList{"1007"});
  QCOMPARE(fx_->nested, QStringList{"paveno::entry::NoEmployeesHint"});
  QVERIFY(at<ui::RadioGroup>(f.get(), emp::InVetuNegEstabelecimento)->isAncestorOf(QApplication::focusWidget()));
  fx_->ui.shown.clear();
  // The order matters: the first answer goes to the union entity question and the second to 1005.
  fx_->ui.answers << app::kMrYes << answer;  // the union entity, then 1005
  // save returns true only when 1005 is answered Yes; in that case the link count is written as
  // 000000, the choice "1" is stored and the outcome is ShowList.
  QCOMPARE(f->save(false), answer == u"mrYes");
  QCOMPARE(fx_->shownCodes().last(), QStringLiteral("1005"));
  QCOMPARE(fx_->count(QStringLiteral("select count(*) from BD8Vinc")), links);
  const auto row = store::findEstablishment(fx_->session->db(), kKey);
  if (answer == u"mrYes") {
    QCOMPARE(row->value(store::emp::NuVinculosEstabelecimento), QStringLiteral("000000"));
    QCOMPARE(row->value(store::emp::InVetuNegEstabelecimento), QStringLiteral("1"));
    QCOMPARE(f->outcome(), EstablishmentForm::Outcome::ShowList);
  } else {
    QCOMPARE(row->value(store::emp::InVetuNegEstabelecimento), QStringLiteral("0"));
    // A refused save leaves the stored choice at "0" and keeps the form open.
    QVERIFY(f->isVisible());
  }
}

// The closure-year question is tried with both answers.
void TstEstablishmentForm::closureInTheFollowingYear_data() {
  QTest::addColumn<QString>("answer");
  QTest::newRow("confirmed") << "mrYes";
  QTest::newRow("refused") << "mrNo";
}

// The closure date box is read-only until the closure box is ticked; a date in 2009 on a 2008 row
// asks closureQuestion when the field is left.
void TstEstablishmentForm::closureInTheFollowingYear() {
  QFETCH(QString, answer);
  auto f = open();
  QVERIFY(f);
  QVERIFY(at<ui::MaskedEdit>(f.get(), emp::DaEncerramentoAtividade)->isReadOnly());
  at<QCheckBox>(f.get(), emp::InEncerramentoAtividade)->click();
  QVERIFY(!at<ui::MaskedEdit>(f.get(), emp::DaEncerramentoAtividade)->isReadOnly());
  fx_->ui.answers << answer;
  // Typed as eight digits and shown as "15/03/2009" once the question is confirmed.
  typeInto(at<ui::MaskedEdit>(f.get(), emp::DaEncerramentoAtividade), QStringLiteral("15032009"));
  leaveTo(at(f.get(), emp::EdEstabelecimento));
  QCOMPARE(fx_->ui.shown[0].second, EstablishmentForm::closureQuestion());
  // Yes adds a reminder about the 2008 declaration and moves the year box to 2009; No unticks the
  // closure, empties the date and makes it read-only again, keeping 2008.
  if (answer == u"mrYes") {
    QCOMPARE(fx_->ui.shown.size(), 2);
    QCOMPARE(fx_->ui.shown[1].second,
             QStringLiteral("Não se esqueça de entregar também a declaração referente ao ano-base 2008"));
    QCOMPARE(f->anoBaseBox()->text(), QStringLiteral("Ano-Base 2009"));
    QCOMPARE(at<ui::MaskedEdit>(f.get(), emp::DaEncerramentoAtividade)->text(), QStringLiteral("15/03/2009"));
  } else {
    QVERIFY(!at<QCheckBox>(f.get(), emp::InEncerramentoAtividade)->isChecked());
    QCOMPARE(at<ui::MaskedEdit>(f.get(), emp::DaEncerramentoAtividade)->text(), QString());
    QVERIFY(at<ui::MaskedEdit>(f.get(), emp::DaEncerramentoAtividade)->isReadOnly());
    QCOMPARE(f->anoBaseBox()->text(), QStringLiteral("Ano-Base 2008"));
  }
}

// Each row gives a control's objectName, the value typed into it, the code its refusal must show,
// and the page it lives on.
void TstEstablishmentForm::exitChecks_data() {
  QTest::addColumn<QString>("field");
  QTest::addColumn<QString>("value");
  QTest::addColumn<QString>("code");
  QTest::addColumn<int>("page");
  QTest::newRow("street") << "EdEstabelecimento"
                          << ""
                          << "0120" << 0;
  QTest::newRow("CEP starting 00") << "CoCepEstabelecimento"
                                   << "00123456"
                                   << "0080" << 0;
  QTest::newRow("e-mail") << "TxEmailEstabelecimento"
                          << "sem arroba"
                          << "3627" << 0;
  QTest::newRow("DDD of another state") << "NuDDD"
                                        << "21"
                                        << "0402" << 0;
  QTest::newRow("CNAE unknown") << "CoCnae2"
                                << "9999999"
                                << "0361" << 1;
  QTest::newRow("month 13") << "MeDataBase"
                            << "13"
                            << "0071" << 1;
  QTest::newRow("legal nature unknown") << "CoNaturezaJuridica"
                                        << "9999"
                                        << "0371" << 1;
  QTest::newRow("linked CEI invalid") << "CoCgcVinculado"
                                      << "123456789011"
                                      << "0430" << 0;
}

void TstEstablishmentForm::exitChecks() {
  QFETCH(QString, field);
  QFETCH(QString, value);
  QFETCH(QString, code);
  QFETCH(int, page);
  auto f = open();
  QVERIFY(f);
  auto* e = f->findChild<QLineEdit*>(field);  // a control's objectName is its field
  QVERIFY(e);
  // The page holding the field is selected first, so the field can take the focus.
  f->pages()->setCurrentIndex(page);
  typeInto(e, value);
  // Leaving for another field of the same area.
  leaveTo(page == 1 ? static_cast<QWidget*>(at(f.get(), emp::NuProprietEstabelecimento))
                    : at(f.get(), emp::NoRazaoEstabelecimento));
  QCOMPARE(fx_->shownCodes(), QStringList{code});
  QCOMPARE(QApplication::focusWidget(), e);
  QCOMPARE(f->pages()->currentIndex(), page);
  // Leaving for "&Ok" judges nothing: the save pass will.
  fx_->ui.shown.clear();
  // Moving to the OK button shows no message, even with the wrong value still in the box.
  leaveTo(f->okButton());
  QCOMPARE(fx_->ui.shown.size(), 0);
}

// The CEP 20000000 is refused with 0083, yet the municipality code 5300108 still fills in the name
// "BRASILIA" and the state "DF", and the focus goes back to the CEP.
void TstEstablishmentForm::municipalityNameWrittenEvenWhenCepRefused() {
  auto f = open();
  QVERIFY(f);
  typeInto(at<ui::MaskedEdit>(f.get(), emp::CoCepEstabelecimento), QStringLiteral("20000000"));
  typeInto(at<ui::MaskedEdit>(f.get(), emp::CoMunicipio), QStringLiteral("5300108"));
  leaveTo(at(f.get(), emp::NuDDD));
  QCOMPARE(f->nomeMunicipio()->text(), QStringLiteral("BRASILIA"));
  QCOMPARE(f->uf()->text(), QStringLiteral("DF"));
  QCOMPARE(fx_->shownCodes(), QStringList{"0083"});
  QCOMPARE(QApplication::focusWidget(), at<ui::MaskedEdit>(f.get(), emp::CoCepEstabelecimento));
}

void TstEstablishmentForm::pageChangeRefusedWhileAFieldIsWrong() {
  auto f = open();
  QVERIFY(f);
  // An empty street is refused (0120) when the tab bar is clicked; the page stays Cadastrais and
  // the focus returns to the street until it holds text.
  typeInto(at(f.get(), emp::EdEstabelecimento), QString());
  QTabBar* bar = f->pages()->tabBar();
  QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(EstablishmentForm::Economicas).center());
  settle();
  QCOMPARE(f->pages()->currentIndex(), int(EstablishmentForm::Cadastrais));
  QCOMPARE(QApplication::focusWidget(), at(f.get(), emp::EdEstabelecimento));
  QCOMPARE(fx_->shownCodes(), QStringList{"0120"});
  at(f.get(), emp::EdEstabelecimento)->setText(QStringLiteral("RUA NOVA"));
  QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(EstablishmentForm::Economicas).center());
  settle();
  QCOMPARE(f->pages()->currentIndex(), int(EstablishmentForm::Economicas));
}

// Choosing "Sim" for PAT and leaving it enables the panel with the focus on the first count; "0"
// is zero-filled to "000000" without a message, while a blank second count is refused with 3626 on
// leaving.
void TstEstablishmentForm::patCountsBothZero() {
  auto f = open();
  QVERIFY(f);
  f->pages()->setCurrentIndex(EstablishmentForm::EconomicasCont);
  at<ui::RadioGroup>(f.get(), emp::InParticipaPAT)->button(QStringLiteral("1"))->click();
  // Focus is put on the "Sim" button so that leaving it afterwards counts as an exit from the PAT
  // group.
  at<ui::RadioGroup>(f.get(), emp::InParticipaPAT)->button(QStringLiteral("1"))->setFocus(Qt::MouseFocusReason);
  leaveTo(at<ui::RadioGroup>(f.get(), emp::InCentralizada));  // leaving "Sim" opens the panel on the first count
  QVERIFY(f->patPanel()->isEnabled());
  QCOMPARE(QApplication::focusWidget(), at(f.get(), emp::NuVinculoPatMaior5));
  typeInto(at(f.get(), emp::NuVinculoPatMaior5), QStringLiteral("0"));
  leaveTo(at(f.get(), emp::NuVinculoPatMenor5));
  QCOMPARE(at(f.get(), emp::NuVinculoPatMaior5)->text(), QStringLiteral("000000"));
  QCOMPARE(fx_->ui.shown.size(), 0);
  typeInto(at(f.get(), emp::NuVinculoPatMenor5), QString());
  leaveTo(at(f.get(), EstablishmentForm::kPercentFields[0]));
  QCOMPARE(fx_->shownCodes(), QStringList{"3626"});
  QCOMPARE(QApplication::focusWidget(), at(f.get(), emp::NuVinculoPatMenor5));
  // "Não" closes the panel and empties it.
  at<ui::RadioGroup>(f.get(), emp::InParticipaPAT)->button(QStringLiteral("2"))->click();
  QVERIFY(!f->patPanel()->isEnabled());
  QCOMPARE(at(f.get(), emp::NuVinculoPatMaior5)->text(), QString());
}

// An empty stored column marks a refused row; otherwise it holds the zero-filled value the save
// must write, for example "10,00" becomes "00001000" and an empty box becomes "00000000".
void TstEstablishmentForm::unionValues_data() {
  QTest::addColumn<QString>("cnpj");
  QTest::addColumn<QString>("value");
  QTest::addColumn<QStringList>("codes");
  QTest::addColumn<QString>("stored");  // "" refused
  QTest::newRow("value without CNPJ") << ""
                                      << "1.234,56" << QStringList{"3744"} << "";
  QTest::newRow("more than 8 digits") << kCnpjEntidade << "1.000.000,00" << QStringList{"0315"} << "";
  QTest::newRow("not an amount") << kCnpjEntidade << "12a" << QStringList{"0040"} << "";
  QTest::newRow("empty stores zeros") << ""
                                      << "" << QStringList{} << "00000000";
  QTest::newRow("public account, no question") << "52847193004101"
                                               << "10,00" << QStringList{} << "00001000";
}

void TstEstablishmentForm::unionValues() {
  QFETCH(QString, cnpj);
  QFETCH(QString, value);
  QFETCH(QStringList, codes);
  QFETCH(QString, stored);
  auto f = open();
  QVERIFY(f);
  at<ui::MaskedEdit>(f.get(), emp::CoCNPJSindical)->setDigits(cnpj);
  at(f.get(), emp::VaGlobalSindical)->setText(value);
  // The queued Yes answers the union entity question in the rows that ask it.
  fx_->ui.answers << app::kMrYes;  // a union entity outside the employers' list is confirmed
  QCOMPARE(f->save(false), !stored.isEmpty());
  QStringList got = fx_->shownCodes();
  // The Simples reminder and messages beginning "Este campo" are dropped, so only the codes under
  // test are compared.
  got.removeAll(QStringLiteral("3687"));  // the Simples reminder may follow a missing union CNPJ
  got.removeIf([](const QString& c) { return c.startsWith(QStringLiteral("Este campo")); });
  QCOMPARE(got, codes);
  // A refused save shows the Sindicais page, with the focus on the union CNPJ for 3744 and on the
  // value box for the other refusals.
  if (stored.isEmpty()) {
    QCOMPARE(f->pages()->currentIndex(), int(EstablishmentForm::Sindicais));
    QCOMPARE(QApplication::focusWidget(), codes == QStringList{"3744"}
                                              ? static_cast<QWidget*>(at<ui::MaskedEdit>(f.get(), emp::CoCNPJSindical))
                                              : at(f.get(), emp::VaGlobalSindical));
  } else {
    QCOMPARE(store::findEstablishment(fx_->session->db(), kKey)->value(store::emp::VaGlobalSindical), stored);
  }
}

// Choosing "Sim" for centralisation and tabbing on fills the first eight digits of the
// establishment's CNPJ, "11222333", greys and empties the union CNPJ and sets the union value to
// "0,00".
void TstEstablishmentForm::centralisationPrefillsTheRoot() {
  auto f = open();
  QVERIFY(f);
  f->pages()->setCurrentIndex(EstablishmentForm::Sindicais);
  at<ui::RadioGroup>(f.get(), emp::InCentralizada)->button(QStringLiteral("1"))->click();
  at<ui::RadioGroup>(f.get(), emp::InCentralizada)->button(QStringLiteral("1"))->setFocus(Qt::MouseFocusReason);
  settle();
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  settle();
  QCOMPARE(at<ui::MaskedEdit>(f.get(), emp::CoCNPJCentralizada)->digits(), QStringLiteral("11222333"));
  QCOMPARE(QApplication::focusWidget(), at<ui::MaskedEdit>(f.get(), emp::CoCNPJCentralizada));
  QVERIFY(ui::isGrey(at<ui::MaskedEdit>(f.get(), emp::CoCNPJSindical)));
  QCOMPARE(at<ui::MaskedEdit>(f.get(), emp::CoCNPJSindical)->text(), QString());
  QCOMPARE(at(f.get(), emp::VaGlobalSindical)->text(), QStringLiteral("0,00"));
  // What is typed after "Sim" follows the root, not replacing it.
  QTest::keyClicks(at<ui::MaskedEdit>(f.get(), emp::CoCNPJCentralizada), QStringLiteral("000181"));
  QCOMPARE(at<ui::MaskedEdit>(f.get(), emp::CoCNPJCentralizada)->digits(), QStringLiteral("11222333000181"));
  // Another company's CNPJ cannot centralise; a branch of the same root can.
  typeInto(at<ui::MaskedEdit>(f.get(), emp::CoCNPJCentralizada), kCnpjEntidade);
  leaveTo(at<ui::RadioGroup>(f.get(), emp::InSindicalizada));
  QCOMPARE(fx_->shownCodes(), QStringList{"3740"});
  fx_->ui.shown.clear();
  typeInto(at<ui::MaskedEdit>(f.get(), emp::CoCNPJCentralizada), kCnpjMesmaRaiz);
  leaveTo(at<ui::RadioGroup>(f.get(), emp::InSindicalizada));
  QCOMPARE(fx_->ui.shown.size(), 0);
  QCOMPARE(at<ui::MaskedEdit>(f.get(), emp::CoCNPJCentralizada)->text(), QStringLiteral("11.222.333/0002-62"));
  // Coming back to it selects what follows the root, ready for another branch.
  leaveTo(at<ui::MaskedEdit>(f.get(), emp::CoCNPJAssistencial));
  leaveTo(at<ui::MaskedEdit>(f.get(), emp::CoCNPJCentralizada));
  QCOMPARE(at<ui::MaskedEdit>(f.get(), emp::CoCNPJCentralizada)->selectedText(), QStringLiteral("000262"));
  // The save stores InCentralizada "1", the branch CNPJ and an empty union CNPJ.
  QVERIFY(f->save(false));
  const auto row = store::findEstablishment(fx_->session->db(), kKey);
  QCOMPARE(row->value(store::emp::InCentralizada), QStringLiteral("1"));
  QCOMPARE(row->value(store::emp::CoCNPJCentralizada), kCnpjMesmaRaiz);
  QCOMPARE(row->value(store::emp::CoCNPJSindical), QString());
}

// Size "3" disables the Simples group and clears its choice; the save then stores "2" for Simples.
void TstEstablishmentForm::sizeThreeForcesNoSimples() {
  auto f = open();
  QVERIFY(f);
  QVERIFY(at<ui::RadioGroup>(f.get(), emp::InOptanteSimples)->isEnabled());
  at<ui::RadioGroup>(f.get(), emp::InPorte)->button(QStringLiteral("3"))->click();
  QVERIFY(!at<ui::RadioGroup>(f.get(), emp::InOptanteSimples)->isEnabled());
  QCOMPARE(at<ui::RadioGroup>(f.get(), emp::InOptanteSimples)->value(), QString());
  fx_->ui.answers << app::kMrYes;
  QVERIFY(f->save(false));
  const auto row = store::findEstablishment(fx_->session->db(), kKey);
  QCOMPARE(row->value(store::emp::InPorte), QStringLiteral("3"));
  QCOMPARE(row->value(store::emp::InOptanteSimples), QStringLiteral("2"));
}

// The arrow keys choose within a radio group, as on the platform; a size never chosen is refused
// with its message at save, never stored as a value the person did not choose.
// "Sim" chosen with the arrow keys and Tab: the panel opens on the first count, and what is typed
// there is taken, as by the person who clicks.
void TstEstablishmentForm::patOpenedFromTheKeyboardTakesItsCounts() {
  // PAT starts at "2", so the Left arrow from that button has to choose "1".
  store::run(fx_->session->db(), QStringLiteral("update BD8Emp set InParticipaPAT = '2'"));
  auto f = open();
  QVERIFY(f);
  f->pages()->setCurrentIndex(EstablishmentForm::EconomicasCont);
  auto* pat = at<ui::RadioGroup>(f.get(), emp::InParticipaPAT);
  // Coming from the size, whose leaving leads on to the Simples: the PAT is reached from there.
  at<ui::RadioGroup>(f.get(), emp::InOptanteSimples)->setFocus(Qt::TabFocusReason);
  settle();
  pat->button(QStringLiteral("2"))->setFocus(Qt::TabFocusReason);
  settle();
  QCOMPARE(QApplication::focusWidget(), pat->button(QStringLiteral("2")));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);
  settle();
  QCOMPARE(pat->value(), QStringLiteral("1"));
  // Tab out of the "Sim" reached by arrows opens the panel on the first count, as a click does;
  // "10" typed there is stored as "000010", and the next Tab moves to the second count.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  settle();
  QVERIFY(f->patPanel()->isEnabled());
  QCOMPARE(QApplication::focusWidget(), at(f.get(), emp::NuVinculoPatMaior5));
  QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("10"));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  settle();
  QCOMPARE(at(f.get(), emp::NuVinculoPatMaior5)->text(), QStringLiteral("000010"));
  QCOMPARE(QApplication::focusWidget(), at(f.get(), emp::NuVinculoPatMenor5));
}

void TstEstablishmentForm::sizeChosenByArrowsNeverFilledIn() {
  // A row with no size: focus alone chooses nothing, Down chooses "2" and Up then chooses "1".
  store::run(fx_->session->db(), QStringLiteral("update BD8Emp set InPorte = ''"));
  auto f = open();
  QVERIFY(f);
  auto* porte = at<ui::RadioGroup>(f.get(), emp::InPorte);
  f->pages()->setCurrentIndex(EstablishmentForm::EconomicasCont);
  porte->setFocus(Qt::TabFocusReason);
  settle();
  QCOMPARE(porte->value(), QString());
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
  settle();
  QCOMPARE(porte->value(), QStringLiteral("2"));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
  settle();
  QCOMPARE(porte->value(), QStringLiteral("1"));

  // The first form is destroyed before a second one is opened on the same row.
  f.reset();

  // Entered and left with nothing chosen: the save refuses it, and nothing is stored.
  auto g = open();
  QVERIFY(g);
  g->pages()->setCurrentIndex(EstablishmentForm::EconomicasCont);
  at<ui::RadioGroup>(g.get(), emp::InPorte)->setFocus(Qt::TabFocusReason);
  settle();
  // Tabbing out of the empty size group leaves it empty; the save, with two Yes answers queued,
  // must fail with 3124 and leave the stored size blank.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  settle();
  QCOMPARE(at<ui::RadioGroup>(g.get(), emp::InPorte)->value(), QString());
  fx_->ui.answers << app::kMrYes << app::kMrYes;
  QVERIFY(!g->save(false));
  QVERIFY2(fx_->shownCodes().contains(QStringLiteral("3124")), qPrintable(fx_->shownCodes().join(u',')));
  const auto row = store::findEstablishment(fx_->session->db(), kKey);
  QCOMPARE(row->value(store::emp::InPorte).trimmed(), QString());
}

// The help button shows the help of the field that last held the focus, 35 for the street, and F1
// in the company name adds 117; the button's hint and the field hints stay up 6000 ms.
void TstEstablishmentForm::helpOfFieldOrInformation() {
  auto f = open();
  QVERIFY(f);
  f->ajudaButton()->setFocus();
  f->ajudaButton()->click();
  QCOMPARE(fx_->helps, QList<int>{35});  // Logradouro had the focus last
  at(f.get(), emp::NoRazaoEstabelecimento)->setFocus();
  QTest::keyClick(at(f.get(), emp::NoRazaoEstabelecimento), Qt::Key_F1);
  QCOMPARE(fx_->helps, (QList<int>{35, 117}));
  // Its hint stays up six seconds, like the others.
  QCOMPARE(f->ajudaButton()->toolTip(), QStringLiteral("Aciona o Ajuda do campo selecionado"));
  QCOMPARE(f->ajudaButton()->toolTipDuration(), 6000);
  QCOMPARE(at(f.get(), emp::MeDataBase)->toolTipDuration(), 6000);
}

// The "..." buttons are no tab stops: F4 in the code box opens the same lookup, and the button says
// what it opens to whoever cannot see it.
void TstEstablishmentForm::lookupOpensFromItsBoxByKey() {
  // F4 in the municipality code opens the Municipio lookup once; the "..." button carries an
  // accessible name and a tooltip that mentions F4.
  auto f = open();
  QVERIFY(f);
  QLineEdit* municipio = at(f.get(), emp::CoMunicipio);
  municipio->setFocus();
  QCOMPARE(QApplication::focusWidget(), municipio);
  QTest::keyClick(municipio, Qt::Key_F4);
  QCOMPARE(fx_->picked, QList<int>{int(ui::LookupKind::Municipio)});
  QCOMPARE(f->pickMunicipio()->accessibleName(), QStringLiteral("Pesquisar: Selecione o Código do Município."));
  QVERIFY(f->pickMunicipio()->toolTip().contains(QStringLiteral("F4")));
  // A box without a lookup: F4 does nothing.
  at(f.get(), emp::NoRazaoEstabelecimento)->setFocus();
  // F4 in a box with no lookup must leave the list of opened lookups at one entry.
  QTest::keyClick(at(f.get(), emp::NoRazaoEstabelecimento), Qt::Key_F4);
  QCOMPARE(fx_->picked.size(), 1);
}

// The last field of a page Tabbed out to "Ok", where the next Enter saved half-typed pages; the link
// form goes on to the next page, and so does this one now.
void TstEstablishmentForm::tabFromAPagesLastFieldGoesOnToTheNextPage() {
  auto f = open();
  QVERIFY(f);
  auto* pages = f->findChild<QTabWidget*>();
  QVERIFY(pages && pages->count() > 1);
  int crossed = 0;
  // Only adjacent pages that are both enabled are checked; at least two crossings must happen, and
  // no message may appear along the way.
  for (int i = 0; i + 1 < pages->count(); ++i) {
    if (!pages->isTabEnabled(i) || !pages->isTabEnabled(i + 1)) continue;
    pages->setCurrentIndex(i);
    test::settle();
    // The person Tabs on from the page's first field until the focus leaves the page.
    QWidget* page = pages->widget(i);
    QWidget* first = nullptr;
    // The focus chain is walked from the page widget until it comes back to it; the first widget
    // inside the page that is visible, enabled, accepts Tab focus and has no focus proxy is where
    // the tabbing starts.
    for (QWidget* w = page->nextInFocusChain(); w != page && !first; w = w->nextInFocusChain()) {
      if (ui::isInside(w, page) && w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) &&
          !w->focusProxy())
        first = w;
    }
    QVERIFY(first);
    f->moveFocus(first);
    test::settle();
    QWidget* last = first;
    // At most 80 Tabs are pressed, so a focus cycle that never leaves the page ends the loop
    // instead of running forever.
    for (int tabs = 0; tabs < 80 && QApplication::focusWidget() && ui::isInside(QApplication::focusWidget(), page);
         ++tabs) {
      last = QApplication::focusWidget();
      QTest::keyClick(last, Qt::Key_Tab);
      test::settle();
    }
    QWidget* now = QApplication::focusWidget();
    // Describes a widget by class, objectName and button text, for the failure message.
    const auto named = [](const QWidget* w) -> QString {
      if (!w) return QStringLiteral("nothing");
      QString name = QString::fromLatin1(w->metaObject()->className()) + u' ' + w->objectName();
      if (const auto* b = qobject_cast<const QAbstractButton*>(w)) name += u' ' + b->text();
      return name;
    };
    QVERIFY2(now && ui::isInside(now, pages->widget(i + 1)),
             qPrintable(QStringLiteral("page %1: Tab from %2 reached %3 on page %4")
                            .arg(i)
                            .arg(named(last), named(now))
                            .arg(pages->currentIndex())));
    ++crossed;
  }
  QVERIFY(crossed >= 2);
  QVERIFY(fx_->ui.shown.isEmpty());
}

// Cancel answered No keeps a new form open with the focus on the company name; Escape answered Yes
// closes it, deletes the row and ends with the Done outcome, since nothing is left to list.
void TstEstablishmentForm::cancelNewEstablishmentDeletesIt() {
  auto f = open(true);
  QVERIFY(f);
  fx_->ui.answers << app::kMrNo;
  f->cancelButton()->click();
  QVERIFY(f->isVisible());
  QCOMPARE(QApplication::focusWidget(), at(f.get(), emp::NoRazaoEstabelecimento));
  fx_->ui.answers << app::kMrYes;
  QTest::keyClick(f.get(), Qt::Key_Escape);
  QVERIFY(!f->isVisible());
  QCOMPARE(fx_->count(QStringLiteral("select count(*) from BD8Emp")), 0);
  QCOMPARE(f->outcome(), EstablishmentForm::Outcome::Done);  // nothing left to list
}

// Each row types a wrong value, then a corrected one. It expects the refusal code followed by
// whatever the corrected value's own check shows, and the text the box then holds.
void TstEstablishmentForm::correctedValueJudgedAgain_data() {
  QTest::addColumn<QString>("field");  // the control's objectName
  QTest::addColumn<QString>("wrong");
  QTest::addColumn<QString>("corrected");
  QTest::addColumn<QStringList>("codes");  // the refusal, then what the corrected value's check shows
  QTest::addColumn<QString>("shown");
  QTest::newRow("CEP") << "CoCepEstabelecimento"
                       << "00123456"
                       << "01001000" << QStringList{"0080"} << "01001-000";
  QTest::newRow("CNAE described") << "CoCnae2"
                                  << "9999999"
                                  << "4711301" << QStringList{"0361"} << "47.11-3/01";
  QTest::newRow("second invalid linked CEI") << "CoCgcVinculado"
                                             << "123456789011"
                                             << "123456789012" << QStringList{"0430", "0430"} << "123456789012";
  // The corrected date leads to the closure question, matched by its first 40 characters; it is
  // answered No, so the box ends up empty.
  QTest::newRow("closure in the following year")
      << "DaEncerramentoAtividade"
      << "32132008"
      << "15032009" << QStringList{"3514", EstablishmentForm::closureQuestion().left(40)}
      << "";  // the question answered No
}

void TstEstablishmentForm::correctedValueJudgedAgain() {
  QFETCH(QString, field);
  QFETCH(QString, wrong);
  QFETCH(QString, corrected);
  QFETCH(QStringList, codes);
  QFETCH(QString, shown);
  // With realBoxes set, the fixture's message boxes take part in focus changes.
  fx_->ui.realBoxes = true;
  auto f = open();
  QVERIFY(f);
  auto* e = f->findChild<ui::MaskedEdit*>(field);
  QVERIFY(e);
  // The closure date is only editable once its box is ticked, and the CNAE is only reachable on
  // the Economicas page.
  if (field == u"DaEncerramentoAtividade") f->findChild<QCheckBox*>(QStringLiteral("InEncerramentoAtividade"))->click();
  if (field == u"CoCnae2") f->pages()->setCurrentIndex(EstablishmentForm::Economicas);
  typeThenCorrect(e, wrong, corrected);
  QCOMPARE(fx_->shownCodes(), codes);
  QCOMPARE(e->text(), shown);
  if (field == u"CoCnae2") QVERIFY(f->descricaoCnae()->text().startsWith(QStringLiteral("Comércio varejista")));
}

void TstEstablishmentForm::escapeAsksWithoutJudgingTheField_data() {
  QTest::addColumn<QString>("answer");
  QTest::newRow("stays") << QString(app::kMrNo);
  QTest::newRow("leaves") << QString(app::kMrYes);
}

// Only the exit question may appear, and the form stays open exactly when it is answered No.
void TstEstablishmentForm::escapeAsksWithoutJudgingTheField() {
  // Esc on an empty municipality: the question's own box takes the focus, which is no exit from
  // the field, so its "not informed" refusal must not come up beside the question.
  QFETCH(QString, answer);
  fx_->ui.realBoxes = true;
  auto f = open();
  QVERIFY(f);
  auto* municipio = f->findChild<ui::MaskedEdit*>(QStringLiteral("CoMunicipio"));
  QVERIFY(municipio);
  municipio->setFocus();
  municipio->clear();
  settle();
  fx_->ui.shown.clear();
  fx_->ui.answers << answer;
  QTest::keyClick(municipio, Qt::Key_Escape);
  // The test waits 150 ms and settles before counting, so any message that follows the question is
  // counted too.
  QTest::qWait(150);
  settle();
  QCOMPARE(fx_->ui.shown.size(), 1);
  QCOMPARE(fx_->ui.shown[0].second, QStringLiteral("As informações não salvas serão perdidas. Deseja sair?"));
  QCOMPARE(f->isVisible(), answer == app::kMrNo);
}

// Each row stores a raw value and gives the text the box must show, for example CNAE "4711302" as
// "47.11-3/02", and address number "001000" as "1000".
void TstEstablishmentForm::storedValuesShownAsEntered_data() {
  QTest::addColumn<QString>("field");
  QTest::addColumn<QString>("stored");
  QTest::addColumn<QString>("shown");
  QTest::newRow("CNAE through its mask") << "CoCnae2"
                                         << "4711302"
                                         << "47.11-3/02";
  QTest::newRow("CEP through its mask") << "CoCepEstabelecimento"
                                        << "01001000"
                                        << "01001-000";
  QTest::newRow("municipality through its mask") << "CoMunicipio"
                                                 << "3550308"
                                                 << "35-50308";
  QTest::newRow("number without the zero-fill") << "NuEnderecoEstabelecimento"
                                                << "001000"
                                                << "1000";
  QTest::newRow("no number: blank, as on a new form") << "NuEnderecoEstabelecimento"
                                                      << "000000"
                                                      << "";
}

void TstEstablishmentForm::storedValuesShownAsEntered() {
  QFETCH(QString, field);
  QFETCH(QString, stored);
  QFETCH(QString, shown);
  // The column name comes from the data rows and the value is bound as a parameter.
  store::run(fx_->session->db(), QStringLiteral("update BD8Emp set ") + field + QStringLiteral(" = ?"), {stored});
  auto f = open();
  QVERIFY(f);
  auto* box = f->findChild<QLineEdit*>(field);
  QVERIFY(box);
  QCOMPARE(box->text(), shown);
}

// DDD 21 for a São Paulo municipality is refused with 0402 on Tab, and the save refuses it again
// with the same code and focus; 11 is accepted, and Tab moves on to the phone.
void TstEstablishmentForm::dddOfAnotherStateRefusedOnTab() {
  fx_->ui.realBoxes = true;
  auto f = open();
  QVERIFY(f);
  auto* ddd = at(f.get(), emp::NuDDD);
  typeInto(ddd, QStringLiteral("21"));  // Rio de Janeiro's code for a municipality of São Paulo
  QTest::keyClick(ddd, Qt::Key_Tab);
  settle();
  (void)QTest::qWaitForWindowActive(f.get());
  settle();
  // Leaving refuses, as the save pass does: the two never disagree.
  QCOMPARE(fx_->shownCodes(), QStringList{"0402"});
  QCOMPARE(QApplication::focusWidget(), ddd);
  // The save runs with the fixture's ordinary boxes again.
  fx_->ui.realBoxes = false;
  fx_->ui.shown.clear();
  QVERIFY(!f->save(false));
  QCOMPARE(fx_->shownCodes(), QStringList{"0402"});
  QCOMPARE(QApplication::focusWidget(), ddd);
  fx_->ui.shown.clear();
  typeInto(ddd, QStringLiteral("11"));
  QTest::keyClick(ddd, Qt::Key_Tab);
  settle();
  QCOMPARE(fx_->ui.shown.size(), 0);
  QCOMPARE(QApplication::focusWidget(), at(f.get(), emp::NuTelefone));
}

// Lower-case street, complement and district are stored in capitals.
void TstEstablishmentForm::addressStoredInCapitals() {
  auto f = open();
  QVERIFY(f);
  at(f.get(), emp::EdEstabelecimento)->setText(QStringLiteral("rua das flores"));
  at(f.get(), emp::TxComplemEstabelecimento)->setText(QStringLiteral("sala 2"));
  at(f.get(), emp::NoBairroEstabelecimento)->setText(QStringLiteral("jardim america"));
  fx_->ui.answers << app::kMrYes;  // the union entity is not in the employers' list: confirmed
  QVERIFY(f->save(false));
  const auto row = store::findEstablishment(fx_->session->db(), kKey);
  QCOMPARE(row->value(emp::EdEstabelecimento), QStringLiteral("RUA DAS FLORES"));
  QCOMPARE(row->value(emp::TxComplemEstabelecimento), QStringLiteral("SALA 2"));
  QCOMPARE(row->value(emp::NoBairroEstabelecimento), QStringLiteral("JARDIM AMERICA"));
}

void TstEstablishmentForm::boxesSizedToTheirFields() {
  auto f = open();
  QVERIFY(f);
  // A box is no wider than a few characters more than its field holds.
  for (QLineEdit* box : {at(f.get(), emp::TxUsoEstabelecimento), at(f.get(), emp::NuDDD),
                         static_cast<QLineEdit*>(at<ui::MaskedEdit>(f.get(), emp::CoCepEstabelecimento))}) {
    // The limit is the width of maxLength + 6 letters "N" in the box's font; a box holding 2
    // characters may be at most as wide as 8 of them.
    const int room = box->fontMetrics().horizontalAdvance(QString(box->maxLength() + 6, QLatin1Char('N')));
    QVERIFY2(box->width() <= room, qPrintable(QStringLiteral("%1: %2 px for %3 characters")
                                                  .arg(box->objectName())
                                                  .arg(box->width())
                                                  .arg(box->maxLength())));
  }
}

// Grabs each page of the form and tiles the grabs two per row on a white sheet twice the size of
// the first grab, then saves it under PAVENO_ARTIFACTS or, when that is empty, the build
// directory's artifacts folder.
void TstEstablishmentForm::screenshot() {
  auto f = open();
  QVERIFY(f);
  QList<QPixmap> shots;
  for (int i = 0; i < f->pages()->count(); ++i) {
    f->pages()->setCurrentIndex(i);
    shots << f->grab();
  }
  QPixmap sheet(shots[0].width() * 2, shots[0].height() * 2);
  sheet.fill(Qt::white);
  QPainter painter(&sheet);
  for (int i = 0; i < shots.size(); ++i) {
    painter.drawPixmap((i % 2) * shots[0].width(), (i / 2) * shots[0].height(), shots[i]);
  }
  painter.end();
  QString dir = qEnvironmentVariable("PAVENO_ARTIFACTS");
  if (dir.isEmpty()) dir = QStringLiteral(PAVENO_BUILD_DIR "/artifacts");
  QDir().mkpath(dir);
  QVERIFY(sheet.save(dir + QStringLiteral("/establishment_form.png")));
}

QTEST_MAIN(TstEstablishmentForm)
#include "tst_establishmentform.moc"
