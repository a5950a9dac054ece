// The transmission screen driven offscreen: listing a unit, the whole hand-over with a stand-in
// transmission program, printing a receipt, the consultation and Cancel.
#include "app/screens/mainwindow.h"
#include "app/session.h"
#include "base/sharedvalues.h"
#include "support/fakemedium.h"
#include "support/scriptedinteraction.h"
#include "transmission/screens/transmissionscreen.h"
#include "transmissionfixture.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>

using namespace paveno;
using namespace paveno::test;
using transmission::TfmTransmite;

namespace {

// The folder for screenshots and report images: PAVENO_ARTIFACTS when it is set, otherwise
// artifacts under the build directory. The folder is created if missing.
QString artefacts() {
  QString dir = qEnvironmentVariable("PAVENO_ARTIFACTS");
  if (dir.isEmpty()) dir = QStringLiteral(PAVENO_BUILD_DIR "/artifacts");
  QDir().mkpath(dir);
  return dir;
}

QStringList texts(const ScriptedInteraction& ui) {
  QStringList out;
  for (const auto& [kind, text] : ui.shown) out << text;
  return out;
}

QByteArray readAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

class TstTransmissionScreen : public QObject {
  Q_OBJECT
 private slots:
  // QtTest calls init before each test function, so every test gets a new folder, a fresh
  // interaction and the same two declarations.
  void init();
  void listsTheUnit();
  void transmitsThroughTheProgram();
  void refusesWhatCannotBeTransmitted();
  void printsTheReceipt();
  void consultsTheFile();
  void removableUnitWithoutDisk();
  void cancelCloses();
  void mainWindowCommands();

 private:
  // Builds a screen wired to this fixture's folders, interaction and recorders. It is already
  // shown, so the visibility checks hold.
  std::unique_ptr<TfmTransmite> screen(transmission::ScreenMode mode = transmission::ScreenMode::Transmit);
  void select(TfmTransmite& s, int row);

  // Replacing it in init drops the previous test's folder.
  std::unique_ptr<QTemporaryDir> dir_;
  QString transmite_;
  app::SharedValues values_;  // the run's, with the stand-in program
  // The folder behind unit A. removableReady_ is read each time the medium is created, so a test
  // sets it before clicking.
  QString removable_;
  bool removableReady_ = true;
  ScriptedInteraction ui_;
  // Each consultation asked for, as the file path and its receipt code.
  QList<std::pair<QString, QString>> consulted_;
  QList<QString> reports_;  // text of each report shown
};

void TstTransmissionScreen::init() {
  dir_ = std::make_unique<QTemporaryDir>();
  transmite_ = dir_->filePath(QStringLiteral("Transmite"));
  removable_ = dir_->filePath(QStringLiteral("pendrive"));
  QDir().mkpath(transmite_);
  QDir().mkpath(removable_);
  removableReady_ = true;
  ui_ = ScriptedInteraction();
  consulted_.clear();
  reports_.clear();
  // One written file and one rectification already transmitted.
  QVERIFY(writeDeclaration(QDir(transmite_).filePath(declarationName(QStringLiteral("01"))), 3));
  const QString sent = QDir(transmite_).filePath(declarationName(QStringLiteral("02"), QLatin1Char('R')));
  QVERIFY(writeDeclaration(sent, 1, true));
  QVERIFY(writeFile(transmission::receiptPath(sent), receiptLine("912345678") + "\r\n"));

  // The stand-in transmission program: reads the parameter file and leaves a receipt beside the
  // declaration it names, as the real one does after sending it.
  app::SharedValues& v = values_;
  v.programaTransmissao = dir_->filePath(QStringLiteral("VetuNet2008"));
  v.programaTransmissaoCertificado = v.programaTransmissao;
  v.arquivoParametrosTransmissao = dir_->filePath(QStringLiteral("Vetunet.ini"));
  // The script takes the first line of the parameter file and strips CR and LF. It drops the last
  // character, the mode digit, with ${line%?}. It then writes a valid receipt line for 512345678
  // to the same path, with .rec in place of .dec.
  const QByteArray script =
      "#!/bin/sh\n"
      "line=$(head -n 1 '" +
      v.arquivoParametrosTransmissao.toUtf8() +
      "' | tr -d '\\r\\n')\n"
      "path=${line%?}\n"
      "printf '%s\\r\\n' '" +
      receiptLine("512345678") + "' > \"${path%.dec}.rec\"\n";
  QVERIFY(writeFile(v.programaTransmissao, script));
  // The owner's execute bit lets the script be started as a program.
  QVERIFY(QFile::setPermissions(v.programaTransmissao, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
}

std::unique_ptr<TfmTransmite> TstTransmissionScreen::screen(transmission::ScreenMode mode) {
  transmission::TransmissionServices s;
  s.paths = transmission::TransmissionPaths::of(values_);
  s.ui = &ui_;
  // Unit A is the removable folder, its readiness taken from removableReady_ at the time of the
  // call. Any other unit letter gets the Transmite folder as unit C.
  s.medium = [this](QChar unit) -> std::unique_ptr<platform::Medium> {
    if (unit == QLatin1Char('A')) {
      auto a = std::make_unique<FakeMedium>(QLatin1Char('A'), removable_, 1440 * 1024);
      a->isReady = removableReady_;
      return a;
    }
    return std::make_unique<FakeMedium>(QLatin1Char('C'), transmite_, qint64(1) << 30);
  };
  // Saves the first page as an image and keeps the report's text, so tests can look for fields in
  // it.
  s.showReport = [this](QWidget*, std::unique_ptr<reports::Report> r) {
    QVERIFY(r->pageImage(1).save(artefacts() + QStringLiteral("/transmission-receipt-report.png")));
    reports_ << r->text();
  };
  s.consult = [this](QWidget*, const QString& path, const QString& code) { consulted_ << std::pair{path, code}; };
  auto w = std::make_unique<TfmTransmite>(std::move(s), mode);
  w->show();
  return w;
}

// Clears the selection first, so exactly one row ends up selected.
void TstTransmissionScreen::select(TfmTransmite& s, int row) {
  s.list()->clearSelection();
  s.list()->topLevelItem(row)->setSelected(true);
}

// Until a unit is chosen, the instruction asks for one and all three commands are disabled.
void TstTransmissionScreen::listsTheUnit() {
  auto s = screen();
  QVERIFY(s->instruction()->text().startsWith(u"Selecione a unidade"));
  for (QPushButton* b : {s->transmitButton(), s->printButton(), s->consultButton()}) QVERIFY(!b->isEnabled());

  QTest::mouseClick(s->unitButton(QLatin1Char('C')), Qt::LeftButton);
  QVERIFY(ui_.shown.isEmpty());
  QCOMPARE(s->instruction()->text(),
           QStringLiteral("Selecione a declaração que será transmitida. Clique no botão Transmitir."));
  QTreeWidget* list = s->list();
  // There are ten columns. Column 0 carries the status as its tooltip, 1 the receipt code, 7 the
  // rectifying icon and tooltip, and 9 the file name. An untransmitted file shows a single space
  // as its code.
  QCOMPARE(list->columnCount(), 10);
  QCOMPARE(list->headerItem()->text(1), QStringLiteral("Nº CREA"));
  QCOMPARE(list->topLevelItemCount(), 2);
  const QStringList first{QString(),
                          QStringLiteral(" "),
                          QStringLiteral("11.222.333/0001-81"),
                          QStringLiteral("01"),
                          QStringLiteral("01"),
                          QStringLiteral("1"),
                          QStringLiteral("3"),
                          QString(),
                          QStringLiteral("EMPRESA EXEMPLO LTDA")};
  for (int c = 0; c < 9; ++c) QCOMPARE(list->topLevelItem(0)->text(c), first[c]);
  QCOMPARE(list->topLevelItem(0)->toolTip(0), QStringLiteral("Gravada"));
  QVERIFY(list->topLevelItem(0)->icon(7).isNull());
  QCOMPARE(list->topLevelItem(1)->text(1), QStringLiteral("990912345678"));
  QCOMPARE(list->topLevelItem(1)->toolTip(0), QStringLiteral("Transmitida"));
  QCOMPARE(list->topLevelItem(1)->toolTip(7), QStringLiteral("Retificadora"));
  QVERIFY(!list->topLevelItem(1)->icon(7).isNull());
  QCOMPARE(s->rows()[1].path, QDir(transmite_).filePath(declarationName(QStringLiteral("02"), QLatin1Char('R'))));
  // The file's own name: a renamed copy and its original are told apart.
  QCOMPARE(list->topLevelItem(1)->text(9), declarationName(QStringLiteral("02"), QLatin1Char('R')));
  // Transmitting never offers to print a receipt.
  QVERIFY(s->transmitButton()->isVisible());
  QVERIFY(!s->printButton()->isVisible());

  select(*s, 0);
  // Selecting a row enables all three commands, including the hidden print button.
  for (QPushButton* b : {s->transmitButton(), s->printButton(), s->consultButton()}) QVERIFY(b->isEnabled());
  QVERIFY(s->grab().save(artefacts() + QStringLiteral("/transmission-list.png")));
}

void TstTransmissionScreen::transmitsThroughTheProgram() {
  auto s = screen();
  s->listUnit(QLatin1Char('C'));
  select(*s, 0);
  ui_.answers = {app::kMrNo};  // without a certificate
  QTest::mouseClick(s->transmitButton(), Qt::LeftButton);

  // Only the certification question is shown: the program exists and starts, so no message
  // follows.
  QCOMPARE(texts(ui_), QStringList{transmission::kPerguntaCertificacao});
  const QString path = QDir(transmite_).filePath(declarationName(QStringLiteral("01")));
  // The parameter file names the first declaration, with mode 2.
  QCOMPARE(readAll(values_.arquivoParametrosTransmissao), QFile::encodeName(QDir::toNativeSeparators(path)) + "2\r\n");
  // Relisted: the receipt the program left makes the file transmitted.
  QVERIFY(s->isEnabled());
  QCOMPARE(s->list()->topLevelItemCount(), 2);
  QCOMPARE(s->list()->topLevelItem(0)->toolTip(0), QStringLiteral("Transmitida"));
  QCOMPARE(s->list()->topLevelItem(0)->text(1), QStringLiteral("590512345678"));
  QVERIFY(s->grab().save(artefacts() + QStringLiteral("/transmission-after-handover.png")));
}

void TstTransmissionScreen::refusesWhatCannotBeTransmitted() {
  // A file renamed by the person still lists (its hash holds) but is not handed over.
  QVERIFY(QFile::rename(QDir(transmite_).filePath(declarationName(QStringLiteral("01"))),
                        QDir(transmite_).filePath(QStringLiteral("Vetu2008_minha.dec"))));
  auto s = screen();
  s->listUnit(QLatin1Char('C'));
  QCOMPARE(s->list()->topLevelItemCount(), 2);
  // With both rows selected, each gets its own refusal, in row order. Nothing is handed over, so
  // the parameter file is never written.
  s->list()->selectAll();
  QTest::mouseClick(s->transmitButton(), Qt::LeftButton);
  QCOMPARE(texts(ui_), (QStringList{transmission::kJaTransmitida, transmission::outOfPatternText()}));
  QVERIFY(!QFile::exists(values_.arquivoParametrosTransmissao));
}

void TstTransmissionScreen::printsTheReceipt() {
  auto s = screen(transmission::ScreenMode::PrintReceipt);
  // In print mode the print button is the default.
  QVERIFY(s->printButton()->isDefault());
  // Printing a receipt says so and never offers to transmit, whatever is selected.
  QCOMPARE(s->windowTitle(), QStringLiteral("Imprimir Protocolo de Transmissão"));
  QVERIFY(s->printButton()->isVisible());
  QVERIFY(!s->transmitButton()->isVisible());
  s->listUnit(QLatin1Char('C'));
  QVERIFY(s->instruction()->text().contains(u"Imprime"));
  // With both rows selected, the untransmitted row is refused and the transmitted one prints,
  // giving one report.
  s->list()->selectAll();
  QVERIFY(!s->transmitButton()->isVisible());
  QTest::mouseClick(s->printButton(), Qt::LeftButton);
  // Only the transmitted file prints; the other is refused.
  QCOMPARE(texts(ui_), QStringList{transmission::kNaoTransmitida});
  QCOMPARE(reports_.size(), 1);
  for (const char* expected : {"990912345678", "11.222.333/0001-81", "20/02/2009 às", "10:15",
                               "0123.4567.89AB.CDEF.0123.4567.89AB.CDEF", "Recibo de Entrega"})
    QVERIFY2(reports_.first().contains(QString::fromUtf8(expected)), expected);
  QVERIFY(s->grab().save(artefacts() + QStringLiteral("/transmission-print-mode.png")));

  // A receipt altered after it was written is refused.
  QVERIFY(writeFile(transmission::receiptPath(s->rows()[1].path), receiptLine("912345678").replace(20, 1, "7")));
  ui_.shown.clear();
  select(*s, 1);
  QTest::mouseClick(s->printButton(), Qt::LeftButton);
  QCOMPARE(texts(ui_), QStringList{transmission::kReciboInvalido});
  // No further report was produced.
  QCOMPARE(reports_.size(), 1);
}

void TstTransmissionScreen::consultsTheFile() {
  auto s = screen();
  s->listUnit(QLatin1Char('C'));
  select(*s, 1);
  QTest::mouseClick(s->consultButton(), Qt::LeftButton);
  QCOMPARE(consulted_.size(), 1);
  // The consultation gets the row's path and its receipt code, and the button stays enabled
  // afterwards.
  QCOMPARE(consulted_[0].first, s->rows()[1].path);
  QCOMPARE(consulted_[0].second, QStringLiteral("990912345678"));
  QVERIFY(s->consultButton()->isEnabled());
  // Opened where no consultation is at hand, the screen does not offer one.
  TfmTransmite bare(transmission::TransmissionServices{}, transmission::ScreenMode::PrintReceipt);
  bare.show();
  QVERIFY(!bare.consultButton()->isVisible());
}

void TstTransmissionScreen::removableUnitWithoutDisk() {
  // Set before the click, because the medium factory reads it when the unit is chosen.
  removableReady_ = false;
  auto s = screen();
  // Cancel at the disk prompt, then Yes to stop.
  ui_.answers = {app::kMrCancel, app::kMrYes};
  QTest::mouseClick(s->unitButton(QLatin1Char('A')), Qt::LeftButton);
  QCOMPARE(ui_.shown.size(), 2);  // the prompt and "Deseja interromper?", nothing after
  QVERIFY(!texts(ui_).contains(QStringLiteral("Unidade não contém declaração.")));
  // Nothing is listed, and transmit stays disabled.
  QCOMPARE(s->list()->topLevelItemCount(), 0);
  QVERIFY(!s->transmitButton()->isEnabled());
  // Nothing to choose from: the screen still asks for a unit, not for a declaration.
  const auto* instruction = s->findChild<QLabel*>(QStringLiteral("lbInstrucao"));
  QVERIFY(instruction);
  QVERIFY2(instruction->text().startsWith(QStringLiteral("Selecione a unidade")), qPrintable(instruction->text()));
}

// The screen is a dialog: Cancel hides it and sets its result to Rejected.
void TstTransmissionScreen::cancelCloses() {
  auto s = screen();
  QTest::mouseClick(s->cancelButton(), Qt::LeftButton);
  QVERIFY(!s->isVisible());
  QCOMPARE(s->result(), int(QDialog::Rejected));
}

// Both commands of the main window become live once the screens are attached.
void TstTransmissionScreen::mainWindowCommands() {
  // A session over a fresh data folder gives the main window its database.
  const auto session = app::Session::open(makeDataDir(dir_->filePath(QStringLiteral("dados"))));
  app::MainWindow w(session->db());
  for (const char* name : {"transmitir", "tbTransmitir", "imprimirProtocolo"})
    QVERIFY2(!w.command(QLatin1String(name))->isEnabled(), name);
  // Attaching the screens with default services is enough to enable all three commands.
  transmission::attachTransmissionScreens(w, {});
  for (const char* name : {"transmitir", "tbTransmitir", "imprimirProtocolo"})
    QVERIFY2(w.command(QLatin1String(name))->isEnabled(), name);
}

QTEST_MAIN(TstTransmissionScreen)
#include "tst_transmissionscreen.moc"
