// Where the program finds its folders, as run from the build folder and as installed, the
// seeding of a user's data folder, and a data folder that cannot be written.
#include "app/errortext.h"
#include "app/session.h"
#include "platform/paths.h"
#include "store/database.h"
#include "support/scriptedinteraction.h"
#include "support/unwritablefolder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace paveno;

namespace {

// Makes any missing parent folders first, because QFile::open does not create them, then writes
// the content. A failed QVERIFY here returns only from this helper, so the calling test goes on to
// its own checks.
void touch(const QString& path, const QByteArray& content = "x") {
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile f(path);
  QVERIFY(f.open(QIODevice::WriteOnly));
  f.write(content);
}

}  // namespace

class TstDataFolder : public QObject {
  Q_OBJECT
 private slots:
  void layout_data();
  void layout();
  void seedingCopiesOnceAndLeavesCopiesWritable();
  void unwritableFolderSaysSoAndNamesIt();
};

// Each row lays out files under a temporary root and gives the folders layoutFor must choose. In
// the build-folder row everything is found beside the executable and there is no shipped data
// folder. In the installed row the executable sits in usr/bin, help and seed come from
// usr/share/paveno, and data and Transmite go under the home folder.
void TstDataFolder::layout_data() {
  QTest::addColumn<QString>("exe");          // the executable's folder, relative to a temporary root
  QTest::addColumn<QStringList>("present");  // files under the root
  QTest::addColumn<QString>("data");         // expected folders, relative to the root
  QTest::addColumn<QString>("help");
  QTest::addColumn<QString>("transmite");
  QTest::addColumn<QString>("shipped");
  QTest::newRow("build folder: everything beside the executable")
      << "build" << QStringList{"build/dados/paveno.db", "build/help/index.html"} << "build/dados"
      << "build/help"
      << "build/Transmite"
      << "";
  QTest::newRow("installed: the user's folders, help and seed under share")
      << "usr/bin"
      << QStringList{"usr/bin/paveno", "usr/share/paveno/dados/paveno.db", "usr/share/paveno/help/index.html"}
      << "home/paveno/dados"
      << "usr/share/paveno/help"
      << "home/paveno/Transmite"
      << "usr/share/paveno/dados";
}

void TstDataFolder::layout() {
  QFETCH(QString, exe);
  QFETCH(QStringList, present);
  QFETCH(QString, data);
  QFETCH(QString, help);
  QFETCH(QString, transmite);
  QFETCH(QString, shipped);
  QTemporaryDir root;
  for (const QString& p : present) touch(root.filePath(p));
  // Both rows pass the same home path, so the rows differ only in the executable's folder and the
  // files placed around it.
  const platform::Layout l = platform::layoutFor(root.filePath(exe), root.filePath(QStringLiteral("home/paveno")));
  // An empty path maps to an empty string instead of going through relativeFilePath, so an absent
  // shippedDataDir matches the "" column. Other paths are made relative to the root, e.g.
  // root/build/dados becomes "build/dados".
  const auto rel = [&](const QString& p) { return p.isEmpty() ? QString() : QDir(root.path()).relativeFilePath(p); };
  QCOMPARE(rel(l.dataDir), data);
  QCOMPARE(rel(l.helpDir), help);
  QCOMPARE(rel(l.transmiteDir), transmite);
  QCOMPARE(rel(l.shippedDataDir), shipped);
}

void TstDataFolder::seedingCopiesOnceAndLeavesCopiesWritable() {
  QTemporaryDir root;
  touch(root.filePath(QStringLiteral("usr/bin/paveno")));
  // The two shipped files get distinct contents, so a later read can tell a shipped file from the
  // user's copy.
  touch(root.filePath(QStringLiteral("usr/share/paveno/dados/paveno.db")), "shipped declaration");
  touch(root.filePath(QStringLiteral("usr/share/paveno/dados/referencia.db")), "shipped reference");
  // The shipped files are made read-only, so the WriteOwner check below shows that the copies end
  // up writable and do not keep the source's permissions.
  for (const char* name : {"paveno.db", "referencia.db"}) {
    QFile::setPermissions(root.filePath(QStringLiteral("usr/share/paveno/dados/") + QLatin1String(name)),
                          QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
  }
  const platform::Layout l =
      platform::layoutFor(root.filePath(QStringLiteral("usr/bin")), root.filePath(QStringLiteral("home/paveno")));
  platform::seedDataDir(l);
  for (const char* name : {"paveno.db", "referencia.db"}) {
    const QString copy = QDir(l.dataDir).filePath(QLatin1String(name));
    QVERIFY2(QFile::exists(copy), name);
    QVERIFY(QFile::permissions(copy) & QFile::WriteOwner);
  }
  // The user's declarations are never replaced by the shipped empty ones.
  touch(QDir(l.dataDir).filePath(QStringLiteral("paveno.db")), "keyed in");
  // A second seeding over an existing paveno.db must leave the keyed-in content as it was.
  platform::seedDataDir(l);
  QFile kept(QDir(l.dataDir).filePath(QStringLiteral("paveno.db")));
  QVERIFY(kept.open(QIODevice::ReadOnly));
  QCOMPARE(kept.readAll(), QByteArray("keyed in"));
}

void TstDataFolder::unwritableFolderSaysSoAndNamesIt() {
  QTemporaryDir tmp;
  const QString dir = test::makeDataDir(tmp.path());
  test::UnwritableFolder guard(dir);
  // made() reports whether the folder could be made to refuse new files; where it could not, the
  // test is skipped rather than failed.
  if (!guard.made())
    QSKIP("this system lets nobody here make a folder refuse new files (chattr +i needs CAP_LINUX_IMMUTABLE)");
  // Opening must throw; reaching QFAIL means the session opened on the refused folder.
  try {
    auto session = app::Session::open(dir);
    QFAIL("a data folder that refuses new files was opened");
  } catch (const std::exception& e) {
    const QString text = app::reportFor(e).text;
    // The report must start with the sentence naming the folder in native separators, so a Windows
    // path shows backslashes.
    const QString expected =
        QStringLiteral("A pasta de dados ") + QDir::toNativeSeparators(dir) + QStringLiteral(" não permite gravação.");
    QVERIFY2(text.startsWith(expected), qPrintable(text));
    // indexOf must be greater than the opening sentence's length, so the technical detail comes
    // after it; a missing detail gives -1 and fails too.
    QVERIFY2(text.indexOf(QStringLiteral("Detalhe técnico: ")) > expected.size(), qPrintable(text));
    // Neither the invalid-database text nor the generic unexpected-error text may take the place
    // of the folder message.
    QVERIFY2(!text.contains(QStringLiteral("não é um banco de dados válido")), qPrintable(text));
    QVERIFY2(!text.contains(QStringLiteral("Erro não previsto")), qPrintable(text));
  }
}

QTEST_GUILESS_MAIN(TstDataFolder)
#include "tst_datafolder.moc"
