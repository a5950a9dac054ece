// The recording and rectification rules that are no screen: the generation date and CREA checks,
// the lists and how a line names its establishment, the drives, the verdict, the writer's request
// of each mode, the choice of a rectification and its copy into the staging tables, and a
// rectification written from that copy.
#include "analysis/analiseestrutura.h"
#include "base/sharedvalues.h"
#include "consistency/engine.h"
#include "declfile/recordingrules.h"
#include "declfile/rectification.h"
#include "declfile/writer.h"
#include "store/database.h"
#include "store/referencedata.h"
#include "support/cleandeclaration.h"
#include "support/fakemedium.h"
#include "support/scriptedinteraction.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace paveno;
using declfile::EstablishmentChoice;
using declfile::LinkChoice;

namespace {

// An all-zero PIS, the value that cannot tell two links apart.
const QString kZeros = QStringLiteral("00000000000");
// Two names that agree in their first 30 characters.
const QString kNomeA = QStringLiteral("MARIA APARECIDA DOS SANTOS SILVA FILHA");
const QString kNomeB = QStringLiteral("MARIA APARECIDA DOS SANTOS SILVA NETA");

}  // namespace

class TstRecordingRules : public QObject {
  Q_OBJECT
 private slots:
  // Each test gets its own temporary data directory and a database connection with a fresh name,
  // so connections from earlier tests never clash.
  void init();
  void cleanup();

  void generationDate_data();
  void generationDate();
  void crea_data();
  void crea();
  void lineNamesItsEstablishment_data();
  void lineNamesItsEstablishment();
  void recordingLineLayout();
  void drives();
  void verdictAndRequest();

  void choice_data();
  void choice();
  void zeroPisLinksToldApartByName();
  void secondCopyStartsFresh();
  void failureMidCopyLeavesStagingEmpty();
  void refusals_data();
  void refusals();
  void rectificationOfTwoLinksWritten();

 private:
  int count(const QString& table);
  store::EstablishmentKey key() const { return {QStringLiteral("2008"), test::kCnpj, test::kPrefixo}; }
  void declaration(int links);

  QTemporaryDir* tmp_ = nullptr;
  QString data_;
  QSqlDatabase db_;
  int connection_ = 0;
};

void TstRecordingRules::init() {
  tmp_ = new QTemporaryDir;
  data_ = test::makeDataDir(tmp_->path());
  db_ =
      store::openDatabase(data_ + QStringLiteral("/paveno.db"), QStringLiteral("tst_rr_%1").arg(++connection_), false);
}

void TstRecordingRules::cleanup() {
  const QString name = db_.connectionName();
  // The member's handle is dropped before the connection is closed, so no copy of it is still in
  // use.
  db_ = QSqlDatabase();
  store::closeDatabase(name);
  // Deleting the temporary directory removes the data directory and database file with it.
  delete tmp_;
}

int TstRecordingRules::count(const QString& table) {
  QSqlQuery q = store::run(db_, QStringLiteral("select count(*) from ") + table);
  // −1 when the query returns no row.
  return q.next() ? q.value(0).toInt() : -1;
}

// Writes one clean type 0 row, one establishment whose NuVinculosEstabelecimento is the link count
// in six digits (3 → "000003"), and clean links numbered 1 to links; 0 writes no link.
void TstRecordingRules::declaration(int links) {
  test::insere(db_, store::bd8Resp(), test::responsavelLimpo());
  test::insere(db_, store::bd8Emp(),
               test::com(test::estabelecimentoLimpo(),
                         {{"NuVinculosEstabelecimento", QString::number(links).rightJustified(6, QLatin1Char('0'))}}));
  for (int n = 1; n <= links; ++n) test::insere(db_, store::bd8Vinc(), test::vinculoLimpo(n));
}

// Dates are ddmmyyyy checked against base year 2008: any valid day of 2009 passes, while base-year
// or earlier days give 0420, 2010 or later gives 0423, and an impossible, blank, non-digit or
// short date gives 0421.
void TstRecordingRules::generationDate_data() {
  QTest::addColumn<QString>("date");
  QTest::addColumn<QString>("code");
  QTest::newRow("first day of the next year") << "01012009"
                                              << "0000";
  QTest::newRow("31 December of the next year") << "31122009"
                                                << "0000";
  QTest::newRow("in the base year") << "31122008"
                                    << "0420";
  QTest::newRow("long before") << "15061999"
                               << "0420";
  QTest::newRow("two years after") << "01012010"
                                   << "0423";
  QTest::newRow("no such day") << "29022009"
                               << "0421";
  QTest::newRow("month 13") << "01132009"
                            << "0421";
  QTest::newRow("blank") << ""
                         << "0421";
  QTest::newRow("letters") << "0I012009"
                           << "0421";
  QTest::newRow("short") << "0101209"
                         << "0421";
}

void TstRecordingRules::generationDate() {
  QFETCH(QString, date);
  // QTEST compares the result with the row's "code" column.
  QTEST(declfile::criticaDataGeracao(date, 2008), "code");
}

// Empty gives 3739, and anything but twelve digits gives 0040. All zeros, a second digit other
// than 9, or one digit repeated give 3734.
void TstRecordingRules::crea_data() {
  QTest::addColumn<QString>("crea");
  QTest::addColumn<QString>("code");
  QTest::newRow("empty") << ""
                         << "3739";
  QTest::newRow("twelve zeros") << "000000000000"
                                << "3734";
  QTest::newRow("short") << "59012345"
                         << "0040";
  QTest::newRow("letters") << "59012345678A"
                           << "0040";
  QTest::newRow("second digit not 9") << "512345678901"
                                      << "3734";
  QTest::newRow("one digit repeated") << "999999999999"
                                      << "3734";
  QTest::newRow("a receipt") << "590123456789"
                             << "0000";
}

void TstRecordingRules::crea() {
  QFETCH(QString, crea);
  QTEST(declfile::criticaCreaRetificacao(crea), "code");
}

void TstRecordingRules::lineNamesItsEstablishment_data() {
  QTest::addColumn<QString>("tipo");
  QTest::addColumn<QString>("inscricao");
  QTest::newRow("CNPJ") << "1"
                        << "11222333000181";
  QTest::newRow("CEI") << "3"
                       << "00123456789010";
  QTest::newRow("CPF") << "4"
                       << "00012345678909";
}

void TstRecordingRules::lineNamesItsEstablishment() {
  QFETCH(QString, tipo);
  QFETCH(QString, inscricao);
  declfile::ListedForRecording e;
  e.key = {QStringLiteral("2008"), inscricao, QStringLiteral("07")};
  e.tipo = tipo;
  e.razao = QStringLiteral("ALFA");
  e.vinculos = QStringLiteral("000012");
  // Both line forms, for each inscription type, must give back the same year, inscription and
  // prefix through keyOfLine.
  for (const QString& line : {declfile::recordingLine(e), declfile::verificationLine(e)}) {
    QCOMPARE(declfile::keyOfLine(line, QStringLiteral("2008")), e.key);
  }
}

void TstRecordingRules::recordingLineLayout() {
  declfile::ListedForRecording e;
  e.key = {QStringLiteral("2008"), test::kCnpj, QStringLiteral("01")};
  e.tipo = QStringLiteral("1");
  e.razao = QStringLiteral("UMA RAZAO SOCIAL BEM MAIS LONGA QUE TRINTA");
  e.vinculos = QStringLiteral("000003");
  // The CNPJ is punctuated, fields are separated by two spaces, and the company name is cut to 30
  // characters ("...BEM MAIS LONG") before the six-digit link count.
  QCOMPARE(declfile::recordingLine(e),
           QStringLiteral("11.222.333/0001-81  01  UMA RAZAO SOCIAL BEM MAIS LONG  000003"));
  // The verification line keeps the full name and has no link count.
  QCOMPARE(declfile::verificationLine(e),
           QStringLiteral("11.222.333/0001-81  01  UMA RAZAO SOCIAL BEM MAIS LONGA QUE TRINTA"));
}

void TstRecordingRules::drives() {
  using L = QList<QChar>;
  // The letters before C grow with the argument but stop at B: 3 still offers only A, B and C.
  QCOMPARE(declfile::drivesOffered(0), L{QLatin1Char('C')});
  QCOMPARE(declfile::drivesOffered(1), (L{QLatin1Char('A'), QLatin1Char('C')}));
  QCOMPARE(declfile::drivesOffered(3), (L{QLatin1Char('A'), QLatin1Char('B'), QLatin1Char('C')}));
  QCOMPARE(declfile::driveLabel(QLatin1Char('C')), QStringLiteral("Drive C:"));
}

void TstRecordingRules::verdictAndRequest() {
  using declfile::Veredito;
  // 0 is correct, 1 warnings, 2 and 3 errors, and 4 interrupted.
  QCOMPARE(declfile::vereditoDe(0), Veredito::Correto);
  QCOMPARE(declfile::vereditoDe(1), Veredito::Avisos);
  QCOMPARE(declfile::vereditoDe(2), Veredito::Erros);
  QCOMPARE(declfile::vereditoDe(3), Veredito::Erros);
  QCOMPARE(declfile::vereditoDe(4), Veredito::Interrompido);
  // Warnings still allow recording; errors do not.
  QVERIFY(declfile::permiteGravar(Veredito::Avisos) && !declfile::permiteGravar(Veredito::Erros));

  std::vector<declfile::ListedForRecording> listed(2);
  listed[0].key = {QStringLiteral("2008"), test::kCnpj, QStringLiteral("00")};
  listed[1].key = {QStringLiteral("2008"), test::kCnpj, QStringLiteral("01")};
  // In normal mode the given CREA is ignored and written as twelve zeros, and each listed
  // establishment becomes an entry keyed by year + CNPJ + prefix, selected as the flag list says.
  const auto normal = declfile::recordingRequest(false, listed, {false, true}, QStringLiteral("15012009"),
                                                 QStringLiteral("590123456789"), QStringLiteral("101010"));
  QVERIFY(!normal.fromStaging && !normal.rectification);
  QCOMPARE(normal.crea, QStringLiteral("000000000000"));
  QCOMPARE(normal.establishments->size(), 2);
  QCOMPARE(normal.establishments->at(1).text, QStringLiteral("2008") + test::kCnpj + QStringLiteral("01"));
  QVERIFY(!normal.establishments->at(0).selected && normal.establishments->at(1).selected);
  // Rectification mode reads from the staging tables, keeps the CREA given and carries no
  // establishment list.
  const auto rect = declfile::recordingRequest(true, listed, {true, true}, QStringLiteral("15012009"),
                                               QStringLiteral("590123456789"), QStringLiteral("101010"));
  QVERIFY(rect.fromStaging && rect.rectification && !rect.establishments);
  QCOMPARE(rect.crea, QStringLiteral("590123456789"));
}

void TstRecordingRules::choice_data() {
  QTest::addColumn<QList<EstablishmentChoice>>("chosen");
  QTest::addColumn<QString>("code");
  QTest::addColumn<int>("at");
  const store::EstablishmentKey a{QStringLiteral("2008"), test::kCnpj, QStringLiteral("00")};
  const store::EstablishmentKey b{QStringLiteral("2008"), test::kCnpj, QStringLiteral("01")};
  const LinkChoice link{QStringLiteral("12000000001"), QStringLiteral("01012005"), {}, {}};
  // Rows are the choices, the expected code and the index of the faulting establishment; −1 means
  // no single establishment is blamed.
  QTest::newRow("nothing") << QList<EstablishmentChoice>{} << "1301" << -1;
  QTest::newRow("without employees, no link") << QList<EstablishmentChoice>{{a, false, {}}} << "" << -1;
  QTest::newRow("with employees, a link") << QList<EstablishmentChoice>{{a, true, {link}}} << "" << -1;
  // The second establishment has its flag set but no link chosen, so 1304 points at index 1.
  QTest::newRow("second declares links, none chosen")
      << QList<EstablishmentChoice>{{a, true, {link}}, {b, true, {}}} << "1304" << 1;
}

void TstRecordingRules::choice() {
  QFETCH(QList<EstablishmentChoice>, chosen);
  const declfile::ChoiceVerdict v = declfile::criticaEscolha(chosen);
  QTEST(v.codigo, "code");
  QTEST(v.at, "at");
}

void TstRecordingRules::zeroPisLinksToldApartByName() {
  declaration(0);
  // Both links share PIS zeros and the same base row but differ in name and sequence number.
  for (const auto& [nome, seq] : {std::pair{kNomeA, "000001"}, std::pair{kNomeB, "000002"}}) {
    test::insere(db_, store::bd8Vinc(),
                 test::com(test::vinculoLimpo(1), {{"CoPisPasepEmpregado", kZeros},
                                                   {"NoEmpregado", nome},
                                                   {"NuSequencialRegistro", QString::fromLatin1(seq)}}));
  }
  const auto listed = declfile::linksForRectification(db_, key());
  QCOMPARE(int(listed.size()), 2);
  // With a zero PIS the listing line shows the full name after the formatted PIS and the date, so
  // two names that agree in their first 30 characters stay distinct.
  QCOMPARE(listed[1].line, QStringLiteral("000.00000.00.0  01/02/2005  ") + kNomeB);
  declfile::prepareRectificationTables(db_);
  const auto copy = declfile::copyForRectification(db_, {{key(), true, {listed[1].key}}});
  QVERIFY(copy.ok());
  QSqlQuery q = store::run(db_, QStringLiteral("select NoEmpregado from Te8Vinc"));
  QVERIFY(q.next());
  // Only the chosen link, kNomeB, is copied, so its key tells it apart from kNomeA.
  QCOMPARE(q.value(0).toString(), kNomeB);
  QVERIFY(!q.next());
}

void TstRecordingRules::secondCopyStartsFresh() {
  declaration(3);
  const auto listed = declfile::linksForRectification(db_, key());
  // Round 0 copies one link and round 1 copies two; the counts show the staging tables hold only
  // the latest copy.
  for (int round = 0; round < 2; ++round) {
    declfile::prepareRectificationTables(db_);
    QList<LinkChoice> links{listed[size_t(round)].key};
    if (round == 1) links << listed[2].key;
    QVERIFY(declfile::copyForRectification(db_, {{key(), true, links}}).ok());
    QCOMPARE(count(QStringLiteral("Te8Resp")), 1);
    QCOMPARE(count(QStringLiteral("Te8Emp")), 1);
    QCOMPARE(count(QStringLiteral("Te8Vinc")), round + 1);
  }
  // The copy also starts from empty tables when they were not made anew.
  QVERIFY(declfile::copyForRectification(db_, {{key(), true, {listed[0].key}}}).ok());
  QCOMPARE(count(QStringLiteral("Te8Resp")), 1);
  QCOMPARE(count(QStringLiteral("Te8Vinc")), 1);
}

// The first copy leaves rows in staging; the second copy's callback throws once it reports 4 rows.
// The exception leaves copyForRectification, and afterwards staging is empty, earlier rows
// included, while the declaration tables keep their 1 + 3 rows.
void TstRecordingRules::failureMidCopyLeavesStagingEmpty() {
  declaration(3);
  const auto listed = declfile::linksForRectification(db_, key());
  declfile::prepareRectificationTables(db_);
  QVERIFY(declfile::copyForRectification(db_, {{key(), true, {listed[0].key}}}).ok());
  struct Failure {};
  bool thrown = false;
  try {
    declfile::copyForRectification(db_, {{key(), true, {listed[0].key, listed[1].key, listed[2].key}}}, [](int rows) {
      if (rows == 4) throw Failure{};
    });
  } catch (const Failure&) {
    thrown = true;
  }
  QVERIFY(thrown);
  for (const char* t : {"Te8Resp", "Te8Emp", "Te8Vinc"}) QCOMPARE(count(QLatin1String(t)), 0);
  QCOMPARE(count(QStringLiteral("BD8Vinc")), 3);
  QCOMPARE(count(QStringLiteral("BD8Resp")), 1);
}

void TstRecordingRules::refusals_data() {
  QTest::addColumn<QString>("pis");
  QTest::addColumn<bool>("twice");
  QTest::addColumn<QString>("code");
  QTest::newRow("link not in the declaration") << "12999999999" << false << "1925";
  QTest::newRow("same link twice") << test::pisValido(1) << true << "1926";
}

// Both refusals leave the staging tables empty.
void TstRecordingRules::refusals() {
  QFETCH(QString, pis);
  QFETCH(bool, twice);
  declaration(1);
  declfile::prepareRectificationTables(db_);
  const LinkChoice link{pis, QStringLiteral("01022005"), {}, {}};
  QList<LinkChoice> links{link};
  if (twice) links << link;
  const auto copy = declfile::copyForRectification(db_, {{key(), true, links}});
  QTEST(copy.codigo, "code");
  for (const char* t : {"Te8Resp", "Te8Emp", "Te8Vinc"}) QCOMPARE(count(QLatin1String(t)), 0);
  // An establishment that is not there.
  const store::EstablishmentKey other{QStringLiteral("2008"), test::kCnpj, QStringLiteral("09")};
  // Prefix 09 matches no establishment, which gives the same code as a link that is not in the
  // declaration.
  QCOMPARE(declfile::copyForRectification(db_, {{other, false, {}}}).codigo, QStringLiteral("1925"));
}

void TstRecordingRules::rectificationOfTwoLinksWritten() {
  declaration(3);
  const auto listed = declfile::linksForRectification(db_, key());
  declfile::prepareRectificationTables(db_);
  // Links 1 and 3 are copied; link 2 stays out of the rectification.
  QVERIFY(declfile::copyForRectification(db_, {{key(), true, {listed[0].key, listed[2].key}}}).ok());

  QSqlDatabase refDb =
      store::openDatabase(data_ + QStringLiteral("/referencia.db"), QStringLiteral("tst_rr_ref"), true);
  const auto ref = store::MemoryReference::load(refDb);
  test::ScriptedInteraction ui;
  consistency::OpcoesConsistencia opcoes;
  opcoes.staging = true;
  opcoes.ano = app::kAnoBase;
  // The consistency check runs on the staging tables and must find nothing, or the writer would
  // refuse.
  QCOMPARE(consistency::ExecutarConsistencia(ui, db_, *ref, opcoes), consistency::kConsistente);

  const QString out = tmp_->filePath(QStringLiteral("Transmite"));
  test::FakeMedium medium(QLatin1Char('C'), out, declfile::kHardDiskCapacity);
  QDir().mkpath(out);
  std::vector<declfile::ListedForRecording> none;
  // Rectification mode with no establishment list; the date given becomes both the rectification
  // and the generation date.
  const auto request = declfile::recordingRequest(true, none, {}, QStringLiteral("31122009"),
                                                  QStringLiteral("590123456789"), QStringLiteral("101010"));
  const declfile::RecordingResult result = declfile::GravarDeclaracao(db_, medium, ui, request);
  QVERIFY(result.ok());
  // The name ends in R, the rectification marker also checked in fileNames.
  QCOMPARE(result.lastName, QStringLiteral("Vetu2008_") + test::kCnpj + QStringLiteral("0001R"));
  QFile f(result.lastPath);
  QVERIFY(f.open(QIODevice::ReadOnly));
  const QByteArray first = f.readLine();
  // mid() counts from 0, so offset 222 is column 223, the type 0 field that is 1 wide there.
  QCOMPARE(first.mid(222, 1), QByteArray("1"));
  // Rectification and generation dates: the date given, not those of the first delivery.
  QCOMPARE(first.mid(223, 16), QByteArray("3112200931122009"));
  // Columns 372 to 383 hold the 12-column CREA, slot 25 of the type 0 set.
  QCOMPARE(first.mid(371, 12), QByteArray("590123456789"));
  f.close();

  analysis::TAnaliseEstrutura analyser(db_, *ref, ui);
  // The analyser reads the written file back for base year 2008.
  const analysis::Analise a = analyser.Analisar(result.lastPath, QStringLiteral("2008"), false, data_);
  QCOMPARE(a.resultado, int(analysis::kRetificadora));  // no fault, and read as a rectification
  QCOMPARE(a.vinculos, 2);
  // The handle is dropped before its connection is closed, as in cleanup.
  refDb = QSqlDatabase();
  store::closeDatabase(QStringLiteral("tst_rr_ref"));
}

QTEST_GUILESS_MAIN(TstRecordingRules)
#include "tst_recordingrules.moc"
