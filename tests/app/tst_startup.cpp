// Start-up order, the single-instance refusal and the general error handler.
#include "app/abort.h"
#include "app/screens/pavenoapplication.h"
#include "app/startup.h"
#include "platform/instanceguard.h"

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
  void errorHandler_data();
  void errorHandler();
};

void TstStartup::order_data() {
  QTest::addColumn<bool>("unique");
  QTest::addColumn<bool>("paveno");
  QTest::addColumn<bool>("folder");
  QTest::addColumn<bool>("files");
  QTest::addColumn<int>("result");
  QTest::addColumn<QString>("log");
  QTest::newRow("normal") << true << true << true << true << int(StartupResult::Started)
                          << "guard1 guard2 splash init folder files reference main info free show";
  QTest::newRow("another copy: silent") << false << true << true << true << int(StartupResult::OtherCopyRunning)
                                        << "guard1";
  QTest::newRow("Paveno guard taken") << true << false << true << true << int(StartupResult::AlreadyRunning)
                                      << "guard1 guard2 msg:E:Este programa já está sendo executado.";
  // A paveno-cli command writing the folder: refused before the required-files check, which may
  // rebuild indexes.
  QTest::newRow("data folder in use") << true << true << false << true << int(StartupResult::DataFolderInUse)
                                      << "guard1 guard2 splash init folder msg:E:a pasta de dados está em uso por "
                                         "outra execução free";
  QTest::newRow("missing files") << true << true << true << false << int(StartupResult::MissingFiles)
                                 << "guard1 guard2 splash init folder files msg:W:Faltam arquivos para execução do "
                                    "sistema. Instale novamente o PAVENO. free";
}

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
  s.holders = {
      {"reference", [&] { got << "reference"; }}, {"main", [&] { got << "main"; }}, {"info", [&] { got << "info"; }}};
  s.showMainWindow = [&] { got << "show"; };
  QCOMPARE(int(runStartup(s)), result);
  QCOMPARE(got.join(QLatin1Char(' ')), log);
}

void TstStartup::secondGuardRefuses() {
  QTemporaryDir dir;
  platform::InstanceGuard first(QStringLiteral("Paveno"), dir.path());
  platform::InstanceGuard second(QStringLiteral("Paveno"), dir.path());
  platform::InstanceGuard other(QStringLiteral("This is a unique string!"), dir.path());
  QVERIFY(first.acquire());
  QVERIFY(!second.acquire());
  QVERIFY(other.acquire());  // guards of different names are independent
}

// Throws whatever it is told to when it receives an event.
class Thrower : public QObject {
 public:
  int kind = 0;
  bool event(QEvent* e) override {
    if (e->type() != QEvent::User) return QObject::event(e);
    if (kind == 0) throw SilentAbort();
    if (kind == 1) throw store::StorageError({{19, QStringLiteral("UNIQUE constraint failed")}}, {});
    if (kind == 2) throw store::DatabaseError(QStringLiteral("banco inacessível"));
    throw std::runtime_error("falha");
  }
};

void TstStartup::errorHandler_data() {
  QTest::addColumn<int>("kind");
  QTest::addColumn<QString>("starts");
  QTest::newRow("silent cancellation") << 0 << "";
  QTest::newRow("storage") << 1 << "Erro SQLite     19 : $0013";
  QTest::newRow("database") << 2 << "Erro DataBase.";
  QTest::newRow("fatal") << 3 << "Erro fatal.";
}

void TstStartup::errorHandler() {
  QFETCH(int, kind);
  QFETCH(QString, starts);
  QStringList shown;
  int ended = 0;
  PavenoApplication::presenter = [&](const ErrorReport& r) { shown << r.text; };
  PavenoApplication::terminator = [&] { ++ended; };
  Thrower t;
  t.kind = kind;
  QEvent e(QEvent::User);
  QCoreApplication::sendEvent(&t, &e);
  if (starts.isEmpty()) {
    QVERIFY(shown.isEmpty());
    QCOMPARE(ended, 0);
  } else {
    QCOMPARE(shown.size(), 1);
    QVERIFY2(shown[0].startsWith(starts), qPrintable(shown[0]));
    QVERIFY(shown[0].endsWith(
        QStringLiteral("Erro não previsto.\n\rContatar a Miretos comunicando todos os itens da mensagem.")));
    QCOMPARE(ended, 1);
  }
}

int main(int argc, char** argv) {
  PavenoApplication app(argc, argv);
  TstStartup t;
  return QTest::qExec(&t, argc, argv);
}

#include "tst_startup.moc"
