// The transmission rules without screens: listing with the hash check, the receipt line, the
// report parameters, the name pattern, the commands' refusals and the hand-over.
#include "support/fakemedium.h"
#include "support/scriptedinteraction.h"
#include "transmission/handover.h"
#include "transmission/listing.h"
#include "transmission/receipt.h"
#include "transmissionfixture.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

using namespace paveno;
using namespace paveno::test;
using transmission::HandOverResult;

namespace {

// Gives an empty array when the file cannot be opened, so a file never written compares equal to
// empty content.
QByteArray readAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The texts of the dialogs shown, in the order shown, without their kinds.
QStringList texts(const ScriptedInteraction& ui) {
  QStringList out;
  for (const auto& [kind, text] : ui.shown) out << text;
  return out;
}

// Changes bytes of a file in place, leaving its stored hash as it was.
bool patch(const QString& path, qint64 offsetFromEnd, const QByteArray& bytes) {
  // Fails when the file cannot be opened or the seek lands before the start, as with an offset
  // larger than the file. A short write also counts as a failure.
  QFile f(path);
  if (!f.open(QIODevice::ReadWrite) || !f.seek(f.size() - offsetFromEnd)) return false;
  return f.write(bytes) == bytes.size();
}

}  // namespace

class TstTransmission : public QObject {
  Q_OBJECT
 private slots:
  void listing_data();
  void listing();
  void listingKeepsToTheUnitsDeclarations();
  void removableUnitNotReady();
  void receiptCheck_data();
  void receiptCheck();
  void receiptReportParameters_data();
  void receiptReportParameters();
  void fileNamePattern_data();
  void fileNamePattern();
  void commands_data();
  void commands();
  void handOver_data();
  void handOver();
  void offerHandOver_data();
  void offerHandOver();
  void runAndWaitStartsTheProgramItself();
};

// What one declaration file in a folder shows, by what lies beside it or was done to it.
void TstTransmission::listing_data() {
  // The expected code is a single space for a listed file without a usable receipt code, and empty
  // for a file that is not listed. Any receipt file beside the declaration makes it transmitted,
  // whatever the receipt holds.
  QTest::addColumn<QString>("setup");
  QTest::addColumn<QByteArray>("receipt");  // beside the file when not empty or when setup is "empty receipt"
  QTest::addColumn<bool>("listed");
  QTest::addColumn<bool>("transmitida");
  QTest::addColumn<QString>("code");
  QTest::addColumn<bool>("retificadora");

  QTest::newRow("written") << "" << QByteArray() << true << false << " " << false;
  // The code is the receipt number's first digit, then 90, then the nine digits: 512345678 gives
  // 590512345678. A first digit of 1 gives no code at all, only the single space.
  QTest::newRow("receipt 5") << "" << receiptLine("512345678") << true << true << "590512345678" << false;
  QTest::newRow("receipt 3") << "" << receiptLine("312345678") << true << true << "390312345678" << false;
  QTest::newRow("receipt 9") << "" << receiptLine("912345678") << true << true << "990912345678" << false;
  QTest::newRow("receipt of another digit") << "" << receiptLine("112345678") << true << true << " " << false;
  // Writes a receipt that holds only CRLF: the file counts as transmitted, with no code.
  QTest::newRow("empty receipt") << "empty receipt" << QByteArray() << true << true << " " << false;
  QTest::newRow("truncated receipt") << "" << QByteArray("5123") << true << true << " " << false;
  // The first line ends at the lone CR; the good line after it is not the receipt's.
  QTest::newRow("truncated receipt, CR line ends")
      << "" << QByteArray("5123\r") + receiptLine("512345678") << true << true << " " << false;
  // A FIFO under the receipt's name is never opened for reading (it would block until written).
  QTest::newRow("receipt is a FIFO") << "fifo receipt" << QByteArray() << true << true << " " << false;
  QTest::newRow("rectifying") << "rectifying" << QByteArray() << true << false << " " << true;
  // A file whose stored hash no longer matches, or that is too short to hold one, is left out of
  // the listing and reported in one error dialog.
  QTest::newRow("altered trailer hash") << "hash" << QByteArray() << false << false << "" << false;
  QTest::newRow("altered content") << "content" << QByteArray() << false << false << "" << false;
  QTest::newRow("shorter than the hash") << "short" << QByteArray() << false << false << "" << false;
}

void TstTransmission::listing() {
  QFETCH(QString, setup);
  QFETCH(QByteArray, receipt);
  QFETCH(bool, listed);
  QFETCH(bool, transmitida);
  QFETCH(QString, code);
  QFETCH(bool, retificadora);

  QTemporaryDir dir;
  const QString name = declarationName(QStringLiteral("03"));
  const QString path = dir.filePath(name);
  // Only the "rectifying" setup writes the header mark that the listing reports as retificadora.
  QVERIFY(writeDeclaration(path, 2, setup == u"rectifying"));
  // Changes one byte of the trailer's stored hash and leaves the content as written.
  if (setup == u"hash") QVERIFY(patch(path, 34, "F"));
  // Changes one byte of the content, further from the end than the trailer, so the recomputed hash
  // differs from the stored one.
  if (setup == u"content") QVERIFY(patch(path, 552 + 300, "X"));
  // Replaces the whole file with four bytes, fewer than the hash alone takes.
  if (setup == u"short") QVERIFY(writeFile(path, "Vetu"));
  if (!receipt.isEmpty() || setup == u"empty receipt")
    QVERIFY(writeFile(transmission::receiptPath(path), receipt + "\r\n"));
  // The FIFO stands where the receipt would be. The listing must count it as a receipt that exists
  // but gives no code.
  if (setup == u"fifo receipt")
    QCOMPARE(::mkfifo(QFile::encodeName(transmission::receiptPath(path)).constData(), 0600), 0);

  ScriptedInteraction ui;
  ::alarm(60);  // a reader that blocks ends the test instead of hanging it
  const auto found = transmission::listFolder(dir.path(), 2008, ui);
  ::alarm(0);
  QCOMPARE(found.size(), listed ? 1 : 0);
  // A rejected file yields exactly one Error dialog, its text built by structureErrorText from the
  // file name alone. The CR inside the text separates the message's lines.
  if (!listed) {
    QCOMPARE(texts(ui), QStringList{transmission::structureErrorText(name)});
    QCOMPARE(ui.shown.first().first, app::DialogKind::Error);
    QVERIFY(texts(ui).first().startsWith(u"O arquivo \"" + name + u"\" possui erro de estrutura.\rDelete"));
    return;
  }
  // A file that lists raises no dialog.
  QVERIFY(ui.shown.isEmpty());
  const transmission::ListedDeclaration& d = found.first();
  QCOMPARE(d.path, path);
  QCOMPARE(d.transmitida, transmitida);
  QCOMPARE(d.codigoRecibo, code);
  QCOMPARE(d.retificadora, retificadora);
  // The fourteen CNPJ digits are shown with points, slash and dash, and the counts appear without
  // leading zeros.
  QCOMPARE(d.inscricao, QStringLiteral("11.222.333/0001-81"));
  QCOMPARE(d.prefixo, QStringLiteral("01"));
  QCOMPARE(d.numeroArquivo, QStringLiteral("03"));
  QCOMPARE(d.estabelecimentos, QStringLiteral("1"));
  QCOMPARE(d.vinculos, QStringLiteral("2"));
  QCOMPARE(d.razaoSocial, QStringLiteral("EMPRESA EXEMPLO LTDA"));
}

// The other year, the hidden file and the .txt are left out. The two that stay come back in name
// order, although 02 was written first.
void TstTransmission::listingKeepsToTheUnitsDeclarations() {
  QTemporaryDir dir;
  QVERIFY(writeDeclaration(dir.filePath(declarationName(QStringLiteral("02")))));
  QVERIFY(writeDeclaration(dir.filePath(declarationName(QStringLiteral("01")))));
  QVERIFY(writeDeclaration(dir.filePath(QStringLiteral("Vetu2007_112223330001810101G.dec"))));  // another year
  QVERIFY(writeDeclaration(dir.filePath(QStringLiteral(".Vetu2008_hidden.dec"))));
  QVERIFY(writeDeclaration(dir.filePath(QStringLiteral("Vetu2008_112223330001810101G.txt"))));
  test::FakeMedium c(QLatin1Char('C'), dir.path(), 1 << 30);
  ScriptedInteraction ui;
  const auto found = transmission::listUnit(c, 2008, ui).declarations;
  QVERIFY(ui.shown.isEmpty());
  QCOMPARE(found.size(), 2);
  QCOMPARE(found[0].numeroArquivo, QStringLiteral("01"));  // in name order
  QCOMPARE(found[1].numeroArquivo, QStringLiteral("02"));

  QTemporaryDir empty;
  test::FakeMedium none(QLatin1Char('C'), empty.path(), 1 << 30);
  // An empty fixed unit gets a Warning whose text names the program and year. The removable unit
  // below uses a shorter message.
  const auto result = transmission::listUnit(none, 2008, ui);
  QVERIFY(result.declarations.isEmpty());
  QCOMPARE(texts(ui), QStringList{QStringLiteral("Unidade não contém declaração do Paveno2008.")});
  QCOMPARE(ui.shown.first().first, app::DialogKind::Warning);
}

void TstTransmission::removableUnitNotReady() {
  QTemporaryDir dir;
  QVERIFY(writeDeclaration(dir.filePath(declarationName())));
  // Unit A stands for the removable unit. While isReady is false, the listing prompts for the disk
  // instead of reading the folder.
  test::FakeMedium a(QLatin1Char('A'), dir.path(), 1440 * 1024);
  a.isReady = false;
  ScriptedInteraction ui;
  ui.answers = {app::kMrCancel, app::kMrYes};  // Cancel the prompt, then Yes to "Deseja interromper?"
  const auto result = transmission::listUnit(a, 2008, ui);
  // unitEmpty is set even though the folder holds a declaration, because the unit was never read.
  QVERIFY(result.unitEmpty);
  QVERIFY(result.declarations.isEmpty());
  // Two dialogs, the prompt and the confirmation: giving up is not followed by "no declaration".
  QCOMPARE(ui.shown.size(), 2);
  QVERIFY(!texts(ui).contains(QStringLiteral("Unidade não contém declaração.")));

  QTemporaryDir blank;  // a ready diskette with nothing on it is said to hold no declaration
  test::FakeMedium emptyA(QLatin1Char('A'), blank.path(), 1440 * 1024);
  ScriptedInteraction told;
  // A ready removable unit with no declarations gives unitEmpty and one message, worded without
  // the program and year.
  QVERIFY(transmission::listUnit(emptyA, 2008, told).unitEmpty);
  QCOMPARE(texts(told), QStringList{QStringLiteral("Unidade não contém declaração.")});

  a.isReady = true;  // the diskette is in now
  ScriptedInteraction again;
  // The same medium, once ready, lists its one declaration with no dialog.
  QCOMPARE(transmission::listUnit(a, 2008, again).declarations.size(), 1);
  QVERIFY(again.shown.isEmpty());
}

// The ten-digit check code at indexes 90 to 99 covers the first 90 columns. Nothing after index 99
// is checked.
void TstTransmission::receiptCheck_data() {
  QTest::addColumn<QByteArray>("line");
  QTest::addColumn<bool>("valid");
  const QByteArray good = receiptLine();
  QByteArray otherColumn = good;
  // Index 40 falls in the link count, one of the 90 checked columns, so the stored code no longer
  // matches.
  otherColumn[40] = '9';
  QByteArray otherCode = good;
  // Flips the last check digit between '0' and '1', so it always differs.
  otherCode[99] = otherCode[99] == '0' ? '1' : '0';
  QTest::newRow("as written") << good << true;
  // zlib's CRC-32 of these 90 columns, worked out apart from this program; its leading zero stays.
  QTest::newRow("known check code") << QByteArray(
                                           "51234567811222333000181012345678900001000002200220091015  "
                                           "0123456789ABCDEF0123456789ABCDEF0529055326")
                                    << true;
  QTest::newRow("a counted column changed") << otherColumn << false;
  QTest::newRow("check code changed") << otherCode << false;
  // Only five of the ten check digits remain, which makes the line invalid.
  QTest::newRow("check code cut short") << good.left(95) << false;
  QTest::newRow("only the checked columns") << good.left(90) << false;
  QTest::newRow("empty") << QByteArray() << false;
  // Text after the check code leaves the line valid.
  QTest::newRow("text after the check code") << good + "  " << true;
}

void TstTransmission::receiptCheck() {
  QFETCH(QByteArray, line);
  QFETCH(bool, valid);
  QCOMPARE(transmission::receiptValid(line), valid);
  // Ten digits, leading zeros kept, for any line long enough.
  if (line.size() >= 90)
    QVERIFY(QRegularExpression(QStringLiteral("^\\d{10}$"))
                .match(QString::fromLatin1(transmission::receiptCheckCode(line)))
                .hasMatch());
}

// The second declarant, with two leading zeros, is shown in the CEI form: 00123456789012 gives
// 12345.67890-12. Counts lose their leading zeros and group thousands with a point, so 01234 gives
// 1.234 and 00003 gives 3.
void TstTransmission::receiptReportParameters_data() {
  QTest::addColumn<QByteArray>("line");
  QTest::addColumn<QString>("cnpj");
  QTest::addColumn<QString>("estab");
  QTest::addColumn<QString>("vinc");
  QTest::newRow("CNPJ, small counts") << receiptLine("512345678", "11222333000181", "00003", "000004")
                                      << "11.222.333/0001-81"
                                      << "3"
                                      << "4";
  QTest::newRow("CEI, counts with a point")
      << receiptLine("312345678", "00123456789012", "01234", "123456") << "12345.67890-12"
      << "1.234"
      << "123.456";
}

// Each field comes from fixed columns of the line. The file check code is the ten digits after the
// declarant. Date and time are split with slashes and a colon, and the date is followed by " às ".
// The 32 hash characters are grouped by four with points. The receipt check code is copied as it
// stands from indexes 90 to 99.
void TstTransmission::receiptReportParameters() {
  QFETCH(QByteArray, line);
  QFETCH(QString, cnpj);
  QFETCH(QString, estab);
  QFETCH(QString, vinc);
  const auto p = transmission::receiptReportParameters(line, 2008);
  QCOMPARE(p.anoBase, QStringLiteral("2008"));
  // crea is whatever receiptCode gives for the same line, so the report and the listing show the
  // same code.
  QCOMPARE(p.crea, transmission::receiptCode(line));
  QCOMPARE(p.cnpj, cnpj);
  QCOMPARE(p.estabelecimentos, estab);
  QCOMPARE(p.vinculos, vinc);
  QCOMPARE(p.crcArquivo, QStringLiteral("0123456789"));
  QCOMPARE(p.data, QStringLiteral("20/02/2009 às "));
  QCOMPARE(p.hora, QStringLiteral("10:15"));
  QCOMPARE(p.hash, QStringLiteral("0123.4567.89AB.CDEF.0123.4567.89AB.CDEF"));
  QCOMPARE(p.crcRecibo, QString::fromLatin1(line.mid(90, 10)));
}

// Only the file name is judged, not its folder. It must have declarationName's shape from its
// first character to its last, with the given year. The R letter and an upper-case extension are
// accepted; an extra leading character, a suffix or a shorter name are not.
void TstTransmission::fileNamePattern_data() {
  QTest::addColumn<QString>("path");
  QTest::addColumn<bool>("inPattern");
  QTest::newRow("as written") << "/x/Transmite/" + declarationName() << true;
  QTest::newRow("rectification") << "/x/" + declarationName(QStringLiteral("02"), QLatin1Char('R')) << true;
  QTest::newRow("upper-case extension") << "/x/Vetu2008_1122233300018101"
                                           "01G.DEC"
                                        << true;
  QTest::newRow("renamed shorter") << "/x/Transmite/Vetu2008_minha.dec" << false;
  QTest::newRow("renamed longer") << "/x/Transmite/Vetu2008_1122233300018101"
                                     "01G_copia.dec"
                                  << false;
  QTest::newRow("tail looks right") << "/x/XVetu2008_1122233300018101"
                                       "01G.dec"
                                    << false;
  QTest::newRow("another year") << "/x/Vetu2007_1122233300018101"
                                   "01G.dec"
                                << false;
}

void TstTransmission::fileNamePattern() {
  QFETCH(QString, path);
  QFETCH(bool, inPattern);
  QCOMPARE(transmission::fileNameInPattern(path, 2008), inPattern);
}

// Which listed files each command accepts, and what it says about the others.
void TstTransmission::commands_data() {
  QTest::addColumn<QString>("fileName");
  QTest::addColumn<QByteArray>("receipt");       // "-" for none
  QTest::addColumn<QString>("transmitMessage");  // empty: handed over
  QTest::addColumn<QString>("printMessage");     // empty: printed
  QTest::newRow("written") << declarationName() << QByteArray("-") << "" << transmission::kNaoTransmitida;
  QTest::newRow("transmitted") << declarationName() << receiptLine() << transmission::kJaTransmitida << "";
  // Changing index 0 leaves the line readable but breaks its check code. The file still counts as
  // transmitted, yet its receipt cannot be printed.
  QByteArray wrong = receiptLine();
  wrong[0] = '3';
  QTest::newRow("receipt with a wrong check code")
      << declarationName() << wrong << transmission::kJaTransmitida << transmission::kReciboInvalido;
  QTest::newRow("empty receipt") << declarationName() << QByteArray() << transmission::kJaTransmitida
                                 << transmission::kReciboInvalido;
  // A renamed file still lists, but transmitting refuses it with the out-of-pattern text. Printing
  // refuses it as not transmitted, since it has no receipt.
  QTest::newRow("renamed") << "Vetu2008_renomeado.dec" << QByteArray("-") << transmission::outOfPatternText()
                           << transmission::kNaoTransmitida;
}

void TstTransmission::commands() {
  QFETCH(QString, fileName);
  QFETCH(QByteArray, receipt);
  QFETCH(QString, transmitMessage);
  QFETCH(QString, printMessage);
  QTemporaryDir dir;
  const QString path = dir.filePath(fileName);
  QVERIFY(writeDeclaration(path));
  // "-" means no receipt file. An empty receipt column writes a file that holds only CRLF.
  if (receipt != "-") QVERIFY(writeFile(transmission::receiptPath(path), receipt + "\r\n"));
  ScriptedInteraction list;
  // The commands work on a ListedDeclaration, so the file is listed first. Listing uses its own
  // interaction, so its dialogs do not mix with the commands' ones.
  const auto found = transmission::listFolder(dir.path(), 2008, list);
  QCOMPARE(found.size(), 1);

  ScriptedInteraction ui;
  // mayTransmit returns true exactly when it shows nothing; a refusal shows one message.
  QCOMPARE(transmission::mayTransmit(found[0], 2008, ui), transmitMessage.isEmpty());
  QCOMPARE(texts(ui), transmitMessage.isEmpty() ? QStringList() : QStringList{transmitMessage});

  ScriptedInteraction printing;
  const auto parameters = transmission::receiptToPrint(found[0], 2008, printing);
  QCOMPARE(parameters.has_value(), printMessage.isEmpty());
  QCOMPARE(texts(printing), printMessage.isEmpty() ? QStringList() : QStringList{printMessage});
  // A printable receipt carries the code derived from receipt number 512345678.
  if (parameters) QCOMPARE(parameters->crea, QStringLiteral("590512345678"));
}

// Answering No gives mode 2 in the parameter file and Yes gives mode 1. With a certificate and no
// program nothing is written. Without a certificate the parameter file is written even when the
// program is missing.
void TstTransmission::handOver_data() {
  QTest::addColumn<QString>("certification");  // the answer to the certification question
  QTest::addColumn<bool>("programExists");
  QTest::addColumn<bool>("starts");
  QTest::addColumn<int>("result");
  QTest::addColumn<QByteArray>("parameterMode");  // "" when the parameter file stays unwritten
  QTest::addColumn<QString>("message");           // start of the one message shown after the question

  QTest::newRow("without certificate") << app::kMrNo << true << true << int(HandOverResult::Ran) << QByteArray("2")
                                       << "";
  QTest::newRow("with certificate") << app::kMrYes << true << true << int(HandOverResult::Ran) << QByteArray("1") << "";
  QTest::newRow("certificate, no program") << app::kMrYes << false << true << int(HandOverResult::NoCertificateSupport)
                                           << QByteArray() << "Sua versão do VetuNet não tem suporte";
  QTest::newRow("no program") << app::kMrNo << false << true << int(HandOverResult::ProgramMissing) << QByteArray("2")
                              << "A transmissão da declaração via internet";
  QTest::newRow("program fails to start") << app::kMrNo << true << false << int(HandOverResult::Failed)
                                          << QByteArray("2") << "Não foi possível iniciar o programa";
}

void TstTransmission::handOver() {
  QFETCH(QString, certification);
  QFETCH(bool, programExists);
  QFETCH(bool, starts);
  QFETCH(int, result);
  QFETCH(QByteArray, parameterMode);
  QFETCH(QString, message);

  QTemporaryDir dir;
  transmission::TransmissionPaths paths{dir.filePath(QStringLiteral("VetuNet2008")),
                                        dir.filePath(QStringLiteral("VetuNet2008")),
                                        dir.filePath(QStringLiteral("Vetunet.ini"))};
  // Only the program file's existence matters here; the runner below stands in for starting it.
  if (programExists) QVERIFY(writeFile(paths.program, "#!/bin/sh\n"));
  const QString declaration = dir.filePath(declarationName());
  QStringList started;
  // Records each program it is asked to start. When starts is false it fails and sets an error
  // text.
  const transmission::ProgramRunner run = [&](const QString& program, QString* error) {
    started << program;
    if (!starts) *error = QStringLiteral("sem permissão");
    return starts;
  };
  ScriptedInteraction ui;
  ui.answers = {certification};
  QCOMPARE(int(transmission::handOver(declaration, paths, 2008, ui, run)), result);

  // The certification question always comes first, and at most one more message follows it.
  QCOMPARE(texts(ui).first(), transmission::kPerguntaCertificacao);
  QCOMPARE(ui.shown.size(), message.isEmpty() ? 1 : 2);
  if (!message.isEmpty()) QVERIFY2(texts(ui).last().startsWith(message), qPrintable(texts(ui).last()));
  // The runner is called only when the program exists and the parameter file was written. With a
  // certificate and no program it is never reached.
  QCOMPARE(started, programExists && !parameterMode.isEmpty() ? QStringList{paths.program} : QStringList());
  if (parameterMode.isEmpty()) {
    QVERIFY(!QFile::exists(paths.parameterFile));
  } else {
    // The parameter file holds the declaration path with native separators, encoded as file names
    // are, then the mode digit and CRLF.
    QCOMPARE(readAll(paths.parameterFile),
             QFile::encodeName(QDir::toNativeSeparators(declaration)) + parameterMode + "\r\n");
  }
}

// offerHandOver asks nothing when the program is missing, showing only the missing text, or when
// more than one file was written. An accepted offer goes on to the certification question and runs
// the program once.
void TstTransmission::offerHandOver_data() {
  QTest::addColumn<bool>("programExists");
  QTest::addColumn<int>("filesWritten");
  QTest::addColumn<QStringList>("answers");
  QTest::addColumn<QStringList>("shown");
  QTest::addColumn<bool>("ran");

  const QString missing = transmission::programMissingText(2008);
  QTest::newRow("program missing") << false << 1 << QStringList() << QStringList{missing} << false;
  QTest::newRow("several files") << true << 2 << QStringList() << QStringList() << false;
  QTest::newRow("declined") << true << 1 << QStringList{app::kMrNo} << QStringList{transmission::kPerguntaTransmitir}
                            << false;
  QTest::newRow("accepted") << true << 1 << QStringList{app::kMrYes, app::kMrNo}
                            << QStringList{transmission::kPerguntaTransmitir, transmission::kPerguntaCertificacao}
                            << true;
}

void TstTransmission::offerHandOver() {
  QFETCH(bool, programExists);
  QFETCH(int, filesWritten);
  QFETCH(QStringList, answers);
  QFETCH(QStringList, shown);
  QFETCH(bool, ran);
  QTemporaryDir dir;
  transmission::TransmissionPaths paths{dir.filePath(QStringLiteral("VetuNet2008")),
                                        dir.filePath(QStringLiteral("VetuNet2008")),
                                        dir.filePath(QStringLiteral("Vetunet.ini"))};
  if (programExists) QVERIFY(writeFile(paths.program, "#!/bin/sh\n"));
  int runs = 0;
  // Counts the starts and always reports success.
  const transmission::ProgramRunner run = [&](const QString&, QString*) { return ++runs > 0; };
  ScriptedInteraction ui;
  ui.answers = answers;
  QCOMPARE(transmission::offerHandOver(dir.filePath(declarationName()), filesWritten, paths, 2008, ui, run), ran);
  QCOMPARE(texts(ui), shown);
  QCOMPARE(runs, ran ? 1 : 0);
}

void TstTransmission::runAndWaitStartsTheProgramItself() {
  QTemporaryDir dir;
  // A name a shell would split or expand: the program is started by its path, not through one.
  const QString program = dir.filePath(QStringLiteral("Vetu Net;$(x)"));
  const QString marker = dir.filePath(QStringLiteral("ran"));
  // The script writes its argument count to the marker, a file the test reads afterwards.
  QVERIFY(writeFile(program, "#!/bin/sh\necho \"$#\" > '" + marker.toUtf8() + "'\n"));
  QVERIFY(QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
  QString error;
  QVERIFY2(transmission::runAndWait(program, &error), qPrintable(error));
  QCOMPARE(readAll(marker), QByteArray("0\n"));  // no arguments

  // A path with no program behind it fails and leaves an error text.
  QVERIFY(!transmission::runAndWait(dir.filePath(QStringLiteral("absent")), &error));
  QVERIFY(!error.isEmpty());
}

QTEST_GUILESS_MAIN(TstTransmission)
#include "tst_transmission.moc"
