// The establishment form driven as a person would: opening (in-use marker, placeholders,
// recounted links), checks on leaving with their pages, the save pass and what it writes, the
// switch to "Sem Empregados" deleting links, closure in the following year, PAT, union
// contributions and centralisation, Cancel.
#include "entry/entryfixture.h"
#include "entry/establishment/establishmentform.h"
#include "entry/form/fields.h"
#include "entry/smallboxes.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>

using namespace paveno;
using namespace paveno::entry;
using namespace paveno::test;

namespace {

const store::EstablishmentKey kKey{"2008", kCnpj, "00"};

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
  void unionValues_data();
  void unionValues();
  void centralisationPrefillsTheRoot();
  void sizeThreeForcesNoSimples();
  void helpOfFieldOrInformation();
  void cancelNewEstablishmentDeletesIt();
  void correctedValueJudgedAgain_data();
  void correctedValueJudgedAgain();
  void screenshot();

 private:
  std::unique_ptr<EstablishmentForm> open(bool isNew = false);
  std::unique_ptr<EntryFixture> fx_;
};

void TstEstablishmentForm::init() {
  fx_ = std::make_unique<EntryFixture>();
  fx_->addEstablishment(validRow());
  fx_->onExec = [](QDialog& d) {
    if (auto* hint = qobject_cast<NoEmployeesHint*>(&d)) hint->okButton()->click();
    return int(QDialog::Accepted);
  };
}

void TstEstablishmentForm::cleanup() { fx_.reset(); }

std::unique_ptr<EstablishmentForm> TstEstablishmentForm::open(bool isNew) {
  auto f = std::make_unique<EstablishmentForm>(fx_->services(), kKey, isNew);
  f->show();
  f->activateWindow();
  if (!QTest::qWaitForWindowActive(f.get())) return nullptr;
  settle();
  return f;
}

void TstEstablishmentForm::opensAndSavesWithEmployees() {
  fx_->addLinks(kKey, 2);
  fx_->addLinks(kKey, 1, QStringLiteral("20"));  // a foreign worker
  auto f = open();
  QVERIFY(f);
  QCOMPARE(f->totalEmpregados()->text(), QStringLiteral("3"));
  QCOMPARE(f->numero()->text(), QStringLiteral("11.222.333/0001-81"));
  QCOMPARE(f->descricaoCnae()->text(), QStringLiteral("Cultivo de arroz"));
  QCOMPARE(f->descricaoNatureza()->text(), QStringLiteral("Sociedade Empresária Limitada"));
  QCOMPARE(f->valorSindical()->text(), QStringLiteral("123,45"));
  QCOMPARE(f->anoBaseBox()->text(), QStringLiteral("Ano-Base 2008"));
  QCOMPARE(QApplication::focusWidget(), f->logradouro());
  QCOMPARE(f->pages()->currentIndex(), int(EstablishmentForm::Cadastrais));
  QCOMPARE(fx_->count(QStringLiteral("select count(*) from BD8Emp where InOpcaoAberta = '0'")), 1);

  fx_->ui.answers << app::kMrYes;  // the union entity is not in the employers' list: confirmed
  QVERIFY(f->save(false));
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

void TstEstablishmentForm::inUseMarkerReportedOnceAndClearedOnClose() {
  store::setInUseMarker(fx_->session->db(), kKey, QStringLiteral("3"));
  {
    auto f = open();
    QVERIFY(f);
    QCOMPARE(fx_->shownCodes(), QStringList{"0502"});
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

void TstEstablishmentForm::placeholdersShownBlank() {
  store::run(fx_->session->db(),
             QStringLiteral("update BD8Emp set CoCepEstabelecimento = '00000000', CoMunicipio = '0000000', "
                            "CoNaturezaJuridica = '0000', DaEncerramentoAtividade = '00000000', "
                            "CoCNPJSindical = '00000000000000', InAtividadeAnoBase = ''"));
  auto f = open();
  QVERIFY(f);
  for (QLineEdit* e : {static_cast<QLineEdit*>(f->cep()), static_cast<QLineEdit*>(f->municipio()),
                       static_cast<QLineEdit*>(f->natureza()), static_cast<QLineEdit*>(f->dataEncerramento()),
                       static_cast<QLineEdit*>(f->cnpjSindical()), static_cast<QLineEdit*>(f->cnpjCentralizada())}) {
    QCOMPARE(e->text(), QString());
  }
  QCOMPARE(f->atividade()->value(), QStringLiteral("1"));

  // A CEI establishment has no linked CEI: the box stays disabled, also after a save pass.
  auto cei = validRow();
  cei["CoCgcCeiEstabelecimento"] = "00" + kCei;
  cei["InInscrEstabelecimento"] = "3";
  fx_->addEstablishment(cei);
  EstablishmentForm g(fx_->services(), {"2008", "00" + kCei, "00"}, false);
  QVERIFY(showActive(&g));
  settle();
  QVERIFY(!g.ceiVinculado()->isEnabled());
  QVERIFY(g.ceiVinculado()->isReadOnly());
  fx_->ui.answers << app::kMrYes;  // the union CNPJ is not in the employers' table
  QVERIFY(g.save(false));
  QVERIFY(!g.ceiVinculado()->isEnabled());
}

void TstEstablishmentForm::semEmpregadosDeletesLinks_data() {
  QTest::addColumn<QString>("answer");
  QTest::addColumn<int>("links");
  QTest::newRow("Yes deletes the 5 links") << "mrYes" << 0;
  QTest::newRow("No keeps them and saves nothing") << "mrNo" << 5;
}

void TstEstablishmentForm::semEmpregadosDeletesLinks() {
  QFETCH(QString, answer);
  QFETCH(int, links);
  fx_->addLinks(kKey, 5);
  auto f = open();
  QVERIFY(f);
  f->tipoDeclaracao()->button(QStringLiteral("1"))->click();
  QCOMPARE(fx_->shownCodes(), QStringList{"1007"});
  QCOMPARE(fx_->nested, QStringList{"paveno::entry::NoEmployeesHint"});
  QVERIFY(f->tipoDeclaracao()->isAncestorOf(QApplication::focusWidget()));
  fx_->ui.shown.clear();
  fx_->ui.answers << app::kMrYes << answer;  // the union entity, then 1005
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
    QVERIFY(f->isVisible());
  }
}

void TstEstablishmentForm::closureInTheFollowingYear_data() {
  QTest::addColumn<QString>("answer");
  QTest::newRow("confirmed") << "mrYes";
  QTest::newRow("refused") << "mrNo";
}

void TstEstablishmentForm::closureInTheFollowingYear() {
  QFETCH(QString, answer);
  auto f = open();
  QVERIFY(f);
  QVERIFY(f->dataEncerramento()->isReadOnly());
  f->encerrou()->click();
  QVERIFY(!f->dataEncerramento()->isReadOnly());
  fx_->ui.answers << answer;
  typeInto(f->dataEncerramento(), QStringLiteral("15032009"));
  leaveTo(f->logradouro());
  QCOMPARE(fx_->ui.shown[0].second, EstablishmentForm::closureQuestion());
  if (answer == u"mrYes") {
    QCOMPARE(fx_->ui.shown.size(), 2);
    QCOMPARE(fx_->ui.shown[1].second,
             QStringLiteral("Não se esqueça de entregar também a declaração referente ao ano-base 2008"));
    QCOMPARE(f->anoBaseBox()->text(), QStringLiteral("Ano-Base 2009"));
    QCOMPARE(f->dataEncerramento()->text(), QStringLiteral("15/03/2009"));
  } else {
    QVERIFY(!f->encerrou()->isChecked());
    QCOMPARE(f->dataEncerramento()->text(), QString());
    QVERIFY(f->dataEncerramento()->isReadOnly());
    QCOMPARE(f->anoBaseBox()->text(), QStringLiteral("Ano-Base 2008"));
  }
}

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
  f->pages()->setCurrentIndex(page);
  typeInto(e, value);
  // Leaving for another field of the same area.
  leaveTo(page == 1 ? static_cast<QWidget*>(f->proprietarios()) : f->razao());
  QCOMPARE(fx_->shownCodes(), QStringList{code});
  QCOMPARE(QApplication::focusWidget(), e);
  QCOMPARE(f->pages()->currentIndex(), page);
  // Leaving for "&Ok" judges nothing: the save pass will.
  fx_->ui.shown.clear();
  leaveTo(f->okButton());
  QCOMPARE(fx_->ui.shown.size(), 0);
}

void TstEstablishmentForm::municipalityNameWrittenEvenWhenCepRefused() {
  auto f = open();
  QVERIFY(f);
  typeInto(f->cep(), QStringLiteral("20000000"));
  typeInto(f->municipio(), QStringLiteral("5300108"));
  leaveTo(f->ddd());
  QCOMPARE(f->nomeMunicipio()->text(), QStringLiteral("BRASILIA"));
  QCOMPARE(f->uf()->text(), QStringLiteral("DF"));
  QCOMPARE(fx_->shownCodes(), QStringList{"0083"});
  QCOMPARE(QApplication::focusWidget(), f->cep());
}

void TstEstablishmentForm::pageChangeRefusedWhileAFieldIsWrong() {
  auto f = open();
  QVERIFY(f);
  typeInto(f->logradouro(), QString());
  QTabBar* bar = f->pages()->tabBar();
  QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(EstablishmentForm::Economicas).center());
  settle();
  QCOMPARE(f->pages()->currentIndex(), int(EstablishmentForm::Cadastrais));
  QCOMPARE(QApplication::focusWidget(), f->logradouro());
  QCOMPARE(fx_->shownCodes(), QStringList{"0120"});
  f->logradouro()->setText(QStringLiteral("RUA NOVA"));
  QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(EstablishmentForm::Economicas).center());
  settle();
  QCOMPARE(f->pages()->currentIndex(), int(EstablishmentForm::Economicas));
}

void TstEstablishmentForm::patCountsBothZero() {
  auto f = open();
  QVERIFY(f);
  f->pages()->setCurrentIndex(EstablishmentForm::EconomicasCont);
  f->pat()->button(QStringLiteral("1"))->click();
  f->pat()->button(QStringLiteral("1"))->setFocus(Qt::MouseFocusReason);
  leaveTo(f->centralizada());  // leaving "Sim" opens the panel on the first count
  QVERIFY(f->patPanel()->isEnabled());
  QCOMPARE(QApplication::focusWidget(), f->patMaior5());
  typeInto(f->patMaior5(), QStringLiteral("0"));
  leaveTo(f->patMenor5());
  QCOMPARE(f->patMaior5()->text(), QStringLiteral("000000"));
  QCOMPARE(fx_->ui.shown.size(), 0);
  typeInto(f->patMenor5(), QString());
  leaveTo(f->percentual(0));
  QCOMPARE(fx_->shownCodes(), QStringList{"3626"});
  QCOMPARE(QApplication::focusWidget(), f->patMenor5());
  // "Não" closes the panel and empties it.
  f->pat()->button(QStringLiteral("2"))->click();
  QVERIFY(!f->patPanel()->isEnabled());
  QCOMPARE(f->patMaior5()->text(), QString());
}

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
  f->cnpjSindical()->setDigits(cnpj);
  f->valorSindical()->setText(value);
  fx_->ui.answers << app::kMrYes;  // a union entity outside the employers' list is confirmed
  QCOMPARE(f->save(false), !stored.isEmpty());
  QStringList got = fx_->shownCodes();
  got.removeAll(QStringLiteral("3687"));  // the Simples reminder may follow a missing union CNPJ
  got.removeIf([](const QString& c) { return c.startsWith(QStringLiteral("Este campo")); });
  QCOMPARE(got, codes);
  if (stored.isEmpty()) {
    QCOMPARE(f->pages()->currentIndex(), int(EstablishmentForm::Sindicais));
    QCOMPARE(QApplication::focusWidget(),
             codes == QStringList{"3744"} ? static_cast<QWidget*>(f->cnpjSindical()) : f->valorSindical());
  } else {
    QCOMPARE(store::findEstablishment(fx_->session->db(), kKey)->value(store::emp::VaGlobalSindical), stored);
  }
}

void TstEstablishmentForm::centralisationPrefillsTheRoot() {
  auto f = open();
  QVERIFY(f);
  f->pages()->setCurrentIndex(EstablishmentForm::Sindicais);
  f->centralizada()->button(QStringLiteral("1"))->click();
  f->centralizada()->button(QStringLiteral("1"))->setFocus(Qt::MouseFocusReason);
  leaveTo(f->sindicalizada());
  QCOMPARE(f->cnpjCentralizada()->digits(), QStringLiteral("11222333"));
  QCOMPARE(QApplication::focusWidget(), f->cnpjCentralizada());
  QVERIFY(form::isGrey(f->cnpjSindical()));
  QCOMPARE(f->cnpjSindical()->text(), QString());
  QCOMPARE(f->valorSindical()->text(), QStringLiteral("0,00"));
  // Another company's CNPJ cannot centralise; a branch of the same root can.
  QTest::keyClicks(f->cnpjCentralizada(), QStringLiteral("000181"));
  typeInto(f->cnpjCentralizada(), kCnpjEntidade);
  leaveTo(f->sindicalizada());
  QCOMPARE(fx_->shownCodes(), QStringList{"3740"});
  fx_->ui.shown.clear();
  typeInto(f->cnpjCentralizada(), kCnpjMesmaRaiz);
  leaveTo(f->sindicalizada());
  QCOMPARE(fx_->ui.shown.size(), 0);
  QCOMPARE(f->cnpjCentralizada()->text(), QStringLiteral("11.222.333/0002-62"));
  // Coming back to it selects what follows the root, ready for another branch.
  leaveTo(f->cnpjAssistencial());
  leaveTo(f->cnpjCentralizada());
  QCOMPARE(f->cnpjCentralizada()->selectedText(), QStringLiteral("000262"));
  QVERIFY(f->save(false));
  const auto row = store::findEstablishment(fx_->session->db(), kKey);
  QCOMPARE(row->value(store::emp::InCentralizada), QStringLiteral("1"));
  QCOMPARE(row->value(store::emp::CoCNPJCentralizada), kCnpjMesmaRaiz);
  QCOMPARE(row->value(store::emp::CoCNPJSindical), QString());
}

void TstEstablishmentForm::sizeThreeForcesNoSimples() {
  auto f = open();
  QVERIFY(f);
  QVERIFY(f->simples()->isEnabled());
  f->porte()->button(QStringLiteral("3"))->click();
  QVERIFY(!f->simples()->isEnabled());
  QCOMPARE(f->simples()->value(), QString());
  fx_->ui.answers << app::kMrYes;
  QVERIFY(f->save(false));
  const auto row = store::findEstablishment(fx_->session->db(), kKey);
  QCOMPARE(row->value(store::emp::InPorte), QStringLiteral("3"));
  QCOMPARE(row->value(store::emp::InOptanteSimples), QStringLiteral("2"));
}

void TstEstablishmentForm::helpOfFieldOrInformation() {
  auto f = open();
  QVERIFY(f);
  f->ajudaButton()->setFocus();
  f->ajudaButton()->click();
  QCOMPARE(fx_->helps, QList<int>{35});  // Logradouro had the focus last
  f->razao()->setFocus();
  QTest::keyClick(f->razao(), Qt::Key_F1);
  QCOMPARE(fx_->helps, (QList<int>{35, 117}));
  // Its hint stays up six seconds, like the others.
  QCOMPARE(f->ajudaButton()->toolTip(), QStringLiteral("Aciona o Ajuda do campo selecionado"));
  QCOMPARE(f->ajudaButton()->toolTipDuration(), 6000);
  QCOMPARE(f->mesDataBase()->toolTipDuration(), 6000);
}

void TstEstablishmentForm::cancelNewEstablishmentDeletesIt() {
  auto f = open(true);
  QVERIFY(f);
  fx_->ui.answers << app::kMrNo;
  f->cancelButton()->click();
  QVERIFY(f->isVisible());
  QCOMPARE(QApplication::focusWidget(), f->razao());
  fx_->ui.answers << app::kMrYes;
  QTest::keyClick(f.get(), Qt::Key_Escape);
  QVERIFY(!f->isVisible());
  QCOMPARE(fx_->count(QStringLiteral("select count(*) from BD8Emp")), 0);
  QCOMPARE(f->outcome(), EstablishmentForm::Outcome::Done);  // nothing left to list
}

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
  QTest::newRow("closure in the following year") << "DaEncerramentoAtividade"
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
  fx_->ui.realBoxes = true;
  auto f = open();
  QVERIFY(f);
  auto* e = f->findChild<form::MaskedEdit*>(field);
  QVERIFY(e);
  if (field == u"DaEncerramentoAtividade") f->findChild<QCheckBox*>(QStringLiteral("InEncerramentoAtividade"))->click();
  if (field == u"CoCnae2") f->pages()->setCurrentIndex(EstablishmentForm::Economicas);
  typeThenCorrect(e, wrong, corrected);
  QCOMPARE(fx_->shownCodes(), codes);
  QCOMPARE(e->text(), shown);
  if (field == u"CoCnae2") QVERIFY(f->descricaoCnae()->text().startsWith(QStringLiteral("Comércio varejista")));
}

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
