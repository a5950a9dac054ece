// A refused write names its reason: a full disk as such (Qt alone says "Unknown error" there).
#include "platform/writefailure.h"

#include <QFile>
#include <QTest>

#include <cerrno>
#include <cstring>

using namespace paveno;

class TstWriteFailure : public QObject {
  Q_OBJECT
 private slots:
  void fullDeviceIsNamed();
  void otherReasonsKeepTheSystemWords();
};

// /dev/full refuses every write with ENOSPC, as a full disk does.
void TstWriteFailure::fullDeviceIsNamed() {
  QFile full(QStringLiteral("/dev/full"));
  if (!full.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) QSKIP("no /dev/full on this system");
  errno = 0;
  QCOMPARE(full.write(QByteArray(4096, 'x')), qint64(-1));
  const QString reason = platform::writeFailureReason(full, errno);
  QVERIFY2(reason.startsWith(QStringLiteral("não há espaço livre no disco (")), qPrintable(reason));
  QVERIFY(!reason.contains(QStringLiteral("Unknown error")));
}

void TstWriteFailure::otherReasonsKeepTheSystemWords() {
  QFile file;
  QCOMPARE(platform::writeFailureReason(file, EACCES), QString::fromLocal8Bit(std::strerror(EACCES)));
  // With nothing from the system, Qt's own words.
  QCOMPARE(platform::writeFailureReason(file, 0), file.errorString());
}

QTEST_GUILESS_MAIN(TstWriteFailure)
#include "tst_writefailure.moc"
