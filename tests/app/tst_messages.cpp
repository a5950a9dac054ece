// The shipped message catalogue, message display and the error handler's texts.
#include "app/errortext.h"
#include "base/messages.h"
#include "platform/oscode.h"
#include "store/database.h"
#include "store/referencedata.h"
#include "support/scriptedinteraction.h"

#include <QFile>
#include <QTest>

using namespace paveno;
using namespace paveno::app;

// Slots run in declaration order, so initTestCase fills catalogue_ before the two catalogue checks
// read it, and cleanupTestCase closes the same connection afterwards.
class TstMessages : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase();
  // Closes the connection named "ref" that initTestCase opened, once all slots have run.
  void cleanupTestCase() { store::closeDatabase(QStringLiteral("ref")); }
  void catalogueHoldsEveryCode();
  void questionsAreConfirmations();
  void display_data();
  void display();
  void establishmentMessage();
  void errorTexts();
  void osCodes_data();
  void osCodes();

 private:
  // Loaded once from the reference database and shared by the catalogue checks; the display tests
  // build their own small catalogues instead.
  MessageCatalogue catalogue_;
};

void TstMessages::initTestCase() {
  QSqlDatabase ref =
      store::openDatabase(QStringLiteral(PAVENO_BUILD_DIR "/dados/referencia.db"), QStringLiteral("ref"), true);
  // Every check of the shipped catalogue depends on this load, so a failure here shows up later as
  // missing codes.
  catalogue_ = store::loadMessageCatalogue(ref);
}

void TstMessages::catalogueHoldsEveryCode() {
  QFile f(QStringLiteral(PAVENO_TEST_DIR "/app/fixtures/required_message_codes.csv"));
  QVERIFY(f.open(QIODevice::ReadOnly));
  QStringList missing;
  int count = 0;
  // Splitting on '\n' and trimming each line also strips a trailing '\r', so files with either
  // line ending read the same.
  for (const QByteArray& line : f.readAll().split('\n')) {
    const QString code = QString::fromLatin1(line).trimmed();
    // Skips blank lines and the "code" header row, so they are not counted or looked up.
    if (code.isEmpty() || code == QLatin1String("code")) continue;
    ++count;
    const auto entry = catalogue_.find(code);
    // A code fails if it is absent, if its text is blank after trimming, or if dialogKindOf gives
    // no dialog for its kind.
    if (!entry || entry->text.trimmed().isEmpty() || !dialogKindOf(entry->kind)) missing << code;
  }
  // Guards against an empty or truncated fixture, which would otherwise pass with nothing missing.
  QVERIFY(count > 400);
  QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QLatin1Char(' '))));
}

void TstMessages::questionsAreConfirmations() {
  // The codes the screens ask as yes/no questions.
  for (const char* code : {"1001", "1005", "1050", "1051", "3532", "3699"}) {
    const auto entry = catalogue_.find(QString::fromLatin1(code));
    // If entry is null, QVERIFY2 fails and returns, so the dereference on the next line is never
    // reached.
    QVERIFY2(entry && entry->kind == QLatin1String("CNF"), code);
    QVERIFY2(entry->text.endsWith(QLatin1Char('?')), code);
  }
}

// Each row gives the catalogue kind, the answer the scripted person gives, the expected return
// value and the number of dialogs shown.
void TstMessages::display_data() {
  QTest::addColumn<QString>("kind");
  QTest::addColumn<QString>("answer");
  QTest::addColumn<QString>("result");
  QTest::addColumn<int>("dialogs");
  QTest::newRow("CNF yes") << "CNF"
                           << "mrYes"
                           << "mrYes" << 1;
  QTest::newRow("CNF no") << "CNF"
                          << "mrNo"
                          << "mrNo" << 1;
  QTest::newRow("WAR") << "WAR"
                       << ""
                       << "mrOk" << 1;
  QTest::newRow("INF") << "INF"
                       << ""
                       << "mrOk" << 1;
  QTest::newRow("ERR") << "ERR"
                       << ""
                       << "mrOk" << 1;
  // An unrecognised kind shows no dialog and returns an empty string.
  QTest::newRow("unknown kind shows nothing") << "XYZ"
                                              << ""
                                              << "" << 0;
}

void TstMessages::display() {
  QFETCH(QString, kind);
  QFETCH(QString, answer);
  QFETCH(QString, result);
  QFETCH(int, dialogs);
  MessageCatalogue c;
  c.insert(QStringLiteral("0001"), kind, QStringLiteral("texto"));
  test::ScriptedInteraction ui;
  // Only the CNF rows script an answer; the other rows leave the answer list empty.
  if (!answer.isEmpty()) ui.answers << answer;
  QCOMPARE(showMessage(ui, c, u"0001"), result);
  QCOMPARE(ui.shown.size(), qsizetype(dialogs));
  if (dialogs) QCOMPARE(ui.shown[0].second, QStringLiteral("texto"));

  // A code missing from the catalogue is never silent: an error names it.
  test::ScriptedInteraction ui2;
  // "9876" is absent from c, which holds only "0001".
  showMessage(ui2, c, u"9876");
  QCOMPARE(ui2.shown.size(), 1);
  QCOMPARE(ui2.shown[0].first, DialogKind::Error);
  QVERIFY(ui2.shown[0].second.contains(QLatin1String("9876")));
}

void TstMessages::establishmentMessage() {
  MessageCatalogue c;
  c.insert(QStringLiteral("0503"), QStringLiteral("INF"), QStringLiteral("Exclusão interrompida."));
  test::ScriptedInteraction ui;
  // In the expected text the 14 digits come out masked as 00.360.305/0001-04, followed by "00",
  // then the name with trailing spaces, a '\r', and the catalogue text. The "1" argument does not
  // appear in the text.
  showEstablishmentMessage(ui, c, u"0503", QStringLiteral("00360305000104"), QStringLiteral("PADARIA"),
                           QStringLiteral("1"), QStringLiteral("00"));
  QCOMPARE(ui.shown.size(), 1);
  QCOMPARE(ui.shown[0].first, DialogKind::Information);
  QCOMPARE(ui.shown[0].second, QStringLiteral("00.360.305/0001-04  - 00  - PADARIA   \rExclusão interrompida."));
}

void TstMessages::errorTexts() {
  // Every report's text ends with this block, whatever the error case.
  const QString closing =
      QStringLiteral("\n\r\n\rErro não previsto.\n\rContatar a Miretos comunicando todos os itens da mensagem.");
  // Engine error: code in decimal and hex, category, description; a different second entry too.
  store::StorageError busy(
      {{1, QStringLiteral("cannot start a transaction")}, {5, QStringLiteral("database is locked")}},
      QStringLiteral("begin"));
  // The report leads with the last entry, code 5: the code right-aligned in six places, the same
  // code as four hex digits "$0005", then two lines of text, then the first entry's message.
  const ErrorReport r1 = reportFor(busy);
  QCOMPARE(r1.kind, ErrorCase::Storage);
  QVERIFY(r1.beep);
  QCOMPARE(r1.text, QStringLiteral("Erro SQLite      5 : $0005\r\ndatabase is locked\r\ndatabase is locked\r\n"
                                   "cannot start a transaction") +
                        closing);
  // Two entries with the same code show the description once.
  store::StorageError same({{19, QStringLiteral("a")}, {19, QStringLiteral("UNIQUE constraint failed")}}, {});
  // 19 is 0x13, hence "$0013". Only the last entry's message appears, after the "constraint
  // failed" line.
  QCOMPARE(reportFor(same).text, QStringLiteral("Erro SQLite     19 : $0013\r\nconstraint failed\r\n"
                                                "UNIQUE constraint failed") +
                                     closing);
  // A server error: its state and its message, no SQLite category.
  store::StorageError server({store::serverErrorEntry("23505", QStringLiteral("duplicate key value"))}, {});
  // For a server entry, the engine code is the engine name followed by the entry's state.
  QCOMPARE(server.engineCode(), QStringLiteral("PostgreSQL 23505"));
  QCOMPARE(reportFor(server).text, QStringLiteral("Erro PostgreSQL 23505\r\nduplicate key value") + closing);
  // An entry with an empty state reports the state "XX000".
  QCOMPARE(store::StorageError({store::serverErrorEntry({}, QStringLiteral("x"))}, {}).state(),
           QStringLiteral("XX000"));
  QCOMPARE(busy.engineCode(), QStringLiteral("SQLite 5"));
  // A DatabaseError is reported under its own case, with its message after a blank pair of lines.
  const ErrorReport r2 = reportFor(store::DatabaseError(QStringLiteral("sem driver")));
  QCOMPARE(r2.kind, ErrorCase::Database);
  QCOMPARE(r2.text, QStringLiteral("Erro DataBase.\n\r\n\rsem driver") + closing);
  // Any other std::exception is Fatal, with no beep, and its what() text goes into the report.
  const ErrorReport r3 = reportFor(std::runtime_error("boom"));
  QCOMPARE(r3.kind, ErrorCase::Fatal);
  QVERIFY(!r3.beep);
  QCOMPARE(r3.text, QStringLiteral("Erro fatal.\n\r\n\rboom") + closing);
}

// Win9x 4.0, 4.10 and 4.90 give "1", "2" and "3". WinNT 4.0 gives "4"; 5.0, 5.1 and 5.2 give "5"
// to "7"; major 6 with any minor gives "8". Every other combination gives "0".
void TstMessages::osCodes_data() {
  using platform::OsFamily;
  QTest::addColumn<int>("family");
  QTest::addColumn<int>("major");
  QTest::addColumn<int>("minor");
  QTest::addColumn<QString>("code");
  QTest::newRow("95") << int(OsFamily::Win9x) << 4 << 0 << "1";
  QTest::newRow("98") << int(OsFamily::Win9x) << 4 << 10 << "2";
  QTest::newRow("Me") << int(OsFamily::Win9x) << 4 << 90 << "3";
  QTest::newRow("9x other major") << int(OsFamily::Win9x) << 5 << 0 << "0";
  QTest::newRow("NT4") << int(OsFamily::WinNT) << 4 << 0 << "4";
  QTest::newRow("NT4.1") << int(OsFamily::WinNT) << 4 << 1 << "0";
  QTest::newRow("2000") << int(OsFamily::WinNT) << 5 << 0 << "5";
  QTest::newRow("XP") << int(OsFamily::WinNT) << 5 << 1 << "6";
  QTest::newRow("2003") << int(OsFamily::WinNT) << 5 << 2 << "7";
  QTest::newRow("Vista any minor") << int(OsFamily::WinNT) << 6 << 3 << "8";
  QTest::newRow("other family") << int(OsFamily::Other) << 6 << 0 << "0";
}

void TstMessages::osCodes() {
  QFETCH(int, family);
  QFETCH(int, major);
  QFETCH(int, minor);
  QFETCH(QString, code);
  QCOMPARE(platform::osCode(platform::OsFamily(family), major, minor), code);
#ifndef Q_OS_WIN
  // Off Windows, the running system always reports "0".
  QCOMPARE(platform::currentOsCode(), QStringLiteral("0"));
#endif
}

// The GUI-less main suffices because ScriptedInteraction records dialogs instead of showing
// widgets.
QTEST_GUILESS_MAIN(TstMessages)
#include "tst_messages.moc"
