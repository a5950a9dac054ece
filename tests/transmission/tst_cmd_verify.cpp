// paveno-cli verify run as a process: one row per declaration file and the exit status that says
// whether every file and receipt checks.
#include "support/clirun.h"
#include "transmissionfixture.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

using namespace paveno;
using namespace paveno::test;

namespace {

// What one verify run leaves behind: its exit code, standard output split into non-empty lines,
// and standard error as text.
struct Run {
  int exitCode = -1;
  QStringList lines;
  QString err;
};

// Puts the "verify" command before the given paths and runs the CLI with 60000 as its wait.
// SkipEmptyParts drops the empty piece after the final newline, so a header and one row give
// exactly two lines.
Run verify(const QStringList& files) {
  const CliRun cli = runCli(QStringList{QStringLiteral("verify")} + files, 60000);
  return {cli.exitCode, cli.outText().split(QLatin1Char('\n'), Qt::SkipEmptyParts), cli.err};
}

}  // namespace

class TstCmdVerify : public QObject {
  Q_OBJECT
 private slots:
  void oneRowPerFile_data();
  void oneRowPerFile();
  void badArguments();
  void unusablePathSaysWhy_data();
  void unusablePathSaysWhy();
};

// Each expected row is compared with the text that follows the file's path. The exit code is 0
// only when the file and any receipt check, and 1 when either fails. The code comes from the
// receipt number: 512345678 gives 590512345678.
void TstCmdVerify::oneRowPerFile_data() {
  QTest::addColumn<QString>("setup");
  QTest::addColumn<QString>("row");  // after the file's path
  QTest::addColumn<int>("exitCode");
  QTest::newRow("written") << ""
                           << ",ok,11.222.333/0001-81,01,01,1,2,nao,nao,, " << 0;
  QTest::newRow("transmitted") << "receipt"
                               << ",ok,11.222.333/0001-81,01,01,1,2,nao,sim,valido,590512345678" << 0;
  QTest::newRow("receipt with a wrong check code")
      << "bad receipt"
      << ",ok,11.222.333/0001-81,01,01,1,2,nao,sim,invalido,590512345678" << 1;
  QTest::newRow("altered trailer hash") << "hash"
                                        << ",erro,11.222.333/0001-81,01,01,1,2,nao,nao,, " << 1;
}

void TstCmdVerify::oneRowPerFile() {
  QFETCH(QString, setup);
  QFETCH(QString, row);
  QFETCH(int, exitCode);
  QTemporaryDir dir;
  const QString path = dir.filePath(declarationName());
  QVERIFY(writeDeclaration(path));
  QByteArray receipt = receiptLine();
  // Index 95 lies inside the ten-digit check code that follows the 90 checked columns. Flipping it
  // between '1' and '2' always changes it, so the receipt reads as invalid while the file itself
  // stays "ok".
  if (setup == u"bad receipt") receipt[95] = receipt[95] == '1' ? '2' : '1';
  // "receipt" and "bad receipt" both contain "receipt", so both rows write the receipt beside the
  // declaration, ended by CRLF.
  if (setup.contains(u"receipt")) QVERIFY(writeFile(transmission::receiptPath(path), receipt + "\r\n"));
  if (setup == u"hash") {
    QFile f(path);
    // Overwrites the byte twenty before the end with 'Z', so the stored hash no longer matches.
    // The file still gets a row, with "erro" in the hash column.
    QVERIFY(f.open(QIODevice::ReadWrite) && f.seek(f.size() - 20) && f.write("Z") == 1);
  }
  const Run r = verify({path});
  QCOMPARE(r.exitCode, exitCode);
  QCOMPARE(r.lines.size(), 2);
  QVERIFY(r.lines[0].startsWith(u"arquivo,hash,"));
  QCOMPARE(r.lines[1], path + row);
}

// Exit code 2 marks bad arguments, apart from the 1 of a failed check. Both a call with no file at
// all and a path that does not exist give it.
void TstCmdVerify::badArguments() {
  QCOMPARE(verify({}).exitCode, 2);
  QCOMPARE(verify({QStringLiteral("/nao/existe/Vetu2008.dec")}).exitCode, 2);
}

// Something that exists is never reported as missing, and an unreadable file says so instead of
// a bare "erro" in the hash column.
void TstCmdVerify::unusablePathSaysWhy_data() {
  QTest::addColumn<QString>("kind");
  QTest::addColumn<QString>("says");
  QTest::newRow("missing") << "missing"
                           << "arquivo não encontrado: ";
  QTest::newRow("folder") << "folder"
                          << "é uma pasta, não um arquivo de declaração";
  QTest::newRow("FIFO") << "fifo"
                        << "é uma fila (FIFO), não um arquivo de declaração";
  QTest::newRow("device") << "device"
                          << "/dev/zero é um dispositivo, não um arquivo de declaração";
  QTest::newRow("unreadable") << "unreadable"
                              << "não foi possível ler o arquivo ";
}

// Every kind ends with exit code 2 and the expected phrase in standard error. Standard error is
// printed when the check fails.
void TstCmdVerify::unusablePathSaysWhy() {
  QFETCH(QString, kind);
  QFETCH(QString, says);
  QTemporaryDir dir;
  QString path = dir.filePath(QStringLiteral("Vetu2008.dec"));
  if (kind == u"folder") {
    QVERIFY(QDir().mkpath(path));
  } else if (kind == u"fifo") {
    // A FIFO under the declaration's name. Opening it for reading would block until a writer came.
    QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
  } else if (kind == u"device") {
    path = QStringLiteral("/dev/zero");
  } else if (kind == u"unreadable") {
    if (::geteuid() == 0) QSKIP("root reads every file");
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.close();
    // Leaves only the owner's write bit, so the verify process cannot open the file for reading.
    QVERIFY(f.setPermissions(QFileDevice::WriteOwner));
  }
  const Run r = verify({path});
  QCOMPARE(r.exitCode, 2);
  QVERIFY2(r.err.contains(says), qPrintable(r.err));
}

QTEST_GUILESS_MAIN(TstCmdVerify)
#include "tst_cmd_verify.moc"
