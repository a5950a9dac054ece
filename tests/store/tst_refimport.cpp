// An office's reference list replaces a table only when every line is good.
#include "store/database.h"
#include "store/indexes.h"
#include "store/refimport.h"
#include "store/schema.h"
#include "support/cleandeclaration.h"
#include "support/scriptedinteraction.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using namespace paveno::store;

namespace {

// Reads every row through selectAllSql and joins its fields with '|' in definition order. Two
// snapshots of a table can then be compared as plain string lists.
QStringList contents(const QSqlDatabase& db, const TableDef& table) {
  QStringList rows;
  QSqlQuery q = run(db, selectAllSql(table));
  while (q.next()) {
    QStringList row;
    for (int i = 0; i < int(table.fields.size()); ++i) row << q.value(i).toString();
    rows << row.join(QLatin1Char('|'));
  }
  return rows;
}

// Wraps the CSV bytes in a read-only buffer and imports them into the named table.
// findReferenceTable is dereferenced without a check, so the name must be a known reference table.
LoadResult import(const QSqlDatabase& db, const char* table, const QByteArray& csv) {
  QBuffer buffer;
  buffer.setData(csv);
  buffer.open(QIODevice::ReadOnly);
  return importReferenceList(db, *findReferenceTable(QLatin1StringView(table)), &buffer);
}

}  // namespace

// Each test starts from in-memory connection "t", seeded by init. Tests that work on real files
// call cleanup() first, which frees the name "t" for their own connections.
class TstRefImport : public QObject {
  Q_OBJECT
 private slots:
  void init();
  void cleanup() {
    // The handle is released first, so this object no longer holds the connection when
    // closeDatabase runs.
    db_ = QSqlDatabase();
    closeDatabase(QStringLiteral("t"));
  }
  void badLineRefusesWholeFile_data();
  void badLineRefusesWholeFile();
  void goodFileReplacesTableAndKeepsIndexes();
  void fullDiskIsNoFaultOfTheLine();
  void cliRefusesBadFileAndChangesNothing();
  void interruptedChangeRolledBackOnOpening();
  void importReplacesTheFileWhole_data();
  void importReplacesTheFileWhole();
  void optionalListMayBeEmptied();
  void importKeepsPermissions_data();
  void importKeepsPermissions();

 private:
  QSqlDatabase db_;
};

void TstRefImport::init() {
  db_ = openDatabase(QStringLiteral(":memory:"), QStringLiteral("t"), false);
  // Seeds four lists. tb8MSG gets codes 0000 and 0090, and the catalogue rows below rely on both
  // of them.
  QVERIFY(import(db_, "tbTrab", "CoCnpjTrabalhadores\n52847193004101\n").ok);
  QVERIFY(import(db_, "PISINDEV", "CoPisPasep,NoEmpregado\n12345678919,JOSE DA SILVA\n").ok);
  QVERIFY(import(db_, "TbUf", "CoUf,SgUf,NoUf\n35,SP,São Paulo\n").ok);
  QVERIFY(import(db_, "tb8MSG", "NuMensagem,TpMensagem,TxMensagem\n0000,INF,Campo aceito.\n0090,ERR,Município.\n").ok);
}

void TstRefImport::badLineRefusesWholeFile_data() {
  QTest::addColumn<QString>("table");
  QTest::addColumn<QByteArray>("csv");
  QTest::addColumn<QString>("error");
  const QByteArray trab = "CoCnpjTrabalhadores\n11222333000181\n";
  QTest::newRow("cnpj check digit") << "tbTrab" << trab + "11222333000182\n33768335000103\n"
                                    << "Linha 3: CNPJ 11222333000182 com dígito verificador inválido.";
  QTest::newRow("cnpj masked") << "tbTrab" << trab + "11.222.333/000\n"
                               << "Linha 3: o campo CoCnpjTrabalhadores deve ter os 14 dígitos do CNPJ.";
  QTest::newRow("too wide") << "tbTrab" << trab + "112223330001810\n"
                            << "Linha 3: o campo CoCnpjTrabalhadores tem mais de 14 caracteres.";
  // Only the "Linha 3:" prefix is fixed, because the check uses startsWith.
  QTest::newRow("repeated key") << "tbTrab" << trab + "11222333000181\n"
                                << "Linha 3:";
  QTest::newRow("empty key") << "PISINDEV" << QByteArray("CoPisPasep,NoEmpregado\n,MARIA\n")
                             << "Linha 2: o campo CoPisPasep não foi preenchido.";
  QTest::newRow("pis check digit") << "PISINDEV" << QByteArray("CoPisPasep,NoEmpregado\n12345678910,MARIA\n")
                                   << "Linha 2: PIS/PASEP 12345678910 com dígito verificador inválido.";
  QTest::newRow("field count") << "PISINDEV" << QByteArray("CoPisPasep,NoEmpregado\n12345678919\n")
                               << "Linha 2: 1 campos, esperados 2.";
  QTest::newRow("code with letters") << "TbUf" << QByteArray("CoUf,SgUf,NoUf\n1A,XX,Lugar\n")
                                     << "Linha 2: o campo CoUf deve conter só dígitos.";
  QTest::newRow("boolean") << "tb8cbo" << QByteArray("CoCbo,NoCbo,InCriticaAna,InCriticaCbo\n223505,Enfermeiro,sim,1\n")
                           << "Linha 2: o campo InCriticaAna deve ser 0 ou 1.";
  QTest::newRow("header") << "tbTrab" << QByteArray("CNPJ\n11222333000181\n") << "Cabeçalho inválido";
  // The explicit length 41 keeps the embedded NUL: 23 bytes of header plus 18 bytes of data line.
  // Without the length, the C-string constructor would stop at the NUL.
  QTest::newRow("NUL in a value") << "PISINDEV" << QByteArray("CoPisPasep,NoEmpregado\n12345678919,JO\0AO\n", 41)
                                  << "Linha 2: o campo NoEmpregado contém um caractere nulo.";
  // A list the critics need cannot be emptied; the catalogue cannot lose a code.
  QTest::newRow("states: header only") << "TbUf" << QByteArray("CoUf,SgUf,NoUf\n") << "A lista não tem nenhuma linha";
  QTest::newRow("municipalities: header only")
      << "tb8MUNIC" << QByteArray("CoMunicipio,NoMunicipio,CoCep,InFaixa\n") << "A lista não tem nenhuma linha";
  QTest::newRow("catalogue: header only")
      << "tb8MSG" << QByteArray("NuMensagem,TpMensagem,TxMensagem\n") << "A lista não tem nenhuma linha";
  QTest::newRow("catalogue: a code missing")
      << "tb8MSG" << QByteArray("NuMensagem,TpMensagem,TxMensagem\n0000,INF,Aceito.\n")
      << "A lista de mensagens está incompleta: faltam 1 mensagens que o "
         "programa usa (0090).";
  // Files that are no list of this program: read as they are, they would be stored garbled or
  // read without end.
  QTest::newRow("Latin-1") << "TbUf" << QByteArray("CoUf,SgUf,NoUf\n35,SP,S\xe3o Paulo\n")
                           << "o arquivo não está em UTF-8";
  QTest::newRow("CR line ends") << "TbUf" << QByteArray("CoUf,SgUf,NoUf\r35,SP,SP\r") << "a linha 1 termina só com CR";
  // 100000 NUL bytes with no line break: the reader stops at 65536 characters instead of reading
  // without end.
  QTest::newRow("no line break") << "tbTrab"
                                 << QByteArray(QByteArray("CoCnpjTrabalhadores\n") + QByteArray(100000, '\0'))
                                 << "o registro da linha 2 passa de 65536 caracteres";
}

void TstRefImport::badLineRefusesWholeFile() {
  QFETCH(QString, table);
  QFETCH(QByteArray, csv);
  QFETCH(QString, error);
  const TableDef& def = *findReferenceTable(table);
  // tb8cbo and tb8MUNIC are not seeded by init, so for them the check is that a refused import
  // creates no table.
  const bool existed = tableExists(db_, table);
  const QStringList before = existed ? contents(db_, def) : QStringList();
  // def.name comes from the definition found above, so the import targets the exact table that was
  // snapshotted.
  const LoadResult r = import(db_, def.name, csv);
  QVERIFY(!r.ok);
  QVERIFY2(r.error.startsWith(error), qPrintable(r.error));
  // The table's existence and its rows must both match the state before the import.
  QCOMPARE(tableExists(db_, table), existed);
  if (existed) QCOMPARE(contents(db_, def), before);
}

void TstRefImport::goodFileReplacesTableAndKeepsIndexes() {
  const LoadResult r = import(db_, "TbUf", "CoUf,SgUf,NoUf\n33,RJ,Rio de Janeiro\n35,SP,São Paulo\n");
  QVERIFY2(r.ok, qPrintable(r.error));
  // r.rows counts the data lines stored, not counting the header.
  QCOMPARE(r.rows, 2);
  QCOMPARE(contents(db_, *findReferenceTable("TbUf")), QStringList({"33|RJ|Rio de Janeiro", "35|SP|São Paulo"}));
  // Dropping and recreating the table loses its secondary index; the import puts it back.
  QVERIFY(indexExists(db_, *findIndex(u"TBUF.XG0")));
  QVERIFY(indexExists(db_, *findIndex(u"TBUF.PX")));
}

// A database that cannot grow (a full disk) failed at some line of a good list, and was told as if
// that line were wrong, in the engine's English.
void TstRefImport::fullDiskIsNoFaultOfTheLine() {
  // Distinct valid PIS numbers: every line is good.
  QByteArray csv = "CoPisPasep,NoEmpregado\n";
  // 20000 distinct valid PIS numbers, far more than three pages can hold.
  for (int n = 0; n < 20000; ++n) csv += paveno::test::pisValido(n).toLatin1() + ",JOSE DA SILVA\n";
  const QStringList before = contents(db_, *findReferenceTable("PISINDEV"));
  QSqlQuery pages = run(db_, QStringLiteral("PRAGMA page_count"));
  QVERIFY(pages.next());
  const int pageCount = pages.value(0).toInt();
  pages.finish();  // a statement left open keeps the tables locked
  // The file may grow by only three pages beyond its current size, so the import runs out of room
  // partway through.
  run(db_, QStringLiteral("PRAGMA max_page_count = %1").arg(pageCount + 3));
  try {
    // A full disk must surface as a StorageError. A returned result, whether ok or refused, means
    // the storage limit was reported as a line problem, and the test fails.
    const LoadResult r = import(db_, "PISINDEV", csv);
    QFAIL(qPrintable(QStringLiteral("not refused by the storage: ") + r.error));
  } catch (const StorageError& e) {
    // The text shown to the user must start with the Portuguese no-space message and stay under
    // 400 characters.
    const QString told = describeFailure(e);
    QVERIFY2(told.startsWith(QStringLiteral("não há espaço livre no disco")), qPrintable(told));
    QVERIFY2(told.size() < 400, qPrintable(told));
  }
  // The page limit is lifted before the comparison, so reading the table back is not limited.
  run(db_, QStringLiteral("PRAGMA max_page_count = 1073741823"));
  // The refused import left the seeded PIS row untouched.
  QCOMPARE(contents(db_, *findReferenceTable("PISINDEV")), before);
}

void TstRefImport::cliRefusesBadFileAndChangesNothing() {
  // Frees connection "t" so the name can be reused below for the folder's reference file.
  cleanup();
  QTemporaryDir tmp;
  const QString data = paveno::test::makeDataDir(tmp.path());
  const QString csv = tmp.filePath(QStringLiteral("trab.csv"));
  QFile f(csv);
  QVERIFY(f.open(QIODevice::WriteOnly));
  f.write("CoCnpjTrabalhadores\n11222333000181\n33768335000103\n11222333000100\n");
  f.close();

  auto cli = [&](const QStringList& args) {
    QProcess p;
    // Runs the built command-line tool on the temporary data folder and returns its exit code
    // together with its UTF-8 standard error.
    p.start(QStringLiteral(PAVENO_BUILD_DIR "/paveno-cli"), QStringList{QStringLiteral("--data"), data} + args);
    p.waitForFinished();
    return std::make_pair(p.exitCode(), QString::fromUtf8(p.readAllStandardError()));
  };
  const auto [code, err] = cli({QStringLiteral("refdata"), QStringLiteral("import"), QStringLiteral("tbTrab"), csv});
  // Exit code 1 is expected for a refused list; the unknown table and the pipe below expect 2.
  QCOMPARE(code, 1);
  QVERIFY2(err.contains(QStringLiteral("Linha 4: CNPJ 11222333000100")), qPrintable(err));

  {
    QSqlDatabase ref = openDatabase(data + QStringLiteral("/referencia.db"), QStringLiteral("t"), true);
    // The table still holds only the CNPJ the data folder was created with.
    QCOMPARE(contents(ref, *findReferenceTable("tbTrab")), QStringList({"52847193004101"}));
  }
  closeDatabase(QStringLiteral("t"));
  QCOMPARE(cli({QStringLiteral("refdata"), QStringLiteral("import"), QStringLiteral("tbNada"), csv}).first, 2);

  // A pipe is no list: refused at once instead of waiting for a writer that never comes.
  const QString fifo = tmp.filePath(QStringLiteral("lista.csv"));
  // A named pipe with no writer; an import that opened it for reading would block.
  QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
  const auto [fifoCode, fifoErr] =
      cli({QStringLiteral("refdata"), QStringLiteral("import"), QStringLiteral("tbTrab"), fifo});
  QCOMPARE(fifoCode, 2);
  QVERIFY2(fifoErr.contains(QStringLiteral("não é um arquivo comum")), qPrintable(fifoErr));
}

// A run killed in the middle of a change leaves the file half changed beside its journal (here
// both are copied while the change is open, which is what a kill leaves); opening it read-only
// rolls the change back instead of failing for good.
void TstRefImport::interruptedChangeRolledBackOnOpening() {
  cleanup();
  QTemporaryDir tmp;
  const QString data = paveno::test::makeDataDir(tmp.path());
  const QString half = data + QStringLiteral("/metade.db");
  const TableDef& munic = *findReferenceTable("tb8MUNIC");
  // The second field of the municipality table is quoted so it can be placed into the UPDATE text.
  const QString column = quoted(QLatin1StringView(munic.fields[1].name));
  QStringList before;
  {
    QSqlDatabase db = openForMaintenance(data + QStringLiteral("/referencia.db"), QStringLiteral("w"));
    before = contents(db, munic);
    // With a one-page cache, the change is written into the file while the transaction is still
    // open, which leaves the file half changed for the copy.
    run(db, QStringLiteral("PRAGMA cache_size = 1"));  // the change spills into the file at once
    run(db, QStringLiteral("BEGIN"));
    // Appends "x" to every row's second field, so any part of the change left behind would show in
    // contents.
    run(db, QStringLiteral("UPDATE \"tb8MUNIC\" SET %1 = %1 || 'x'").arg(column));
    QVERIFY(QFile::copy(data + QStringLiteral("/referencia.db"), half));
    QVERIFY(QFile::copy(data + QStringLiteral("/referencia.db-journal"), half + QStringLiteral("-journal")));
    // Rolling back the original leaves it intact; only the copy carries the interrupted change.
    run(db, QStringLiteral("ROLLBACK"));
  }
  closeDatabase(QStringLiteral("w"));
  // The copied journal must hold data, or the rollback checked below would prove nothing.
  QVERIFY(QFileInfo(half + QStringLiteral("-journal")).size() > 0);
  {
    QSqlDatabase db = openDatabase(half, QStringLiteral("r"), true);
    // Opening the copy must undo the change and return the rows exactly as they were before.
    QCOMPARE(contents(db, munic), before);
  }
  closeDatabase(QStringLiteral("r"));
  // QFileInfo reports size 0 for a missing file too, so this accepts both an emptied journal and a
  // deleted one.
  QVERIFY(!QFileInfo(half + QStringLiteral("-journal")).size());
}

// The reference file is never changed in place: a refused import leaves its bytes as they were,
// a good one replaces it whole, and neither leaves a journal or a copy behind, even where a
// killed import had left its copy.
void TstRefImport::importReplacesTheFileWhole_data() {
  QTest::addColumn<QByteArray>("csv");
  QTest::addColumn<bool>("ok");
  QTest::addColumn<bool>("leftover");  // a copy and journal left by a killed import
  QTest::newRow("refused") << QByteArray("CoCnpjTrabalhadores\n11222333000100\n") << false << false;
  QTest::newRow("good") << QByteArray("CoCnpjTrabalhadores\n11222333000181\n") << true << false;
  QTest::newRow("good after a killed import") << QByteArray("CoCnpjTrabalhadores\n11222333000181\n") << true << true;
}

void TstRefImport::importReplacesTheFileWhole() {
  QFETCH(QByteArray, csv);
  QFETCH(bool, ok);
  QFETCH(bool, leftover);
  cleanup();
  QTemporaryDir tmp;
  const QString data = paveno::test::makeDataDir(tmp.path());
  const QString ref = data + QStringLiteral("/referencia.db");
  // The name of the working copy that the import builds beside the reference file; the leading dot
  // hides it.
  const QString copy = data + QStringLiteral("/.referencia.db.importando");
  // Puts junk in the copy and its journal, the way a killed import would leave them, so the next
  // import must clear them.
  if (leftover) {
    for (const QString& f : {copy, QString(copy + QStringLiteral("-journal"))}) {
      QFile junk(f);
      QVERIFY(junk.open(QIODevice::WriteOnly));
      junk.write("metade");
    }
  }
  QFile file(ref);
  QVERIFY(file.open(QIODevice::ReadOnly));
  // The original bytes are kept so a refused import can be shown to leave the file byte for byte
  // unchanged.
  const QByteArray bytes = file.readAll();
  file.close();
  QBuffer buffer(&csv);
  QVERIFY(buffer.open(QIODevice::ReadOnly));
  const LoadResult r = importReferenceFile(ref, *findReferenceTable("tbTrab"), &buffer);
  QCOMPARE(r.ok, ok);
  // No journal or working copy may remain, hidden files included, whether the import succeeded or
  // not.
  QVERIFY(QDir(data)
              .entryList({QStringLiteral("*journal"), QStringLiteral(".*importando*")}, QDir::Files | QDir::Hidden)
              .isEmpty());
  QVERIFY(file.open(QIODevice::ReadOnly));
  // Only a refusal is compared byte for byte, because a good import replaces the file.
  if (!ok) QCOMPARE(file.readAll(), bytes);
  file.close();
  {
    QSqlDatabase db = openDatabase(ref, QStringLiteral("r"), true);
    QCOMPARE(contents(db, *findReferenceTable("tbTrab")),
             QStringList{ok ? QStringLiteral("11222333000181") : QStringLiteral("52847193004101")});
  }
  closeDatabase(QStringLiteral("r"));
}

void TstRefImport::optionalListMayBeEmptied() {
  // An office without refused PIS numbers, or a catalogue that only grows.
  QVERIFY(import(db_, "PISINDEV", "CoPisPasep,NoEmpregado\n").ok);
  // An extra code 9999 is accepted because 0000 and 0090, the codes the program uses, are still
  // present.
  QVERIFY(import(db_, "tb8MSG", "NuMensagem,TpMensagem,TxMensagem\n0000,INF,A.\n0090,ERR,B.\n9999,INF,C.\n").ok);
}

void TstRefImport::importKeepsPermissions_data() {
  QTest::addColumn<int>("mode");
  QTest::newRow("shared with the group and others") << 0644;
  QTest::newRow("shared with the group") << 0640;
  QTest::newRow("read-only") << 0444;
}

void TstRefImport::importKeepsPermissions() {
  QFETCH(int, mode);
  cleanup();
  QTemporaryDir tmp;
  const QString data = paveno::test::makeDataDir(tmp.path());
  const QString ref = data + QStringLiteral("/referencia.db");
  // The mode is set before the import, so the replacement file must take it over. Even 0444 must
  // survive, since the import replaces the file instead of writing into it.
  QCOMPARE(::chmod(QFile::encodeName(ref).constData(), mode_t(mode)), 0);
  QByteArray csv("CoCnpjTrabalhadores\n11222333000181\n");
  QBuffer buffer(&csv);
  QVERIFY(buffer.open(QIODevice::ReadOnly));
  const LoadResult r = importReferenceFile(ref, *findReferenceTable("tbTrab"), &buffer);
  QVERIFY2(r.ok, qPrintable(r.error));
  struct stat st {};
  QCOMPARE(::stat(QFile::encodeName(ref).constData(), &st), 0);
  // Masking with 07777 drops the file-type bits, so a regular file with mode 0100644 compares as
  // 0644.
  QCOMPARE(int(st.st_mode & 07777), mode);
}

QTEST_GUILESS_MAIN(TstRefImport)
#include "tst_refimport.moc"
