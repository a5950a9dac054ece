// paveno-cli record run as a process: what it writes and prints, its refusal to overwrite and
// its exit codes.
#include "store/database.h"
#include "store/schema.h"
#include "store/tabledef.h"
#include "support/cleandeclaration.h"
#include "support/clirun.h"
#include "support/scriptedinteraction.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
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
  void rectification_data();
  void rectification();
  void refusedResponsibleData_data();
  void refusedResponsibleData();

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
    insert(store::bd8Resp(), test::responsavelLimpo());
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
  const test::CliRun r = test::runCli(QStringList{QStringLiteral("--data"), data_} + args, 60000);
  return {r.exitCode, r.outText(), r.err};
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
  QTest::newRow("date in the base year") << QStringList{"--date", "31122008", "--out", "x"};
  QTest::newRow("date two years on") << QStringList{"--date", "01012010", "--out", "x"};
  QTest::newRow("crea without rectification")
      << QStringList{"--date", "15012009", "--out", "x", "--crea", "590123456789"};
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

void TstCmdRecord::rectification_data() {
  QTest::addColumn<QStringList>("only");
  QTest::addColumn<QString>("crea");
  QTest::addColumn<int>("exitCode");
  QTest::addColumn<QString>("said");
  const QString zeros = QStringLiteral("11222333000181:5:00000000000:01012005:");
  QTest::newRow("link without PIS, by its name")
      << QStringList{zeros + "MARIA DA SILVA SANTOS OLIVEIRA NETA"} << "590123456789" << 0 << "";
  QTest::newRow("two links, PIS masked") << QStringList{"11222333000181:05:123.45678.90.0:01012005",
                                                        zeros + "MARIA DA SILVA SANTOS OLIVEIRA FILHA"}
                                         << "590123456789" << 0 << "";
  QTest::newRow("no link of an establishment with links")
      << QStringList{"11222333000181:5"} << "590123456789" << 2 << "1304";
  QTest::newRow("link not in the declaration") << QStringList{zeros + "MARIA"} << "590123456789" << 2 << "1925";
  QTest::newRow("no CREA") << QStringList{zeros + "MARIA"} << "" << 2 << "--crea";
  QTest::newRow("CREA of zeros") << QStringList{zeros + "MARIA"} << "000000000000" << 2 << "3734";
  QTest::newRow("PIS without date") << QStringList{"11222333000181:5:12345678900"} << "590123456789" << 2 << "--only";
}

void TstCmdRecord::rectification() {
  QFETCH(QStringList, only);
  QFETCH(QString, crea);
  QFETCH(int, exitCode);
  QFETCH(QString, said);
  QTemporaryDir tmp;
  const QString data = test::makeDataDir(tmp.path());
  {
    QSqlDatabase db = store::openDatabase(data + QStringLiteral("/paveno.db"), QStringLiteral("rectification"), false);
    auto insert = [&db](const store::TableDef& t, const QHash<QString, QString>& values) {
      QVariantList row = store::blankRow(t);
      for (auto it = values.begin(); it != values.end(); ++it) row[t.indexOf(it.key())] = it.value();
      store::run(db, store::insertSql(t), row);
    };
    insert(store::bd8Resp(), test::responsavelLimpo());
    insert(store::bd8Emp(), {{"AnBase", "2008"},
                             {"CoCgcCeiEstabelecimento", kCnpj},
                             {"NuPrefixoEstabelecimento", "05"},
                             {"InVetuNegEstabelecimento", "0"}});
    const QList<QPair<QString, QString>> links{{"12345678900", "JOSE"},
                                               {"00000000000", "MARIA DA SILVA SANTOS OLIVEIRA FILHA"},
                                               {"00000000000", "MARIA DA SILVA SANTOS OLIVEIRA NETA"}};
    int n = 0;
    for (const auto& [pis, name] : links) {
      insert(store::bd8Vinc(), {{"AnBase", "2008"},
                                {"CoCgcCeiEstabelecimento", kCnpj},
                                {"NuPrefixoEstabelecimento", "05"},
                                {"CoPisPasepEmpregado", pis},
                                {"DaAdmissaoEmpregado", "01012005"},
                                {"NoEmpregado", name},
                                {"NuSequencialRegistro", QString::number(++n).rightJustified(6, QLatin1Char('0'))}});
    }
  }
  store::closeDatabase(QStringLiteral("rectification"));
  const QString out = tmp.filePath(QStringLiteral("saida"));
  QStringList args{"--data", data, "record", "--rectification", "--date", "15012009", "--out", out, "--only"};
  args << only;
  if (!crea.isEmpty()) args << QStringLiteral("--crea") << crea;
  QProcess p;
  p.start(QStringLiteral(PAVENO_BUILD_DIR "/paveno-cli"), args);
  QVERIFY(p.waitForFinished(60000));
  const QString err = QString::fromUtf8(p.readAllStandardError());
  QVERIFY2(p.exitCode() == exitCode, qPrintable(err));
  if (exitCode != 0) {
    QVERIFY2(err.contains(said), qPrintable(err));
    QVERIFY(!QFileInfo::exists(out) || QDir(out).isEmpty());
    return;
  }
  QFile f(out + QStringLiteral("/Vetu2008_") + kCnpj + QStringLiteral("0501R.dec"));
  QVERIFY(f.open(QIODevice::ReadOnly));
  const QByteArray all = f.readAll();
  QCOMPARE(all.size(), qsizetype((3 + only.size()) * 552));
  QCOMPARE(all.mid(222, 1), QByteArray("1"));
  QCOMPARE(all.mid(371, 12), crea.toLatin1());
  // The link without PIS chosen by its name is the one written.
  QVERIFY(all.contains(only.last().section(QLatin1Char(':'), 4).toLatin1()));
}

// The recording wizard does not pass its responsible step while these data are refused; the
// command refuses the same way, writing nothing.
void TstCmdRecord::refusedResponsibleData_data() {
  QTest::addColumn<QString>("field");
  QTest::addColumn<QString>("value");  // "-" removes the row
  QTest::addColumn<bool>("refused");
  QTest::newRow("no responsible row") << ""
                                      << "-" << true;
  QTest::newRow("no name") << "NoResponsavelArquivo"
                           << "" << true;
  QTest::newRow("CNPJ with a wrong check digit") << "CoCgcCeiResponsavel"
                                                 << "11222333000182" << true;
  QTest::newRow("no CPF of the person responsible") << "CoCpfResponsavel"
                                                    << "" << true;
  QTest::newRow("clean") << ""
                         << "" << false;
}

void TstCmdRecord::refusedResponsibleData() {
  QFETCH(QString, field);
  QFETCH(QString, value);
  QFETCH(bool, refused);
  QTemporaryDir tmp;
  const QString data = test::makeDataDir(tmp.path());
  {
    QSqlDatabase db = store::openDatabase(data + QStringLiteral("/paveno.db"), QStringLiteral("resp"), false);
    if (value != u"-") {
      test::Campos resp = test::responsavelLimpo();
      if (!field.isEmpty()) resp[field] = value;
      test::insere(db, store::bd8Resp(), resp);
    }
    test::insere(db, store::bd8Emp(), test::estabelecimentoLimpo());
  }
  store::closeDatabase(QStringLiteral("resp"));
  const QString out = tmp.filePath(QStringLiteral("saida"));
  QProcess p;
  p.start(QStringLiteral(PAVENO_BUILD_DIR "/paveno-cli"),
          {"--data", data, "record", "--date", "15012009", "--out", out});
  QVERIFY(p.waitForFinished(60000));
  const QString err = QString::fromUtf8(p.readAllStandardError());
  if (!refused) {
    QVERIFY2(p.exitCode() == 0, qPrintable(err));
    return;
  }
  QVERIFY2(p.exitCode() == 1, qPrintable(err));
  QVERIFY2(
      err.contains(QStringLiteral("gravação recusada: os dados do responsável pela declaração (BD8Resp) não passam "
                                  "na crítica: ")),
      qPrintable(err));
  QVERIFY(!QFileInfo::exists(out) || QDir(out).isEmpty());
}

QTEST_GUILESS_MAIN(TstCmdRecord)
#include "tst_cmd_record.moc"
