// The temporary file a run writes before renaming: only the program's own plain file is taken
// over at its name, and what dead runs left in a folder goes at the next run there.
#include "platform/stagedfile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace paveno;
using platform::StagedFile;

class TstStagedFile : public QObject {
  Q_OBJECT
 private slots:
  void init();
  void cleanup();
  void somethingElseAtTheNameIsRefused_data();
  void somethingElseAtTheNameIsRefused();
  void deadRunsFilesGoLiveOnesStay();

 private:
  QString path(const QString& name) const { return dir_->filePath(name); }
  static QByteArray contents(const QString& file) {
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
  }
  QTemporaryDir* dir_ = nullptr;
};

void TstStagedFile::init() {
  dir_ = new QTemporaryDir;
  QVERIFY(dir_->isValid());
}

void TstStagedFile::cleanup() { delete dir_; }

// A link (in a folder others can write to) would make the run write its file into the file the
// link names, and the rename would then give the final name to the link.
void TstStagedFile::somethingElseAtTheNameIsRefused_data() {
  QTest::addColumn<QString>("planted");
  QTest::newRow("symbolic link to another file") << "symlink";
  QTest::newRow("dangling symbolic link") << "dangling";
  QTest::newRow("second name of another file") << "hardlink";
  QTest::newRow("FIFO") << "fifo";
}

void TstStagedFile::somethingElseAtTheNameIsRefused() {
  QFETCH(QString, planted);
  const QString victim = path(QStringLiteral("victim.txt"));
  {
    QFile v(victim);
    QVERIFY(v.open(QIODevice::WriteOnly));
    v.write("keep me");
  }
  const QString finalPath = path(QStringLiteral("out.bkp"));
  const QByteArray temporary = QFile::encodeName(StagedFile::temporaryPathOf(finalPath));
  const QByteArray victimName = QFile::encodeName(victim);
  if (planted == u"symlink") QCOMPARE(::symlink(victimName.constData(), temporary.constData()), 0);
  if (planted == u"dangling") {
    QCOMPARE(::symlink(QFile::encodeName(path(QStringLiteral("created.txt"))).constData(), temporary.constData()), 0);
  }
  if (planted == u"hardlink") QCOMPARE(::link(victimName.constData(), temporary.constData()), 0);
  if (planted == u"fifo") QCOMPARE(::mkfifo(temporary.constData(), 0600), 0);

  StagedFile staged;
  QCOMPARE(staged.open(finalPath), StagedFile::OpenResult::Refused);
  QVERIFY2(staged.errorText().contains(QStringLiteral("remova-o")), qPrintable(staged.errorText()));
  QVERIFY(!staged.isOpen());
  QVERIFY(!staged.commit());
  QCOMPARE(contents(victim), QByteArray("keep me"));
  QVERIFY(!QFile::exists(finalPath));
  QVERIFY(!QFile::exists(path(QStringLiteral("created.txt"))));
  // The sweep leaves it too: it is not the program's to remove.
  QCOMPARE(StagedFile::removeAbandoned(dir_->path()), 0);
  struct stat st {};
  QCOMPARE(::lstat(temporary.constData(), &st), 0);
}

void TstStagedFile::deadRunsFilesGoLiveOnesStay() {
  // A dead run's file: nobody holds its lock.
  const QString dead = StagedFile::temporaryPathOf(path(QStringLiteral("Vetu2008_1.dec")));
  {
    QFile f(dead);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("half");
  }
  StagedFile live;
  QCOMPARE(live.open(path(QStringLiteral("Vetu2008_2.dec"))), StagedFile::OpenResult::Opened);
  live.file().write("writing");
  QVERIFY(live.file().flush());
  // Files that only look alike stay: a visible one, and one of another ending.
  const QStringList others{QStringLiteral("Vetu2008_3.dec.gravando"), QStringLiteral(".Vetu2008_4.dec")};
  for (const QString& name : others) {
    QFile f(path(name));
    QVERIFY(f.open(QIODevice::WriteOnly));
  }

  QCOMPARE(StagedFile::removeAbandoned(dir_->path()), 1);
  QVERIFY(!QFile::exists(dead));
  QVERIFY(QFile::exists(live.temporaryPath()));
  for (const QString& name : others) QVERIFY2(QFile::exists(path(name)), qPrintable(name));
  QVERIFY(live.commit());
  QCOMPARE(contents(path(QStringLiteral("Vetu2008_2.dec"))), QByteArray("writing"));
}

QTEST_GUILESS_MAIN(TstStagedFile)
#include "tst_stagedfile.moc"
