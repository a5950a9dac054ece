// The consistency run over small declarations: clean data, each family of rules, rectification,
// interruption, staging mode and the command-line check.
#include "consistency/consulta.h"
#include "consistency/engine.h"
#include "consistency/findingchecks.h"
#include "store/referencedata.h"
#include "support/cleandeclaration.h"
#include "support/scriptedinteraction.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace paveno;
using namespace paveno::test;
using consistency::ExecutarConsistencia;
using consistency::OpcoesConsistencia;

namespace {

// Connection name of each test's database; cleanup closes the connection by this name so that the
// next init can open it again.
const QString kConexao = QStringLiteral("tst_consistency");

// Presses the operation's Cancel through the run's token, as the screens' buttons do.
class InterrompePeloBotao : public ScriptedInteraction {
 public:
  // Number of the progress call at which the token is requested; the default of -1 keeps the token
  // untouched unless a test sets it.
  int noProgresso = -1;
  // The run only sees this token when its address is put in OpcoesConsistencia::cancelar, as
  // interruption does.
  app::CancelToken cancelar;
  void progress(qint64 position, qint64 total) override {
    // The base call comes first, so progressCalls already counts this call when compared with
    // noProgresso.
    ScriptedInteraction::progress(position, total);
    if (progressCalls == noProgresso) cancelar.request();
  }
};

// Keeps every position the bar was set to.
class RegistraProgresso : public ScriptedInteraction {
 public:
  // Positions in call order, repeats included, so a test can compare the whole sequence of the bar
  // and not just where it ended.
  QList<qint64> posicoes;
  void progress(qint64 position, qint64 total) override {
    ScriptedInteraction::progress(position, total);
    posicoes << position;
  }
};

}  // namespace

class TstConsistency : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void init();
  void cleanup();

  void cleanDeclarationLeavesNoTable();
  void establishmentWithoutLinks_data();
  void establishmentWithoutLinks();
  void foreigners_data();
  void foreigners();
  void progressFollowsTheCount_data();
  void progressFollowsTheCount();
  void duplicateLinks_data();
  void duplicateLinks();
  void duplicateLinksStoredOutOfTextOrder();
  void sameWorkerOtherBirthDate_data();
  void sameWorkerOtherBirthDate();
  void closingNextYearNeedsTermination();
  void tenfoldPayWarnsWithPreviousMonth();
  void yearPay_data();
  void yearPay();
  void contractSalaryWarnedOncePerLink();
  void singleFieldFindings_data();
  void singleFieldFindings();
  void rowsCarryTheRecordBeingChecked();
  void fieldsAfterTheDescriptionsAreRead();
  void responsibleInscription_data();
  void responsibleInscription();
  void rectificationChecksOnlyMarkedLinks();
  void selectionAndYearFilter();
  void interruption_data();
  void interruption();
  void stagingTablesWithFileAnalysis();
  void commandLineCheck();

 private:
  // Runs the check over db_ with the shared reference data and returns the run's result flags;
  // without ui a silent scripted interaction answers for it.
  int executa(const OpcoesConsistencia& opcoes = base(), app::Interaction* ui = nullptr);
  // Most tests take only the year 2008, the base year of the establishments the support helpers
  // build, as selectionAndYearFilter shows.
  static OpcoesConsistencia base() {
    OpcoesConsistencia o;
    o.ano = 2008;
    return o;
  }
  // One clean establishment with est laid over it and the given links, by default a single clean
  // link.
  void declaracaoLimpa(const Campos& est = {}, const QList<Campos>& vinculos = {vinculoLimpo()});

  // Reference data loaded once in initTestCase and handed to every run of every test.
  std::unique_ptr<store::MemoryReference> ref_;
  // The per-test in-memory database the run reads and writes; init opens it and cleanup drops it.
  QSqlDatabase db_;
};

void TstConsistency::initTestCase() {
  QSqlDatabase refDb = store::openDatabase(QStringLiteral(PAVENO_BUILD_DIR "/dados/referencia.db"),
                                           QStringLiteral("tst_consistency_ref"), true);
  // The reference rows are copied into memory, so the file's connection can be closed straight
  // after.
  ref_ = store::MemoryReference::load(refDb);
  // The handle is let go before the named connection is closed, so no copy of it is still in use
  // when the connection goes.
  refDb = QSqlDatabase();
  store::closeDatabase(QStringLiteral("tst_consistency_ref"));
}

void TstConsistency::init() {
  // An in-memory SQLite database gives each test function a fresh declaration, so no rows or
  // findings carry over between tests.
  db_ = store::openDatabase(QStringLiteral(":memory:"), kConexao, false);
  store::createDeclarationTables(db_);
}

void TstConsistency::cleanup() {
  // Same order as in initTestCase: drop the handle, then close the connection by name.
  db_ = QSqlDatabase();
  store::closeDatabase(kConexao);
}

int TstConsistency::executa(const OpcoesConsistencia& opcoes, app::Interaction* ui) {
  ScriptedInteraction silencio;
  return ExecutarConsistencia(ui ? *ui : silencio, db_, *ref_, opcoes);
}

void TstConsistency::declaracaoLimpa(const Campos& est, const QList<Campos>& vinculos) {
  // NuVinculosEstabelecimento is set to the number of links really inserted, so the count and the
  // rows agree; est is applied after it, so a test can still change the count.
  insere(db_, store::bd8Emp(),
         com(com(estabelecimentoLimpo(), {{"NuVinculosEstabelecimento", QString::number(vinculos.size())}}), est));
  for (const Campos& v : vinculos) insere(db_, store::bd8Vinc(), v);
}

void TstConsistency::cleanDeclarationLeavesNoTable() {
  declaracaoLimpa();
  // A table of an earlier run goes away at the start of the next one.
  store::run(db_, QStringLiteral("CREATE TABLE te8errwa (errwar TEXT)"));
  ScriptedInteraction ui;
  // A clean declaration must give kConsistente, with nothing recorded.
  QCOMPARE(executa(base(), &ui), consistency::kConsistente);
  // On failure the message lists every finding recorded, one per line.
  QVERIFY2(achados(db_).isEmpty(), qPrintable(resumos(achados(db_)).join(u'\n')));
  QVERIFY(!store::tableExists(db_, QStringLiteral("te8errwa")));
  // Even with nothing to report, the bar is taken to 100 at the end of the run.
  QCOMPARE(ui.lastPosition, 100);
  QVERIFY(ui.shown.isEmpty());
}

void TstConsistency::establishmentWithoutLinks_data() {
  // InVetuNegEstabelecimento: "0" says the establishment has links, "1" that it declares none.
  QTest::addColumn<QString>("negativa");
  QTest::addColumn<QStringList>("esperado");
  // No links are inserted in either row, so with "0" the establishment claims links it does not
  // have and 1673 records two rows, both with content 0.
  QTest::newRow("declares links") << "0" << QStringList{"err 1673 1661=0", "err 1673 1622=0"};
  QTest::newRow("declares none") << "1" << QStringList{};
}

void TstConsistency::establishmentWithoutLinks() {
  QFETCH(QString, negativa);
  QFETCH(QStringList, esperado);
  // An empty link list also makes NuVinculosEstabelecimento 0, through declaracaoLimpa.
  declaracaoLimpa({{"InVetuNegEstabelecimento", negativa}}, {});
  executa();
  QCOMPARE(resumos(achados(db_), QStringLiteral("1673")), esperado);
}

void TstConsistency::foreigners_data() {
  QTest::addColumn<int>("vinculos");
  QTest::addColumn<QString>("estrangeiros");
  QTest::addColumn<QStringList>("esperado");
  // These rows bound the 1670 warning: five foreigners among twelve links warn, four among twelve
  // or four among four do not, and a count that is not a number records nothing.
  QTest::newRow("12 links, 5 foreigners") << 12 << "00005" << QStringList{"war 1670 1661=12", "war 1670 1659=5"};
  QTest::newRow("12 links, 4 foreigners") << 12 << "00004" << QStringList{};
  QTest::newRow("4 links, 4 foreigners") << 4 << "00004" << QStringList{};
  QTest::newRow("not a number") << 12 << "0000A" << QStringList{};
}

void TstConsistency::foreigners() {
  QFETCH(int, vinculos);
  QFETCH(QString, estrangeiros);
  QFETCH(QStringList, esperado);
  QList<Campos> lista;
  // Each index gives a different link, so the links do not trip the duplicate rules.
  for (int i = 1; i <= vinculos; ++i) lista << vinculoLimpo(i);
  declaracaoLimpa({{"NuEstrangeirosEstabelec", estrangeiros}}, lista);
  executa();
  QCOMPARE(resumos(achados(db_), QStringLiteral("1670")), esperado);
}

void TstConsistency::progressFollowsTheCount_data() {
  QTest::addColumn<QString>("contagem");  // NuVinculosEstabelecimento of every establishment
  QTest::addColumn<int>("estabelecimentos");
  QTest::addColumn<int>("vinculos");  // links of the first establishment
  QTest::addColumn<QList<qint64>>("posicoes");
  // Four units of work: each is a quarter of the bar.
  QTest::newRow("one unit, 25 steps") << "000003" << 1 << 3 << QList<qint64>{0, 25, 50, 75, 100, 100};
  // Two hundred units: a step every two, the counter keeping what is left over.
  QTest::newRow("remainder kept") << "000199" << 1 << 3 << QList<qint64>{0, 0, 0, 1, 1, 100};
  // With a count that is not a number, the first establishment already fills the bar and it stays
  // at 100.
  QTest::newRow("count not a number") << "00000A" << 1 << 2 << QList<qint64>{0, 100, 100, 100, 100};
  // Damaged rows whose counts would add past the largest integer.
  QTest::newRow("overlong counts") << "999999999999999999" << 10 << 0
                                   << QList<qint64>{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 100};
}

void TstConsistency::progressFollowsTheCount() {
  QFETCH(QString, contagem);
  QFETCH(int, estabelecimentos);
  QFETCH(int, vinculos);
  QFETCH(QList<qint64>, posicoes);
  for (int e = 0; e < estabelecimentos; ++e) {
    // Gives each establishment its own prefix, 3 becoming "03", so that the rows are distinct
    // establishments.
    const QString prefixo = QString::number(e).rightJustified(2, QLatin1Char('0'));
    insere(
        db_, store::bd8Emp(),
        com(estabelecimentoLimpo(), {{"NuPrefixoEstabelecimento", prefixo}, {"NuVinculosEstabelecimento", contagem}}));
  }
  // The links are inserted apart from the declared count; the tests above set the bar's total only
  // through NuVinculosEstabelecimento.
  for (int i = 1; i <= vinculos; ++i) insere(db_, store::bd8Vinc(), vinculoLimpo(i));
  RegistraProgresso ui;
  executa(base(), &ui);
  QCOMPARE(ui.posicoes, posicoes);
}

void TstConsistency::duplicateLinks_data() {
  QTest::addColumn<QString>("pis");
  QTest::addColumn<QString>("segundoNome");
  QTest::addColumn<int>("linhas");
  // Both links keep the clean admission date, so a valid shared PIS makes them duplicates whatever
  // the second name is: four rows for each of the two links, eight in all.
  QTest::newRow("same PIS and admission") << pisValido(1) << "JOSE DOS SANTOS" << 8;
  QTest::newRow("same PIS, other name") << pisValido(1) << "JOSE DOS SANTOS FILHO" << 8;
  // With a PIS of zeros the name decides: the same name still gives eight rows, another name none.
  QTest::newRow("PIS zeros, same name") << "00000000000"
                                        << "JOSE DOS SANTOS" << 8;
  QTest::newRow("PIS zeros, other names") << "00000000000"
                                          << "JOSE DOS SANTOS FILHO" << 0;
}

void TstConsistency::duplicateLinks() {
  QFETCH(QString, pis);
  QFETCH(QString, segundoNome);
  QFETCH(int, linhas);
  // The third link keeps its own clean PIS and must not be drawn into the duplicate pair.
  declaracaoLimpa(
      {}, {com(vinculoLimpo(1), {{"CoPisPasepEmpregado", pis}}),
           com(vinculoLimpo(2), {{"CoPisPasepEmpregado", pis}, {"NoEmpregado", segundoNome}}), vinculoLimpo(3)});
  executa();
  const QList<Achado> lista = achados(db_);
  QStringList duplicados = resumos(lista, QStringLiteral("1671"));
  QCOMPARE(duplicados.size(), linhas);
  // No rows to inspect in the "other names" case.
  if (linhas == 0) return;
  // Each of the two links names itself: sequence number, PIS, name and admission.
  QCOMPARE(duplicados.mid(0, 4), (QStringList{"err 1671 1662=000001", "err 1671 1624=" + pis,
                                              "err 1671 1625=JOSE DOS SANTOS", "err 1671 1632=01022005"}));
  // The second link's block begins right after the first link's four rows.
  QCOMPARE(duplicados[4], QStringLiteral("err 1671 1662=000002"));
}

// Links that share a PIS and an admission are neighbours in the order the run checks them, and
// counted as such; should the stored values not sort as their texts do (here a PIS stored as
// bytes, which sorts after every text), every link is still counted with its own.
void TstConsistency::duplicateLinksStoredOutOfTextOrder() {
  const QString pis = pisValido(1);
  declaracaoLimpa({}, {vinculoLimpo(1), com(vinculoLimpo(2), {{"CoPisPasepEmpregado", pis}}),
                       com(vinculoLimpo(3), {{"CoPisPasepEmpregado", pis}}), vinculoLimpo(4)});
  // In SQLite a BLOB sorts after every TEXT value, so link 000002 is moved apart from the other
  // two links with the same PIS in any ordering by that column.
  store::run(db_,
             QStringLiteral("UPDATE BD8Vinc SET CoPisPasepEmpregado = CAST(CoPisPasepEmpregado AS BLOB) "
                            "WHERE NuSequencialRegistro = ?"),
             {QStringLiteral("000002")});
  executa();
  const QStringList duplicados = resumos(achados(db_), QStringLiteral("1671"));
  QCOMPARE(duplicados.size(), 12);  // the three links of the PIS, four rows each
  // The BLOB-valued link comes last, after 000003, yet still gets its own block of four rows.
  QCOMPARE(duplicados.filter(QStringLiteral("1662=")),
           (QStringList{"err 1671 1662=000001", "err 1671 1662=000003", "err 1671 1662=000002"}));
}

void TstConsistency::sameWorkerOtherBirthDate_data() {
  QTest::addColumn<QString>("pis");
  QTest::addColumn<QString>("segundoNome");
  QTest::addColumn<QString>("terceiroNome");
  QTest::addColumn<int>("linhas");
  // Each block is five rows (sequence, PIS, name, admission, birth date); the mismatched pairs
  // (1,3) and (2,3), each reported for both of its links, make four blocks, 20 rows.
  QTest::newRow("same PIS") << pisValido(1) << "JOSE DOS SANTOS"
                            << "JOSE DOS SANTOS" << 20;
  QTest::newRow("PIS zeros, same name") << "00000000000"
                                        << "JOSE DOS SANTOS"
                                        << "JOSE DOS SANTOS" << 20;
  // With a PIS of zeros and the third worker named otherwise, links 1 and 2 remain as one worker
  // with the same birth date, so nothing is recorded.
  QTest::newRow("PIS zeros, another name") << "00000000000"
                                           << "JOSE DOS SANTOS"
                                           << "JOAO DOS SANTOS" << 0;
  // The second link is another worker's, admitted between the worker's two: in the order the
  // links are checked the worker's links are not neighbours.
  QTest::newRow("PIS zeros, another worker's link between") << "00000000000"
                                                            << "ANA MARIA"
                                                            << "JOSE DOS SANTOS" << 10;
}

void TstConsistency::sameWorkerOtherBirthDate() {
  QFETCH(QString, pis);
  QFETCH(QString, segundoNome);
  QFETCH(QString, terceiroNome);
  QFETCH(int, linhas);
  // Three links of one worker, the third born on another day: each link is told about every link
  // with another birth date.
  declaracaoLimpa(
      {}, {com(vinculoLimpo(1), {{"CoPisPasepEmpregado", pis}}),
           com(vinculoLimpo(2),
               {{"CoPisPasepEmpregado", pis}, {"NoEmpregado", segundoNome}, {"DaAdmissaoEmpregado", "01032006"}}),
           com(vinculoLimpo(3), {{"CoPisPasepEmpregado", pis},
                                 {"NoEmpregado", terceiroNome},
                                 {"DaAdmissaoEmpregado", "01042007"},
                                 {"DaNascimentoEmpregado", "16061980"}})});
  executa();
  const QStringList rows = resumos(achados(db_), QStringLiteral("1672"));
  QCOMPARE(rows.size(), linhas);
  if (linhas == 0) return;
  // The first block is link 1's, with the clean birth date 15061980.
  QCOMPARE(rows.mid(0, 5), (QStringList{"err 1672 1662=000001", "err 1672 1624=" + pis, "err 1672 1625=JOSE DOS SANTOS",
                                        "err 1672 1632=01022005", "err 1672 1626=15061980"}));
  // The last row carries the third link's own birth date, 16061980.
  QCOMPARE(rows.last(), QStringLiteral("err 1672 1626=16061980"));
}

void TstConsistency::closingNextYearNeedsTermination() {
  // Closing falls in 2009, the year after the base year; link 1 is left without a termination
  // while link 2 is terminated in May with cause 11.
  declaracaoLimpa(
      {{"InEncerramentoAtividade", "1"}, {"DaEncerramentoAtividade", "30062009"}},
      {vinculoLimpo(1), com(vinculoLimpo(2), {{"DaDesligamentoEmpregado", "3005"}, {"CoCausaDesligamento", "11"}})});
  executa();
  const QList<Achado> lista = achados(db_);
  // Only link 1 is reported: its empty termination date as 0000 and the closing year 2009.
  QCOMPARE(resumos(lista, QStringLiteral("0294")), (QStringList{"err 0294 1640=0000", "err 0294 1658=2009"}));
  // The finding carries link 1's PIS, so it is recorded against the link and not against the
  // establishment.
  QCOMPARE(lista.first().copispasep, pisValido(1));
}

void TstConsistency::tenfoldPayWarnsWithPreviousMonth() {
  declaracaoLimpa({},
                  {com(vinculoLimpo(), {{"VaJaneiroEmpregado", "000015000"}, {"VaFevereiroEmpregado", "000150000"}})});
  executa();
  QCOMPARE(resumos(achados(db_), QStringLiteral("0314")),
           (QStringList{"war 0314 1641=000015000", "war 0314 1642=000150000"}));
}

void TstConsistency::yearPay_data() {
  QTest::addColumn<QString>("mes");     // every monthly amount
  QTest::addColumn<QString>("metade");  // each half of the thirteenth salary
  QTest::addColumn<QStringList>("esperado");
  // The message the three year-pay rules record as content.
  const QString texto = QStringLiteral("Não há remuneração informada.");
  QTest::newRow("months without thirteenth") << "000150000"
                                             << "000000000" << QStringList{"war 1676 1665=" + texto};
  QTest::newRow("thirteenth without months") << "000000000"
                                             << "000075000" << QStringList{"war 1675 1664=" + texto};
  QTest::newRow("no pay at all") << "000000000"
                                 << "000000000" << QStringList{"err 1674 1664=" + texto};
  // A damaged row: the year's amounts still add up, and leading zeros do not hide an amount.
  QTest::newRow("overlong amounts") << "999999999999999999"
                                    << "0000000000000000000075000" << QStringList{};
}

void TstConsistency::yearPay() {
  QFETCH(QString, mes);
  QFETCH(QString, metade);
  QFETCH(QStringList, esperado);
  Campos v = vinculoLimpo();
  // Every monthly amount takes the value mes; the thirteenth's fields, the contract salary and the
  // notice pay are skipped because they are not monthly pay.
  for (auto it = v.begin(); it != v.end(); ++it) {
    if (it.key().startsWith(u"Va") && it.key().endsWith(u"Empregado") && !it.key().contains(u"13") &&
        it.key() != u"VaSalContratualEmpregado" && it.key() != u"VaAvisoPrevioEmpregado") {
      it.value() = mes;
    }
  }
  // Only an all-zero half also clears the thirteenth's months, 00 instead of 11 and 12, so
  // "0000000000000000000075000" keeps them.
  const bool semDecimo = validation::SoZeros(metade);
  v = com(v, {{"Me13AdiantamentoEmpregado", semDecimo ? "00" : "11"},
              {"Va13AdiantamentoEmpregado", metade},
              {"Me13ParcelaFinalEmpregado", semDecimo ? "00" : "12"},
              {"Va13ParcelaFinalEmpregado", metade}});
  declaracaoLimpa({}, {v});
  executa();
  QStringList r;
  // The codes are gathered in a fixed order, so the expected list can name them in that order.
  for (const QString& codigo : {QStringLiteral("1674"), QStringLiteral("1675"), QStringLiteral("1676")}) {
    r << resumos(achados(db_), codigo);
  }
  QCOMPARE(r, esperado);
}

void TstConsistency::contractSalaryWarnedOncePerLink() {
  // Every month below 70 % of the contract salary: one warning per month, the salary named once.
  declaracaoLimpa({}, {com(vinculoLimpo(), {{"VaSalContratualEmpregado", "000300000"}})});
  executa();
  const QStringList rows = resumos(achados(db_), QStringLiteral("3728"));
  QCOMPARE(rows.size(), 13);
  QCOMPARE(rows.filter(QStringLiteral(" 1634=")), QStringList{"war 3728 1634=000300000"});
  QCOMPARE(rows[0], QStringLiteral("war 3728 1641=000150000"));
  // The salary row comes right after January's, once only, and December's row ends the list.
  QCOMPARE(rows[1], QStringLiteral("war 3728 1634=000300000"));
  QCOMPARE(rows.last(), QStringLiteral("war 3728 1652=000150000"));
}

// One spoiled field and the rows it must record (and no other finding).
void TstConsistency::singleFieldFindings_data() {
  QTest::addColumn<bool>("doVinculo");
  QTest::addColumn<Campos>("mudancas");
  QTest::addColumn<QStringList>("esperado");
  QTest::newRow("operation left open") << false << Campos{{"InOpcaoAberta", "4"}}
                                       << QStringList{"err 1677 1666=Exclusão de estabelecimento"};
  QTest::newRow("linked CEI not CEI-wide")
      << false << Campos{{"CoCgcVinculado", "11000000000000"}} << QStringList{"err 0040 1678=11"};
  // Without links, so that the closing year says nothing about terminations.
  QTest::newRow("closing two years on") << false
                                        << Campos{{"InEncerramentoAtividade", "1"},
                                                  {"DaEncerramentoAtividade", "31122010"},
                                                  {"InVetuNegEstabelecimento", "1"}}
                                        << QStringList{"err 3516 1669=31122010", "err 3516 1658=2008"};
  // Both rows are recorded with empty content.
  QTest::newRow("no union tax anywhere") << false << Campos{{"CoCNPJSindical", ""}}
                                         << QStringList{"war 3687 3652=", "war 3687 3705="};
  QTest::newRow("Simples and size") << false << Campos{{"InPorte", "3"}, {"InOptanteSimples", "1"}}
                                    << QStringList{"err 3125 3520=3", "err 3125 3123=1"};
  QTest::newRow("PAT with nobody in it") << false << Campos{{"InParticipaPAT", "1"}}
                                         << QStringList{"err 3626 3122=1", "err 3626 3610=000000",
                                                        "err 3626 3611=000000"};
  QTest::newRow("bad PIS") << true << Campos{{"CoPisPasepEmpregado", "10000000016"}}
                           << QStringList{"err 0150 1624=10000000016"};
  QTest::newRow("sex") << true << Campos{{"InSexo", "3"}} << QStringList{"err 3524 3523=3"};
  QTest::newRow("watched occupation") << true << Campos{{"CoCbo", "111105"}} << QStringList{"war 3645 1637=111105"};
  // 31 February is not a date; only 0390 is expected, so the checks after it in that step do not
  // report on the same date.
  QTest::newRow("bad admission ends its step")
      << true << Campos{{"DaAdmissaoEmpregado", "31022005"}} << QStringList{"err 0390 1632=31022005"};
  QTest::newRow("leave reason without dates")
      << true << Campos{{"CoMotivoPrimAfas", "10"}, {"QtDiasAfas", "010"}}
      << QStringList{"err 3638 3642=10", "err 3638 3637=0000", "err 3643 3642=10", "err 3643 3637=0000"};
  // Dates that cannot be true, whatever the age: caught in a file made elsewhere too.
  QTest::newRow("admission before birth")
      << true << Campos{{"DaNascimentoEmpregado", "15061980"}, {"DaAdmissaoEmpregado", "01021975"}}
      << QStringList{"err 0177 1632=01021975", "err 0177 1626=15061980"};
  // March 1 to 31 and March 15 to April 30 overlap, so 3634 names all four dates.
  QTest::newRow("overlapping leaves")
      << true << Campos{{"CoMotivoPrimAfas", "40"}, {"DaInicioprimeiroAfas", "0103"}, {"DaFinalPrimeiroAfas", "3103"},
                        {"CoMotivoSeguAfas", "50"}, {"DaInicioSegundoAfas", "1503"},  {"DaFinalSegundoAfas", "3004"},
                        {"QtDiasAfas", "061"}}
      << QStringList{"err 3634 3637=0103", "err 3634 3637=3103", "err 3634 3637=1503", "err 3634 3637=3004"};
  // The second leave starts on 31 March, the day the first ends; sharing that day alone is not
  // reported as an overlap.
  QTest::newRow("leaves that only touch")
      << true << Campos{{"CoMotivoPrimAfas", "40"}, {"DaInicioprimeiroAfas", "0103"}, {"DaFinalPrimeiroAfas", "3103"},
                        {"CoMotivoSeguAfas", "50"}, {"DaInicioSegundoAfas", "3103"},  {"DaFinalSegundoAfas", "3004"},
                        {"QtDiasAfas", "061"}}
      << QStringList{};
  // Ten hours in March against a March amount of zero.
  QTest::newRow("hours without pay") << true << Campos{{"VaMarcoEmpregado", "000000000"}, {"HoTrabalhadasMarco", "010"}}
                                     << QStringList{"err 3677 3670=010", "err 3677 1643=000000000"};
  // 101 hours in May warns rather than errs.
  QTest::newRow("too many hours") << true << Campos{{"HoTrabalhadasMaio", "101"}} << QStringList{"war 3698 3670=101"};
  // The address steps the establishment shares with the responsible label each field by its own.
  QTest::newRow("street") << false << Campos{{"EdEstabelecimento", ""}} << QStringList{"err 0120 1605="};
  QTest::newRow("number") << false << Campos{{"NuEnderecoEstabelecimento", "A"}} << QStringList{"err 0040 1606=A"};
  QTest::newRow("CEP") << false << Campos{{"CoCepEstabelecimento", "0000000A"}}
                       << QStringList{"err 0040 1609=0000000A"};
  QTest::newRow("state") << false << Campos{{"SgUf", "XX"}} << QStringList{"err 0100 1612=XX"};
  QTest::newRow("area code") << false << Campos{{"NuDDD", "0A"}} << QStringList{"err 3674 1613=0A"};
  QTest::newRow("municipality name") << false << Campos{{"NoMunicEstabelecimento", "OUTRA CIDADE"}}
                                     << QStringList{"war 3666 3667=OUTRA CIDADE"};
}

void TstConsistency::singleFieldFindings() {
  QFETCH(bool, doVinculo);
  QFETCH(Campos, mudancas);
  QFETCH(QStringList, esperado);
  if (doVinculo) {
    declaracaoLimpa({}, {com(vinculoLimpo(), mudancas)});
  } else if (mudancas.value(QStringLiteral("InVetuNegEstabelecimento")) == u"1") {
    declaracaoLimpa(mudancas, {});
  } else {
    declaracaoLimpa(mudancas);
  }
  const int resultado = executa();
  QCOMPARE(resumos(achados(db_)), esperado);
  // The expected flags come from the rows themselves: any "err " row sets kErros and any "war "
  // row sets kAvisos, so "bad PIS" expects kErros alone and "watched occupation" kAvisos alone.
  const bool erro = !esperado.filter(QStringLiteral("err ")).isEmpty();
  const bool aviso = !esperado.filter(QStringLiteral("war ")).isEmpty();
  QCOMPARE(resultado, (erro ? consistency::kErros : 0) | (aviso ? consistency::kAvisos : 0));
}

// A field a later version added follows the description columns: the run reads it in its place,
// the descriptions before it as empty texts, so that column i stays field i.
void TstConsistency::fieldsAfterTheDescriptionsAreRead() {
  using paveno::store::FieldDef;
  // The middle field is the description column; the expected select shows the run reading it as ''
  // in its place.
  const FieldDef campos[] = {{"CoA", 2}, {"TxtA", 50, paveno::store::FieldKind::Text, true}, {"InB", 1}};
  const paveno::store::TableDef tabela{"T", campos, {}, paveno::store::TableFamily::Other};
  // All three fields count as read, the description included, because InB follows it.
  QCOMPARE(paveno::consistency::camposLidos(tabela), 3);
  QCOMPARE(paveno::consistency::selectLinha(tabela, QStringLiteral("ORDER BY rowid")),
           QStringLiteral("SELECT \"CoA\",'',\"InB\" FROM \"T\" ORDER BY rowid"));
  // Today's tables end with their descriptions, which the run does not read.
  QCOMPARE(paveno::consistency::camposLidos(paveno::store::bd8Emp()), paveno::store::bd8Emp().indexOf("TxtCnae"));
}

void TstConsistency::rowsCarryTheRecordBeingChecked() {
  // InSexo 0 spoils the link; with InOpcaoAberta 1 the establishment records a finding of its own.
  declaracaoLimpa({{"InOpcaoAberta", "1"}},
                  {com(vinculoLimpo(), {{"InSexo", "0"}, {"TxUsoEmpregado", "MATRICULA 7"}})});
  // A responsible row whose name makes the responsible check record 3716 against label 3738.
  insere(db_, store::bd8Resp(), com(responsavelLimpo(), {{"NoResponsavelDeclaracao", "MARIA"}}));
  OpcoesConsistencia o = base();
  o.criticaResponsavel = true;
  executa(o);
  const QList<Achado> lista = achados(db_);
  // One finding each from the responsible, the establishment and the link, in that order.
  QCOMPARE(lista.size(), 3);
  const Achado& r = lista[0];
  QCOMPARE((QStringList{r.tiporegistro, r.retorno, r.lbl, r.Conteudo, r.Sequencial, r.inscricao, r.razaosocial}),
           (QStringList{"0", "3716", "3738", "MARIA", "000001", "", ""}));
  const Achado& e = lista[1];
  QCOMPARE(
      (QStringList{e.tiporegistro, e.inscricao, e.tipoinscricao, e.prefixo, e.razaosocial, e.copispasep, e.Sequencial}),
      (QStringList{"1", kCnpj, "1", kPrefixo, "COMERCIO DE TESTES LTDA", "", "000002"}));
  const Achado& v = lista[2];
  QCOMPARE(
      (QStringList{v.tiporegistro, v.inscricao, v.copispasep, v.noempregado, v.DaAdmissao, v.usoempresa, v.Sequencial}),
      (QStringList{"2", kCnpj, pisValido(1), "JOSE DOS SANTOS", "01022005", "MATRICULA 7", "000003"}));
}

void TstConsistency::responsibleInscription_data() {
  QTest::addColumn<QString>("tipo");
  QTest::addColumn<QString>("inscricao");
  QTest::addColumn<QStringList>("esperado");
  QTest::newRow("CNPJ") << "1" << kCnpj << QStringList{};
  QTest::newRow("CPF as a person") << "4"
                                   << "00012345678909" << QStringList{};
  // Judged as CNPJ first, the CPF is refused, then accepted as a CPF; the type then disagrees.
  QTest::newRow("CPF typed as CNPJ") << "1"
                                     << "00012345678909"
                                     << QStringList{"err 0134 1601=1 (CNPJ)", "err 0134 1599=00012345678909"};
  QTest::newRow("neither") << "1"
                           << "11222333000182" << QStringList{"err 0053 1599=11222333000182"};
  // A type other than those the rows above accept is reported on its own, without judging the
  // inscription.
  QTest::newRow("unknown type") << "9" << kCnpj << QStringList{"err 0129 1601=9"};
}

void TstConsistency::responsibleInscription() {
  QFETCH(QString, tipo);
  QFETCH(QString, inscricao);
  QFETCH(QStringList, esperado);
  declaracaoLimpa();
  insere(db_, store::bd8Resp(),
         com(responsavelLimpo(), {{"InInscrResponsavel", tipo}, {"CoCgcCeiResponsavel", inscricao}}));
  OpcoesConsistencia o = base();
  o.criticaResponsavel = true;
  executa(o);
  QCOMPARE(resumos(achados(db_)), esperado);
}

void TstConsistency::rectificationChecksOnlyMarkedLinks() {
  // Five links, one of them marked: the others are not checked (the spoiled one records nothing)
  // but they count for the foreigners rule. The second establishment is not being rectified.
  QList<Campos> lista;
  for (int i = 1; i <= 5; ++i) lista << vinculoLimpo(i);
  // Link 2 gets InSexo 9, an error if it is ever checked.
  lista[1] = com(lista[1], {{"InSexo", "9"}});
  declaracaoLimpa({{"NuEstrangeirosEstabelec", "00002"}}, lista);
  insere(db_, store::bd8Emp(),
         com(estabelecimentoLimpo(), {{"NuPrefixoEstabelecimento", "01"}, {"InOpcaoAberta", "2"}}));

  consistency::Selecao sel;
  sel.retificacao = true;
  // Marks only the first establishment of the run's list, the one being rectified.
  sel.marcados = {true};
  // Rectified links are kept per establishment, by year, CNPJ and prefix, as keys of PIS,
  // admission and name; only link 3 is marked.
  sel.vinculosRetificados[consistency::chaveEstabelecimento(u"2008", kCnpj, kPrefixo)] = {
      consistency::chaveVinculo(pisValido(3), u"01022005", u"JOSE DOS SANTOS")};
  OpcoesConsistencia o = base();
  o.selecao = &sel;
  // The second establishment, not being rectified, is left out of the run.
  QCOMPARE(consistency::estabelecimentosDaConsistencia(db_, o).size(), 1);
  QCOMPARE(executa(o), consistency::kAvisos);
  // The foreigners rule counts all five links (1661=5) although only link 3 is checked, and link
  // 2's fault goes unseen.
  QCOMPARE(resumos(achados(db_)), (QStringList{"war 1670 1661=5", "war 1670 1659=2"}));

  // The spoiled link, once marked, is checked.
  sel.vinculosRetificados.begin()->insert(consistency::chaveVinculo(pisValido(2), u"01022005", u"JOSE DOS SANTOS"));
  executa(o);
  // Now the spoiled link is checked and its sex code is reported.
  QCOMPARE(resumos(achados(db_), QStringLiteral("3524")), QStringList{"err 3524 3523=9"});
}

void TstConsistency::selectionAndYearFilter() {
  // Three establishments: prefix 00 of 2008, prefix 01 of 2008 marked for exclusion with no links,
  // and one of 2007.
  declaracaoLimpa({{"InOpcaoAberta", "1"}});
  insere(db_, store::bd8Emp(),
         com(estabelecimentoLimpo(), {{"NuPrefixoEstabelecimento", "01"},
                                      {"InOpcaoAberta", "4"},
                                      {"NuVinculosEstabelecimento", "000000"},
                                      {"InVetuNegEstabelecimento", "1"}}));
  insere(db_, store::bd8Emp(), com(estabelecimentoLimpo(), {{"AnBase", "2007"}, {"InOpcaoAberta", "3"}}));
  OpcoesConsistencia o = base();
  // The year filter keeps the two 2008 establishments, keyed as year, CNPJ and prefix.
  QCOMPARE(consistency::estabelecimentosDaConsistencia(db_, o),
           (QStringList{"2008" + kCnpj + "00", "2008" + kCnpj + "01"}));
  consistency::Selecao sel;
  // Marks only the second key, prefix 01, whose InOpcaoAberta 4 gives the same 1677 row as in
  // singleFieldFindings.
  sel.marcados = {false, true};
  o.selecao = &sel;
  executa(o);
  QCOMPARE(resumos(achados(db_)), QStringList{"err 1677 1666=Exclusão de estabelecimento"});

  // Without a year filter every year is taken, and a year other than the base year is an error.
  o = OpcoesConsistencia();
  executa(o);
  QCOMPARE(resumos(achados(db_)).filter(QStringLiteral("1911")), QStringList{"err 1911 1658=2007"});
  // All three establishments have InOpcaoAberta set, so each of them contributes to 1677.
  QCOMPARE(resumos(achados(db_), QStringLiteral("1677")).size(), 3);
}

void TstConsistency::interruption_data() {
  // True cancels through the token at a chosen progress call; false uses ScriptedInteraction's own
  // cancelAfterProgress.
  QTest::addColumn<bool>("pelaFuncao");
  // The answer given to "Deseja interromper?".
  QTest::addColumn<QString>("resposta");
  QTest::addColumn<int>("resultado");
  QTest::addColumn<int>("linhas");
  // Going on checks all three links, one finding each; stopping keeps only the first link's
  // finding and returns kInterrompida.
  QTest::newRow("No goes on") << false << "mrNo" << int(consistency::kErros) << 3;
  QTest::newRow("Yes stops") << false << "mrYes" << int(consistency::kInterrompida) << 1;
  QTest::newRow("button, No") << true << "mrNo" << int(consistency::kErros) << 3;
  QTest::newRow("button, Yes") << true << "mrYes" << int(consistency::kInterrompida) << 1;
}

void TstConsistency::interruption() {
  QFETCH(bool, pelaFuncao);
  QFETCH(QString, resposta);
  QFETCH(int, resultado);
  QFETCH(int, linhas);
  // Three links with one fault each; Cancel is pressed while the first link is being checked.
  QList<Campos> lista;
  for (int i = 1; i <= 3; ++i) lista << com(vinculoLimpo(i), {{"InSexo", "0"}});
  declaracaoLimpa({}, lista);
  InterrompePeloBotao ui;
  (pelaFuncao ? ui.noProgresso : ui.cancelAfterProgress) = 3;  // start, establishment, first link
  ui.answers = QStringList{resposta};
  OpcoesConsistencia opcoes = base();
  // The token only reaches the run through the options.
  opcoes.cancelar = &ui.cancelar;
  QCOMPARE(executa(opcoes, &ui), resultado);
  // The question is asked once, whichever way Cancel was pressed.
  QCOMPARE(ui.shown.size(), 1);
  QCOMPARE(ui.shown.first().second, QStringLiteral("Deseja interromper?"));
  QCOMPARE(achados(db_).size(), linhas);
  // A request is not carried over to the next run.
  ScriptedInteraction outra;
  executa(base(), &outra);
  QVERIFY(outra.shown.isEmpty());
}

void TstConsistency::stagingTablesWithFileAnalysis() {
  // Staging tables loaded from a file: blanks in entity fields are errors under R, and the
  // declaration tables are not looked at.
  declaracaoLimpa({{"InOpcaoAberta", "1"}});
  store::run(db_, QStringLiteral("DROP INDEX IF EXISTS Te8Vinc_Chave"));
  insere(db_, store::te8Emp(),
         com(estabelecimentoLimpo(), {{"CoCNPJAssistencial", ""},
                                      {"CoCNPJAssociativa", "00000000000000"},
                                      {"CoCNPJConfederativa", "00000000000000"},
                                      {"CoCNPJCentralizada", "00000000000000"}}));
  insere(db_, store::te8Vinc(),
         com(vinculoLimpo(), {{"CoCNPJPrimAssociativa", "00000000000000"},
                              {"CoCNPJSegAssociativa", "00000000000000"},
                              {"CoCNPJAssistencial", "00000000000000"},
                              {"CoCNPJConfederativa", ""}}));
  insere(db_, store::te8Resp(), responsavelLimpo());
  // Default options, so no year filter.
  OpcoesConsistencia o;
  o.staging = true;
  o.criticaResponsavel = true;
  o.analiseArquivo = true;
  QCOMPARE(executa(o), consistency::kErros);
  // The zero CNPJs pass and only the two blanks are errors; the declaration tables' establishment,
  // marked as open, and the clean responsible add nothing.
  QCOMPARE(resumos(achados(db_)), (QStringList{"err 0030 3654=", "err 0030 3656="}));
  // The first error is the staging establishment's (type 1), the last the staging link's (type 2).
  QCOMPARE(achados(db_).first().tiporegistro, QStringLiteral("1"));
  QCOMPARE(achados(db_).last().tiporegistro, QStringLiteral("2"));
}

void TstConsistency::commandLineCheck() {
  QTemporaryDir tmp;
  const QString dados = makeDataDir(tmp.path());
  {
    QSqlDatabase db = store::openDatabase(dados + QStringLiteral("/paveno.db"), QStringLiteral("tst_cli"), false);
    insere(db, store::bd8Emp(), com(estabelecimentoLimpo(), {{"NuVinculosEstabelecimento", "000000"}}));
    insere(db, store::bd8Emp(),
           com(estabelecimentoLimpo(), {{"NuPrefixoEstabelecimento", "01"},
                                        {"InVetuNegEstabelecimento", "1"},
                                        {"NuVinculosEstabelecimento", "000000"}}));
  }
  store::closeDatabase(QStringLiteral("tst_cli"));
  // Runs the command-line check on the data folder, waits up to 60 seconds, and returns the exit
  // code with standard output in saida.
  auto cli = [&](const QStringList& args, QString* saida) {
    QProcess p;
    p.start(QStringLiteral(PAVENO_BUILD_DIR "/paveno-cli"), QStringList{"--data", dados, "check"} + args);
    p.waitForFinished(60000);
    *saida = QString::fromUtf8(p.readAllStandardOutput());
    return p.exitCode();
  };
  // The CSV header lists the columns in te8errwa's order, the same order as Achado's fields.
  const QString cabecalho = QStringLiteral(
      "errwar,inscricao,tipoinscricao,prefixo,tiporegistro,retorno,razaosocial,copispasep,noempregado,DaAdmissao,"
      "usoempresa,lbl,Conteudo,Sequencial\n");
  QString saida;
  // A selection whose run finds nothing gives exit 0 and prints only the header.
  QCOMPARE(cli({"--only", "11.222.333/0001-81:1"}, &saida), 0);
  QCOMPARE(saida, cabecalho);
  // Unfiltered, prefix 00 claims links and has none: the two 1673 errors of
  // establishmentWithoutLinks, exit 1.
  QCOMPARE(cli({}, &saida), 1);
  QCOMPARE(saida, cabecalho + "err," + kCnpj + ",1,00,1,1673,COMERCIO DE TESTES LTDA,,,,,1661,0,000001\n" + "err," +
                      kCnpj + ",1,00,1,1673,COMERCIO DE TESTES LTDA,,,,,1622,0,000002\n");
  // An unknown prefix, a bare --only and a malformed value each make the command exit 2.
  QCOMPARE(cli({"--only", kCnpj + ":02"}, &saida), 2);
  QCOMPARE(cli({"--only"}, &saida), 2);
  QCOMPARE(cli({"--only", "1234"}, &saida), 2);
  // A zero-length declaration database is no declaration without rows: the check refuses the
  // folder (exit 2) and prints no findings, rather than report a clean declaration.
  QVERIFY(QFile::resize(dados + QStringLiteral("/paveno.db"), 0));
  QCOMPARE(cli({}, &saida), 2);
  QCOMPARE(saida, QString());
}

// The tests need no GUI, so the main function creates no widgets application.
QTEST_GUILESS_MAIN(TstConsistency)
#include "tst_consistency.moc"
