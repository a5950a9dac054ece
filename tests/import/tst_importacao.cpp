// The import rules: what reaches BD8Emp and BD8Vinc from a loaded file of the current or the
// previous year, what te8imp counts, and that a run stopped half-way changes nothing.
#include "analysis/analiseestrutura.h"
#include "declfile/writer.h"
#include "import/importacao.h"
#include "platform/medium.h"
#include "store/database.h"
#include "store/engine.h"
#include "store/referencedata.h"
#include "store/schema.h"
#include "store/tabledef.h"
#include "support/cleandeclaration.h"
#include "support/declarationbuilder.h"
#include "support/scriptedinteraction.h"

#include <QDir>
#include <QMap>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTest>

using namespace paveno;
using test::DeclarationBuilder;

namespace {

// Loads declaration files made by DeclarationBuilder into the staging tables through the structure
// analysis, then runs importacao::importar. Each test checks what lands in BD8Emp and BD8Vinc and
// in the te8imp rows, which it reads back by field index. Every test gets a fresh temporary data
// folder and database under one connection name, while the reference data is loaded into memory
// once for the whole run. carregar must come before importar, since the import lists and copies
// what the analysis staged. tabelas snapshots both tables, so a test can show a run left them
// exactly as they were.
const QString kConexao = QStringLiteral("TST_IMPORTACAO");
const QString kCnpj = QStringLiteral("11222333000181");
const QString kOutroCnpj = QStringLiteral("11444777000161");
const QString kCei1 = QStringLiteral("111111111111");
const QString kCei2 = QStringLiteral("222222222222");

QString s(const char* t) { return QString::fromUtf8(t); }
// Adds n to 12345678900, so pis(1) is "12345678901" and pis(100) is "12345679000"; different n
// give different PIS.
QString pis(int n) { return QString::number(12345678900LL + n); }

}  // namespace

class TstImportacao : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase();
  void init();
  void cleanup();

  void generatedPrefixes_data();
  void generatedPrefixes();
  void importablePrefix_data();
  void importablePrefix();
  void modeText();

  void sameFileTwiceCountsDuplicates();
  void previousYearCarriesActiveLinksOnly_data();
  void previousYearCarriesActiveLinksOnly();
  void previousYearNegativeAddedWithoutLinks();
  void otherLinkedCeiGetsNewPrefix_data();
  void otherLinkedCeiGetsNewPrefix();
  void declaredCases_data();
  void declaredCases();
  void negativeDeclaredTakesLastLinksCode_data();
  void negativeDeclaredTakesLastLinksCode();
  void zeroPisLinksToldApartByName();
  void identityRefusalsNumbered();
  void stoppedHalfWayChangesNothing_data();
  void stoppedHalfWayChangesNothing();
  void stagingRowsCopiedAndGivenBack_data();
  void stagingRowsCopiedAndGivenBack();
  void roundTripKeepsRecords();
  void directLoadLeavesWhatTheCopyLeaves_data();
  void directLoadLeavesWhatTheCopyLeaves();

 private:
  // Loads the file into the staging tables as the wizard does.
  void carregar(const DeclarationBuilder& b, bool anterior = false);
  importacao::ResultadoImportacao importar(bool anterior = false, test::ScriptedInteraction* ui = nullptr);
  QStringList imp(int campo) const;  // one te8imp field of every row
  int contar(const QString& sql, const QVariantList& valores = {}) const;
  QString valor(const QString& sql, const QVariantList& valores = {}) const;
  QString tabelas() const;  // every row of BD8Emp and BD8Vinc

  std::unique_ptr<QTemporaryDir> tmp_;
  QString pasta_;
  QSqlDatabase db_;
  std::unique_ptr<store::MemoryReference> ref_;
};

// The database handle lives in an inner scope so it is destroyed before its connection is closed.
// The reference stays in memory after the temporary folder is removed on return.
void TstImportacao::initTestCase() {
  QTemporaryDir dir;
  const QString pasta = test::makeDataDir(dir.path());
  {
    QSqlDatabase ref = store::openDatabase(pasta + s("/referencia.db"), s("TST_IMP_REF"), true);
    ref_ = store::MemoryReference::load(ref);
  }
  store::closeDatabase(s("TST_IMP_REF"));
}

// Each test gets its own folder and database, so no rows carry over between tests.
void TstImportacao::init() {
  tmp_ = std::make_unique<QTemporaryDir>();
  pasta_ = test::makeDataDir(tmp_->path());
  db_ = store::openDatabase(pasta_ + s("/paveno.db"), kConexao, false);
}

void TstImportacao::cleanup() {
  // The handle is dropped before closeDatabase; resetting tmp_ then removes the folder and its
  // files.
  db_ = QSqlDatabase();
  store::closeDatabase(kConexao);
  tmp_.reset();
}

// The layout follows the year, and the base year is always 2008. A failed analysis fails the test
// through QCOMPARE, which returns only from this helper.
void TstImportacao::carregar(const DeclarationBuilder& b, bool anterior) {
  const QString arquivo = tmp_->filePath(s("Vetu_importado.dec"));
  QVERIFY(b.gravar(arquivo));
  test::ScriptedInteraction ui;
  analysis::TAnaliseEstrutura analise(db_, *ref_, ui);
  analise.setVersaoLayout(anterior ? declfile::LayoutVersion::PreviousYear : declfile::LayoutVersion::Current);
  QCOMPARE(analise.Analisar(arquivo, s("2008"), true, pasta_).resultado, int(analysis::kSucesso));
}

// With anterior, a 2007 file is imported into base year 2008.
importacao::ResultadoImportacao TstImportacao::importar(bool anterior, test::ScriptedInteraction* ui) {
  importacao::PedidoImportacao p;
  p.anoArquivo = anterior ? s("2007") : s("2008");
  p.anoBase = s("2008");
  p.anoAnterior = anterior;
  // Every establishment the staging tables list for the file's year is chosen.
  for (const auto& e : importacao::listarEstabelecimentos(db_, p.anoArquivo))
    p.escolhidos.push_back({e.inscricao, e.prefixo});
  // Without a scripted interaction from the caller, a silent one answers.
  test::ScriptedInteraction silenciosa;
  return importacao::importar(db_, ui ? *ui : silenciosa, p);
}

// Returns one entry per te8imp row, in the field order of the header paveno-cli prints: 0 AnBase,
// 2 prefix, 6 NuTotalDesligados, 7 duplicated, 8 imported, 9 CoImp, 10 Seq.
QStringList TstImportacao::imp(int campo) const {
  QStringList r;
  for (const QStringList& l : importacao::linhasImportacao(db_)) r << l.at(campo);
  return r;
}

int TstImportacao::contar(const QString& sql, const QVariantList& valores) const { return valor(sql, valores).toInt(); }

// A query with no rows gives an empty string, which contar turns into 0.
QString TstImportacao::valor(const QString& sql, const QVariantList& valores) const {
  QSqlQuery q = store::run(db_, sql, valores);
  return q.next() ? q.value(0).toString() : QString();
}

// Rows come in rowid order with '|' after every value, so two snapshots match only if every row,
// value and order is the same.
QString TstImportacao::tabelas() const {
  QString r;
  for (const char* t : {"BD8Emp", "BD8Vinc"}) {
    QSqlQuery q = store::run(db_, QStringLiteral("select * from %1 order by rowid").arg(QLatin1String(t)));
    while (q.next()) {
      for (int i = 0; i < q.record().count(); ++i) r += q.value(i).toString() + QLatin1Char('|');
      r += QLatin1Char('\n');
    }
  }
  return r;
}

// Each of the two characters runs 0–9 then A–Z. The last one carries into the first after Z, and
// ZZ wraps round to 00.
void TstImportacao::generatedPrefixes_data() {
  QTest::addColumn<QString>("de");
  QTest::addColumn<QString>("proximo");
  QTest::newRow("digit") << s("G0") << s("G1");
  QTest::newRow("digits to letters") << s("G9") << s("GA");
  QTest::newRow("Z carries") << s("GZ") << s("H0");
  QTest::newRow("first 9 to A") << s("9Z") << s("A0");
  QTest::newRow("first Z to 0") << s("ZZ") << s("00");
}

void TstImportacao::generatedPrefixes() {
  QFETCH(QString, de);
  QFETCH(QString, proximo);
  QCOMPARE(importacao::proximoPrefixo(de), proximo);
}

// Of these rows, only the two-character prefix with no blank is importable.
void TstImportacao::importablePrefix_data() {
  QTest::addColumn<QString>("prefixo");
  QTest::addColumn<bool>("importavel");
  QTest::newRow("two") << s("01") << true;
  QTest::newRow("one") << s("1 ") << false;
  QTest::newRow("one after a blank") << s(" 1") << false;
  QTest::newRow("blank") << s("  ") << false;
}

void TstImportacao::importablePrefix() {
  QFETCH(QString, prefixo);
  QFETCH(bool, importavel);
  QCOMPARE(importacao::prefixoImportavel(prefixo), importavel);
}

void TstImportacao::modeText() {
  // textoModo gives the mode text, and anoDoModo reads the year back out of it.
  QCOMPARE(importacao::textoModo(true), s("Anterior - Ano 2007"));
  QCOMPARE(importacao::textoModo(false), s("Atual - Ano 2008"));
  QCOMPARE(importacao::anoDoModo(importacao::textoModo(true)), s("2007"));
  QCOMPARE(importacao::anoDoModo(importacao::textoModo(false)), s("2008"));
}

void TstImportacao::sameFileTwiceCountsDuplicates() {
  DeclarationBuilder b;
  b.responsavel();
  b.estabelecimento(kCnpj, s("01"), true);
  for (int i = 0; i < 3; ++i) b.vinculo(pis(i));
  b.estabelecimento(kOutroCnpj, s("02"), true).vinculo(pis(9)).trailer();
  carregar(b);

  // The first import takes 3 links plus 1.
  QCOMPARE(importar().importados, 4);
  QCOMPARE(imp(8), (QStringList{s("3"), s("1")}));
  const QString antes = tabelas();
  carregar(b);  // the import gave the staging rows back: the file is analysed again
  // On the second import every link is already declared: none is imported, all are counted as
  // duplicated, and the tables stay identical.
  QCOMPARE(importar().importados, 0);
  QCOMPARE(imp(7), (QStringList{s("3"), s("1")}));  // duplicated
  QCOMPARE(imp(8), (QStringList{s("0"), s("0")}));
  QCOMPARE(tabelas(), antes);
}

// Links copied in bulk, or one by one when the file repeats a link (counted as duplicated).
void TstImportacao::previousYearCarriesActiveLinksOnly_data() {
  QTest::addColumn<bool>("repetido");
  QTest::newRow("bulk") << false;
  QTest::newRow("one by one") << true;
}

void TstImportacao::previousYearCarriesActiveLinksOnly() {
  QFETCH(bool, repetido);
  DeclarationBuilder b;
  b.ano = s("2007");
  b.responsavel();
  b.estabelecimento(kCnpj, s("01"), true, {{s("InSindicalizada"), s("1")}});
  // Four causes are "11" (indices 1, 3, 6, 8). Those links stay out and are counted as ended,
  // leaving 6 of 10, including the links with 71 and 78.
  const char* causas[10] = {"00", "11", "71", "11", "78", "00", "11", "00", "11", "00"};
  for (int i = 0; i < 10; ++i) {
    b.vinculo(pis(i), {{s("CoCausaDesligamento"), s(causas[i])}, {s("HoTrabalhadasMarco"), s("160")}});
  }
  // The repeated pis(9) under another name is counted as duplicated and not imported, so the
  // import still takes 6.
  if (repetido) b.vinculo(pis(9), {{s("NoEmpregado"), s("OUTRO NOME")}});
  b.trailer();
  carregar(b, true);

  QCOMPARE(importar(true).importados, 6);
  QCOMPARE(imp(6), QStringList{s("4")});  // NuTotalDesligados
  QCOMPARE(imp(7), QStringList{repetido ? s("1") : s("0")});
  QCOMPARE(imp(8), QStringList{s("6")});
  QCOMPARE(imp(0), QStringList{s("2008")});
  QCOMPARE(contar(s("select count(*) from BD8Vinc where AnBase = '2008'")), 6);
  QCOMPARE(contar(s("select count(*) from BD8Vinc where CoCausaDesligamento = '11'")), 0);
  // Carried links keep none of the hours, January pay, union mark or disability mark.
  QCOMPARE(contar(s("select count(*) from BD8Vinc where HoTrabalhadasMarco <> '000' or VaJaneiroEmpregado <> "
                    "'000000000' or InSindicalizadoVinculo <> '' or CoDeficienteFisico <> ''")),
           0);
  // "20081[]000006" is base year 2008, InAvisoCnae 1, an empty InSindicalizada although the file
  // said 1, and six links.
  QCOMPARE(valor(s("select AnBase || InAvisoCnae || '[' || InSindicalizada || ']' || NuVinculosEstabelecimento "
                   "from BD8Emp")),
           s("20081[]000006"));
}

void TstImportacao::previousYearNegativeAddedWithoutLinks() {
  DeclarationBuilder b;
  b.ano = s("2007");
  b.responsavel().estabelecimento(kCnpj, s("01"), false).trailer();
  carregar(b, true);
  QCOMPARE(importar(true).importados, 0);
  // "200811" is base year 2008, negative flag 1 and InAvisoCnae 1.
  QCOMPARE(valor(s("select AnBase || InVetuNegEstabelecimento || InAvisoCnae from BD8Emp")), s("200811"));
  QCOMPARE(contar(s("select count(*) from BD8Vinc")), 0);
}

void TstImportacao::otherLinkedCeiGetsNewPrefix_data() {
  QTest::addColumn<QStringList>("ocupados");
  QTest::addColumn<QString>("novo");
  QTest::newRow("first") << QStringList{} << s("G0");
  QTest::newRow("G0 taken") << QStringList{s("G0")} << s("G1");
  QTest::newRow("digits taken") << QStringList{s("G0"), s("G1"), s("G2"), s("G3"), s("G4"),
                                               s("G5"), s("G6"), s("G7"), s("G8"), s("G9")}
                                << s("GA");
}

void TstImportacao::otherLinkedCeiGetsNewPrefix() {
  QFETCH(QStringList, ocupados);
  QFETCH(QString, novo);
  // Prefix 01 and every occupied prefix are declared under kCei1. The file's 01 under kCei2 must
  // therefore take the first free generated prefix: G0, then G1, then GA once G0 to G9 are taken.
  for (const QString& p : QStringList{s("01")} + ocupados) {
    test::insere(db_, store::bd8Emp(),
                 test::com(test::estabelecimentoLimpo(),
                           {{s("NuPrefixoEstabelecimento"), p}, {s("CoCgcVinculado"), s("00") + kCei1}}));
  }
  DeclarationBuilder b;
  b.responsavel();
  b.estabelecimento(kCnpj, s("01"), true, {{s("CoCgcVinculado"), s("00") + kCei2}}).vinculo(pis(1)).trailer();
  carregar(b);
  QCOMPARE(importar().importados, 1);
  QCOMPARE(imp(2), QStringList{novo});
  // The establishment is reported with code 1505 and Seq 1, and its link follows it to the new
  // prefix.
  QCOMPARE(imp(9), QStringList{s("1505")});
  QCOMPARE(imp(10), QStringList{s("1")});
  QCOMPARE(valor(s("select CoCgcVinculado from BD8Emp where NuPrefixoEstabelecimento = ?"), {novo}), s("00") + kCei2);
  QCOMPARE(valor(s("select NuPrefixoEstabelecimento from BD8Vinc")), novo);
}

// An establishment already declared (same linked CEI) in the current year, by what the file
// and the declaration say about employees.
void TstImportacao::declaredCases_data() {
  QTest::addColumn<bool>("declaradoNegativo");
  QTest::addColumn<bool>("arquivoNegativo");
  QTest::addColumn<QString>("coImp");
  QTest::addColumn<int>("importados");
  QTest::addColumn<QString>("razao");  // the declared row's name afterwards
  // The declared row's name changes only in the declared-negative row. A negative file imports
  // nothing, and in every row one BD8Emp row remains.
  QTest::newRow("file negative") << false << true << s("1501") << 0 << s("COMERCIO DE TESTES LTDA");
  QTest::newRow("declared negative") << true << false << s("1502") << 2 << s("EMPRESA EXEMPLO LTDA");
  QTest::newRow("both with links") << false << false << QString() << 2 << s("COMERCIO DE TESTES LTDA");
}

void TstImportacao::declaredCases() {
  QFETCH(bool, declaradoNegativo);
  QFETCH(bool, arquivoNegativo);
  QFETCH(QString, coImp);
  QFETCH(int, importados);
  QFETCH(QString, razao);
  test::insere(
      db_, store::bd8Emp(),
      test::com(test::estabelecimentoLimpo(), {{s("NuPrefixoEstabelecimento"), s("01")},
                                               {s("InVetuNegEstabelecimento"), declaradoNegativo ? s("1") : s("0")}}));
  DeclarationBuilder b;
  b.responsavel();
  b.estabelecimento(kCnpj, s("01"), !arquivoNegativo);
  if (!arquivoNegativo) b.vinculo(pis(1)).vinculo(pis(2));
  b.trailer();
  carregar(b);
  QCOMPARE(importar().importados, importados);
  QCOMPARE(imp(9), QStringList{coImp});
  // Seq is 1 when a code is given and empty when not.
  QCOMPARE(imp(10), QStringList{coImp.isEmpty() ? QString() : s("1")});
  QCOMPARE(valor(s("select NoRazaoEstabelecimento from BD8Emp")), razao);
  QCOMPARE(contar(s("select count(*) from BD8Emp")), 1);
}

// A previous year's file brought into an establishment declared without employees: the
// establishment takes the code of the file's last link (active: the declared row is replaced;
// ended: said so), whether its links go in bulk or, with a key repeated, in slices that count
// the repeat.
void TstImportacao::negativeDeclaredTakesLastLinksCode_data() {
  QTest::addColumn<bool>("ultimoDesligado");
  QTest::addColumn<bool>("repetido");
  QTest::addColumn<QString>("coImp");
  QTest::newRow("bulk, last active") << false << false << s("1502");
  QTest::newRow("bulk, last ended") << true << false << s("1504");
  QTest::newRow("slices, last active") << false << true << s("1502");
  QTest::newRow("slices, last ended") << true << true << s("1504");
}

void TstImportacao::negativeDeclaredTakesLastLinksCode() {
  QFETCH(bool, ultimoDesligado);
  QFETCH(bool, repetido);
  QFETCH(QString, coImp);
  test::insere(db_, store::bd8Emp(),
               test::com(test::estabelecimentoLimpo(),
                         {{s("NuPrefixoEstabelecimento"), s("01")}, {s("InVetuNegEstabelecimento"), s("1")}}));
  DeclarationBuilder b;
  b.ano = s("2007");
  b.responsavel();
  b.estabelecimento(kCnpj, s("01"), true);
  b.vinculo(pis(1)).vinculo(pis(2));
  // The repeat of pis(1) under another name adds one duplicated count.
  if (repetido) b.vinculo(pis(1), {{s("NoEmpregado"), s("OUTRO NOME")}});
  b.vinculo(pis(3), {{s("CoCausaDesligamento"), s(ultimoDesligado ? "11" : "00")}});
  b.trailer();
  carregar(b, true);
  // An ended last link is left out of the copy, giving 2 imported instead of 3 with one counted as
  // ended. The establishment stops being negative either way.
  QCOMPARE(importar(true).importados, ultimoDesligado ? 2 : 3);
  QCOMPARE(imp(9), QStringList{coImp});
  QCOMPARE(imp(6), QStringList{ultimoDesligado ? s("1") : s("0")});
  QCOMPARE(imp(7), QStringList{repetido ? s("1") : s("0")});
  QCOMPARE(valor(s("select InVetuNegEstabelecimento from BD8Emp")), s("0"));
}

void TstImportacao::zeroPisLinksToldApartByName() {
  DeclarationBuilder b;
  b.responsavel();
  b.estabelecimento(kCnpj, s("01"), true);
  // Zero-PIS links are told apart by name: the third is a duplicate of the first, the second is
  // not. pis(1) under another name is still a duplicate. That gives 3 imported and 2 duplicated.
  b.vinculo(s("00000000000"), {{s("NoEmpregado"), s("ANA")}});
  b.vinculo(s("00000000000"), {{s("NoEmpregado"), s("BEATRIZ")}});
  b.vinculo(s("00000000000"), {{s("NoEmpregado"), s("ANA")}});
  b.vinculo(pis(1)).vinculo(pis(1), {{s("NoEmpregado"), s("OUTRO NOME")}});
  b.trailer();
  carregar(b);
  QCOMPARE(importar().importados, 3);
  QCOMPARE(imp(7), QStringList{s("2")});
}

void TstImportacao::identityRefusalsNumbered() {
  DeclarationBuilder b;
  b.responsavel();
  b.estabelecimento(s("11222333000199"), s("01"), false);  // wrong check digits
  b.estabelecimento(kCnpj, s("01"), false);
  // A valid CNPJ carrying inscription type 7.
  b.estabelecimento(kOutroCnpj, s("01"), false, {{s("InInscrEstabelecimento"), s("7")}});
  b.estabelecimento(s("11222333000100"), s("01"), false);  // the first refusal again
  b.trailer();
  carregar(b);
  importar();
  const QStringList codigos = imp(9);
  QCOMPARE(codigos.size(), 4);
  QVERIFY(!codigos[0].isEmpty());
  QVERIFY(codigos[1].isEmpty());
  // The type-7 refusal gets a code different from the check-digit one, and the accepted
  // establishment gets none.
  QVERIFY(!codigos[2].isEmpty() && codigos[2] != codigos[0]);
  QCOMPARE(codigos[3], codigos[0]);
  // Seq numbers codes in order of first appearance. The first code is 1, the type-7 code is 2, and
  // the repeat of the first code is 1 again. Only kCnpj is inserted.
  QCOMPARE(imp(10), (QStringList{s("1"), QString(), s("2"), s("1")}));
  QCOMPARE(contar(s("select count(*) from BD8Emp")), 1);
}

void TstImportacao::stoppedHalfWayChangesNothing_data() {
  QTest::addColumn<bool>("falhaDoBanco");
  QTest::newRow("storage failure") << true;
  QTest::newRow("cancel") << false;
}

void TstImportacao::stoppedHalfWayChangesNothing() {
  QFETCH(bool, falhaDoBanco);
  // A declared row at prefix 09 makes the snapshot non-empty, so any change to existing rows would
  // show.
  test::insere(db_, store::bd8Emp(),
               test::com(test::estabelecimentoLimpo(), {{s("NuPrefixoEstabelecimento"), s("09")}}));
  DeclarationBuilder b;
  b.responsavel();
  b.estabelecimento(kCnpj, s("01"), true);
  for (int i = 0; i < 30; ++i) b.vinculo(pis(i));
  b.estabelecimento(kOutroCnpj, s("01"), true);
  for (int i = 0; i < 30; ++i) b.vinculo(pis(i));
  b.trailer();
  carregar(b);
  const QString antes = tabelas();
  if (falhaDoBanco) {
    // A link of the second establishment is refused by the storage, after the first went in.
    store::run(db_, s("create trigger recusa before insert on BD8Vinc when new.CoCgcCeiEstabelecimento = '") +
                        kOutroCnpj + s("' and new.CoPisPasepEmpregado = '") + pis(15) +
                        s("' begin select raise(abort, 'recusado'); end"));
    QVERIFY_THROWS_EXCEPTION(store::StorageError, importar());
  } else {
    test::ScriptedInteraction ui;
    ui.cancelAfterProgress = 1;  // after the first establishment went in
    // The cancel is confirmed with mrYes, and the result reports the run as interrupted.
    ui.answers = {s("mrYes")};
    QVERIFY(importar(false, &ui).interrompida);
  }
  QCOMPARE(tabelas(), antes);
  // The file's rows are all still there for another choice.
  QCOMPARE(contar(s("select count(*) from Te8Vinc")), 60);
  QCOMPARE(contar(s("select count(*) from Te8Emp")), 2);
}

// The rows of each establishment as the copy finds them in the staging table: one run of rows
// of its own (as the analysis loads a file), or interleaved with another's, when the copy must
// pick them by key. Every link lands under its own establishment either way, and once the import
// is committed the staging rows are gone and their room given back to the file system.
void TstImportacao::stagingRowsCopiedAndGivenBack_data() {
  QTest::addColumn<bool>("entremeados");
  QTest::addColumn<bool>("anterior");
  QTest::newRow("own runs") << false << false;
  QTest::newRow("interleaved") << true << false;
  QTest::newRow("own runs, previous year") << false << true;
  QTest::newRow("interleaved, previous year") << true << true;
}

void TstImportacao::stagingRowsCopiedAndGivenBack() {
  QFETCH(bool, entremeados);
  QFETCH(bool, anterior);
  store::useIncrementalVacuum(db_);  // as every session keeps the file
  DeclarationBuilder b;
  if (anterior) b.ano = s("2007");
  b.responsavel();
  b.estabelecimento(kCnpj, s("01"), true);
  // Ended links stay out of a previous year's import.
  for (int i = 0; i < 40; ++i) b.vinculo(pis(i), {{s("CoCausaDesligamento"), s(i % 4 == 3 ? "11" : "00")}});
  b.estabelecimento(kOutroCnpj, s("02"), true);
  for (int i = 0; i < 40; ++i) b.vinculo(pis(100 + i));
  b.trailer();
  carregar(b, anterior);
  if (entremeados) {
    // Every fifth link of the first establishment moves to the second: each establishment's
    // rows now enclose the other's.
    store::run(db_,
               s("update Te8Vinc set CoCgcCeiEstabelecimento = ?, NuPrefixoEstabelecimento = '02' where "
                 "CoCgcCeiEstabelecimento = ? and rowid % 5 = 0"),
               {kOutroCnpj, kCnpj});
  }
  // The expected lists are read from the staging table after any move, so the check holds
  // whichever rows moved. In a previous-year run, rows with cause 11 are counted as ended instead.
  // Without the move, that is 10 of the first establishment's 40 (i = 3, 7, …, 39).
  QMap<QString, QStringList> esperado;  // PIS of the links each establishment should get
  QMap<QString, int> desligados;
  {
    QSqlQuery q = store::run(db_, s("select CoCgcCeiEstabelecimento, CoPisPasepEmpregado, CoCausaDesligamento from "
                                    "Te8Vinc order by CoPisPasepEmpregado"));
    while (q.next()) {
      if (anterior && q.value(2).toString() == u"11") {
        ++desligados[q.value(0).toString()];
      } else {
        esperado[q.value(0).toString()] << q.value(1).toString();
      }
    }
  }
  // Every expected link is imported, and no other.
  QCOMPARE(importar(anterior).importados, esperado[kCnpj].size() + esperado[kOutroCnpj].size());
  for (const QString& cnpj : {kCnpj, kOutroCnpj}) {
    QStringList vieram;
    QSqlQuery q = store::run(db_,
                             s("select CoPisPasepEmpregado from BD8Vinc where AnBase = '2008' and "
                               "CoCgcCeiEstabelecimento = ? order by CoPisPasepEmpregado"),
                             {cnpj});
    while (q.next()) vieram << q.value(0).toString();
    QCOMPARE(vieram, esperado[cnpj]);
  }
  QCOMPARE(imp(6), (QStringList{QString::number(desligados[kCnpj]), QString::number(desligados[kOutroCnpj])}));
  for (const char* staging : {"Te8Resp", "Te8Emp", "Te8Vinc"}) {
    // The staging tables no longer exist after the import.
    QVERIFY2(!store::tableExists(db_, QLatin1String(staging)), staging);
  }
  // A zero freelist means the pages of the dropped tables left the file instead of staying free
  // inside it.
  QCOMPARE(contar(s("pragma freelist_count")), 0);
}

// A file imported into an empty declaration and recorded again carries the same establishment
// and link records.
void TstImportacao::roundTripKeepsRecords() {
  DeclarationBuilder b;
  b.responsavel();
  b.estabelecimento(kCnpj, s("01"), true, {{s("CoCNPJSindical"), s("52847193004101")}});
  b.vinculo(pis(1)).vinculo(pis(2), {{s("CoCausaDesligamento"), s("11")}, {s("DaDesligamentoEmpregado"), s("1003")}});
  b.estabelecimento(kOutroCnpj, s("02"), false);
  b.trailer();
  carregar(b);
  importar();
  // The responsible row is inserted after the import, so the recording has one to write.
  test::insere(db_, store::bd8Resp(), test::responsavelLimpo());

  declfile::RecordingRequest pedido;
  // Each key is the base year, inscription and prefix, such as "2008" + kCnpj + "01".
  pedido.establishments =
      QList<declfile::EstablishmentItem>{{s("2008") + kCnpj + s("01")}, {s("2008") + kOutroCnpj + s("02")}};
  const QString saida = tmp_->filePath(s("saida"));
  QDir().mkpath(saida);
  platform::FolderMedium medium(QLatin1Char('C'), saida, true);
  test::ScriptedInteraction ui;
  const declfile::RecordingResult r = declfile::GravarDeclaracao(db_, medium, ui, pedido);
  // On failure, the text of the last message shown is printed.
  QVERIFY2(r.ok(), qPrintable(ui.shown.isEmpty() ? QString() : ui.shown.last().second));
  QFile f(r.files.value(0));
  QVERIFY(f.open(QIODevice::ReadOnly));
  const QByteArray escrito = f.readAll();
  // The first line's length, including its end, gives the record stride. Records 1 to 4 (the two
  // establishments and the two links the builder added between responsible and trailer) must match
  // the builder's, 550 bytes each.
  const qsizetype linha = escrito.indexOf('\n') + 1;
  for (int i = 1; i <= 4; ++i) {
    QCOMPARE(escrito.mid(i * linha, 550), b.registros.at(i));
  }
}

// The command line knows its choice before the file is read, and writes the links it would copy
// unchanged straight into the declaration as they load. Whatever the file and the declaration
// hold, that road must leave the declaration and te8imp as the copy from the staging table does.
void TstImportacao::directLoadLeavesWhatTheCopyLeaves_data() {
  QTest::addColumn<int>("caso");
  QTest::addColumn<QStringList>("nomeados");  // inscription/prefix; empty: every establishment
  QTest::addColumn<int>("desviados");         // establishments whose links go straight in
  QTest::newRow("two new, union CNPJs of zeros") << 0 << QStringList() << 2;
  QTest::newRow("keys repeated in the file") << 1 << QStringList() << 1;
  QTest::newRow("refused beside a new one") << 2 << QStringList() << 1;
  QTest::newRow("declared, then a new one") << 3 << QStringList() << 0;
  QTest::newRow("declared under another CEI, its inscription again") << 4 << QStringList() << 0;
  QTest::newRow("new, then links declared without their establishment") << 5 << QStringList() << 1;
  QTest::newRow("one named") << 0 << QStringList{kOutroCnpj + s("/02")} << 1;
}

void TstImportacao::directLoadLeavesWhatTheCopyLeaves() {
  QFETCH(int, caso);
  QFETCH(QStringList, nomeados);
  QFETCH(int, desviados);
  DeclarationBuilder b;
  b.responsavel();
  switch (caso) {
    case 0:
      b.estabelecimento(kCnpj, s("01"), true);
      b.vinculo(pis(1), {{s("CoCNPJSindical"), s("00000000000000")}}).vinculo(pis(2));
      b.estabelecimento(kOutroCnpj, s("02"), true).vinculo(pis(3));
      break;
    case 1:
      b.estabelecimento(kCnpj, s("01"), true);
      b.vinculo(s("00000000000"), {{s("NoEmpregado"), s("ANA")}});
      b.vinculo(s("00000000000"), {{s("NoEmpregado"), s("BEATRIZ")}});
      b.vinculo(s("00000000000"), {{s("NoEmpregado"), s("ANA")}});
      b.vinculo(pis(1)).vinculo(pis(1), {{s("NoEmpregado"), s("OUTRO NOME")}});
      break;
    case 2:
      b.estabelecimento(s("11222333000199"), s("01"), true).vinculo(pis(1));  // wrong check digits
      b.estabelecimento(kCnpj, s("01"), true).vinculo(pis(2));
      break;
    case 3:
    case 5:
      b.estabelecimento(kCnpj, s("01"), true).vinculo(pis(1)).vinculo(pis(2));
      b.estabelecimento(kOutroCnpj, s("02"), true).vinculo(pis(3));
      break;
    case 4:
      // The first takes the generated prefix G0, which the second brings from the file.
      b.estabelecimento(kCnpj, s("01"), true, {{s("CoCgcVinculado"), s("00") + kCei2}}).vinculo(pis(1));
      b.estabelecimento(kCnpj, s("G0"), true).vinculo(pis(2));
      break;
  }
  b.trailer();
  // Writes the file and inserts the declared rows the case needs. It runs once per database,
  // because cleanup and init replace the database between the two routes.
  const auto declara = [this, caso, &b] {
    QVERIFY(b.gravar(tmp_->filePath(s("Vetu_importado.dec"))));
    // Cases 3 and 4 find prefix 01 already declared under kCei1.
    if (caso == 3 || caso == 4) {
      test::insere(db_, store::bd8Emp(),
                   test::com(test::estabelecimentoLimpo(),
                             {{s("NuPrefixoEstabelecimento"), s("01")}, {s("CoCgcVinculado"), s("00") + kCei1}}));
    }
    // Case 5 declares a link of kOutroCnpj/02 without its establishment.
    if (caso == 5) {
      test::insere(db_, store::bd8Vinc(),
                   test::com(test::vinculoLimpo(), {{s("CoCgcCeiEstabelecimento"), kOutroCnpj},
                                                    {s("NuPrefixoEstabelecimento"), s("02")},
                                                    {s("CoPisPasepEmpregado"), pis(3)}}));
    }
  };
  // Both routes use the same choice: an importable prefix that also matches "inscription/prefix"
  // when any are named.
  const auto escolhido = [&nomeados](const QString& inscricao, const QString& prefixo) {
    return importacao::prefixoImportavel(prefixo) &&
           (nomeados.isEmpty() || nomeados.contains(inscricao + QLatin1Char('/') + prefixo));
  };
  const auto pedido = [this, &escolhido] {
    importacao::PedidoImportacao p;
    p.anoArquivo = s("2008");
    p.anoBase = s("2008");
    for (const auto& e : importacao::listarEstabelecimentos(db_, p.anoArquivo)) {
      if (escolhido(e.inscricao, e.prefixo)) p.escolhidos.push_back({e.inscricao, e.prefixo});
    }
    return p;
  };
  test::ScriptedInteraction ui;

  declara();
  {
    analysis::TAnaliseEstrutura analise(db_, *ref_, ui);
    QCOMPARE(analise.Analisar(tmp_->filePath(s("Vetu_importado.dec")), s("2008"), true, pasta_).resultado,
             int(analysis::kSucesso));
  }
  // First route: the analysis loads staging, then the import copies from it.
  importacao::importar(db_, ui, pedido());
  const QString pelaCopia = tabelas();
  const std::vector<QStringList> impPelaCopia = importacao::linhasImportacao(db_);

  // A fresh folder and database for the second route.
  cleanup();
  init();
  declara();
  {
    // The transaction holds the diverted rows and the import together until commit.
    store::Transaction tx(db_);
    importacao::CargaDireta direta(db_, s("2008"), escolhido);
    analysis::TAnaliseEstrutura analise(db_, *ref_, ui);
    analise.setDesvio(&direta);
    QCOMPARE(analise.Analisar(tmp_->filePath(s("Vetu_importado.dec")), s("2008"), true, pasta_).resultado,
             int(analysis::kSucesso));
    // Only the Local engine diverts establishments; on any other engine the count must be 0.
    QCOMPARE(direta.estabelecimentos(), qint64(store::engineOf(db_) == store::Engine::Local ? desviados : 0));
    importacao::PedidoImportacao p = pedido();
    p.direta = &direta;
    importacao::importar(db_, ui, p);
    tx.commit();
  }
  // Both routes must leave the same tables and the same te8imp rows.
  QCOMPARE(tabelas(), pelaCopia);
  QCOMPARE(importacao::linhasImportacao(db_), impPelaCopia);
}

QTEST_GUILESS_MAIN(TstImportacao)
#include "tst_importacao.moc"
