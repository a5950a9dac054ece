// The "Indexar Arquivos" screen and the "Sobre o PAVENO" box, driven offscreen.
#include "app/screens/aboutbox.h"
#include "app/screens/reindexscreen.h"
#include "app/upkeep.h"
#include "base/sharedvalues.h"
#include "store/database.h"
#include "store/indexes.h"
#include "support/scriptedinteraction.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace paveno;
using namespace paveno::app;
using paveno::test::ScriptedInteraction;

// Each slot builds its own screen and ScriptedInteraction, which records every dialog the screen
// shows in its shown list as kind and text.
class TstUpkeepScreens : public QObject {
  Q_OBJECT
 private slots:
  void reindexScreenTexts();
  void reindexSucceeds();
  void reindexBusyTable();
  void reindexSize_data();
  void reindexSize();
  void credits_data();
  void credits();
  void creditsScroll();
};

// The folder does not exist because Start is never clicked: only the texts and the state before a
// run are checked, with the label and bar hidden and the bar sized for 17 steps.
void TstUpkeepScreens::reindexScreenTexts() {
  ScriptedInteraction ui;
  ReindexScreen screen(QStringLiteral("/nowhere"), ui);
  QCOMPARE(screen.windowTitle(), QStringLiteral("Indexar Arquivos"));
  const QString text = screen.findChild<QLabel*>(QStringLiteral("lbTexto"))->text();
  QVERIFY(
      text.startsWith(QStringLiteral("Esta opção deve ser utilizada quando ocorrer interrupções "
                                     "não previstas (queda de\nforça...)")));
  QVERIFY(text.contains(QStringLiteral("cópia de segurança.\n\nClique no botão <Iniciar>")));
  QCOMPARE(screen.startButton()->text(), QStringLiteral("&Iniciar"));
  QCOMPARE(screen.cancelButton()->text(), QStringLiteral("&Cancelar"));
  QCOMPARE(screen.workingLabel()->text(), QStringLiteral("Indexando arquivos ..."));
  QVERIFY(screen.workingLabel()->isHidden());
  QVERIFY(screen.progressBar()->isHidden());
  QCOMPARE(screen.progressBar()->maximum(), 17);
}

// The whole reindex runs inside the click, since every check follows at once: one dialog, Cancel
// disabled, the bar hidden again but left at 17, and the dialog accepted and closed.
void TstUpkeepScreens::reindexSucceeds() {
  QTemporaryDir tmp;
  const QString dir = test::makeDataDir(tmp.path());
  ScriptedInteraction ui;
  ReindexScreen screen(dir, ui);
  screen.show();
  QTest::mouseClick(screen.startButton(), Qt::LeftButton);
  QCOMPARE(ui.shown, (QList<QPair<DialogKind, QString>>{{DialogKind::Warning, "Arquivos indexados com sucesso."}}));
  QVERIFY(!screen.cancelButton()->isEnabled());
  QVERIFY(screen.progressBar()->isHidden());
  QCOMPARE(screen.progressBar()->value(), 17);
  QCOMPARE(screen.result(), int(QDialog::Accepted));
  QVERIFY(!screen.isVisible());
}

// A second connection holds a write lock on referencia.db for the whole click, so the reindex
// cannot take it; the screen then shows two messages and closes.
void TstUpkeepScreens::reindexBusyTable() {
  QTemporaryDir tmp;
  const QString dir = test::makeDataDir(tmp.path());
  {
    QSqlDatabase holder = store::openForMaintenance(dir + QStringLiteral("/referencia.db"), QStringLiteral("holder"));
    // BEGIN IMMEDIATE takes the write lock at once rather than at the first write; finish() ends
    // the statement, not the transaction.
    store::run(holder, QStringLiteral("BEGIN IMMEDIATE")).finish();
    ScriptedInteraction ui;
    ReindexScreen screen(dir, ui);
    screen.show();
    QTest::mouseClick(screen.startButton(), Qt::LeftButton);
    QCOMPARE(ui.shown.size(), 2);
    QVERIFY(ui.shown[0].second.startsWith(QStringLiteral("Nenhum usuário pode estar usando o sistema: \"")));
    QCOMPARE(ui.shown[1],
             qMakePair(DialogKind::Warning,
                       QStringLiteral("Arquivos com problemas. Reinstale novamente o sistema PAVENO2008.")));
    QVERIFY(!screen.isVisible());
    // The lock is released while holder and the screen still exist; closeDatabase comes after the
    // block, once no QSqlDatabase handle to the connection is alive.
    store::run(holder, QStringLiteral("ROLLBACK")).finish();
  }
  store::closeDatabase(QStringLiteral("holder"));
}

// At 800x600 the size stays 630x350. At 1024x768 both sides grow by 1024/800 and drop the
// fraction: 630 × 1.28 = 806.4 → 806 and 350 × 1.28 = 448. Above that they grow by 4/3: 840 and
// 466.67 → 466.
void TstUpkeepScreens::reindexSize_data() {
  QTest::addColumn<QSize>("screen");
  QTest::addColumn<QSize>("size");
  QTest::newRow("800 keeps the design") << QSize(800, 600) << QSize(630, 350);
  QTest::newRow("1024 scales like the main window") << QSize(1024, 768) << QSize(806, 448);
  QTest::newRow("wider than 1024") << QSize(1280, 1024) << QSize(840, 466);
}

void TstUpkeepScreens::reindexSize() {
  QFETCH(QSize, screen);
  QFETCH(QSize, size);
  QCOMPARE(ReindexScreen::sizeFor(screen), size);
}

void TstUpkeepScreens::credits_data() {
  QTest::addColumn<QString>("typed");  // upper case: with Ctrl held; lower case: without
  QTest::addColumn<bool>("started");
  QTest::newRow("the name") << "PAVENO" << true;
  QTest::newRow("wrong letter restarts") << "PAXPAVENO" << true;
  QTest::newRow("wrong P counts as the first letter") << "PAVPAVENO" << true;
  QTest::newRow("repeated P") << "PPAVENO" << true;
  QTest::newRow("not finished") << "PAVEN" << false;
  QTest::newRow("letter without Ctrl") << "PAVEnO" << false;
  // After X the match is lost, and A alone is not a first letter, so the later letters never
  // complete it.
  QTest::newRow("restart lost the A") << "PAXAVENO" << false;
}

// Each upper-case character is sent as its letter key with Ctrl and each lower-case one without;
// once the run starts, the credits line shows and the picture takes a 161x209 pixmap at (16, 96).
void TstUpkeepScreens::credits() {
  QFETCH(QString, typed);
  QFETCH(bool, started);
  AboutBox box{SharedValues{}};
  box.show();
  for (QChar c : typed) {
    const bool ctrl = c.isUpper();
    QTest::keyClick(&box, char(c.toUpper().toLatin1()), ctrl ? Qt::ControlModifier : Qt::NoModifier);
  }
  QCOMPARE(box.creditsRunning(), started);
  QCOMPARE(box.creditsLine()->isVisible(), started);
  if (started) {
    QCOMPARE(box.picture()->geometry(), QRect(16, 96, 161, 209));
    QCOMPARE(box.picture()->pixmap().size(), QSize(161, 209));
  }
}

// The build line must be Build followed by a date in two, two and four digits. Each scrollCredits
// call moves the first character to the end, and the label mirrors the text.
void TstUpkeepScreens::creditsScroll() {
  AboutBox box{SharedValues{}};
  box.show();
  QCOMPARE(box.windowTitle(), QStringLiteral("Sobre o PAVENO"));
  QVERIFY(box.buildLine()->text().contains(QRegularExpression(QStringLiteral("^Build \\d\\d/\\d\\d/\\d{4}$"))));
  QCOMPARE(box.environmentLine()->text(), QString());  // production build
  // A QByteArray built from a literal stops at its NUL, so only the six letters are sent, each
  // with Ctrl.
  for (char c : QByteArray("PAVENO")) QTest::keyClick(&box, c, Qt::ControlModifier);
  const QString start = box.creditsText();
  QVERIFY(
      start.startsWith(QString(63, u' ') + QStringLiteral("PAVENO - Gerador de Declaração VETU - Versão 2008.02.04")));
  box.scrollCredits();
  QCOMPARE(box.creditsText(), start.mid(1) + start.front());
  QCOMPARE(box.creditsLine()->text(), box.creditsText());
}

QTEST_MAIN(TstUpkeepScreens)
#include "tst_upkeepscreens.moc"
