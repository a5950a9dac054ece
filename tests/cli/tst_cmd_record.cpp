// paveno-cli record run as a process: what it writes and prints, its refusal to overwrite and
// its exit codes.
#include "store/database.h"
#include "store/schema.h"
#include "store/tabledef.h"
#include "support/scriptedinteraction.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace paveno;

namespace {

const QString kCnpj = QStringLiteral("11222333000181");

struct Run {
  int exitCode = -1;
  QString out;
  QString err;
};

}  // namespace

class TstCmdRecord : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase();
  void writesAndRefusesToOverwrite();
  void only();
  void badArguments_data();
  void badArguments();

 private:
  Run cli(const QStringList& args);
  QTemporaryDir tmp_;
  QString data_;
  QString out_;
};

void TstCmdRecord::initTestCase() {
  QVERIFY(tmp_.isValid());
  data_ = test::makeDataDir(tmp_.path());
  out_ = tmp_.filePath(QStringLiteral("saida"));
  {
    QSqlDatabase db = store::openDatabase(data_ + QStringLiteral("/paveno.db"), QStringLiteral("fixture"), false);
    auto insert = [&db](const store::TableDef& t, const QHash<QString, QString>& values) {
      QVariantList row = store::blankRow(t);
      for (auto it = values.begin(); it != values.end(); ++it) row[t.indexOf(it.key())] = it.value();
      store::run(db, store::insertSql(t), row);
    };
    insert(store::bd8Resp(), {{"CoCgcCeiResponsavel", kCnpj}, {"InInscrResponsavel", "1"}});
    for (const char* prefix : {"01", "02"}) {
      insert(store::bd8Emp(), {{"AnBase", "2008"},
                               {"CoCgcCeiEstabelecimento", kCnpj},
                               {"NuPrefixoEstabelecimento", prefix},
                               {"InVetuNegEstabelecimento", "1"}});
    }
    insert(store::bd8Emp(), {{"AnBase", "2007"},  // another base year is never written
                             {"CoCgcCeiEstabelecimento", kCnpj},
                             {"NuPrefixoEstabelecimento", "03"},
                             {"InVetuNegEstabelecimento", "1"}});
  }
  store::closeDatabase(QStringLiteral("fixture"));
}

Run TstCmdRecord::cli(const QStringList& args) {
  QProcess p;
  p.start(QStringLiteral(PAVENO_BUILD_DIR "/paveno-cli"), QStringList{QStringLiteral("--data"), data_} + args);
  Run r;
  if (!p.waitForFinished(60000)) return r;
  r.exitCode = p.exitCode();
  r.out = QString::fromUtf8(p.readAllStandardOutput());
  r.err = QString::fromUtf8(p.readAllStandardError());
  return r;
}

void TstCmdRecord::writesAndRefusesToOverwrite() {
  const QStringList args{QStringLiteral("record"), QStringLiteral("--date"), QStringLiteral("15012009"),
                         QStringLiteral("--out"), out_};
  const Run first = cli(args);
  QCOMPARE(first.exitCode, 0);
  const QString path =
      QDir::toNativeSeparators(out_ + QStringLiteral("/Vetu2008_") + kCnpj + QStringLiteral("0101G.dec"));
  QCOMPARE(first.out, path + QLatin1Char('\n'));
  QCOMPARE(QFileInfo(path).size(), qint64(4 * 552));  // both establishments of 2008
  QFile f(path);
  QVERIFY(f.open(QIODevice::ReadOnly));
  const QByteArray written = f.readAll();
  f.close();
  QCOMPARE(written.mid(231, 8), QByteArray("15012009"));

  const Run again = cli(args);
  QCOMPARE(again.exitCode, 1);
  QVERIFY(again.out.isEmpty());
  QVERIFY2(again.err.contains(QStringLiteral("--overwrite")), qPrintable(again.err));
  QVERIFY(again.err.contains(QStringLiteral("Autoriza gravar sobre?")));
  QVERIFY(f.open(QIODevice::ReadOnly));
  QCOMPARE(f.readAll(), written);
  f.close();

  const Run overwrite = cli(args + QStringList{QStringLiteral("--overwrite")});
  QCOMPARE(overwrite.exitCode, 0);
  QCOMPARE(overwrite.out, path + QLatin1Char('\n'));
}

void TstCmdRecord::only() {
  const QString dir = tmp_.filePath(QStringLiteral("so02"));
  const Run r = cli({QStringLiteral("record"), QStringLiteral("--date"), QStringLiteral("15012009"),
                     QStringLiteral("--out"), dir, QStringLiteral("--only"), QStringLiteral("11.222.333/0001-81:2")});
  QCOMPARE(r.exitCode, 0);
  const QString path = dir + QStringLiteral("/Vetu2008_") + kCnpj + QStringLiteral("0201G.dec");
  QCOMPARE(QFileInfo(path).size(), qint64(3 * 552));
}

void TstCmdRecord::badArguments_data() {
  QTest::addColumn<QStringList>("args");
  QTest::newRow("no date") << QStringList{"--out", "x"};
  QTest::newRow("no folder") << QStringList{"--date", "15012009"};
  QTest::newRow("impossible date") << QStringList{"--date", "30022009", "--out", "x"};
  QTest::newRow("short date") << QStringList{"--date", "1501209", "--out", "x"};
  QTest::newRow("unknown option") << QStringList{"--date", "15012009", "--out", "x", "--force"};
  QTest::newRow("only without prefix") << QStringList{"--date", "15012009", "--out", "x", "--only", "123"};
  QTest::newRow("only not found") << QStringList{"--date", "15012009", "--out", "x", "--only", "99999999000191:01"};
  QTest::newRow("folder that cannot be made") << QStringList{"--date", "15012009", "--out", "/dev/null/x"};
  QTest::newRow("only of another year") << QStringList{"--date", "15012009", "--out",
                                                       "x",      "--only",   "11222333000181:03"};
}

void TstCmdRecord::badArguments() {
  QFETCH(QStringList, args);
  const Run r = cli(QStringList{QStringLiteral("record")} + args);
  QCOMPARE(r.exitCode, 2);
  QVERIFY(r.out.isEmpty());
  QVERIFY(!r.err.isEmpty());
  QVERIFY(!QFileInfo::exists(QDir::current().filePath(QStringLiteral("x"))));
}

QTEST_GUILESS_MAIN(TstCmdRecord)
#include "tst_cmd_record.moc"
