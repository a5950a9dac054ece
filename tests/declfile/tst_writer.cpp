// The writer against real tables and fake media: golden records, defaults and casing, the date
// columns of the responsible record, splitting over files, the medium questions, protocol
// tables, interruption and clean-up.
#include "analysis/analiseestrutura.h"
#include "base/sharedvalues.h"
#include "declfile/layout.h"
#include "declfile/protocoltables.h"
#include "declfile/writer.h"
#include "platform/filehash.h"
#include "platform/oscode.h"
#include "platform/stagedfile.h"
#include "store/database.h"
#include "store/referencedata.h"
#include "store/schema.h"
#include "store/tabledef.h"
#include "support/fakemedium.h"
#include "support/scriptedinteraction.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

using namespace paveno;
using declfile::RecordingRequest;
using declfile::RecordingResult;

namespace {

using Values = QHash<QString, QString>;

// Both keys are plain 14-digit strings. kCnpj owns the responsible record and most establishments.
// kCnpj2 serves as a second establishment in staging and as a key that is absent from the table.
const QString kCnpj = QStringLiteral("11222333000181");
const QString kCnpj2 = QStringLiteral("44555666000107");

// A user at the drive: every "insert diskette" prompt gets a fresh empty folder and OK; other
// questions are answered from the script.
struct DisketteUser : test::ScriptedInteraction {
  // Set by the test before the run. Each prompt it answers moves this medium's folder to the next
  // fresh one.
  test::FakeMedium* medium = nullptr;
  // Parent folder for the fresh folders, named disk1, disk2 and so on. The tests create disk0
  // themselves as the first medium.
  QString root;
  // Counts the prompts answered. A run that writes n files on diskettes asks n-1 times, and once
  // more when the first diskette is refused.
  int inserted = 0;
  QString showOkCancel(app::DialogKind kind, const QString& text) override {
    // Only prompts starting with the insert text are handled here. Every other question, including
    // confirmations and the interrupt question, takes the scripted answers in order.
    if (!text.startsWith(QStringLiteral("Insira o disquete"))) return ScriptedInteraction::showOkCancel(kind, text);
    // The base class is bypassed for this prompt, so the prompt is appended to shown here. Tests
    // can then check its text and position among the other dialogs.
    shown.append({kind, text});
    // The pre-increment makes the first prompt switch to disk1. This matches the "# n" numbering
    // checked in boundaryRules.
    medium->current = root + QStringLiteral("/disk") + QString::number(++inserted);
    QDir().mkpath(medium->current);
    return app::kMrOk;
  }
};

// Splits a written file into layout lines by cutting every 552 bytes, with no search for line
// ends. A file whose size is not a multiple of 552 yields a short last entry. A file that cannot
// be opened yields an empty list, so a missing file shows up as a size mismatch.
QList<QByteArray> readLines(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return {};
  const QByteArray all = f.readAll();
  QList<QByteArray> lines;
  // Example: a 1656-byte file gives three lines, starting at offsets 0, 552 and 1104.
  for (qsizetype i = 0; i < all.size(); i += 552) lines << all.mid(i, 552);
  return lines;
}

// Columns as the layout numbers them (1-based), from a 552-byte line.
QByteArray cols(const QByteArray& line, int position, int width) { return line.mid(position - 1, width); }

// Lists the record type of each line, read from the byte at index 22, which is layout column 23. A
// file written as header, establishment, link, trailer reads back as 0, 1, 2, 9.
QStringList recordTypes(const QString& path) {
  QStringList types;
  for (const QByteArray& l : readLines(path)) types << QString(QLatin1Char(l.at(22)));
  return types;
}

}  // namespace

// Every slot runs against a fresh temporary data folder and database connection, set up in init
// and torn down in cleanup. The slots seed the declaration or staging tables through the private
// helpers, then call the writer through record or directly. They inspect the written files byte by
// byte, the dialogs the scripted interaction saw, and the protocol tables.
class TstWriter : public QObject {
  Q_OBJECT
 private slots:
  void init();
  void cleanup();
  void oneEstablishmentWithoutLinks();
  void fieldsFollowTheLayout();
  void defaults();
  void upperCasesAsciiOnly();
  void controlCharactersWrittenAsSpaces_data();
  void controlCharactersWrittenAsSpaces();
  void dateColumns_data();
  void dateColumns();
  void fromStagingWithoutList();
  void hardDiskSplit();
  void boundaryRules_data();
  void boundaryRules();
  void disketteWithOtherFiles();
  void overwriteQuestion_data();
  void overwriteQuestion();
  void overwriteKeepsTheOldSetUntilTheNewOneIsWhole();
  void transmittedFileMovesToNextNumber();
  void capacityBelowMinimum();
  void missingEstablishment();
  void interruption_data();
  void interruption();
  void noEstablishments();
  void finalNameOnlyOnceHashed();
  void fileOfAnotherRun_data();
  void fileOfAnotherRun();
  void othersAtTheTemporaryNames_data();
  void othersAtTheTemporaryNames();
  void setTakesItsNamesTogether_data();
  void setTakesItsNamesTogether();
  void failureNamesFileAndCause_data();
  void failureNamesFileAndCause();
  void databaseErrorCleansUp();

 private:
  void insert(const store::TableDef& table, const Values& values);
  void addResponsible(const store::TableDef& table, const Values& extra = {});
  void addEstablishment(const QString& cnpj, const QString& prefix, bool withLinks, const Values& extra = {},
                        const store::TableDef& table = store::bd8Emp());
  void addLinks(const QString& cnpj, const QString& prefix, int count, const Values& extra = {},
                const store::TableDef& table = store::bd8Vinc());
  // Builds the selection list the writer reads when not working from staging. Each key is prefixed
  // with the year 2008 and marked selected.
  static QList<declfile::EstablishmentItem> items(const QStringList& keys);
  // Wraps the writer call with fixed generation date and time stamp defaults. Golden columns such
  // as the header dates and the te8ProID time therefore stay stable across runs.
  RecordingResult record(platform::Medium& medium, app::Interaction& ui, RecordingRequest request = {});
  // True only when both protocol tables exist. Tests use its negation to show that a failed or
  // interrupted run left no protocol behind.
  bool protocolTablesExist();
  // Expected path of the first file: year, establishment key, file number 01 and the letter G.
  // dateColumns shows R in this place for a rectification.
  QString firstFile() const { return out_ + QStringLiteral("/Vetu2008_") + kCnpj + QStringLiteral("0101G.dec"); }

  QTemporaryDir* tmp_ = nullptr;
  QSqlDatabase db_;
  QString data_;
  QString out_;
  // Incremented by each init, so every test opens its database under a connection name not used by
  // the test before it.
  int connection_ = 0;
};

// Each test gets its own temporary folder, so files and the database never carry over between
// slots.
void TstWriter::init() {
  tmp_ = new QTemporaryDir;
  QVERIFY(tmp_->isValid());
  // The database lives in the data folder that test::makeDataDir prepares under the temporary
  // path. The reference database used by controlCharactersWrittenAsSpaces is read from the same
  // folder.
  data_ = test::makeDataDir(tmp_->path());
  db_ = store::openDatabase(data_ + QStringLiteral("/paveno.db"), QStringLiteral("tst_writer_%1").arg(++connection_),
                            false);
  // Only the path is computed here. Tests that need the folder before the run create it themselves
  // with mkpath.
  out_ = tmp_->filePath(QStringLiteral("Transmite"));
}

void TstWriter::cleanup() {
  // The name is kept because db_ is reset on the next line. The member handle is released before
  // the connection is closed by name, so no copy of it is still held at that moment.
  const QString name = db_.connectionName();
  db_ = QSqlDatabase();
  store::closeDatabase(name);
  // Deleting the QTemporaryDir removes the folder with the database and every file the test wrote.
  delete tmp_;
  tmp_ = nullptr;
}

void TstWriter::insert(const store::TableDef& table, const Values& values) {
  // Starts from the table's blank row, so any column not named in values keeps its blank value.
  // That is what defaults relies on.
  QVariantList row = store::blankRow(table);
  for (auto it = values.begin(); it != values.end(); ++it) {
    const int i = table.indexOf(it.key());
    // An unknown column name fails the test with that name as the message. QVERIFY2 returns from
    // this helper only, so the row is then not inserted.
    QVERIFY2(i >= 0, qPrintable(it.key()));
    row[i] = it.value();
  }
  store::run(db_, store::insertSql(table), row);
}

void TstWriter::addResponsible(const store::TableDef& table, const Values& extra) {
  // Golden responsible values: the owner key, an inscription type, a name, a CPF and a 22-digit
  // answer. oneEstablishmentWithoutLinks finds the 22 digits again in trailer columns 38 to 59.
  Values v{{"CoCgcCeiResponsavel", kCnpj},
           {"InInscrResponsavel", "1"},
           {"NoResponsavelArquivo", "ESCRITORIO CONTABIL"},
           {"CoCpfResponsavel", "12345678909"},
           {"NuRespostaPesquisa", "1234567890123456789012"}};
  // Extra values replace the defaults key by key, so a test can override one field and keep the
  // rest.
  for (auto it = extra.begin(); it != extra.end(); ++it) v.insert(it.key(), it.value());
  insert(table, v);
}

void TstWriter::addEstablishment(const QString& cnpj, const QString& prefix, bool withLinks, const Values& extra,
                                 const store::TableDef& table) {
  // InVetuNegEstabelecimento is "0" for an establishment with links and "1" for one declared
  // without. fromStagingWithoutList shows that links of a "1" establishment are skipped.
  Values v{{"AnBase", "2008"},
           {"CoCgcCeiEstabelecimento", cnpj},
           {"NuPrefixoEstabelecimento", prefix},
           {"NoRazaoEstabelecimento", "EMPRESA " + prefix},
           {"InInscrEstabelecimento", "1"},
           {"InVetuNegEstabelecimento", withLinks ? "0" : "1"}};
  for (auto it = extra.begin(); it != extra.end(); ++it) v.insert(it.key(), it.value());
  insert(table, v);
}

void TstWriter::addLinks(const QString& cnpj, const QString& prefix, int count, const Values& extra,
                         const store::TableDef& table) {
  // All rows go in under one transaction with one prepared statement. Inserting 5000 links in
  // hardDiskSplit one by one through insert would be far slower.
  store::Transaction tx(db_);
  QSqlQuery q(db_);
  QVERIFY(q.prepare(store::insertSql(table)));
  // Resolves a column name to its index in the table definition. The fixed columns below assume
  // the table has them.
  const auto at = [&table](const char* f) { return table.indexOf(f); };
  for (int i = 0; i < count; ++i) {
    QVariantList row = store::blankRow(table);
    row[at("AnBase")] = QStringLiteral("2008");
    row[at("CoCgcCeiEstabelecimento")] = cnpj;
    row[at("NuPrefixoEstabelecimento")] = prefix;
    // Gives each link a distinct 11-character PIS: "1" plus the index padded to ten digits. For
    // example, i = 7 gives 10000000007.
    row[at("CoPisPasepEmpregado")] = QStringLiteral("1%1").arg(i, 10, 10, QLatin1Char('0'));
    row[at("DaAdmissaoEmpregado")] = QStringLiteral("01012005");
    // The index in the name lets tests find a particular link in the output. hardDiskSplit expects
    // "EMPREGADO 4993" as the first link of the second file.
    row[at("NoEmpregado")] = QStringLiteral("EMPREGADO %1").arg(i);
    // A six-digit sequence per link, so i = 42 gives 000042.
    row[at("NuSequencialRegistro")] = QStringLiteral("%1").arg(i, 6, 10, QLatin1Char('0'));
    // Extra values are applied after the fixed ones and can override them.
    for (auto it = extra.begin(); it != extra.end(); ++it) row[table.indexOf(it.key())] = it.value();
    // Binds by position, which works because blankRow and insertSql follow the same column order
    // of the table definition.
    for (int c = 0; c < row.size(); ++c) q.bindValue(c, row[c]);
    QVERIFY(q.exec());
  }
  tx.commit();
}

QList<declfile::EstablishmentItem> TstWriter::items(const QStringList& keys) {
  QList<declfile::EstablishmentItem> list;
  // For example, key "1122233300018101" becomes the item "20081122233300018101", selected.
  for (const QString& k : keys) list << declfile::EstablishmentItem{QStringLiteral("2008") + k, true};
  return list;
}

RecordingResult TstWriter::record(platform::Medium& medium, app::Interaction& ui, RecordingRequest request) {
  // An empty generation date or time stamp is filled with a fixed value. dateColumns calls the
  // writer directly because it needs the empty date to reach the writer unchanged.
  if (request.generationDate.isEmpty()) request.generationDate = QStringLiteral("15012009");
  if (request.timeStamp.isEmpty()) request.timeStamp = QStringLiteral("101500");
  return declfile::GravarDeclaracao(db_, medium, ui, request);
}

bool TstWriter::protocolTablesExist() {
  // te8ProID holds one row per file and te8ProES one row per establishment and file, as
  // hardDiskSplit reads them.
  return store::tableExists(db_, QStringLiteral("te8ProID")) && store::tableExists(db_, QStringLiteral("te8ProES"));
}

void TstWriter::oneEstablishmentWithoutLinks() {
  addResponsible(store::bd8Resp());
  addEstablishment(kCnpj, QStringLiteral("01"), false);
  // A folder medium on C writes straight into out_. No diskette prompts arise, so ui.shown must
  // stay empty.
  platform::FolderMedium medium(QLatin1Char('C'), out_, true);
  test::ScriptedInteraction ui;
  RecordingRequest req;
  req.establishments = items({kCnpj + QStringLiteral("01")});
  const RecordingResult r = record(medium, ui, req);
  QVERIFY(r.ok());
  // The run asked nothing: no overwrite, capacity or insert-diskette dialog.
  QVERIFY(ui.shown.isEmpty());
  QCOMPARE(r.files, QStringList{QDir::cleanPath(firstFile())});
  // lastName is the file name without folder and extension.
  QCOMPARE(r.lastName, QStringLiteral("Vetu2008_") + kCnpj + QStringLiteral("0101G"));
  QCOMPARE(r.filesWritten, 1);
  QCOMPARE(QDir::cleanPath(r.lastPath), r.files.first());
  QVERIFY(!r.moreThanOneFile);
  // One establishment and no links give a progress total of 1, reached at the end.
  QCOMPARE(ui.lastPosition, qint64(1));
  QCOMPARE(ui.lastTotal, qint64(1));

  const QList<QByteArray> lines = readLines(firstFile());
  // The three lines are header, establishment and trailer, since the establishment is declared
  // without links.
  QCOMPARE(lines.size(), 3);
  for (const QByteArray& l : lines) {
    QCOMPARE(l.size(), 552);
    QVERIFY(l.endsWith("\r\n"));
    // Only columns 551 and 552 hold the line end. No CR or LF may appear inside the 550 data
    // bytes, or a reader splitting on line ends would see more lines.
    QVERIFY(!l.left(550).contains('\r') && !l.left(550).contains('\n'));
    // Every record type repeats the establishment key, CNPJ plus prefix, in columns 7 to 22.
    QCOMPARE(cols(l, 7, 16), (kCnpj + QStringLiteral("01")).toLatin1());
  }
  // Columns 1 to 6 number the lines of a file from 000001 upward.
  QCOMPARE(cols(lines[0], 1, 6), QByteArray("000001"));
  QCOMPARE(cols(lines[1], 1, 6), QByteArray("000002"));
  QCOMPARE(cols(lines[2], 1, 6), QByteArray("000003"));
  QCOMPARE(cols(lines[0], 23, 2), QByteArray("01"));
  // Header columns 223 to 239: a one-character flag "2" for a declaration that is not a
  // rectification, an empty rectification date as zeros, and the generation date passed through
  // record.
  QCOMPARE(cols(lines[0], 223, 17), QByteArray("2"
                                               "00000000"
                                               "15012009"));
  // CREA columns 372 to 383 are zeros when the request gives none.
  QCOMPARE(cols(lines[0], 372, 12), QByteArray("000000000000"));
  QCOMPARE(cols(lines[0], 384, 5), QByteArray("V0204"));
  QCOMPARE(cols(lines[0], 404, 4), QByteArray("0550"));
  QCOMPARE(cols(lines[0], 337, 24), QByteArray(24, ' '));
  QCOMPARE(cols(lines[0], 408, 143), QByteArray(143, ' '));
  QCOMPARE(cols(lines[1], 23, 1), QByteArray("1"));
  QCOMPARE(cols(lines[1], 280, 1), QByteArray("1"));
  QCOMPARE(cols(lines[1], 295, 4), QByteArray("2008"));
  // The trailer, checked column by column below.
  const QByteArray& t = lines[2];
  // Record type 9, followed by the counts of establishments (000001) and links (000000) in this
  // file.
  QCOMPARE(cols(t, 23, 13), QByteArray("9"
                                       "000001"
                                       "000000"));
  // Column 36 carries the platform code and column 37 carries "1" for a run not from staging.
  // dateColumns shows "2" there for staging.
  QCOMPARE(cols(t, 36, 2), (platform::currentOsCode() + QStringLiteral("1")).toLatin1());
  QCOMPARE(cols(t, 38, 22), QByteArray("1234567890123456789012"));
  QCOMPARE(cols(t, 60, 459), QByteArray(459, ' '));
  // The last 32 data columns hold the file's hash, and fileHashMatches recomputes it over the
  // written file.
  QCOMPARE(cols(t, 519, 32), *platform::hashFileGenerate(firstFile()));
  QVERIFY(platform::fileHashMatches(firstFile()));

  // The run leaves one te8ProID row per file, holding the file number, owner, counts, generation
  // date, time stamp and rectification flag.
  QSqlQuery id = store::run(db_, QStringLiteral("select NuDisquete, CoCgcCeiEstabelecimento, NuEstabelecimentos, "
                                                "NuVinculos, DaGeracao, HoSenha, InRetificacao from te8ProID"));
  QVERIFY(id.next());
  QCOMPARE(id.value(0).toString(), QStringLiteral("01"));
  QCOMPARE(id.value(1).toString(), kCnpj);
  QCOMPARE(id.value(2).toString(), QStringLiteral("000001"));
  QCOMPARE(id.value(3).toString(), QStringLiteral("000000"));
  QCOMPARE(id.value(4).toString(), QStringLiteral("15012009"));
  QCOMPARE(id.value(5).toString(), QStringLiteral("101500"));
  QCOMPARE(id.value(6).toInt(), 0);
  // Exactly one row, because one file was written.
  QVERIFY(!id.next());
}

// Every field the layout takes from a table lands at its columns, whatever the value: each
// field gets a value of its own width that no other field has.
void TstWriter::fieldsFollowTheLayout() {
  // One hash of column values per table. The trailer's fields are looked up in the responsible
  // hash, as byType[3] shows.
  Values resp, emp, link;
  // Index 3 serves the trailer. The other record types index by int(layout->type), so this test
  // depends on those values lying in 0 to 2.
  QHash<QString, QString>* byType[] = {&resp, &emp, &link, &resp};
  int n = 0;
  // Each call makes a value of exactly the given width. It is "k", a three-digit counter, then
  // letters chosen from the length and the counter, cut to width. Example: first call, width 6:
  // "k001", then 'f' at size 4, then 'g' at size 5, giving "k001fg".
  auto distinct = [&n](int width) {
    QString v = QStringLiteral("k%1").arg(++n, 3, 10, QLatin1Char('0'));
    while (v.size() < width) v += QChar(char16_t(u'a' + (v.size() + n) % 26));
    return v.left(width);
  };
  for (const declfile::RecordLayout* layout : declfile::recordLayouts()) {
    for (const declfile::LayoutField& f : layout->fields) {
      // Only table-sourced fields of width 2 or more get values. One-character fields are left to
      // the defaults seeded by the helpers.
      if (f.source != declfile::Source::Field || f.width < 2) continue;
      // The key fields are skipped because the helpers set them to join the three tables.
      // Overriding them would break the join between establishment and link.
      if (f.field == QLatin1String("CoCgcCeiEstabelecimento") || f.field == QLatin1String("NuPrefixoEstabelecimento"))
        continue;
      byType[layout->type == declfile::RecordType::Trailer ? 3 : int(layout->type)]->insert(f.field, distinct(f.width));
    }
  }
  addResponsible(store::bd8Resp(), resp);
  // Forced back to "0" after the loop, so the establishment still counts as having links and its
  // one link is written.
  emp.insert(QStringLiteral("InVetuNegEstabelecimento"), QStringLiteral("0"));
  addEstablishment(kCnpj, QStringLiteral("01"), true, emp);
  addLinks(kCnpj, QStringLiteral("01"), 1, link);
  platform::FolderMedium medium(QLatin1Char('C'), out_, true);
  test::ScriptedInteraction ui;
  RecordingRequest req;
  req.establishments = items({kCnpj + QStringLiteral("01")});
  QVERIFY(record(medium, ui, req).ok());
  const QList<QByteArray> lines = readLines(firstFile());
  // Four lines: header, establishment, link and trailer, matching the four slots of lineOf.
  QCOMPARE(lines.size(), 4);
  const QByteArray* lineOf[] = {&lines[0], &lines[1], &lines[2], &lines[3]};
  for (const declfile::RecordLayout* layout : declfile::recordLayouts()) {
    const int index = layout->type == declfile::RecordType::Trailer ? 3 : int(layout->type);
    for (const declfile::LayoutField& f : layout->fields) {
      if (f.source != declfile::Source::Field || !byType[index]->contains(f.field)) continue;
      // Values hold lowercase letters, so comparing with the uppercased value also checks that the
      // writer uppercases table text.
      const QByteArray expected = byType[index]->value(f.field).toUpper().toLatin1();
      QVERIFY2(cols(*lineOf[index], f.position, f.width) == expected,
               qPrintable(QStringLiteral("type %1 column %2 (%3)").arg(index).arg(f.position).arg(f.field)));
    }
  }
}

// Empty values: the layout's defaults where it has them, spaces elsewhere.
void TstWriter::defaults() {
  addResponsible(store::bd8Resp());
  // The value is stored with spaces around it. Column 332 shows that the writer trims it to "1".
  addEstablishment(kCnpj, QStringLiteral("01"), true, {{"InEncerramentoAtividade", " 1 "}});
  addLinks(kCnpj, QStringLiteral("01"), 1);
  platform::FolderMedium medium(QLatin1Char('C'), out_, true);
  test::ScriptedInteraction ui;
  RecordingRequest req;
  req.establishments = items({kCnpj + QStringLiteral("01")});
  QVERIFY(record(medium, ui, req).ok());
  const QList<QByteArray> lines = readLines(firstFile());
  QCOMPARE(lines.size(), 4);
  const QByteArray& e = lines[1];
  const QByteArray& v = lines[2];
  const QByteArray zeros14(14, '0'), zeros8(8, '0');
  // A blank source value is written as spaces when the layout has no default for the field, as
  // here.
  QCOMPARE(cols(e, 281, 14), QByteArray(14, ' '));  // the linked CEI has no default
  QCOMPARE(cols(e, 302, 12), QByteArray(12, '0'));
  QCOMPARE(cols(e, 314, 18), QByteArray(18, '0'));
  QCOMPARE(cols(e, 332, 1), QByteArray("1"));  // "1" after trimming
  QCOMPARE(cols(e, 333, 8), zeros8);
  // Four repeated groups of a 14-digit and an 8-digit field, each filled with zeros when empty.
  for (int p : {341, 363, 385, 407}) {
    QCOMPARE(cols(e, p, 14), zeros14);
    QCOMPARE(cols(e, p + 14, 8), zeros8);
  }
  QCOMPARE(cols(e, 429, 1), QByteArray(" "));
  QCOMPARE(cols(e, 430, 1), QByteArray("2"));
  QCOMPARE(cols(e, 431, 14), zeros14);
  QCOMPARE(cols(e, 445, 1), QByteArray("2"));
  QCOMPARE(cols(e, 539, 12), QByteArray(12, ' '));

  // The link line repeats the establishment key and carries its record type "2" in column 23.
  QCOMPARE(cols(v, 7, 17), (kCnpj + QStringLiteral("012")).toLatin1());
  QCOMPARE(cols(v, 122, 5), QByteArray("00000"));
  QCOMPARE(cols(v, 292, 1), QByteArray("9"));
  QCOMPARE(cols(v, 293, 1), QByteArray(" "));
  QCOMPARE(cols(v, 294, 1), QByteArray("0"));
  for (int p : {385, 407, 429, 451, 473}) QCOMPARE(cols(v, p, 14), zeros14);
  QCOMPARE(cols(v, 421, 8), zeros8);  // only the second associative amount has a default
  // These amount fields have no default and stay blank when their value is empty.
  for (int p : {399, 443, 465, 487}) QCOMPARE(cols(v, p, 8), QByteArray(8, ' '));
  QCOMPARE(cols(v, 495, 7), QByteArray("0000000"));
  QCOMPARE(cols(v, 502, 36), QByteArray(36, '0'));
  QCOMPARE(cols(v, 136, 9), QByteArray(9, ' '));  // amounts are written as stored
}

void TstWriter::upperCasesAsciiOnly() {
  // Lowercase ASCII in an address, checked below in uppercase.
  addResponsible(store::bd8Resp(), {{"TxEMailRespArquivo", "contato@escritorio.com.br"}});
  addEstablishment(kCnpj, QStringLiteral("01"), true, {{"NoRazaoEstabelecimento", "Padaria São João"}});
  addLinks(kCnpj, QStringLiteral("01"), 1, {{"NoEmpregado", "joão da conceição"}});
  platform::FolderMedium medium(QLatin1Char('C'), out_, true);
  test::ScriptedInteraction ui;
  RecordingRequest req;
  req.establishments = items({kCnpj + QStringLiteral("01")});
  QVERIFY(record(medium, ui, req).ok());
  const QList<QByteArray> lines = readLines(firstFile());
  QCOMPARE(cols(lines[0], 240, 25), QByteArray("CONTATO@ESCRITORIO.COM.BR"));
  // ASCII letters are uppercased, while the accented letters stay lowercase and are written as one
  // Latin-1 byte each.
  QCOMPARE(cols(lines[1], 24, 16), QByteArray("PADARIA S\xE3O JO\xE3O"));
  QCOMPARE(cols(lines[2], 35, 17), QByteArray("JO\xE3O DA CONCEI\xE7\xE3O"));
  // Single-byte output keeps the line at 552 bytes even with accented names.
  QCOMPARE(lines[2].size(), 552);
}

// A name holding a line break, TAB, NUL or another control character (an analysed file can
// bring NUL and TAB into the tables) is written with spaces in their place, so the file keeps
// its lines and the program's own analyser accepts it.
void TstWriter::controlCharactersWrittenAsSpaces_data() {
  // Selects which of the first three records carries the test name.
  QTest::addColumn<int>("line");      // 0 responsible, 1 establishment, 2 link
  QTest::addColumn<int>("position");  // first column of the name
  QTest::addColumn<QString>("name");
  // CR LF in the middle of a name, which would split a line if written as is.
  const QString crlf = QStringLiteral("JOAO\r\nSILVA");
  const QString tab = QStringLiteral("JOAO\tSILVA");
  const QString nul = QStringLiteral("JOAO") + QChar(0) + QStringLiteral("SILVA");
  const QString del = QStringLiteral("JOAO") + QChar(0x7F) + QStringLiteral("SILVA");
  // A C1 control character. As one Latin-1 byte it passes the 0x20 check below, so the name
  // comparison is what shows it became a space.
  const QString c1 = QStringLiteral("JOAO") + QChar(0x85) + QStringLiteral("SILVA");
  QTest::newRow("link, CR LF") << 2 << 35 << crlf;
  QTest::newRow("link, TAB") << 2 << 35 << tab;
  QTest::newRow("link, NUL") << 2 << 35 << nul;
  QTest::newRow("link, DEL") << 2 << 35 << del;
  QTest::newRow("link, C1 line break") << 2 << 35 << c1;
  QTest::newRow("establishment, CR LF") << 1 << 24 << crlf;
  QTest::newRow("responsible, NUL") << 0 << 40 << nul;
}

void TstWriter::controlCharactersWrittenAsSpaces() {
  QFETCH(int, line);
  QFETCH(int, position);
  QFETCH(QString, name);
  // Only the record chosen by the row gets the test name. The others keep the helpers' defaults.
  addResponsible(store::bd8Resp(), line == 0 ? Values{{"NoResponsavelArquivo", name}} : Values{});
  addEstablishment(kCnpj, QStringLiteral("01"), true, line == 1 ? Values{{"NoRazaoEstabelecimento", name}} : Values{});
  addLinks(kCnpj, QStringLiteral("01"), 1, line == 2 ? Values{{"NoEmpregado", name}} : Values{});
  platform::FolderMedium medium(QLatin1Char('C'), out_, true);
  test::ScriptedInteraction ui;
  RecordingRequest req;
  req.establishments = items({kCnpj + QStringLiteral("01")});
  QVERIFY(record(medium, ui, req).ok());

  const QList<QByteArray> lines = readLines(firstFile());
  QCOMPARE(lines.size(), 4);
  for (const QByteArray& l : lines) {
    QVERIFY(l.endsWith("\r\n"));
    // Every data byte must be printable: nothing below 0x20 and not 0x7F.
    for (const char c : l.left(550)) QVERIFY2(static_cast<unsigned char>(c) >= 0x20 && c != 0x7F, l.constData());
  }
  // Each control character counts as one character and becomes one space. "JOAO\r\nSILVA" has 11
  // characters, so 11 - 9 = 2 spaces stand between JOAO and SILVA, and TAB gives 1.
  QCOMPARE(cols(lines[line], position, int(name.size())),
           QByteArray(QByteArray("JOAO") + QByteArray(name.size() - 9, ' ') + "SILVA"));

  // The reference data is loaded into memory inside the block. The database handle there is gone
  // before its connection is closed by name on the line after the block.
  std::unique_ptr<store::MemoryReference> ref;
  {
    QSqlDatabase refDb =
        store::openDatabase(data_ + QStringLiteral("/referencia.db"), QStringLiteral("tst_writer_ref"), true);
    ref = store::MemoryReference::load(refDb);
  }
  store::closeDatabase(QStringLiteral("tst_writer_ref"));
  test::ScriptedInteraction quiet;
  analysis::TAnaliseEstrutura analyser(db_, *ref, quiet);
  // The written file is fed back into the program's analyser for the year 2008 against the same
  // database and data folder.
  const analysis::Analise a = analyser.Analisar(firstFile(), QStringLiteral("2008"), false, data_);
  QCOMPARE(a.resultado, int(analysis::kSucesso));
  // The analyser must count the single link, so the cleaned name did not break the link line.
  QCOMPARE(a.vinculos, 1);
}

void TstWriter::dateColumns_data() {
  QTest::addColumn<bool>("staging");
  QTest::addColumn<bool>("rectification");
  QTest::addColumn<QString>("stagedRect");
  QTest::addColumn<QString>("stagedGen");
  QTest::addColumn<QString>("given");
  // Header columns 223 to 239: the rectification flag, the rectification date, then the generation
  // date.
  QTest::addColumn<QString>("expected");  // columns 223 to 239
  // Not staging and not rectifying: the staged dates are ignored, the rectification date is zeros,
  // and the given date is the generation date.
  QTest::newRow("declaration") << false << false << "01022009"
                               << "02022009"
                               << "15012009"
                               << "2"
                                  "00000000"
                                  "15012009";
  QTest::newRow("declaration, no date") << false << false << ""
                                        << ""
                                        << ""
                                        << "2"
                                           "00000000"
                                           "00000000";
  QTest::newRow("staged, not rectifying") << true << false << "01022009"
                                          << "02022009"
                                          << "15012009"
                                          << "2"
                                             "01022009"
                                             "02022009";
  // Staging without rectification copies the staged dates unchanged, blanks included, even when a
  // date is given.
  QTest::newRow("staged, blank dates kept") << true << false << ""
                                            << ""
                                            << "15012009"
                                            << "2"
                                               "        "
                                               "        ";
  // Rectifying outside staging writes the given date in both date fields.
  QTest::newRow("rectifying") << false << true << "01022009"
                              << "02022009"
                              << "15012009"
                              << "1"
                                 "15012009"
                                 "15012009";
  QTest::newRow("rectifying, no date") << false << true << ""
                                       << ""
                                       << ""
                                       << "1"
                                          "00000000"
                                          "00000000";
  QTest::newRow("staged rectification") << true << true << "01022009"
                                        << "02022009"
                                        << "15012009"
                                        << "1"
                                           "01022009"
                                           "02022009";
  // A staged rectification with blank staged dates falls back to the given date for both, unlike
  // the non-rectifying staged row above.
  QTest::newRow("staged rectification, blanks") << true << true << " "
                                                << ""
                                                << "15012009"
                                                << "1"
                                                   "15012009"
                                                   "15012009";
  // With nothing staged and nothing given, both dates are zeros.
  QTest::newRow("staged rectification, nothing") << true << true << ""
                                                 << ""
                                                 << ""
                                                 << "1"
                                                    "00000000"
                                                    "00000000";
}

// The responsible record's date columns for each combination of staging and rectification.
// A rectification reads the responsible and the links from staging; a rectification not from
// staging takes its establishments from the declaration table through the list.
void TstWriter::dateColumns() {
  QFETCH(bool, staging);
  QFETCH(bool, rectification);
  QFETCH(QString, stagedRect);
  QFETCH(QString, stagedGen);
  QFETCH(QString, given);
  QFETCH(QString, expected);
  // The declaration table's responsible holds dates that no row expects. They must never reach the
  // header.
  addResponsible(store::bd8Resp(), {{"DaRetificacao", "09099999"}, {"DaGeracao", "09099999"}});
  addResponsible(store::te8Resp(), {{"DaRetificacao", stagedRect}, {"DaGeracao", stagedGen}});
  addEstablishment(kCnpj, QStringLiteral("01"), false);
  // The same establishment sits in both the declaration and the staging tables, so either source
  // yields a three-line file.
  addEstablishment(kCnpj, QStringLiteral("01"), false, {}, store::te8Emp());
  platform::FolderMedium medium(QLatin1Char('C'), out_, true);
  test::ScriptedInteraction ui;
  RecordingRequest req;
  req.fromStaging = staging;
  req.rectification = rectification;
  req.generationDate = given;
  req.timeStamp = QStringLiteral("101500");
  // A rectification carries a non-zero CREA that must appear in columns 372 to 383.
  req.crea = rectification ? QStringLiteral("123456789012") : QStringLiteral("000000000000");
  if (!staging) req.establishments = items({kCnpj + QStringLiteral("01")});
  // Called directly, not through record, so an empty given date reaches the writer as empty.
  const RecordingResult r = declfile::GravarDeclaracao(db_, medium, ui, req);
  QVERIFY(r.ok());
  QVERIFY(r.lastName.endsWith(rectification ? QLatin1Char('R') : QLatin1Char('G')));
  const QList<QByteArray> lines = readLines(r.lastPath);
  QCOMPARE(lines.size(), 3);
  QCOMPARE(QString::fromLatin1(cols(lines[0], 223, 17)), expected);
  QCOMPARE(cols(lines[0], 372, 12), req.crea.toLatin1());
  // Trailer column 37 tells a staging run ("2") from a declaration run ("1").
  QCOMPARE(cols(lines[2], 37, 1), QByteArray(staging ? "2" : "1"));
}

void TstWriter::fromStagingWithoutList() {
  addResponsible(store::te8Resp());
  // Staging establishments are inserted in this order. The writer follows table order here, as
  // lastName shows.
  addEstablishment(kCnpj2, QStringLiteral("03"), true, {}, store::te8Emp());
  addEstablishment(kCnpj, QStringLiteral("01"), false, {}, store::te8Emp());
  addLinks(kCnpj2, QStringLiteral("03"), 3, {}, store::te8Vinc());
  addLinks(kCnpj, QStringLiteral("01"), 2, {},
           store::te8Vinc());  // declared without links: skipped
  // Links of the declaration tables must not leak into a staging run.
  addEstablishment(kCnpj2, QStringLiteral("03"), true);
  // Five declaration-table links under the same key. The expected three link lines show they are
  // not read.
  addLinks(kCnpj2, QStringLiteral("03"), 5);
  platform::FolderMedium medium(QLatin1Char('C'), out_, true);
  test::ScriptedInteraction ui;
  RecordingRequest req;
  req.fromStaging = true;
  const RecordingResult r = record(medium, ui, req);
  QVERIFY(r.ok());
  QCOMPARE(r.lastName,
           QStringLiteral("Vetu2008_") + kCnpj2 + QStringLiteral("0301G"));  // table order
  // Establishment 03 with its three staged links, then 01 without links, then the trailer.
  QCOMPARE(recordTypes(r.lastPath), (QStringList{"0", "1", "2", "2", "2", "1", "9"}));
  // The progress total counts establishment and link rows: 2 + 3 = 5.
  QCOMPARE(ui.lastTotal, qint64(5));
  QCOMPARE(ui.lastPosition, qint64(5));
  const QList<QByteArray> lines = readLines(r.lastPath);
  // The trailer carries the key of the last establishment written.
  QCOMPARE(cols(lines[6], 7, 16),
           (kCnpj + QStringLiteral("01")).toLatin1());  // the last establishment
  // Two establishments and three links in this file.
  QCOMPARE(cols(lines[6], 24, 12), QByteArray("000002000003"));
}

// With the hard-disk capacity a file holds at most 4994 establishment and link records; the
// establishment cut by the boundary opens the next file again with its remaining links.
void TstWriter::hardDiskSplit() {
  addResponsible(store::bd8Resp());
  addEstablishment(kCnpj, QStringLiteral("01"), true);
  // 5000 links are more than one hard-disk file holds, forcing a second file.
  addLinks(kCnpj, QStringLiteral("01"), 5000);
  platform::FolderMedium medium(QLatin1Char('C'), out_, true);
  test::ScriptedInteraction ui;
  RecordingRequest req;
  req.establishments = items({kCnpj + QStringLiteral("01")});
  const RecordingResult r = record(medium, ui, req);
  QVERIFY(r.ok());
  QCOMPARE(r.files.size(), 2);
  QVERIFY(r.moreThanOneFile);
  QVERIFY(r.files[1].endsWith(QStringLiteral("0102G.dec")));
  const QList<QByteArray> first = readLines(r.files[0]);
  const QList<QByteArray> second = readLines(r.files[1]);
  // 4994 records plus the header and trailer: one establishment and 4993 links.
  QCOMPARE(first.size(), 4994 + 2);
  QCOMPARE(cols(first.last(), 1, 35), QByteArray("004996") + (kCnpj + QStringLiteral("01")).toLatin1() +
                                          QByteArray("9"
                                                     "000001"
                                                     "004993"));
  // Header, the repeated establishment, the remaining 5000 - 4993 = 7 links, and the trailer.
  QCOMPARE(second.size(), 1 + 1 + 7 + 1);
  QCOMPARE(cols(second[0], 1, 6), QByteArray("000001"));
  QCOMPARE(cols(second[1], 1, 23), QByteArray("000002") + (kCnpj + QStringLiteral("01")).toLatin1() + "1");
  // The second file resumes with link index 4993, the first one not written in the first file.
  QCOMPARE(cols(second[2], 35, 16), QByteArray("EMPREGADO 4993  "));
  QCOMPARE(cols(second.last(), 24, 12), QByteArray("000001000007"));
  for (const QString& f : r.files) QVERIFY(platform::fileHashMatches(f));
  // One establishment plus 5000 links, with the repeated establishment not counted again.
  QCOMPARE(ui.lastPosition, qint64(5001));

  QSqlQuery es =
      store::run(db_, QStringLiteral("select NuDisquete, NuVinculosEstabelecimento from te8ProES order by rowid"));
  QStringList rows;
  while (es.next()) rows << es.value(0).toString() + QLatin1Char('/') + es.value(1).toString();
  // One te8ProES row per file the establishment appears in, holding its links in that file.
  QCOMPARE(rows, (QStringList{"01/004993", "02/000007"}));
  QSqlQuery id =
      store::run(db_, QStringLiteral("select NuDisquete, NuEstabelecimentos, NuVinculos from te8ProID order by rowid"));
  rows.clear();
  while (id.next())
    rows << QStringList{id.value(0).toString(), id.value(1).toString(), id.value(2).toString()}.join(QLatin1Char('/'));
  // One te8ProID row per file, each counting the establishment once.
  QCOMPARE(rows, (QStringList{"01/000001/004993", "02/000001/000007"}));
}

void TstWriter::boundaryRules_data() {
  // Each space-separated entry is one establishment, in prefix order 01, 02 and so on.
  QTest::addColumn<QString>("plan");       // per establishment: its link count, "-" for none
  QTest::addColumn<QStringList>("files");  // record types of each file written
  // Every file has room for three establishment and link records (capacity 3552 + 3 × 552).
  QTest::newRow("without links takes the last room") << "1 -" << QStringList{"01219"};
  // After 01 and its link one place is left. 02 has a link, so it opens the next file instead of
  // taking that place.
  QTest::newRow("with links opens a new file") << "1 1" << QStringList{"0129", "0129"};
  // Four links: the first file holds the establishment and two links, the second repeats it with
  // the other two.
  QTest::newRow("links cut by the boundary") << "4" << QStringList{"01229", "01229"};
  QTest::newRow("full file") << "2 -" << QStringList{"01229", "019"};
  // Four establishments without links: three fill the first file and the fourth goes alone to the
  // second.
  QTest::newRow("only without links") << "- - - -" << QStringList{"01119", "019"};
}

// Splitting over diskettes: the establishment cut by a boundary is repeated at the top of the
// next file, an establishment without links still fits in the last room of a file, and every
// further file is asked for as a new diskette.
void TstWriter::boundaryRules() {
  QFETCH(QString, plan);
  QFETCH(QStringList, files);
  addResponsible(store::bd8Resp());
  QStringList keys;
  // "1 -" splits into "1" and "-", meaning prefix 01 with one link and prefix 02 without.
  const QStringList parts = plan.split(QLatin1Char(' '));
  for (int i = 0; i < parts.size(); ++i) {
    const QString prefix = QStringLiteral("%1").arg(i + 1, 2, 10, QLatin1Char('0'));
    const bool withLinks = parts[i] != QLatin1String("-");
    addEstablishment(kCnpj, prefix, withLinks);
    if (withLinks) addLinks(kCnpj, prefix, parts[i].toInt());
    keys << kCnpj + prefix;
  }
  const QString first = tmp_->filePath(QStringLiteral("disk0"));
  QDir().mkpath(first);
  // The capacity gives room for the three establishment and link records stated in
  // boundaryRules_data.
  test::FakeMedium medium(QLatin1Char('A'), first, 3552 + 3 * 552);
  DisketteUser ui;
  ui.medium = &medium;
  ui.root = tmp_->path();
  RecordingRequest req;
  req.establishments = items(keys);
  const RecordingResult r = record(medium, ui, req);
  QVERIFY(r.ok());
  QCOMPARE(r.files.size(), files.size());
  QCOMPARE(r.filesWritten, int(files.size()));
  QStringList written;
  for (const QString& f : r.files) {
    written << recordTypes(f).join(QString());
    QVERIFY(platform::fileHashMatches(f));
    // Only the first file may lie in disk0, so every later file went to a folder DisketteUser
    // made.
    QVERIFY(!f.startsWith(first) || f == r.files.first());  // one file per diskette
  }
  QCOMPARE(written, files);
  // One insert-diskette prompt for each file after the first.
  QCOMPARE(ui.inserted, int(files.size()) - 1);
  for (int n = 2; n <= files.size(); ++n) {
    // Prompts count files from 2, and the first prompt sits at shown[0] because nothing else was
    // asked.
    QCOMPARE(ui.shown[n - 2].second, QStringLiteral("Insira o disquete # %1\rno drive A:").arg(n));
  }
  if (files.size() > 1) {
    // The next file starts over at "000001" and names the establishment it opens with.
    const QList<QByteArray> second = readLines(r.files[1]);
    QCOMPARE(cols(second[0], 1, 6), QByteArray("000001"));
    // The new file's header names the same establishment as its first establishment record.
    QCOMPARE(cols(second[0], 7, 16), cols(second[1], 7, 16));
    QVERIFY(r.files[1].endsWith(QStringLiteral("02G.dec")));
  }
}

void TstWriter::disketteWithOtherFiles() {
  addResponsible(store::bd8Resp());
  addEstablishment(kCnpj, QStringLiteral("01"), false);
  const QString first = tmp_->filePath(QStringLiteral("disk0"));
  QDir().mkpath(first);
  // An unrelated empty file on the first diskette makes it unusable.
  QFile other(first + QStringLiteral("/carta.txt"));
  QVERIFY(other.open(QIODevice::WriteOnly));
  other.close();
  // A diskette-sized capacity, large enough for the whole declaration.
  test::FakeMedium medium(QLatin1Char('A'), first, 1'457'664);
  DisketteUser ui;
  ui.medium = &medium;
  ui.root = tmp_->path();
  RecordingRequest req;
  req.establishments = items({kCnpj + QStringLiteral("01")});
  const RecordingResult r = record(medium, ui, req);
  QVERIFY(r.ok());
  QCOMPARE(ui.shown.size(), 2);
  QCOMPARE(ui.shown[0].first, app::DialogKind::Information);
  // The writer first says the diskette must hold no files, then asks for diskette # 1, which
  // DisketteUser answers with disk1.
  QCOMPARE(ui.shown[0].second, QStringLiteral("O disco a ser gravado não pode conter arquivos."));
  QCOMPARE(ui.shown[1].second, QStringLiteral("Insira o disquete # 1\rno drive A:"));
  QCOMPARE(r.files.size(), 1);
  QVERIFY(r.files[0].startsWith(tmp_->filePath(QStringLiteral("disk1"))));
  // The existing file on the refused diskette is left in place.
  QVERIFY(QFile::exists(first + QStringLiteral("/carta.txt")));
}

void TstWriter::overwriteQuestion_data() {
  QTest::addColumn<QChar>("letter");
  QTest::addColumn<QString>("answer");
  QTest::newRow("diskette, yes") << QChar(u'A') << app::kMrYes;
  QTest::newRow("diskette, no") << QChar(u'A') << app::kMrNo;
  QTest::newRow("hard disk, yes") << QChar(u'C') << app::kMrYes;
  QTest::newRow("hard disk, no") << QChar(u'C') << app::kMrNo;
}

// A medium holding the very file about to be written (and no receipt) asks before replacing
// it; refusing leaves the old file as it was and ends the run as interrupted.
void TstWriter::overwriteQuestion() {
  QFETCH(QChar, letter);
  QFETCH(QString, answer);
  addResponsible(store::bd8Resp());
  addEstablishment(kCnpj, QStringLiteral("01"), false);
  // The old file is created at the exact name the run will write.
  QDir().mkpath(out_);
  QFile old(firstFile());
  QVERIFY(old.open(QIODevice::WriteOnly));
  old.write("old declaration");
  old.close();
  test::FakeMedium medium(letter, out_, 1'457'664);
  test::ScriptedInteraction ui;
  // The only scripted answer goes to the overwrite question.
  ui.answers = {answer};
  RecordingRequest req;
  req.establishments = items({kCnpj + QStringLiteral("01")});
  const RecordingResult r = record(medium, ui, req);
  QCOMPARE(ui.shown.size(), 1);
  QCOMPARE(ui.shown[0].first, app::DialogKind::Confirmation);
  QCOMPARE(ui.shown[0].second, QStringLiteral("Existe um arquivo de nome \"Vetu2008_") + kCnpj +
                                   QStringLiteral("0101G.dec\" no drive ") + letter +
                                   QStringLiteral(": .\rAutoriza gravar sobre?"));
  // ScriptedInteraction records whether the last question had no default button.
  QVERIFY(ui.lastQuestionNoDefault);  // Yes replaces the file: a hasty Enter must not
  QFile f(firstFile());
  QVERIFY(f.open(QIODevice::ReadOnly));
  if (answer == app::kMrYes) {
    QVERIFY(r.ok());
    // A replaced file holds the three new lines, not the old text.
    QCOMPARE(f.size(), qint64(3 * 552));
  } else {
    QVERIFY(r.interrupted && !r.error);
    QCOMPARE(f.readAll(), QByteArray("old declaration"));
    // Refusing stops the run before any protocol row is written.
    QVERIFY(!protocolTablesExist());
  }
}

// Replacing a set on a folder: a run stopped after the "Yes" leaves the old set whole; a run that
// completes replaces it, and the old set's files beyond the new one's last go (not a transmitted
// one).
void TstWriter::overwriteKeepsTheOldSetUntilTheNewOneIsWhole() {
  addResponsible(store::bd8Resp());
  addEstablishment(kCnpj, QStringLiteral("01"), true);
  // Twenty links fit in one file, so the new set has a single file.
  addLinks(kCnpj, QStringLiteral("01"), 20);
  QDir().mkpath(out_);
  const auto oldFile = [&](int n) -> QString {
    return out_ + QStringLiteral("/Vetu2008_") + kCnpj + QStringLiteral("01") +
           QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')) + QStringLiteral("G.dec");
  };
  for (int n = 1; n <= 3; ++n) {
    QFile f(oldFile(n));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("old declaration " + QByteArray::number(n));
  }
  QFile receipt(out_ + QStringLiteral("/Vetu2008_") + kCnpj + QStringLiteral("0103G.rec"));
  // A receipt beside the third file marks it as transmitted.
  QVERIFY(receipt.open(QIODevice::WriteOnly));  // the third was transmitted
  receipt.close();
  platform::FolderMedium medium(QLatin1Char('C'), out_, true);
  RecordingRequest req;
  req.establishments = items({kCnpj + QStringLiteral("01")});
  {
    test::ScriptedInteraction ui;
    // The first Yes replaces the set. The second answers the interrupt question raised by the
    // cancel.
    ui.answers = {app::kMrYes, app::kMrYes};  // replace, then stop
    // Cancel is pressed after five progress calls, partway through the links.
    ui.cancelAfterProgress = 5;
    const RecordingResult r = record(medium, ui, req);
    QVERIFY(r.interrupted);
    QVERIFY(ui.shown.size() >= 2);
    QVERIFY(ui.shown[0].second.contains(QStringLiteral("Autoriza gravar sobre?")));
    for (int n = 1; n <= 3; ++n) {
      QFile f(oldFile(n));
      QVERIFY(f.open(QIODevice::ReadOnly));
      // The interrupted run changed none of the old files.
      QCOMPARE(f.readAll(), "old declaration " + QByteArray::number(n));
    }
  }
  test::ScriptedInteraction ui;
  ui.answers = {app::kMrYes};
  const RecordingResult r = record(medium, ui, req);
  QVERIFY(r.ok());
  QCOMPARE(r.files, QStringList{QDir::cleanPath(oldFile(1))});
  QVERIFY(platform::fileHashMatches(oldFile(1)));
  // Old file 2 lies beyond the new set's last file and is removed.
  QVERIFY(!QFile::exists(oldFile(2)));
  QVERIFY(QFile::exists(oldFile(3)));  // transmitted: left alone
}

// In the "Transmite" folder a name whose receipt lies beside it was transmitted already; going
// on writes the next file number and leaves the transmitted pair alone.
void TstWriter::transmittedFileMovesToNextNumber() {
  addResponsible(store::bd8Resp());
  addEstablishment(kCnpj, QStringLiteral("01"), false);
  QDir().mkpath(out_);
  for (const char* ext : {".dec", ".rec"}) {
    // Both the declaration and its receipt exist for file number 01.
    QFile f(out_ + QStringLiteral("/Vetu2008_") + kCnpj + QStringLiteral("0101G") + QLatin1String(ext));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("transmitted");
  }
  platform::FolderMedium medium(QLatin1Char('C'), out_, true);
  RecordingRequest req;
  req.establishments = items({kCnpj + QStringLiteral("01")});
  {
    test::ScriptedInteraction ui;
    // Refusing to write again over a transmitted declaration ends the run with no file.
    ui.answers = {app::kMrNo};
    const RecordingResult r = record(medium, ui, req);
    QVERIFY(r.interrupted);
    QVERIFY(r.files.isEmpty());
    QCOMPARE(ui.shown.size(), 1);
  }
  test::ScriptedInteraction ui;
  ui.answers = {app::kMrYes};
  const RecordingResult r = record(medium, ui, req);
  QVERIFY(r.ok());
  QCOMPARE(ui.shown.size(), 1);
  QCOMPARE(ui.shown[0].second, QStringLiteral(" A declaração \"Vetu2008_") + kCnpj +
                                   QStringLiteral("0101G.dec\" no drive C: .\rjá foi transmitida. "
                                                  "Deseja gravar mesmo assim?"));
  QCOMPARE(r.files.size(), 1);
  // Accepting writes file number 02 instead, and file 01 is untouched.
  QVERIFY(r.files[0].endsWith(kCnpj + QStringLiteral("0102G.dec")));
  QCOMPARE(r.filesWritten, 1);
  // The transmitted file still holds its 11 original bytes.
  QCOMPARE(QFileInfo(firstFile()).size(), qint64(11));
  QSqlQuery id = store::run(db_, QStringLiteral("select NuDisquete from te8ProID"));
  QVERIFY(id.next());
  // The protocol records the file number actually used.
  QCOMPARE(id.value(0).toString(), QStringLiteral("02"));
}

void TstWriter::capacityBelowMinimum() {
  addResponsible(store::bd8Resp());
  addEstablishment(kCnpj, QStringLiteral("01"), false);
  QDir().mkpath(out_);
  // One byte below the accepted capacity, on medium letter B.
  test::FakeMedium medium(QLatin1Char('B'), out_, 1409);
  test::ScriptedInteraction ui;
  RecordingRequest req;
  req.establishments = items({kCnpj + QStringLiteral("01")});
  const RecordingResult r = record(medium, ui, req);
  QVERIFY(r.error);
  QCOMPARE(ui.shown.size(), 1);
  QCOMPARE(ui.shown[0].second, QStringLiteral("Espaço disponível para gravação abaixo do mínimo aceitável."));
  // The refusal comes before any file is created.
  QVERIFY(QDir(out_).entryList(QDir::Files).isEmpty());
  QVERIFY(!protocolTablesExist());

  // 1410 bytes is accepted (each file then holds one establishment).
  medium.capacityBytes = 1410;
  test::ScriptedInteraction ok;
  QVERIFY(record(medium, ok, req).ok());
}

// An establishment of the list that is not in the table stops the run with an error: the file
// being written goes, the files completed before it stay.
void TstWriter::missingEstablishment() {
  addResponsible(store::bd8Resp());
  addEstablishment(kCnpj, QStringLiteral("01"), true);
  addLinks(kCnpj, QStringLiteral("01"), 4);
  const QString first = tmp_->filePath(QStringLiteral("disk0"));
  QDir().mkpath(first);
  // Room for three records per file, so establishment 01 with four links runs into a second file.
  test::FakeMedium medium(QLatin1Char('A'), first, 3552 + 3 * 552);
  DisketteUser ui;
  ui.medium = &medium;
  ui.root = tmp_->path();
  RecordingRequest req;
  // The second key has no row in the table.
  req.establishments = items({kCnpj + QStringLiteral("01"), kCnpj2 + QStringLiteral("09")});
  const RecordingResult r = record(medium, ui, req);
  QVERIFY(r.error && !r.interrupted);
  // The read failure is reported with an error dialog.
  QCOMPARE(ui.shown.last().first, app::DialogKind::Error);
  QCOMPARE(ui.shown.last().second, QStringLiteral("Erro na leitura dos dados para gravação do arquivo Vetu2008!"));
  QCOMPARE(r.files.size(), 1);
  QVERIFY(platform::fileHashMatches(r.files[0]));
  // lastPath names the unfinished second file, which must be gone.
  QVERIFY(!QFile::exists(r.lastPath));
  QVERIFY(r.lastPath.endsWith(QStringLiteral("02G.dec")));
  // No protocol is written for a run that ended in error.
  QVERIFY(!protocolTablesExist());
}

void TstWriter::interruption_data() {
  // -1 means Cancel is never pressed through progress.
  QTest::addColumn<int>("cancelAfter");  // progress calls before Cancel is pressed
  QTest::addColumn<bool>("driveReady");
  QTest::addColumn<QStringList>("answers");
  QTest::addColumn<bool>("interrupted");
  QTest::addColumn<bool>("byToken");  // Cancel through the request's token, not the Interaction
  // Cancel during the links, then Yes to "Deseja interromper?", interrupts the run.
  QTest::newRow("stop during links") << 3 << true << QStringList{app::kMrYes} << true << false;
  // Answering No to the interrupt question lets the run finish.
  QTest::newRow("go on") << 3 << true << QStringList{app::kMrNo} << false << false;
  // Cancel after the last record, while the hash is being written, still interrupts cleanly.
  QTest::newRow("stop at the hash step") << 7 << true << QStringList{app::kMrYes} << true << false;
  // The medium never reports ready. The scripted answers Cancel and then Yes end the run as
  // interrupted.
  QTest::newRow("drive never ready") << -1 << false << QStringList{app::kMrCancel, app::kMrYes} << true << false;
  // The same two cases with Cancel raised through the request's token.
  QTest::newRow("token, stop") << 3 << true << QStringList{app::kMrYes} << true << true;
  QTest::newRow("token, go on") << 3 << true << QStringList{app::kMrNo} << false << true;
}

void TstWriter::interruption() {
  QFETCH(int, cancelAfter);
  QFETCH(bool, driveReady);
  QFETCH(QStringList, answers);
  QFETCH(bool, interrupted);
  QFETCH(bool, byToken);
  addResponsible(store::bd8Resp());
  addEstablishment(kCnpj, QStringLiteral("01"), true);
  addLinks(kCnpj, QStringLiteral("01"), 5);
  QDir().mkpath(out_);
  // Capacity 0 on letter C. The other tests use letter C only with a folder medium.
  test::FakeMedium medium(QLatin1Char('C'), out_, 0);
  medium.isReady = driveReady;
  test::ScriptedInteraction ui;
  ui.cancelAfterProgress = cancelAfter;
  ui.answers = answers;
  RecordingRequest req;
  req.establishments = items({kCnpj + QStringLiteral("01")});
  app::CancelToken token;
  // The interaction and the request share one token, so Cancel can arrive through the token the
  // writer polls.
  if (byToken) ui.cancelToken = req.cancel = &token;
  const RecordingResult r = record(medium, ui, req);
  QCOMPARE(r.interrupted, interrupted);
  QVERIFY(!r.error);
  // With a ready drive the last dialog is the interrupt question. In the not-ready case other
  // dialogs follow it.
  if (driveReady) QCOMPARE(ui.shown.last().second, QStringLiteral("Deseja interromper?"));
  // One establishment and five links give six progress calls, so a cancel at the seventh comes
  // after all of them.
  if (cancelAfter == 7) QCOMPARE(ui.lastPosition, qint64(6));  // every record was written
  if (interrupted) {
    QVERIFY(QDir(out_).entryList(QDir::Files).isEmpty());  // no half-written file stays
    QVERIFY(r.files.isEmpty());
    QVERIFY(!protocolTablesExist());
  } else {
    // Header, establishment, five links and trailer.
    QCOMPARE(recordTypes(firstFile()).size(), 8);
    QVERIFY(protocolTablesExist());
  }
}

void TstWriter::noEstablishments() {
  addResponsible(store::bd8Resp());
  addEstablishment(kCnpj, QStringLiteral("01"), false);
  platform::FolderMedium medium(QLatin1Char('C'), out_, true);
  test::ScriptedInteraction ui;
  RecordingRequest req;
  req.establishments = items({kCnpj + QStringLiteral("01")});
  (*req.establishments)[0].selected = false;
  const RecordingResult r = record(medium, ui, req);
  QVERIFY(r.ok());
  QVERIFY(r.files.isEmpty());
  QCOMPARE(r.filesWritten, 0);
  QVERIFY(QDir(out_).entryList(QDir::Files).isEmpty());
  // Deselected items do not count toward the progress total.
  QCOMPARE(ui.lastTotal, qint64(0));
}

// What a kill at any moment would leave: while the run writes, its file exists only under the
// temporary name; the final name appears with the hash already in it.
void TstWriter::finalNameOnlyOnceHashed() {
  // At every progress call, checks which of the two names exists on disk.
  struct Watcher : test::ScriptedInteraction {
    QString finalPath;
    int sawFinal = 0, sawTemporary = 0;
    void progress(qint64 position, qint64 total) override {
      ScriptedInteraction::progress(position, total);
      if (QFile::exists(finalPath)) ++sawFinal;
      // The temporary name is derived from the final one by StagedFile.
      if (QFile::exists(platform::StagedFile::temporaryPathOf(finalPath))) ++sawTemporary;
    }
  };
  addResponsible(store::bd8Resp());
  addEstablishment(kCnpj, QStringLiteral("01"), true);
  addLinks(kCnpj, QStringLiteral("01"), 5);
  platform::FolderMedium medium(QLatin1Char('C'), out_, true);
  Watcher ui;
  ui.finalPath = firstFile();
  RecordingRequest req;
  req.establishments = items({kCnpj + QStringLiteral("01")});
  QVERIFY(record(medium, ui, req).ok());
  QCOMPARE(ui.sawFinal, 0);
  // All six progress calls, one establishment and five links, saw the temporary name.
  QCOMPARE(ui.sawTemporary, 6);
  QVERIFY(platform::fileHashMatches(firstFile()));
  // After the run the temporary name is gone and only the hashed final file remains.
  QVERIFY(!QFile::exists(platform::StagedFile::temporaryPathOf(firstFile())));
}

// A temporary file held by a live run refuses a second run into the same file and is left
// alone; one left by a run that died is taken over.
void TstWriter::fileOfAnotherRun_data() {
  QTest::addColumn<bool>("live");
  QTest::newRow("live run") << true;
  QTest::newRow("dead run") << false;
}

void TstWriter::fileOfAnotherRun() {
  QFETCH(bool, live);
  addResponsible(store::bd8Resp());
  addEstablishment(kCnpj, QStringLiteral("01"), true);
  addLinks(kCnpj, QStringLiteral("01"), 2);
  QVERIFY(QDir().mkpath(out_));
  const QString temporary = platform::StagedFile::temporaryPathOf(firstFile());
  // Opened only in the live case, where it holds the temporary file for the rest of the test.
  platform::StagedFile other;
  if (live) {
    QCOMPARE(other.open(firstFile()), platform::StagedFile::OpenResult::Opened);
    other.file().write("metade");
    // The held file has content on disk, so the writer finds a non-empty file at the temporary
    // name.
    QVERIFY(other.file().flush());
  } else {
    // A plain file at the temporary name that no StagedFile holds, standing for a dead run.
    QFile dead(temporary);
    QVERIFY(dead.open(QIODevice::WriteOnly));
    dead.write("metade");
  }
  platform::FolderMedium medium(QLatin1Char('C'), out_, true);
  test::ScriptedInteraction ui;
  RecordingRequest req;
  req.establishments = items({kCnpj + QStringLiteral("01")});
  const RecordingResult r = record(medium, ui, req);
  if (live) {
    QVERIFY(r.error);
    // The message names the busy file by its file name without folder.
    QCOMPARE(ui.shown.last().second, declfile::busyFileText(QFileInfo(firstFile()).fileName()));
    QVERIFY(!QFile::exists(firstFile()));
    QFile held(temporary);
    QVERIFY(held.open(QIODevice::ReadOnly));
    // The live run's content is untouched.
    QCOMPARE(held.readAll(), QByteArray("metade"));
    QVERIFY(!protocolTablesExist());
  } else {
    // The dead run's file is taken over and the run completes.
    QVERIFY(r.ok());
    QVERIFY(platform::fileHashMatches(firstFile()));
    QVERIFY(!QFile::exists(temporary));
  }
}

// A link planted at the temporary name is refused with its own words, and the file it names keeps
// its bytes; what a killed run left under another name goes at the next run in the folder.
void TstWriter::othersAtTheTemporaryNames_data() {
  QTest::addColumn<bool>("plantedLink");
  QTest::newRow("link at the temporary name") << true;
  QTest::newRow("killed run's file of another establishment") << false;
}

void TstWriter::othersAtTheTemporaryNames() {
  QFETCH(bool, plantedLink);
  addResponsible(store::bd8Resp());
  addEstablishment(kCnpj, QStringLiteral("01"), true);
  addLinks(kCnpj, QStringLiteral("01"), 2);
  QVERIFY(QDir().mkpath(out_));
  // The file the link points to lies outside the output folder.
  const QString victim = out_ + QStringLiteral("/../victim.txt");
  // The temporary name of a different final name, one without the file-number part.
  const QString leftover = platform::StagedFile::temporaryPathOf(out_ + QStringLiteral("/Vetu2008_11222333000181") +
                                                                 QStringLiteral("01G.dec"));
  if (plantedLink) {
    QFile v(victim);
    QVERIFY(v.open(QIODevice::WriteOnly));
    v.write("keep me");
    v.close();
    // A symbolic link sits where the run would create its temporary file.
    QVERIFY(QFile::link(victim, platform::StagedFile::temporaryPathOf(firstFile())));
  } else {
    QFile f(leftover);
    QVERIFY(f.open(QIODevice::WriteOnly));
    // A 4096-byte file standing for a killed run's work.
    f.write(QByteArray(4096, '0'));
  }
  platform::FolderMedium medium(QLatin1Char('C'), out_, true);
  test::ScriptedInteraction ui;
  RecordingRequest req;
  req.establishments = items({kCnpj + QStringLiteral("01")});
  const RecordingResult r = record(medium, ui, req);
  if (plantedLink) {
    QVERIFY(r.error);
    const QString shown = ui.shown.last().second;
    // Compared only up to the end of the message built with an empty cause. The cause follows.
    QVERIFY2(shown.startsWith(declfile::cannotWriteText(firstFile(), QString())), qPrintable(shown));
    QVERIFY2(shown.contains(QStringLiteral("link")), qPrintable(shown));
    QFile v(victim);
    QVERIFY(v.open(QIODevice::ReadOnly));
    QCOMPARE(v.readAll(), QByteArray("keep me"));
    // No file and no link appear at the final name.
    QVERIFY(!QFileInfo(firstFile()).isSymLink() && !QFile::exists(firstFile()));
  } else {
    QVERIFY(r.ok());
    // The leftover is removed by this run even though it belongs to another final name.
    QVERIFY(!QFile::exists(leftover));
    // Hidden files are included so that no file with ".gravando" in its name remains.
    QVERIFY(QDir(out_).entryList(QDir::Files | QDir::Hidden).filter(QStringLiteral(".gravando")).isEmpty());
  }
}

// The files of a set get their names only when the whole set is written: another run holding a
// later file of the set refuses this one, which then leaves none of its files (before, the first
// file already had its name, and two runs could leave a set made of files of both).
void TstWriter::setTakesItsNamesTogether_data() {
  QTest::addColumn<bool>("otherHoldsSecond");
  QTest::newRow("another run holds the second file") << true;
  QTest::newRow("alone") << false;
}

void TstWriter::setTakesItsNamesTogether() {
  QFETCH(bool, otherHoldsSecond);
  addResponsible(store::bd8Resp());
  addEstablishment(kCnpj, QStringLiteral("01"), true);
  // 5000 links produce two files, 01 and 02, as in hardDiskSplit.
  addLinks(kCnpj, QStringLiteral("01"), 5000);
  QVERIFY(QDir().mkpath(out_));
  const QString second = out_ + QStringLiteral("/Vetu2008_") + kCnpj + QStringLiteral("0102G.dec");
  platform::StagedFile other;
  // Another StagedFile holds file 02 for the whole run.
  if (otherHoldsSecond) QCOMPARE(other.open(second), platform::StagedFile::OpenResult::Opened);
  platform::FolderMedium medium(QLatin1Char('C'), out_, true);
  test::ScriptedInteraction ui;
  RecordingRequest req;
  req.establishments = items({kCnpj + QStringLiteral("01")});
  const RecordingResult r = record(medium, ui, req);
  if (otherHoldsSecond) {
    QVERIFY(r.error);
    QCOMPARE(ui.shown.last().second, declfile::busyFileText(QFileInfo(second).fileName()));
    // The first file, already written, never received its final name.
    QVERIFY(!QFile::exists(firstFile()));
    QVERIFY(!QFile::exists(second));
    // Its temporary file is removed too, so the refused run leaves nothing.
    QVERIFY(!QFile::exists(platform::StagedFile::temporaryPathOf(firstFile())));
    QVERIFY(r.files.isEmpty());
  } else {
    QVERIFY(r.ok());
    // Alone, both files of the set are written and named.
    QCOMPARE(r.files, (QStringList{QDir::cleanPath(firstFile()), QDir::cleanPath(second)}));
    for (const QString& f : r.files) QVERIFY(platform::fileHashMatches(f));
    QVERIFY(QDir(out_).entryList(QDir::Files | QDir::Hidden).filter(QStringLiteral(".gravando")).isEmpty());
  }
}

// A failure says what failed, on which file, and why, instead of one text for every cause.
void TstWriter::failureNamesFileAndCause_data() {
  QTest::addColumn<QString>("failure");
  QTest::newRow("file cannot be created") << "file";
  QTest::newRow("read-only database") << "database";
}

void TstWriter::failureNamesFileAndCause() {
  QFETCH(QString, failure);
  addResponsible(store::bd8Resp());
  addEstablishment(kCnpj, QStringLiteral("01"), false);
  QVERIFY(QDir().mkpath(out_));
  QString expected;
  if (failure == u"file") {
    // A folder where the file would be created: refused whoever runs the test, root included.
    QVERIFY(QDir().mkpath(platform::StagedFile::temporaryPathOf(firstFile())));
    expected = declfile::cannotWriteText(firstFile(), QString());
  } else {
    store::run(db_, QStringLiteral("PRAGMA query_only = ON"));
    // Only the part of the message before the first colon is fixed. The rest depends on the error.
    expected = declfile::databaseFailureText(db_.databaseName(), QString(), QString()).section(QLatin1Char(':'), 0, 0);
  }
  platform::FolderMedium medium(QLatin1Char('C'), out_, true);
  test::ScriptedInteraction ui;
  RecordingRequest req;
  req.establishments = items({kCnpj + QStringLiteral("01")});
  const RecordingResult r = record(medium, ui, req);
  // Writes are allowed again right after the run.
  store::run(db_, QStringLiteral("PRAGMA query_only = OFF"));
  QVERIFY(r.error);
  QVERIFY(!ui.shown.isEmpty());
  const QString shown = ui.shown.last().second;
  QVERIFY2(shown.startsWith(expected), qPrintable(shown));
  // More than a separator must follow the fixed part, so the shown text holds a cause.
  QVERIFY2(shown.size() > expected.size() + 3, qPrintable(shown));  // the cause follows
  QVERIFY(!QFile::exists(firstFile()));
}

// A database failure propagates to the general error handler, after the run has removed what
// it created.
void TstWriter::databaseErrorCleansUp() {
  addResponsible(store::bd8Resp());
  addEstablishment(kCnpj, QStringLiteral("01"), true);
  // With the link table gone, reading links fails inside the writer.
  store::run(db_, QStringLiteral("DROP TABLE \"BD8Vinc\""));
  platform::FolderMedium medium(QLatin1Char('C'), out_, true);
  test::ScriptedInteraction ui;
  RecordingRequest req;
  req.establishments = items({kCnpj + QStringLiteral("01")});
  // The storage error reaches the caller as a store::StorageError exception, not as a result.
  QVERIFY_THROWS_EXCEPTION(store::StorageError, record(medium, ui, req));
  QVERIFY(!protocolTablesExist());
  // The run removed the file it had started before the exception left it.
  QVERIFY(QDir(out_).entryList(QDir::Files).isEmpty());
}

QTEST_GUILESS_MAIN(TstWriter)
#include "tst_writer.moc"
