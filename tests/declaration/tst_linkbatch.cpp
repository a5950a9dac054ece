// Batch changes of links: which links go, move or change, what the counts say afterwards, and
// that a Cancel or a failure half-way leaves every table as it was.
#include "declaration/linkbatch.h"
#include "store/database.h"
#include "store/establishments.h"
#include "support/cleandeclaration.h"
#include "support/scriptedinteraction.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <stdexcept>

using namespace paveno;
using namespace paveno::test;
using declaration::BatchLink;
using declaration::BatchOrder;
using declaration::BatchOutcome;

namespace {

const QString kAno = QStringLiteral("2008");
// Base year of every establishment key except kAnoAnterior, which differs only in being "2007" so
// the tests can show that other years are left alone.
const QString kCeiGuardado = QStringLiteral("00123456789010");  // stored form of a valid CEI
// Destination inscription for transfers. init inserts no establishment with it, so transferLinks
// has to create kNova itself, and transfersEveryLink then checks that new row field by field.
const QString kDestino = QStringLiteral("99887766000105");
// Head office holding five links: CARLOS, ANTONIO (the only foreigner), BEATRIZ, kLongoA and
// kLongoB. Its stored count is the stale "000009".
const store::EstablishmentKey kMatriz{kAno, kCnpj, kPrefixo};
// Same year and inscription as kMatriz, only the prefix differs. Its single link FILIAL must
// survive every change made on kMatriz.
const store::EstablishmentKey kFilial{kAno, kCnpj, QStringLiteral("01")};
// Same inscription and prefix as kMatriz but the previous year. Its single link ANTERIOR must
// survive every change made on kMatriz.
const store::EstablishmentKey kAnoAnterior{QStringLiteral("2007"), kCnpj, kPrefixo};
// Building-site establishment, stored with InInscrEstabelecimento "3". It holds PEDREIRO and
// SERVENTE.
const store::EstablishmentKey kObra{kAno, kCeiGuardado, kPrefixo};
// Where every transfer sends its links; there is no row for it until a transfer creates one.
const store::EstablishmentKey kNova{kAno, kDestino, kPrefixo};

// Two names equal in their first 40 characters: a list line cannot tell them apart.
const QString kLongoA = QStringLiteral("MARIA APARECIDA DOS SANTOS PEREIRA DE OLIVEIRA ANA");
// Differs from kLongoA only in its last three letters. Since the ByName line keeps 30 characters,
// both names give the same line, and pick has to tell them apart by nome.
const QString kLongoB = QStringLiteral("MARIA APARECIDA DOS SANTOS PEREIRA DE OLIVEIRA BIA");

// Builds a BD8Vinc row with sequence n, placed on key's year, inscription and prefix, carrying the
// given name. `mais` is applied last, so it can override anything, e.g. vinculo(kObra, 8,
// "PEDREIRO", {{"CoVinculo", "15"}}) gives PEDREIRO the link type 15.
Campos vinculo(const store::EstablishmentKey& key, int n, const QString& nome, const Campos& mais = {}) {
  Campos v = com(vinculoLimpo(n), {{"AnBase", key.anBase},
                                   {"CoCgcCeiEstabelecimento", key.inscricao},
                                   {"NuPrefixoEstabelecimento", key.prefixo},
                                   {"NoEmpregado", nome}});
  return com(v, mais);
}

}  // namespace

// Qt Test calls init before and cleanup after each slot, so every test starts from the same fresh
// database and the fixture rows built in init.
class TstLinkBatch : public QObject {
  Q_OBJECT
 private slots:
  void init();
  void cleanup();
  void lines();
  void deletes_data();
  void deletes();
  void transfersEveryLink();
  void transferToAnExistingEstablishmentChangesNothing();
  void changesTheLinkType();
  void changeRefusals_data();
  void changeRefusals();
  void failureHalfWayChangesNothing_data();
  void failureHalfWayChangesNothing();
  void cancel_data();
  void cancel();
  void stepChecks();
  void linkTypeForInscription_data();
  void linkTypeForInscription();

 private:
  // Every row of BD8Emp, BD8Vinc and BD8Resp as text. Comparing two snapshots catches any changed,
  // added or removed row.
  QStringList snapshot() const;
  QStringList names(const store::EstablishmentKey& key) const;
  QString field(const store::EstablishmentKey& key, const char* name) const;
  // The links of key, in the batchLinks order for `order`, whose whole name is in `wanted`.
  std::vector<BatchLink> pick(const store::EstablishmentKey& key, BatchOrder order, const QStringList& wanted) const;

  // Owns the directory of the database file. It is reset in cleanup only after the connection is
  // closed.
  std::unique_ptr<QTemporaryDir> tmp_;
  QSqlDatabase db_;
};

// Builds a fresh database for each test: four establishments (head office, branch, previous year,
// building site) and nine links spread over them.
void TstLinkBatch::init() {
  tmp_ = std::make_unique<QTemporaryDir>();
  // The connection name "tst_lb" must match the one cleanup passes to closeDatabase.
  db_ = store::openDatabase(makeDataDir(tmp_->path()) + QStringLiteral("/paveno.db"), QStringLiteral("tst_lb"), false);
  // Counts deliberately stale: every change must recount from the rows.
  insere(db_, store::bd8Emp(), com(estabelecimentoLimpo(), {{"NuVinculosEstabelecimento", "000009"}}));
  // Branch row: same as the clean establishment except for prefix "01".
  insere(db_, store::bd8Emp(), com(estabelecimentoLimpo(), {{"NuPrefixoEstabelecimento", "01"}}));
  insere(db_, store::bd8Emp(), com(estabelecimentoLimpo(), {{"AnBase", "2007"}}));
  // Building-site row, stored under the CEI inscription with inscription type "3". stepChecks
  // expects batchInscriptionType to give back this "3".
  insere(db_, store::bd8Emp(),
         com(estabelecimentoLimpo(), {{"CoCgcCeiEstabelecimento", kCeiGuardado}, {"InInscrEstabelecimento", "3"}}));
  insere(db_, store::bd8Vinc(), vinculo(kMatriz, 1, QStringLiteral("CARLOS")));
  // ANTONIO's nationality 20 makes him kMatriz's single foreigner. So a deletion that takes him
  // brings NuEstrangeirosEstabelec to "00000", and one that leaves him keeps "00001".
  insere(db_, store::bd8Vinc(), vinculo(kMatriz, 2, QStringLiteral("ANTONIO"), {{"CoNacionalidade", "20"}}));
  insere(db_, store::bd8Vinc(), vinculo(kMatriz, 3, QStringLiteral("BEATRIZ")));
  // Same PIS (none) and admission: only the whole name tells these two apart.
  insere(db_, store::bd8Vinc(), vinculo(kMatriz, 4, kLongoA, {{"CoPisPasepEmpregado", "00000000000"}}));
  insere(db_, store::bd8Vinc(), vinculo(kMatriz, 5, kLongoB, {{"CoPisPasepEmpregado", "00000000000"}}));
  // One link each on the branch and on the previous year. deletes checks that both are still there
  // after changing kMatriz.
  insere(db_, store::bd8Vinc(), vinculo(kFilial, 6, QStringLiteral("FILIAL")));
  insere(db_, store::bd8Vinc(), vinculo(kAnoAnterior, 7, QStringLiteral("ANTERIOR")));
  // PEDREIRO starts with link type 15, and changesTheLinkType expects it changed to 25. SERVENTE's
  // nationality 30 makes it kObra's single foreigner.
  insere(db_, store::bd8Vinc(), vinculo(kObra, 8, QStringLiteral("PEDREIRO"), {{"CoVinculo", "15"}}));
  insere(db_, store::bd8Vinc(), vinculo(kObra, 9, QStringLiteral("SERVENTE"), {{"CoNacionalidade", "30"}}));
}

// The QSqlDatabase handle is dropped before closeDatabase so the connection is no longer in use
// when it is closed. The directory goes last, after the file is released.
void TstLinkBatch::cleanup() {
  db_ = QSqlDatabase();
  store::closeDatabase(QStringLiteral("tst_lb"));
  tmp_.reset();
}

QStringList TstLinkBatch::snapshot() const {
  QStringList rows;
  for (const char* table : {"BD8Emp", "BD8Vinc", "BD8Resp"}) {
    // Ordering by rowid keeps both snapshots in the same row order, so QCOMPARE on the lists
    // compares row by row.
    QSqlQuery q = store::run(db_, QStringLiteral("select * from %1 order by rowid").arg(QLatin1String(table)));
    while (q.next()) {
      QStringList values;
      for (int i = 0; i < q.record().count(); ++i) values << q.value(i).toString();
      // Each entry is the table name, a colon and every column value joined by '|', so a change in
      // any single column shows up.
      rows << QLatin1String(table) + QLatin1Char(':') + values.join(QLatin1Char('|'));
    }
  }
  return rows;
}

// Names of key's links in batchLinks' ByName order. The tests use these lists as the expected
// order too.
QStringList TstLinkBatch::names(const store::EstablishmentKey& key) const {
  QStringList n;
  for (const BatchLink& l : declaration::batchLinks(db_, key, BatchOrder::ByName)) n << l.nome;
  return n;
}

QString TstLinkBatch::field(const store::EstablishmentKey& key, const char* name) const {
  const auto row = store::findEstablishment(db_, key);
  return row ? row->valueByName(QLatin1String(name)) : QStringLiteral("<none>");
}

std::vector<BatchLink> TstLinkBatch::pick(const store::EstablishmentKey& key, BatchOrder order,
                                          const QStringList& wanted) const {
  std::vector<BatchLink> chosen;
  for (const BatchLink& l : declaration::batchLinks(db_, key, order)) {
    // Matching on the whole nome picks kLongoB alone, even though its list line is the same as
    // kLongoA's.
    if (wanted.contains(l.nome)) chosen.push_back(l);
  }
  return chosen;
}

// Checks the two line layouts and the name order. The by-PIS line is the formatted PIS, the date
// as dd/MM/yyyy and the full name, separated by two spaces. The by-name line puts the name first,
// cut to 30 characters.
void TstLinkBatch::lines() {
  const BatchLink l{QStringLiteral("12000000019"), QStringLiteral("01022005"), kLongoA, QStringLiteral("000004")};
  QCOMPARE(l.line(BatchOrder::ByPis), QStringLiteral("120.00000.01.9  01/02/2005  ") + kLongoA);
  // kLongoA.left(30) is "MARIA APARECIDA DOS SANTOS PER", which kLongoB shares, so the two by-name
  // lines are equal.
  QCOMPARE(l.line(BatchOrder::ByName), kLongoA.left(30) + QStringLiteral("  120.00000.01.9  01/02/2005"));
  QCOMPARE(names(kMatriz), (QStringList{"ANTONIO", "BEATRIZ", "CARLOS", kLongoA, kLongoB}));
}

// Each row picks some links of one establishment and deletes them. It then checks the links left,
// the number deleted and both recounted counters.
void TstLinkBatch::deletes_data() {
  QTest::addColumn<int>("establishment");  // 0 head office (CNPJ), 1 building site (CEI)
  QTest::addColumn<int>("order");
  QTest::addColumn<QStringList>("chosen");
  QTest::addColumn<QStringList>("goneBefore");  // deleted by someone else after the list was read
  QTest::addColumn<int>("deleted");
  QTest::addColumn<QString>("vinculos");
  QTest::addColumn<QString>("estrangeiros");
  const QStringList two{"ANTONIO", "CARLOS"};
  // 5 links minus ANTONIO and CARLOS leaves 3, giving "000003" rather than the stale 9 minus 2.
  // ANTONIO was the foreigner, so "00000".
  QTest::newRow("by PIS") << 0 << int(BatchOrder::ByPis) << two << QStringList() << 2 << "000003"
                          << "00000";
  QTest::newRow("by name, the same links") << 0 << int(BatchOrder::ByName) << two << QStringList() << 2 << "000003"
                                           << "00000";
  // Only kLongoB goes: 4 links stay, and ANTONIO keeps the foreigner count at "00001".
  QTest::newRow("one of two names alike")
      << 0 << int(BatchOrder::ByName) << QStringList{kLongoB} << QStringList() << 1 << "000004"
      << "00001";
  // CARLOS is deleted outside the batch after the list was read. Of the two lines only ANTONIO's
  // still matches a row, so one link is reported, and the count is rebuilt from the three rows
  // left (BEATRIZ, kLongoA, kLongoB).
  QTest::newRow("count says what really went")
      << 0 << int(BatchOrder::ByPis) << two << QStringList{"CARLOS"} << 1 << "000003"
      << "00000";
  // Both building-site links go. SERVENTE was its foreigner, so both counters end at zero.
  QTest::newRow("CEI, every link") << 1 << int(BatchOrder::ByPis) << QStringList{"PEDREIRO", "SERVENTE"}
                                   << QStringList() << 2 << "000000"
                                   << "00000";
}

void TstLinkBatch::deletes() {
  QFETCH(int, establishment);
  QFETCH(int, order);
  QFETCH(QStringList, chosen);
  QFETCH(QStringList, goneBefore);
  QFETCH(int, deleted);
  QFETCH(QString, vinculos);
  QFETCH(QString, estrangeiros);
  const store::EstablishmentKey key = establishment == 0 ? kMatriz : kObra;
  // The lines are read before any outside deletion, so the batch works on a list that may be
  // stale.
  const std::vector<BatchLink> lines = pick(key, BatchOrder(order), chosen);
  // Guards the data rows themselves: every chosen name must match exactly one link.
  QCOMPARE(int(lines.size()), int(chosen.size()));
  for (const QString& n : goneBefore) {
    // Names are unique across the fixture, so this deletes exactly one row.
    store::run(db_, QStringLiteral("delete from BD8Vinc where NoEmpregado = ?"), {n});
  }
  // Taken after the outside deletion, so `expected` excludes rows already gone. removeAll on a
  // name that is already gone changes nothing.
  const QStringList before = names(key);
  ScriptedInteraction ui;
  const auto r = declaration::deleteLinks(db_, key, lines, ui);
  QCOMPARE(r.outcome, BatchOutcome::Done);
  QCOMPARE(r.links, deleted);
  QStringList expected = before;
  for (const QString& n : chosen) expected.removeAll(n);
  QCOMPARE(names(key), expected);
  QCOMPARE(field(key, "NuVinculosEstabelecimento"), vinculos);
  QCOMPARE(field(key, "NuEstrangeirosEstabelec"), estrangeiros);
  QCOMPARE(field(key, "InOpcaoAberta"), QString());
  // The progress total is the number of lines handed in, not the number deleted: 2 in the stale
  // row, while r.links is 1.
  QCOMPARE(ui.lastTotal, qint64(lines.size()));
  // Nothing of another prefix or year.
  QCOMPARE(names(kFilial), QStringList{"FILIAL"});
  QCOMPARE(names(kAnoAnterior), QStringList{"ANTERIOR"});
}

// All five head-office links move to kDestino with prefix kPrefixo and inscription type "1". The
// destination is created with its counts taken from the moved rows, and the origin is recounted to
// zero.
void TstLinkBatch::transfersEveryLink() {
  ScriptedInteraction ui;
  const auto all = declaration::batchLinks(db_, kMatriz, BatchOrder::ByPis);
  const auto r = declaration::transferLinks(db_, kMatriz, all, {kDestino, kPrefixo, QStringLiteral("1")}, ui);
  QCOMPARE(r.outcome, BatchOutcome::Done);
  QCOMPARE(r.links, 5);
  QCOMPARE(names(kMatriz), QStringList());
  QCOMPARE(field(kMatriz, "NuVinculosEstabelecimento"), QStringLiteral("000000"));
  QCOMPARE(field(kMatriz, "NuEstrangeirosEstabelec"), QStringLiteral("00000"));
  QCOMPARE(names(kNova), (QStringList{"ANTONIO", "BEATRIZ", "CARLOS", kLongoA, kLongoB}));
  // The new establishment gets the type given in the transfer and zero-filled numeric fields. Its
  // counts are five links and one foreigner (ANTONIO).
  const std::pair<const char*, QString> expected[] = {{"InInscrEstabelecimento", "1"},
                                                      {"InVetuNegEstabelecimento", "0"},
                                                      {"CoCgcVinculado", "00000000000000"},
                                                      {"NuEnderecoEstabelecimento", "000000"},
                                                      {"CoCepEstabelecimento", "00000000"},
                                                      {"CoMunicipio", "0000000"},
                                                      {"CoNaturezaJuridica", "0000"},
                                                      {"NuProprietEstabelecimento", "00"},
                                                      {"NuVinculosEstabelecimento", "000005"},
                                                      {"NuEstrangeirosEstabelec", "00001"},
                                                      {"PoCestaAlimento", "000"},
                                                      {"InPorte", " "},
                                                      {"InAtividadeAnoBase", "1"},
                                                      {"InOpcaoAberta", ""},
                                                      {"NoRazaoEstabelecimento", ""},
                                                      {"CoCnae2", ""}};
  for (const auto& [name, value] : expected) QCOMPARE(field(kNova, name), value);
}

// The branch (same inscription, other prefix) and the source itself both already exist, and each
// is refused with "1308". The final snapshot proves neither call wrote anything.
void TstLinkBatch::transferToAnExistingEstablishmentChangesNothing() {
  const QStringList before = snapshot();
  ScriptedInteraction ui;
  const auto all = declaration::batchLinks(db_, kMatriz, BatchOrder::ByPis);
  for (const store::EstablishmentKey& existing : {kFilial, kMatriz}) {
    const auto r = declaration::transferLinks(db_, kMatriz, all, {existing.inscricao, existing.prefixo, "1"}, ui);
    QCOMPARE(r.outcome, BatchOutcome::Refused);
    QCOMPARE(r.codigo, QStringLiteral("1308"));
  }
  QCOMPARE(snapshot(), before);
}

// Only kObra's two links get code 25, and the stored description is kept as it was.
void TstLinkBatch::changesTheLinkType() {
  ScriptedInteraction ui;
  // The stored description stays as it was (a 135-character text of another code would not even
  // fit its 100 columns).
  store::run(db_, QStringLiteral("update BD8Vinc set TxtVinculo = 'DESCRICAO ANTIGA'"));
  const auto r = declaration::changeLinkType(db_, kObra, QStringLiteral("25"), ui);
  QCOMPARE(r.outcome, BatchOutcome::Done);
  QCOMPARE(r.links, 2);
  QSqlQuery q = store::run(db_, QStringLiteral("select CoCgcCeiEstabelecimento, NuPrefixoEstabelecimento, AnBase, "
                                               "CoVinculo, TxtVinculo, NoEmpregado from BD8Vinc order by rowid"));
  while (q.next()) {
    // Only kObra's rows carry the CEI inscription, so it marks which rows the change should have
    // reached.
    const bool touched = q.value(0).toString() == kCeiGuardado;
    // Every link other than PEDREIRO was inserted without a CoVinculo override, and the test
    // expects those left at "10".
    QCOMPARE(q.value(3).toString(), touched ? QStringLiteral("25") : QStringLiteral("10"));
    QCOMPARE(q.value(4).toString(), QStringLiteral("DESCRICAO ANTIGA"));
  }
  QCOMPARE(field(kObra, "InOpcaoAberta"), QString());
  // Recounted from the rows: SERVENTE's nationality 30 makes one foreigner.
  QCOMPARE(field(kObra, "NuEstrangeirosEstabelec"), QStringLiteral("00001"));
}

// An empty code is refused with "1306". A valid code on an establishment with no link is refused
// with "1304".
void TstLinkBatch::changeRefusals_data() {
  QTest::addColumn<QString>("code");
  QTest::addColumn<bool>("withoutLinks");
  QTest::addColumn<QString>("expected");
  QTest::newRow("no code") << "" << false << "1306";
  QTest::newRow("no link") << "10" << true << "1304";
}

void TstLinkBatch::changeRefusals() {
  QFETCH(QString, code);
  QFETCH(bool, withoutLinks);
  QFETCH(QString, expected);
  // The links are removed before the snapshot, so the snapshot reflects exactly what
  // changeLinkType is given.
  if (withoutLinks) store::run(db_, QStringLiteral("delete from BD8Vinc"));
  const QStringList before = snapshot();
  ScriptedInteraction ui;
  const auto r = declaration::changeLinkType(db_, kMatriz, code, ui);
  QCOMPARE(r.outcome, BatchOutcome::Refused);
  QCOMPARE(r.codigo, expected);
  QCOMPARE(snapshot(), before);
}

// Each row runs one of the three batch changes with a hook that fails part-way.
void TstLinkBatch::failureHalfWayChangesNothing_data() {
  QTest::addColumn<int>("change");  // 0 delete, 1 transfer, 2 link type
  QTest::newRow("delete") << 0;
  QTest::newRow("transfer") << 1;
  QTest::newRow("link type") << 2;
}

void TstLinkBatch::failureHalfWayChangesNothing() {
  QFETCH(int, change);
  const QStringList before = snapshot();
  ScriptedInteraction ui;
  declaration::BatchOptions options;
  // The hook throws after the third of five links, so three rows have already changed inside the
  // batch. The snapshot check shows they were all undone, and the exception still reaches the
  // caller.
  options.afterLink = [](int done) {
    if (done == 3) throw std::runtime_error("disk gone");
  };
  const auto all = declaration::batchLinks(db_, kMatriz, BatchOrder::ByPis);
  bool thrown = false;
  try {
    if (change == 0) declaration::deleteLinks(db_, kMatriz, all, ui, options);
    if (change == 1) declaration::transferLinks(db_, kMatriz, all, {kDestino, kPrefixo, "1"}, ui, options);
    if (change == 2) declaration::changeLinkType(db_, kMatriz, QStringLiteral("20"), ui, options);
  } catch (const std::runtime_error&) {
    thrown = true;
  }
  QVERIFY(thrown);
  QCOMPARE(snapshot(), before);
}

// For each change, answering yes to the interrupt question stops it, and answering no lets it
// finish.
void TstLinkBatch::cancel_data() {
  QTest::addColumn<int>("change");
  QTest::addColumn<QString>("answer");
  QTest::addColumn<bool>("done");
  for (int change = 0; change < 3; ++change) {
    const char* names[] = {"delete", "transfer", "link type"};
    QTest::addRow("%s, stop", names[change]) << change << app::kMrYes << false;
    QTest::addRow("%s, go on", names[change]) << change << app::kMrNo << true;
  }
}

void TstLinkBatch::cancel() {
  QFETCH(int, change);
  QFETCH(QString, answer);
  QFETCH(bool, done);
  const QStringList before = snapshot();
  ScriptedInteraction ui;
  // The scripted interaction raises a cancel during progress. The batch then asks the single
  // question queued on the next line.
  ui.cancelAfterProgress = 2;
  ui.answers << answer;
  const auto all = declaration::batchLinks(db_, kMatriz, BatchOrder::ByPis);
  declaration::BatchResult r;
  if (change == 0) r = declaration::deleteLinks(db_, kMatriz, all, ui);
  if (change == 1) r = declaration::transferLinks(db_, kMatriz, all, {kDestino, kPrefixo, "1"}, ui);
  if (change == 2) r = declaration::changeLinkType(db_, kMatriz, QStringLiteral("20"), ui);
  // Exactly one message is shown, and it is the interrupt question.
  QCOMPARE(ui.shown.size(), 1);
  QCOMPARE(ui.shown.first().second, app::kDesejaInterromper);
  QCOMPARE(r.outcome, done ? BatchOutcome::Done : BatchOutcome::Interrupted);
  // Stopping reports 0 links and leaves every table as it was. Going on reports all 5 links.
  QCOMPARE(r.links, done ? 5 : 0);
  if (!done) QCOMPARE(snapshot(), before);
  // Whether stopped or finished, InOpcaoAberta ends empty.
  QCOMPARE(field(kMatriz, "InOpcaoAberta"), QString());
}

// "0000" means a check passed. Any other value is the code each check is expected to return.
void TstLinkBatch::stepChecks() {
  // The establishment step.
  QCOMPARE(declaration::checkBatchInscription(kCnpj, "1", false), QStringLiteral("0000"));
  QCOMPARE(declaration::checkBatchInscription(kCeiGuardado, "3", false), QStringLiteral("0000"));
  QCOMPARE(declaration::checkBatchInscription(QStringLiteral("11222333000199"), "1", false), QStringLiteral("0053"));
  QCOMPARE(declaration::checkBatchInscription(QStringLiteral("00012345678909"), "4", true), QStringLiteral("0000"));
  QCOMPARE(declaration::checkHasLinks(db_, kMatriz), QStringLiteral("0000"));
  // Prefix "07" has no links on kMatriz, so the check returns "1302".
  QCOMPARE(declaration::checkHasLinks(db_, {kAno, kCnpj, QStringLiteral("07")}), QStringLiteral("1302"));
  QCOMPARE(declaration::checkTransferSource(db_, kMatriz), QStringLiteral("0000"));
  // Every establishment row gets a CoCgcVinculado, after which kMatriz is refused as a transfer
  // source with "1311".
  store::run(db_, QStringLiteral("update BD8Emp set CoCgcVinculado = '12345678901234'"));
  QCOMPARE(declaration::checkTransferSource(db_, kMatriz), QStringLiteral("1311"));
  QCOMPARE(declaration::batchCompanyName(db_, kAno, kCnpj), QStringLiteral("COMERCIO DE TESTES LTDA"));
  // The destination step.
  QCOMPARE(declaration::judgeTransferInscription(QStringLiteral("123456789010")).inscricao, kCeiGuardado);
  QCOMPARE(declaration::judgeTransferInscription(QStringLiteral("123456789010")).codigo, QStringLiteral("0052"));
  QCOMPARE(declaration::judgeTransferInscription(kDestino).codigo, QStringLiteral("0051"));
  QCOMPARE(declaration::judgeTransferPrefix(QString()).prefixo, QStringLiteral("00"));
  // For kObra, code "0050" gives "3", the type stored on kObra's row, while code "0051" gives "1".
  QCOMPARE(declaration::batchInscriptionType(db_, kObra, QStringLiteral("0050")), QStringLiteral("3"));
  QCOMPARE(declaration::batchInscriptionType(db_, kObra, QStringLiteral("0051")), QStringLiteral("1"));
}

// For CEI establishments ("3") and CNPJ establishments ("1"), these link codes are accepted or
// refused. 55 is accepted for both.
void TstLinkBatch::linkTypeForInscription_data() {
  QTest::addColumn<QString>("tipo");
  QTest::addColumn<QStringList>("allowed");
  QTest::addColumn<QStringList>("refused");
  QTest::newRow("CEI") << "3" << QStringList{"15", "25", "55", "65", "75"} << QStringList{"10", "20", "60", "80"};
  QTest::newRow("CNPJ") << "1" << QStringList{"10", "20", "55", "60", "97"} << QStringList{"15", "25", "65", "75"};
}

void TstLinkBatch::linkTypeForInscription() {
  QFETCH(QString, tipo);
  QFETCH(QStringList, allowed);
  QFETCH(QStringList, refused);
  for (const QString& c : allowed) QCOMPARE(declaration::checkLinkTypeFor(c, tipo), QStringLiteral("0000"));
  // Each refused code gives "1307".
  for (const QString& c : refused) QCOMPARE(declaration::checkLinkTypeFor(c, tipo), QStringLiteral("1307"));
}

QTEST_GUILESS_MAIN(TstLinkBatch)
#include "tst_linkbatch.moc"
