// The establishment list and the deletion screen: filters by inscription, name and letters
// (typed text only ever a bound pattern), focus rules, "&Exibir" correcting the inscription
// type, the list closing on an empty year, and deleting a declaration with its links while
// other prefixes and years stay.
#include "entry/deletiondialog.h"
#include "entry/entryfixture.h"
#include "entry/establishmentlist.h"
#include "entry/smallboxes.h"
#include "entry/wiring.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QToolButton>

using namespace paveno;
using namespace paveno::entry;
using namespace paveno::test;

namespace {
using Fields = QHash<QString, QString>;
// Builds the column map of one BD8Emp row for addEstablishment. Year, inscription, prefix and name
// vary per call, the type defaults to "1" and the links field to "000000", and the last two
// columns are always fixed to zeros. Every test row therefore differs only in the first six
// values.
Fields emp(const QString& year, const QString& insc, const QString& prefix, const QString& name,
           const QString& type = QStringLiteral("1"), const QString& links = QStringLiteral("000000")) {
  return {{"AnBase", year},
          {"CoCgcCeiEstabelecimento", insc},
          {"NuPrefixoEstabelecimento", prefix},
          {"NoRazaoEstabelecimento", name},
          {"InInscrEstabelecimento", type},
          {"NuVinculosEstabelecimento", links},
          {"CoCgcVinculado", QStringLiteral("00000000000000")},
          {"InVetuNegEstabelecimento", QStringLiteral("0")}};
}
}  // namespace

// Each slot gets a new fixture from init, and cleanup drops it, so rows a test adds or deletes
// never reach the next test.
class TstEstablishmentList : public QObject {
  Q_OBJECT
 private slots:
  void init();
  void cleanup() { fx_.reset(); }
  void filters_data();
  void filters();
  void enterWithOneRowGoesToExibir();
  void exibirCorrectsTheType_data();
  void exibirCorrectsTheType();
  void emptyYearClosesTheList();
  void deletionThroughTheFlow();
  void deletionScreenBoxes();
  void screenshots();

 private:
  // Owns the database session, the scripted answers and shown messages (ui), and the onExec hook
  // that runs instead of each modal dialog's exec.
  std::unique_ptr<EntryFixture> fx_;
};

// Seeds six 2008 establishments and one 2007 one. BETA, the 2007 row, has an inscription that also
// starts with 123. Its absence from every expected list, including "inscription 123", shows that
// the list keeps to 2008.
void TstEstablishmentList::init() {
  fx_ = std::make_unique<EntryFixture>();
  fx_->addEstablishment(emp("2008", "12345678000195", "00", "ALFA"));
  fx_->addEstablishment(emp("2008", "12399999000172", "01", "EMPRESA E"));
  fx_->addEstablishment(emp("2008", "45600000000160", "00", "FABRICA F"));
  fx_->addEstablishment(emp("2008", "78900000000135", "00", "XAVIER"));
  // GAMA carries type "3", the value the exibir rows below treat as CEI.
  fx_->addEstablishment(emp("2008", "00123456789010", "00", "GAMA", "3"));
  fx_->addEstablishment(emp("2008", "00123000000000", "00", "DELTA", "2"));  // older versions' CEI mark
  fx_->addEstablishment(emp("2007", "12311111000106", "00", "BETA"));
}

// Each row sets at most one of the three filters. The expected names are in the list's own order.
void TstEstablishmentList::filters_data() {
  QTest::addColumn<QString>("inscricao");
  QTest::addColumn<QString>("razao");
  QTest::addColumn<QString>("letters");
  QTest::addColumn<QStringList>("names");
  // Sorting the 2008 inscriptions ascending gives 00123000000000 (DELTA), 00123456789010 (GAMA),
  // 12345678000195 (ALFA), 12399999000172 (EMPRESA E), 45600000000160 (FABRICA F) and
  // 78900000000135 (XAVIER), which is the order expected here.
  QTest::newRow("all") << ""
                       << ""
                       << "" << QStringList{"DELTA", "GAMA", "ALFA", "EMPRESA E", "FABRICA F", "XAVIER"};
  QTest::newRow("inscription 123") << "123"
                                   << ""
                                   << "" << QStringList{"DELTA", "ALFA", "EMPRESA E"};
  QTest::newRow("name EMP") << ""
                            << "EMP"
                            << "" << QStringList{"EMPRESA E"};
  // The letter button labelled EF keeps names starting with E or F. DELTA starts with D and stays
  // out.
  QTest::newRow("letters EF") << ""
                              << ""
                              << "EF" << QStringList{"EMPRESA E", "FABRICA F"};
  QTest::newRow("letter X") << ""
                            << ""
                            << "X" << QStringList{"XAVIER"};
  // In a LIKE pattern, a bare '%' would match every name and '_LFA' would match ALFA. Both empty
  // lists show that typed text is taken as literal characters.
  QTest::newRow("wildcard typed is a character") << ""
                                                 << "%"
                                                 << "" << QStringList{};
  QTest::newRow("underscore typed is a character") << ""
                                                   << "_LFA"
                                                   << "" << QStringList{};
}

// Applies only the filter its row names, checking letters first, then inscription, then name. It
// then compares the model rows and the grid row count, so the model and the view must agree.
void TstEstablishmentList::filters() {
  QFETCH(QString, inscricao);
  QFETCH(QString, razao);
  QFETCH(QString, letters);
  QFETCH(QStringList, names);
  EstablishmentList list(fx_->services(), EstablishmentList::Mode::Open);
  QVERIFY(showActive(&list));
  if (!letters.isEmpty()) {
    list.letterButton(letters)->click();
  } else if (!inscricao.isEmpty()) {
    typeInto(list.inscricao(), inscricao);
  } else if (!razao.isEmpty()) {
    typeInto(list.razao(), razao);
  }
  QStringList got;
  // Collects the names in row order, so the comparison checks order as well as membership.
  for (const auto& r : list.rows()) got << r.razao;
  QCOMPARE(got, names);
  QCOMPARE(list.grid()->rowCount(), int(names.size()));
}

// With exactly one row left, Return in the name box moves the focus to the Exibir button instead
// of the grid.
void TstEstablishmentList::enterWithOneRowGoesToExibir() {
  EstablishmentList list(fx_->services(), EstablishmentList::Mode::Open);
  QVERIFY(showActive(&list));
  typeInto(list.razao(), QStringLiteral("XAV"));
  QTest::keyClick(list.razao(), Qt::Key_Return);
  settle();
  QCOMPARE(QApplication::focusWidget(), list.exibirButton());
  // More than one row: the grid; Enter there opens the selected establishment.
  list.letterButton(QStringLiteral("EF"))->click();
  settle();
  QCOMPARE(QApplication::focusWidget(), list.grid());
  QCOMPARE(list.grid()->item(0, 0)->text(), QStringLiteral("12.399.999/0001-72"));
  QTest::keyClick(list.grid(), Qt::Key_Return);
  QCOMPARE(list.outcome(), EstablishmentList::Outcome::Open);
  QCOMPARE(list.chosen().inscricao, QStringLiteral("12399999000172"));
}

// stored is the type written with the row, and corrected is the single type expected in BD8Emp
// after exibir. opens is exibir's expected result.
void TstEstablishmentList::exibirCorrectsTheType_data() {
  QTest::addColumn<QString>("inscricao");
  QTest::addColumn<QString>("stored");
  QTest::addColumn<QString>("answer");  // the inscription-type question
  QTest::addColumn<QString>("corrected");
  QTest::addColumn<bool>("opens");
  QTest::newRow("valid CNPJ stored as CEI") << kCnpj << "3"
                                            << ""
                                            << "1" << true;
  QTest::newRow("valid CEI stored as CNPJ") << "00987654321090"
                                            << "1"
                                            << ""
                                            << "3" << true;
  QTest::newRow("invalid inscription") << "11222333000100"
                                       << "1"
                                       << ""
                                       << "1" << false;
}

// The onExec hook answers an InscriptionTypeQuestion with CEI and Ok only when answer is "CEI",
// and rejects any other dialog. With the empty answers in the data rows, every question is
// rejected.
void TstEstablishmentList::exibirCorrectsTheType() {
  QFETCH(QString, inscricao);
  QFETCH(QString, stored);
  QFETCH(QString, answer);
  QFETCH(QString, corrected);
  QFETCH(bool, opens);
  // ZETA is added as one more 2008 row, so typing ZETA leaves exactly the one row that exibir acts
  // on.
  fx_->addEstablishment(emp("2008", inscricao, "00", "ZETA", stored));
  fx_->onExec = [&](QDialog& d) {
    auto* q = qobject_cast<InscriptionTypeQuestion*>(&d);
    if (!q) return int(QDialog::Rejected);
    if (answer == u"CEI") {
      q->cei()->click();
      q->okButton()->click();
      return int(QDialog::Accepted);
    }
    q->reject();
    return int(QDialog::Rejected);
  };
  EstablishmentList list(fx_->services(), EstablishmentList::Mode::Open);
  QVERIFY(showActive(&list));
  typeInto(list.razao(), QStringLiteral("ZETA"));
  QCOMPARE(list.rows().size(), size_t(1));
  QCOMPARE(list.exibir(), opens);
  // Exactly one row with the inscription and the corrected type must exist, whether or not the
  // establishment opened.
  QCOMPARE(fx_->count(QStringLiteral("select count(*) from BD8Emp where CoCgcCeiEstabelecimento = ? and "
                                     "InInscrEstabelecimento = ?"),
                      {inscricao, corrected}),
           1);
  // When exibir refuses, exactly one message, code 1002, was shown, and the list ends Closed.
  if (!opens) QCOMPARE(fx_->shownCodes(), QStringList{"1002"});
  QCOMPARE(list.outcome(), opens ? EstablishmentList::Outcome::Open : EstablishmentList::Outcome::Closed);
}

// Deleting every 2008 row leaves only BETA from 2007. QTRY_VERIFY keeps processing events until
// the list hides, so the close may come after show() returns.
void TstEstablishmentList::emptyYearClosesTheList() {
  store::run(fx_->session->db(), QStringLiteral("delete from BD8Emp where AnBase = '2008'"));
  EstablishmentList list(fx_->services(), EstablishmentList::Mode::Open);
  list.show();
  QTRY_VERIFY(!list.isVisible());
  QCOMPARE(list.outcome(), EstablishmentList::Outcome::Closed);
}

// The same inscription under prefix 01 and in 2009, each with its own links, checks that the
// deletion keys on all three of year, inscription and prefix.
void TstEstablishmentList::deletionThroughTheFlow() {
  const store::EstablishmentKey target{"2008", "12345678000195", "00"};
  fx_->addEstablishment(emp("2008", "12345678000195", "01", "ALFA OUTRO PREFIXO"));
  fx_->addEstablishment(emp("2009", "12345678000195", "00", "ALFA ANO SEGUINTE"));
  fx_->addLinks(target, 3);
  fx_->addLinks({"2008", "12345678000195", "01"}, 2);
  fx_->addLinks({"2009", "12345678000195", "00"}, 1);
  store::setInUseMarker(fx_->session->db(), target, QStringLiteral("4"));

  // Counts the list's executions. The first run lists the A names, selects row 0 (the 00 prefix,
  // the key later checked as gone) and clicks Excluir. The second run returns Rejected, which ends
  // the flow.
  int lists = 0;
  fx_->onExec = [&](QDialog& d) {
    if (auto* list = qobject_cast<EstablishmentList*>(&d)) {
      if (++lists > 1) return int(QDialog::Rejected);  // "&Retornar" the second time
      list->show();
      list->letterButton(QStringLiteral("A"))->click();
      list->grid()->selectRow(0);
      list->excluirButton()->click();
      return list->result();
    }
    if (auto* deletion = qobject_cast<DeletionDialog*>(&d)) {
      // Yes is queued before clicking Excluir so that the confirmation question takes it.
      fx_->ui.answers << app::kMrYes;
      deletion->excluirButton()->click();
      return deletion->result();
    }
    return int(QDialog::Rejected);
  };
  // The report of the interrupted deletion comes over the list where the establishment was chosen.
  bool reportOverTheList = false;
  // Runs while each message is on screen. It records whether a visible EstablishmentList is among
  // the top-level widgets when a message naming ALFA appears.
  fx_->ui.whileShown = [&](const QString& text) {
    if (!text.contains(QStringLiteral("ALFA"))) return;
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (qobject_cast<EstablishmentList*>(w) && w->isVisible()) reportOverTheList = true;
    }
  };
  int refreshed = 0;
  // The refresh callback is counted and must run once for the whole flow.
  EntryFlow flow(fx_->services(), nullptr, [&] { ++refreshed; });
  // The last establishment handed to the employee screens is another one.
  flow.setCurrent({"2008", "45600000000160", "00", "FABRICA F", "1", false, true});
  flow.excluir();
  QCOMPARE(lists, 2);
  QCOMPARE(refreshed, 1);
  // The interrupted deletion of the selected establishment was reported (0503), then the
  // confirmation and the success.
  QCOMPARE(fx_->shownCodes().first(), QStringLiteral("0503"));
  QVERIFY(fx_->ui.shown[0].second.contains(QStringLiteral("ALFA")));
  QVERIFY(reportOverTheList);
  // The hook captures the local reportOverTheList by reference. Clearing it keeps it from running
  // after this function returns, while the fixture lives until cleanup.
  fx_->ui.whileShown = nullptr;
  QCOMPARE(fx_->ui.shown.last().second, QStringLiteral("Estabelecimento excluído com sucesso."));
  // %1 takes the table name, so the same year, inscription and prefix key checks both BD8Emp and
  // BD8Vinc.
  const QString byKey = QStringLiteral(
      "select count(*) from %1 where AnBase = ? and CoCgcCeiEstabelecimento = ? and NuPrefixoEstabelecimento = ?");
  QCOMPARE(fx_->count(byKey.arg("BD8Emp"), target.values()), 0);
  QCOMPARE(fx_->count(byKey.arg("BD8Vinc"), target.values()), 0);
  // The other prefix keeps its 2 links and the next year keeps its 1, and the prefix 01
  // establishment row stays.
  QCOMPARE(fx_->count(byKey.arg("BD8Vinc"), {"2008", "12345678000195", "01"}), 2);
  QCOMPARE(fx_->count(byKey.arg("BD8Vinc"), {"2009", "12345678000195", "00"}), 1);
  QCOMPARE(fx_->count(byKey.arg("BD8Emp"), {"2008", "12345678000195", "01"}), 1);
  // The progress ends with position equal to total, both 4.
  QCOMPARE(fx_->ui.lastPosition, 4);
  QCOMPARE(fx_->ui.lastTotal, 4);
}

// Sets up a CEI row (type "3") with InVetuNegEstabelecimento "1". Its 14 stored digits
// 00987654321090 lose the two leading zeros and show as 98765.43210-90.
void TstEstablishmentList::deletionScreenBoxes() {
  const store::EstablishmentKey cei{"2008", "00987654321090", "00"};
  fx_->addEstablishment({{"AnBase", "2008"},
                         {"CoCgcCeiEstabelecimento", cei.inscricao},
                         {"NuPrefixoEstabelecimento", "00"},
                         {"InInscrEstabelecimento", "3"},
                         {"InVetuNegEstabelecimento", "1"},
                         {"NuVinculosEstabelecimento", "000000"},
                         {"CoCgcVinculado", "00000000000000"},
                         {"NoRazaoEstabelecimento", "OBRA"}});
  DeletionDialog d(fx_->services(), cei);
  QCOMPARE(d.anoPanel()->text(), QStringLiteral("Declaração Ano 2008"));
  QCOMPARE(d.tipoPanel()->text(), QStringLiteral("VETU sem empregados"));
  QCOMPARE(d.inscricao()->text(), QStringLiteral("98765.43210-90"));
  QCOMPARE(d.tipoInscricao()->text(), QStringLiteral("CEI"));
  // The employee total and the linked CEI boxes stay empty for this row, and the progress bar
  // stays hidden until a deletion starts.
  QCOMPARE(d.totalEmpregados()->text(), QString());
  QCOMPARE(d.ceiVinculado()->text(), QString());
  QVERIFY(!d.progressBar()->isVisible());
  // No: nothing changes and the screen stays.
  fx_->ui.answers << app::kMrNo;
  QVERIFY(!d.excluir());
  QCOMPARE(fx_->ui.lastQuestionTitle, QStringLiteral("Confirmação"));
  QVERIFY(fx_->ui.lastQuestionNoDefault);
  QCOMPARE(fx_->count(QStringLiteral("select count(*) from BD8Emp where CoCgcCeiEstabelecimento = ?"), {cei.inscricao}),
           1);
  fx_->ui.answers << app::kMrYes;
  QVERIFY(d.excluir());
  // The progress bar ends at 1 of 1.
  QCOMPARE(d.progressBar()->maximum(), 1);
  QCOMPARE(d.progressBar()->value(), 1);
  QCOMPARE(fx_->count(QStringLiteral("select count(*) from BD8Emp where CoCgcCeiEstabelecimento = ?"), {cei.inscricao}),
           0);
  QCOMPARE(
      fx_->count(QStringLiteral("select InOpcaoAberta from BD8Emp where CoCgcCeiEstabelecimento = ?"), {cei.inscricao}),
      -1);
}

// Saves images of the list and of the deletion screen for the seeded ALFA key. Each window is made
// active first.
void TstEstablishmentList::screenshots() {
  EstablishmentList list(fx_->services(), EstablishmentList::Mode::Open);
  QVERIFY(showActive(&list));
  QVERIFY(saveScreenshot(&list, QStringLiteral("establishment_list")));
  DeletionDialog d(fx_->services(), {"2008", "12345678000195", "00"});
  QVERIFY(showActive(&d));
  QVERIFY(saveScreenshot(&d, QStringLiteral("deletion_screen")));
}

QTEST_MAIN(TstEstablishmentList)
#include "tst_establishmentlist.moc"
