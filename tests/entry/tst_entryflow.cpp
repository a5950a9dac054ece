// The road between the screens: Nova -> new declaration -> establishment form -> (employee
// screens | establishment list), Cancel of a new establishment, and the main window's commands
// coming alive once the entry screens are attached.
#include "app/screens/mainwindow.h"
#include "declaration/currentestablishment.h"
#include "entry/entryfixture.h"
#include "entry/establishment/establishmentform.h"
#include "entry/establishmentlist.h"
#include "entry/newdeclaration.h"
#include "entry/responsibleform.h"
#include "entry/wiring.h"

#include <QAction>
#include <QPushButton>
#include <QRadioButton>

using namespace paveno;
using namespace paveno::entry;
using namespace paveno::test;
namespace emp = store::emp;

class TstEntryFlow : public QObject {
  Q_OBJECT
 private slots:
  // Qt Test calls init before each test function and before each row of a data-driven one, so
  // every run gets a fresh EntryFixture and never sees the rows or the onExec handler of an
  // earlier run.
  void init() { fx_ = std::make_unique<EntryFixture>(); }
  void cleanup() { fx_.reset(); }
  void novaThroughTheFormToTheNextScreen_data();
  void novaThroughTheFormToTheNextScreen();
  void cancellingTheOnlyNewEstablishmentEndsNova();
  void commandsComeAlive();

 private:
  static void fillNew(NewDeclarationDialog& d);
  static void fillForm(EstablishmentForm& f);
  std::unique_ptr<EntryFixture> fx_;
};

// Shows the dialog and fills it with inscription type "1", the shared kCnpj, prefix "00" and the
// company name that later checks look for in the list and in flow.current().
void TstEntryFlow::fillNew(NewDeclarationDialog& d) {
  d.show();
  d.tipo()->button(QStringLiteral("1"))->click();
  d.numero()->setDigits(kCnpj);
  d.prefixo()->setText(QStringLiteral("00"));
  d.razao()->setText(QStringLiteral("EMPRESA NOVA LTDA"));
}

// Fills the form fields this flow sets on a new establishment; the municipality code 3550308 is
// the one whose stored name the test later expects to be "SAO PAULO".
void TstEntryFlow::fillForm(EstablishmentForm& f) {
  f.show();
  at(&f, emp::EdEstabelecimento)->setText(QStringLiteral("RUA DAS FLORES"));
  at(&f, emp::NuEnderecoEstabelecimento)->setText(QStringLiteral("10"));
  at<ui::MaskedEdit>(&f, emp::CoCepEstabelecimento)->setDigits(QStringLiteral("01001000"));
  at<ui::MaskedEdit>(&f, emp::CoMunicipio)->setDigits(QStringLiteral("3550308"));
  at(&f, emp::NuDDD)->setText(QStringLiteral("11"));
  at(&f, emp::NuTelefone)->setText(QStringLiteral("12345678"));
  at<ui::MaskedEdit>(&f, emp::CoCnae2)->setDigits(QStringLiteral("0111301"));
  at<ui::MaskedEdit>(&f, emp::CoNaturezaJuridica)->setDigits(QStringLiteral("2062"));
  at(&f, emp::NuProprietEstabelecimento)->setText(QStringLiteral("1"));
  at(&f, emp::MeDataBase)->setText(QStringLiteral("5"));
  at<ui::RadioGroup>(&f, emp::InPorte)->button(QStringLiteral("1"))->click();
  at<ui::RadioGroup>(&f, emp::InOptanteSimples)->button(QStringLiteral("1"))->click();
  at<ui::RadioGroup>(&f, emp::InParticipaPAT)->button(QStringLiteral("2"))->click();
  at<ui::RadioGroup>(&f, emp::InCentralizada)->button(QStringLiteral("2"))->click();
  at<ui::RadioGroup>(&f, emp::InSindicalizada)->button(QStringLiteral("2"))->click();
}

// Three paths after the save: employee screens attached, employee screens that then return to the
// list, and no employee screens at all, which leads straight to the list.
void TstEntryFlow::novaThroughTheFormToTheNextScreen_data() {
  QTest::addColumn<bool>("employeeScreens");
  QTest::addColumn<bool>("backToList");  // the employee screens end towards the establishment list
  QTest::newRow("employee screens attached") << true << false;
  QTest::newRow("employee screens, then the list") << true << true;
  QTest::newRow("not yet: the list again") << false << false;
}

void TstEntryFlow::novaThroughTheFormToTheNextScreen() {
  QFETCH(bool, employeeScreens);
  QFETCH(bool, backToList);
  QStringList listed;
  // Every dialog the flow runs modally reaches this handler, which returns the dialog's result
  // code; a dialog of any other type is answered with Rejected.
  fx_->onExec = [&](QDialog& dialog) {
    if (auto* d = qobject_cast<NewDeclarationDialog*>(&dialog)) {
      fillNew(*d);
      d->ok();
      return d->result();
    }
    if (auto* f = qobject_cast<EstablishmentForm*>(&dialog)) {
      fillForm(*f);
      f->save(false);
      return f->result();
    }
    if (auto* l = qobject_cast<EstablishmentList*>(&dialog)) {
      l->show();
      // Records the company names the list shows, so the test can tell whether the list was
      // reached and what it held.
      for (const auto& r : l->rows()) listed << r.razao;
      l->retornarButton()->click();
      return l->result();
    }
    return int(QDialog::Rejected);
  };
  // Counts calls of the callback handed to EntryFlow; one nova pass must call it exactly once.
  int refreshed = 0;
  EntryFlow flow(fx_->services(), nullptr, [&] { ++refreshed; });
  QList<QPair<declaration::CurrentEstablishment, bool>> employees;
  // When openEmployees is left unset, the flow goes to the establishment list instead, as the
  // third row expects.
  if (employeeScreens) {
    flow.openEmployees = [&](const declaration::CurrentEstablishment& current, bool noLinks) {
      employees.append({current, noLinks});
      // In the second row the employee screens end by calling returnToEstablishmentList, which
      // must open the list once with the new company.
      if (backToList) flow.returnToEstablishmentList();
    };
  }
  flow.nova();
  QCOMPARE(refreshed, 1);
  // Looks up the saved row by base year, inscription and prefix; the save must also have written
  // the municipality name and cleared the in-use marker.
  const auto row = store::findEstablishment(fx_->session->db(), {"2008", kCnpj, "00"});
  QVERIFY(row);
  QCOMPARE(row->value(store::emp::CoMunicipio), QStringLiteral("3550308"));
  QCOMPARE(row->value(store::emp::NoMunicEstabelecimento), QStringLiteral("SAO PAULO"));
  QCOMPARE(row->value(store::emp::InOpcaoAberta), QString());
  if (employeeScreens) {
    QCOMPARE(employees.size(), 1);
    QCOMPARE(employees[0].first.inscricao, kCnpj);
    // The second argument of openEmployees is true for a new establishment, which has no links
    // yet.
    QVERIFY(employees[0].second);  // no link yet: the link form comes first
    QCOMPARE(listed, backToList ? QStringList{"EMPRESA NOVA LTDA"} : QStringList{});
  } else {
    QCOMPARE(listed, QStringList{"EMPRESA NOVA LTDA"});
  }
  QCOMPARE(flow.current().razao, QStringLiteral("EMPRESA NOVA LTDA"));
}

// Answering Yes to the question that Cancel asks on the only new establishment ends nova: no
// further dialog opens and BD8Emp stays empty.
void TstEntryFlow::cancellingTheOnlyNewEstablishmentEndsNova() {
  QStringList screens;
  fx_->onExec = [&](QDialog& dialog) {
    screens << QString::fromLatin1(dialog.metaObject()->className());
    if (auto* d = qobject_cast<NewDeclarationDialog*>(&dialog)) {
      fillNew(*d);
      d->ok();
      return d->result();
    }
    if (auto* f = qobject_cast<EstablishmentForm*>(&dialog)) {
      f->show();
      // The queued answer is consumed by the confirmation that cancel() asks.
      fx_->ui.answers << app::kMrYes;
      f->cancel();
      return f->result();
    }
    return int(QDialog::Rejected);
  };
  EntryFlow flow(fx_->services(), nullptr);
  flow.nova();
  // Only these two dialogs may have opened, in this order; the list or any other screen must not
  // follow the cancel.
  QCOMPARE(screens, (QStringList{"paveno::entry::NewDeclarationDialog", "paveno::entry::EstablishmentForm"}));
  QCOMPARE(fx_->count(QStringLiteral("select count(*) from BD8Emp")), 0);
}

// Before attachEntryScreens the "nova" command is disabled; afterwards the entry commands are
// enabled, and "abrir" stays disabled until a row exists.
void TstEntryFlow::commandsComeAlive() {
  app::MainWindow w(fx_->session->db());
  QVERIFY(!w.command("nova")->isEnabled());
  const auto flow = attachEntryScreens(w, *fx_->session, *fx_->reference);
  QVERIFY(flow->openEmployees);  // the link list and form take over after a save with employees
  QVERIFY(w.command("nova")->isEnabled());
  QVERIFY(w.command("tbNova")->isEnabled());
  QVERIFY(w.command("responsavel")->isEnabled());
  QVERIFY(!w.command("abrir")->isEnabled());  // nothing to open yet
  // A row added directly in the database changes nothing until ControlaBotoes recomputes which
  // commands are enabled.
  fx_->addEstablishment({{"AnBase", "2008"}, {"CoCgcCeiEstabelecimento", kCnpj}, {"NuPrefixoEstabelecimento", "00"}});
  w.ControlaBotoes();
  QVERIFY(w.command("abrir")->isEnabled());
  QVERIFY(w.command("excluir")->isEnabled());
}

QTEST_MAIN(TstEntryFlow)
#include "tst_entryflow.moc"
