// Hash code of a declaration file: blind to its hash columns, sensitive to every other byte;
// writing and verifying it; and the medium prompts around the writer.
#include "base/cancel.h"
#include "declfile/prompts.h"
#include "platform/filehash.h"
#include "platform/medium.h"
#include "support/fakemedium.h"
#include "support/scriptedinteraction.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace paveno;

namespace {

// Three 550-character records with CR LF, the last one's hash columns blank.
QByteArray sampleFile() {
  QByteArray data;
  for (char type : {'0', '1', '9'}) {
    QByteArray record(550, ' ');
    for (int i = 0; i < 550; ++i) record[i] = char('A' + (i * 7 + type) % 26);
    record[22] = type;
    if (type == '9') record.replace(518, 32, QByteArray(32, ' '));
    data += record + "\r\n";
  }
  return data;
}

bool writeAll(const QString& path, const QByteArray& data) {
  QFile f(path);
  return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(data) == data.size();
}

}  // namespace

class TstFileHash : public QObject {
  Q_OBJECT
 private slots:
  void init() { QVERIFY(tmp_.isValid()); }
  void hashIgnoresOnlyItsColumns();
  void writeAndVerify();
  void hashTakenWhileWriting();
  void unreadableAndShortFiles();
  void mediumRules();
  void mediumPrompts();

 private:
  QTemporaryDir tmp_;
};

void TstFileHash::hashIgnoresOnlyItsColumns() {
  const QString path = tmp_.filePath(QStringLiteral("h.dec"));
  const QByteArray data = sampleFile();
  QVERIFY(writeAll(path, data));
  const auto base = platform::hashFileGenerate(path);
  QVERIFY(base);
  QCOMPARE(base->size(), 32);
  QVERIFY(QByteArray(*base).toUpper() == *base);
  QVERIFY(QByteArray::fromHex(*base).size() == 16);

  // Every byte of the hash columns and their neighbours, and a spread over the rest.
  const qsizetype hashStart = data.size() - 34;
  QList<qsizetype> positions = {0, 5, 22, 549, 550, 551, 552, hashStart - 1, data.size() - 2, data.size() - 1};
  for (qsizetype i = 0; i < data.size(); i += 37) positions << i;
  for (qsizetype i = hashStart; i < hashStart + 32; ++i) positions << i;
  for (const qsizetype i : positions) {
    QByteArray changed = data;
    changed[i] = changed[i] == 'x' ? 'y' : 'x';
    QVERIFY(writeAll(path, changed));
    const bool inHashColumns = i >= hashStart && i < hashStart + 32;
    if (inHashColumns) {
      QCOMPARE(*platform::hashFileGenerate(path), *base);
    } else if (*platform::hashFileGenerate(path) == *base) {
      QFAIL(qPrintable(QStringLiteral("byte %1 does not change the hash").arg(i)));
    }
  }
}

void TstFileHash::writeAndVerify() {
  const QString path = tmp_.filePath(QStringLiteral("w.dec"));
  const QByteArray data = sampleFile();
  QVERIFY(writeAll(path, data));
  QVERIFY(!platform::fileHashMatches(path));  // blank hash columns
  const QByteArray hash = *platform::hashFileGenerate(path);
  QVERIFY(platform::writeFileHash(path, hash));
  QFile f(path);
  QVERIFY(f.open(QIODevice::ReadOnly));
  const QByteArray after = f.readAll();
  f.close();
  QCOMPARE(after.size(), data.size());  // not truncated, not grown
  QCOMPARE(after.mid(after.size() - 34, 32), hash);
  QCOMPARE(after.left(after.size() - 34), data.left(data.size() - 34));
  QCOMPARE(after.right(2), QByteArray("\r\n"));
  QCOMPARE(*platform::hashFileGenerate(path), hash);  // same with the hash written in
  QVERIFY(platform::fileHashMatches(path));

  QByteArray tampered = after;
  tampered[100] = '#';
  QVERIFY(writeAll(path, tampered));
  QVERIFY(!platform::fileHashMatches(path));
}

void TstFileHash::hashTakenWhileWriting() {
  // A writer hands its bytes over in pieces of any size, then its last record whole, whatever its
  // hash columns held; the code written into them is SHA-256 of the file with those columns blank
  // (Qt's digest, an implementation of its own, says what that is), and the file read back checks.
  const QString path = tmp_.filePath(QStringLiteral("s.dec"));
  const QByteArray data = sampleFile();
  const QByteArray expected =
      QCryptographicHash::hash(data, QCryptographicHash::Sha256).toHex().toUpper().left(platform::kHashLength);
  const qsizetype lastStart = data.size() - 552;
  for (const qsizetype piece : {1, 7, 552, 4096}) {
    platform::HashCode hash;
    hash.add("bytes of a file given up half-way");
    hash.restart();
    for (qsizetype i = 0; i < lastStart; i += piece)
      hash.add(QByteArrayView(data).sliced(i, qMin(piece, lastStart - i)));
    QByteArray last = data.mid(lastStart);
    last.replace(518, 32, QByteArray(32, 'Z'));
    QVERIFY(hash.addLast(last.data(), last.size()));
    QCOMPARE(last.mid(518, 32), expected);
    QCOMPARE(last.left(518) + last.right(2), data.mid(lastStart, 518) + "\r\n");
    QVERIFY(writeAll(path, data.left(lastStart) + last));
    QCOMPARE(*platform::hashFileGenerate(path), expected);
    QVERIFY(platform::fileHashMatches(path));
    // The next file starts afresh.
    QByteArray again = data;
    QVERIFY(hash.addLast(again.data(), again.size()));
    QCOMPARE(again.mid(again.size() - 34, 32), expected);
  }
  platform::HashCode hash;
  QByteArray tooShort(33, ' ');
  QVERIFY(!hash.addLast(tooShort.data(), tooShort.size()));
  QCOMPARE(tooShort, QByteArray(33, ' '));
}

void TstFileHash::unreadableAndShortFiles() {
  QVERIFY(!platform::hashFileGenerate(tmp_.filePath(QStringLiteral("missing.dec"))));
  QVERIFY(!platform::fileHashMatches(tmp_.filePath(QStringLiteral("missing.dec"))));
  const QString shortPath = tmp_.filePath(QStringLiteral("short.dec"));
  QVERIFY(writeAll(shortPath, "0123456789"));
  QVERIFY(platform::hashFileGenerate(shortPath));  // hashed, but it cannot carry a hash
  QVERIFY(!platform::fileHashMatches(shortPath));
  QVERIFY(!platform::writeFileHash(shortPath, QByteArray(32, 'A')));
  const QString empty = tmp_.filePath(QStringLiteral("empty.dec"));
  QVERIFY(writeAll(empty, QByteArray()));
  QVERIFY(platform::hashFileGenerate(empty));
  QVERIFY(!platform::fileHashMatches(empty));
}

void TstFileHash::mediumRules() {
  const QString folder = tmp_.filePath(QStringLiteral("rules"));
  QDir().mkpath(folder);
  platform::FolderMedium disk(QLatin1Char('a'), folder, false);
  platform::FolderMedium hard(QLatin1Char('C'), folder, false);
  QCOMPARE(disk.letter(), QLatin1Char('A'));
  QVERIFY(disk.isDiskette() && !hard.isDiskette());
  QVERIFY(disk.ready() && disk.capacity() > 0);
  QVERIFY(!disk.hasEntries() && !hard.hasEntries());
  QDir().mkpath(folder + QStringLiteral("/.Trash-1000"));  // the volume's own, not the user's
  QVERIFY(!disk.hasEntries());

  QDir().mkpath(folder + QStringLiteral("/sub"));  // a folder counts on a diskette only
  QVERIFY(disk.hasEntries() && !hard.hasEntries());
  QVERIFY(writeAll(folder + QStringLiteral("/x.DEC"), "x"));
  QVERIFY(hard.hasEntries());  // "*.dec" regardless of case
  QVERIFY(disk.hasTwoOrMoreEntries() && !hard.hasTwoOrMoreEntries());
  QVERIFY(disk.fileExists(QStringLiteral("x.DEC")) && !disk.fileExists(QStringLiteral("sub")));

  platform::FolderMedium invalid(QLatin1Char('1'), folder, false);
  QVERIFY(!invalid.ready());
  QCOMPARE(invalid.capacity(), qint64(0));

  const QString created = tmp_.filePath(QStringLiteral("Transmite"));
  platform::FolderMedium transmite(QLatin1Char('C'), created, true);
  QVERIFY(transmite.ready());
  QVERIFY(QFileInfo(created).isDir());
  platform::FolderMedium absent(QLatin1Char('A'), tmp_.filePath(QStringLiteral("none")), false);
  QVERIFY(!absent.ready());
}

void TstFileHash::mediumPrompts() {
  test::FakeMedium medium(QLatin1Char('B'), tmp_.path(), 1'457'664);
  {
    medium.isReady = false;
    test::ScriptedInteraction ui;
    ui.answers = {app::kMrCancel, app::kMrYes};  // Cancel, then Yes to "Deseja interromper?"
    QVERIFY(!declfile::waitForReadyMedium(medium, ui));
    QCOMPARE(ui.shown.size(), 2);
    QCOMPARE(ui.shown[0].second, QStringLiteral("Disquete com problema ou não há disquete no drive B:"));
    QCOMPARE(ui.shown[1].second, QStringLiteral("Deseja interromper?"));
  }
  {
    // Cancel then No goes on waiting; the volume arrives while the second prompt is up.
    medium.isReady = false;
    struct Inserting : test::ScriptedInteraction {
      test::FakeMedium* m = nullptr;
      int prompts = 0;
      QString showOkCancel(app::DialogKind kind, const QString& text) override {
        if (++prompts == 2) m->isReady = true;
        return ScriptedInteraction::showOkCancel(kind, text);
      }
    } ui;
    ui.m = &medium;
    ui.answers = {app::kMrCancel, app::kMrNo, app::kMrOk};
    QVERIFY(declfile::waitForReadyMedium(medium, ui));
    QCOMPARE(ui.prompts, 2);
  }
  {
    medium.isReady = true;
    test::ScriptedInteraction ui;
    ui.answers = {app::kMrOk};
    QVERIFY(declfile::askForDiskette(medium, ui, 3));
    QCOMPARE(ui.shown.size(), 1);
    QCOMPARE(ui.shown[0].first, app::DialogKind::Information);
    QCOMPARE(ui.shown[0].second, QStringLiteral("Insira o disquete # 3\rno drive B:"));
  }
  {
    test::ScriptedInteraction ui;
    ui.answers = {app::kMrCancel, app::kMrYes};
    QVERIFY(!declfile::askForDiskette(medium, ui, 2));
  }
  {
    test::ScriptedInteraction ui;
    QVERIFY(!app::interruptionRequested(ui));  // no Cancel pressed: nothing asked
    QVERIFY(ui.shown.isEmpty());
  }
  {
    // A token's request is asked once: No consumes it, and a later request is asked again.
    test::ScriptedInteraction ui;
    app::CancelToken token;
    ui.answers = {app::kMrNo, app::kMrYes};
    token.request();
    QVERIFY(!app::interruptionRequested(ui, &token));
    QVERIFY(!app::interruptionRequested(ui, &token));
    token.request();
    QVERIFY(app::interruptionRequested(ui, &token));
    QCOMPARE(ui.shown.size(), 2);
    QCOMPARE(ui.shown[1].second, QStringLiteral("Deseja interromper?"));
  }
}

QTEST_GUILESS_MAIN(TstFileHash)
#include "tst_filehash.moc"
