// Every critic by name: junk of every kind gets an answer and never a crash, argument counts are
// enforced, and paveno-cli runs a critic from the command line.
#include "base/catalogocodigos.h"
#include "consistency/fieldchecks.h"
#include "referencefixture.h"

#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

using namespace paveno::consistency;
using namespace paveno::validation;

// Checks the critic catalogue as a whole rather than single critics. Each slot except commandLine
// loops over criticas(), so a newly registered critic is covered without a new row; only the count
// in entries needs editing.
class TstCatalogue : public QObject {
  Q_OBJECT
 private slots:
  void entries();
  void junk_data();
  void junk();
  void argumentCounts();
  void fieldCriticsRegistered();
  void commandLine_data();
  void commandLine();
};

// Names are compared lower-cased, so two critics that differ only in case count as duplicates. The
// lookup must also accept the all-lower-case "criticapis".
void TstCatalogue::entries() {
  QSet<QString> nomes;
  for (const CriticaInfo& c : criticas()) {
    QVERIFY2(!nomes.contains(c.nome.toLower()), qPrintable(c.nome));
    nomes.insert(c.nome.toLower());
    QVERIFY(c.minimo <= c.maximo);
    // The argument-name string has one space-separated word per possible argument, so its word
    // count must equal maximo. Splitting an empty QString yields one empty element, so a critic
    // with maximo 0 would fail here.
    QCOMPARE(c.argumentos.split(u' ').size(), c.maximo);
  }
  // This is the exact number of distinct critic names, so adding or removing a critic requires
  // changing it.
  QCOMPARE(nomes.size(), 160);
  QVERIFY(encontraCritica(u"criticapis"));
  QVERIFY(!encontraCritica(u"CriticaInexistente"));
}

// Each row is a single value that is fed to every argument of every critic at once. The rows cover
// empty text, blanks only, a surrogate pair among non-ASCII characters, 300-character runs, a
// masked CNPJ and a real date.
void TstCatalogue::junk_data() {
  QTest::addColumn<QString>("valor");
  QTest::newRow("empty") << QString();
  QTest::newRow("blanks") << QStringLiteral("      ");
  QTest::newRow("one digit") << QStringLiteral("1");
  QTest::newRow("zero") << QStringLiteral("0");
  QTest::newRow("non-ASCII") << QStringLiteral("çã€\u0661\U0001F600");
  QTest::newRow("control chars") << QStringLiteral("\t\n\r\x01");
  QTest::newRow("over-long digits") << QString(300, QLatin1Char('9'));
  QTest::newRow("over-long zeros") << QString(300, QLatin1Char('0'));
  QTest::newRow("punctuation") << QStringLiteral("00.000.000/0001-91");
  QTest::newRow("leap day") << QStringLiteral("29022008");
}

// Every critic with all its arguments set to the same junk: an answer, never a crash (the
// sanitizer build also proves nothing is read past the end of a short text), and an answer the
// shipped catalogue can show.
void TstCatalogue::junk() {
  QFETCH(QString, valor);
  // Every answer must be either "X" or exactly four ASCII digits.
  const QRegularExpression codigo(QStringLiteral("^(X|[0-9]{4})$"));
  QSet<QString> catalogo;
  // Any answer other than "X" must appear in kCodigos, so a critic cannot return a code the
  // catalogue has no entry for.
  for (const auto& c : paveno::app::catalogo::kCodigos) catalogo.insert(QString::fromUtf16(c));
  for (const CriticaInfo& c : criticas()) {
    // QStringList(n, value) makes maximo copies, so every critic is run with its optional
    // arguments present.
    const QStringList args(c.maximo, valor);
    const auto r = executaCritica(c, args, paveno::testing::referencia());
    // Junk in a flag or number argument is refused as a usage error; the critic still ran.
    if (!r.erro.isEmpty()) continue;
    QVERIFY2(codigo.match(r.codigo).hasMatch(), qPrintable(c.nome));
    if (r.codigo != u"X") QVERIFY2(catalogo.contains(r.codigo), qPrintable(c.nome + u' ' + r.codigo));
  }
}

// Sends one argument fewer than minimo and one more than maximo. Both calls must be refused with
// erro set and codigo left empty, so a refusal never also carries an answer.
void TstCatalogue::argumentCounts() {
  for (const CriticaInfo& c : criticas()) {
    const auto poucos =
        executaCritica(c, QStringList(c.minimo - 1, QStringLiteral("0")), paveno::testing::referencia());
    const auto muitos =
        executaCritica(c, QStringList(c.maximo + 1, QStringLiteral("0")), paveno::testing::referencia());
    QVERIFY2(!poucos.erro.isEmpty() && poucos.codigo.isEmpty(), qPrintable(c.nome));
    QVERIFY2(!muitos.erro.isEmpty() && muitos.codigo.isEmpty(), qPrintable(c.nome));
  }
  // A valid argument count is not enough: an unknown kind word as CriticaCompetencias' third
  // argument must also be refused, and the error text must name the offending value.
  const auto kind = executaCritica(*encontraCritica(u"CriticaCompetencias"), {"00000000", "03", "Ferias"},
                                   paveno::testing::referencia());
  QVERIFY(kind.erro.contains(QStringLiteral("Ferias")));
}

// Each critic a field's definition names can be run by name, and answers as the consistency run
// has it answer for the field.
template <paveno::store::TableFamily F>
static void registradas() {
  // forEachCheckedField calls the lambda once per checked field of family F, and the index's
  // ::value picks its FieldCheck. That field's critic must be found under criticName, must agree
  // with kReadsReference, and must return the same code as checkField for four sample values.
  paveno::consistency::forEachCheckedField<F>([](auto i) {
    using V = FieldCheck<F, decltype(i)::value>;
    const CriticaInfo* c = encontraCritica(QString::fromLatin1(V::criticName));
    QVERIFY2(c, V::criticName);
    // The extra parentheses keep the comma in the template argument list from splitting QCOMPARE's
    // macro arguments.
    QCOMPARE(c->usaReferencia, (kReadsReference<F, decltype(i)::value>));
    for (const QString& valor : {QString(), QStringLiteral("1"), QStringLiteral("00000000000"), QStringLiteral("X")}) {
      QCOMPARE(executaCritica(*c, {valor}, paveno::testing::referencia()).codigo,
               (checkField<F, decltype(i)::value>(paveno::testing::referencia(), valor)));
    }
  });
}

void TstCatalogue::fieldCriticsRegistered() {
  registradas<paveno::store::TableFamily::Resp>();
  registradas<paveno::store::TableFamily::Emp>();
  registradas<paveno::store::TableFamily::Vinc>();
}

// Each row gives the arguments for paveno-cli, the expected exit code and the exact standard
// output, including its trailing newline. Rows expecting exit 2 expect nothing on standard output.
void TstCatalogue::commandLine_data() {
  QTest::addColumn<QStringList>("args");
  QTest::addColumn<int>("status");
  QTest::addColumn<QString>("saida");
  // PAVENO_BUILD_DIR is a string-literal macro, so the data path is built by literal concatenation
  // at compile time.
  const QString dados = QStringLiteral(PAVENO_BUILD_DIR "/dados");
  QTest::newRow("public union account")
      << QStringList{"critica", "CriticaCnpjEntidade", "52847193004101", "sindical", "1", "0"} << 0 << "0000\n";
  // An empty argument still counts toward the argument count, so the critic answers instead of
  // refusing.
  QTest::newRow("empty argument") << QStringList{"critica", "CriticaCep", ""} << 0 << "0081\n";
  QTest::newRow("X answer") << QStringList{"critica", "CriticaNumerico", "1234", "3"} << 0 << "X\n";
  // "--data" is accepted both before "critica" and right after it, as long as it comes before the
  // critic's name.
  QTest::newRow("shipped municipality") << QStringList{"--data", dados, "critica", "CriticaMunicipio", "3550308"} << 0
                                        << "0000\n";
  QTest::newRow("unknown municipality") << QStringList{"critica", "--data", dados, "CriticaMunicipio", "9999999"} << 0
                                        << "0090\n";
  // An unknown name, too few arguments, an unrecognised flag word and a missing name all exit with
  // status 2.
  QTest::newRow("unknown critic") << QStringList{"critica", "CriticaNada"} << 2 << "";
  QTest::newRow("too few") << QStringList{"critica", "CriticaCepUf", "01310100"} << 2 << "";
  QTest::newRow("bad flag") << QStringList{"critica", "CriticaObrigatorio", "", "sim"} << 2 << "";
  QTest::newRow("no name") << QStringList{"critica"} << 2 << "";
  // Arguments outside what the critic distinguishes are refused, not answered.
  QTest::newRow("unknown entity kind")
      << QStringList{"critica", "CriticaCnpjEntidade", "52847193004101", "sindicato", "1", "0"} << 2 << "";
  QTest::newRow("level 2") << QStringList{"critica", "CriticaCnpjEntidade", "52847193004101", "sindical", "2", "0"} << 2
                           << "";
  QTest::newRow("contribution kind") << QStringList{"critica", "CriticaContribuicaoEntidade", "", "0", "patronal", "0",
                                                    "1"}
                                     << 2 << "";
  QTest::newRow("CEP mode 2") << QStringList{"critica", "CriticaCepMunicipio", "01310100", "3550308", "2"} << 2 << "";
  QTest::newRow("negative width") << QStringList{"critica", "CriticaNumerico", "1234", "-3"} << 2 << "";
  QTest::newRow("zero width") << QStringList{"critica", "CriticaNumericoCurto", "1234", "0"} << 2 << "";
  // After the critic's name every argument is the critic's, "--data" included.
  QTest::newRow("literal --data") << QStringList{"critica", "CriticaTexto", "--data"} << 0 << "0000\n";
  // A data folder that does not exist makes the command exit with 2.
  QTest::newRow("missing data folder") << QStringList{"--data", "/nonexistent/dados", "critica", "CriticaUf", "SP"} << 2
                                       << "";
}

// Runs the built paveno-cli with the row's arguments and allows at most 30 seconds. A timeout or
// crash fails the row before the status is checked. Output is decoded as UTF-8, and any nonzero
// status must also come with something on standard error.
void TstCatalogue::commandLine() {
  QFETCH(QStringList, args);
  QFETCH(int, status);
  QFETCH(QString, saida);
  QProcess cli;
  cli.start(QStringLiteral(PAVENO_BUILD_DIR "/paveno-cli"), args);
  QVERIFY(cli.waitForFinished(30000));
  QCOMPARE(cli.exitStatus(), QProcess::NormalExit);
  QCOMPARE(cli.exitCode(), status);
  QCOMPARE(QString::fromUtf8(cli.readAllStandardOutput()), saida);
  if (status != 0) QVERIFY(!cli.readAllStandardError().isEmpty());
}

QTEST_GUILESS_MAIN(TstCatalogue)
#include "tst_catalogue.moc"
