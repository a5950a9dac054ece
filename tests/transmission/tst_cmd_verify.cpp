// paveno-cli verify run as a process: one row per declaration file and the exit status that says
// whether every file and receipt checks.
#include "transmissionfixture.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using namespace paveno;
using namespace paveno::test;

namespace {

struct Run {
  int exitCode = -1;
  QStringList lines;
};

Run verify(const QStringList& files) {
  QProcess p;
  p.start(QStringLiteral(PAVENO_BUILD_DIR "/paveno-cli"), QStringList{QStringLiteral("verify")} + files);
  Run r;
  if (!p.waitForFinished(60000)) return r;
  r.exitCode = p.exitCode();
  r.lines = QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  return r;
}

}  // namespace

class TstCmdVerify : public QObject {
  Q_OBJECT
 private slots:
  void oneRowPerFile_data();
  void oneRowPerFile();
  void badArguments();
};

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
  if (setup == u"bad receipt") receipt[95] = receipt[95] == '1' ? '2' : '1';
  if (setup.contains(u"receipt")) QVERIFY(writeFile(transmission::receiptPath(path), receipt + "\r\n"));
  if (setup == u"hash") {
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadWrite) && f.seek(f.size() - 20) && f.write("Z") == 1);
  }
  const Run r = verify({path});
  QCOMPARE(r.exitCode, exitCode);
  QCOMPARE(r.lines.size(), 2);
  QVERIFY(r.lines[0].startsWith(u"arquivo,hash,"));
  QCOMPARE(r.lines[1], path + row);
}

void TstCmdVerify::badArguments() {
  QCOMPARE(verify({}).exitCode, 2);
  QCOMPARE(verify({QStringLiteral("/nao/existe/Vetu2008.dec")}).exitCode, 2);
}

QTEST_GUILESS_MAIN(TstCmdVerify)
#include "tst_cmd_verify.moc"
