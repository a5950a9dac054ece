// paveno-cli office run as a process, and the same commands on a folder of each engine: a folder
// joined to the office server imports, checks, restores, records and reports a declaration
// exactly as a folder with its own file does.
#include "store/database.h"
#include "store/office.h"
#include "store/schema.h"
#include "store/seathold.h"
#include "store/tabledef.h"
#include "support/cleandeclaration.h"
#include "support/engines.h"
#include "support/scriptedinteraction.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

using namespace paveno;

namespace {

struct Run {
  int exitCode = -1;
  QString out;
  QString err;
  QByteArray bytes;  // stdout as written
};

Run cli(const QString& data, const QStringList& args) {
  QProcess p;
  p.start(QStringLiteral(PAVENO_BUILD_DIR "/paveno-cli"), QStringList{QStringLiteral("--data"), data} + args);
  Run r;
  if (!p.waitForFinished(120000)) return r;
  r.exitCode = p.exitCode();
  r.bytes = p.readAllStandardOutput();
  r.out = QString::fromUtf8(r.bytes);
  r.err = QString::fromUtf8(p.readAllStandardError());
  return r;
}

QByteArray contents(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Every file under a folder by its relative name, with its bytes.
QMap<QString, QByteArray> filesUnder(const QString& folder) {
  QMap<QString, QByteArray> files;
  QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString path = it.next();
    files.insert(QDir(folder).relativeFilePath(path), contents(path));
  }
  return files;
}

int linksOnServer(const QString& conninfo) {
  int n = -1;
  {
    QSqlDatabase db = store::openServer(conninfo, QStringLiteral("check"));
    QSqlQuery q = store::run(db, QStringLiteral("select count(*) from BD8Vinc"));
    n = q.next() ? q.value(0).toInt() : -1;
  }
  store::closeDatabase(QStringLiteral("check"));
  return n;
}

}  // namespace

class TstCmdOffice : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase();
  void refusals_data();
  void refusals();
  void connectStatusDisconnect();
  void folderWithoutLocalFile();
  void sameResultsOnBothEngines();
  void heldEstablishmentHasItsOwnExitStatus();
  void workTablesFollowTheSeatNotItsName();

 private:
  QTemporaryDir tmp_;
  QString backup_;       // a small declaration with findings, as the backup archive
  QString declaration_;  // the same declaration as a declaration file
};

void TstCmdOffice::initTestCase() {
  QVERIFY(tmp_.isValid());
  const QString source = test::makeDataDir(tmp_.filePath(QStringLiteral("origem")));
  {
    QSqlDatabase db = store::openDatabase(source + QStringLiteral("/paveno.db"), QStringLiteral("fixture"), false);
    test::insere(db, store::bd8Resp(), test::responsavelLimpo());
    test::insere(db, store::bd8Emp(),
                 test::com(test::estabelecimentoLimpo(), {{"NuVinculosEstabelecimento", "000004"}}));
    for (int n = 1; n <= 3; ++n) {
      test::insere(db, store::bd8Vinc(),
                   test::com(test::vinculoLimpo(n), {{"NoEmpregado", "EMPREGADO " + QString::number(n)}}));
    }
    // Findings to compare: a link born after its admission and one without hours.
    test::insere(
        db, store::bd8Vinc(),
        test::com(test::vinculoLimpo(4),
                  {{"NoEmpregado", "ANA"}, {"DaNascimentoEmpregado", "15062006"}, {"HoSemanaisEmpregado", "00"}}));
  }
  store::closeDatabase(QStringLiteral("fixture"));
  backup_ = tmp_.filePath(QStringLiteral("declaracao.bkp"));
  const Run b = cli(source, {QStringLiteral("backup"), backup_});
  QVERIFY2(b.exitCode == 0, qPrintable(b.err));
  const QString out = tmp_.filePath(QStringLiteral("arquivo"));
  const Run r = cli(source, {QStringLiteral("record"), QStringLiteral("--date"), QStringLiteral("15012009"),
                             QStringLiteral("--out"), out});
  QVERIFY2(r.exitCode == 0, qPrintable(r.err));
  declaration_ = r.out.trimmed();
  QVERIFY(QFile::exists(declaration_));
}

void TstCmdOffice::refusals_data() {
  QTest::addColumn<QStringList>("args");
  QTest::addColumn<bool>("needsServer");
  QTest::addColumn<QString>("message");
  QTest::newRow("password") << QStringList{"office", "connect", "host=/nenhum dbname=paveno password=segredo"} << false
                            << "o Paveno não grava senhas";
  QTest::newRow("password in uri") << QStringList{"office", "connect", "postgresql://eu:segredo@localhost/paveno"}
                                   << false << "o Paveno não grava senhas";
  QTest::newRow("unreadable conninfo") << QStringList{"office", "connect", "host"} << false
                                       << "Não foi possível conectar ao servidor do escritório";
  QTest::newRow("no connection") << QStringList{"office", "connect"} << false << "uso: paveno-cli";
  QTest::newRow("unknown action") << QStringList{"office", "join"} << false << "uso: paveno-cli";
  QTest::newRow("missing database") << QStringList{"office", "connect", "dbname=paveno_nenhum"} << true
                                    << "O banco de dados ou o usuário informado não existe no servidor";
  // The test server asks this role (and only it) for a password: none given, and a wrong one.
  QTest::newRow("no password") << QStringList{"office", "connect", "user=paveno_senha"} << true
                               << "O servidor pediu uma senha";
  QTest::newRow("wrong password") << QStringList{"office", "connect", "user=paveno_senha"} << true
                                  << "O servidor recusou a senha";
  // A role that may not connect to the office's database (no CONNECT right).
  QTest::newRow("no CONNECT right") << QStringList{"office", "connect", "user=paveno_sem_acesso dbname=paveno_fechado"}
                                    << true << "O usuário não tem permissão de conectar";
}

void TstCmdOffice::refusals() {
  QFETCH(QStringList, args);
  QFETCH(bool, needsServer);
  QFETCH(QString, message);
  if (needsServer) {
    if (!test::serverAbsence().isEmpty()) QSKIP(qPrintable(test::serverAbsence()));
    // The test server's keywords, with the database named after them.
    args.last() = QString::fromUtf8(qgetenv(test::kTestServerVariable)) + u' ' + args.last();
  }
  QTemporaryDir dir;
  const QString data = test::makeDataDir(dir.path());
  if (QByteArray(QTest::currentDataTag()) == "no CONNECT right") {
    for (const QByteArray& command :
         {QByteArray("drop database if exists paveno_fechado"), QByteArray("create database paveno_fechado"),
          QByteArray("revoke connect on database paveno_fechado from public"),
          QByteArray("do $$ begin if not exists (select from pg_roles where rolname = 'paveno_sem_acesso') then "
                     "create role paveno_sem_acesso login; end if; end $$")}) {
      const QString failure = test::onServer(command);
      QVERIFY2(failure.isEmpty(), qPrintable(failure));
    }
  }
  const bool wrongPassword = QByteArray(QTest::currentDataTag()) == "wrong password";
  if (wrongPassword) qputenv("PGPASSWORD", "nao-e-esta");
  const Run r = cli(data, args);
  if (wrongPassword) qunsetenv("PGPASSWORD");
  QCOMPARE(r.exitCode, 2);
  QVERIFY2(r.err.contains(message), qPrintable(r.err));
  // Nothing recorded: the folder keeps its own file.
  QVERIFY(!QFile::exists(QDir(data).filePath(QLatin1String(store::kOfficeFileName))));
}

void TstCmdOffice::connectStatusDisconnect() {
  test::ServerDatabase server;
  if (!server.valid()) QSKIP(qPrintable(server.error()));
  QTemporaryDir dir;
  const QString data = test::makeDataDir(dir.path());

  const Run local = cli(data, {QStringLiteral("office"), QStringLiteral("status")});
  QCOMPARE(local.exitCode, 0);
  QVERIFY2(local.out.startsWith(QStringLiteral("A declaração está no arquivo local")), qPrintable(local.out));

  const Run connect = cli(data, {QStringLiteral("office"), QStringLiteral("connect"), server.conninfo()});
  QVERIFY2(connect.exitCode == 0, qPrintable(connect.err));
  QCOMPARE(store::recordedOffice(data), std::optional<QString>(server.conninfo()));
  // Connecting again finds the schema made and changes nothing.
  QCOMPARE(cli(data, {QStringLiteral("office"), QStringLiteral("connect"), server.conninfo()}).exitCode, 0);

  // Every command now works on the server's declaration.
  const Run restore = cli(data, {QStringLiteral("restore"), backup_});
  QVERIFY2(restore.exitCode == 0, qPrintable(restore.err));
  QCOMPARE(linksOnServer(server.conninfo()), 4);

  qputenv("PAVENO_POSTO", "conferencia");
  const Run status = cli(data, {QStringLiteral("office"), QStringLiteral("status")});
  qunsetenv("PAVENO_POSTO");
  QCOMPARE(status.exitCode, 0);
  QVERIFY2(status.out.contains(QStringLiteral("A declaração está no servidor do escritório (") + server.conninfo()),
           qPrintable(status.out));
  QVERIFY2(status.out.contains(QStringLiteral("Versão das tabelas no servidor: %1.").arg(store::kSchemaVersion)),
           qPrintable(status.out));
  QVERIFY2(status.out.contains(QStringLiteral("  conferencia desde ")) &&
               status.out.contains(QStringLiteral("(esta consulta)")),
           qPrintable(status.out));

  const Run disconnect = cli(data, {QStringLiteral("office"), QStringLiteral("disconnect")});
  QCOMPARE(disconnect.exitCode, 0);
  QVERIFY(!store::recordedOffice(data));
  // The local file is the declaration again (empty as it was), and the server's is untouched.
  const Run check = cli(data, {QStringLiteral("backup"), dir.filePath(QStringLiteral("local.bkp"))});
  QVERIFY2(check.out.startsWith(QStringLiteral("0 linhas")), qPrintable(check.out));
  QCOMPARE(linksOnServer(server.conninfo()), 4);
  const Run again = cli(data, {QStringLiteral("office"), QStringLiteral("disconnect")});
  QCOMPARE(again.exitCode, 0);
  QVERIFY(again.out.contains(QStringLiteral("já usa")));
}

// A seat whose folder never had a declaration file of its own (or lost it) works on the server's:
// the folder's checks do not ask for the local file while the folder is joined to the office.
void TstCmdOffice::folderWithoutLocalFile() {
  test::ServerDatabase server;
  if (!server.valid()) QSKIP(qPrintable(server.error()));
  QTemporaryDir dir;
  const QString data = test::makeDataDir(dir.path());
  QVERIFY(QFile::remove(data + QStringLiteral("/paveno.db")));
  const Run connect = cli(data, {QStringLiteral("office"), QStringLiteral("connect"), server.conninfo()});
  QVERIFY2(connect.exitCode == 0, qPrintable(connect.err));
  const Run restore = cli(data, {QStringLiteral("restore"), backup_});
  QVERIFY2(restore.exitCode == 0, qPrintable(restore.err));
  QCOMPARE(linksOnServer(server.conninfo()), 4);
  const Run check = cli(data, {QStringLiteral("check")});
  QVERIFY2(check.exitCode != 2 && check.out.count('\n') > 2, qPrintable(check.err));
  // Back on its own file, the folder's missing declaration is told as before.
  QCOMPARE(cli(data, {QStringLiteral("office"), QStringLiteral("disconnect")}).exitCode, 0);
  const Run refused = cli(data, {QStringLiteral("check")});
  QCOMPARE(refused.exitCode, 2);
  QVERIFY2(refused.err.contains(QStringLiteral("paveno.db: arquivo ausente")), qPrintable(refused.err));
}

void TstCmdOffice::sameResultsOnBothEngines() {
  test::ServerDatabase server;
  if (!server.valid()) QSKIP(qPrintable(server.error()));
  struct Outcome {
    QMap<QString, QByteArray> printed;  // each command's output
    QMap<QString, QByteArray> files;    // the declaration files and reports written
  };
  const auto runAll = [&](bool onServer) {
    Outcome o;
    QTemporaryDir dir;
    const QString data = test::makeDataDir(dir.path());
    if (onServer) {
      const Run c = cli(data, {QStringLiteral("office"), QStringLiteral("connect"), server.conninfo()});
      if (c.exitCode != 0) qWarning("%s", qPrintable(c.err));
    }
    const QString out = dir.filePath(QStringLiteral("saida"));
    const QList<QStringList> steps{
        {QStringLiteral("import"), declaration_},
        {QStringLiteral("check")},
        {QStringLiteral("restore"), backup_},
        {QStringLiteral("check")},
        {QStringLiteral("record"), QStringLiteral("--date"), QStringLiteral("15012009"), QStringLiteral("--out"),
         out + QStringLiteral("/arquivos")},
        {QStringLiteral("report"), QStringLiteral("RelatorioCompleto"), QStringLiteral("--txt"),
         out + QStringLiteral("/completo.txt")},
        {QStringLiteral("report"), QStringLiteral("rptErros"), QStringLiteral("--txt"),
         out + QStringLiteral("/erros.txt")},
        {QStringLiteral("report"), QStringLiteral("rptImportacao"), QStringLiteral("--txt"),
         out + QStringLiteral("/importacao.txt")},
    };
    for (qsizetype i = 0; i < steps.size(); ++i) {
      const Run r = cli(data, steps[i]);
      // The record command prints the path of what it wrote, which names the folder.
      const QByteArray printed = steps[i].first() == u"record" ? QByteArray() : r.bytes;
      o.printed.insert(QString::number(i) + u' ' + steps[i].first(),
                       QByteArray::number(r.exitCode) + '\n' + printed + r.err.toUtf8());
    }
    o.files = filesUnder(out);
    return o;
  };
  const Outcome local = runAll(false);
  const Outcome office = runAll(true);
  QCOMPARE(office.printed.keys(), local.printed.keys());
  for (const QString& step : local.printed.keys()) {
    QVERIFY2(office.printed.value(step) == local.printed.value(step),
             qPrintable(step + QStringLiteral(":\nlocal:\n") + QString::fromUtf8(local.printed.value(step)) +
                        QStringLiteral("\nserver:\n") + QString::fromUtf8(office.printed.value(step))));
  }
  // The check found something to compare, and the record wrote its file.
  QVERIFY(local.printed.value(QStringLiteral("3 check")).count('\n') > 2);
  QCOMPARE(office.files.keys(), local.files.keys());
  QVERIFY(local.files.size() >= 4);
  for (const QString& file : local.files.keys()) {
    QVERIFY2(office.files.value(file) == local.files.value(file), qPrintable(file));
  }
}

// Every command that another seat's hold refuses says so by one exit status, whatever the command.
void TstCmdOffice::heldEstablishmentHasItsOwnExitStatus() {
  test::ServerDatabase server;
  if (!server.valid()) QSKIP(qPrintable(server.error()));
  QTemporaryDir dir;
  const QString data = test::makeDataDir(dir.path());
  QCOMPARE(cli(data, {QStringLiteral("office"), QStringLiteral("connect"), server.conninfo()}).exitCode, 0);
  QCOMPARE(cli(data, {QStringLiteral("restore"), backup_}).exitCode, 0);
  {
    QSqlDatabase other = store::openServer(server.conninfo(), QStringLiteral("outro posto"));
    store::EstablishmentHolds holds(other);
    holds.takeAll();
    for (const QStringList& command :
         {QStringList{QStringLiteral("import"), declaration_}, QStringList{QStringLiteral("restore"), backup_}}) {
      const Run r = cli(data, command);
      QVERIFY2(r.exitCode == 3, qPrintable(command.first() + u' ' + QString::number(r.exitCode) + u' ' + r.err));
      QVERIFY2(r.err.contains(QStringLiteral(" está em uso por ")), qPrintable(r.err));
    }
  }
  store::closeDatabase(QStringLiteral("outro posto"));
}

// An import's counts stay the seat's whatever name the seat is started with; the staging schemas
// of seats gone for good are listed and can be dropped, never one a run holds.
void TstCmdOffice::workTablesFollowTheSeatNotItsName() {
  test::ServerDatabase server;
  if (!server.valid()) QSKIP(qPrintable(server.error()));
  QTemporaryDir dir;
  const QString data = test::makeDataDir(dir.path());
  const QString gone = test::makeDataDir(dir.filePath(QStringLiteral("outro")));
  for (const QString& folder : {data, gone}) {
    QCOMPARE(cli(folder, {QStringLiteral("office"), QStringLiteral("connect"), server.conninfo()}).exitCode, 0);
  }
  const QString report = dir.filePath(QStringLiteral("importacao.txt"));
  qputenv("PAVENO_POSTO", "Ana");
  const Run imported = cli(data, {QStringLiteral("import"), declaration_});
  qputenv("PAVENO_POSTO", "Ana à tarde");
  const Run printed =
      cli(data, {QStringLiteral("report"), QStringLiteral("rptImportacao"), QStringLiteral("--txt"), report});
  qunsetenv("PAVENO_POSTO");
  QVERIFY2(imported.exitCode == 0, qPrintable(imported.err));
  QVERIFY2(printed.exitCode == 0, qPrintable(printed.err));
  QVERIFY2(contents(report).contains("11.222.333/0001-81"), contents(report).constData());

  // The other folder's seat is gone for good: its schema is listed, free, and dropped on request.
  const QString goneSchema = store::seatSchemaOf(gone);
  QVERIFY(goneSchema != store::seatSchemaOf(data));
  const Run status = cli(data, {QStringLiteral("office"), QStringLiteral("status")});
  QVERIFY2(status.out.contains(QStringLiteral("  ") + goneSchema + QStringLiteral(" - último uso: posto ")),
           qPrintable(status.out));
  QVERIFY2(status.out.contains(store::seatSchemaOf(data) + QStringLiteral(" (em uso)")), qPrintable(status.out));
  // Not a seat's schema, and one a run holds: refused.
  QCOMPARE(cli(data, {QStringLiteral("office"), QStringLiteral("drop-seat"), QStringLiteral("paveno")}).exitCode, 2);
  {
    QSqlDatabase held = store::openServer(server.conninfo(), QStringLiteral("held"), {}, goneSchema);
    const Run refused = cli(data, {QStringLiteral("office"), QStringLiteral("drop-seat"), goneSchema});
    QCOMPARE(refused.exitCode, 2);
    QVERIFY2(refused.err.contains(QStringLiteral("em uso")), qPrintable(refused.err));
  }
  store::closeDatabase(QStringLiteral("held"));
  const Run dropped = cli(data, {QStringLiteral("office"), QStringLiteral("drop-seat"), goneSchema});
  QVERIFY2(dropped.exitCode == 0, qPrintable(dropped.err));
  const Run after = cli(data, {QStringLiteral("office"), QStringLiteral("status")});
  QVERIFY2(!after.out.contains(goneSchema), qPrintable(after.out));
}

QTEST_GUILESS_MAIN(TstCmdOffice)
#include "tst_cmd_office.moc"
