// The recording, rectification and verification wizards driven through their screens: the
// refusals of each step, the generation date and the CREA, errors that block and warnings that
// do not, the interrupted recording, the several-files warning, and complete runs whose files
// the structure analyser and the consistency check accept.
#include "analysis/analiseestrutura.h"
#include "app/screens/mainwindow.h"
#include "app/session.h"
#include "base/sharedvalues.h"
#include "consistency/engine.h"
#include "consistency/screens/verificationwizard.h"
#include "declfile/screens/recordingwizard.h"
#include "store/database.h"
#include "store/record.h"
#include "store/referencedata.h"
#include "support/cleandeclaration.h"
#include "support/scriptedinteraction.h"
#include "ui/fields.h"
#include "ui/preview.h"
#include "ui/previewwindow.h"
#include "ui/qtinteraction.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

using namespace paveno;
using ui::WizardMove;

namespace {

using Script = std::function<void(QDialog&)>;

// Three passes of the event loop let deferred work run before a check: show and hide events,
// queued slots, and anything those post in turn. One pass can leave events that were posted while
// it ran.
void settle() {
  for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
}

// Writes a PNG of the widget into the folder named by PAVENO_ARTIFACTS, or into the build tree's
// artifacts folder when that variable is unset. The folder is created first, and a failed save is
// not reported.
void saveShot(QWidget* w, const QString& name) {
  QString dir = qEnvironmentVariable("PAVENO_ARTIFACTS");
  if (dir.isEmpty()) dir = QStringLiteral(PAVENO_BUILD_DIR "/artifacts");
  QDir().mkpath(dir);
  w->grab().save(dir + QLatin1Char('/') + name + QStringLiteral(".png"));
}

// The default type lets calls that only pass a name look up a button. findChild searches all
// descendants and returns null when no child has that name and type.
template <class W = QPushButton>
W* child(const QObject* screen, const char* name) {
  return screen->findChild<W*>(QLatin1String(name));
}

// Refuses a missing or disabled button instead of clicking nothing, because click() on a disabled
// button does nothing. QVERIFY2 only returns from this helper, so the failure is recorded and the
// caller goes on.
void press(const QObject* screen, const char* name) {
  QPushButton* b = child(screen, name);
  QVERIFY2(b, name);
  QVERIFY2(b->isEnabled(), name);
  b->click();
  settle();
}

// The scripted answers, and a hook that acts while a run reports its progress (the person
// pressing Cancel in the middle of it).
struct TestUi : test::ScriptedInteraction {
  // Runs on every progress report, after the scripted base class has recorded it.
  std::function<void()> onProgress;
  // The base call comes first, so its own bookkeeping of the report is done before the hook can
  // press Cancel.
  void progress(qint64 position, qint64 total) override {
    ScriptedInteraction::progress(position, total);
    if (onProgress) onProgress();
  }
};

// Each test builds its own fixture with a fresh temporary data folder, so no database rows or
// written files carry over between tests.
struct Fixture {
  Fixture() {
    // The session opens on a data folder created inside the temporary directory. Reference data is
    // copied into memory, and out is the folder every medium writes into.
    session = app::Session::open(test::makeDataDir(tmp.path()));
    reference = store::MemoryReference::load(session->referenceDb());
    out = tmp.filePath(QStringLiteral("Transmite"));
  }

  // Every callback captures this, so the fixture must outlive any wizard or screen built from
  // these services.
  ui::WizardServices services() {
    ui::WizardServices s;
    s.entry.db = session->db();
    s.entry.ui = &ui;
    s.entry.catalogue = &session->catalogue();
    s.entry.reference = reference.get();
    s.entry.showHelp = [](int, QWidget*) {};
    s.entry.pick = [](ui::LookupKind, QLineEdit*, QWidget*) {};
    // Stands in for a modal exec. It records the screen's object name, shows the screen,
    // optionally saves a screenshot, runs the script registered for that name and hides the screen
    // again. The wizard then sees whatever result the script left on the dialog.
    s.entry.exec = [this](QDialog& d) {
      screens << d.objectName();
      d.show();
      settle();
      if (!shotPrefix.isEmpty()) saveShot(&d, shotPrefix + QLatin1Char('_') + d.objectName());
      const auto it = scripts.constFind(d.objectName());
      if (it != scripts.cend()) (*it)(d);
      d.hide();
      return d.result();
    };
    // Nothing is previewed. A real report is recorded as 1 and a null report as 0, so tests can
    // count reports and check that none was empty.
    s.showReport = [this](QWidget*, std::unique_ptr<reports::Report> report) { reportsShown << (report ? 1 : 0); };
    // Records the file path and the file count, plus the object name of the window the hand-over
    // came over; an empty name means no window was given.
    s.handOver = [this](QWidget* over, const QString& file, int files) {
      handOvers << QPair<QString, int>(file, files);
      handOverOver << (over ? over->objectName() : QString());
    };
    // Returns the fixture's pdf path, which is empty unless a test sets it.
    s.pdfPath = [this](QWidget*, const QString&) { return pdf; };
    // Whatever drive letter is chosen, files land in the out folder.
    s.medium = [this](QChar letter) { return std::make_unique<platform::FolderMedium>(letter, out, true); };
    s.removableVolumes = [] { return 0; };
    return s;
  }

  // Every call returns the same session connection.
  QSqlDatabase db() const { return session->db(); }

  // A clean declaration of one establishment and n links, and the responsible row unless it is
  // to be keyed on the wizard's screen.
  void declaration(int links, const test::Campos& empChanges = {}, bool responsible = true) {
    // Skipped when a test keys the responsible person on screen, as recordedAndHandedOver does.
    if (responsible) test::insere(db(), store::bd8Resp(), test::responsavelLimpo());
    // The link count is zero-padded to six characters, so 3 becomes "000003".
    test::insere(
        db(), store::bd8Emp(),
        test::com(
            test::com(test::estabelecimentoLimpo(),
                      {{"NuVinculosEstabelecimento", QString::number(links).rightJustified(6, QLatin1Char('0'))}}),
            empChanges));
    // Each link gets its own number, so every row is distinct.
    for (int n = 1; n <= links; ++n) test::insere(db(), store::bd8Vinc(), test::vinculoLimpo(n));
  }

  // Looks the code up in the catalogue and matches any shown message that ends with its text,
  // which allows a prefix in front of it. An unknown code is reported as not shown.
  bool shownCode(const QString& code) const {
    const auto e = session->catalogue().find(code);
    if (!e) return false;
    for (const auto& [kind, text] : ui.shown) {
      if (text.endsWith(e->text)) return true;
    }
    return false;
  }
  // Exact match only, for messages built as whole strings rather than taken from the catalogue.
  bool shownText(const QString& text) const {
    for (const auto& [kind, t] : ui.shown) {
      if (t == text) return true;
    }
    return false;
  }
  // Only .dec files count, sorted by name, so comparisons against a single expected name are
  // stable.
  QStringList files() const { return QDir(out).entryList({QStringLiteral("*.dec")}, QDir::Files, QDir::Name); }
  // Returns an empty array when the file cannot be opened. readLine keeps the line ending, so the
  // fixed offsets below count from the start of the record.
  QByteArray firstLine(const QString& name) const {
    QFile f(out + QLatin1Char('/') + name);
    return f.open(QIODevice::ReadOnly) ? f.readLine() : QByteArray();
  }
  // Builds the state an earlier step would leave, so a single screen can be tested on its own: the
  // establishments for 2008 are listed, all are ticked, and consistency is the verdict value the
  // screen is to show.
  declfile::RecordingState stateFor(bool rectification, int consistency) {
    declfile::RecordingState s;
    s.rectification = rectification;
    s.title = QStringLiteral("Assistente para Gravação");
    s.listed = declfile::establishmentsForRecording(db(), QStringLiteral("2008"));
    s.chosen = QList<bool>(qsizetype(s.listed.size()), true);
    s.consistency = consistency;
    return s;
  }

  // Declared first so it is destroyed last, after the session has closed on the files inside it.
  QTemporaryDir tmp;
  std::unique_ptr<app::Session> session;
  std::unique_ptr<store::MemoryReference> reference;
  // Receives every message, question and progress report from the screens, unless a test
  // substitutes another interaction.
  TestUi ui;
  QString out;
  QString pdf;
  QString shotPrefix;
  // Object names in the order exec showed them, used to tell which screen a run stopped on.
  QStringList screens;
  QList<int> reportsShown;
  QList<QPair<QString, int>> handOvers;
  QStringList handOverOver;  // the window each hand-over came up over
  // Keyed by the dialog's object name, so a screen without an entry is only shown and hidden.
  QHash<QString, Script> scripts;
};

// The responsible person keyed on the wizard's responsible screen, field by field.
void keyResponsible(QDialog& d) {
  namespace resp = store::resp;
  // Generic lambda, so any field descriptor with a name member finds the line edit named after it.
  const auto box = [&d](auto field) { return d.findChild<QLineEdit*>(QString::fromLatin1(field.name)); };
  // The radio group is selected before the identifier is keyed, with the value "1".
  d.findChild<ui::RadioGroup*>(QString::fromLatin1(resp::InInscrResponsavel.name))->setValue(QStringLiteral("1"));
  // Masked fields take bare digits through setDigits, without mask characters.
  static_cast<ui::MaskedEdit*>(box(resp::CoCgcCeiResponsavel))->setDigits(test::kCnpj);
  box(resp::NoResponsavelArquivo)->setText(QStringLiteral("CONTABILIDADE DE TESTES LTDA"));
  box(resp::EdLogradouroRespArquivo)->setText(QStringLiteral("RUA AUGUSTA"));
  // Keyed as "200", it is stored zero-padded as "000200", which recordedAndHandedOver checks.
  box(resp::NuLogradouroRespArquivo)->setText(QStringLiteral("200"));
  box(resp::NoBairroRespArquivo)->setText(QStringLiteral("CENTRO"));
  static_cast<ui::MaskedEdit*>(box(resp::CoCepRespArquivo))->setDigits(QStringLiteral("01310100"));
  // The municipality name is not keyed here, yet recordedAndHandedOver finds a name stored on the
  // saved row.
  static_cast<ui::MaskedEdit*>(box(resp::CoMunicipioRespArquivo))->setDigits(QStringLiteral("3550308"));
  box(resp::NuFoneDDD)->setText(QStringLiteral("11"));
  box(resp::NuFoneAssinante)->setText(QStringLiteral("32224444"));
  box(resp::NoResponsavelDeclaracao)->setText(QStringLiteral("MARIA APARECIDA SOUZA"));
  static_cast<ui::MaskedEdit*>(box(resp::CoCpfResponsavel))->setDigits(QStringLiteral("12345678909"));
}

// Screen 4's recording inputs: drive C and the date.
void fillInputs(QDialog& d, const QString& date, const QString& crea = {}) {
  // The combo's item data holds the drive letter. If C were absent, findData would return -1 and
  // the selection would be cleared.
  auto* drive = child<QComboBox>(&d, "cbDrive");
  drive->setCurrentIndex(drive->findData(QChar(QLatin1Char('C'))));
  child<QLineEdit>(&d, "edDataGeracao")->setText(date);
  // Left untouched when no CREA is given, so the refusal for a missing CREA can be provoked.
  if (!crea.isEmpty()) child<QLineEdit>(&d, "edCrea")->setText(crea);
}

}  // namespace

// QtTest runs the private slots in declaration order and feeds each one from the matching _data
// slot when there is one.
class TstRecordingWizard : public QObject {
  Q_OBJECT
 private slots:
  void noEstablishment_data();
  void noEstablishment();
  void noneTicked_data();
  void noneTicked();
  void linkMissingForEstablishment();
  void generationDate_data();
  void generationDate();
  void verdictPanels_data();
  void verdictPanels();
  void errorsBlockTheRun();
  void interruptedRecording();
  void checkInterrupted();
  void mainWindowCommands();
  void severalFilesWarning();
  void severalFilesWarningOverTheStep();
  void enterPressesTheFocusedButton_data();
  void enterPressesTheFocusedButton();
  void reportButtonsWithoutPrinter_data();
  void reportButtonsWithoutPrinter();
  void recordedAndHandedOver();
  void rectificationOfTwoLinks();
  void rectificationCrea();
  void verification_data();
  void verification();
  void verificationInterrupted();
};

// Each row names the wizard command and the first screen that wizard shows.
void TstRecordingWizard::noEstablishment_data() {
  QTest::addColumn<QString>("wizard");
  QTest::addColumn<QString>("screen");
  QTest::newRow("recording") << "gravar"
                             << "fmGravaDecl00";
  QTest::newRow("rectification") << "retificacao"
                                 << "fmRetifDecl01";
  QTest::newRow("verification") << "verificar"
                                << "fmVerifica01";
}

// No declaration is inserted, so the first screen has nothing to offer. The script clicks Avançar
// only if it is enabled, then records whether it still is.
void TstRecordingWizard::noEstablishment() {
  QFETCH(QString, wizard);
  QFETCH(QString, screen);
  Fixture f;
  bool nextEnabled = true;
  // The rectification wizard opens on a rules screen, which is accepted with OK before its first
  // step.
  f.scripts[QStringLiteral("fmRetifRegras")] = [](QDialog& d) { press(&d, "btOk"); };
  f.scripts[screen] = [&](QDialog& d) {
    QPushButton* next = child(&d, ui::kAvancar);
    if (next->isEnabled()) next->click();
    settle();
    nextEnabled = next->isEnabled();
  };
  // Only the verification wizard is required to leave Avançar disabled; for the other two, the
  // message and the screen the run ended on are what is checked.
  if (wizard == u"verificar") {
    consistency::VerificationWizard(f.services(), nullptr).run();
    QVERIFY(!nextEnabled);
  } else {
    // The third argument selects rectification over recording.
    declfile::RecordingWizard(f.services(), nullptr, wizard == u"retificacao").run();
  }
  QVERIFY(f.shownCode(QStringLiteral("1700")));
  // The run ended on its first screen and went no further.
  QCOMPARE(f.screens.last(), screen);
}

// Each row names the wizard and the establishment-list screen of that wizard.
void TstRecordingWizard::noneTicked_data() {
  QTest::addColumn<QString>("wizard");
  QTest::addColumn<QString>("screen");
  QTest::newRow("recording") << "gravar"
                             << "fmGravaDecl02";
  QTest::newRow("rectification") << "retificacao"
                                 << "fmRetifDecl02";
  QTest::newRow("verification") << "verificar"
                                << "fmVerifica02";
}

// One establishment exists, but nothing on the list is ticked before Avançar is pressed, so the
// list screen refuses to go on.
void TstRecordingWizard::noneTicked() {
  QFETCH(QString, wizard);
  QFETCH(QString, screen);
  Fixture f;
  f.declaration(1);
  f.scripts[QStringLiteral("fmRetifRegras")] = [](QDialog& d) { press(&d, "btOk"); };
  // All three first screens get a script, because only the one belonging to the wizard under test
  // is ever shown.
  for (const char* first : {"fmGravaDecl00", "fmRetifDecl01", "fmVerifica01"}) {
    f.scripts[QLatin1String(first)] = [](QDialog& d) { press(&d, ui::kAvancar); };
  }
  f.scripts[screen] = [](QDialog& d) { press(&d, ui::kAvancar); };
  if (wizard == u"verificar") {
    consistency::VerificationWizard(f.services(), nullptr).run();
  } else {
    declfile::RecordingWizard(f.services(), nullptr, wizard == u"retificacao").run();
  }
  QVERIFY(f.shownCode(QStringLiteral("1301")));
  QCOMPARE(f.screens.last(), screen);
}

// Two establishments: the default one with two links, and a second one with prefix "01" and a
// single link numbered 7.
void TstRecordingWizard::linkMissingForEstablishment() {
  Fixture f;
  f.declaration(2);
  test::insere(f.db(), store::bd8Emp(), test::com(test::estabelecimentoLimpo(), {{"NuPrefixoEstabelecimento", "01"}}));
  test::insere(f.db(), store::bd8Vinc(), test::com(test::vinculoLimpo(7), {{"NuPrefixoEstabelecimento", "01"}}));
  // Rectification state, where links are chosen for each establishment.
  auto state = f.stateFor(true, 0);
  // One node for each listed establishment, starting with no links chosen.
  for (const auto& e : state.listed) state.nodes.append({e.key, e.declaresLinks, {}});
  state.chosen = QList<bool>(qsizetype(state.listed.size()), false);
  // The screen holds the test's state, so its choices can be read back from state afterwards.
  declfile::RetifDecl02 screen(f.services(), state);
  screen.show();
  settle();
  // Checking the first lists its links; moving to the second with none chosen unchecks it.
  screen.establishments()->toggle(0);
  QCOMPARE(screen.links()->count(), 2);
  QVERIFY(screen.allLinks()->isEnabled());
  // Moving on while the first establishment has no link chosen raises 1304 and unchecks it, and
  // the link list now shows the second establishment's single link.
  screen.establishments()->toggle(1);
  QVERIFY(f.shownCode(QStringLiteral("1304")));
  QVERIFY(!screen.establishments()->isChecked(0));
  QCOMPARE(screen.links()->count(), 1);
  // The current one, checked with no link, is refused on Avançar.
  f.ui.shown.clear();
  screen.nextButton()->click();
  settle();
  QVERIFY(f.shownCode(QStringLiteral("1304")));
  QVERIFY(!screen.establishments()->isChecked(1));
  // Cancel is what move reports while the screen has not let the run go on.
  QCOMPARE(screen.move(), WizardMove::Cancel);
  // Select-all chooses every link of the current one, in list order.
  screen.establishments()->toggle(0);
  screen.allLinks()->click();
  // The screen writes its choice straight into the node for the first establishment.
  QCOMPARE(state.nodes[0].links.size(), 2);
  saveShot(&screen, QStringLiteral("wizard_fmRetifDecl02_links"));
  screen.nextButton()->click();
  QCOMPARE(screen.move(), WizardMove::Next);
  // Avançar turns the nodes into the rectified list, with only the checked establishment in it.
  QCOMPARE(state.rectified.size(), 1);
  QCOMPARE(state.rectified[0].links.size(), 2);
}

// The base year is 2008, from stateFor. Each row pairs a date with the catalogue code expected for
// it; an empty code means the date is accepted.
void TstRecordingWizard::generationDate_data() {
  QTest::addColumn<QString>("date");
  QTest::addColumn<QString>("code");
  QTest::newRow("in the base year") << "31/12/2008"
                                    << "0420";
  QTest::newRow("not a date") << "31/02/2009"
                              << "0421";
  QTest::newRow("blank") << ""
                         << "0421";
  QTest::newRow("after the next year") << "01/01/2010"
                                       << "0423";
  // 31/12/2009 is the last day accepted. One day later, 01/01/2010, gives 0423.
  QTest::newRow("31 December of the next year") << "31/12/2009"
                                                << "";
}

// The same screen first refuses a missing drive, then judges the date from the row.
void TstRecordingWizard::generationDate() {
  QFETCH(QString, date);
  QFETCH(QString, code);
  Fixture f;
  f.declaration(1);
  auto state = f.stateFor(false, 0);
  declfile::GravaDecl03 screen(f.services(), state);
  screen.show();
  settle();
  // No drive chosen yet.
  screen.nextButton()->click();
  // Only the drive is checked at this point, because no input has been filled yet.
  QVERIFY(f.shownCode(QStringLiteral("0600")));
  fillInputs(screen, date);
  screen.nextButton()->click();
  settle();
  // An accepted date also writes exactly one file; a refused one writes none and the screen stays.
  if (code.isEmpty()) {
    QCOMPARE(screen.move(), WizardMove::Next);
    QCOMPARE(f.files().size(), 1);
  } else {
    QVERIFY2(f.shownCode(code), qPrintable(code));
    QCOMPARE(screen.move(), WizardMove::Cancel);
    QVERIFY(f.files().isEmpty());
  }
}

// The rows read consistency as flags: 1 means warnings, 2 means errors and 3 means both.
void TstRecordingWizard::verdictPanels_data() {
  QTest::addColumn<int>("consistency");
  QTest::addColumn<bool>("mayRecord");
  QTest::addColumn<bool>("errorsButton");
  QTest::addColumn<bool>("warningsButton");
  QTest::newRow("clean") << 0 << true << false << false;
  QTest::newRow("warnings") << 1 << true << false << true;
  QTest::newRow("errors") << 2 << false << true << false;
  QTest::newRow("errors and warnings") << 3 << false << true << true;
}

// Each row is a clean, warning, error or mixed verdict, shown on the recording step.
void TstRecordingWizard::verdictPanels() {
  QFETCH(int, consistency);
  Fixture f;
  f.declaration(1);
  auto state = f.stateFor(false, consistency);
  declfile::GravaDecl03 screen(f.services(), state);
  screen.show();
  settle();
  saveShot(&screen, QStringLiteral("wizard_fmGravaDecl03_%1").arg(consistency));
  // Recording is possible, and the drive is offered, only when there are no errors.
  QTEST(screen.nextButton()->isEnabled(), "mayRecord");
  QTEST(screen.drive()->isVisible(), "mayRecord");
  QTEST(screen.errorsButton()->isVisible(), "errorsButton");
  QTEST(screen.warningsButton()->isVisible(), "warningsButton");
  // Outside rectification the CREA is not asked.
  QVERIFY(!screen.crea()->isVisible());
  // With errors, the button produces one report, and that report is not null.
  if (screen.errorsButton()->isVisible()) {
    screen.errorsButton()->click();
    QCOMPARE(f.reportsShown, QList<int>{1});
  }
  // Warnings do not keep the file from being written; errors do.
  fillInputs(screen, QStringLiteral("15/01/2009"));
  screen.nextButton()->click();
  settle();
  // Both checks use the row's mayRecord, so an error verdict must leave move at Cancel and write
  // no file.
  QTEST(screen.move() == WizardMove::Next, "mayRecord");
  QTEST(f.files().size() == 1, "mayRecord");
}

// A blank establishment name makes the consistency check fail. A full recording run shows 00, 02,
// 01 and then 03.
void TstRecordingWizard::errorsBlockTheRun() {
  Fixture f;
  f.declaration(1, {{"NoRazaoEstabelecimento", ""}});
  f.shotPrefix = QStringLiteral("wizard_errors");
  f.scripts[QStringLiteral("fmGravaDecl00")] = [](QDialog& d) { press(&d, ui::kAvancar); };
  f.scripts[QStringLiteral("fmGravaDecl02")] = [](QDialog& d) {
    // cbTodas ticks every establishment before Avançar.
    child<QCheckBox>(&d, "cbTodas")->click();
    press(&d, ui::kAvancar);
  };
  f.scripts[QStringLiteral("fmGravaDecl01")] = [](QDialog& d) { press(&d, ui::kAvancar); };
  bool blocked = false;
  // Only inspects the screen and presses nothing, so the run ends on this screen.
  f.scripts[QStringLiteral("fmGravaDecl03")] = [&](QDialog& d) {
    blocked = !child(&d, ui::kAvancar)->isEnabled() && child(&d, "btRelatorioErros")->isVisible();
  };
  declfile::RecordingWizard(f.services(), nullptr, false).run();
  QCOMPARE(f.screens.last(), QStringLiteral("fmGravaDecl03"));
  QVERIFY(blocked);
  QVERIFY(f.files().isEmpty());
}

// Three links, so that writing the file reports progress more than once.
void TstRecordingWizard::interruptedRecording() {
  Fixture f;
  f.declaration(3);
  auto state = f.stateFor(false, 0);
  declfile::GravaDecl03 screen(f.services(), state);
  screen.show();
  settle();
  fillInputs(screen, QStringLiteral("15/01/2009"));
  // Cancel pressed while the file is written only asks the run to stop.
  int calls = 0;
  // Cancel is clicked on the second progress report, while the file is being written.
  f.ui.onProgress = [&] {
    if (++calls == 2) screen.cancelButton()->click();
  };
  // The answer consumed by the interruption question.
  f.ui.answers = {app::kMrYes};  // "Deseja interromper?"
  screen.nextButton()->click();
  settle();
  // Cleared so the later run is not cancelled. The hook also refers to calls, a local variable.
  f.ui.onProgress = {};
  QVERIFY(f.shownText(app::kDesejaInterromper));
  QVERIFY(f.shownText(declfile::interruptedText(2008)));
  QCOMPARE(screen.move(), WizardMove::Cancel);
  // The screen stays up after the interruption, and the partial file is not left behind.
  QVERIFY(screen.isVisible());
  QVERIFY(f.files().isEmpty());
  // The result panel is back and the recording can be started again.
  QVERIFY(screen.nextButton()->isEnabled() && screen.drive()->isVisible());
  // The same inputs are still filled, so a second Avançar writes the file.
  screen.nextButton()->click();
  settle();
  QCOMPARE(screen.move(), WizardMove::Next);
  QCOMPARE(f.files().size(), 1);
}

// Here Avançar on the responsible screen starts the consistency check, and Cancel is pressed
// during it.
void TstRecordingWizard::checkInterrupted() {
  Fixture f;
  f.declaration(3);
  f.scripts[QStringLiteral("fmGravaDecl00")] = [](QDialog& d) { press(&d, ui::kAvancar); };
  f.scripts[QStringLiteral("fmGravaDecl02")] = [](QDialog& d) {
    child<QCheckBox>(&d, "cbTodas")->click();
    press(&d, ui::kAvancar);
  };
  bool fieldsBack = false;
  // calls lives inside this lambda, and the hook captures it by reference. The hook is therefore
  // cleared before the lambda returns, so it cannot outlive calls.
  f.scripts[QStringLiteral("fmGravaDecl01")] = [&](QDialog& d) {
    int calls = 0;
    f.ui.onProgress = [&] {
      // The first progress report already cancels.
      if (++calls == 1) child(&d, ui::kCancelar)->click();
    };
    f.ui.answers = {app::kMrYes};
    press(&d, ui::kAvancar);
    f.ui.onProgress = {};
    // The responsible fields are shown again and Avançar works, so the check can be restarted.
    fieldsBack = d.isVisible() && child<QLineEdit>(&d, "NoResponsavelArquivo")->isVisible() &&
                 child(&d, ui::kAvancar)->isEnabled();
  };
  declfile::RecordingWizard(f.services(), nullptr, false).run();
  QVERIFY(f.shownText(declfile::kConsistenciaInterrompida));
  // The run ended on the responsible screen instead of reaching the recording step.
  QCOMPARE(f.screens.last(), QStringLiteral("fmGravaDecl01"));
  QVERIFY(fieldsBack);
}

// All three commands are disabled on an empty database and enabled once a declaration exists.
void TstRecordingWizard::mainWindowCommands() {
  Fixture f;
  app::MainWindow window(f.db());
  const QStringList commands{QStringLiteral("gravar"), QStringLiteral("retificacao"), QStringLiteral("verificar")};
  declfile::attachRecordingScreens(window, *f.session, *f.reference);
  for (const QString& c : commands) QVERIFY2(!window.command(c)->isEnabled(), qPrintable(c));
  f.declaration(1);
  // The rows were inserted directly into the database, so ControlaBotoes is called to have the
  // window recompute its commands.
  window.ControlaBotoes();
  for (const QString& c : commands) QVERIFY2(window.command(c)->isEnabled(), qPrintable(c));
}

// A fresh fixture for each count. The warning must appear for two files and not for one.
void TstRecordingWizard::severalFilesWarning() {
  for (const int files : {1, 2}) {
    Fixture f;
    auto state = f.stateFor(false, 0);
    state.result.filesWritten = files;
    state.result.lastName = QStringLiteral("Vetu2008_112223330001810002G");
    declfile::GravaDecl04 screen(f.services(), state);
    screen.show();
    settle();
    QCOMPARE(f.shownText(declfile::moreThanOneFileText(2)), files == 2);
    if (files == 2) saveShot(&screen, QStringLiteral("wizard_fmGravaDecl04_two_files"));
  }
}

// The warning comes up over the last step, shown and in use, as the person sees it: with the
// desktop's message boxes, not the scripted ones.
void TstRecordingWizard::severalFilesWarningOverTheStep() {
  // Real message boxes are used, so the test sees the box the desktop would show and its parent
  // window.
  Fixture f;
  app::QtInteraction boxes;
  auto services = f.services();
  services.entry.ui = &boxes;
  auto state = f.stateFor(false, 0);
  state.result.filesWritten = 2;
  state.result.lastName = QStringLiteral("Vetu2008_112223330001810002G");
  QWidget opener;
  opener.show();
  // The opener must be on screen before the step is parented to it.
  QVERIFY(QTest::qWaitForWindowExposed(&opener));
  declfile::GravaDecl04 screen(services, state, &opener);
  QString text;
  QPointer<QWidget> over;
  bool stepShown = false;
  // A modal box runs its own event loop, in which this 5 ms timer keeps firing. It captures the
  // box's text, the window the box belongs to and whether the step is visible, then accepts the
  // box.
  QTimer watch;
  watch.setInterval(5);
  // The screen is the context object, so the connection goes away with the screen.
  connect(&watch, &QTimer::timeout, &screen, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) return;
    text = box->text();
    over = box->parentWidget() ? box->parentWidget()->window() : nullptr;
    stepShown = screen.isVisible();
    box->accept();
  });
  watch.start();
  // Shown as the wizard shows its steps: modal over the window that opened it.
  screen.setWindowModality(Qt::ApplicationModal);
  screen.show();
  (void)QTest::qWaitFor([&] { return !text.isEmpty(); }, 3000);
  screen.hide();
  QCOMPARE(text, declfile::moreThanOneFileText(2));
  QVERIFY(stepShown);
  // The box's parent window is the step itself, not the opener.
  QCOMPARE(over.data(), static_cast<QWidget*>(&screen));
}

// The report buttons of the verdict and of the last step, on a machine without printers: the
// report still comes up in the preview, printing disabled, after the one warning every preview
// gives ("Não é possível imprimir: não há impressoras instaladas.", a warning because the person
// goes on to the preview; an error is for printing straight away, which then does nothing).
void TstRecordingWizard::reportButtonsWithoutPrinter_data() {
  QTest::addColumn<int>("consistency");  // which verdict step 4 shows; -1 for step 5
  QTest::addColumn<QString>("button");
  // Errors and warnings together, so that the errors button is present.
  QTest::newRow("errors report") << int(consistency::kErros | consistency::kAvisos) << "btRelatorioErros";
  QTest::newRow("warnings report") << int(consistency::kAvisos) << "btRelatorioAvisos";
  QTest::newRow("summary") << -1 << "btResumo";
  QTest::newRow("label") << -1 << "btEtiqueta";
}

// A single button on step 4 or step 5 is pressed with no printer installed.
void TstRecordingWizard::reportButtonsWithoutPrinter() {
  QFETCH(int, consistency);
  QFETCH(QString, button);
  Fixture f;
  f.declaration(1);
  auto services = f.services();
  services.showReport = nullptr;  // the program's own preview rules
  int previews = 0;
  bool printing = true;
  // Reports that no printer is installed, which triggers the warning.
  services.printing.printerInstalled = [] { return false; };
  // Replaces the preview window's run, counting previews and recording whether printing was
  // allowed.
  services.printing.runPreview = [&](reports::PreviewWindow& w) {
    ++previews;
    printing = w.printingAllowed();
  };
  // The printing warnings go to the scripted interaction, so they can be inspected.
  services.printing.ui = &f.ui;
  // Fills the services left empty, showReport among them, per the note above.
  services = services.withDefaults();
  // The -1 rows build step 5, with a clean verdict.
  auto state = f.stateFor(false, std::max(consistency, 0));
  std::unique_ptr<QDialog> step;
  if (consistency < 0) {
    // Step 5 needs a written file to report on.
    state.result.filesWritten = 1;
    state.result.lastName = QStringLiteral("Vetu2008_112223330001810001G");
    step = std::make_unique<declfile::GravaDecl04>(services, state);
  } else {
    step = std::make_unique<declfile::GravaDecl03>(services, state);
  }
  step->show();
  settle();
  // child takes a C string, so the name is converted from the row's QString.
  press(step.get(), button.toLatin1().constData());
  // The warning is the only message shown.
  QCOMPARE(f.ui.shown.size(), 1);
  QCOMPARE(f.ui.shown.first().first, app::DialogKind::Warning);
  QCOMPARE(f.ui.shown.first().second, reports::kSemImpressoras);
  QCOMPARE(previews, 1);
  QVERIFY(!printing);
}

// Enter on a step's button presses it, as Space does: "Avançar" goes on, "Cancelar" closes.
void TstRecordingWizard::enterPressesTheFocusedButton_data() {
  QTest::addColumn<QString>("button");
  QTest::addColumn<int>("move");
  // Stored as int so the column needs no metatype for WizardMove.
  QTest::newRow("Avançar") << QString::fromLatin1(ui::kAvancar) << int(WizardMove::Next);
  QTest::newRow("Cancelar") << QString::fromLatin1(ui::kCancelar) << int(WizardMove::Cancel);
}

void TstRecordingWizard::enterPressesTheFocusedButton() {
  QFETCH(QString, button);
  QFETCH(int, move);
  Fixture f;
  f.declaration(1);
  auto state = f.stateFor(false, 0);
  // The first step of a recording run.
  declfile::GravaDecl00 screen(f.services(), state);
  screen.show();
  screen.activateWindow();
  // The window must be active for the key event to reach the focused button.
  QVERIFY(QTest::qWaitForWindowActive(&screen));
  QPushButton* b = child(&screen, button.toLatin1().constData());
  b->setFocus(Qt::TabFocusReason);
  QTest::keyClick(b, Qt::Key_Return);
  settle();
  // Both buttons close the step; move tells them apart.
  QVERIFY(!screen.isVisible());
  QCOMPARE(int(screen.move()), move);
}

// A complete recording run with the responsible person keyed on screen, followed by checks on the
// file it produced.
void TstRecordingWizard::recordedAndHandedOver() {
  Fixture f;
  // The third argument false leaves out the responsible row, so it must be keyed on screen.
  f.declaration(2, {}, false);
  // A path is set, so saving the summary writes a PDF there.
  f.pdf = f.tmp.filePath(QStringLiteral("Resumo.pdf"));
  f.shotPrefix = QStringLiteral("wizard_recording");
  f.scripts[QStringLiteral("fmGravaDecl00")] = [](QDialog& d) { press(&d, ui::kAvancar); };
  f.scripts[QStringLiteral("fmGravaDecl02")] = [](QDialog& d) {
    // Ticks the first, and only, establishment.
    static_cast<declfile::GravaDecl02&>(d).list()->toggle(0);
    press(&d, ui::kAvancar);
  };
  f.scripts[QStringLiteral("fmGravaDecl01")] = [](QDialog& d) {
    keyResponsible(d);
    press(&d, ui::kAvancar);
  };
  f.scripts[QStringLiteral("fmGravaDecl03")] = [](QDialog& d) {
    // The CREA field is hidden outside rectification.
    QVERIFY(!child<QLineEdit>(&d, "edCrea")->isVisible());
    // The last accepted date, the same one generationDate accepts.
    fillInputs(d, QStringLiteral("31/12/2009"));
    press(&d, ui::kAvancar);
  };
  // The summary and label buttons each produce a report, and btSalvarResumo writes the PDF.
  f.scripts[QStringLiteral("fmGravaDecl04")] = [](QDialog& d) {
    press(&d, "btResumo");
    press(&d, "btEtiqueta");
    press(&d, "btSalvarResumo");
    press(&d, "btFechar");
  };
  declfile::RecordingWizard wizard(f.services(), nullptr, false);
  wizard.run();
  QCOMPARE(f.screens,
           (QStringList{"fmGravaDecl00", "fmGravaDecl02", "fmGravaDecl01", "fmGravaDecl03", "fmGravaDecl04"}));
  // Two reports, summary and label, both non-null.
  QCOMPARE(f.reportsShown, (QList<int>{1, 1}));
  // The responsible row keyed on the screen is saved as stored values.
  const auto resp = store::firstRecord(f.db(), store::bd8Resp());
  QVERIFY(resp);
  // The keyed "200" is stored padded to six digits.
  QCOMPARE(resp->value(store::resp::NuLogradouroRespArquivo), QStringLiteral("000200"));
  QCOMPARE(resp->value(store::resp::NoMunicipioRespArquivo).trimmed(), QStringLiteral("SAO PAULO"));
  QVERIFY(QFileInfo(f.pdf).size() > 0);
  // The name is built from kCnpj. The rectification run below writes a name ending in R instead of
  // G.
  const QString name = QStringLiteral("Vetu2008_") + test::kCnpj + QStringLiteral("0001G.dec");
  QCOMPARE(f.files(), QStringList{name});
  QCOMPARE(f.handOvers.size(), 1);
  // The hand-over carries the full path inside out.
  QCOMPARE(f.handOvers[0].first, f.out + QLatin1Char('/') + name);
  // Offered over the last step, still up, not over a bare main window.
  QCOMPARE(f.handOverOver, QStringList{QStringLiteral("fmGravaDecl04")});
  const QByteArray first = f.firstLine(name);
  // The byte at offset 222 is "2" here and "1" in the rectification run. The eight bytes at 231
  // hold the keyed date 31/12/2009 as 31122009.
  QCOMPARE(first.mid(222, 1), QByteArray("2"));
  QCOMPARE(first.mid(231, 8), QByteArray("31122009"));
  // The twelve bytes at 371 carry the CREA in rectification; here none was asked, so they are all
  // zeros.
  QCOMPARE(first.mid(371, 12), QByteArray("000000000000"));

  // The file is sound: the analyser loads it without a fault, and what it loaded checks clean.
  analysis::TAnaliseEstrutura analyser(f.db(), *f.reference, f.ui);
  const analysis::Analise a =
      analyser.Analisar(f.out + QLatin1Char('/') + name, QStringLiteral("2008"), false, f.session->dataDir());
  // The analyser's plain success result for an ordinary declaration.
  QCOMPARE(a.resultado, int(analysis::kSucesso));
  QCOMPARE(a.vinculos, 2);
  consistency::OpcoesConsistencia opcoes;
  // Checks the staging tables and the responsible data, as loaded from the file.
  opcoes.staging = true;
  opcoes.criticaResponsavel = true;
  opcoes.analiseArquivo = true;
  QCOMPARE(consistency::ExecutarConsistencia(f.ui, f.db(), *f.reference, opcoes), consistency::kConsistente);
}

// Of three links, two are chosen: the first and the third. The rectification run adds a rules
// screen and its own first two screens before the shared recording screens.
void TstRecordingWizard::rectificationOfTwoLinks() {
  Fixture f;
  f.declaration(3);
  f.shotPrefix = QStringLiteral("wizard_rectification");
  f.scripts[QStringLiteral("fmRetifRegras")] = [](QDialog& d) { press(&d, "btOk"); };
  f.scripts[QStringLiteral("fmRetifDecl01")] = [](QDialog& d) { press(&d, ui::kAvancar); };
  f.scripts[QStringLiteral("fmRetifDecl02")] = [](QDialog& d) {
    auto& s = static_cast<declfile::RetifDecl02&>(d);
    s.establishments()->toggle(0);
    // Toggles links 0 and 2, so link 1 is left out.
    s.links()->toggle(0);
    s.links()->toggle(2);
    saveShot(&d, QStringLiteral("wizard_rectification_fmRetifDecl02_chosen"));
    press(&d, ui::kAvancar);
  };
  f.scripts[QStringLiteral("fmGravaDecl01")] = [](QDialog& d) { press(&d, ui::kAvancar); };
  f.scripts[QStringLiteral("fmGravaDecl03")] = [](QDialog& d) {
    QVERIFY(child<QLineEdit>(&d, "edCrea")->isVisible());
    // This CREA must appear at offset 371 of the first record.
    fillInputs(d, QStringLiteral("20/03/2009"), QStringLiteral("590123456789"));
    press(&d, ui::kAvancar);
  };
  f.scripts[QStringLiteral("fmGravaDecl04")] = [](QDialog& d) { press(&d, "btFechar"); };
  // Twice in a row: the second starts from fresh staging tables.
  for (int round = 0; round < 2; ++round) {
    // Cleared so each round's check sees only that round's screens.
    f.screens.clear();
    declfile::RecordingWizard(f.services(), nullptr, true).run();
    QCOMPARE(f.screens.last(), QStringLiteral("fmGravaDecl04"));
    // Set for the second round, whose overwrite question finds the file written by the first.
    f.ui.answers = {app::kMrYes};  // write over the file of the first round
  }
  {
    // After two rounds, the staging responsible table holds one row, not two.
    QSqlQuery q = store::run(f.db(), QStringLiteral("select count(*) from Te8Resp"));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toInt(), 1);
  }
  const QString name = QStringLiteral("Vetu2008_") + test::kCnpj + QStringLiteral("0001R.dec");
  QCOMPARE(f.files(), QStringList{name});
  const QByteArray first = f.firstLine(name);
  // The rectification value at offset 222, against "2" in the plain recording.
  QCOMPARE(first.mid(222, 1), QByteArray("1"));
  QCOMPARE(first.mid(371, 12), QByteArray("590123456789"));

  analysis::TAnaliseEstrutura analyser(f.db(), *f.reference, f.ui);
  const analysis::Analise a =
      analyser.Analisar(f.out + QLatin1Char('/') + name, QStringLiteral("2008"), false, f.session->dataDir());
  QCOMPARE(a.resultado, int(analysis::kRetificadora));  // no fault, and read as a rectification
  // Only the two chosen links are in the file.
  QCOMPARE(a.vinculos, 2);
  consistency::OpcoesConsistencia opcoes;
  opcoes.staging = true;
  opcoes.criticaResponsavel = true;
  opcoes.analiseArquivo = true;
  QCOMPARE(consistency::ExecutarConsistencia(f.ui, f.db(), *f.reference, opcoes), consistency::kConsistente);
}

// On a rectification, the CREA is required and checked before any file is written.
void TstRecordingWizard::rectificationCrea() {
  Fixture f;
  f.declaration(1);
  auto state = f.stateFor(true, 0);
  declfile::GravaDecl03 screen(f.services(), state);
  screen.show();
  settle();
  saveShot(&screen, QStringLiteral("wizard_fmGravaDecl03_rectification"));
  QVERIFY(screen.crea()->isVisible());
  fillInputs(screen, QStringLiteral("15/01/2009"));
  screen.nextButton()->click();
  // A missing CREA is refused with 3739.
  QVERIFY(f.shownCode(QStringLiteral("3739")));
  screen.crea()->setText(QStringLiteral("000000000000"));
  screen.nextButton()->click();
  // An all-zero CREA is refused with a different code, 3734, and the screen still does not go on.
  QVERIFY(f.shownCode(QStringLiteral("3734")));
  QCOMPARE(screen.move(), WizardMove::Cancel);
}

// result uses the same values as consistency: 0 for clean, 2 for errors only.
void TstRecordingWizard::verification_data() {
  QTest::addColumn<test::Campos>("empChanges");
  QTest::addColumn<int>("result");
  QTest::addColumn<bool>("errorsVisible");
  QTest::addColumn<bool>("warningsEnabled");
  QTest::newRow("clean") << test::Campos{} << 0 << false << false;
  QTest::newRow("errors without warnings") << test::Campos{{"NoRazaoEstabelecimento", ""}} << 2 << true << false;
}

// A complete verification run, with the verdict read from the third screen and from the wizard's
// state.
void TstRecordingWizard::verification() {
  QFETCH(test::Campos, empChanges);
  QFETCH(int, result);
  Fixture f;
  f.declaration(1, empChanges);
  f.shotPrefix = QStringLiteral("wizard_verification_%1").arg(result);
  f.scripts[QStringLiteral("fmVerifica01")] = [](QDialog& d) { press(&d, ui::kAvancar); };
  f.scripts[QStringLiteral("fmVerifica02")] = [](QDialog& d) {
    child<QCheckBox>(&d, "cbTodas")->click();
    press(&d, ui::kAvancar);
  };
  bool errorsVisible = false;
  bool warningsEnabled = false;
  f.scripts[QStringLiteral("fmVerifica03")] = [&](QDialog& d) {
    auto& p = static_cast<consistency::VerificaPagina3&>(d);
    errorsVisible = p.errorsButton()->isVisible();
    // Counted only when the button is both shown and usable.
    warningsEnabled = p.warningsButton()->isVisible() && p.warningsButton()->isEnabled();
    // The errors report is opened only when the button is shown, so the report count below follows
    // errorsVisible.
    if (errorsVisible) press(&d, "btRelatorioErros");
    press(&d, "btFechar");
  };
  consistency::VerificationWizard wizard(f.services(), nullptr);
  wizard.run();
  // The wizard keeps its verdict in its state after the run.
  QCOMPARE(wizard.state().result, result);
  QTEST(errorsVisible, "errorsVisible");
  QTEST(warningsEnabled, "warningsEnabled");
  QCOMPARE(f.reportsShown.size(), errorsVisible ? 1 : 0);
}

// Two separate fixtures: in the first, Cancel is answered No; in the second, Yes.
void TstRecordingWizard::verificationInterrupted() {
  Fixture f;
  f.declaration(3);
  f.scripts[QStringLiteral("fmVerifica01")] = [](QDialog& d) { press(&d, ui::kAvancar); };
  int runs = 0;
  f.scripts[QStringLiteral("fmVerifica02")] = [&](QDialog& d) {
    child<QCheckBox>(&d, "cbTodas")->click();
    // Cancel answered No goes on; answered Yes stops and the list comes back.
    f.ui.cancelAfterProgress = int(f.ui.progressCalls) + 1;
    f.ui.answers = {app::kMrNo};
    press(&d, ui::kAvancar);
    // Counts how many times the list screen's script ran in the first fixture.
    ++runs;
  };
  consistency::VerificationWizard(f.services(), nullptr).run();
  QCOMPARE(f.screens.last(), QStringLiteral("fmVerifica03"));
  // Answering No lets the check finish and reach the verdict screen without the interruption
  // message.
  QVERIFY(!f.shownText(declfile::kConsistenciaInterrompida));

  Fixture g;
  g.declaration(3);
  g.scripts[QStringLiteral("fmVerifica01")] = [](QDialog& d) { press(&d, ui::kAvancar); };
  bool listBack = false;
  g.scripts[QStringLiteral("fmVerifica02")] = [&](QDialog& d) {
    child<QCheckBox>(&d, "cbTodas")->click();
    g.ui.cancelAfterProgress = int(g.ui.progressCalls) + 1;
    g.ui.answers = {app::kMrYes};
    press(&d, ui::kAvancar);
    // The list is back and Avançar works, so the check can be started again.
    listBack = child<ui::CheckList>(&d, "clbEmpresas")->isVisible() && child(&d, ui::kAvancar)->isEnabled();
  };
  consistency::VerificationWizard(g.services(), nullptr).run();
  QVERIFY(g.shownText(declfile::kConsistenciaInterrompida));
  // The script presses nothing more, so the run ends on the list screen.
  QCOMPARE(g.screens.last(), QStringLiteral("fmVerifica02"));
  QVERIFY(listBack);
  // The first fixture's list screen was shown only once, so the No answer did not send the run
  // back to it.
  QCOMPARE(runs, 1);
}

// Creates the application object and runs every private slot of the test class.
QTEST_MAIN(TstRecordingWizard)
#include "tst_recordingwizard.moc"
