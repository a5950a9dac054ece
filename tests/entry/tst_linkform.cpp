// The employment-link form driven as a person would: a complete link keyed page by page and the
// stored row compared field by field; the caption, the storage forms, the refusals that keep
// the typed values, the existing PIS and admission, Cancel and Delete with the counters.
#include "entry/entryfixture.h"
#include "entry/link/admissaopage.h"
#include "entry/link/afastamentopage.h"
#include "entry/link/linkform.h"
#include "entry/link/pessoaispage.h"
#include "entry/link/remuneracoespage.h"
#include "entry/link/sindicaispage.h"
#include "entry/link/verbaspage.h"
#include "entry/link/vinculopage.h"
#include "support/cleandeclaration.h"

#include <QComboBox>
#include <QDir>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

using namespace paveno;
using namespace paveno::entry;
using namespace paveno::entry::link;
using paveno::test::EntryFixture;
using paveno::test::settle;
namespace vinc = store::vinc;

namespace {

const store::EstablishmentKey kKey{"2008", test::kCnpj, "00"};

declaration::CurrentEstablishment establishment(const QString& tipo = QStringLiteral("1"),
                                                const QString& inscricao = test::kCnpj) {
  declaration::CurrentEstablishment e;
  e.anBase = QStringLiteral("2008");
  e.inscricao = inscricao;
  e.prefixo = QStringLiteral("00");
  e.razao = QStringLiteral("COMERCIO DE TESTES LTDA");
  e.tipoInscricao = tipo;
  return e;
}

void key(QWidget* field, const QString& text) {
  test::typeInto(field, text);
  QTest::keyClick(field, Qt::Key_Tab);
  settle();
}

}  // namespace

class TstLinkForm : public QObject {
  Q_OBJECT
 private slots:
  void init();
  void cleanup();
  void keysACompleteLink();
  void captionOfTheEstablishment_data();
  void captionOfTheEstablishment();
  void zeroRemunerationFocusesJanuary();
  void saveJudgesEmptyRequiredFields_data();
  void saveJudgesEmptyRequiredFields();
  void saveJudgesInItsOrder_data();
  void saveJudgesInItsOrder();
  void pisOfAStoredLinkCannotChange();
  void existingPisAnsweredNo();
  void existingAdmissionOpensTheStoredLink();
  void deletingTheLastLink();
  void cancelAsksWithNoAsDefault();
  void duplicateKeyKeepsTheFormOpen();
  void changeByAnotherSeatKeepsTheFormOpen_data();
  void changeByAnotherSeatKeepsTheFormOpen();
  void amountsRefusedKeepTheirText_data();
  void amountsRefusedKeepTheirText();
  void causesAndNoticePay_data();
  void causesAndNoticePay();
  void rescissionAmountWithoutCause();
  void leaveMotives_data();
  void leaveMotives();
  void saveRefusesImpossibleDates_data();
  void saveRefusesImpossibleDates();
  void leavingAnOverlappingEndDate_data();
  void leavingAnOverlappingEndDate();
  void warningAtSaveComesOverItsPage();
  void questionAnsweredOnLeavingIsNotAskedAgain();
  void membershipAnswerLeadsOnWithTab_data();
  void membershipAnswerLeadsOnWithTab();
  void shiftTabGoesBackPastRulesThatGoOn();
  void foreignersAboveAThird();
  void linkType55NeverOpensThePermit();
  void underSixteenPermit_data();
  void underSixteenPermit();
  void linkTypeWarningsAtMostThreeTimes();
  void screenshots();

 private:
  std::unique_ptr<LinkForm> open(const declaration::CurrentLink& link = {},
                                 const declaration::CurrentEstablishment& e = establishment());
  void storeLink(const test::Campos& changes = {});
  std::unique_ptr<EntryFixture> fx_;
  declaration::link::LinkWarnings warnings_;
};

void TstLinkForm::init() {
  fx_ = std::make_unique<EntryFixture>();
  fx_->addEstablishment(test::com(test::estabelecimentoLimpo(), {{"NuVinculosEstabelecimento", "000000"}}));
  warnings_ = {};
}

void TstLinkForm::cleanup() { fx_.reset(); }

std::unique_ptr<LinkForm> TstLinkForm::open(const declaration::CurrentLink& link,
                                            const declaration::CurrentEstablishment& e) {
  auto f = std::make_unique<LinkForm>(fx_->services(), e, link, warnings_);
  if (!test::showActive(f.get())) return nullptr;
  settle();
  return f;
}

void TstLinkForm::storeLink(const test::Campos& changes) {
  test::insere(fx_->session->db(), store::bd8Vinc(), test::com(test::vinculoLimpo(), changes));
}

void TstLinkForm::keysACompleteLink() {
  auto f = open();
  QVERIFY(f);
  QCOMPARE(f->mode(), QStringLiteral("I"));
  QVERIFY(!f->excluirButton()->isEnabled());
  QCOMPARE(QApplication::focusWidget(), f->pessoais()->pis);
  const QString pis = test::pisValido(1);
  auto* p1 = f->pessoais();
  key(p1->pis, pis);
  key(p1->nome, QStringLiteral("Jose dos Santos"));
  key(p1->nascimento, QStringLiteral("15061980"));
  key(p1->raca.code, QStringLiteral("2"));
  p1->deficiencia->button(QStringLiteral("2"))->click();
  test::leaveTo(p1->sexo);
  p1->sexo->setCurrentIndex(0);
  key(p1->nacionalidade.code, QStringLiteral("10"));
  key(p1->instrucao.code, QStringLiteral("7"));
  key(p1->ctps, QStringLiteral("12345"));
  key(p1->serie, QStringLiteral("00012"));
  key(p1->cpf, QStringLiteral("11144477735"));
  key(p1->uso, QStringLiteral("ref 1"));
  auto* p2 = f->admissao();
  key(p2->admissao, QStringLiteral("01022005"));
  key(p2->tipoAdmissao.code, QStringLiteral("2"));
  key(p2->salario, QStringLiteral("1.500,00"));
  key(p2->horas, QStringLiteral("44"));
  key(p2->tipoSalario.code, QStringLiteral("1"));
  key(p2->cbo.code, QStringLiteral("411005"));
  auto* p3 = f->vinculo();
  key(p3->vinculo.code, QStringLiteral("10"));
  key(p3->municipio, QStringLiteral("3550308"));
  auto* p5 = f->sindicais();
  key(p5->cnpj[0], QStringLiteral("52847193004101"));
  p5->sindicalizado->button(QStringLiteral("2"))->click();
  auto* p6 = f->remuneracoes();
  for (int m = 0; m < 12; ++m) key(p6->valor[size_t(m)], QStringLiteral("1500"));
  key(p6->mesAdiantamento.code, QStringLiteral("11"));
  key(p6->valorAdiantamento, QStringLiteral("750,00"));
  key(p6->mesFinal.code, QStringLiteral("12"));
  key(p6->valorFinal, QStringLiteral("750,00"));
  QCOMPARE(p6->valor[0]->text(), QStringLiteral("1.500,00"));
  QCOMPARE(p6->mesFinal.description->text(), QStringLiteral("Dezembro"));

  fx_->ui.answers.clear();
  const bool saved = f->save();
  QVERIFY2(saved, qPrintable(fx_->shownCodes().join(QLatin1Char(' '))));
  QCOMPARE(f->outcome(), LinkForm::Outcome::ShowList);

  const auto stored = declaration::link::findLink(fx_->session->db(), kKey, pis, QStringLiteral("01022005"), QString());
  QVERIFY(stored);
  const test::Campos expected =
      test::com(test::vinculoLimpo(),
                {{"NuSequencialRegistro", "000001"}, {"NuCartTrabEmpregado", "00012345"}, {"TxUsoEmpregado", "REF 1"}});
  for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
    QVERIFY2(stored->row.valueByName(it.key()) == it.value(),
             qPrintable(it.key() + QStringLiteral(": ") + stored->row.valueByName(it.key())));
  }
  QCOMPARE(stored->row.value(vinc::TxtCBO).isEmpty(), false);
  QCOMPARE(stored->row.value(vinc::NoMunicipioTrabalho), QStringLiteral("SAO PAULO"));
  QCOMPARE(stored->row.value(vinc::SgUfTrabalho), QStringLiteral("SP"));
  const auto emp = store::findEstablishment(fx_->session->db(), kKey);
  QCOMPARE(emp->value(store::emp::NuVinculosEstabelecimento), QStringLiteral("000001"));
  QCOMPARE(emp->value(store::emp::NuEstrangeirosEstabelec), QStringLiteral("00000"));

  // The link as keyed passes the consistency check, is written, and the file it is written to
  // passes the structure analyser and the consistency check of the analysed file.
  test::insere(fx_->session->db(), store::bd8Resp(), test::responsavelLimpo());
  const QString data = fx_->session->dataDir();
  const QString out = fx_->tmp.filePath(QStringLiteral("saida"));
  // The declaration database is the running program's alone: the commands run once it is closed.
  f.reset();
  fx_->session.reset();
  const auto cli = [&data](const QStringList& args) {
    QProcess p;
    p.start(QStringLiteral(PAVENO_BUILD_DIR "/paveno-cli"), QStringList{QStringLiteral("--data"), data} + args);
    p.waitForFinished(120000);
    return qMakePair(p.exitCode(), QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError()));
  };
  auto r = cli({QStringLiteral("check")});
  QVERIFY2(r.first == 0, qPrintable(r.second));
  r = cli(
      {QStringLiteral("record"), QStringLiteral("--date"), QStringLiteral("15012009"), QStringLiteral("--out"), out});
  QVERIFY2(r.first == 0, qPrintable(r.second));
  const QStringList files = QDir(out).entryList({QStringLiteral("*.dec")}, QDir::Files);
  QCOMPARE(files.size(), 1);
  r = cli({QStringLiteral("analyse"), QDir(out).filePath(files.first())});
  QVERIFY2(r.first == 0, qPrintable(r.second));
}

void TstLinkForm::captionOfTheEstablishment_data() {
  QTest::addColumn<QString>("tipo");
  QTest::addColumn<QString>("inscricao");
  QTest::addColumn<QString>("shown");
  QTest::newRow("CNPJ") << "1" << test::kCnpj << "CNPJ: 11.222.333/0001-81";
  QTest::newRow("CEI") << "3"
                       << "00123456789010"
                       << "CEI: 12345.67890-10";
}

void TstLinkForm::captionOfTheEstablishment() {
  QFETCH(QString, tipo);
  QFETCH(QString, inscricao);
  QFETCH(QString, shown);
  auto f = open({}, establishment(tipo, inscricao));
  QVERIFY(f);
  QCOMPARE(f->windowTitle(), QStringLiteral("COMERCIO DE TESTES LTDA - ") + shown +
                                 QStringLiteral(" | Prefixo: 00 - Informações Referentes ao Empregado / Servidor"));
}

void TstLinkForm::zeroRemunerationFocusesJanuary() {
  test::Campos zeros{{"Va13AdiantamentoEmpregado", "000000000"}, {"Va13ParcelaFinalEmpregado", "000000000"}};
  for (vinc::FieldId m : declaration::link::kMeses) zeros.insert(QLatin1String(m.name), QStringLiteral("000000000"));
  storeLink(zeros);
  const QString pis = test::pisValido(1);
  auto f = open({pis, QStringLiteral("01022005"), QString()});
  QVERIFY(f);
  QCOMPARE(f->mode(), QStringLiteral("A"));
  QVERIFY(!f->save());
  QVERIFY(fx_->shownCodes().contains(QStringLiteral("1674")));
  QCOMPARE(f->pages()->currentIndex(), int(LinkForm::Remuneracoes));
  QCOMPARE(QApplication::focusWidget(), f->remuneracoes()->valor[0]);
}

void TstLinkForm::saveJudgesEmptyRequiredFields_data() {
  QTest::addColumn<QString>("field");
  QTest::addColumn<QString>("code");
  QTest::addColumn<int>("page");
  QTest::newRow("race") << "CoTipoRaca"
                        << "0480" << int(LinkForm::Pessoais);
  QTest::newRow("nationality") << "CoNacionalidade"
                               << "0180" << int(LinkForm::Pessoais);
  QTest::newRow("link type") << "CoVinculo"
                             << "0273" << int(LinkForm::Vinculo);
}

void TstLinkForm::saveJudgesEmptyRequiredFields() {
  QFETCH(QString, field);
  QFETCH(QString, code);
  QFETCH(int, page);
  storeLink({{field, " "}});
  auto f = open({test::pisValido(1), QStringLiteral("01022005"), QString()});
  QVERIFY(f);
  QVERIFY(!f->save());
  QCOMPARE(fx_->shownCodes().value(0), code);
  QCOMPARE(f->pages()->currentIndex(), page);
  QCOMPARE(QApplication::focusWidget()->objectName(), field);
}

// The save pass is not in the pages' order: of two faults the one judged first is refused, and
// the other, alone, is refused too (so the order is what decided).
void TstLinkForm::saveJudgesInItsOrder_data() {
  QTest::addColumn<test::Campos>("first");
  QTest::addColumn<QString>("firstFocus");
  QTest::addColumn<test::Campos>("then");
  QTest::addColumn<QString>("thenFocus");
  const test::Campos thirteenth{{"Me13AdiantamentoEmpregado", "13"}};
  const test::Campos leaveDays{{"QtDiasAfas", "010"}};  // days without a motive: the motive is asked
  const test::Campos unionTax{{"CoCNPJSindical", "11111111111111"}};
  const test::Campos race{{"CoTipoRaca", " "}};
  QTest::newRow("thirteenth salary before the leaves")
      << thirteenth << "Me13AdiantamentoEmpregado" << leaveDays << "CoMotivoPrimAfas";
  QTest::newRow("leaves before the union contributions")
      << leaveDays << "CoMotivoPrimAfas" << unionTax << "CoCNPJSindical";
  QTest::newRow("personal data before the thirteenth salary")
      << race << "CoTipoRaca" << thirteenth << "Me13AdiantamentoEmpregado";
}

void TstLinkForm::saveJudgesInItsOrder() {
  QFETCH(test::Campos, first);
  QFETCH(QString, firstFocus);
  QFETCH(test::Campos, then);
  QFETCH(QString, thenFocus);
  const auto refusedAt = [&](const test::Campos& faults) -> QString {
    fx_.reset();
    init();
    storeLink(faults);
    auto f = open({test::pisValido(1), QStringLiteral("01022005"), QString()});
    if (!f || f->save() || fx_->shownCodes().isEmpty()) return QStringLiteral("(saved)");
    return QApplication::focusWidget()->objectName();
  };
  QCOMPARE(refusedAt(then), thenFocus);
  test::Campos both = first;
  both.insert(then);
  QCOMPARE(refusedAt(both), firstFocus);
}

void TstLinkForm::pisOfAStoredLinkCannotChange() {
  storeLink();
  const QString pis = test::pisValido(1);
  auto f = open({pis, QStringLiteral("01022005"), QString()});
  QVERIFY(f);
  QCOMPARE(QApplication::focusWidget(), f->pessoais()->nome);
  key(f->pessoais()->pis, test::pisValido(2));
  QCOMPARE(f->pessoais()->pis->digits(), pis);
  QVERIFY(fx_->ui.shown.last().second.startsWith(QStringLiteral("Você não pode alterar o código PIS/PASEP.")));
}

void TstLinkForm::existingPisAnsweredNo() {
  storeLink();
  auto f = open();
  QVERIFY(f);
  fx_->ui.answers << app::kMrNo;
  key(f->pessoais()->pis, test::pisValido(1));
  QVERIFY(fx_->shownCodes().contains(QStringLiteral("1050")));
  QCOMPARE(f->outcome(), LinkForm::Outcome::SearchPis);
  QCOMPARE(f->searchPis(), test::pisValido(1));
  QVERIFY(!f->isVisible());
}

void TstLinkForm::existingAdmissionOpensTheStoredLink() {
  storeLink();
  auto f = open();
  QVERIFY(f);
  fx_->ui.answers << app::kMrYes;  // 1050: the personal data copied
  key(f->pessoais()->pis, test::pisValido(1));
  QCOMPARE(f->pessoais()->nome->text(), QStringLiteral("JOSE DOS SANTOS"));
  QCOMPARE(QApplication::focusWidget(), f->pessoais()->cpf);
  fx_->ui.answers << app::kMrYes;  // 1051: open the stored link
  key(f->admissao()->admissao, QStringLiteral("01022005"));
  QVERIFY(fx_->shownCodes().contains(QStringLiteral("1051")));
  QCOMPARE(f->mode(), QStringLiteral("A"));
  QVERIFY(f->excluirButton()->isEnabled());
  QCOMPARE(f->remuneracoes()->valor[0]->text(), QStringLiteral("1.500,00"));
}

void TstLinkForm::deletingTheLastLink() {
  storeLink();
  auto f = open({test::pisValido(1), QStringLiteral("01022005"), QString()});
  QVERIFY(f);
  fx_->ui.answers << app::kMrYes;
  f->excluirButton()->click();
  QCOMPARE(f->outcome(), LinkForm::Outcome::EstablishmentList);
  QCOMPARE(fx_->count(QStringLiteral("select count(*) from BD8Vinc")), 0);
  QCOMPARE(store::findEstablishment(fx_->session->db(), kKey)->value(store::emp::NuVinculosEstabelecimento),
           QStringLiteral("000000"));
}

// Cancel throws the typed link away: the question defaults to No, and No keeps the form open.
void TstLinkForm::cancelAsksWithNoAsDefault() {
  storeLink();
  auto f = open({test::pisValido(1), QStringLiteral("01022005"), QString()});
  QVERIFY(f);
  fx_->ui.answers << app::kMrNo;
  f->cancelButton()->click();
  QVERIFY(fx_->ui.lastQuestionNoDefault);
  QCOMPARE(fx_->ui.shown.last().second, QStringLiteral("As informações não salvas serão perdidas. Deseja sair ?"));
  QVERIFY(f->isVisible());
  fx_->ui.answers << app::kMrYes;
  f->cancelButton()->click();
  QCOMPARE(f->outcome(), LinkForm::Outcome::ShowList);
}

void TstLinkForm::changeByAnotherSeatKeepsTheFormOpen_data() {
  QTest::addColumn<bool>("deleting");
  QTest::newRow("save") << false;
  QTest::newRow("delete") << true;
}

void TstLinkForm::changeByAnotherSeatKeepsTheFormOpen() {
  QFETCH(bool, deleting);
  storeLink();
  auto f = open({test::pisValido(1), QStringLiteral("01022005"), QString()});
  QVERIFY(f);
  // Another seat saves the same link while this form shows it.
  store::run(fx_->session->db(),
             QStringLiteral("update BD8Vinc set NoEmpregado = 'NOME DO OUTRO POSTO', NuVersao = NuVersao + 1"));
  f->pessoais()->nome->setText(QStringLiteral("NOME DIGITADO AQUI"));
  if (deleting) {
    fx_->ui.answers << app::kMrYes;
    f->excluirButton()->click();
  } else {
    QVERIFY(!f->save());
  }
  QCOMPARE(fx_->ui.shown.last().second, store::changedElsewhereText());
  QVERIFY(f->isVisible());
  QCOMPARE(f->pessoais()->nome->text(), QStringLiteral("NOME DIGITADO AQUI"));
  QCOMPARE(fx_->count(QStringLiteral("select count(*) from BD8Vinc where NoEmpregado = 'NOME DO OUTRO POSTO'")), 1);
}

void TstLinkForm::duplicateKeyKeepsTheFormOpen() {
  storeLink();
  auto f = open({test::pisValido(1), QStringLiteral("01022005"), QString()});
  QVERIFY(f);
  // Meanwhile the same worker was stored with another admission (an import, another window).
  storeLink({{"DaAdmissaoEmpregado", "01032006"}, {"NuSequencialRegistro", "000002"}});
  f->admissao()->admissao->setDigits(QStringLiteral("01032006"));
  QVERIFY(!f->save());
  QCOMPARE(fx_->shownCodes().last(), QStringLiteral("1059"));
  QVERIFY(f->isVisible());
  QCOMPARE(f->admissao()->admissao->digits(), QStringLiteral("01032006"));
  QCOMPARE(QApplication::focusWidget(), f->admissao()->admissao);
  QCOMPARE(fx_->count(QStringLiteral("select count(*) from BD8Vinc where DaAdmissaoEmpregado = '01022005'")), 1);
}

void TstLinkForm::amountsRefusedKeepTheirText_data() {
  QTest::addColumn<QString>("typed");
  QTest::addColumn<QString>("code");
  QTest::addColumn<QString>("left");
  // The box takes ten characters: ten digits of reais need twelve stored digits.
  QTest::newRow("too large") << "1234567890"
                             << "0315"
                             << "1234567890";
  QTest::newRow("thousands") << "1234,56"
                             << ""
                             << "1.234,56";
}

void TstLinkForm::amountsRefusedKeepTheirText() {
  QFETCH(QString, typed);
  QFETCH(QString, code);
  QFETCH(QString, left);
  storeLink();
  auto f = open({test::pisValido(1), QStringLiteral("01022005"), QString()});
  QVERIFY(f);
  f->pages()->setCurrentIndex(LinkForm::Remuneracoes);
  fx_->ui.answers << app::kMrYes << app::kMrYes;
  key(f->remuneracoes()->valor[2], typed);
  QCOMPARE(f->remuneracoes()->valor[2]->text(), left);
  if (!code.isEmpty()) {
    QCOMPARE(fx_->shownCodes().value(0), code);
    QCOMPARE(QApplication::focusWidget(), f->remuneracoes()->valor[2]);
  }
}

void TstLinkForm::causesAndNoticePay_data() {
  QTest::addColumn<QString>("causa");
  QTest::addColumn<bool>("dateOpen");
  QTest::addColumn<bool>("noticeOpen");
  QTest::addColumn<QString>("year");
  QTest::newRow("11") << "11" << true << true << "2008";
  QTest::newRow("21") << "21" << true << true << "2008";
  QTest::newRow("10") << "10" << true << false << "2008";
  QTest::newRow("71") << "71" << false << false << " ";
  QTest::newRow("78") << "78" << false << false << " ";
  QTest::newRow("80") << "80" << false << false << " ";
}

void TstLinkForm::causesAndNoticePay() {
  QFETCH(QString, causa);
  QFETCH(bool, dateOpen);
  QFETCH(bool, noticeOpen);
  QFETCH(QString, year);
  storeLink({{"DaDesligamentoEmpregado", "1505"}, {"CoCausaDesligamento", "10"}});
  auto f = open({test::pisValido(1), QStringLiteral("01022005"), QString()});
  QVERIFY(f);
  auto* p3 = f->vinculo();
  f->pages()->setCurrentIndex(LinkForm::Vinculo);
  key(p3->causa.code, causa);
  QCOMPARE(!p3->dataDesligamento->isReadOnly(), dateOpen);
  QCOMPARE(!p3->avisoPrevio->isReadOnly(), noticeOpen);
  QCOMPARE(p3->anoDesligamento->text(), year);
  if (!dateOpen) QCOMPARE(p3->dataDesligamento->digits(), QString());
}

void TstLinkForm::rescissionAmountWithoutCause() {
  storeLink();
  auto f = open({test::pisValido(1), QStringLiteral("01022005"), QString()});
  QVERIFY(f);
  // Without a termination the page is closed; a stored amount opens it.
  QVERIFY(!f->pages()->isTabEnabled(LinkForm::Verbas));
  storeLink({{"CoPisPasepEmpregado", test::pisValido(2)}, {"VaGlobalFerias", "00010000"}});
  auto g = open({test::pisValido(2), QStringLiteral("01022005"), QString()});
  QVERIFY(g);
  QVERIFY(g->pages()->isTabEnabled(LinkForm::Verbas));
  g->pages()->setCurrentIndex(LinkForm::Verbas);
  key(g->verbas()->valor[0], QStringLiteral("1.000,00"));
  QVERIFY(fx_->shownCodes().contains(QStringLiteral("3675")));
  QCOMPARE(g->verbas()->valor[0]->text(), QStringLiteral("1000,00"));
}

void TstLinkForm::leaveMotives_data() {
  QTest::addColumn<QString>("motivo");
  QTest::addColumn<QString>("shown");  // code, or the start of the information shown
  QTest::addColumn<bool>("stays");     // the focus stays on the motive
  QTest::newRow("known motive") << "10"
                                << "As informações referem-se ao ano-base 2008." << false;
  QTest::newRow("unknown motive") << "99"
                                  << "3629" << true;
}

void TstLinkForm::leaveMotives() {
  QFETCH(QString, motivo);
  QFETCH(QString, shown);
  QFETCH(bool, stays);
  storeLink();
  auto f = open({test::pisValido(1), QStringLiteral("01022005"), QString()});
  QVERIFY(f);
  f->pages()->setCurrentIndex(LinkForm::Afastamento);
  auto& row = f->afastamento()->rows[0];
  key(row.motivo.code, motivo);
  QVERIFY(!fx_->ui.shown.isEmpty());
  QVERIFY2(fx_->shownCodes().value(0) == shown || fx_->ui.shown.first().second.startsWith(shown),
           qPrintable(fx_->ui.shown.first().second));
  QCOMPARE(QApplication::focusWidget() == row.motivo.code, stays);
  if (!stays) QVERIFY(!row.motivo.description->text().isEmpty());
}

// A link stored from elsewhere (an import) with dates that cannot be true is not saved again
// as it is.
void TstLinkForm::saveRefusesImpossibleDates_data() {
  QTest::addColumn<test::Campos>("changes");
  QTest::addColumn<QString>("code");
  QTest::addColumn<int>("page");
  QTest::addColumn<QString>("field");
  QTest::newRow("admission before birth")
      << test::Campos{{"DaNascimentoEmpregado", "15061980"}, {"DaAdmissaoEmpregado", "01021975"}} << "0177"
      << int(LinkForm::Admissao) << "DaAdmissaoEmpregado";
  QTest::newRow("overlapping leaves")
      << test::Campos{{"CoMotivoPrimAfas", "40"}, {"DaInicioprimeiroAfas", "0103"}, {"DaFinalPrimeiroAfas", "3103"},
                      {"CoMotivoSeguAfas", "50"}, {"DaInicioSegundoAfas", "1503"},  {"DaFinalSegundoAfas", "3004"},
                      {"QtDiasAfas", "061"}}
      << "3634" << int(LinkForm::Afastamento) << "DaInicioSegundoAfas";
}

void TstLinkForm::saveRefusesImpossibleDates() {
  QFETCH(test::Campos, changes);
  QFETCH(QString, code);
  QFETCH(int, page);
  QFETCH(QString, field);
  storeLink(changes);
  auto f = open({test::pisValido(1), changes.value(QStringLiteral("DaAdmissaoEmpregado"), QStringLiteral("01022005")),
                 QString()});
  QVERIFY(f);
  QVERIFY(!f->save());
  QCOMPARE(fx_->shownCodes().value(fx_->shownCodes().size() - 1), code);
  QCOMPARE(f->pages()->currentIndex(), page);
  QCOMPARE(QApplication::focusWidget()->objectName(), field);
}

void TstLinkForm::leavingAnOverlappingEndDate_data() {
  QTest::addColumn<QString>("inicio");
  QTest::addColumn<bool>("refused");
  QTest::newRow("starts before the first ends") << "1503" << true;
  QTest::newRow("starts the day the first ends") << "3103" << false;
}

// Leaving the end date of the second period judges it against the first one; a refusal puts the
// focus on the box to correct (the later period's start: no end date can cure a start inside the
// other period) and never holds it: going back to mend the first period is not refused again.
void TstLinkForm::leavingAnOverlappingEndDate() {
  QFETCH(QString, inicio);
  QFETCH(bool, refused);
  storeLink({{"CoMotivoPrimAfas", "40"},
             {"DaInicioprimeiroAfas", "0103"},
             {"DaFinalPrimeiroAfas", "3103"},
             {"CoMotivoSeguAfas", "50"},
             {"DaInicioSegundoAfas", inicio},
             {"QtDiasAfas", "061"}});
  auto f = open({test::pisValido(1), QStringLiteral("01022005"), QString()});
  QVERIFY(f);
  f->pages()->setCurrentIndex(LinkForm::Afastamento);
  auto& row = f->afastamento()->rows[1];
  key(row.fim, QStringLiteral("3004"));
  QCOMPARE(fx_->shownCodes().contains(QStringLiteral("3634")), refused);
  if (!refused) return;
  QCOMPARE(QApplication::focusWidget(), row.inicio);
  // Back to the first period, by Shift+Tab from box to box, then its end shortened: no refusal on
  // the way, and the pair passes.
  fx_->ui.shown.clear();
  for (int i = 0; i < 6 && QApplication::focusWidget() != f->afastamento()->rows[0].fim; ++i) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
    settle();
  }
  QCOMPARE(QApplication::focusWidget(), f->afastamento()->rows[0].fim);
  QVERIFY2(fx_->ui.shown.isEmpty(), qPrintable(fx_->shownCodes().join(u',')));
  key(f->afastamento()->rows[0].fim, QStringLiteral("1403"));
  QVERIFY2(!fx_->shownCodes().contains(QStringLiteral("3634")), qPrintable(fx_->shownCodes().join(u',')));
}

// A warning the save pass gives about a field of another page comes over that page, not over the
// page the person happened to be on.
void TstLinkForm::warningAtSaveComesOverItsPage() {
  storeLink({{"NuCartTrabEmpregado", "00012345"}, {"CoCpfEmpregado", ""}});
  auto f = open({test::pisValido(1), QStringLiteral("01022005"), QString()});
  QVERIFY(f);
  f->pages()->setCurrentIndex(LinkForm::Remuneracoes);
  settle();
  const QString warning = fx_->session->catalogue().find(u"3759")->text;
  int pageWhileShown = -1;
  fx_->ui.whileShown = [&](const QString& text) {
    if (text.endsWith(warning)) pageWhileShown = f->pages()->currentIndex();
  };
  fx_->ui.answers << app::kMrYes << app::kMrYes << app::kMrYes;
  f->save();
  fx_->ui.whileShown = nullptr;
  QVERIFY2(fx_->shownCodes().contains(QStringLiteral("3759")), qPrintable(fx_->shownCodes().join(u',')));
  QCOMPARE(pageWhileShown, int(LinkForm::Pessoais));
}

// The union entity's question, answered Yes when its box was left, is not asked again at save for
// the same value (shown masked by then).
void TstLinkForm::questionAnsweredOnLeavingIsNotAskedAgain() {
  storeLink();
  auto f = open({test::pisValido(1), QStringLiteral("01022005"), QString()});
  QVERIFY(f);
  f->pages()->setCurrentIndex(LinkForm::Sindicais);
  const auto questions = [&] {
    int n = 0;
    for (const auto& [kind, text] : fx_->ui.shown) n += text.contains(QStringLiteral("entidade sindical laboral"));
    return n;
  };
  fx_->ui.answers << app::kMrYes;
  key(f->sindicais()->cnpj[0], test::kCnpjEntidade);
  QCOMPARE(questions(), 1);
  fx_->ui.answers << app::kMrYes << app::kMrYes << app::kMrYes;
  QVERIFY2(f->save(), qPrintable(fx_->shownCodes().join(u',')));
  QCOMPARE(questions(), 1);
}

void TstLinkForm::membershipAnswerLeadsOnWithTab_data() {
  QTest::addColumn<QString>("stored");
  QTest::addColumn<QString>("answer");
  QTest::addColumn<int>("cnpjReached");  // the contribution whose CNPJ Tab reaches
  QTest::addColumn<bool>("associativeOpen");
  QTest::newRow("yes opens the associative rows") << "2"
                                                  << "1" << 1 << true;
  QTest::newRow("no passes over them") << "1"
                                       << "2" << 3 << false;
}

// The membership question answered at the keyboard and left with Tab: the route goes on to the
// rows the answer opened, or past the ones it shut, on the union page.
void TstLinkForm::membershipAnswerLeadsOnWithTab() {
  QFETCH(QString, stored);
  QFETCH(QString, answer);
  QFETCH(int, cnpjReached);
  QFETCH(bool, associativeOpen);
  storeLink({{"InSindicalizadoVinculo", stored}});
  auto f = open({test::pisValido(1), QStringLiteral("01022005"), QString()});
  QVERIFY(f);
  auto* page = f->sindicais();
  // From the union tax's total, Tab leads to the question.
  key(page->valor[0], QStringLiteral("0,00"));
  QVERIFY(page->sindicalizado->isAncestorOf(QApplication::focusWidget()));
  QRadioButton* button = page->sindicalizado->button(answer);
  test::leaveTo(button);
  QTest::keyClick(button, Qt::Key_Space);
  QVERIFY(button->isChecked());
  QTest::keyClick(button, Qt::Key_Tab);
  settle();
  QCOMPARE(f->pages()->currentIndex(), int(LinkForm::Sindicais));
  QCOMPARE(QApplication::focusWidget(), page->cnpj[size_t(cnpjReached)]);
  QCOMPARE(page->cnpj[1]->isReadOnly(), !associativeOpen);
}

// Shift+Tab goes back, whatever the field left does when it is left forwards: a rule that goes on
// to the next field judges it and leaves the person where they went; a box its answer shut is no
// stop on the way back either; a lookup closed without a choice leaves the focus on its code; a
// click elsewhere is followed as Shift+Tab is; and the arrows stepping through a list box's
// answers leave the focus in it.
void TstLinkForm::shiftTabGoesBackPastRulesThatGoOn() {
  storeLink({{"InDeficienteFisico", "1"}, {"CoDeficienteFisico", "1"}});
  auto f = open({test::pisValido(1), QStringLiteral("01022005"), QString()});
  QVERIFY(f);
  auto* page = f->pessoais();
  const auto back = [] {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    settle();
  };
  test::leaveTo(page->raca.code);
  back();
  QCOMPARE(QApplication::focusWidget(), page->nascimento);
  // The disability question answered "Não" forwards: it shuts the type and goes on to the sex.
  test::leaveTo(page->deficiencia->button(QStringLiteral("1")));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  settle();
  QCOMPARE(QApplication::focusWidget(), page->sexo);
  back();
  QCOMPARE(QApplication::focusWidget(), page->deficiencia->button(QStringLiteral("2")));
  back();
  QCOMPARE(QApplication::focusWidget(), page->raca.code);
  // "..." closed without a choice: on the code still, nothing moved on.
  fx_->pickAnswer.clear();
  page->raca.pick->click();
  settle();
  QCOMPARE(QApplication::focusWidget(), page->raca.code);
  // A click in the sex's box from the race's: the race is judged, and the focus stays where the
  // click put it. There the arrows step through the answers: stepping is no answer given.
  page->sexo->setFocus(Qt::MouseFocusReason);
  settle();
  QCOMPARE(QApplication::focusWidget(), page->sexo);
  const int before = page->sexo->currentIndex();
  QTest::keyClick(page->sexo, before == 0 ? Qt::Key_Down : Qt::Key_Up);
  settle();
  QVERIFY(page->sexo->currentIndex() != before);
  QCOMPARE(QApplication::focusWidget(), page->sexo);
  // Ctrl+Tab passes over the termination amounts' page, shut without a termination.
  QVERIFY(!f->pages()->isTabEnabled(LinkForm::Verbas));
  f->pages()->setCurrentIndex(LinkForm::Remuneracoes);
  QTest::keyClick(f->pages(), Qt::Key_Tab, Qt::ControlModifier);
  settle();
  QCOMPARE(f->pages()->currentIndex(), int(LinkForm::Pessoais));
}

void TstLinkForm::foreignersAboveAThird() {
  fx_->addLinks(kKey, 4);
  fx_->addLinks(kKey, 2, QStringLiteral("20"));
  auto f = open();
  QVERIFY(f);
  key(f->pessoais()->nacionalidade.code, QStringLiteral("20"));
  QVERIFY(!fx_->shownCodes().contains(QStringLiteral("0393")));  // 2 of 6: not above a third
  fx_->addLinks(kKey, 1, QStringLiteral("20"));
  key(f->pessoais()->nacionalidade.code, QStringLiteral("21"));
  QVERIFY(fx_->shownCodes().contains(QStringLiteral("0393")));  // 3 of 7, and accepted
  QCOMPARE(QApplication::focusWidget(), f->pessoais()->anoChegada);
}

void TstLinkForm::linkType55NeverOpensThePermit() {
  storeLink({{"CoVinculo", "55"}, {"DaNascimentoEmpregado", "15061994"}});
  auto f = open({test::pisValido(1), QStringLiteral("01022005"), QString()});
  QVERIFY(f);
  QVERIFY(!f->vinculo()->alvara->isEnabled());
}

void TstLinkForm::underSixteenPermit_data() {
  QTest::addColumn<QStringList>("answers");  // to the permit question (twice) and to 3532
  QTest::addColumn<QString>("alvara");
  QTest::addColumn<bool>("deleted");
  QTest::newRow("permit exists") << QStringList{app::kMrYes} << "1" << false;
  QTest::newRow("after 3533, permit exists") << QStringList{app::kMrNo, app::kMrYes} << "1" << false;
  QTest::newRow("no permit, kept") << QStringList{app::kMrNo, app::kMrNo, app::kMrNo} << "2" << false;
  QTest::newRow("no permit, deleted") << QStringList{app::kMrNo, app::kMrNo, app::kMrYes} << "" << true;
}

void TstLinkForm::underSixteenPermit() {
  QFETCH(QStringList, answers);
  QFETCH(QString, alvara);
  QFETCH(bool, deleted);
  // Admitted at fourteen, not as an apprentice.
  storeLink({{"DaNascimentoEmpregado", "15061993"}, {"DaAdmissaoEmpregado", "01022008"}});
  auto f = open({test::pisValido(1), QStringLiteral("01022008"), QString()});
  QVERIFY(f);
  f->pages()->setCurrentIndex(LinkForm::Vinculo);
  fx_->ui.answers = answers;
  key(f->vinculo()->vinculo.code, QStringLiteral("10"));
  QCOMPARE(fx_->count(QStringLiteral("select count(*) from BD8Vinc")), deleted ? 0 : 1);
  if (deleted) {
    QCOMPARE(f->outcome(), LinkForm::Outcome::EstablishmentList);
    QVERIFY(fx_->shownCodes().contains(QStringLiteral("3533")));
    return;
  }
  QCOMPARE(f->vinculo()->alvara->value(), alvara);
  if (alvara == u"1") QVERIFY(f->vinculo()->alvara->isEnabled());
  QVERIFY(f->isVisible());
}

void TstLinkForm::linkTypeWarningsAtMostThreeTimes() {
  // A public administration: a private-sector link type warns against the activity (3507) and
  // the legal nature (3519), three times each in a run, however many links are keyed.
  store::run(fx_->session->db(), QStringLiteral("update BD8Emp set CoCnae2 = '8411600', CoNaturezaJuridica = '1031'"));
  storeLink();
  for (int i = 0; i < 5; ++i) {
    auto f = open({test::pisValido(1), QStringLiteral("01022005"), QString()});
    QVERIFY(f);
    f->pages()->setCurrentIndex(LinkForm::Vinculo);
    key(f->vinculo()->vinculo.code, QStringLiteral("10"));
  }
  const QStringList codes = fx_->shownCodes();
  QCOMPARE(codes.count(QStringLiteral("3507")), 3);
  QCOMPARE(codes.count(QStringLiteral("3519")), 3);
}

void TstLinkForm::screenshots() {
  storeLink({{"CoCausaDesligamento", "11"}, {"DaDesligamentoEmpregado", "1512"}, {"VaGlobalFerias", "00150000"}});
  auto f = open({test::pisValido(1), QStringLiteral("01022005"), QString()});
  QVERIFY(f);
  const char* names[] = {"pessoais", "admissao", "vinculo", "afastamento", "sindicais", "remuneracoes", "verbas"};
  for (int i = 0; i < 7; ++i) {
    f->pages()->setCurrentIndex(i);
    settle();
    QVERIFY(test::saveScreenshot(f.get(), QStringLiteral("linkform_") + QLatin1String(names[i])));
  }
}

QTEST_MAIN(TstLinkForm)
#include "tst_linkform.moc"
