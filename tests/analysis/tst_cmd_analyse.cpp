// paveno-cli analyse: its output and exit codes for a sound file, a faulty one and a missing
// one, and that without --data it leaves the program's own data folder alone.
#include "store/database.h"
#include "support/declarationbuilder.h"
#include "support/scriptedinteraction.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <sys/types.h>

#include <csignal>

using paveno::test::DeclarationBuilder;

// Each test starts the built paveno-cli as a child process. run checks its output and exit code
// for each data row, and terminatedCleansUp interrupts a long analysis with SIGTERM.
class TstCmdAnalyse : public QObject {
  Q_OBJECT
 private slots:
  void run_data();
  void run();
  void terminatedCleansUp_data();
  void terminatedCleansUp();
};

void TstCmdAnalyse::run_data() {
  QTest::addColumn<QByteArray>("conteudo");  // empty: no file at all
  QTest::addColumn<QStringList>("opcoes");
  QTest::addColumn<bool>("comPasta");
  QTest::addColumn<int>("saida");
  QTest::addColumn<QString>("esperado");

  // A declaration with two links, so the expected counts are one establishment and two links.
  const QByteArray bom = DeclarationBuilder::simples(2).arquivo();
  QTest::newRow("sound, temporary folder")
      << bom << QStringList() << false << 0 << QStringLiteral("estabelecimentos: 1\nvinculos: 2\n");
  QTest::newRow("sound, data folder") << bom << QStringList() << true << 0
                                      << QStringLiteral("estabelecimentos: 1\nvinculos: 2\n");
  DeclarationBuilder b = DeclarationBuilder::simples(2);
  b.colocar(5, 30, "0,0003");
  // The structure fault gives exit code 1 and a CSV of findings on stdout. The content "0,0003" is
  // quoted because it holds the CSV separator.
  QTest::newRow("fault") << b.arquivo() << QStringList() << true << 1
                         << QStringLiteral(
                                "AnBase,CoMsg,Sequencia,InscricaoPrefixo,TipoCampo,PosicaoInicial,Conteudo\n"
                                "2008,1920,000005,1122233300018101,1,,9\n"
                                "2008,1920,000005,1122233300018101,3,,\"0,0003\"\n"
                                "2008,1920,000005,1122233300018101,7,,000002\n");
  DeclarationBuilder anterior;
  anterior.ano = QStringLiteral("2007");
  anterior.responsavel().estabelecimento(QStringLiteral("11222333000181"), QStringLiteral("01"), false).trailer();
  // The 2007 file with no links is read with --previous-year and --import. It still reports one
  // establishment, with zero links.
  QTest::newRow("previous year") << anterior.arquivo()
                                 << QStringList{QStringLiteral("--previous-year"), QStringLiteral("--import")} << false
                                 << 0 << QStringLiteral("estabelecimentos: 1\nvinculos: 0\n");
  QTest::newRow("missing file") << QByteArray() << QStringList() << false << 2 << QString();
}

void TstCmdAnalyse::run() {
  QFETCH(QByteArray, conteudo);
  QFETCH(QStringList, opcoes);
  QFETCH(bool, comPasta);
  QFETCH(int, saida);
  QFETCH(QString, esperado);

  QTemporaryDir tmp;
  const QString arquivo = tmp.filePath(QStringLiteral("Vetu2008_teste.dec"));
  if (!conteudo.isEmpty()) {
    QFile f(arquivo);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(conteudo);
  }
  QStringList args;
  // Without --data, the run uses a temporary folder of its own, as the row names say.
  if (comPasta) args << QStringLiteral("--data") << paveno::test::makeDataDir(tmp.path());
  args << QStringLiteral("analyse") << opcoes << arquivo;

  // A hash of the program's own database taken before and after the run. If the file cannot be
  // opened, the hash is empty. So an absent database must still be unreadable afterwards, while
  // one that changes or appears makes the two hashes differ.
  const QString propria = QStringLiteral(PAVENO_BUILD_DIR "/dados/paveno.db");
  auto resumo = [&] {
    QFile f(propria);
    return f.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256)
                                       : QByteArray();
  };
  const QByteArray antes = resumo();

  QProcess p;
  p.start(QStringLiteral(PAVENO_BUILD_DIR "/paveno-cli"), args);
  QVERIFY(p.waitForFinished(60000));
  const QString saidaTexto = QString::fromUtf8(p.readAllStandardOutput());
  // Only a prefix is compared, since findings may follow the counts.
  if (saida == 0) {
    // A sound structure goes on to the consistency check of what was loaded: its findings follow
    // the counts, and an "err" finding makes the exit code 1.
    QVERIFY2(saidaTexto.startsWith(esperado), qPrintable(saidaTexto));
    const bool erros = saidaTexto.contains(QLatin1String("\nerr,"));
    QCOMPARE(p.exitCode(), erros ? 1 : 0);
    // Any error finding must come with an errwar finding on the inscription.
    if (erros) QVERIFY(saidaTexto.contains(QLatin1String("\nerrwar,inscricao,")));
  } else {
    QCOMPARE(p.exitCode(), saida);
    QCOMPARE(saidaTexto, esperado);
  }
  if (saida == 2) QVERIFY(!p.readAllStandardError().isEmpty());
  QCOMPARE(resumo(), antes);
}

// SIGTERM in the middle of an analysis stops it as Cancel does: the temporary data folder, or
// in a data folder of the person's the working copy and the staging rows, go with it.
void TstCmdAnalyse::terminatedCleansUp_data() {
  QTest::addColumn<bool>("comPasta");
  QTest::newRow("temporary folder") << false;
  QTest::newRow("data folder") << true;
}

void TstCmdAnalyse::terminatedCleansUp() {
  QFETCH(bool, comPasta);
  QTemporaryDir tmp;
  const QString arquivo = tmp.filePath(QStringLiteral("Vetu2008_teste.dec"));
  {
    QFile f(arquivo);
    QVERIFY(f.open(QIODevice::WriteOnly));
    // Forty thousand links make the analysis last long enough to be signalled while it runs.
    f.write(DeclarationBuilder::simples(40000).arquivo());
  }
  const QString temporarios = tmp.filePath(QStringLiteral("tmp"));
  QVERIFY(QDir().mkpath(temporarios));
  QStringList args;
  QString pasta;
  if (comPasta) {
    pasta = paveno::test::makeDataDir(tmp.path());
    args << QStringLiteral("--data") << pasta;
  }
  args << QStringLiteral("analyse") << arquivo;
  QProcess p;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("TMPDIR"), temporarios);
  p.setProcessEnvironment(env);
  p.start(QStringLiteral(PAVENO_BUILD_DIR "/paveno-cli"), args);
  QVERIFY(p.waitForStarted());
  // The signal goes once the run has begun to leave something behind.
  const auto comecou = [&] {
    return comPasta ? QFile::exists(pasta + QLatin1Char('/') + QStringLiteral("R01TXZZZ.$$$"))
                    : !QDir(temporarios).isEmpty();
  };
  QTRY_VERIFY_WITH_TIMEOUT(comecou() || p.state() == QProcess::NotRunning, 30000);
  QVERIFY2(p.state() == QProcess::Running, "the analysis ended before the signal");
  ::kill(pid_t(p.processId()), SIGTERM);
  QVERIFY(p.waitForFinished(60000));
  // A normal exit with code 2 means the program handled the signal and exited on its own, rather
  // than being killed by it.
  QCOMPARE(p.exitStatus(), QProcess::NormalExit);
  QCOMPARE(p.exitCode(), 2);
  QVERIFY2(p.readAllStandardError().contains("interrompida"), "not reported as interrupted");
  QVERIFY(QDir(temporarios).isEmpty());
  if (comPasta) {
    QVERIFY(!QFile::exists(pasta + QLatin1Char('/') + QStringLiteral("R01TXZZZ.$$$")));
    {
      QSqlDatabase db = paveno::store::openDatabase(pasta + QStringLiteral("/paveno.db"), QStringLiteral("c"), true);
      // The staging table may never have been created. If it exists, it must hold no rows.
      if (paveno::store::tableExists(db, QStringLiteral("Te8Vinc"))) {
        QSqlQuery q = paveno::store::run(db, QStringLiteral("select count(*) from \"Te8Vinc\""));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toInt(), 0);
      }
    }
    paveno::store::closeDatabase(QStringLiteral("c"));
  }
}

QTEST_GUILESS_MAIN(TstCmdAnalyse)
#include "tst_cmd_analyse.moc"
