// The main window: its commands, the declaration-dependent ones, the first activation and the
// useful-information box. Saves a picture of the window and its menus as a test artefact.
#include "app/screens/clearedits.h"
#include "app/screens/mainwindow.h"
#include "app/session.h"
#include "base/sharedvalues.h"
#include "entry/usefulinfobox.h"
#include "store/database.h"
#include "store/declarations.h"
#include "support/scriptedinteraction.h"
#include "ui/helpwindow.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QToolBar>

using namespace paveno;
using namespace paveno::app;

class TstMainWindow : public QObject {
  Q_OBJECT
 private slots:
  // The static counter carries over between tests and data rows, so each run gets a fresh numbered
  // data folder and never reopens an earlier database.
  void init();
  void cleanup();
  void toolBarAndTitle();
  void controlaBotoes_data();
  void controlaBotoes();
  void unbuiltScreensStayDisabled();
  void firstActivation_data();
  void firstActivation();
  void captionOfItsOwnRun();
  void usefulInfoCountdownAndSave();
  void helpFindsEveryTopic();
  void clearEditsReachesNestedBoxes();
  void screenshot();

 private:
  void addEstablishment(const QString& year);
  QTemporaryDir tmp_;
  std::unique_ptr<Session> session_;
};

void TstMainWindow::init() {
  static int n = 0;
  session_ = Session::open(test::makeDataDir(tmp_.path() + QStringLiteral("/") + QString::number(++n)));
}

// Closes the session before the next init opens a new one.
void TstMainWindow::cleanup() { session_.reset(); }

// Inserts an establishment with only year, CNPJ and prefix; its year is what controlaBotoes' rows
// vary.
void TstMainWindow::addEstablishment(const QString& year) {
  store::run(
      session_->db(),
      QStringLiteral("insert into BD8Emp (AnBase, CoCgcCeiEstabelecimento, NuPrefixoEstabelecimento) values (?, ?, ?)"),
      {year, QStringLiteral("00360305000104"), QStringLiteral("00")});
}

void TstMainWindow::toolBarAndTitle() {
  MainWindow w(session_->db());
  // The entries are reached, built and helped as the screen walk checks them
  // (everyMenuEntryIsReachedBuiltAndHelped); the search stays out of sight.
  QVERIFY(!w.command("pesquisa")->isVisible());
  QVERIFY(!w.command("tbPesquisa")->isVisible());

  // Tool bar, left to right, with hints and the import captions.
  QStringList hints;
  for (QAction* a : w.toolBar()->actions()) hints << a->toolTip();
  // The order is the tool bar's left-to-right order. "Consultar  Arquivo do Ano" has two spaces,
  // as the hint is written.
  QCOMPARE(hints, (QStringList{"Nova Declaração", "Abrir Declaração", "Excluir Declaração",
                               "Verificar Inconsistências das Declarações", "Gravar Declaração",
                               "Gravar Retificação da Declaração", "Dados do Responsável pela Declaração Vetu",
                               "Imprimir Declaração / Protocolo de Transmissão", "Importar Arquivo Ano-Base 2007",
                               "Importar Arquivo Ano-Base 2008", "Analisador", "Consultar  Arquivo do Ano",
                               "Transmitir Declaração", "Ajuda do Paveno", "Pesquisa de Satisfação"}));
  QCOMPARE(w.command("tbImportarAtual")->text(), QStringLiteral("200&8"));
  QCOMPARE(w.command("tbImportarAnterior")->text(), QStringLiteral("200&7"));
  w.show();
  // The expected title ends with a space.
  QCOMPARE(w.windowTitle(), QStringLiteral("Paveno2008 - Gerador de Declaração Vetu [Versão: 2008.02.04] "));
}

void TstMainWindow::controlaBotoes_data() {
  QTest::addColumn<QString>("year");
  QTest::addColumn<bool>("enabled");
  // Rows 2008 and 2009 enable the declaration commands; a 2007 establishment alone, or none at
  // all, leaves them disabled.
  QTest::newRow("no establishment") << "" << false;
  QTest::newRow("2008") << "2008" << true;
  QTest::newRow("only 2009") << "2009" << true;
  QTest::newRow("only 2007") << "2007" << false;
}

void TstMainWindow::controlaBotoes() {
  QFETCH(QString, year);
  QFETCH(bool, enabled);
  if (!year.isEmpty()) addEstablishment(year);
  MainWindow w(session_->db());
  // Pretend every screen exists, to see what the data alone decides.
  for (const QString& name : w.commandNames()) w.setOpener(name, [] {});
  w.ControlaBotoes();
  // semDeclaracao is the opposite of the row's expected enabled state.
  QCOMPARE(w.values().semDeclaracao, !enabled);
  for (const QString& name : MainWindow::declarationCommands()) {
    QVERIFY2(w.command(name)->isEnabled() == enabled, qPrintable(name));
  }
  // These commands stay enabled whether or not a declaration exists.
  for (const char* always : {"nova", "importarAtual", "importarAnterior", "analisador", "backupRestaurar",
                             "responsavel", "consulta", "transmitir", "imprimirProtocolo", "indexar", "sair"}) {
    QVERIFY2(w.command(QLatin1String(always))->isEnabled(), always);
  }
}

void TstMainWindow::unbuiltScreensStayDisabled() {
  addEstablishment(QStringLiteral("2008"));
  MainWindow w(session_->db());
  QVERIFY(!w.command("abrir")->isEnabled());  // no screen behind it in this build
  QVERIFY(w.command("sair")->isEnabled());
  QVERIFY(w.command("ajuda")->isEnabled());
  QVERIFY(w.command("tbAjuda")->isEnabled());
  QVERIFY(w.command("informacoes")->isEnabled());
  // The print button has a screen of its own (the choice of what to print), not the menu entry's.
  w.setOpener(QStringLiteral("imprimirDeclaracao"), [] {});
  QVERIFY(w.command("imprimirDeclaracao")->isEnabled());
  QVERIFY(!w.command("tbImprimir")->isEnabled());
}

void TstMainWindow::firstActivation_data() {
  QTest::addColumn<bool>("inDicas");
  QTest::addColumn<int>("shown");
  QTest::newRow("shown") << false << 1;
  QTest::newRow("switched off") << true << 0;
}

void TstMainWindow::firstActivation() {
  QFETCH(bool, inDicas);
  QFETCH(int, shown);
  store::setResponsibleFlag(session_->db(), store::resp::InDicas, inDicas);
  MainWindow w(session_->db());
  QList<bool> calls;
  // Records each call's argument: false for the first activation, true when opened from the help
  // menu.
  w.showUsefulInfo = [&](bool okAtOnce) { calls << okAtOnce; };
  w.show();
  w.activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&w));
  // QTRY because the call comes from the activation event, after show returns.
  QTRY_COMPARE(calls.size(), shown);
  if (shown) {
    QCOMPARE(calls[0], false);
  }
  // Once per run only.
  w.setWindowState(Qt::WindowMinimized);
  w.showNormal();
  w.activateWindow();
  // The short wait lets any further activation event arrive before the count is checked.
  QTest::qWait(20);
  QCOMPARE(calls.size(), shown);
  // The help menu opens it even when switched off, with Ok enabled at once.
  w.command("informacoes")->trigger();
  QCOMPARE(calls.size(), shown + 1);
  QCOMPARE(calls.last(), true);
}

// The run's values are the window's own, as the start-up gave them: two windows given different
// values each show theirs, which values kept in one place for the whole program could not.
void TstMainWindow::captionOfItsOwnRun() {
  SharedValues production;
  production.versao = QStringLiteral("2008.01.01");
  SharedValues development;
  development.versao = QStringLiteral("2008.09.09");
  development.ambiente = kAmbienteDesenvolvimento;
  // Each window takes its own SharedValues, and its caption is built from those.
  MainWindow a(session_->db(), production);
  MainWindow b(session_->db(), development);
  for (MainWindow* w : {&a, &b}) {
    w->showUsefulInfo = [](bool) {};
    w->show();
  }
  QCOMPARE(a.windowTitle(), production.caption());
  QCOMPARE(b.windowTitle(), development.caption());
  QVERIFY(a.windowTitle().contains(QStringLiteral("2008.01.01")));
  QVERIFY(b.windowTitle().contains(QStringLiteral("Desenvolvimento")));
  QCOMPARE(b.values().versao, QStringLiteral("2008.09.09"));
}

void TstMainWindow::usefulInfoCountdownAndSave() {
  entry::UsefulInfoBox box(session_->db(), false);
  QVERIFY(!box.okButton()->isEnabled());
  // Five ticks leave Ok disabled and the sixth enables it. Escape before then does not close the
  // box, so its result stays 0.
  for (int i = 0; i < 5; ++i) box.tick();
  QVERIFY(!box.okButton()->isEnabled());
  QTest::keyClick(&box, Qt::Key_Escape);  // cannot be dismissed before the countdown ends
  QCOMPARE(box.result(), 0);
  box.tick();
  QVERIFY(box.okButton()->isEnabled());
  box.dontShowAgain()->setChecked(true);
  box.okButton()->click();
  // Ticking "don't show again" and pressing Ok stores the InDicas flag; a new box opened with true
  // then has Ok enabled at once and the box ticked.
  QVERIFY(store::responsibleFlag(session_->db(), store::resp::InDicas));

  entry::UsefulInfoBox again(session_->db(), true);
  QVERIFY(again.okButton()->isEnabled());
  QVERIFY(again.dontShowAgain()->isChecked());
  QCOMPARE(entry::UsefulInfoBox::textLines().size(), 14);
}

void TstMainWindow::helpFindsEveryTopic() {
  HelpWindow help(QStringLiteral(PAVENO_SOURCE_DIR "/help"));
  // Every listed context id maps to a URL with fragment ctx-<id> and opens to non-empty text; an
  // unknown id such as 123456 falls back to the contents page.
  for (int context :
       {1, 10, 831, 903, 886, 908, 905, 890, 933, 904, 895, 898, 899, 900, 902, 906, 896, 897, 907, 909}) {
    const QUrl url = help.topicUrl(context);
    QVERIFY2(url.fragment() == QStringLiteral("ctx-%1").arg(context), qPrintable(url.toString()));
    help.open(url);
    QVERIFY(!help.browser()->toPlainText().isEmpty());
  }
  QCOMPARE(help.topicUrl(123456), help.contentsUrl());
}

void TstMainWindow::clearEditsReachesNestedBoxes() {
  QWidget page;
  auto* outer = new QLineEdit(QStringLiteral("a"), &page);
  auto* group = new QWidget(&page);
  auto* inner = new QLineEdit(QStringLiteral("b"), group);
  // The inner edit sits in a child widget, so clearing must reach nested widgets and not only the
  // page's direct children.
  limparEdicoes(&page);
  QVERIFY(outer->text().isEmpty());
  QVERIFY(inner->text().isEmpty());
}

void TstMainWindow::screenshot() {
  MainWindow w(session_->db());
  w.resize(1000, 640);
  w.show();
  QVERIFY(QTest::qWaitForWindowExposed(&w));
  QList<QPixmap> parts{w.grab()};
  QList<QMenu*> menus;
  for (QAction* a : w.menuBar()->actions()) {
    if (a->menu()) menus << a->menu();
  }
  // An index loop is used because submenus are appended while looping, so they are scanned in turn
  // and menus at any depth are reached.
  for (int i = 0; i < menus.size(); ++i) {
    for (QAction* a : menus[i]->actions()) {
      if (a->menu()) menus << a->menu();
    }
  }
  int width = parts[0].width();
  int height = parts[0].height();
  QList<QPixmap> menuShots;
  for (QMenu* m : menus) {
    // The menus have never been popped up; polishing and adjusting their size first makes the grab
    // show them at their real size.
    m->ensurePolished();
    m->adjustSize();
    menuShots << m->grab();
  }
  int x = 0;
  int rowHeight = 0;
  int menusWidth = 0;
  // The sheet puts the window on top and the menus in one row below it, 6 px apart, with 10 px
  // above and below the row. For example, a 1000 x 640 window with menus 200 and 150 wide gives a
  // sheet 1000 wide and 640 + rowHeight + 20 high.
  for (const QPixmap& p : menuShots) {
    rowHeight = qMax(rowHeight, p.height());
    menusWidth += p.width() + 6;
  }
  width = qMax(width, menusWidth);
  QPixmap sheet(width, height + rowHeight + 20);
  sheet.fill(Qt::white);
  QPainter painter(&sheet);
  painter.drawPixmap(0, 0, parts[0]);
  for (const QPixmap& p : menuShots) {
    painter.drawPixmap(x, height + 10, p);
    x += p.width() + 6;
  }
  painter.end();
  // PAVENO_ARTIFACTS, when set, overrides the build folder's artifacts folder.
  QString dir = qEnvironmentVariable("PAVENO_ARTIFACTS");
  if (dir.isEmpty()) dir = QStringLiteral(PAVENO_BUILD_DIR "/artifacts");
  QDir().mkpath(dir);
  QVERIFY(sheet.save(dir + QStringLiteral("/main_window.png")));
}

QTEST_MAIN(TstMainWindow)
#include "tst_mainwindow.moc"
