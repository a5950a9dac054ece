// The analyser wizard: a clean file recorded again with this program's trailer, a faulty file
// stopped at its structure, Cancel during the analysis, and a file with errors moved into the
// declaration through the import.
#include "analysis/filescreenfixture.h"
#include "analysis/screens/analyserwizard.h"
#include "analysis/screens/filescreens.h"
#include "app/screens/mainwindow.h"
#include "consult/consultscreens.h"
#include "import/screens/importwizard.h"
#include "platform/filehash.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTimer>

using namespace paveno;
using analysis::AnalyserFileScreen;
using test::FileScreenFixture;

class TstAnalyserWizard : public QObject {
  Q_OBJECT
 private slots:
  void verdicts_data();
  void verdicts();
  void cleanFileRecordedAgain();
  void rectifyingFileNeedsCrea();
  void structuralFaultNeverReachesConsistency();
  void cancelDuringAnalysis();
  void missingFile();
  void errorsLeadToImport();
  void commandsComeAlive();
  void backFromVerdictKeepsTheFileScreen();
  void stepsComeWhereTheLastOneWas();
  void keyboardArrivalChoosesTheDriveShown();
};

void TstAnalyserWizard::verdicts_data() {
  QTest::addColumn<int>("resultado");
  QTest::addColumn<QString>("veredicto");
  QTest::newRow("clean") << 0 << QStringLiteral("3");
  QTest::newRow("warnings") << 1 << QStringLiteral("0");
  QTest::newRow("errors") << 2 << QStringLiteral("1");
  QTest::newRow("both") << 3 << QStringLiteral("2");
}

void TstAnalyserWizard::verdicts() {
  QFETCH(int, resultado);
  QFETCH(QString, veredicto);
  QCOMPARE(analysis::veredicto(resultado), veredicto);
}

// Clean file end to end: the verdict screen first refuses to record with no drive chosen, then
// records on the last drive in its list, and the done screen shows the summary and closes.
void TstAnalyserWizard::cleanFileRecordedAgain() {
  FileScreenFixture f;
  const QString limpo = f.cleanFile();
  QString panel;
  // Runs when the verdict screen opens. The first "&Gravar", with no drive chosen, must make
  // catalogue message 0600 the latest dialog shown, before any drive is picked.
  f.scripts[QStringLiteral("fmAnalis01")] = [&](QDialog& d) {
    auto& v = static_cast<analysis::AnalyserVerdictScreen&>(d);
    panel = v.verdictPanel()->text();
    QVERIFY(FileScreenFixture::screenshot(d, QStringLiteral("fmAnalis01_correto")));
    FileScreenFixture::buttonOf(d, QStringLiteral("&Gravar"))->click();  // no drive yet
    QCOMPARE(f.ui.shown.last().second, f.session->catalogue().find(u"0600")->text);
    v.drives()->setCurrentRow(v.drives()->count() - 1);  // "Drive C:"
    FileScreenFixture::buttonOf(d, QStringLiteral("&Gravar"))->click();
  };
  f.scripts[QStringLiteral("fmAnalis02")] = [&](QDialog& d) {
    QVERIFY(FileScreenFixture::screenshot(d, QStringLiteral("fmAnalis02")));
    FileScreenFixture::buttonOf(d, QStringLiteral("Visualizar &Resumo"))->click();
    FileScreenFixture::buttonOf(d, QStringLiteral("&Fechar"))->click();
  };
  AnalyserFileScreen screen(f.services());
  QVERIFY(FileScreenFixture::screenshot(screen, QStringLiteral("fmAnalis00")));
  screen.pathEdit()->setText(limpo);
  screen.advance();
  // Either "3" or "0" is accepted, which by verdicts_data are results 0 and 1 (clean, or warnings
  // only). The verdict panel text captured in the script is printed on failure.
  QVERIFY2(screen.lastVerdict() == u"3" || screen.lastVerdict() == u"0", qPrintable(panel));
  QCOMPARE(f.opened, (QStringList{QStringLiteral("fmAnalis01"), QStringLiteral("fmAnalis02")}));
  QCOMPARE(f.handedOver.size(), 1);
  // A handed-over entry may carry a '#' suffix. Only the part before the first '#' is the recorded
  // file's path, and its hash must match.
  const QString gravado = f.handedOver.first().section(QLatin1Char('#'), 0, 0);
  QVERIFY(platform::fileHashMatches(gravado));
  QFile arquivo(gravado);
  QVERIFY(arquivo.open(QIODevice::ReadOnly));
  const QByteArray conteudo = arquivo.readAll();
  // The last 552 bytes of the recorded file are taken as the trailer. The checks read single
  // characters at fixed offsets within it.
  const QByteArray trailer = conteudo.right(552);
  QCOMPARE(trailer.at(22), '9');
  QCOMPARE(trailer.at(36), '2');  // origin: recorded from an analysed file
  // Exactly one report is expected, from "Visualizar &Resumo", and its content must not be empty.
  QVERIFY(f.reportsShown.size() == 1 && !f.reportsShown.first().isEmpty());
  QVERIFY(!f.tableExists("te8ProID"));
  // Closing the wizard leaves none of the file's rows behind.
  QVERIFY(!f.tableExists("Te8Emp") && !f.tableExists("Te8Vinc") && !f.tableExists("te8errwa"));
}

// A file patched into a rectification gets an editable creaEdit on the verdict. Recording with it
// empty yields message 3739, and recording after filling it hands over a file whose name contains
// "R.dec".
void TstAnalyserWizard::rectifyingFileNeedsCrea() {
  FileScreenFixture f;
  const QString arquivo = f.cleanFile(1);
  {
    QFile a(arquivo);
    QVERIFY(a.open(QIODevice::ReadWrite));
    // The bytes are patched in place inside a scope, so the QFile is closed and the writes are
    // flushed before the wizard reads the file.
    a.seek(222);
    a.write("120022009");  // rectification indicator and date
    a.seek(371);
    a.write("191234567890");  // the receipt it rectifies
  }
  QStringList mensagens;
  f.scripts[QStringLiteral("fmAnalis01")] = [&](QDialog& d) {
    auto& v = static_cast<analysis::AnalyserVerdictScreen&>(d);
    QVERIFY(v.creaEdit()->isVisibleTo(&d));
    QVERIFY(!v.creaEdit()->isReadOnly());
    v.drives()->setCurrentRow(v.drives()->count() - 1);
    FileScreenFixture::buttonOf(d, QStringLiteral("&Gravar"))->click();
    // Captures the message the first "&Gravar" raises while creaEdit is still empty. The second
    // click, after filling it, is expected to record.
    mensagens << f.ui.shown.last().second;
    QVERIFY(FileScreenFixture::screenshot(d, QStringLiteral("fmAnalis01_retificacao")));
    v.creaEdit()->setText(QStringLiteral("191234567890"));
    FileScreenFixture::buttonOf(d, QStringLiteral("&Gravar"))->click();
  };
  f.scripts[QStringLiteral("fmAnalis02")] = [](QDialog& d) {
    FileScreenFixture::buttonOf(d, QStringLiteral("&Fechar"))->click();
  };
  AnalyserFileScreen screen(f.services());
  screen.pathEdit()->setText(arquivo);
  screen.advance();
  QVERIFY2(screen.lastVerdict() == u"3" || screen.lastVerdict() == u"0", qPrintable(screen.lastVerdict()));
  QCOMPARE(mensagens, QStringList{f.session->catalogue().find(u"3739")->text});
  QCOMPARE(f.handedOver.size(), 1);
  QVERIFY(f.handedOver.first().contains(QStringLiteral("R.dec")));
}

// A trailer count that disagrees with the records stops the analysis on the fault panel. No
// te8errwa table is created, no verdict screen opens, and the cancel button becomes "&Fechar".
void TstAnalyserWizard::structuralFaultNeverReachesConsistency() {
  FileScreenFixture f;
  test::DeclarationBuilder b = test::DeclarationBuilder::simples(2);
  b.colocar(5, 30, "000009");  // the trailer declares nine links
  AnalyserFileScreen screen(f.services());
  screen.pathEdit()->setText(f.write(b));
  screen.advance();
  QCOMPARE(screen.panel(), int(AnalyserFileScreen::kFault));
  QCOMPARE(screen.cancelButton()->text(), QStringLiteral("&Fechar"));
  QVERIFY(screen.backButton()->isEnabled());
  QVERIFY(!f.tableExists("te8errwa"));
  QVERIFY(f.opened.isEmpty());
  QVERIFY(FileScreenFixture::screenshot(screen, QStringLiteral("fmAnalis00_erro")));
  screen.faultReportButton()->click();
  QCOMPARE(f.reportsShown.size(), 1);
  // The fault report opened from the fault panel is expected to cite message 1920.
  QVERIFY(f.reportsShown.first().contains(QStringLiteral("1920")));
  // Going back returns to the choice panel with the structure progress bar reset to 0.
  screen.backButton()->click();
  QCOMPARE(screen.panel(), int(AnalyserFileScreen::kChoice));
  QCOMPARE(screen.structureBar()->value(), 0);
}

void TstAnalyserWizard::cancelDuringAnalysis() {
  FileScreenFixture f;
  // cancelAfterProgress and the queued "mrYes" answer drive the cancel path through the fixture's
  // UI during the analysis of a 40-link file.
  f.ui.cancelAfterProgress = 1;
  f.ui.answers = {QStringLiteral("mrYes")};
  AnalyserFileScreen screen(f.services());
  screen.pathEdit()->setText(f.write(test::DeclarationBuilder::simples(40)));
  screen.advance();
  // After cancelling, the wizard is back on the choice panel with the path cleared, no screen
  // opened and no Te8Emp table left.
  QCOMPARE(screen.panel(), int(AnalyserFileScreen::kChoice));
  QVERIFY(screen.pathEdit()->text().isEmpty());
  QVERIFY(f.opened.isEmpty());
  QVERIFY(!f.tableExists("Te8Emp"));
}

// A path that does not exist shows exactly one warning and leaves the choice panel in place. Only
// the start of the message text is compared.
void TstAnalyserWizard::missingFile() {
  FileScreenFixture f;
  AnalyserFileScreen screen(f.services());
  screen.pathEdit()->setText(f.tmp.filePath(QStringLiteral("nao_existe.dec")));
  screen.advance();
  QCOMPARE(screen.panel(), int(AnalyserFileScreen::kChoice));
  QCOMPARE(f.ui.shown.size(), 1);
  QCOMPARE(f.ui.shown.first().first, app::DialogKind::Warning);
  QVERIFY(f.ui.shown.first().second.startsWith(QStringLiteral("O arquivo especificado não existe.")));
}

void TstAnalyserWizard::errorsLeadToImport() {
  FileScreenFixture f;
  test::DeclarationBuilder b;
  b.responsavel();
  // The establishment carries CoMunicipio 9999999, and the verdict must be "1" or "2", which by
  // verdicts_data are the results with errors.
  b.estabelecimento(test::kCnpj, QStringLiteral("01"), true,
                    {{QStringLiteral("CoMunicipio"), QStringLiteral("9999999")}});
  b.vinculo(QStringLiteral("12345678900")).trailer();
  // With errors "&Gravar" stays disabled. The error report and "C&orrigir no Paveno" lead on to
  // the rules screen and then the import wizard, in that order.
  f.scripts[QStringLiteral("fmAnalis01")] = [&](QDialog& d) {
    QVERIFY(FileScreenFixture::screenshot(d, QStringLiteral("fmAnalis01_erros")));
    QVERIFY(!FileScreenFixture::buttonOf(d, QStringLiteral("&Gravar"))->isEnabled());
    FileScreenFixture::buttonOf(d, QStringLiteral("Relatório &Erros"))->click();
    FileScreenFixture::buttonOf(d, QStringLiteral("C&orrigir no Paveno"))->click();
  };
  f.scripts[QStringLiteral("fmAnalisRegras")] = [&](QDialog& d) {
    QVERIFY(FileScreenFixture::screenshot(d, QStringLiteral("fmAnalisRegras")));
    FileScreenFixture::buttonOf(d, QStringLiteral("C&onfirma"))->click();
  };
  // The import wizard starts on its choice page listing one entry. Selecting all and concluding
  // must reach kDone before it is closed.
  f.scripts[QStringLiteral("fmImportacao")] = [&](QDialog& d) {
    auto& w = static_cast<importacao::ImportWizard&>(d);
    QCOMPARE(w.page(), int(importacao::ImportWizard::kChoice));
    QCOMPARE(w.list()->count(), 1);
    w.selectAll()->click();
    w.conclude();
    QCOMPARE(w.page(), int(importacao::ImportWizard::kDone));
    w.button(QStringLiteral("&Fechar"))->click();
  };
  AnalyserFileScreen screen(f.services());
  screen.pathEdit()->setText(f.write(b));
  screen.advance();
  QVERIFY2(screen.lastVerdict() == u"1" || screen.lastVerdict() == u"2", qPrintable(screen.lastVerdict()));
  QCOMPARE(f.opened, (QStringList{QStringLiteral("fmAnalis01"), QStringLiteral("fmAnalisRegras"),
                                  QStringLiteral("fmImportacao")}));
  QCOMPARE(f.reportsShown.size(), 1);
  // The import must leave exactly one BD8Vinc row with AnBase '2008'.
  QSqlQuery q = store::run(f.db(), QStringLiteral("select count(*) from BD8Vinc where AnBase = '2008'"));
  QVERIFY(q.next());
  QCOMPARE(q.value(0).toInt(), 1);
}

// The four commands start disabled on a bare main window. After both attach calls they are
// enabled, and so is tbAnalisador.
void TstAnalyserWizard::commandsComeAlive() {
  FileScreenFixture f;
  app::MainWindow w(f.db());
  const QStringList comandos{QStringLiteral("analisador"), QStringLiteral("importarAnterior"),
                             QStringLiteral("importarAtual"), QStringLiteral("consulta")};
  for (const QString& c : comandos) QVERIFY(!w.command(c)->isEnabled());
  // attachConsultScreens takes the services returned by attachFileScreens, so the two calls must
  // run in this order.
  const ui::FileScreenServices files = analysis::attachFileScreens(w, *f.session, *f.reference);
  consult::attachConsultScreens(w, files);
  for (const QString& c : comandos) QVERIFY2(w.command(c)->isEnabled(), qPrintable(c));
  QVERIFY(w.command(QStringLiteral("tbAnalisador"))->isEnabled());
}

// With real modal loops: "< &Voltar" on the verdict comes back to the file screen, still running.
void TstAnalyserWizard::backFromVerdictKeepsTheFileScreen() {
  FileScreenFixture f;
  const QString limpo = f.cleanFile(1);
  ui::FileScreenServices s = f.services();
  QStringList visto;
  // Replaces exec so each dialog opened through the services runs a real modal loop. A zero timer
  // clicks "< &Voltar" once that loop is running.
  s.exec = [](QDialog& d) {
    QTimer::singleShot(0, &d, [&d] { FileScreenFixture::buttonOf(d, QStringLiteral("< &Voltar"))->click(); });
    return d.exec();
  };
  AnalyserFileScreen screen(s);
  // The outer timer runs inside screen.exec() and starts the analysis. The inner timer is queued
  // after the click returns, so it runs once the verdict has closed. It records whether the file
  // screen is still visible and then cancels it, which ends exec.
  QTimer::singleShot(0, &screen, [&] {
    screen.pathEdit()->setText(limpo);
    screen.advanceButton()->click();
    QTimer::singleShot(0, &screen, [&] {
      visto << (screen.isVisible() ? QStringLiteral("aberta") : QStringLiteral("fechada"));
      screen.cancelButton()->click();
    });
  });
  screen.exec();
  // Exactly one entry, "aberta", proves the file screen stayed open after the verdict returned.
  QCOMPARE(visto, QStringList{QStringLiteral("aberta")});
  QCOMPARE(screen.panel(), int(AnalyserFileScreen::kChoice));
}

// The verdict comes over the file screen and the done screen over the verdict, each at the place
// and size of the one before: the wizard does not jump from step to step.
void TstAnalyserWizard::stepsComeWhereTheLastOneWas() {
  FileScreenFixture f;
  const QString limpo = f.cleanFile();
  QRect verdictAt;
  QRect doneAt;
  f.scripts[QStringLiteral("fmAnalis01")] = [&](QDialog& d) {
    auto& v = static_cast<analysis::AnalyserVerdictScreen&>(d);
    // The dialog is shown and exposed here so its geometry is the one the window system gave it,
    // not an unshown default.
    d.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    verdictAt = d.geometry();
    v.drives()->setCurrentRow(v.drives()->count() - 1);
    FileScreenFixture::buttonOf(d, QStringLiteral("&Gravar"))->click();
    d.hide();
  };
  f.scripts[QStringLiteral("fmAnalis02")] = [&](QDialog& d) {
    d.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    doneAt = d.geometry();
    FileScreenFixture::buttonOf(d, QStringLiteral("&Fechar"))->click();
  };
  AnalyserFileScreen screen(f.services());
  screen.show();
  QVERIFY(QTest::qWaitForWindowExposed(&screen));
  // The 37, 23 offset moves the screen away from where it first opened. Equal geometries then show
  // that the next steps follow the screen rather than reopening at their own place.
  screen.move(screen.pos() + QPoint(37, 23));  // moved by the person
  const QRect fileAt = screen.geometry();
  screen.pathEdit()->setText(limpo);
  screen.advance();
  QCOMPARE(f.opened, (QStringList{QStringLiteral("fmAnalis01"), QStringLiteral("fmAnalis02")}));
  QCOMPARE(verdictAt, fileAt);
  QCOMPARE(doneAt, fileAt);
}

// A list that shows a drive as the chosen one has it chosen: the keyboard's arrival on the drive
// list marks its first drive, and "&Gravar" records there instead of asking for a drive (0600).
void TstAnalyserWizard::keyboardArrivalChoosesTheDriveShown() {
  FileScreenFixture f;
  const QString limpo = f.cleanFile();
  QStringList shownOnVerdict;
  bool selected = false;
  f.scripts[QStringLiteral("fmAnalis01")] = [&](QDialog& d) {
    auto& v = static_cast<analysis::AnalyserVerdictScreen&>(d);
    d.show();
    d.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&d));
    // Focus is given with TabFocusReason to imitate keyboard arrival. The test then reads whether
    // the current item is also selected.
    v.drives()->setFocus(Qt::TabFocusReason);
    QVERIFY(v.drives()->hasFocus());
    QVERIFY(v.drives()->currentItem());
    selected = v.drives()->currentItem()->isSelected();
    // Counting starts from before the click, so only the messages raised by this "&Gravar" are
    // collected.
    const qsizetype before = f.ui.shown.size();
    FileScreenFixture::buttonOf(d, QStringLiteral("&Gravar"))->click();
    for (qsizetype i = before; i < f.ui.shown.size(); ++i) shownOnVerdict << f.ui.shown.at(i).second;
    d.hide();
  };
  f.scripts[QStringLiteral("fmAnalis02")] = [](QDialog& d) {
    FileScreenFixture::buttonOf(d, QStringLiteral("&Fechar"))->click();
  };
  AnalyserFileScreen screen(f.services());
  screen.pathEdit()->setText(limpo);
  screen.advance();
  QVERIFY(selected);
  // None of the collected messages may be message 0600. All of them are joined with '|' on
  // failure.
  QVERIFY2(!shownOnVerdict.contains(f.session->catalogue().find(u"0600")->text), qPrintable(shownOnVerdict.join(u'|')));
  QCOMPARE(f.opened, (QStringList{QStringLiteral("fmAnalis01"), QStringLiteral("fmAnalis02")}));
}

// QTEST_MAIN builds the application and runs every private slot. The .moc include is needed
// because the Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(TstAnalyserWizard)
#include "tst_analyserwizard.moc"
