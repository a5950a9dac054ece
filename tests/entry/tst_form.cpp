// The form mechanism on a small form: exit checks and their guards, refusals that bring up the
// field's page and keep the focus, the refused page change, the save pass, Enter, help, radio
// groups as one field, and masked digits.
#include "store/referencedata.h"
#include "support/scriptedinteraction.h"
#include "ui/fields.h"
#include "ui/formdialog.h"

#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QVBoxLayout>

using namespace paveno;
using namespace paveno::ui;

namespace {

// Holds field a above the pages, with b and a radio group on page 0 and c on page 1. Ok, Cancelar
// and Ajuda are guards. The counters record how often each hook ran. require refuses with bCode or
// cCode: in these tests "0040" refuses with its catalogue message and "0000" passes.
class SmallForm : public FormDialog {
 public:
  SmallForm(const EntryServices& s) : FormDialog(s) {
    auto* layout = new QVBoxLayout(this);
    a = new QLineEdit(this);
    // Read by showFieldHelp. The help test expects context 35 whenever a was the last field.
    a->setProperty("helpContext", 35);
    layout->addWidget(a);
    pages = new QTabWidget(this);
    auto* p0 = new QWidget;
    auto* p1 = new QWidget;
    auto* l0 = new QVBoxLayout(p0);
    auto* l1 = new QVBoxLayout(p1);
    b = new QLineEdit(p0);
    group = new RadioGroup(QStringLiteral("Tipo"), Qt::Horizontal, p0);
    group->addOption(QStringLiteral("Sim"), QStringLiteral("1"));
    group->addOption(QStringLiteral("Não"), QStringLiteral("2"));
    l0->addWidget(b);
    l0->addWidget(group);
    c = new QLineEdit(p1);
    l1->addWidget(c);
    pages->addTab(p0, QStringLiteral("Um"));
    pages->addTab(p1, QStringLiteral("Dois"));
    layout->addWidget(pages);
    ok = new QPushButton(QStringLiteral("&Ok"), this);
    cancel = new QPushButton(QStringLiteral("&Cancelar"), this);
    help = new QPushButton(QStringLiteral("&Ajuda"), this);
    layout->addWidget(ok);
    layout->addWidget(cancel);
    layout->addWidget(help);
    // setPages lets the form bring up the page of the field a refusal sends the focus to. Per
    // exitCheckAndGuards, a move onto a guard runs no exit check.
    setPages(pages);
    setGuards({ok, cancel, help});
    onExit(b, [this] {
      ++bChecks;
      require(bCode, b);
    });
    // c's check refuses onto b, not c, so the form must switch to page 0 to reach b.
    onExit(c, [this] {
      ++cChecks;
      require(cCode, b);
    });
    // The group is registered as one field, so its hooks fire only when focus crosses the group's
    // boundary, not between its buttons.
    onExit(group, [this] { ++groupChecks; });
    onEnter(group, [this] { ++groupEntries; });
    connect(help, &QPushButton::clicked, this, [this] { showFieldHelp(); });
    // This text is shown as an Information message when the last field has no help context.
    setHelpInformation(QStringLiteral("Posicione o cursor no campo."));
  }
  // Runs the three checks in order, recording each name. runChecks stops at the first refusal and
  // returns false, so "last" runs only when b and c both pass.
  bool save(QStringList* ran) {
    return runChecks({[&] {
                        *ran << "b";
                        require(bCode, b);
                      },
                      [&] {
                        *ran << "c";
                        require(cCode, c);
                      },
                      [&] { *ran << "last"; }});
  }
  QLineEdit* a;
  QLineEdit* b;
  QLineEdit* c;
  RadioGroup* group;
  QTabWidget* pages;
  QPushButton* ok;
  QPushButton* cancel;
  QPushButton* help;
  QString bCode = QStringLiteral("0000");
  QString cCode = QStringLiteral("0000");
  int bChecks = 0;
  int cChecks = 0;
  int groupChecks = 0;
  int groupEntries = 0;
};

// A page of two fields judged by the critics their definitions name, and nothing else.
using VincPlace = Placement<store::TableFamily::Vinc>;
constexpr VincPlace kJudged[] = {
    VincPlace::box(u"Empregado", {0, 0}),
    VincPlace::above(store::vinc::CoPisPasepEmpregado, {0, 0}),
    VincPlace::titled(store::vinc::InDeficienteFisico, {1, 0}),
};

class JudgedForm : public FormDialog {
 public:
  // The page is built from kJudged, and bindAll fills bind before judgeByItsCritic is called for
  // each field. The using declarations let the test call judgeByItsCritic and runSavePass
  // directly.
  JudgedForm(const EntryServices& s) : FormDialog(s), page(new QWidget(this), kJudged) {
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(page.page());
    ok = new QPushButton(QStringLiteral("&Ok"), this);
    layout->addWidget(ok);
    setGuards({ok});
    page.bindAll(bind);
    judgeByItsCritic(bind, store::vinc::CoPisPasepEmpregado);
    judgeByItsCritic(bind, store::vinc::InDeficienteFisico);
    attach(bind);
  }
  using FormDialog::judgeByItsCritic;
  using FormDialog::runSavePass;
  // page is declared before bind. Members initialise in declaration order, and page is the one
  // built in the initializer list.
  FieldPage<store::TableFamily::Vinc> page;
  Bindings<store::TableFamily::Vinc> bind;
  QPushButton* ok;
};

}  // namespace

// init builds a new shown SmallForm with scripted answers, a catalogue holding 0040, an in-memory
// reference and a help hook that records each context.
class TstForm : public QObject {
  Q_OBJECT
 private slots:
  void init();
  void cleanup();
  void exitCheckAndGuards_data();
  void exitCheckAndGuards();
  void refusalKeepsFocusAndShowsCodeOnce();
  void refusalBringsUpTheFieldsPage();
  void pageChangeRefusedOnce();
  void savePassStopsAtFirstRefusal();
  void enterMovesToNextControl();
  void helpOfLastFieldOrInformation();
  void radioGroupIsOneField();
  void maskedDigits();
  void fieldsJudgedByTheirCritics();

 private:
  void focusAndSettle(QWidget* w);
  test::ScriptedInteraction ui_;
  app::MessageCatalogue catalogue_;
  store::MemoryReference reference_;
  QList<int> helpShown_;
  std::unique_ptr<SmallForm> form_;
};

void TstForm::init() {
  // Resets the scripted interaction so messages from an earlier test do not count toward this
  // one's ui_.shown sizes.
  ui_ = test::ScriptedInteraction();
  helpShown_.clear();
  catalogue_.insert(QStringLiteral("0040"), QStringLiteral("ERR"), QStringLiteral("Campo inválido."));
  EntryServices s;
  s.ui = &ui_;
  s.catalogue = &catalogue_;
  s.reference = &reference_;
  s.showHelp = [this](int context, QWidget*) { helpShown_ << context; };
  form_ = std::make_unique<SmallForm>(s);
  form_->show();
  form_->activateWindow();
  // Waits for activation, because QApplication::focusWidget and the focus-driven hooks need the
  // window to be active.
  QVERIFY(QTest::qWaitForWindowActive(form_.get()));
}

void TstForm::cleanup() { form_.reset(); }

// Tab focus reason makes the move look like a keyboard move. processEvents then delivers the focus
// events that fire enter and exit hooks.
void TstForm::focusAndSettle(QWidget* w) {
  w->setFocus(Qt::TabFocusReason);
  QCoreApplication::processEvents();
}

// Leaving b for field a runs b's exit check once, and leaving it for any guard runs none.
void TstForm::exitCheckAndGuards_data() {
  QTest::addColumn<QString>("to");
  QTest::addColumn<int>("checks");
  QTest::newRow("another field") << "a" << 1;
  QTest::newRow("Ok") << "ok" << 0;
  QTest::newRow("Cancelar") << "cancel" << 0;
  QTest::newRow("Ajuda") << "help" << 0;
}

void TstForm::exitCheckAndGuards() {
  QFETCH(QString, to);
  QFETCH(int, checks);
  focusAndSettle(form_->b);
  QWidget* target = to == "a"        ? static_cast<QWidget*>(form_->a)
                    : to == "ok"     ? form_->ok
                    : to == "cancel" ? form_->cancel
                                     : form_->help;
  QTest::mouseClick(target, Qt::LeftButton);
  // For a, the focus is also set directly, so the move out of b happens whether or not the click
  // moved it.
  if (to == "a") target->setFocus(Qt::MouseFocusReason);
  QCoreApplication::processEvents();
  QCOMPARE(form_->bChecks, checks);
}

// With 0040, Tab out of b shows "Campo inválido." once and puts the focus back on b. The second
// processEvents shows that this move back does not run the check again.
void TstForm::refusalKeepsFocusAndShowsCodeOnce() {
  form_->bCode = QStringLiteral("0040");
  focusAndSettle(form_->b);
  QTest::keyClick(form_->b, Qt::Key_Tab);
  QCoreApplication::processEvents();
  QCOMPARE(form_->bChecks, 1);
  QCOMPARE(ui_.shown.size(), 1);
  QCOMPARE(ui_.shown[0].second, QStringLiteral("Campo inválido."));
  QCOMPARE(QApplication::focusWidget(), form_->b);
  // The form's own move back to the field judged nothing more.
  QCoreApplication::processEvents();
  QCOMPARE(form_->bChecks, 1);
}

// Leaving c for a runs c's check, which refuses onto b. The form therefore switches from page 1 to
// page 0.
void TstForm::refusalBringsUpTheFieldsPage() {
  form_->cCode = QStringLiteral("0040");
  form_->pages->setCurrentIndex(1);
  focusAndSettle(form_->c);
  form_->a->setFocus(Qt::TabFocusReason);
  QCoreApplication::processEvents();
  QCOMPARE(form_->cChecks, 1);
  QCOMPARE(form_->pages->currentIndex(), 0);  // b, where the refusal sends the focus, is there
  QCOMPARE(QApplication::focusWidget(), form_->b);
}

// While b is refused, clicking the second tab leaves page 0 current with one message. After the
// fix, the same click changes the page and raises bChecks from 1 to 2.
void TstForm::pageChangeRefusedOnce() {
  form_->bCode = QStringLiteral("0040");
  focusAndSettle(form_->b);
  QTabBar* bar = form_->pages->tabBar();
  QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(1).center());
  QCoreApplication::processEvents();
  QCOMPARE(form_->pages->currentIndex(), 0);
  QCOMPARE(QApplication::focusWidget(), form_->b);
  QCOMPARE(ui_.shown.size(), 1);
  QCOMPARE(form_->bChecks, 1);

  // Once the field is right the same click changes the page, judging the field once.
  form_->bCode = QStringLiteral("0000");
  QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(1).center());
  QCoreApplication::processEvents();
  QCOMPARE(form_->pages->currentIndex(), 1);
  QCOMPARE(form_->bChecks, 2);
}

// b passes and c is refused, so "last" never runs, page 1 comes up and c takes the focus. With c
// fixed, all three run.
void TstForm::savePassStopsAtFirstRefusal() {
  QStringList ran;
  form_->cCode = QStringLiteral("0040");
  QVERIFY(!form_->save(&ran));
  QCOMPARE(ran, (QStringList{"b", "c"}));
  QCOMPARE(form_->pages->currentIndex(), 1);
  QCOMPARE(QApplication::focusWidget(), form_->c);
  ran.clear();
  form_->cCode = QStringLiteral("0000");
  QVERIFY(form_->save(&ran));
  QCOMPARE(ran, (QStringList{"b", "c", "last"}));
}

// Return in a moves to b, the next control in the focus chain.
void TstForm::enterMovesToNextControl() {
  focusAndSettle(form_->a);
  QTest::keyClick(form_->a, Qt::Key_Return);
  QCoreApplication::processEvents();
  QCOMPARE(QApplication::focusWidget(), form_->b);
  QVERIFY(form_->isVisible());  // Enter never closes the form through a default button
}

// Focus moves to the help button from the field last left. From b, which has no helpContext, the
// information text is shown. From a, context 35 reaches showHelp, and F1 in a gives 35 again.
void TstForm::helpOfLastFieldOrInformation() {
  focusAndSettle(form_->b);  // a field without a topic
  form_->help->setFocus();
  form_->help->click();
  QCOMPARE(ui_.shown.size(), 1);
  QCOMPARE(ui_.shown[0].first, app::DialogKind::Information);
  focusAndSettle(form_->a);
  form_->help->setFocus();
  form_->help->click();
  QCOMPARE(helpShown_, QList<int>{35});
  focusAndSettle(form_->a);
  QTest::keyClick(form_->a, Qt::Key_F1);
  QCOMPARE(helpShown_, (QList<int>{35, 35}));
}

// Tab from b lands on the group's first button, one entry. Clicking the second button stays inside
// the group, so no exit and no second entry, and the value becomes "2". Backtab leaves for b and
// runs one exit check. setValue with an empty string unchecks every button.
void TstForm::radioGroupIsOneField() {
  QCOMPARE(form_->group->value(), QString());
  focusAndSettle(form_->b);
  QTest::keyClick(form_->b, Qt::Key_Tab);
  QCoreApplication::processEvents();
  QCOMPARE(QApplication::focusWidget(), form_->group->firstButton());
  QCOMPARE(form_->groupEntries, 1);
  form_->group->buttons()[1]->click();
  form_->group->buttons()[1]->setFocus(Qt::MouseFocusReason);
  QCoreApplication::processEvents();
  QCOMPARE(form_->groupChecks, 0);  // still inside the group
  QCOMPARE(form_->groupEntries, 1);
  QCOMPARE(form_->group->value(), QStringLiteral("2"));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
  QCoreApplication::processEvents();
  QCOMPARE(form_->groupChecks, 1);
  QCOMPARE(QApplication::focusWidget(), form_->b);
  form_->group->setValue(QString());
  QVERIFY(!form_->group->checkedButton());
}

// Typed non-digits are dropped, so "12a.345" becomes "12345". showMasked puts the digits in the
// pattern's 9 places, giving 11.222.333/0001-81, while digits() keeps the raw 14. applyPattern
// turns 12345678 into 12345-678.
void TstForm::maskedDigits() {
  MaskedEdit edit(14);
  QTest::keyClicks(&edit, QStringLiteral("12a.345"));
  QCOMPARE(edit.text(), QStringLiteral("12345"));
  edit.setDigits(QStringLiteral("11222333000181"));
  edit.showMasked(QStringLiteral("99.999.999/9999-99"));
  QCOMPARE(edit.text(), QStringLiteral("11.222.333/0001-81"));
  QCOMPARE(edit.digits(), QStringLiteral("11222333000181"));
  QCOMPARE(MaskedEdit::applyPattern(QStringLiteral("12345678"), QStringLiteral("99999-999")),
           QStringLiteral("12345-678"));
}

QTEST_MAIN(TstForm)
// The critic a field's definition names judges the box on leaving and on saving, with the
// critic's own message; an empty box is let go on leaving and judged on saving.
void TstForm::fieldsJudgedByTheirCritics() {
  // Adds the two critics' messages for this test only. No showHelp is set here.
  catalogue_.insert(QStringLiteral("0150"), QStringLiteral("ERR"), QStringLiteral("PIS inválido."));
  catalogue_.insert(QStringLiteral("0001"), QStringLiteral("ERR"), QStringLiteral("Indicador inválido."));
  EntryServices s;
  s.ui = &ui_;
  s.catalogue = &catalogue_;
  s.reference = &reference_;
  JudgedForm form(s);
  form.show();
  form.activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&form));
  // as<T> returns the widget placed for a column, typed as that field's box.
  auto* pis = form.page.as<MaskedEdit>(store::vinc::CoPisPasepEmpregado);
  auto* indicador = form.page.as<RadioGroup>(store::vinc::InDeficienteFisico);

  focusAndSettle(pis);
  QTest::keyClick(pis, Qt::Key_Tab);  // empty: nothing said
  QCoreApplication::processEvents();
  QCOMPARE(ui_.shown.size(), 0);

  focusAndSettle(pis);
  // With a wrong check digit, the PIS critic's own message appears and the focus stays in the box.
  QTest::keyClicks(pis, QStringLiteral("12345678901"));  // a wrong check digit
  QTest::keyClick(pis, Qt::Key_Tab);
  QCoreApplication::processEvents();
  QCOMPARE(ui_.shown.size(), 1);
  QCOMPARE(ui_.shown[0].second, QStringLiteral("PIS inválido."));
  QCOMPARE(QApplication::focusWidget(), pis);

  pis->setDigits(QStringLiteral("12345678919"));
  // The PIS now passes, so the pass stops only at the unanswered indicator, with the indicator
  // critic's message.
  QVERIFY(!form.runSavePass(form.bind));  // the indicator left unanswered
  QCOMPARE(ui_.shown.size(), 2);
  QCOMPARE(ui_.shown[1].second, QStringLiteral("Indicador inválido."));
  // Answering the indicator lets the whole pass succeed with no further message.
  indicador->buttons()[1]->click();
  QVERIFY(form.runSavePass(form.bind));
  QCOMPARE(ui_.shown.size(), 2);

  // A field whose definition names no critic cannot be judged this way.
  QVERIFY_THROWS_EXCEPTION(std::logic_error, form.judgeByItsCritic(form.bind, store::vinc::NoEmpregado));
}

#include "tst_form.moc"
