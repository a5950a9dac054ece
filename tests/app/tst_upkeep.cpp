// Data-folder upkeep: the start-up check, index rebuilding with a busy or damaged table, the
// re-index run, the interrupted-operation check and the pick lists.
#include "app/picklists.h"
#include "app/upkeep.h"
#include "store/database.h"
#include "store/indexes.h"
#include "store/office.h"
#include "store/schema.h"
#include "store/tabledef.h"
#include "support/scriptedinteraction.h"

#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

using namespace paveno;
using namespace paveno::app;
using paveno::test::ScriptedInteraction;

namespace {

// Connection name shared by the helpers and tests; every scope that opens it ends with
// closeDatabase under this name.
const QString kConn = QStringLiteral("tst");

// Paths of the reference and declaration databases inside a data folder.
QString refPath(const QString& dir) { return dir + QStringLiteral("/referencia.db"); }
QString declPath(const QString& dir) { return dir + QStringLiteral("/paveno.db"); }

// Runs statements on one of the folder's databases without changing its journal mode.
void exec(const QString& path, const QStringList& statements) {
  {
    // The inner block drops the QSqlDatabase handle before closeDatabase runs, so no handle
    // outlives the connection being closed by name.
    QSqlDatabase db = store::openForMaintenance(path, kConn);
    // finish releases each statement before the next one runs.
    for (const QString& s : statements) store::run(db, s).finish();
  }
  store::closeDatabase(kConn);
}

// The table as a file of an older tool would leave it: same rows, no primary index.
QStringList withoutPrimaryIndex(const QString& table) {
  // A table made by create-as-select keeps the columns and rows but not the key or indexes;
  // dropping the original and renaming the copy leaves the same name without its primary index.
  return {QStringLiteral("create table tmp_copy as select * from \"%1\"").arg(table),
          QStringLiteral("drop table \"%1\"").arg(table),
          QStringLiteral("alter table tmp_copy rename to \"%1\"").arg(table)};
}

// findIndex is dereferenced unchecked, so file must be the name of a known index.
bool hasIndex(const QString& path, const char* file) {
  bool found = false;
  {
    QSqlDatabase db = store::openForMaintenance(path, kConn);
    found = store::indexExists(db, *store::findIndex(QLatin1StringView(file)));
  }
  store::closeDatabase(kConn);
  return found;
}

// Starts from a blank BD8Emp row and sets columns by name, so the others keep their blank values;
// marca goes to InOpcaoAberta, the mark that interruptedOperationCheck reads.
QVariantList establishment(const QString& ano, const QString& insc, const QString& prefixo, const QString& razao,
                           const QString& tipo, const QString& semEmpregados, const QString& marca) {
  const store::TableDef& t = store::bd8Emp();
  QVariantList row = store::blankRow(t);
  row[t.indexOf(u"AnBase")] = ano;
  row[t.indexOf(u"CoCgcCeiEstabelecimento")] = insc;
  row[t.indexOf(u"NuPrefixoEstabelecimento")] = prefixo;
  row[t.indexOf(u"NoRazaoEstabelecimento")] = razao;
  row[t.indexOf(u"InInscrEstabelecimento")] = tipo;
  row[t.indexOf(u"InVetuNegEstabelecimento")] = semEmpregados;
  row[t.indexOf(u"InOpcaoAberta")] = marca;
  return row;
}

// The BD8Vinc row is fixed to year 2008 and prefix 00; only the inscription, PIS, admission date
// and name vary.
QVariantList link(const QString& insc, const QString& pis, const QString& admissao, const QString& nome) {
  const store::TableDef& t = store::bd8Vinc();
  QVariantList row = store::blankRow(t);
  row[t.indexOf(u"AnBase")] = QStringLiteral("2008");
  row[t.indexOf(u"CoCgcCeiEstabelecimento")] = insc;
  row[t.indexOf(u"NuPrefixoEstabelecimento")] = QStringLiteral("00");
  row[t.indexOf(u"CoPisPasepEmpregado")] = pis;
  row[t.indexOf(u"DaAdmissaoEmpregado")] = admissao;
  row[t.indexOf(u"NoEmpregado")] = nome;
  return row;
}

}  // namespace

class TstUpkeep : public QObject {
  Q_OBJECT
 private slots:
  void init();
  void cleanup();
  void missingIndexIsRebuiltSilently_data();
  void missingIndexIsRebuiltSilently();
  void missingWorkTableIsCreated();
  void missingTableRefusesStart_data();
  void missingTableRefusesStart();
  void busyTableWarnsAndStopsReindex();
  void reindexRebuildsEverything();
  void damagedTableIsReported_data();
  void damagedTableIsReported();
  void indexNameWithoutDot();
  void interruptedOperation_data();
  void interruptedOperation();
  void pickLists();
  void folderOnTheOfficeServer();
  void checksThenRunLeaveNothingBesideTheFile();

 private:
  // Each test function gets a new temporary folder from init, and cleanup deletes it after closing
  // the connections.
  std::unique_ptr<QTemporaryDir> tmp_;
  QString dir_;
};

void TstUpkeep::init() {
  tmp_ = std::make_unique<QTemporaryDir>();
  dir_ = test::makeDataDir(tmp_->path());
}

void TstUpkeep::cleanup() {
  // Both connection names are closed before the folder is removed, so no connection still has its
  // files open.
  store::closeDatabase(kConn);
  store::closeDatabase(QStringLiteral("holder"));
  tmp_.reset();
}

// An empty table means drop the ISgUf index instead of stripping a table's primary index;
// declaration chooses paveno.db over referencia.db.
void TstUpkeep::missingIndexIsRebuiltSilently_data() {
  QTest::addColumn<QString>("table");
  QTest::addColumn<QString>("indexFile");
  QTest::addColumn<bool>("declaration");
  QTest::newRow("TB8RACA.PX") << "Tb8raca"
                              << "TB8RACA.PX" << false;
  QTest::newRow("BD8EMP.PX") << "BD8Emp"
                             << "BD8EMP.PX" << true;
  QTest::newRow("TBUF.XG0") << ""
                            << "TBUF.XG0" << false;
}

void TstUpkeep::missingIndexIsRebuiltSilently() {
  QFETCH(QString, table);
  QFETCH(QString, indexFile);
  QFETCH(bool, declaration);
  const QString path = declaration ? declPath(dir_) : refPath(dir_);
  exec(path, table.isEmpty() ? QStringList{QStringLiteral("drop index ISgUf")} : withoutPrimaryIndex(table));
  QVERIFY(!hasIndex(path, qPrintable(indexFile)));

  ScriptedInteraction ui;
  // A missing index is rebuilt without asking: the check passes, the index exists again, and no
  // dialog is shown.
  QVERIFY(requiredFilesCheck(dir_, ui));
  QVERIFY(hasIndex(path, qPrintable(indexFile)));
  QVERIFY(ui.shown.isEmpty());
}

void TstUpkeep::missingWorkTableIsCreated() {
  // Unlike a required table, a missing Te8Emp does not fail the check; the check creates it.
  exec(declPath(dir_), {QStringLiteral("drop table Te8Emp")});
  ScriptedInteraction ui;
  QVERIFY(requiredFilesCheck(dir_, ui));
  {
    QSqlDatabase db = store::openForMaintenance(declPath(dir_), kConn);
    QVERIFY(store::tableExists(db, QStringLiteral("Te8Emp")));
  }
  store::closeDatabase(kConn);
}

// firstMissing is the first name that missingRequiredFiles reports; with the whole reference file
// gone, that is TB8BASE.
void TstUpkeep::missingTableRefusesStart_data() {
  QTest::addColumn<QString>("drop");
  QTest::addColumn<QString>("firstMissing");
  QTest::newRow("race table") << "Tb8raca"
                              << "Tb8raca";
  QTest::newRow("link table") << "BD8Vinc"
                              << "BD8Vinc";
  QTest::newRow("reference file") << "referencia.db"
                                  << "TB8BASE";
}

void TstUpkeep::missingTableRefusesStart() {
  QFETCH(QString, drop);
  QFETCH(QString, firstMissing);
  // ISgUf is dropped first so the final line can show that a failed check rebuilds no index.
  exec(refPath(dir_), {QStringLiteral("drop index ISgUf")});
  if (drop.endsWith(QLatin1String(".db"))) {
    QVERIFY(QFile::remove(dir_ + u'/' + drop));
  } else {
    // Tables named BD8 live in the declaration file, and the others in the reference file.
    exec(drop.startsWith(QLatin1String("BD8")) ? declPath(dir_) : refPath(dir_),
         {QStringLiteral("drop table \"%1\"").arg(drop)});
  }
  // value(0) yields an empty string on an empty list, so a passing folder fails the comparison
  // instead of indexing out of range.
  QCOMPARE(missingRequiredFiles(dir_).value(0), firstMissing);
  ScriptedInteraction ui;
  QVERIFY(!requiredFilesCheck(dir_, ui));
  // When the reference file itself was removed there is nothing to inspect, so the index check is
  // skipped.
  if (QFile::exists(refPath(dir_))) QVERIFY(!hasIndex(refPath(dir_), "TBUF.XG0"));  // nothing rebuilt
}

void TstUpkeep::busyTableWarnsAndStopsReindex() {
  // Another copy of the program in the middle of a write holds the reference database.
  QSqlDatabase holder = store::openForMaintenance(refPath(dir_), QStringLiteral("holder"));
  // BEGIN IMMEDIATE takes the write lock and holds it until the ROLLBACK below, so every rebuild
  // on the reference database fails with database is locked.
  store::run(holder, QStringLiteral("BEGIN IMMEDIATE")).finish();

  ScriptedInteraction ui;
  QVERIFY(!rebuildIndexAt(dir_, QStringLiteral("TB8RACA.PX"), ui));
  QCOMPARE(ui.shown.size(), 1);
  QCOMPARE(ui.shown[0].first, DialogKind::Warning);
  // The warning quotes the driver's error text after a fixed sentence.
  QCOMPARE(ui.shown[0].second, QStringLiteral("Nenhum usuário pode estar usando o sistema: \"database is locked\""));

  // The re-index run stops at its first table, TB8MSG.PX, with the bar still at 0.
  ScriptedInteraction run;
  // reindexAll stops at its first failing step and shows one warning, so lastPosition never
  // advances past 0.
  QVERIFY(!reindexAll(dir_, run));
  QCOMPARE(run.shown.size(), 1);
  QVERIFY(run.shown[0].second.startsWith(QStringLiteral("Nenhum usuário pode estar usando o sistema: \"")));
  QCOMPARE(run.lastPosition, 0);
  QCOMPARE(reindexFailureText(), QStringLiteral("Arquivos com problemas. Reinstale novamente o sistema PAVENO2008."));
  // The lock is released and the handle dropped before cleanup closes holder.
  store::run(holder, QStringLiteral("ROLLBACK")).finish();
  holder = QSqlDatabase();
}

// A folder joined to the office keeps its declaration on the server: the checks and the upkeep
// neither ask for nor make a local declaration file, and the seat's reference indexes are still
// its own to rebuild. (Nothing here connects to a server.)
void TstUpkeep::folderOnTheOfficeServer() {
  // The declaration file is deleted and the folder is recorded as joined to an office whose host
  // does not exist.
  QVERIFY(QFile::remove(declPath(dir_)));
  store::recordOffice(dir_, QStringLiteral("host=/nenhum dbname=escritorio"));
  using store::DatabaseFile;
  // With the folder joined to the office, a missing paveno.db is no problem for either the folder
  // check or the required-files check.
  QCOMPARE(dataFolderProblems(dir_, {DatabaseFile::Declaration, DatabaseFile::Reference}), QStringList());
  QCOMPARE(missingRequiredFiles(dir_), QStringList());
  ScriptedInteraction ui;
  QVERIFY(requiredFilesCheck(dir_, ui));
  exec(refPath(dir_), {QStringLiteral("drop index ISgUf")});
  // Reference indexes are still rebuilt locally, and the run shows nothing.
  QVERIFY(reindexAll(dir_, ui));
  QVERIFY(ui.shown.isEmpty());
  QVERIFY(hasIndex(refPath(dir_), "TBUF.XG0"));
  QVERIFY(rebuildIndexAt(dir_, QStringLiteral("BD8VINC.PX"), ui));
  QCOMPARE(ui.shown.size(), 1);
  QVERIFY2(ui.shown.first().second.contains(QStringLiteral("servidor do escritório")),
           qPrintable(ui.shown.first().second));
  QVERIFY(!QFile::exists(declPath(dir_)));

  // Once the office is forgotten the folder expects a local paveno.db again, so its absence is
  // reported.
  QVERIFY(store::forgetOffice(dir_));
  QCOMPARE(dataFolderProblems(dir_, {DatabaseFile::Declaration}),
           QStringList{QStringLiteral("paveno.db: arquivo ausente")});
}

// The folder's checks read the declaration file through a read-only connection, which in
// write-ahead mode makes a shared-memory file it cannot remove itself: it goes once the check's
// connection is closed, unless another connection still reads the file, and then the run that
// holds the file next removes it. Either way a command leaves nothing beside the file, and what
// it wrote is read back.
void TstUpkeep::checksThenRunLeaveNothingBesideTheFile() {
  using store::DatabaseFile;
  // In write-ahead mode SQLite keeps these two files beside the database.
  const QString shm = declPath(dir_) + QStringLiteral("-shm");
  const QString wal = declPath(dir_) + QStringLiteral("-wal");
  // holder is closed first so the open below starts a fresh connection.
  store::closeDatabase(QStringLiteral("holder"));
  (void)store::openDatabase(declPath(dir_), QStringLiteral("holder"), false);  // write-ahead mode
  store::closeDatabase(QStringLiteral("holder"));
  // The check's read-only connection leaves neither side file once it has closed.
  QCOMPARE(dataFolderProblems(dir_, {DatabaseFile::Declaration, DatabaseFile::Reference}), QStringList());
  QVERIFY(!QFile::exists(shm));
  QVERIFY(!QFile::exists(wal));
  {
    // A reader still at work keeps what it uses: the check's closing must not pull it away.
    QSqlDatabase reader = store::openDatabase(declPath(dir_), kConn, true);
    QVERIFY(store::run(reader, QStringLiteral("select count(*) from sqlite_master")).next());
    QCOMPARE(dataFolderProblems(dir_, {DatabaseFile::Declaration, DatabaseFile::Reference}), QStringList());
    QVERIFY(QFile::exists(shm));
  }
  store::closeDatabase(kConn);
  // Closing the last reader removes the file.
  QVERIFY(!QFile::exists(shm));
  {
    // Left by a reader that could not remove it (a killed one): the holding run removes it.
    QFile left(shm);
    QVERIFY(left.open(QIODevice::WriteOnly));
  }
  {
    QSqlDatabase db = store::openDatabase(declPath(dir_), QStringLiteral("holder"), false);
    // Opening the writable connection has already removed the leftover file, and writing does not
    // bring it back.
    QVERIFY(!QFile::exists(shm));
    store::run(db, QStringLiteral("create table marca(x)")).finish();
    store::run(db, QStringLiteral("insert into marca values(7)")).finish();
    QVERIFY(!QFile::exists(shm));
  }
  store::closeDatabase(QStringLiteral("holder"));
  // After the writer closes, neither side file remains.
  QVERIFY(!QFile::exists(shm));
  QVERIFY(!QFile::exists(wal));
  {
    QSqlDatabase db = store::openDatabase(declPath(dir_), kConn, true);
    // A fresh read-only connection reads back the value 7, so closing the writer lost none of its
    // writes.
    QSqlQuery q = store::run(db, QStringLiteral("select x from marca"));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toInt(), 7);
  }
  store::closeDatabase(kConn);
}

void TstUpkeep::reindexRebuildsEverything() {
  // One table loses its primary index and ISgUf is dropped, so the run has both kinds of work to
  // do.
  exec(refPath(dir_), withoutPrimaryIndex(QStringLiteral("tb8cbo")) << QStringLiteral("drop index ISgUf"));
  ScriptedInteraction ui;
  QVERIFY(reindexAll(dir_, ui));
  QVERIFY(ui.shown.isEmpty());
  // A full run ends with position and total both at kReindexMaximum, after one progress call per
  // step plus one more.
  QCOMPARE(ui.lastPosition, qint64(kReindexMaximum));
  QCOMPARE(ui.lastTotal, qint64(kReindexMaximum));
  QCOMPARE(ui.progressCalls, qint64(reindexSteps().size() + 1));
  for (const store::IndexDef& i : store::indexDefs()) {
    QVERIFY2(hasIndex(i.database == store::DatabaseFile::Declaration ? declPath(dir_) : refPath(dir_), i.file), i.file);
  }
  // Every index of the list is rebuilt by the run, once.
  QCOMPARE(reindexSteps().size(), store::indexDefs().size());
}

void TstUpkeep::damagedTableIsReported_data() {
  QTest::addColumn<bool>("overwritePages");
  QTest::newRow("repeated key without its index") << false;
  QTest::newRow("garbage in the table's pages") << true;
}

void TstUpkeep::damagedTableIsReported() {
  QFETCH(bool, overwritePages);
  // Without its primary index the table accepts a duplicate of one row, so rebuilding that index
  // meets a repeated key.
  if (!overwritePages) {
    exec(refPath(dir_), withoutPrimaryIndex(QStringLiteral("tb8MUNIC"))
                            << QStringLiteral("insert into tb8MUNIC select * from tb8MUNIC "
                                              "where CoMunicipio = '3550308'"));
  } else {
    // Page numbers in sqlite_master count from 1, so page n starts at byte (n − 1) × pageSize;
    // root 3 with 4096-byte pages starts at byte 8192.
    int root = 0;
    int pageSize = 0;
    {
      QSqlDatabase db = store::openForMaintenance(refPath(dir_), kConn);
      QSqlQuery q = store::run(db, QStringLiteral("select rootpage from sqlite_master where name = 'tb8MUNIC'"));
      QVERIFY(q.next());
      root = q.value(0).toInt();
      q = store::run(db, QStringLiteral("pragma page_size"));
      QVERIFY(q.next());
      pageSize = q.value(0).toInt();
    }
    store::closeDatabase(kConn);
    QFile f(refPath(dir_));
    QVERIFY(f.open(QIODevice::ReadWrite));
    QVERIFY(f.seek(qint64(root - 1) * pageSize));
    // The whole root page of the table is overwritten, leaving the rest of the file intact.
    f.write(QByteArray(pageSize, '\x5a'));
    f.close();
  }
  ScriptedInteraction ui;
  QVERIFY(!rebuildIndexAt(dir_, QStringLiteral("TB8MUNIC.PX"), ui));
  QCOMPARE(ui.shown.size(), 1);
  // The damage is reported under the table's .DB name, not the index name.
  QVERIFY2(ui.shown[0].second.startsWith(QStringLiteral("O arquivo TB8MUNIC.DB está danificado")),
           qPrintable(ui.shown[0].second));
}

void TstUpkeep::indexNameWithoutDot() {
  ScriptedInteraction ui;
  // The index name must take the form Table.index; without a dot nothing is rebuilt and this
  // message is shown.
  QVERIFY(!rebuildIndexAt(dir_, QStringLiteral("TB8MSG"), ui));
  QCOMPARE(ui.shown.value(0).second, QStringLiteral("Parâmetro TabelaIndice deve conter nome da Tabela.indice"));
}

// marker is the value stored in InOpcaoAberta; code is the catalogue entry whose text must end the
// message, and empty means nothing is shown.
void TstUpkeep::interruptedOperation_data() {
  QTest::addColumn<QString>("marker");
  QTest::addColumn<QString>("code");
  QTest::newRow("editing") << "0"
                           << "0500";
  QTest::newRow("deletion") << "1"
                            << "0501";
  QTest::newRow("transfer") << "3"
                            << "0502";
  QTest::newRow("multiple deletion") << "4"
                                     << "0503";
  QTest::newRow("link-type change") << "5"
                                    << "0504";
  QTest::newRow("unknown mark") << "2"
                                << "";
  QTest::newRow("no mark") << ""
                           << "";
}

void TstUpkeep::interruptedOperation() {
  QFETCH(QString, marker);
  QFETCH(QString, code);
  // The catalogue holds a text for each of the five codes, so a message's ending shows which code
  // was picked.
  MessageCatalogue catalogue;
  for (const char* c : {"0500", "0501", "0502", "0503", "0504"}) {
    catalogue.insert(QLatin1StringView(c), QStringLiteral("INF"), QStringLiteral("texto ") + QLatin1StringView(c));
  }
  QSqlDatabase db = store::openForMaintenance(declPath(dir_), kConn);
  const QString insc = QStringLiteral("11222333000181");
  store::run(db, store::insertSql(store::bd8Emp()), establishment("2008", insc, "00", "PADARIA BOA", "1", "0", marker));
  // A second establishment with prefix 01 carries mark 4; the check for prefix 00 must leave it
  // untouched.
  store::run(db, store::insertSql(store::bd8Emp()), establishment("2008", insc, "01", "PADARIA FILIAL", "1", "0", "4"));

  // Each row runs the check twice: the first pass may show a message and clears the mark, so the
  // second pass shows nothing.
  for (int opening = 0; opening < 2; ++opening) {
    ScriptedInteraction ui;
    interruptedOperationCheck(db, ui, catalogue, QStringLiteral("2008"), insc, QStringLiteral("00"));
    if (opening == 0 && !code.isEmpty()) {
      QCOMPARE(ui.shown.size(), 1);
      QCOMPARE(ui.shown[0].first, DialogKind::Information);
      // The message opens with the formatted inscription, the prefix and the name, each followed
      // by two spaces and a dash.
      QVERIFY(ui.shown[0].second.startsWith(QStringLiteral("11.222.333/0001-81  - 00  - PADARIA BOA")));
      QVERIFY(ui.shown[0].second.endsWith(QStringLiteral("texto ") + code));
    } else {
      QVERIFY(ui.shown.isEmpty());
    }
  }
  QSqlQuery q = store::run(db, QStringLiteral("select NuPrefixoEstabelecimento, InOpcaoAberta from BD8Emp order by 1"));
  QVERIFY(q.next());
  // The checked establishment's mark ends up empty for every row, including the unknown mark 2.
  QCOMPARE(q.value(1).toString(), QString());
  QVERIFY(q.next());
  QCOMPARE(q.value(1).toString(), QStringLiteral("4"));  // the other establishment keeps its mark
  q.finish();
  ScriptedInteraction none;
  // An inscription with no row in BD8Emp produces no message.
  interruptedOperationCheck(db, none, catalogue, QStringLiteral("2008"), QStringLiteral("99999999999999"),
                            QStringLiteral("00"));
  QVERIFY(none.shown.isEmpty());
  // The handle is dropped so cleanup can close the connection.
  db = QSqlDatabase();
}

void TstUpkeep::pickLists() {
  QSqlDatabase db = store::openForMaintenance(declPath(dir_), kConn);
  const QString cnpj = QStringLiteral("11222333000181");
  const QString cei = QStringLiteral("00123456789012");
  // Two establishments belong to 2008; the third belongs to 2007 and must not appear in either
  // 2008 list.
  store::run(db, store::insertSql(store::bd8Emp()), establishment("2008", cnpj, "00", "ZEBRA LTDA", "1", "0", ""));
  store::run(db, store::insertSql(store::bd8Emp()), establishment("2008", cei, "00", "ALFA OBRA", "3", "1", ""));
  store::run(db, store::insertSql(store::bd8Emp()), establishment("2007", cnpj, "00", "ANTIGA", "1", "0", ""));
  store::run(db, store::insertSql(store::bd8Vinc()), link(cnpj, "12345678919", "01022008", "MARIA SOUZA"));
  store::run(db, store::insertSql(store::bd8Vinc()), link(cnpj, "17000000005", "15032007", "ANA LIMA"));

  // false lists every establishment of the year; by inscription, the 14-digit CEI starting 00
  // sorts first and is shown by its last twelve digits.
  const QStringList byInscription =
      linesOf(establishmentsOfYear(db, QStringLiteral("2008"), false, EstablishmentOrder::ByInscription));
  QCOMPARE(byInscription, QStringList({QStringLiteral("12345.67890-12      00  ALFA OBRA"),
                                       QStringLiteral("11.222.333/0001-81  00  ZEBRA LTDA")}));
  // Passing true leaves out ALFA OBRA, the row whose InVetuNegEstabelecimento is 1.
  const QStringList withEmployees =
      linesOf(establishmentsOfYear(db, QStringLiteral("2008"), true, EstablishmentOrder::ByName));
  QCOMPARE(withEmployees, QStringList({QStringLiteral("11.222.333/0001-81  00  ZEBRA LTDA")}));

  const auto links = linksOfEstablishment(db, QStringLiteral("2008"), cnpj, QStringLiteral("00"), LinkOrder::ByName);
  const QStringList byName = linesOf(links, LinkOrder::ByName);
  // The name is padded to 52 columns (8 letters plus 44 spaces), followed by two spaces, the
  // 14-character PIS, two spaces and the date.
  QCOMPARE(byName.value(0),
           QStringLiteral("ANA LIMA") + QString(44, u' ') + QStringLiteral("  170.00000.00.5  15/03/2007"));
  // The widest line is 52 + 2 + 14 + 2 + 10 = 80 characters.
  QCOMPARE(widestLine(byName), 52 + 2 + 14 + 2 + 10);
  // checkedLines keeps only the lines whose flag is true, cut to their first 65 characters.
  QCOMPARE(checkedLines(byName, {false, true}), QStringList({byName[1].left(65)}));
  const QStringList byPis = linesOf(
      linksOfEstablishment(db, QStringLiteral("2008"), cnpj, QStringLiteral("00"), LinkOrder::ByPis), LinkOrder::ByPis);
  // In PIS order the PIS and the date come first and the name is left unpadded at the end.
  QCOMPARE(byPis, QStringList({QStringLiteral("123.45678.91.9  01/02/2008  MARIA SOUZA"),
                               QStringLiteral("170.00000.00.5  15/03/2007  ANA LIMA")}));
  db = QSqlDatabase();
}

QTEST_GUILESS_MAIN(TstUpkeep)
#include "tst_upkeep.moc"
