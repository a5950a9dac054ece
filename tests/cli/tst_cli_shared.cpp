// What the commands share: the --only option, which every command reads the same way, and the
// answers the command line gives with no one to ask.
#include "app/datafolderlock.h"
#include "cli/cliinteraction.h"
#include "cli/onlyoption.h"
#include "consistency/findingscsv.h"
#include "consistency/findingstable.h"
#include "store/csv.h"
#include "store/database.h"
#include "store/indexes.h"
#include "store/schema.h"
#include "support/clirun.h"
#include "support/declarationbuilder.h"
#include "support/scriptedinteraction.h"
#include "support/unwritablefolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace paveno;

class TstCliShared : public QObject {
  Q_OBJECT
 private slots:
  void only_data();
  void only();
  void commandsRefuseAlike_data();
  void commandsRefuseAlike();
  void answers();
  void outputKeepsOneLinePerRow_data();
  void outputKeepsOneLinePerRow();
  void brokenDataFolderRefused_data();
  void brokenDataFolderRefused();
  void oneWriterPerDataFolder_data();
  void oneWriterPerDataFolder();
  void storageErrorSaysWhatFailed();
  void readersCreateNothing();
  void readOnlyFolderChecksAndPrints();
  void refusedCommandsLeaveOnlyTheDatabases_data();
  void refusedCommandsLeaveOnlyTheDatabases();
};

void TstCliShared::only_data() {
  QTest::addColumn<QStringList>("args");
  // "inscription:prefix" per key taken, or the start of the error.
  QTest::addColumn<QStringList>("keys");
  QTest::addColumn<QString>("error");
  QTest::addColumn<int>("last");  // where the index is left on success

  const QString malformed = QStringLiteral("--only espera INSCRICAO:PREFIXO");
  const QString none = QStringLiteral("--only precisa de INSCRICAO:PREFIXO");
  QTest::newRow("plain") << QStringList{"--only", "11222333000181:01"} << QStringList{"11222333000181:01"} << QString()
                         << 1;
  QTest::newRow("masked, short prefix zero-filled")
      << QStringList{"--only", "11.222.333/0001-81:2"} << QStringList{"11222333000181:02"} << QString() << 1;
  QTest::newRow("short inscription zero-filled")
      << QStringList{"--only", "123:07"} << QStringList{"00000000000123:07"} << QString() << 1;
  QTest::newRow("several, up to the next option")
      << QStringList{"--only", "1:01", "2:02", "--overwrite"} << QStringList{"00000000000001:01", "00000000000002:02"}
      << QString() << 2;
  QTest::newRow("prefix with a letter") << QStringList{"--only", "11222333000181:0A"} << QStringList() << malformed
                                        << 0;
  QTest::newRow("empty prefix") << QStringList{"--only", "11222333000181:"} << QStringList() << malformed << 0;
  QTest::newRow("three-digit prefix") << QStringList{"--only", "11222333000181:001"} << QStringList() << malformed << 0;
  QTest::newRow("missing colon") << QStringList{"--only", "11222333000181"} << QStringList() << malformed << 0;
  QTest::newRow("letters in the inscription")
      << QStringList{"--only", "11222333ABC181:01"} << QStringList() << malformed << 0;
  QTest::newRow("fifteen digits") << QStringList{"--only", "112223330001810:01"} << QStringList() << malformed << 0;
  QTest::newRow("empty inscription") << QStringList{"--only", ":01"} << QStringList() << malformed << 0;
  QTest::newRow("a bad one among good ones") << QStringList{"--only", "1:01", "2:X"} << QStringList() << malformed << 0;
  QTest::newRow("nothing after it") << QStringList{"--only"} << QStringList() << none << 0;
  QTest::newRow("an option after it") << QStringList{"--only", "--overwrite"} << QStringList() << none << 0;
}

void TstCliShared::only() {
  QFETCH(QStringList, args);
  QFETCH(QStringList, keys);
  QFETCH(QString, error);
  QFETCH(int, last);
  cli::OnlyOption only;
  qsizetype i = 0;
  const QString problem = cli::takeOnly(args, i, QStringLiteral("2008"), only);
  QVERIFY2(error.isEmpty() ? problem.isEmpty() : problem.startsWith(error), qPrintable(problem));
  if (!error.isEmpty()) {
    // A refused value is named; in these rows it is the last one.
    if (!args.last().startsWith(u"--")) QVERIFY2(problem.endsWith(u"recebeu " + args.last()), qPrintable(problem));
    return;
  }
  QCOMPARE(i, qsizetype(last));
  QStringList taken;
  for (const store::EstablishmentKey& k : only.keys) {
    QCOMPARE(k.anBase, QStringLiteral("2008"));
    taken << k.inscricao + QLatin1Char(':') + k.prefixo;
  }
  QCOMPARE(taken, keys);
  QCOMPARE(only.typed, args.mid(1, keys.size()));
}

void TstCliShared::commandsRefuseAlike_data() {
  QTest::addColumn<QString>("value");
  QTest::newRow("letter prefix") << QStringLiteral("11222333000181:0A");
  QTest::newRow("missing colon") << QStringLiteral("11222333000181");
}

void TstCliShared::commandsRefuseAlike() {
  // check and record print the same refusal of the same value and stop with the usage status.
  QFETCH(QString, value);
  QTemporaryDir tmp;
  QVERIFY(tmp.isValid());
  const QString data = test::makeDataDir(tmp.path());
  QStringList firstLines;
  for (const QStringList& command :
       {QStringList{"check"}, QStringList{"record", "--date", "15012009", "--out", tmp.filePath("saida")}}) {
    QProcess p;
    p.start(QStringLiteral(PAVENO_BUILD_DIR "/paveno-cli"),
            QStringList{"--data", data} + command + QStringList{"--only", value});
    QVERIFY(p.waitForFinished(60000));
    QCOMPARE(p.exitCode(), 2);
    QVERIFY(p.readAllStandardOutput().isEmpty());
    firstLines << QString::fromUtf8(p.readAllStandardError()).section(QLatin1Char('\n'), 0, 0);
  }
  QVERIFY2(firstLines[0].contains(value), qPrintable(firstLines[0]));
  QCOMPARE(firstLines[1], firstLines[0]);
}

void TstCliShared::answers() {
  QString printed;
  QTextStream err(&printed);
  cli::CliInteraction ui(err);
  const auto confirm = [&ui](const char* text) {
    return ui.show(app::DialogKind::Confirmation, QString::fromUtf8(text));
  };

  QCOMPARE(ui.show(app::DialogKind::Warning, QStringLiteral("Disco\rcheio")), app::kMrOk);
  QCOMPARE(confirm("Autoriza gravar\rsobre?"), app::kMrNo);
  QCOMPARE(ui.refusedQuestion(), QStringLiteral("Autoriza gravar sobre?"));
  // A prompt that cannot be satisfied is cancelled, and the interruption question after it gets
  // yes, whatever its text, so a command never loops on it.
  QCOMPARE(ui.showOkCancel(app::DialogKind::Information, QStringLiteral("Insira o disquete")), app::kMrCancel);
  QCOMPARE(confirm("Parar?"), app::kMrYes);
  QCOMPARE(confirm("Outra pergunta?"), app::kMrNo);
  // Cancel is pressed only when asked for, and counts once.
  QVERIFY(!ui.cancelPressed());
  ui.requestCancel();
  QVERIFY(ui.cancelPressed());
  QVERIFY(!ui.cancelPressed());
  QCOMPARE(confirm("Deseja parar?"), app::kMrYes);
  QCOMPARE(ui.refusedQuestion(), QStringLiteral("Outra pergunta?"));
  err.flush();
  QCOMPARE(printed, QStringLiteral("paveno-cli: Disco cheio\npaveno-cli: Insira o disquete\n"));

  cli::Answers yes;
  yes.questions = true;
  cli::CliInteraction agreeing(err, yes);
  QCOMPARE(agreeing.show(app::DialogKind::Confirmation, QStringLiteral("Autoriza gravar sobre?")), app::kMrYes);
  QVERIFY(agreeing.refusedQuestion().isEmpty());
}

// A value with control characters (a name analysed from a file elsewhere) is printed escaped,
// in the findings CSV and in the messages alike: one row stays one line and nothing invisible
// reaches the terminal.
void TstCliShared::outputKeepsOneLinePerRow_data() {
  QTest::addColumn<QString>("value");
  QTest::addColumn<QString>("csv");
  QTest::addColumn<QString>("message");
  QTest::newRow("plain") << "JOAO"
                         << "JOAO"
                         << "JOAO";
  QTest::newRow("CR LF") << "JOAO\r\nSILVA"
                         << "JOAO\\x0D\\x0ASILVA"
                         << "JOAO  SILVA";
  QTest::newRow("TAB and comma") << "A\tB,C"
                                 << "\"A\\x09B,C\""
                                 << "A\\x09B,C";
  QTest::newRow("NUL") << QString(QStringLiteral("A") + QChar(0) + QStringLiteral("B")) << "A\\x00B"
                       << "A\\x00B";
  QTest::newRow("DEL and C1") << QString(QStringLiteral("A") + QChar(0x7F) + QChar(0x85)) << "A\\x7F\\x85"
                              << "A\\x7F\\x85";
  QTest::newRow("backslash stays readable") << "A\\x09"
                                            << "A\\\\x09"
                                            << "A\\\\x09";
  QTest::newRow("accents pass") << "JOSÉ"
                                << "JOSÉ"
                                << "JOSÉ";
}

void TstCliShared::outputKeepsOneLinePerRow() {
  QFETCH(QString, value);
  QFETCH(QString, csv);
  QFETCH(QString, message);
  QCOMPARE(store::escapedCsvLine({QStringLiteral("err"), value}), QStringLiteral("err,") + csv);
  // The findings of paveno-cli check, read from their table, print each field the same way.
  {
    QSqlDatabase db = store::openDatabase(QStringLiteral(":memory:"), QStringLiteral("tst_cli_shared_csv"), false);
    store::createTable(db, consistency::te8ErrWa());
    QVariantList row(14, QString());
    row[0] = QStringLiteral("err");
    row[8] = value;   // noempregado
    row[12] = value;  // Conteudo
    store::run(db, store::insertSql(consistency::te8ErrWa()), row);
    QString findings;
    QTextStream stream(&findings);
    const consistency::ResumoAchados resumo = consistency::imprimeAchadosCsv(db, stream);
    stream.flush();
    QCOMPARE(resumo.linhas, 1);
    QVERIFY(resumo.erro);
    QCOMPARE(findings.split(QLatin1Char('\n')).value(1),
             QStringLiteral("err,,,,,,,,") + csv + QStringLiteral(",,,,") + csv + QLatin1Char(','));
  }
  store::closeDatabase(QStringLiteral("tst_cli_shared_csv"));
  QString printed;
  QTextStream err(&printed);
  cli::CliInteraction ui(err);
  ui.show(app::DialogKind::Error, value);
  err.flush();
  QCOMPARE(printed, QStringLiteral("paveno-cli: ") + message + QLatin1Char('\n'));
}

// A data folder whose databases are missing, empty or incomplete is refused by every command that
// needs them, naming what is wrong, instead of being read as a declaration without rows or lists
// without codes.
void TstCliShared::brokenDataFolderRefused_data() {
  QTest::addColumn<QString>("damage");
  QTest::addColumn<QStringList>("command");
  QTest::addColumn<QString>("named");
  const QStringList check{"check"};
  const QStringList record{"record", "--date", "15012009", "--out", "saida"};
  const QStringList critica{"critica", "CriticaMunicipio", "3550308"};
  const QStringList message{"message", "0001"};
  QTest::newRow("no paveno.db, check") << "remove paveno.db" << check << "paveno.db: arquivo ausente";
  QTest::newRow("no paveno.db, record") << "remove paveno.db" << record << "paveno.db: arquivo ausente";
  QTest::newRow("empty paveno.db") << "empty paveno.db" << check << "paveno.db: arquivo vazio";
  QTest::newRow("paveno.db without BD8Vinc")
      << "drop paveno.db BD8Vinc" << check << "paveno.db: faltam as tabelas BD8Vinc";
  QTest::newRow("empty referencia.db, check") << "empty referencia.db" << check << "referencia.db: arquivo vazio";
  QTest::newRow("empty referencia.db, critica") << "empty referencia.db" << critica << "referencia.db: arquivo vazio";
  QTest::newRow("referencia.db without tb8MUNIC")
      << "drop referencia.db tb8MUNIC" << critica << "referencia.db: faltam as tabelas tb8MUNIC";
  QTest::newRow("referencia.db without tb8MSG")
      << "drop referencia.db tb8MSG" << message << "referencia.db: faltam as tabelas tb8MSG";
}

void TstCliShared::brokenDataFolderRefused() {
  QFETCH(QString, damage);
  QFETCH(QStringList, command);
  QFETCH(QString, named);
  QTemporaryDir tmp;
  QVERIFY(tmp.isValid());
  const QString data = test::makeDataDir(tmp.path());
  const QStringList words = damage.split(QLatin1Char(' '));
  const QString file = data + QLatin1Char('/') + words[1];
  if (words[0] == u"remove") {
    QVERIFY(QFile::remove(file));
  } else if (words[0] == u"empty") {
    QFile f(file);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  } else {
    {
      QSqlDatabase db = store::openForMaintenance(file, QStringLiteral("damage"));
      store::run(db, QStringLiteral("DROP TABLE \"%1\"").arg(words[2]));
    }
    store::closeDatabase(QStringLiteral("damage"));
  }
  QProcess p;
  p.setWorkingDirectory(tmp.path());
  p.start(QStringLiteral(PAVENO_BUILD_DIR "/paveno-cli"), QStringList{"--data", data} + command);
  QVERIFY(p.waitForFinished(60000));
  const QString err = QString::fromUtf8(p.readAllStandardError());
  QCOMPARE(p.exitCode(), 2);
  QVERIFY2(err.contains(named), qPrintable(err));
  QVERIFY(p.readAllStandardOutput().isEmpty());
  // Nothing was created in its place.
  if (words[0] == u"remove") QVERIFY(!QFile::exists(file));
  if (words[0] == u"empty") QCOMPARE(QFileInfo(file).size(), qint64(0));
}

// While another run holds a data folder (here this test process, as the desktop program or a
// second paveno-cli would), the commands that write refuse it by name and the readers go on.
void TstCliShared::oneWriterPerDataFolder_data() {
  QTest::addColumn<QStringList>("command");
  QTest::addColumn<int>("status");
  QTest::newRow("check") << QStringList{"check"} << 2;
  QTest::newRow("record") << QStringList{"record", "--date", "15012009", "--out", "saida"} << 2;
  QTest::newRow("refdata import") << QStringList{"refdata", "import", "tbTrab", "lista.csv"} << 2;
  QTest::newRow("analyse into the folder") << QStringList{"analyse", "arquivo.dec"} << 2;
  QTest::newRow("message reads") << QStringList{"message", "0001"} << 0;
  QTest::newRow("critica reads") << QStringList{"critica", "CriticaUf", "SP"} << 0;
}

void TstCliShared::oneWriterPerDataFolder() {
  QFETCH(QStringList, command);
  QFETCH(int, status);
  QTemporaryDir tmp;
  QVERIFY(tmp.isValid());
  const QString data = test::makeDataDir(tmp.path());
  for (const char* name : {"lista.csv", "arquivo.dec"}) {
    QFile f(tmp.filePath(QLatin1String(name)));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("CoCnpjTrabalhadores\n52847193004101\n");
  }
  app::DataFolderLock otherRun(tmp.path() + QStringLiteral("/./dados"));  // another spelling of the folder
  QVERIFY(otherRun.acquire());
  // The lock lives in the data folder itself: a run with another temporary folder sees it too.
  QVERIFY(QFileInfo::exists(data + QLatin1Char('/') + QLatin1String(app::kDataFolderLockName)));
  QTemporaryDir otherTemp;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("TMPDIR"), otherTemp.path());
  QProcess p;
  p.setProcessEnvironment(env);
  p.setWorkingDirectory(tmp.path());
  p.start(QStringLiteral(PAVENO_BUILD_DIR "/paveno-cli"), QStringList{"--data", data} + command);
  QVERIFY(p.waitForFinished(60000));
  const QString err = QString::fromUtf8(p.readAllStandardError());
  QCOMPARE(p.exitCode(), status);
  QCOMPARE(err.contains(app::kPastaEmUso), status == 2);
}

// A storage failure is told in the program's words, naming the folder, with SQLite's text and code
// after it and the statement cut short, not as the bare engine message with the whole statement.
void TstCliShared::storageErrorSaysWhatFailed() {
  QTemporaryDir tmp;
  QVERIFY(tmp.isValid());
  const QString data = test::makeDataDir(tmp.path());
  {
    // A view where the check keeps its findings: the check's DROP TABLE fails.
    QSqlDatabase db = store::openDatabase(data + QStringLiteral("/paveno.db"), QStringLiteral("view"), false);
    store::run(db, QStringLiteral("CREATE VIEW te8errwa AS SELECT 1 AS x"));
  }
  store::closeDatabase(QStringLiteral("view"));
  QProcess p;
  p.start(QStringLiteral(PAVENO_BUILD_DIR "/paveno-cli"), QStringList{"--data", data, "check"});
  QVERIFY(p.waitForFinished(60000));
  const QString err = QString::fromUtf8(p.readAllStandardError());
  QCOMPARE(p.exitCode(), 2);
  QVERIFY2(err.startsWith(QStringLiteral("paveno-cli: erro no banco de dados da pasta ") + data + QStringLiteral(": ")),
           qPrintable(err));
  QVERIFY2(err.contains(QStringLiteral("(SQLite 1")), qPrintable(err));
}

// The commands that only read the reference lists run in a folder without a declaration database
// and do not create one there.
void TstCliShared::readersCreateNothing() {
  QTemporaryDir tmp;
  QVERIFY(tmp.isValid());
  const QString data = test::makeDataDir(tmp.path());
  const QString declaration = data + QStringLiteral("/paveno.db");
  QVERIFY(QFile::remove(declaration));
  for (const QStringList& command : {QStringList{"message", "0001"}, QStringList{"critica", "CriticaUf", "SP"}}) {
    QProcess p;
    p.start(QStringLiteral(PAVENO_BUILD_DIR "/paveno-cli"), QStringList{"--data", data} + command);
    QVERIFY(p.waitForFinished(60000));
    QVERIFY2(p.exitCode() == 0, p.readAllStandardError().constData());
    QVERIFY2(!QFile::exists(declaration), qPrintable(command.first()));
  }
}

namespace {

using test::runCli;

// What a folder holds, byte for byte.
QMap<QString, QByteArray> contents(const QString& folder) {
  QMap<QString, QByteArray> all;
  for (const QFileInfo& f : QDir(folder).entryInfoList(QDir::Files | QDir::Hidden)) {
    QFile file(f.filePath());
    all.insert(f.fileName(), file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("unreadable"));
  }
  return all;
}

}  // namespace

// A declaration on a read-only medium is checked and printed from as from any folder, with the
// same findings and the same report, and the folder keeps every byte.
void TstCliShared::readOnlyFolderChecksAndPrints() {
  QTemporaryDir tmp;
  QVERIFY(tmp.isValid());
  const QString data = test::makeDataDir(tmp.path());
  const QString file = tmp.filePath(QStringLiteral("vetu.txt"));
  QVERIFY(test::DeclarationBuilder::simples(3).gravar(file));
  const test::CliRun imported = runCli({"--data", data, "import", file});
  QVERIFY2(imported.exitCode == 0, qPrintable(imported.err));
  const test::CliRun checked = runCli({"--data", data, "check"});
  QVERIFY2((checked.exitCode == 0 || checked.exitCode == 1) && !checked.out.isEmpty(), qPrintable(checked.err));
  const test::CliRun printed =
      runCli({"--data", data, "report", "rptErros", "--txt", tmp.filePath(QStringLiteral("a.txt"))});
  QVERIFY2(printed.exitCode == 0, qPrintable(printed.err));
  const QMap<QString, QByteArray> before = contents(data);

  test::UnwritableFolder guard(data);
  if (!guard.made()) QSKIP("this system lets nobody here make a folder refuse new files");
  const test::CliRun roChecked = runCli({"--data", data, "check"});
  QCOMPARE(roChecked.exitCode, checked.exitCode);
  QCOMPARE(roChecked.out, checked.out);
  QVERIFY2(
      roChecked.err.contains(QStringLiteral("não permite gravação: o trabalho é feito sobre uma cópia temporária")),
      qPrintable(roChecked.err));
  const test::CliRun roPrinted =
      runCli({"--data", data, "report", "rptErros", "--txt", tmp.filePath(QStringLiteral("b.txt"))});
  QVERIFY2(roPrinted.exitCode == 0, qPrintable(roPrinted.err));
  QFile a(tmp.filePath(QStringLiteral("a.txt")));
  QFile b(tmp.filePath(QStringLiteral("b.txt")));
  QVERIFY(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
  QCOMPARE(b.readAll(), a.readAll());
  QCOMPARE(contents(data), before);
  // A command that changes the folder is still refused there, saying why.
  QCOMPARE(runCli({"--data", data, "import", file}).exitCode, 2);
  QCOMPARE(contents(data), before);
}

void TstCliShared::refusedCommandsLeaveOnlyTheDatabases_data() {
  QTest::addColumn<QStringList>("command");
  QTest::newRow("check") << QStringList{"check", "--nenhuma"};
  QTest::newRow("record") << QStringList{"record", "--nenhuma"};
  QTest::newRow("import without a file") << QStringList{"import"};
  QTest::newRow("import of a missing file") << QStringList{"import", "/nao/existe.dec"};
  QTest::newRow("backup") << QStringList{"backup"};
  QTest::newRow("report") << QStringList{"report", "--nenhuma"};
}

// A command refused for its arguments has still looked at the folder's databases (the checks
// that come before it): the folder holds only them afterwards, as after a command that ran.
void TstCliShared::refusedCommandsLeaveOnlyTheDatabases() {
  QFETCH(QStringList, command);
  QTemporaryDir tmp;
  QVERIFY(tmp.isValid());
  const QString data = test::makeDataDir(tmp.path());
  const QStringList before = QDir(data).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
  QCOMPARE(runCli(QStringList{"--data", data} + command).exitCode, 2);
  QCOMPARE(QDir(data).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), before);
}

QTEST_GUILESS_MAIN(TstCliShared)
#include "tst_cli_shared.moc"
