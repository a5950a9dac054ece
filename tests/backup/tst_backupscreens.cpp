// The backup and restore dialogs as a person uses them: the file dialogs and their answers, the
// confirmation, the volumes asked for, Cancel with its own question, and what the tables hold
// afterwards.
#include "app/session.h"
#include "backup/backup.h"
#include "backup/screens/backupscreens.h"
#include "backup/volumecheck.h"
#include "store/schema.h"
#include "support/cleandeclaration.h"
#include "support/scriptedinteraction.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTest>

using namespace paveno;
using namespace paveno::test;

namespace {

bool showActive(QWidget* w) {
  w->show();
  w->activateWindow();
  return QTest::qWaitForWindowActive(w);
}

// Writes a PNG of the widget as it is drawn now. The folder comes from PAVENO_ARTIFACTS, or else
// artifacts under the build folder, and is created if absent. Returns false when the image could
// not be saved, so the calling QVERIFY fails.
bool saveScreenshot(QWidget* w, const QString& name) {
  QString dir = qEnvironmentVariable("PAVENO_ARTIFACTS");
  if (dir.isEmpty()) dir = QStringLiteral(PAVENO_BUILD_DIR "/artifacts");
  QDir().mkpath(dir);
  return w->grab().save(dir + QLatin1Char('/') + name + QStringLiteral(".png"));
}

// Gives each test a fresh temporary folder with a data folder "dados" inside it and a session
// opened on that data folder. tmp is declared before session, so it exists when the initializer
// reads tmp.path(). Members are destroyed in reverse order, so the session closes before the
// folder is removed.
struct Fixture {
  Fixture() : session(app::Session::open(makeDataDir(tmp.path() + QStringLiteral("/dados")))) {}
  QTemporaryDir tmp;
  std::unique_ptr<app::Session> session;
};

// The declaration's rows, without their row versions: a completed restore gives its rows new ones.
QStringList snapshot(const QSqlDatabase& db) {
  // Tables are read in a fixed order and by rowid, so two snapshots compare line by line. Each row
  // becomes its values joined by '|'. If a table lacks the version column, indexOf gives -1 and
  // every column is kept.
  QStringList rows;
  for (const char* table : {"BD8Resp", "BD8Emp", "BD8Vinc"}) {
    QSqlQuery q = store::run(db, QStringLiteral("select * from %1 order by rowid").arg(QLatin1String(table)));
    const int version = q.record().indexOf(QLatin1StringView(store::kRowVersionColumn));
    while (q.next()) {
      QStringList values;
      for (int i = 0; i < q.record().count(); ++i) {
        if (i != version) values << q.value(i).toString();
      }
      rows << values.join(QLatin1Char('|'));
    }
  }
  return rows;
}

// A volume taken out of the drive comes back when the person is asked to insert it.
class DriveInteraction : public ScriptedInteraction {
 public:
  // Empty means no volume is out of the drive, and nothing is renamed back.
  QString away;  // the volume's file, kept under away + ".fora" meanwhile
  // The scripted answer is taken first. Only an Ok puts the file back under its own name, so the
  // restore finds the volume when it looks again after the prompt.
  QString showOkCancel(app::DialogKind kind, const QString& text) override {
    const QString answer = ScriptedInteraction::showOkCancel(kind, text);
    if (answer == app::kMrOk && !away.isEmpty()) QFile::rename(away + QStringLiteral(".fora"), away);
    return answer;
  }
};

}  // namespace

class TstBackupScreens : public QObject {
  Q_OBJECT
 private slots:
  void init();
  // Dropping the fixture closes the session and removes the temporary folder before the next
  // test's init builds a new one.
  void cleanup() { fx_.reset(); }
  void backupMainPath();
  void backupFileDialogCancelled();
  void backupCancelledWhileWriting_data();
  void backupCancelledWhileWriting();
  void restoreMainPath_data();
  void restoreMainPath();
  void restoreNotConfirmed();
  void restoreAsksForTheMissingVolume();
  void truncatedSingleArchiveRefusedAtOnce();
  void restoreCancelledWhileReading();
  void missingVolume_data();
  void missingVolume();

 private:
  // Both file dialogs are the same lambda. Each call appends three entries to asked (caption,
  // proposed name, filter) and returns answerFile. The empty answerFile left by init is what
  // backupFileDialogCancelled uses as a cancelled dialog. driveReady always reports the drive
  // ready. partOfSet is forced true by setOnMedia.
  backup::BackupServices services(ScriptedInteraction& ui) {
    backup::BackupServices s;
    s.db = fx_->session->db();
    s.ui = &ui;
    s.dataDir = fx_->session->dataDir();
    s.saveFile = [this](QWidget*, const QString& caption, const QString& proposed, const QString& filter) {
      asked << caption << proposed << filter;
      return answerFile;
    };
    s.openFile = s.saveFile;
    s.driveReady = [](const QString&) { return true; };
    s.partOfSet = [this](const QString& path) { return setOnMedia || backup::parteDeConjunto(path); };
    return s;
  }
  QSqlDatabase db() const { return fx_->session->db(); }

  std::unique_ptr<Fixture> fx_;
  // Accumulates across every file dialog of one test; init clears it.
  QStringList asked;
  QString answerFile;
  bool setOnMedia = false;  // the archive's first volume on a medium the backup filled
};

// Runs before every test. It starts from a new data folder with one responsible, one establishment
// and 40 links. A snapshot therefore holds 42 rows, and deleting the even rowids of BD8Vinc leaves
// 20 links.
void TstBackupScreens::init() {
  fx_ = std::make_unique<Fixture>();
  asked.clear();
  answerFile.clear();
  setOnMedia = false;
  insere(db(), store::bd8Resp(), responsavelLimpo());
  insere(db(), store::bd8Emp(), estabelecimentoLimpo());
  for (int n = 1; n <= 40; ++n) insere(db(), store::bd8Vinc(), vinculoLimpo(n));
}

void TstBackupScreens::backupMainPath() {
  ScriptedInteraction ui;
  backup::BackupDialog dialog(services(ui));
  QVERIFY(showActive(&dialog));
  QVERIFY(saveScreenshot(&dialog, QStringLiteral("backup_gravar")));
  // The progress bar stays hidden until writing starts.
  QVERIFY(!dialog.progressBar()->isVisible());
  answerFile = fx_->tmp.path() + QStringLiteral("/copia");  // typed without the extension
  dialog.iniciarButton()->click();
  // Exactly three entries means the dialog opened the save dialog once, proposing the default name
  // in the data folder.
  QCOMPARE(asked, (QStringList{"Cópia de Segurança (Gravar)", backup::nomePadrao(fx_->session->dataDir()),
                               "Backup PAVENO (BKP) (*.BKP *.bkp)"}));
  QVERIFY(asked[1].endsWith(QStringLiteral("Vetu2008_backup.bkp")));
  // The name was typed without an extension, so the dialog appended ".BKP" before writing.
  QCOMPARE(dialog.path(), answerFile + QStringLiteral(".BKP"));
  QVERIFY(QFile::exists(dialog.path()));
  QCOMPARE(ui.shown.last().second, backup::kMsgGravacaoOk);
  QVERIFY(!dialog.isVisible());
  QCOMPARE(dialog.result(), int(QDialog::Accepted));
}

void TstBackupScreens::backupFileDialogCancelled() {
  ScriptedInteraction ui;
  backup::BackupDialog dialog(services(ui));
  QVERIFY(showActive(&dialog));
  dialog.iniciarButton()->click();
  // With no file chosen, no message is shown at all and the dialog closes as Rejected.
  QCOMPARE(ui.shown.size(), 0);
  QVERIFY(!dialog.isVisible());
  QCOMPARE(dialog.result(), int(QDialog::Rejected));
}

void TstBackupScreens::backupCancelledWhileWriting_data() {
  QTest::addColumn<QString>("answer");
  QTest::addColumn<bool>("written");
  // Yes to the cancellation question stops and leaves no file; No goes on and the file is written.
  QTest::newRow("stop") << app::kMrYes << false;
  QTest::newRow("go on") << app::kMrNo << true;
}

void TstBackupScreens::backupCancelledWhileWriting() {
  QFETCH(QString, answer);
  QFETCH(bool, written);
  ScriptedInteraction ui;
  // The scripted interaction presses Cancel during writing. The first message shown is then the
  // question whether to stop, answered from ui.answers.
  ui.cancelAfterProgress = 2;
  ui.answers << answer;
  backup::BackupDialog dialog(services(ui));
  QVERIFY(showActive(&dialog));
  answerFile = fx_->tmp.path() + QStringLiteral("/copia.bkp");
  dialog.iniciar();
  QCOMPARE(ui.shown.first().second, backup::kMsgCancelarBackup);
  QCOMPARE(QFile::exists(answerFile), written);
  QVERIFY(!dialog.isVisible());
}

void TstBackupScreens::restoreMainPath_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<bool>("restored");
  QTest::addColumn<QString>("message");
  // The extension check ignores case. ".zip" is refused by extension, and "nada.bkp" is never
  // written, so it is refused as missing.
  QTest::newRow(".bkp") << "copia.bkp" << true << backup::kMsgRestauracaoOk;
  QTest::newRow(".BKP") << "COPIA.BKP" << true << backup::kMsgRestauracaoOk;
  QTest::newRow(".zip") << "copia.zip" << false << backup::kMsgExtensaoInvalida;
  QTest::newRow("missing") << "nada.bkp" << false << backup::kMsgArquivoInexistente;
}

void TstBackupScreens::restoreMainPath() {
  QFETCH(QString, name);
  QFETCH(bool, restored);
  QFETCH(QString, message);
  const QStringList before = snapshot(db());
  const QString path = fx_->tmp.path() + QLatin1Char('/') + name;
  if (!name.startsWith(QStringLiteral("nada"))) {
    ScriptedInteraction quiet;
    QCOMPARE(backup::gravarBackup(db(), path, quiet).outcome, backup::Outcome::Done);
  }
  // The tables change after the backup, so a restore is visible. A completed restore brings back
  // before; a refused one leaves changed.
  store::run(db(), QStringLiteral("delete from BD8Vinc where rowid % 2 = 0"));
  store::run(db(), QStringLiteral("update BD8Emp set NoRazaoEstabelecimento = 'OUTRA'"));
  const QStringList changed = snapshot(db());

  ScriptedInteraction ui;
  ui.answers << app::kMrYes;
  backup::RestoreDialog dialog(services(ui));
  QVERIFY(showActive(&dialog));
  if (name == u"copia.bkp") QVERIFY(saveScreenshot(&dialog, QStringLiteral("backup_restaurar")));
  answerFile = path;
  dialog.iniciarButton()->click();
  // value(0) gives an empty string instead of failing if no file dialog was opened.
  QCOMPARE(asked.value(0), backup::kTituloAbrirBackup);
  QCOMPARE(ui.shown.first().second, backup::kMsgConfirmaRestauracao);
  QVERIFY(ui.lastQuestionNoDefault);  // Yes replaces the declaration
  QCOMPARE(ui.shown.last().second, message);
  QCOMPARE(dialog.restored(), restored);
  QCOMPARE(snapshot(db()), restored ? before : changed);
  QVERIFY(!dialog.isVisible());
}

// No to the confirmation ends everything before the file dialog: one message shown, no file asked
// for, tables untouched.
void TstBackupScreens::restoreNotConfirmed() {
  const QStringList before = snapshot(db());
  ScriptedInteraction ui;
  ui.answers << app::kMrNo;
  backup::RestoreDialog dialog(services(ui));
  QVERIFY(showActive(&dialog));
  dialog.iniciar();
  QCOMPARE(asked, QStringList());  // no file asked for
  QCOMPARE(ui.shown.size(), 1);
  QCOMPARE(snapshot(db()), before);
  QVERIFY(!dialog.isVisible());
}

void TstBackupScreens::restoreAsksForTheMissingVolume() {
  const QString path = fx_->tmp.path() + QStringLiteral("/volumes.bkp");
  {
    ScriptedInteraction quiet;
    // The volume limit makes writing prompt for each new volume. Enough Ok answers are queued so
    // the script never runs dry.
    for (int n = 0; n < 50; ++n) quiet.answers << app::kMrOk;
    backup::BackupOptions options;
    options.limiteVolume = 1500;
    const backup::Result r = backup::gravarBackup(db(), path, quiet, options);
    QCOMPARE(r.outcome, backup::Outcome::Done);
    QVERIFY(r.volumes >= 2);
  }
  // volumeAusente gives 0 when every volume is present, otherwise the number of the first missing
  // one.
  QCOMPARE(backup::volumeAusente(path), 0);
  const QString second = backup::nomeDoVolume(path, 2);
  // Renaming the second volume to ".fora" stands for taking it out of the drive; DriveInteraction
  // renames it back on Ok.
  QVERIFY(QFile::rename(second, second + QStringLiteral(".fora")));
  QCOMPARE(backup::volumeAusente(path), 2);
  const QStringList before = snapshot(db());
  store::run(db(), QStringLiteral("delete from BD8Vinc"));

  // With setOnMedia the first volume counts as part of a set. A missing volume is then asked for
  // instead of the archive being refused as damaged.
  setOnMedia = true;
  DriveInteraction ui;
  ui.away = second;
  // Yes to the confirmation, then Ok to the prompt to insert volume 2.
  ui.answers << app::kMrYes << app::kMrOk;
  backup::RestoreDialog dialog(services(ui));
  QVERIFY(showActive(&dialog));
  answerFile = path;
  dialog.iniciar();
  QCOMPARE(ui.shown.at(1).second, backup::mensagemInsiraVolume(2));
  QCOMPARE(ui.shown.last().second, backup::kMsgRestauracaoOk);
  QCOMPARE(snapshot(db()), before);
}

void TstBackupScreens::truncatedSingleArchiveRefusedAtOnce() {
  // A whole archive cut short on a disk with room: no volume to insert, a damaged file.
  const QString path = fx_->tmp.path() + QStringLiteral("/cortado.bkp");
  {
    ScriptedInteraction quiet;
    QCOMPARE(backup::gravarBackup(db(), path, quiet).outcome, backup::Outcome::Done);
  }
  QFile f(path);
  QVERIFY(f.open(QIODevice::ReadWrite));
  // Halving the file drops the end record, so volumeAusente reports volume 2 missing.
  // parteDeConjunto is false and setOnMedia stays false, so the restore must refuse the archive.
  QVERIFY(f.resize(f.size() / 2));
  f.close();
  QCOMPARE(backup::volumeAusente(path), 2);
  QVERIFY(!backup::parteDeConjunto(path));
  const QStringList before = snapshot(db());

  ScriptedInteraction ui;
  // Surplus answers are queued, so an insert prompt repeated in a loop would show up as extra
  // messages instead of the script running out.
  for (int n = 0; n < 5; ++n) ui.answers << app::kMrYes << app::kMrOk;
  backup::RestoreDialog dialog(services(ui));
  QVERIFY(showActive(&dialog));
  answerFile = path;
  dialog.iniciar();
  for (const auto& [kind, text] : ui.shown)
    QVERIFY2(!text.startsWith(QLatin1String("Insira o volume")), qPrintable(text));
  QVERIFY(!dialog.restored());
  QCOMPARE(ui.shown.size(), 2);  // the confirmation, then the archive refused
  QCOMPARE(snapshot(db()), before);
}

void TstBackupScreens::restoreCancelledWhileReading() {
  const QString path = fx_->tmp.path() + QStringLiteral("/copia.bkp");
  {
    ScriptedInteraction quiet;
    QCOMPARE(backup::gravarBackup(db(), path, quiet).outcome, backup::Outcome::Done);
  }
  // Keeps only links 1 to 3, so an interrupted restore that wrote anything would differ from
  // changed.
  store::run(db(), QStringLiteral("delete from BD8Vinc where rowid > 3"));
  const QStringList changed = snapshot(db());
  ScriptedInteraction ui;
  // Yes to the confirmation, then Yes to the question whether to stop that follows the scripted
  // Cancel.
  ui.answers << app::kMrYes << app::kMrYes;
  ui.cancelAfterProgress = 1;
  backup::RestoreDialog dialog(services(ui));
  QVERIFY(showActive(&dialog));
  answerFile = path;
  dialog.iniciar();
  QCOMPARE(ui.shown.at(1).second, backup::kMsgCancelarRestore);
  QVERIFY(!dialog.restored());
  QCOMPARE(snapshot(db()), changed);
}

void TstBackupScreens::missingVolume_data() {
  // The archive's bytes cut into volumes at the given offsets; the end record (22 bytes and a
  // comment of 8) closes it.
  QTest::addColumn<QList<int>>("cuts");
  QTest::addColumn<int>("present");  // volumes on disk
  QTest::addColumn<int>("missing");
  QTest::newRow("whole") << QList<int>{} << 1 << 0;
  QTest::newRow("two volumes") << QList<int>{100} << 2 << 0;
  QTest::newRow("end record cut in two") << QList<int>{140} << 2 << 0;
  QTest::newRow("second volume away") << QList<int>{100} << 1 << 2;
  QTest::newRow("third volume away") << QList<int>{50, 100} << 2 << 3;
  QTest::newRow("no archive") << QList<int>{} << 0 << 1;
}

void TstBackupScreens::missingVolume() {
  QFETCH(QList<int>, cuts);
  QFETCH(int, present);
  QFETCH(int, missing);
  // 130 filler bytes, then a 22-byte end record: signature, 16 zero bytes, and a comment length of
  // 8 in little-endian order. The 8-character comment follows, 160 bytes in all. For example, the
  // cut at 140 falls inside the end record, which spans 130 to 152.
  QByteArray archive(130, 'x');  // entries and directory, as far as the check cares
  archive += QByteArray("PK\x05\x06", 4) + QByteArray(16, '\0') + QByteArray("\x08\x00", 2) + "Vetu2008";
  const QString path = fx_->tmp.path() + QStringLiteral("/v.bkp");
  // The bounds frame every volume. Cuts {50, 100} give [0, 50, 100, 160], three volumes: 0–50,
  // 50–100 and 100–160.
  QList<int> bounds = cuts;
  bounds.prepend(0);
  bounds.append(int(archive.size()));
  // Only the first present volumes are written. With present 2 and three volumes, the third is
  // missing. With present 0 nothing is written, and volumeAusente reports 1.
  for (int v = 1; v < bounds.size() && v <= present; ++v) {
    // The first volume carries the archive's own name; later ones take the names nomeDoVolume
    // gives.
    QFile f(v == 1 ? path : backup::nomeDoVolume(path, v));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(archive.mid(bounds[v - 1], bounds[v] - bounds[v - 1]));
  }
  QCOMPARE(backup::volumeAusente(path), missing);
}

// QTEST_MAIN starts a full GUI application, which the dialogs shown here need.
QTEST_MAIN(TstBackupScreens)
#include "tst_backupscreens.moc"
