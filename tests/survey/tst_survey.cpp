// The satisfaction survey: the marks and their stored characters, loading a stored code back,
// the refusal of a mark off the scale, the move to the second page, and Ok writing the code
// (into a new row when the responsible table is empty).
#include "app/screens/mainwindow.h"
#include "backup/screens/utilitycommands.h"
#include "entry/entryfixture.h"
#include "survey/screens/surveyscreen.h"
#include "survey/survey.h"

#include <QAction>
#include <QPushButton>
#include <QTabWidget>

using namespace paveno;
using namespace paveno::test;

class TstSurvey : public QObject {
  Q_OBJECT
 private slots:
  // Each test gets a fresh fixture and drops it in cleanup, so BD8Resp starts empty every time.
  void init() { fx_ = std::make_unique<EntryFixture>(); }
  void cleanup() { fx_.reset(); }
  void codec_data();
  void codec();
  void loadsTheStoredCode();
  void screenMainPath();
  void cancelWritesNothing();
  void commandsOfTheMainWindow();

 private:
  QString stored() {
    QSqlQuery q = store::run(fx_->session->db(), QStringLiteral("select NuRespostaPesquisa from BD8Resp"));
    return q.next() ? q.value(0).toString() : QStringLiteral("<none>");
  }
  std::unique_ptr<EntryFixture> fx_;
};

// Rows give what is typed, the single character stored and the text shown back: "5" and "05" both
// store '5' and show "05", 10 stores 'A', 77 stores 'X', blank and "00" both store 'B' and show
// blank, and 11 and 50 are refused.
void TstSurvey::codec_data() {
  QTest::addColumn<QString>("typed");
  QTest::addColumn<QString>("stored");  // empty: refused
  QTest::addColumn<QString>("shown");
  QTest::newRow("5") << "5"
                     << "5"
                     << "05";
  QTest::newRow("05") << "05"
                      << "5"
                      << "05";
  QTest::newRow("10") << "10"
                      << "A"
                      << "10";
  QTest::newRow("77") << "77"
                      << "X"
                      << "77";
  QTest::newRow("empty") << ""
                         << "B"
                         << "";
  QTest::newRow("00") << "00"
                      << "B"
                      << "";
  QTest::newRow("11") << "11"
                      << ""
                      << "";
  QTest::newRow("50") << "50"
                      << ""
                      << "";
}

void TstSurvey::codec() {
  QFETCH(QString, typed);
  QFETCH(QString, stored);
  QFETCH(QString, shown);
  const std::optional<QChar> c = survey::codificaResposta(typed);
  QCOMPARE(c.has_value(), !stored.isEmpty());
  if (c) {
    QCOMPARE(QString(*c), stored);
    QCOMPARE(survey::exibeResposta(*c), shown);
  }
}

void TstSurvey::loadsTheStoredCode() {
  store::Record resp(store::bd8Resp());
  // Twenty-two characters: the first five come back as 01, 02, 10, 77 and blank, and the seventeen
  // 'B's behind them are blank questions.
  resp.set(store::resp::NuRespostaPesquisa, QStringLiteral("12AXB") + QString(17, QLatin1Char('B')));
  store::insertRecord(fx_->session->db(), resp);
  survey::SurveyScreen screen(fx_->services());
  QVERIFY(showActive(&screen));
  QStringList shown;
  for (int n = 1; n <= 5; ++n) shown << screen.question(n)->digits();
  QCOMPARE(shown, (QStringList{"01", "02", "10", "77", ""}));
  QCOMPARE(screen.pages()->currentIndex(), 0);
  QCOMPARE(QApplication::focusWidget(), screen.question(1));
}

void TstSurvey::screenMainPath() {
  survey::SurveyScreen screen(fx_->services());
  QVERIFY(showActive(&screen));
  QVERIFY(saveScreenshot(&screen, QStringLiteral("survey_atendimento")));
  // Return pads the mark to two digits and moves the focus to the next question.
  typeInto(screen.question(1), QStringLiteral("5"));
  QTest::keyClick(screen.question(1), Qt::Key_Return);
  settle();
  QCOMPARE(screen.question(1)->digits(), QStringLiteral("05"));
  QCOMPARE(QApplication::focusWidget(), screen.question(2));
  // 50 is off the scale, so leaving the box by Down brings up the invalid-value message once and
  // keeps the focus on question 2.
  typeInto(screen.question(2), QStringLiteral("50"));
  QTest::keyClick(screen.question(2), Qt::Key_Down);
  settle();
  QCOMPARE(fx_->ui.shown.size(), 1);
  QCOMPARE(fx_->ui.shown.first().second, survey::kMsgValorInvalido);
  QCOMPARE(QApplication::focusWidget(), screen.question(2));
  typeInto(screen.question(2), QStringLiteral("10"));
  // Return on question 11 turns to the second page with question 12 focused; Up from 12 crosses
  // back to 11.
  typeInto(screen.question(11), QStringLiteral("77"));
  QTest::keyClick(screen.question(11), Qt::Key_Return);
  settle();
  QCOMPARE(screen.pages()->currentIndex(), 1);
  QCOMPARE(QApplication::focusWidget(), screen.question(12));
  QVERIFY(saveScreenshot(&screen, QStringLiteral("survey_paveno")));
  QTest::keyClick(screen.question(12), Qt::Key_Up);
  settle();
  QCOMPARE(QApplication::focusWidget(), screen.question(11));
  // Nothing reaches the table before Ok.
  QCOMPARE(stored(), QStringLiteral("<none>"));
  // Ok stores one character per question: '5' for question 1, 'A' for 10 in question 2, eight
  // 'B's, 'X' for 77 in question 11 and eleven more 'B's.
  QVERIFY(screen.ok());
  // An empty responsible table gets a row holding only the answers.
  QCOMPARE(stored(), QStringLiteral("5ABBBBBBBBXBBBBBBBBBBB"));
  // The new row holds an empty responsible name and no other row was added.
  QCOMPARE(fx_->count(QStringLiteral("select count(*) from BD8Resp where NoResponsavelArquivo = ''")), 1);
  QVERIFY(!screen.isVisible());
}

void TstSurvey::cancelWritesNothing() {
  survey::SurveyScreen screen(fx_->services());
  QVERIFY(showActive(&screen));
  // Cancel closes the screen with a mark typed and leaves the table empty.
  typeInto(screen.question(1), QStringLiteral("9"));
  screen.cancelButton()->click();
  QVERIFY(!screen.isVisible());
  QCOMPARE(stored(), QStringLiteral("<none>"));
}

void TstSurvey::commandsOfTheMainWindow() {
  app::MainWindow window(fx_->session->db());
  backup::attachUtilityCommands(window, *fx_->session, *fx_->reference);
  // The survey's entries stay hidden in this build.
  QVERIFY(!window.command(QStringLiteral("pesquisa"))->isVisible());
  QVERIFY(!window.command(QStringLiteral("tbPesquisa"))->isVisible());
  // Restoring is offered even with no declaration in the folder.
  QVERIFY(window.command(QStringLiteral("backupRestaurar"))->isEnabled());
  // A backup needs a declaration to copy.
  QVERIFY(!window.command(QStringLiteral("backupGravar"))->isEnabled());
  fx_->addEstablishment({{"AnBase", "2008"}, {"CoCgcCeiEstabelecimento", kCnpj}, {"NuPrefixoEstabelecimento", "00"}});
  // With an establishment added, the commands' states are worked out again before backupGravar is
  // checked.
  window.ControlaBotoes();
  QVERIFY(window.command(QStringLiteral("backupGravar"))->isEnabled());
}

QTEST_MAIN(TstSurvey)
#include "tst_survey.moc"
