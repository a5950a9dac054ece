// Start-up order, the single-instance refusal and the general error handler.
#include "app/screens/pavenoapplication.h"
#include "app/startup.h"
#include "base/abort.h"
#include "platform/instanceguard.h"
#include "store/seathold.h"
#include "support/scriptedinteraction.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace paveno;
using namespace paveno::app;

class TstStartup : public QObject {
  Q_OBJECT
 private slots:
  void order_data();
  void order();
  void secondGuardRefuses();
  void lockNamingNoRunIsTakenOver_data();
  void lockNamingNoRunIsTakenOver();
  void guardThatCannotBeMadeSaysWhy_data();
  void guardThatCannotBeMadeSaysWhy();
  void guardsBelongToTheUser();
  void errorHandler_data();
  void errorHandler();
};

// Columns give what each faked step returns (the first guard, the second guard, the data folder
// and the required-files check), the expected StartupResult as an int, and the space-joined log of
// the steps that the run must call, in order.
void TstStartup::order_data() {
  QTest::addColumn<bool>("unique");
  QTest::addColumn<bool>("paveno");
  QTest::addColumn<bool>("folder");
  QTest::addColumn<bool>("files");
  QTest::addColumn<int>("result");
  QTest::addColumn<QString>("log");
  // When every step succeeds, the run calls each step once, calls the holders in list order, and
  // shows the main window last.
  QTest::newRow("normal") << true << true << true << true << int(StartupResult::Started)
                          << "guard1 guard2 splash init folder files reference main info free show";
  // A refused first guard ends the start at once with no message, so guard1 is the only entry in
  // the log.
  QTest::newRow("another copy: silent") << false << true << true << true << int(StartupResult::OtherCopyRunning)
                                        << "guard1";
  // A refused second guard shows an error before the splash exists, so nothing is freed
  // afterwards.
  QTest::newRow("Paveno guard taken") << true << false << true << true << int(StartupResult::AlreadyRunning)
                                      << "guard1 guard2 msg:E:Este programa já está sendo executado.";
  // A paveno-cli command writing the folder: refused before the required-files check, which may
  // rebuild indexes.
  QTest::newRow("data folder in use") << true << true << false << true << int(StartupResult::DataFolderInUse)
                                      << "guard1 guard2 splash init folder msg:E:a pasta de dados está em uso por "
                                         "outra execução free";
  // Missing files give a warning rather than an error; the splash is still freed, and neither the
  // holders nor the main window are reached.
  QTest::newRow("missing files") << true << true << true << false << int(StartupResult::MissingFiles)
                                 << "guard1 guard2 splash init folder files msg:W:Faltam arquivos para execução do "
                                    "sistema. Instale novamente o PAVENO. free";
}

// Each stub appends its name to got and returns the row's value, so the joined log records both
// which steps runStartup called and their order. Messages are logged as msg:E: or msg:W: followed
// by their text.
void TstStartup::order() {
  QFETCH(bool, unique);
  QFETCH(bool, paveno);
  QFETCH(bool, folder);
  QFETCH(bool, files);
  QFETCH(int, result);
  QFETCH(QString, log);
  QStringList got;
  StartupSteps s;
  s.acquireUniqueGuard = [&] {
    got << "guard1";
    return unique;
  };
  s.acquirePavenoGuard = [&] {
    got << "guard2";
    return paveno;
  };
  s.showMessage = [&](DialogKind k, const QString& t) {
    got << QStringLiteral("msg:") + (k == DialogKind::Error ? "E:" : "W:") + t;
  };
  s.showSplash = [&] { got << "splash"; };
  s.initApplication = [&] { got << "init"; };
  s.acquireDataFolder = [&] {
    got << "folder";
    return folder;
  };
  s.requiredFilesPresent = [&] {
    got << "files";
    return files;
  };
  s.freeSplash = [&] { got << "free"; };
  // Holders are name and callback pairs; only the normal row reaches them, and its log fixes their
  // call order after the files check.
  s.holders = {
      {"reference", [&] { got << "reference"; }}, {"main", [&] { got << "main"; }}, {"info", [&] { got << "info"; }}};
  s.showMainWindow = [&] { got << "show"; };
  // The result column is stored as an int, so the enum is cast before the comparison.
  QCOMPARE(int(runStartup(s)), result);
  QCOMPARE(got.join(QLatin1Char(' ')), log);
}

// Both guards of one name and folder exist before either acquires: the first to acquire wins, and
// the second is refused while the first object lives.
void TstStartup::secondGuardRefuses() {
  QTemporaryDir dir;
  platform::InstanceGuard first(QStringLiteral("Paveno"), dir.path());
  platform::InstanceGuard second(QStringLiteral("Paveno"), dir.path());
  platform::InstanceGuard other(QStringLiteral("This is a unique string!"), dir.path());
  QVERIFY(first.acquire());
  QVERIFY(!second.acquire());
  QVERIFY(other.acquire());  // guards of different names are independent
}

// A lock file that names no live run (empty after a power cut right after its creation, or
// garbage) blocks nothing; one a live run holds still refuses.
void TstStartup::lockNamingNoRunIsTakenOver_data() {
  QTest::addColumn<QByteArray>("contents");
  QTest::newRow("empty") << QByteArray();
  QTest::newRow("garbage") << QByteArray("\x01\xffnot a lock\n\n");
}

// The file is written and closed in its own scope before any guard opens it, so the guard sees
// exactly the row's contents.
void TstStartup::lockNamingNoRunIsTakenOver() {
  QFETCH(QByteArray, contents);
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral(".paveno-em-uso.lock"));
  {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(contents);
  }
  platform::InstanceGuard guard = platform::InstanceGuard::atFile(path);
  QVERIFY2(guard.acquire(), qPrintable(guard.failure()));
  platform::InstanceGuard second = platform::InstanceGuard::atFile(path);
  QVERIFY(!second.acquire());  // and now it is held
  // A refusal by a live holder leaves failure() empty; only a guard that could not be made reports
  // text, which is how a caller tells the two cases apart.
  QVERIFY(second.failure().isEmpty());
}

// A guard that cannot be made is no other copy: the start says why instead of ending in silence.
void TstStartup::guardThatCannotBeMadeSaysWhy_data() {
  QTest::addColumn<int>("which");  // 1, 2: the guards; 3: the data folder's lock
  QTest::addColumn<QString>("log");
  QTest::addColumn<int>("result");
  QTest::newRow("first guard") << 1 << "guard1 msg:E:sem trava" << int(StartupResult::GuardFailed);
  QTest::newRow("second guard") << 2 << "guard1 guard2 msg:E:sem trava" << int(StartupResult::GuardFailed);
  QTest::newRow("data folder") << 3 << "guard1 guard2 splash init folder msg:E:sem trava free"
                               << int(StartupResult::DataFolderInUse);
}

void TstStartup::guardThatCannotBeMadeSaysWhy() {
  QFETCH(int, which);
  QFETCH(QString, log);
  QFETCH(int, result);
  QStringList got;
  QString failure;
  StartupSteps s;
  // step logs its name and succeeds unless its number equals which; the failing step sets failure,
  // and guardFailure hands that text to runStartup. For example, which 2 logs guard1 and guard2,
  // then runStartup shows msg:E:sem trava and returns GuardFailed.
  const auto step = [&](int n, const char* name) {
    got << QLatin1String(name);
    if (n != which) return true;
    failure = QStringLiteral("sem trava");
    return false;
  };
  s.acquireUniqueGuard = [&] { return step(1, "guard1"); };
  s.acquirePavenoGuard = [&] { return step(2, "guard2"); };
  s.acquireDataFolder = [&] { return step(3, "folder"); };
  s.guardFailure = [&] { return failure; };
  s.showMessage = [&](DialogKind k, const QString& t) {
    got << QStringLiteral("msg:") + (k == DialogKind::Error ? "E:" : "W:") + t;
  };
  s.showSplash = [&] { got << "splash"; };
  s.initApplication = [&] { got << "init"; };
  // This stub neither logs nor fails, so in the data folder row free follows the message directly
  // and files never appears.
  s.requiredFilesPresent = [&] { return true; };
  s.freeSplash = [&] { got << "free"; };
  s.showMainWindow = [] {};
  QCOMPARE(int(runStartup(s)), result);
  QCOMPARE(got.join(QLatin1Char(' ')), log);

  // A real guard in a folder that does not exist says which file and why.
  QTemporaryDir dir;
  // The folder sumiu is never created, so acquiring fails, and the failure text must name both the
  // path and the reason.
  platform::InstanceGuard guard(QStringLiteral("Paveno"), dir.filePath(QStringLiteral("sumiu")));
  QVERIFY(!guard.acquire());
  QVERIFY2(guard.failure().contains(QStringLiteral("não existe")), qPrintable(guard.failure()));
  QVERIFY(guard.failure().contains(dir.filePath(QStringLiteral("sumiu"))));
  // Another copy holding a guard is no failure.
  platform::InstanceGuard first(QStringLiteral("Paveno"), dir.path());
  platform::InstanceGuard second(QStringLiteral("Paveno"), dir.path());
  QVERIFY(first.acquire());
  QVERIFY(!second.acquire());
  QVERIFY(second.failure().isEmpty());
}

// The guards live in the user's own runtime folder, not in a temporary folder every user shares.
void TstStartup::guardsBelongToTheUser() {
  // Given only a name, the guard places its lock file under the user's runtime folder.
  platform::InstanceGuard guard(QStringLiteral("Paveno"));
  QVERIFY2(guard.filePath().startsWith(platform::userRuntimeDir() + QLatin1Char('/')), qPrintable(guard.filePath()));
  QVERIFY(!guard.filePath().startsWith(QDir::tempPath() + QStringLiteral("/paveno-")));
}

// Throws whatever it is told to when it receives an event.
class Thrower : public QObject {
 public:
  // kind picks what event() throws: 0 SilentAbort, 1 StorageError, 2 DatabaseError, 4
  // EstablishmentInUse, and any other value (3 in the table) std::runtime_error.
  int kind = 0;
  bool event(QEvent* e) override {
    // Events other than QEvent::User go to the base class, so the object handles every other event
    // normally.
    if (e->type() != QEvent::User) return QObject::event(e);
    if (kind == 0) throw SilentAbort();
    if (kind == 1) throw store::StorageError({{19, QStringLiteral("UNIQUE constraint failed")}}, {});
    if (kind == 2) throw store::DatabaseError(QStringLiteral("banco inacessível"));
    if (kind == 4) {
      throw store::EstablishmentInUse({QStringLiteral("2008"), QStringLiteral("11222333000181"), QStringLiteral("00")},
                                      {QStringLiteral("Ana (posto 1)"), QDateTime::currentDateTime()});
    }
    throw std::runtime_error("falha");
  }
};

// starts is the prefix that the reported text must begin with; an empty value means nothing may
// reach the error handler.
void TstStartup::errorHandler_data() {
  QTest::addColumn<int>("kind");
  QTest::addColumn<QString>("starts");
  QTest::newRow("silent cancellation") << 0 << "";
  QTest::newRow("storage") << 1 << "Erro SQLite     19 : $0013";
  QTest::newRow("database") << 2 << "Erro DataBase.";
  QTest::newRow("fatal") << 3 << "Erro fatal.";
  // Another seat's hold that a screen left unhandled is a refusal, told as one: the program goes on.
  QTest::newRow("another seat's hold") << 4 << "";
}

void TstStartup::errorHandler() {
  QFETCH(int, kind);
  QFETCH(QString, starts);
  QStringList shown;
  int ended = 0;
  auto* application = static_cast<PavenoApplication*>(QCoreApplication::instance());
  // The two callbacks replace showing the report and ending the program, so the test records the
  // text and counts end requests instead.
  application->setErrorHandling([&](const ErrorReport& r) { shown << r.text; }, [&] { ++ended; });
  test::ScriptedInteraction seatUi;
  application->setSeatInteraction(&seatUi);
  Thrower t;
  t.kind = kind;
  QEvent e(QEvent::User);
  // sendEvent dispatches through the application, whose handler is expected to catch the throw and
  // return here, having either reported it, warned through seatUi, or done nothing.
  QCoreApplication::sendEvent(&t, &e);
  // The pointer is cleared before seatUi goes out of scope, so the application keeps no pointer to
  // a destroyed object.
  application->setSeatInteraction(nullptr);
  // A silent abort and another seat's hold both leave the error handler unused and the program
  // running.
  if (starts.isEmpty()) {
    QVERIFY(shown.isEmpty());
    QCOMPARE(ended, 0);
    if (kind == 4) {
      QCOMPARE(seatUi.shown.size(), 1);
      QCOMPARE(seatUi.shown[0].first, app::DialogKind::Warning);
      QVERIFY(seatUi.shown[0].second.contains(QStringLiteral("está em uso por Ana (posto 1) desde")));
    }
  } else {
    QCOMPARE(shown.size(), 1);
    QVERIFY2(shown[0].startsWith(starts), qPrintable(shown[0]));
    // Every reported error ends with the same closing text, whatever its opening.
    QVERIFY(shown[0].endsWith(
        QStringLiteral("Erro não previsto.\n\rContatar a Miretos comunicando todos os itens da mensagem.")));
    // Each reported error ends the program exactly once.
    QCOMPARE(ended, 1);
  }
}

// The application is built before the tests run, because errorHandler static_casts
// QCoreApplication::instance() to PavenoApplication.
int main(int argc, char** argv) {
  PavenoApplication app(argc, argv);
  TstStartup t;
  return QTest::qExec(&t, argc, argv);
}

#include "tst_startup.moc"
