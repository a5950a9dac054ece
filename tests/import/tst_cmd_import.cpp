// paveno-cli import: the te8imp rows it prints, its exit codes, and --only.
#include "support/declarationbuilder.h"
#include "support/scriptedinteraction.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using paveno::test::DeclarationBuilder;

namespace {

// Runs the built paveno-cli as a separate process to import a declaration file written into a
// temporary folder, and checks its standard output, exit code and standard error for each row.
// kCabecalho is the header line of the te8imp rows the command prints, and doisEstabelecimentos
// builds the file most rows use. Exit code 0 compares the whole output, 1 compares only its start,
// and 2 expects empty output plus a message on standard error.
const QString kCabecalho = QStringLiteral(
    "AnBase,CoCgcCeiEstabelecimento,NuPrefixoEstabelecimento,CoCgcVinculado,InInscrEstabelecimento,"
    "NuVinculosEstabelecimento,NuTotalDesligados,NuTotalDuplicados,NuTotalImportados,CoImp,Seq\n");

// Builds one establishment with two links, the second ended with cause 11, and one establishment
// built with false and no links. The year decides whether the file is read as the current or the
// previous year.
QByteArray doisEstabelecimentos(const QString& ano) {
  DeclarationBuilder b;
  b.ano = ano;
  b.responsavel();
  b.estabelecimento(QStringLiteral("11222333000181"), QStringLiteral("01"), true);
  b.vinculo(QStringLiteral("12345678900"));
  b.vinculo(QStringLiteral("12345678901"), {{QStringLiteral("CoCausaDesligamento"), QStringLiteral("11")}});
  b.estabelecimento(QStringLiteral("11444777000161"), QStringLiteral("02"), false);
  b.trailer();
  return b.arquivo();
}

}  // namespace

class TstCmdImport : public QObject {
  Q_OBJECT
 private slots:
  void run_data();
  void run();
};

void TstCmdImport::run_data() {
  QTest::addColumn<QByteArray>("conteudo");
  QTest::addColumn<QStringList>("opcoes");
  QTest::addColumn<int>("saida");
  QTest::addColumn<QString>("esperado");  // stdout, or its start for a fault

  // Both establishments reach te8imp with base year 2008: the first with 2 links imported, the
  // second with none.
  QTest::newRow("current year, all") << doisEstabelecimentos(QStringLiteral("2008")) << QStringList() << 0
                                     << kCabecalho + QStringLiteral(
                                                         "2008,11222333000181,01,00000000000000,1,000002,0,0,2,,\n"
                                                         "2008,11444777000161,02,00000000000000,1,000000,0,0,0,,\n");
  // Read as the previous year, only the named establishment appears, rebased to 2008. Its ended
  // link is counted under NuTotalDesligados and left out, so 1 of its 2 links is imported.
  QTest::newRow("previous year, one named")
      << doisEstabelecimentos(QStringLiteral("2007"))
      << QStringList{QStringLiteral("--previous-year"), QStringLiteral("--only"), QStringLiteral("11222333000181:1")}
      << 0 << kCabecalho + QStringLiteral("2008,11222333000181,01,00000000000000,1,000002,1,0,1,,\n");
  // The file is cut to 1104 bytes, just past two 550-byte records. The analysis stops with exit
  // code 1, and only the start of its message header is compared.
  QTest::newRow("structural fault") << DeclarationBuilder::simples(1).arquivo().left(550 * 2 + 4) << QStringList() << 1
                                    << QStringLiteral("AnBase,CoMsg,");
  // Naming an establishment the file lacks, like an unknown option, ends with exit code 2 and no
  // output.
  QTest::newRow("named establishment absent")
      << doisEstabelecimentos(QStringLiteral("2008")) << QStringList{QStringLiteral("--only"), QStringLiteral("99:01")}
      << 2 << QString();
  QTest::newRow("bad option") << doisEstabelecimentos(QStringLiteral("2008")) << QStringList{QStringLiteral("--todos")}
                              << 2 << QString();
}

void TstCmdImport::run() {
  QFETCH(QByteArray, conteudo);
  QFETCH(QStringList, opcoes);
  QFETCH(int, saida);
  QFETCH(QString, esperado);
  QTemporaryDir tmp;
  const QString arquivo = tmp.filePath(QStringLiteral("Vetu_importar.dec"));
  QFile f(arquivo);
  QVERIFY(f.open(QIODevice::WriteOnly));
  f.write(conteudo);
  f.close();
  QProcess p;
  // --data points at a data folder made inside the temporary directory, and the file path follows
  // the options.
  p.start(QStringLiteral(PAVENO_BUILD_DIR "/paveno-cli"),
          QStringList{QStringLiteral("--data"), paveno::test::makeDataDir(tmp.path()), QStringLiteral("import")} +
              opcoes + QStringList{arquivo});
  // A run that does not finish within sixty seconds fails the row rather than hanging.
  QVERIFY(p.waitForFinished(60000));
  const QString out = QString::fromUtf8(p.readAllStandardOutput());
  const QString err = QString::fromUtf8(p.readAllStandardError());
  // When the exit code is wrong, the failure message is the process's standard error.
  QVERIFY2(p.exitCode() == saida, qPrintable(err));
  if (saida == 1) {
    QVERIFY2(out.startsWith(esperado), qPrintable(out));
  } else {
    QCOMPARE(out, esperado);
  }
  if (saida == 2) QVERIFY(!err.isEmpty());
}

QTEST_GUILESS_MAIN(TstCmdImport)
#include "tst_cmd_import.moc"
