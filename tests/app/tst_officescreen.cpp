// The office server from the desktop: the "Servidor do Escritório" screen joining a folder to the
// server and taking it back, and the password the server asks for, typed by the person when no
// password file gives it, handed to the connection and written nowhere.
#include "app/screens/officescreen.h"
#include "app/session.h"
#include "entry/entryfixture.h"
#include "store/database.h"
#include "store/office.h"
#include "support/engines.h"
#include "support/scriptedinteraction.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

using namespace paveno;

namespace {

// A role of the test server that must give a password: the test cluster asks it of this role
// only (scripts/pg-test-cluster.sh).
const QString kRole = QStringLiteral("paveno_senha");
const QString kPassword = QStringLiteral("s3nha'de \\teste");

// The role that must give a password, with the test's password, allowed to make the office's
// tables in the given database; the server's words on failure.
QString letThePasswordRoleIn(const test::ServerDatabase& server) {
  (void)test::onServer("CREATE ROLE " + kRole.toLatin1() + " LOGIN");  // already there after the first test
  QString quoted = kPassword;
  quoted.replace(QLatin1Char('\''), QLatin1String("''"));
  QString error = test::onServer("ALTER ROLE " + kRole.toLatin1() + " PASSWORD '" + quoted.toUtf8() + "'");
  const QByteArray database = server.conninfo().section(QStringLiteral("dbname="), -1).toLatin1();
  if (error.isEmpty()) error = test::onServer("GRANT CREATE ON DATABASE " + database + " TO " + kRole.toLatin1());
  return error;
}

// Every text a folder holds, read whole: where a password must never be found.
QByteArray everythingIn(const QString& dir) {
  QByteArray all;
  for (const QString& name : QDir(dir).entryList(QDir::Files)) {
    QFile f(QDir(dir).filePath(name));
    if (f.open(QIODevice::ReadOnly)) all += f.readAll();
  }
  return all;
}

struct Prompt {
  QList<bool> asked;  // wrongBefore of each question
  QStringList typed;  // what the person types, in order; cancels when none is left
  app::PasswordPrompt get() {
    return [this](const QString&, bool wrongBefore) -> std::optional<QString> {
      asked << wrongBefore;
      if (typed.isEmpty()) return std::nullopt;
      return typed.takeFirst();
    };
  }
};

}  // namespace

class TstOfficeScreen : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase();
  void localFolderRefusals();
  void joinAndLeave();
  void passwordAsked_data();
  void passwordAsked();
  void sessionAsksForThePassword();
};

void TstOfficeScreen::initTestCase() {
  // The person's own password file must not answer for the tests.
  qputenv("PGPASSFILE", QByteArrayLiteral("/nonexistent/pgpass"));
}

void TstOfficeScreen::localFolderRefusals() {
  QTemporaryDir tmp;
  const QString dir = test::makeDataDir(tmp.path());
  test::ScriptedInteraction ui;
  app::OfficeScreen screen(dir, QSqlDatabase(), ui);
  screen.show();
  QVERIFY(screen.whereLabel()->text().contains(QStringLiteral("no seu arquivo local")));
  QVERIFY(!screen.disconnectButton()->isEnabled());
  QVERIFY(!screen.seatList()->isVisible());
  (void)test::saveScreenshot(&screen, QStringLiteral("office_local"));
  // Nothing typed: told what to type, asked nothing.
  screen.connectButton()->click();
  QCOMPARE(ui.shown.size(), 1);
  QVERIFY(ui.shown[0].second.startsWith(QStringLiteral("Informe a conexão")));
  // A password in the string is refused before anything is sent or written.
  screen.conninfoEdit()->setText(QStringLiteral("host=/nonexistent dbname=x password=segredo"));
  ui.answers = {QStringLiteral("mrYes")};
  screen.connectButton()->click();
  QCOMPARE(ui.shown.last().first, app::DialogKind::Error);
  QVERIFY2(ui.shown.last().second.contains(QStringLiteral("senha")), qPrintable(ui.shown.last().second));
  QVERIFY(!QFile::exists(QDir(dir).filePath(QLatin1String(store::kOfficeFileName))));
  QVERIFY(!screen.changed());
  // Answered No: nothing is tried.
  screen.conninfoEdit()->setText(QStringLiteral("host=/nonexistent dbname=x"));
  const qsizetype before = ui.shown.size();
  ui.answers = {QStringLiteral("mrNo")};
  screen.connectButton()->click();
  QCOMPARE(ui.shown.size(), before + 1);  // the question only
  QVERIFY(!screen.changed());
}

void TstOfficeScreen::joinAndLeave() {
  test::ServerDatabase server;
  if (!server.valid()) QSKIP(qPrintable(server.error()));
  QTemporaryDir tmp;
  const QString dir = test::makeDataDir(tmp.path());
  test::ScriptedInteraction ui;
  app::OfficeScreen screen(dir, QSqlDatabase(), ui);
  screen.show();
  QTest::keyClicks(screen.conninfoEdit(), server.conninfo());
  ui.answers = {QStringLiteral("mrYes")};
  QTest::keyClick(screen.conninfoEdit(), Qt::Key_Return);  // Enter in the box connects
  QVERIFY(screen.changed());
  QCOMPARE(store::recordedOffice(dir), std::optional<QString>(server.conninfo()));
  QVERIFY(screen.whereLabel()->text().contains(QStringLiteral("servidor do escritório")));
  QVERIFY(screen.whereLabel()->text().contains(QStringLiteral("aberto de novo")));
  QVERIFY(screen.disconnectButton()->isEnabled());
  QVERIFY2(ui.shown.last().first == app::DialogKind::Information, qPrintable(ui.shown.last().second));
  {
    // Opened again, the folder's declaration is the server's, and the screen lists this seat.
    auto session = app::Session::open(dir);
    app::OfficeScreen again(dir, session->db(), ui);
    again.show();
    QVERIFY(again.seatList()->isVisible());
    QVERIFY(again.seatList()->count() >= 1);
    QVERIFY(!again.whereLabel()->text().contains(QStringLiteral("aberto de novo")));
    (void)test::saveScreenshot(&again, QStringLiteral("office_server"));
  }
  ui.answers = {QStringLiteral("mrYes")};
  screen.disconnectButton()->click();
  QVERIFY(!store::recordedOffice(dir));
  QVERIFY(!screen.disconnectButton()->isEnabled());
}

// The server asks this role for a password: each row types its answers to the question.
void TstOfficeScreen::passwordAsked_data() {
  QTest::addColumn<QStringList>("typed");
  QTest::addColumn<QList<bool>>("asked");
  QTest::addColumn<bool>("joined");
  QTest::newRow("right at once") << QStringList{kPassword} << QList<bool>{false} << true;
  QTest::newRow("wrong, then right") << QStringList{QStringLiteral("errada"), kPassword} << QList<bool>{false, true}
                                     << true;
  QTest::newRow("cancelled") << QStringList{} << QList<bool>{false} << false;
  QTest::newRow("wrong every time") << QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"),
                                                   QStringLiteral("d")}
                                    << QList<bool>{false, true, true} << false;  // three tries
}

void TstOfficeScreen::passwordAsked() {
  QFETCH(QStringList, typed);
  QFETCH(QList<bool>, asked);
  QFETCH(bool, joined);
  test::ServerDatabase server;
  if (!server.valid()) QSKIP(qPrintable(server.error()));
  QCOMPARE(letThePasswordRoleIn(server), QString());
  const QString conninfo = server.conninfo() + QStringLiteral(" user=") + kRole;

  QTemporaryDir tmp;
  const QString dir = test::makeDataDir(tmp.path());
  test::ScriptedInteraction ui;
  app::OfficeScreen screen(dir, QSqlDatabase(), ui);
  Prompt prompt;
  prompt.typed = typed;
  screen.setPasswordPrompt(prompt.get());
  screen.conninfoEdit()->setText(conninfo);
  ui.answers = {QStringLiteral("mrYes")};
  screen.connectButton()->click();
  QCOMPARE(prompt.asked, asked);
  QCOMPARE(screen.changed(), joined);
  QCOMPARE(bool(store::recordedOffice(dir)), joined);
  if (!joined) {
    QCOMPARE(ui.shown.last().first, app::DialogKind::Error);
    QVERIFY2(ui.shown.last().second.contains(QStringLiteral("senha")), qPrintable(ui.shown.last().second));
  }
  QVERIFY(!everythingIn(dir).contains(kPassword.toUtf8()));
  for (const auto& [kind, text] : ui.shown) QVERIFY(!text.contains(kPassword));
}

// At start the program asks for the password of a folder on the server; given up, the refusal
// is the program's own.
void TstOfficeScreen::sessionAsksForThePassword() {
  test::ServerDatabase server;
  if (!server.valid()) QSKIP(qPrintable(server.error()));
  QCOMPARE(letThePasswordRoleIn(server), QString());
  QTemporaryDir tmp;
  const QString dir = test::makeDataDir(tmp.path());
  store::recordOffice(dir, server.conninfo() + QStringLiteral(" user=") + kRole);

  Prompt giveUp;
  QVERIFY_THROWS_EXCEPTION(store::PasswordNeeded, app::openSessionAsking(dir, giveUp.get()));
  QCOMPARE(giveUp.asked, QList<bool>{false});

  Prompt person;
  person.typed = {QStringLiteral("errada"), kPassword};
  auto session = app::openSessionAsking(dir, person.get());
  QVERIFY(session->db().isOpen());
  QCOMPARE(person.asked, (QList<bool>{false, true}));
}

QTEST_MAIN(TstOfficeScreen)
#include "tst_officescreen.moc"
