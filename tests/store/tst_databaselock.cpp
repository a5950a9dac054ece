// The declaration database stays this run's alone while it is open, whatever else in the process
// opens and closes the file: a second process's SQLite can neither write nor checkpoint it.
#include "app/session.h"
#include "platform/paths.h"
#include "store/database.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileSystemModel>
#include <QMimeDatabase>
#include <QProcess>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <sqlite3.h>

#include <cstring>

using namespace paveno;

namespace {

// The other process: plain SQLite on the file, as any other program would use it. Exit 0 when
// the action went through, 3 when the file was locked, 4 on any other failure.
int peerMain(const char* path, const char* action) {
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(path, &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) return 4;
  if (std::strcmp(action, "hold") == 0) {
    // Holds a write transaction until told to end (its standard input closes).
    const int rc = sqlite3_exec(db, "begin immediate", nullptr, nullptr, nullptr);
    std::printf("%s\n", rc == SQLITE_OK ? "held" : "refused");
    std::fflush(stdout);
    while (std::getchar() != EOF) {
    }
    sqlite3_close(db);
    return rc == SQLITE_OK ? 0 : 3;
  }
  const char* sql = std::strcmp(action, "checkpoint") == 0 ? "pragma wal_checkpoint(TRUNCATE)"
                    : std::strcmp(action, "read") == 0
                        ? "select count(*) from sqlite_master"
                        : "create table if not exists peer(x); insert into peer values(1)";
  const int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
  const int primary = rc & 0xff;
  std::fprintf(stderr, "peer %s: %s\n", action, sqlite3_errmsg(db));
  sqlite3_close(db);
  if (rc == SQLITE_OK) return 0;
  return primary == SQLITE_BUSY || primary == SQLITE_LOCKED ? 3 : 4;
}

int runPeer(const QString& path, const QString& action) {
  QProcess peer;
  peer.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--sqlite-peer"), path, action});
  if (!peer.waitForFinished(60000)) return -1;
  return peer.exitCode();
}

}  // namespace

class TstDatabaseLock : public QObject {
  Q_OBJECT
 private slots:
  void peerRefusedAfterFileUse_data();
  void peerRefusedAfterFileUse();
  void releasedOnClose();
  void secondOpenInRunSharesConnection();
};

void TstDatabaseLock::peerRefusedAfterFileUse_data() {
  QTest::addColumn<QString>("use");
  QTest::newRow("nothing else") << "none";
  QTest::newRow("a plain open and close") << "file";
  QTest::newRow("type sniffed from the content") << "mime";
  QTest::newRow("icon looked up") << "icon";
  QTest::newRow("file dialog on the data folder") << "dialog";
  QTest::newRow("read-only check connection") << "check";
}

void TstDatabaseLock::peerRefusedAfterFileUse() {
  QFETCH(QString, use);
  QTemporaryDir dir;
  const QString path = dir.filePath(QLatin1String(platform::kDeclarationDbName));
  const QString connection = QStringLiteral("LOCKTEST");
  {
    QSqlDatabase db = store::openDatabase(path, connection, false);
    store::run(db, QStringLiteral("create table t(x)"));
    store::run(db, QStringLiteral("insert into t values(1)"));
  }
  // Each of these opens the file through a descriptor of its own and closes it again.
  for (const QString& name : QDir(dir.path()).entryList(QDir::Files | QDir::Hidden)) {
    const QString file = dir.filePath(name);
    if (use == u"file") {
      QFile f(file);
      QVERIFY(f.open(QIODevice::ReadOnly));
      (void)f.read(16);
    } else if (use == u"mime") {
      (void)QMimeDatabase().mimeTypeForFile(file, QMimeDatabase::MatchContent);
    } else if (use == u"icon") {
      (void)QFileIconProvider().icon(QFileInfo(file));
    }
  }
  if (use == u"dialog") {
    QFileDialog dialog(nullptr, QStringLiteral("Restaurar"), dir.path());
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    auto* model = dialog.findChild<QFileSystemModel*>();
    QVERIFY(model);
    QSignalSpy loaded(model, &QFileSystemModel::directoryLoaded);
    dialog.show();
    QVERIFY(loaded.count() > 0 || loaded.wait(30000));
    for (int row = 0; row < model->rowCount(model->index(dir.path())); ++row) {
      const QModelIndex index = model->index(row, 0, model->index(dir.path()));
      (void)model->data(index, Qt::DecorationRole);
      (void)model->type(index);
    }
    QCoreApplication::processEvents();
    dialog.close();
  }
  if (use == u"check") {
    const QString check = QStringLiteral("LOCKTEST_CHECK");
    QSqlDatabase other = store::openDatabase(path, check, true);
    QVERIFY(store::tableExists(other, QStringLiteral("t")));
    other = QSqlDatabase();
    store::closeDatabase(check);
  }
  QCOMPARE(runPeer(path, QStringLiteral("write")), 3);
  QCOMPARE(runPeer(path, QStringLiteral("checkpoint")), 3);
  // This run still writes, and what it wrote is there when the file is opened again.
  {
    QSqlDatabase db = QSqlDatabase::database(connection, false);
    store::run(db, QStringLiteral("insert into t values(2)"));
  }
  store::closeDatabase(connection);
  QSqlDatabase again = store::openDatabase(path, connection, true);
  QSqlQuery q = store::run(again, QStringLiteral("select count(*) from t"));
  QVERIFY(q.next());
  QCOMPARE(q.value(0).toInt(), 2);
  q = QSqlQuery();
  again = QSqlDatabase();
  store::closeDatabase(connection);
}

void TstDatabaseLock::releasedOnClose() {
  QTemporaryDir dir;
  const QString path = dir.filePath(QLatin1String(platform::kDeclarationDbName));
  {
    QSqlDatabase db = store::openDatabase(path, QStringLiteral("RELEASE"), false);
    store::run(db, QStringLiteral("create table t(x)"));
  }
  store::closeDatabase(QStringLiteral("RELEASE"));
  QCOMPARE(runPeer(path, QStringLiteral("write")), 0);
  // And the other way round: while another program holds the file, opening it is refused in words.
  QProcess peer;
  peer.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--sqlite-peer"), path, QStringLiteral("hold")});
  QVERIFY(peer.waitForReadyRead(60000));
  QCOMPARE(peer.readLine().trimmed(), QByteArray("held"));
  try {
    (void)store::openDatabase(path, QStringLiteral("RELEASE"), false);
    QFAIL("opened a file another program holds");
  } catch (const store::DatabaseError& e) {
    QVERIFY2(e.message().contains(QStringLiteral("está em uso")), qPrintable(e.message()));
  }
  QVERIFY(store::holdingConnection(path).isEmpty());
  peer.closeWriteChannel();
  QVERIFY(peer.waitForFinished(60000));
}

void TstDatabaseLock::secondOpenInRunSharesConnection() {
  // The start-up checks and the reindex screen open the file again while the session holds it.
  QTemporaryDir dir;
  const QString path = dir.filePath(QLatin1String(platform::kDeclarationDbName));
  QSqlDatabase db = store::openDatabase(path, QStringLiteral("FIRST"), false);
  store::run(db, QStringLiteral("create table t(x)"));
  QSqlDatabase second = store::openDatabase(path, QStringLiteral("SECOND"), true);
  QCOMPARE(second.connectionName(), QStringLiteral("FIRST"));
  QCOMPARE(store::holdingConnection(path), QStringLiteral("FIRST"));
  second = QSqlDatabase();
  db = QSqlDatabase();
  store::closeDatabase(QStringLiteral("FIRST"));
  QVERIFY(store::holdingConnection(path).isEmpty());
}

int main(int argc, char** argv) {
  if (argc == 4 && std::strcmp(argv[1], "--sqlite-peer") == 0) return peerMain(argv[2], argv[3]);
  QApplication app(argc, argv);
  TstDatabaseLock test;
  return QTest::qExec(&test, argc, argv);
}

#include "tst_databaselock.moc"
