// The structure analyser: what a sound file loads into the staging tables, the fault rows of
// every structural fault, line formats, the previous-year layout, interruption and the copy.
#include "analysis/analiseestrutura.h"
#include "analysis/faulttable.h"
#include "declfile/cp1252.h"
#include "platform/filehash.h"
#include "store/database.h"
#include "store/referencedata.h"
#include "store/tabledef.h"
#include "support/declarationbuilder.h"
#include "support/scriptedinteraction.h"

#include <QDir>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

using namespace paveno;
using analysis::TAnaliseEstrutura;
using test::DeclarationBuilder;
using test::Valores;

namespace {

// This is the key that fault rows show for the sound file: CNPJ 11222333000181 followed by prefix
// 01. Rows of other records change only the part that was altered, such as 1122233300018102.
const QString kChave = QStringLiteral("1122233300018101");
// The connection names are fixed, so cleanup must close the connection before the next init opens
// it again.
const QString kConexao = QStringLiteral("TST_ANALISE");
const QString kConexaoRef = QStringLiteral("TST_ANALISE_REF");

// The data rows use UTF-8 literals with accents, such as JOSÉ, so every text goes through
// fromUtf8.
QString s(const char* t) { return QString::fromUtf8(t); }

}  // namespace

// Each test function gets a new data folder and database through init and cleanup. The reference
// data is loaded only once for the whole case.
class TstAnaliseEstrutura : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase();
  void init();
  void cleanup();
  void cleanupTestCase();

  void threeRecordsLoadOneEstablishment();
  void loadedValues();
  void indicatorColumns_data();
  void indicatorColumns();
  void faults_data();
  void faults();
  void lineFormats_data();
  void lineFormats();
  void endOfFileMark_data();
  void endOfFileMark();
  void repeatedEstablishmentShowsFirstOccurrence();
  void writtenFileWithHashLoads();
  void rectifyingFile();
  void previousYearImportZeroesAmounts();
  void interruption_data();
  void interruption();
  void copyFailure_data();
  void copyFailure();

 private:
  analysis::Analise analisar(const QByteArray& conteudo, test::ScriptedInteraction* ui = nullptr,
                             declfile::LayoutVersion versao = declfile::LayoutVersion::Current,
                             bool importacao = false);
  QStringList falhas() const;
  int contar(const char* tabela) const;
  QVariantMap primeiraLinha(const store::TableDef& t) const;
  bool existe(const char* tabela) const { return store::tableExists(db_, QLatin1String(tabela)); }

  // Recreated by init for each test function, so every test starts with an empty data folder. It
  // is reset in cleanup after the database is closed.
  std::unique_ptr<QTemporaryDir> tmp_;
  QString pasta_;
  QSqlDatabase db_;
  // Loaded once and held in memory, so the throwaway folder it came from may be removed.
  std::unique_ptr<store::MemoryReference> ref_;
};

// The reference database is read from a throwaway data folder. It is copied into memory, its
// connection is closed, and dir deletes the folder when the function returns.
void TstAnaliseEstrutura::initTestCase() {
  QTemporaryDir dir;
  const QString pasta = test::makeDataDir(dir.path());
  {
    QSqlDatabase ref = store::openDatabase(pasta + QStringLiteral("/referencia.db"), kConexaoRef, true);
    ref_ = store::MemoryReference::load(ref);
  }
  store::closeDatabase(kConexaoRef);
}

void TstAnaliseEstrutura::init() {
  tmp_ = std::make_unique<QTemporaryDir>();
  pasta_ = test::makeDataDir(tmp_->path());
  db_ = store::openDatabase(pasta_ + QStringLiteral("/paveno.db"), kConexao, false);
}

// The handle is dropped before closeDatabase, and the folder is removed last, so the database file
// is closed before it is deleted.
void TstAnaliseEstrutura::cleanup() {
  db_ = QSqlDatabase();
  store::closeDatabase(kConexao);
  tmp_.reset();
}

void TstAnaliseEstrutura::cleanupTestCase() { ref_.reset(); }

// Writes conteudo to the fixed name Vetu2008_teste.dec, overwriting the previous test's file, then
// analyses it for base year 2008 into pasta_. Without ui, a silent interaction and no cancel token
// are used. The file name matters to the copyFailure folder case.
analysis::Analise TstAnaliseEstrutura::analisar(const QByteArray& conteudo, test::ScriptedInteraction* ui,
                                                declfile::LayoutVersion versao, bool importacao) {
  const QString arquivo = tmp_->filePath(QStringLiteral("Vetu2008_teste.dec"));
  QFile f(arquivo);
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) qFatal("cannot write fixture");
  f.write(conteudo);
  f.close();
  test::ScriptedInteraction silenciosa;
  // silenciosa lives to the end of the function, as long as the analysis that holds a reference to
  // it.
  TAnaliseEstrutura analise(db_, *ref_, ui ? *ui : silenciosa);
  analise.setVersaoLayout(versao);
  analise.setCancelamento(ui ? ui->cancelToken : nullptr);
  return analise.Analisar(arquivo, QStringLiteral("2008"), importacao, pasta_);
}

// Each fault row is flattened to
// CoMsg|Sequencia|InscricaoPrefixo|TipoCampo|PosicaoInicial|Conteudo. A row with a base year other
// than 2008 adds an "AnBase" entry before it, so the comparison with the expected rows fails and
// shows why.
QStringList TstAnaliseEstrutura::falhas() const {
  QStringList r;
  for (const analysis::LinhaFalha& l : analysis::lerFalhas(db_)) {
    if (l.AnBase != QLatin1String("2008")) r << QStringLiteral("AnBase ") + l.AnBase;
    r << QStringList{l.CoMsg, l.Sequencia, l.InscricaoPrefixo, l.TipoCampo, l.PosicaoInicial, l.Conteudo}.join(
        QLatin1Char('|'));
  }
  return r;
}

int TstAnaliseEstrutura::contar(const char* tabela) const {
  // Returns -1 when the table does not exist, so a missing table and an empty one are told apart.
  if (!existe(tabela)) return -1;
  QSqlQuery q = store::run(db_, QStringLiteral("select count(*) from \"%1\"").arg(QLatin1String(tabela)));
  return q.next() ? q.value(0).toInt() : -1;
}

// Columns are read by position, so select * is paired with t.fields in declaration order. A table
// with no rows gives an empty map.
QVariantMap TstAnaliseEstrutura::primeiraLinha(const store::TableDef& t) const {
  QVariantMap m;
  QSqlQuery q =
      store::run(db_, QStringLiteral("select * from \"%1\" order by rowid limit 1").arg(QLatin1String(t.name)));
  if (!q.next()) return m;
  for (int i = 0; i < int(t.fields.size()); ++i) m.insert(QLatin1String(t.fields[size_t(i)].name), q.value(i));
  return m;
}

// simples(0) builds a file of header, establishment and trailer with no link. A successful load
// leaves no fault table and no working copy R01TXZZZ.$$$ in the data folder.
void TstAnaliseEstrutura::threeRecordsLoadOneEstablishment() {
  const analysis::Analise a = analisar(DeclarationBuilder::simples(0).arquivo());
  QCOMPARE(a.resultado, int(analysis::kSucesso));
  QCOMPARE(a.estabelecimentos, 1);
  QCOMPARE(a.vinculos, 0);
  QCOMPARE(contar("Te8Resp"), 1);
  QCOMPARE(contar("Te8Emp"), 1);
  QCOMPARE(contar("Te8Vinc"), 0);
  QVERIFY(!existe("Te8stru"));
  QVERIFY(!QFile::exists(pasta_ + QStringLiteral("/R01TXZZZ.$$$")));
  // Te8Vinc carries the index of its key.
  QSqlQuery q = store::run(db_, QStringLiteral("select count(*) from pragma_index_list('Te8Vinc')"));
  QVERIFY(q.next());
  QCOMPARE(q.value(0).toInt(), 1);
}

// Leading and trailing blanks are trimmed on load, as with JOSÉ DA SILVA and ANA, and accented
// text survives. Expected values not set here, such as FULANO DE TAL and the CPF, are the
// builder's defaults. NuVinculosEstabelecimento 000002 and NuEstrangeirosEstabelec 00001 match two
// links with nationalities 10 and 30.
void TstAnaliseEstrutura::loadedValues() {
  DeclarationBuilder b;
  b.responsavel({{s("NoResponsavelArquivo"), s("  JOSÉ DA SILVA")}});
  b.estabelecimento(QStringLiteral("11222333000181"), QStringLiteral("01"), true,
                    {{s("NoRazaoEstabelecimento"), s("  PADARIA SÃO JOÃO")},
                     {s("CoCgcVinculado"), s("00123456789012")},
                     {s("NuVinculoPatMenor5"), s("000012")}});
  b.vinculo(QStringLiteral("12345678900"), {{s("CoNacionalidade"), s("10")}});
  b.vinculo(QStringLiteral("12345678901"), {{s("CoNacionalidade"), s("30")}, {s("NoEmpregado"), s(" ANA ")}});
  b.trailer({{s("NuRespostaPesquisa"), s("1234567890123456789012")}});
  const analysis::Analise a = analisar(b.arquivo());
  QCOMPARE(a.resultado, int(analysis::kSucesso));
  QCOMPARE(a.vinculos, 2);

  const QVariantMap resp = primeiraLinha(store::te8Resp());
  QCOMPARE(resp.value(s("NoResponsavelArquivo")).toString(), s("JOSÉ DA SILVA"));
  QCOMPARE(resp.value(s("InReciboParaRespArquivo")).toInt(), 1);
  QCOMPARE(resp.value(s("InRetificacao")).toInt(), 0);
  QCOMPARE(resp.value(s("CoCpfResponsavel")).toString(), s("11144477735"));
  QCOMPARE(resp.value(s("CoCrea")).toString(), s("000000000000"));
  QCOMPARE(resp.value(s("NuRespostaPesquisa")).toString(), s("1234567890123456789012"));

  const QVariantMap emp = primeiraLinha(store::te8Emp());
  QCOMPARE(emp.value(s("AnBase")).toString(), s("2008"));
  QCOMPARE(emp.value(s("NuSequencialRegistro")).toString(), s("000002"));
  QCOMPARE(emp.value(s("NoRazaoEstabelecimento")).toString(), s("PADARIA SÃO JOÃO"));
  QCOMPARE(emp.value(s("CoCgcVinculado")).toString(), s("00123456789012"));
  QCOMPARE(emp.value(s("NuVinculoPatMenor5")).toString(), s("000012"));
  QCOMPARE(emp.value(s("NuVinculosEstabelecimento")).toString(), s("000002"));
  QCOMPARE(emp.value(s("NuEstrangeirosEstabelec")).toString(), s("00001"));
  QVERIFY(!emp.value(s("TxtCnae")).toString().isEmpty());

  // The rows are read in rowid order, so the links come back in file order: the builder's default
  // name first, then ANA.
  QSqlQuery q =
      store::run(db_, QStringLiteral("select NoEmpregado, TxtNacionalidade, SgUfTrabalho, "
                                     "NoMunicipioTrabalho, VaJaneiroEmpregado, AnBase from Te8Vinc order by rowid"));
  QVERIFY(q.next());
  QCOMPARE(q.value(0).toString(), s("FULANO DE TAL"));
  QVERIFY(!q.value(1).toString().isEmpty());
  QCOMPARE(q.value(2).toString(), s("DF"));
  QVERIFY(!q.value(3).toString().isEmpty());
  QCOMPARE(q.value(4).toString(), s("000150000"));
  QCOMPARE(q.value(5).toString(), s("2008"));
  QVERIFY(q.next());
  QCOMPARE(q.value(0).toString(), s("ANA"));
}

// The indicator columns of an establishment record as they reach Te8Emp: only the closing
// indicator is read without regard to case.
void TstAnaliseEstrutura::indicatorColumns_data() {
  QTest::addColumn<int>("coluna");
  QTest::addColumn<QByteArray>("valor");
  QTest::addColumn<QString>("campo");
  QTest::addColumn<QString>("esperado");
  // coluna is a 1-based position in record 2, the establishment record. For PAT, "X" gives 1 and a
  // blank gives 2, while lower-case x and other characters are stored as read.
  QTest::newRow("PAT X") << 301 << QByteArray("X") << s("InParticipaPAT") << s("1");
  QTest::newRow("PAT space") << 301 << QByteArray(" ") << s("InParticipaPAT") << s("2");
  QTest::newRow("PAT x as read") << 301 << QByteArray("x") << s("InParticipaPAT") << s("x");
  QTest::newRow("PAT 7 as read") << 301 << QByteArray("7") << s("InParticipaPAT") << s("7");
  // For Simples only upper-case X gives 1, and lower-case x gives 2. At 332, the closing
  // indicator, x gives 1.
  QTest::newRow("Simples X") << 300 << QByteArray("X") << s("InOptanteSimples") << s("1");
  QTest::newRow("Simples x") << 300 << QByteArray("x") << s("InOptanteSimples") << s("2");
  QTest::newRow("closing x") << 332 << QByteArray("x") << s("InEncerramentoAtividade") << s("1");
  QTest::newRow("closing 2") << 332 << QByteArray("2") << s("InEncerramentoAtividade") << s("2");
  // InPorte 7 is stored as a blank, and 3 is kept.
  QTest::newRow("size 7") << 299 << QByteArray("7") << s("InPorte") << s(" ");
  QTest::newRow("size 3") << 299 << QByteArray("3") << s("InPorte") << s("3");
}

void TstAnaliseEstrutura::indicatorColumns() {
  QFETCH(int, coluna);
  QFETCH(QByteArray, valor);
  QFETCH(QString, campo);
  QFETCH(QString, esperado);
  // Each row changes one position of a sound file that must still load, then reads the resulting
  // column from Te8Emp.
  DeclarationBuilder b = DeclarationBuilder::simples(0);
  b.colocar(2, coluna, valor);
  QCOMPARE(analisar(b.arquivo()).resultado, int(analysis::kSucesso));
  QCOMPARE(primeiraLinha(store::te8Emp()).value(campo).toString(), esperado);
}

// Each fault: the file (built from a sound one), the rows of Te8stru as
// CoMsg|Sequencia|InscricaoPrefixo|TipoCampo|PosicaoInicial|Conteudo.
void TstAnaliseEstrutura::faults_data() {
  QTest::addColumn<QByteArray>("arquivo");
  QTest::addColumn<QStringList>("linhas");
  const QString k = kChave;
  auto linhas = [](std::initializer_list<QString> l) { return QStringList(l); };
  auto base = [] { return DeclarationBuilder::simples(2); };  // 0, 1, 2, 2, 9
  DeclarationBuilder b;

  // 1901 is a control or non-ASCII byte inside a text field. The row gives the record, the
  // position and the byte in hex, so 0x01 at 275 becomes 01(hexadecimal).
  b = base();
  b.colocar(1, 275, "\x01");
  QTest::newRow("1901 header") << b.arquivo() << linhas({"1901|000001|" + k + "|5|275|01(hexadecimal)"});
  b = base();
  b.colocar(2, 230, "\xC7");
  QTest::newRow("1901 establishment") << b.arquivo() << linhas({"1901|000002|" + k + "|5|230|C7(hexadecimal)"});
  b = base();
  b.colocar(5, 100, "\t");
  QTest::newRow("1901 trailer") << b.arquivo() << linhas({"1901|000005|" + k + "|5|100|09(hexadecimal)"});

  // 1902 comes from numbering record 4 as 000009. The record before it and the faulty one are both
  // listed, each with its own number as the content.
  b = base();
  b.colocar(4, 1, "000009");
  QTest::newRow("1902") << b.arquivo()
                        << linhas({"1902|000003|" + k + "|0||000003", "1902|000004|" + k + "|0||000009"});
  // 1902 also fires on the first record when it is not numbered 000001, and then no earlier record
  // is listed.
  b = base();
  b.colocar(1, 1, "000002");
  QTest::newRow("1902 first record") << b.arquivo() << linhas({"1902|000001|" + k + "|0||000002"});

  // 1904 comes from chopping 10 bytes from the end. The contents are the expected 552 and the
  // actual 542, which is 552 minus the 10 chopped.
  QByteArray curto = base().arquivo();
  curto.chop(10);
  QTest::newRow("1904") << curto << linhas({"1904|000005|" + k + "|9||552", "1904|000005|" + k + "|A||542"});

  // 1905 comes from removing the trailer. The last record is named, with its record type 2 as the
  // content.
  b = base();
  b.registros.removeLast();
  QTest::newRow("1905") << b.arquivo() << linhas({"1905|000004|" + k + "|1||2"});

  // 1906 comes from a type-0 record placed third, with its type 0 as the content.
  b = base();
  b.registros[2] =
      DeclarationBuilder::registro(declfile::RecordType::Responsible, 3, s("11222333000181"), s("01"), {}, s("2008"));
  QTest::newRow("1906") << b.arquivo() << linhas({"1906|000003|" + k + "|1||0"});

  // 1907 comes from removing the header and renumbering the rest from 1. Only the first record, of
  // type 1, is reported, so no 1902 appears.
  b = base();
  b.registros.removeFirst();
  for (int i = 0; i < b.registros.size(); ++i) b.colocar(i + 1, 1, QByteArray::number(i + 1).rightJustified(6, '0'));
  QTest::newRow("1907") << b.arquivo() << linhas({"1907|000001|" + k + "|1||1"});

  // 1908 comes from changing the header's CNPJ, which makes its key 9999999999999901 differ from
  // the establishment's. Both records are listed.
  b = base();
  b.colocar(1, 7, "99999999999999");
  QTest::newRow("1908") << b.arquivo() << linhas({"1908|000001|9999999999999901|1||0", "1908|000002|" + k + "|1||1"});

  // 1909 comes from an establishment built with true that is followed straight away by another
  // establishment. The first is listed twice and the second once, under its own key ending 02.
  b = DeclarationBuilder();
  b.responsavel()
      .estabelecimento(s("11222333000181"), s("01"), true)
      .estabelecimento(s("11222333000181"), s("02"), false);
  b.trailer();
  QTest::newRow("1909") << b.arquivo()
                        << linhas({"1909|000002|" + k + "|1||1", "1909|000002|" + k + "|2||0",
                                   "1909|000003|1122233300018102|1||1"});

  // 1910 comes from the same key in two consecutive establishments, and both are listed.
  b = DeclarationBuilder();
  b.responsavel()
      .estabelecimento(s("11222333000181"), s("01"), false)
      .estabelecimento(s("11222333000181"), s("01"), false);
  b.trailer();
  QTest::newRow("1910 consecutive") << b.arquivo()
                                    << linhas({"1910|000002|" + k + "|1||1", "1910|000003|" + k + "|1||1"});

  // 1911 comes from a base year other than 2008 at 295, which is shown as read. An unprintable
  // byte there leaves the content empty instead of showing it in hex.
  b = base();
  b.colocar(2, 295, "2007");
  QTest::newRow("1911 other year") << b.arquivo() << linhas({"1911|000002|" + k + "|5|295|2007"});
  b = base();
  b.colocar(2, 295,
            "2\x02"
            "08");
  QTest::newRow("1911 not printable") << b.arquivo() << linhas({"1911|000002|" + k + "|5|295|"});

  // The digit 2 at 280 of the establishment gives 1912, while the letter N there gives 1922.
  b = base();
  b.colocar(2, 280, "2");
  QTest::newRow("1912") << b.arquivo() << linhas({"1912|000002|" + k + "|2||2"});

  // 1913 comes from a link straight after the header, or from a link whose prefix 02 differs from
  // its establishment's. Only the link is listed, under its own key.
  b = DeclarationBuilder();
  b.responsavel();
  b.registros << DeclarationBuilder::registro(declfile::RecordType::Link, 2, s("11222333000181"), s("01"), {},
                                              s("2008"));
  b.trailer();
  QTest::newRow("1913 after header") << b.arquivo() << linhas({"1913|000002|" + k + "|1||2"});
  b = DeclarationBuilder::simples(0);
  b.registros.insert(
      2, DeclarationBuilder::registro(declfile::RecordType::Link, 3, s("11222333000181"), s("02"), {}, s("2008")));
  QTest::newRow("1913 other establishment") << b.arquivo() << linhas({"1913|000003|1122233300018102|1||2"});

  // 1914 comes from a link after an establishment built with false. The establishment is listed
  // twice and then the link.
  b = DeclarationBuilder::simples(0);
  b.registros.insert(
      2, DeclarationBuilder::registro(declfile::RecordType::Link, 3, s("11222333000181"), s("01"), {}, s("2008")));
  QTest::newRow("1914") << b.arquivo()
                        << linhas({"1914|000002|" + k + "|1||1", "1914|000002|" + k + "|2||1",
                                   "1914|000003|" + k + "|1||2"});

  // 1915 comes from a link of another CNPJ after the establishment, or from a trailer straight
  // after an establishment built with true. Both give the same three-row shape, ending with the
  // record that follows.
  b = base();
  b.colocar(3, 7, "99999999999999");
  QTest::newRow("1915 link") << b.arquivo()
                             << linhas({"1915|000002|" + k + "|1||1", "1915|000002|" + k + "|2||0",
                                        "1915|000003|9999999999999901|1||2"});
  b = DeclarationBuilder();
  b.responsavel().estabelecimento(s("11222333000181"), s("01"), true).trailer();
  QTest::newRow("1915 trailer") << b.arquivo()
                                << linhas({"1915|000002|" + k + "|1||1", "1915|000002|" + k + "|2||0",
                                           "1915|000003|" + k + "|1||9"});

  // 1916 comes from changing the second link's prefix at 21 to 02. The link before it and the
  // changed one are listed.
  b = base();
  b.colocar(4, 21, "02");
  QTest::newRow("1916") << b.arquivo() << linhas({"1916|000003|" + k + "|1||2", "1916|000004|1122233300018102|1||2"});

  // 1917 comes from two trailers after a header with no establishment. The header and the first
  // trailer are listed.
  b = DeclarationBuilder();
  b.responsavel().trailer().trailer();
  b.colocar(3, 1, "000003");
  QTest::newRow("1917") << b.arquivo() << linhas({"1917|000001|" + k + "|1||0", "1917|000002|" + k + "|1||9"});

  // 1918 comes from changing the trailer's prefix to 07. The last link and the trailer, under key
  // ending 07, are listed.
  b = base();
  b.colocar(5, 21, "07");
  QTest::newRow("1918") << b.arquivo() << linhas({"1918|000004|" + k + "|1||2", "1918|000005|1122233300018107|1||9"});

  // 1919 comes from writing 000007 at 24 of the trailer. The rows show that value and 000001, the
  // number of establishments in the file.
  b = base();
  b.colocar(5, 24, "000007");
  QTest::newRow("1919") << b.arquivo()
                        << linhas({"1919|000005|" + k + "|1||9", "1919|000005|" + k + "|3||000007",
                                   "1919|000005|" + k + "|6||000001"});
  // 1920 comes from a non-numeric count at 30. The bad byte is shown inline as 7F(hexadecimal)
  // among the readable ones, and 000002 matches the file's two links.
  b = base();
  b.colocar(5, 30,
            "ABC\x7F"
            "EF");
  QTest::newRow("1920 not a number") << b.arquivo()
                                     << linhas({"1920|000005|" + k + "|1||9",
                                                "1920|000005|" + k + "|3||ABC7F(hexadecimal)EF",
                                                "1920|000005|" + k + "|7||000002"});

  // 1921 comes from the digit 5 as record type at 23, while a letter there gives 1922.
  b = base();
  b.colocar(3, 23, "5");
  QTest::newRow("1921") << b.arquivo() << linhas({"1921|000003|" + k + "|1||5"});

  // 1922 is a malformed key field, and the row's position is that of the bad character. In the
  // sequence, a letter leaves the field as read, while a control byte shows only that byte in hex.
  b = base();
  b.colocar(3, 1, "00A003");
  QTest::newRow("1922 sequencial") << b.arquivo() << linhas({"1922|000003|" + k + "|0|3|00A003"});
  b = base();
  b.colocar(3, 1,
            "00\x01"
            "003");
  QTest::newRow("1922 sequencial hex") << b.arquivo() << linhas({"1922|000003|" + k + "|0|3|01(hexadecimal)"});
  b = base();
  b.colocar(3, 20, "X");
  QTest::newRow("1922 inscricao") << b.arquivo() << linhas({"1922|000003|1122233300018X01|8|20|1122233300018X"});
  b = base();
  // 0xFF in the CNPJ gives 1922 and shows the byte as ÿ in both the key and the content. 0xC7 in a
  // text field gave 1901 instead.
  b.colocar(3, 8, "\xFF");
  QTest::newRow("1922 inscricao hex") << b.arquivo()
                                      << linhas(
                                             {"1922|000003|" + s("1ÿ22233300018101") + "|8|8|" + s("1ÿ222333000181")});
  b = base();
  // A control byte in the CNPJ leaves InscricaoPrefixo empty and shows only the byte in hex.
  b.colocar(3, 9, "\x1B");
  QTest::newRow("1922 inscricao control") << b.arquivo() << linhas({"1922|000003||8|9|1B(hexadecimal)"});
  b = base();
  b.colocar(3, 23, "A");
  QTest::newRow("1922 tipo") << b.arquivo() << linhas({"1922|000003|" + k + "|1|23|A"});
  b = base();
  b.colocar(2, 280, "N");
  QTest::newRow("1922 tipo de vetu") << b.arquivo() << linhas({"1922|000002|" + k + "|2|280|N"});

  // 1923 comes from a line-end byte inside a record. With two bad bytes in one record, only the
  // first is reported, here 0x05 at 50.
  b = base();
  b.colocar(3, 100, "\n");
  QTest::newRow("1923") << b.arquivo() << linhas({"1923|000003|" + k + "|5|100|0A(hexadecimal)"});
  b = base();
  b.colocar(3, 50, "\x05");
  b.colocar(3, 100, "\r");
  QTest::newRow("1923 first outside") << b.arquivo() << linhas({"1923|000003|" + k + "|5|50|05(hexadecimal)"});

  // 1924 comes from a file shorter than a whole file. When 1649 bytes are kept, the key is still
  // named. One byte, or none, names neither key nor position.
  QTest::newRow("1924") << base().arquivo().left(1649) << linhas({"1924|000001|" + k + "|||"});
  QTest::newRow("1924 tiny") << QByteArray("0") << linhas({"1924|000001||||"});
  QTest::newRow("1924 empty") << QByteArray() << linhas({"1924|000001||||"});
}

void TstAnaliseEstrutura::faults() {
  QFETCH(QByteArray, arquivo);
  QFETCH(QStringList, linhas);
  const analysis::Analise a = analisar(arquivo);
  QCOMPARE(falhas(), linhas);
  QCOMPARE(a.resultado, int(analysis::kFalhaEstrutura));
  // A structural fault leaves none of the staging tables and no working copy behind.
  QVERIFY(!existe("Te8Resp"));
  QVERIFY(!existe("Te8Emp"));
  QVERIFY(!existe("Te8Vinc"));
  QVERIFY(!QFile::exists(pasta_ + QStringLiteral("/R01TXZZZ.$$$")));
}

void TstAnaliseEstrutura::lineFormats_data() {
  QTest::addColumn<QByteArray>("arquivo");
  QTest::addColumn<QStringList>("linhas");
  // com joins the five records of simples(2), giving each the ending at its index and the last
  // ending to records past the list. For example, {"\r\n"} ends every record with CR LF.
  auto com = [](const QList<QByteArray>& fins) {
    DeclarationBuilder b = DeclarationBuilder::simples(2);
    QByteArray out;
    for (int i = 0; i < b.registros.size(); ++i) out += b.registros[i] + fins.value(i, fins.last());
    return out;
  };
  const QString k = kChave;
  // Any single line-end style, or none at all, is accepted when the whole file uses it.
  QTest::newRow("CR LF") << com({"\r\n"}) << QStringList();
  QTest::newRow("LF CR") << com({"\n\r"}) << QStringList();
  QTest::newRow("LF") << com({"\n"}) << QStringList();
  QTest::newRow("CR") << com({"\r"}) << QStringList();
  QTest::newRow("none") << com({""}) << QStringList();
  // An ending that differs from the one used before is 1900 at 551, one past the 550-byte record,
  // with the ending shown in hex. A CR followed by a letter shows both.
  QTest::newRow("CR LF among LF") << com({"\n", "\n", "\r\n", "\n"})
                                  << QStringList{"1900|000003|" + k + "|5|551|0D(hexadecimal)"};
  QTest::newRow("LF CR among CR LF") << com({"\r\n", "\r\n", "\r\n", "\n\r"})
                                     << QStringList{"1900|000004|" + k + "|5|551|0A0D(hexadecimal)"};
  QTest::newRow("CR then letter") << com({"\r\n", "\rX"})
                                  << QStringList{"1900|000002|" + k + "|5|551|0D(hexadecimal)X"};
  // A missing ending on the last record only is 1904 with length 550, not 1900.
  QTest::newRow("missing last line end") << com({"\r\n", "\r\n", "\r\n", "\r\n", ""})
                                         << QStringList{"1904|000005|" + k + "|9||552", "1904|000005|" + k + "|A||550"};
}

void TstAnaliseEstrutura::lineFormats() {
  QFETCH(QByteArray, arquivo);
  QFETCH(QStringList, linhas);
  const analysis::Analise a = analisar(arquivo);
  QCOMPARE(falhas(), linhas);
  QCOMPARE(a.resultado, linhas.isEmpty() ? int(analysis::kSucesso) : int(analysis::kFalhaEstrutura));
  if (linhas.isEmpty()) QCOMPARE(contar("Te8Vinc"), 2);
}

void TstAnaliseEstrutura::endOfFileMark_data() {
  // The bytes in depois are added after the trailer of simples(2), the fifth record.
  QTest::addColumn<QByteArray>("depois");
  QTest::addColumn<QStringList>("linhas");
  const QString k = kChave;
  QTest::newRow("ctrl-z") << QByteArray("\x1A") << QStringList();
  // A ctrl-z followed by up to 551 more bytes is accepted. From 552 bytes on, the bytes after the
  // ctrl-z give 1903, and the following record is keyed by those bytes.
  QTest::newRow("ctrl-z and a line") << QByteArray("\x1A") + QByteArray(551, 'x') << QStringList();
  QTest::newRow("ctrl-z and more than a line")
      << QByteArray("\x1A") + QByteArray(552, 'x')
      << QStringList{"1903|000005|" + k + "|1||9", "1903|000006|xxxxxxxxxxxxxxxx|5|1|1A(hexadecimal)"};
  // Any other byte after the trailer gives 1903 with an empty key and the byte as read.
  QTest::newRow("other byte") << QByteArray(" ") << QStringList{"1903|000005|" + k + "|1||9", "1903|000006||5|1| "};
  QTest::newRow("another record") << DeclarationBuilder::registro(declfile::RecordType::Trailer, 6, s("11222333000181"),
                                                                  s("01"), {}, s("2008")) +
                                         "\r\n"
                                  << QStringList{"1903|000005|" + k + "|1||9", "1903|000006|" + k + "|5|1|0"};
}

void TstAnaliseEstrutura::endOfFileMark() {
  QFETCH(QByteArray, depois);
  QFETCH(QStringList, linhas);
  const analysis::Analise a = analisar(DeclarationBuilder::simples(2).arquivo() + depois);
  QCOMPARE(falhas(), linhas);
  QCOMPARE(a.resultado, linhas.isEmpty() ? int(analysis::kSucesso) : int(analysis::kFalhaEstrutura));
}

// The second occurrence anywhere in the file is refused, and the row of the previous record
// is the first occurrence, not the record just before.
void TstAnaliseEstrutura::repeatedEstablishmentShowsFirstOccurrence() {
  // The layout is header, establishment 01, establishment 02 with one link, 01 again and the
  // trailer, so the repeat is record 5.
  DeclarationBuilder b;
  b.responsavel();
  b.estabelecimento(s("11222333000181"), s("01"), false);
  b.estabelecimento(s("11222333000181"), s("02"), true).vinculo(s("12345678900"));
  b.estabelecimento(s("11222333000181"), s("01"), false);
  b.trailer();
  const analysis::Analise a = analisar(b.arquivo());
  QCOMPARE(a.resultado, int(analysis::kFalhaEstrutura));
  QCOMPARE(falhas(), QStringList({"1910|000002|" + kChave + "|1||1", "1910|000005|" + kChave + "|1||1"}));
}

// A file named in the written pattern, with a hash that matches, loads without faults and without
// any dialog. Progress reaches 100.
void TstAnaliseEstrutura::writtenFileWithHashLoads() {
  const QString arquivo = tmp_->filePath(QStringLiteral("Vetu2008_112223330001810101G.dec"));
  QVERIFY(DeclarationBuilder::simples(3).gravar(arquivo));
  const auto hash = platform::hashFileGenerate(arquivo);
  QVERIFY(hash);
  QVERIFY(platform::writeFileHash(arquivo, *hash));
  QVERIFY(platform::fileHashMatches(arquivo));
  test::ScriptedInteraction ui;
  TAnaliseEstrutura analise(db_, *ref_, ui);
  const analysis::Analise a = analise.Analisar(arquivo, s("2008"), false, pasta_);
  QCOMPARE(falhas(), QStringList());
  QCOMPARE(a.resultado, int(analysis::kSucesso));
  QCOMPARE(a.vinculos, 3);
  QCOMPARE(ui.lastPosition, 100);
  QVERIFY(ui.shown.isEmpty());
  QVERIFY(platform::fileHashMatches(arquivo));  // the file itself is never touched
}

void TstAnaliseEstrutura::rectifyingFile() {
  // 1, X and x all make the file rectifying, and each stores InRetificacao 1.
  for (const char* indicador : {"1", "X", "x"}) {
    DeclarationBuilder b;
    b.responsavel({{s("InRetificacao"), s(indicador)}}).estabelecimento(s("11222333000181"), s("01"), false).trailer();
    QCOMPARE(analisar(b.arquivo()).resultado, int(analysis::kRetificadora));
    QCOMPARE(primeiraLinha(store::te8Resp()).value(s("InRetificacao")).toInt(), 1);
  }
  // A fault wins over the rectification.
  DeclarationBuilder b;
  b.responsavel({{s("InRetificacao"), s("1")}}).estabelecimento(s("11222333000181"), s("01"), false).trailer();
  // The trailer count at 24 is changed to 000002 although the file has one establishment, the 1919
  // case.
  b.colocar(3, 24, "000002");
  QCOMPARE(analisar(b.arquivo()).resultado, int(analysis::kFalhaEstrutura));
}

void TstAnaliseEstrutura::previousYearImportZeroesAmounts() {
  DeclarationBuilder b;
  b.ano = s("2007");
  b.responsavel();
  b.estabelecimento(s("11222333000181"), s("01"), true,
                    {{s("NuVinculoPatMenor5"), s("000012")},
                     {s("VaGlobalSindical"), s("00009999")},
                     {s("CoCNPJSindical"), s("11222333000181")},
                     {s("InCentralizada"), s("1")}});
  // This link has a leave reason and January hours set, and the import below drops both.
  b.vinculo(s("12345678900"), {{s("CoMotivoPrimAfas"), s("10")}, {s("HoTrabalhadasJaneiro"), s("160")}});
  b.trailer();

  // The current layout refuses the year.
  QCOMPARE(analisar(b.arquivo()).resultado, int(analysis::kFalhaEstrutura));
  QCOMPARE(falhas(), QStringList{"1911|000002|" + kChave + "|5|295|2007"});

  // Outside an import, the previous-year layout keeps the link's amounts.
  QCOMPARE(analisar(b.arquivo(), nullptr, declfile::LayoutVersion::PreviousYear, false).resultado,
           int(analysis::kSucesso));
  QCOMPARE(primeiraLinha(store::te8Vinc()).value(s("VaJaneiroEmpregado")).toString(), s("000150000"));

  // In an import, the previous-year layout zeroes amounts and counts and clears CPF, CREA, hours
  // and some indicators. It keeps the names, the CBO and base year 2007, and stores sindicalizado
  // as 2.
  QCOMPARE(analisar(b.arquivo(), nullptr, declfile::LayoutVersion::PreviousYear, true).resultado,
           int(analysis::kSucesso));
  const QVariantMap resp = primeiraLinha(store::te8Resp());
  QCOMPARE(resp.value(s("CoCpfResponsavel")).toString(), QString());
  QCOMPARE(resp.value(s("CoCrea")).toString(), QString());
  const QVariantMap emp = primeiraLinha(store::te8Emp());
  QCOMPARE(emp.value(s("AnBase")).toString(), s("2007"));
  QCOMPARE(emp.value(s("NuVinculoPatMenor5")).toString(), s("000000"));
  QCOMPARE(emp.value(s("VaGlobalSindical")).toString(), s("00000000"));
  QCOMPARE(emp.value(s("CoCNPJSindical")).toString(), s("00000000000000"));
  QCOMPARE(emp.value(s("InCentralizada")).toString(), s(" "));
  const QVariantMap vinc = primeiraLinha(store::te8Vinc());
  QCOMPARE(vinc.value(s("AnBase")).toString(), s("2007"));
  QCOMPARE(vinc.value(s("NoEmpregado")).toString(), s("FULANO DE TAL"));
  QCOMPARE(vinc.value(s("CoCbo")).toString(), s("411005"));
  QCOMPARE(vinc.value(s("VaSalContratualEmpregado")).toString(), s("000000000"));
  QCOMPARE(vinc.value(s("VaJaneiroEmpregado")).toString(), s("000000000"));
  QCOMPARE(vinc.value(s("Me13AdiantamentoEmpregado")).toString(), s("00"));
  QCOMPARE(vinc.value(s("VaGlobalFerias")).toString(), s("00000000"));
  QCOMPARE(vinc.value(s("InDeficienteFisico")).toString(), QString());
  QCOMPARE(vinc.value(s("InSindicalizadoVinculo")).toString(), s("2"));
  QCOMPARE(vinc.value(s("HoTrabalhadasJaneiro")).toString(), QString());
}

void TstAnaliseEstrutura::interruption_data() {
  QTest::addColumn<QString>("resposta");
  QTest::addColumn<int>("resultado");
  QTest::addColumn<bool>("porToken");  // Cancel through the analysis's token
  // Cancelling shows "Deseja interromper?" once. mrYes stops the analysis with kInterrompida, and
  // mrNo lets it finish with kSucesso.
  QTest::newRow("yes") << s("mrYes") << int(analysis::kInterrompida) << false;
  QTest::newRow("no") << s("mrNo") << int(analysis::kSucesso) << false;
  QTest::newRow("token, yes") << s("mrYes") << int(analysis::kInterrompida) << true;
  QTest::newRow("token, no") << s("mrNo") << int(analysis::kSucesso) << true;
}

void TstAnaliseEstrutura::interruption() {
  QFETCH(QString, resposta);
  QFETCH(int, resultado);
  QFETCH(bool, porToken);
  test::ScriptedInteraction ui;
  app::CancelToken token;
  // With porToken, the cancellation goes through the token that analisar passes to
  // setCancelamento. Otherwise it goes through the interaction alone.
  if (porToken) ui.cancelToken = &token;
  // The scripted interaction is set with cancelAfterProgress 5 and a single answer, on a file of
  // ten links.
  ui.cancelAfterProgress = 5;
  ui.answers << resposta;
  const analysis::Analise a = analisar(DeclarationBuilder::simples(10).arquivo(), &ui);
  QCOMPARE(a.resultado, resultado);
  QCOMPARE(ui.shown.size(), 1);
  QCOMPARE(ui.shown.first().second, s("Deseja interromper?"));
  // An interrupted analysis leaves no Te8Vinc, a finished one keeps it, and neither leaves a fault
  // table.
  QCOMPARE(existe("Te8Vinc"), resultado == analysis::kSucesso);
  QVERIFY(!existe("Te8stru"));
}

void TstAnaliseEstrutura::copyFailure_data() {
  QTest::addColumn<QString>("arquivo");
  // Only the beginning of the message is compared, so the last row's cause may go on after "a
  // cópia anterior".
  QTest::addColumn<QString>("causa");  // what the message says after the file's name
  QTest::newRow("missing") << s("/nonexistent/Vetu2008.dec") << s("arquivo não encontrado");
  QTest::newRow("folder") << s("/") << s("não é um arquivo comum");
  QTest::newRow("device") << s("/dev/zero") << s("não é um arquivo comum");
  QTest::newRow("the copy itself") << s("COPIA") << s("é a própria cópia de trabalho da pasta de dados");
  QTest::newRow("copy name taken by a folder") << s("PASTA") << s("a cópia anterior ");
}

void TstAnaliseEstrutura::copyFailure() {
  QFETCH(QString, arquivo);
  QFETCH(QString, causa);
  // A successful run first fills Te8Vinc, so the checks at the end show that a failed copy does
  // not keep the earlier rows.
  QVERIFY(analisar(DeclarationBuilder::simples(1).arquivo()).resultado == analysis::kSucesso);
  const QString copia = pasta_ + QStringLiteral("/R01TXZZZ.$$$");
  if (arquivo == QLatin1String("COPIA")) {
    // The source is the working copy path itself, filled with a real file beforehand.
    arquivo = copia;
    QVERIFY(DeclarationBuilder::simples(0).gravar(arquivo));
  } else if (arquivo == QLatin1String("PASTA")) {
    // A folder that holds a file cannot be removed by the copy, whoever runs the test.
    arquivo = tmp_->filePath(QStringLiteral("Vetu2008_teste.dec"));
    QVERIFY(QDir().mkpath(copia + QStringLiteral("/dentro")));
  }
  test::ScriptedInteraction ui;
  TAnaliseEstrutura analise(db_, *ref_, ui);
  const analysis::Analise a = analise.Analisar(arquivo, s("2008"), false, pasta_);
  // A failed copy counts as interrupted, sets copiaFalhou and shows exactly one warning.
  QCOMPARE(a.resultado, int(analysis::kInterrompida));
  QVERIFY(a.copiaFalhou);
  QCOMPARE(ui.shown.size(), 1);
  QCOMPARE(ui.shown.first().first, app::DialogKind::Warning);
  const QString esperado = s("Ocorreu erro na cópia do arquivo ") + arquivo + s(": ") + causa;
  QVERIFY2(ui.shown.first().second.startsWith(esperado), qPrintable(ui.shown.first().second));
  // An earlier file's rows never pass for this one.
  QVERIFY(!existe("Te8Vinc"));
  QVERIFY(!existe("Te8stru"));
}

// QTEST_GUILESS_MAIN builds a QCoreApplication, not a QApplication, to run the slots.
QTEST_GUILESS_MAIN(TstAnaliseEstrutura)
#include "tst_analiseestrutura.moc"
