// The import wizard in both modes: the choice with its prefix rules, the import and its report,
// the fault page, Cancel during the analysis and the clean-up on closing.
#include "analysis/filescreenfixture.h"
#include "import/screens/importwizard.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QSqlQuery>

using namespace paveno;
using importacao::ImportWizard;
using test::DeclarationBuilder;
using test::FileScreenFixture;

namespace {

// Runs the query and returns the first column of its first row as an int. If there is no row it
// returns -1, so a count that could not be read never passes as zero.
int contar(const QSqlDatabase& db, const QString& sql) {
  QSqlQuery q = store::run(db, sql);
  return q.next() ? q.value(0).toInt() : -1;
}

// Returns the text of the latest message the scripted interaction recorded, or an empty string if
// nothing was shown, so each check looks only at the most recent message.
QString ultimaMensagem(const test::ScriptedInteraction& ui) {
  return ui.shown.isEmpty() ? QString() : ui.shown.last().second;
}

}  // namespace

class TstImportWizard : public QObject {
  Q_OBJECT
 private slots:
  void mainPath_data();
  void mainPath();
  void faultPage();
  void cancelDuringAnalysis();
  void missingFile();
};

// Runs mainPath twice: once in current-year mode and once in previous-year mode.
void TstImportWizard::mainPath_data() {
  QTest::addColumn<bool>("anterior");
  QTest::newRow("current year") << false;
  QTest::newRow("previous year") << true;
}

void TstImportWizard::mainPath() {
  QFETCH(bool, anterior);
  FileScreenFixture f;
  DeclarationBuilder b;
  // The declaration's year follows the mode: 2007 for previous year and 2008 for current year,
  // which the title and status line then echo.
  b.ano = anterior ? QStringLiteral("2007") : QStringLiteral("2008");
  b.responsavel();
  // The first establishment is flagged true and carries the one vinculo. The next two share
  // another CNPJ and differ only in prefix.
  b.estabelecimento(test::kCnpj, QStringLiteral("01"), true).vinculo(QStringLiteral("12345678900"));
  b.estabelecimento(QStringLiteral("11444777000161"), QStringLiteral("1 "), false);  // one-character prefix
  b.estabelecimento(QStringLiteral("11444777000161"), QStringLiteral("02"), false);
  b.trailer();
  ImportWizard w(f.services(), anterior ? ImportWizard::Mode::PreviousYear : ImportWizard::Mode::CurrentYear);
  QVERIFY(w.windowTitle().endsWith(anterior ? QStringLiteral("Anterior - Ano 2007)")
                                            : QStringLiteral("Atual - Ano 2008)")));
  // Advance stays disabled until a file has been chosen.
  QVERIFY(!w.button(QStringLiteral("&Avançar >"))->isEnabled());
  QVERIFY(FileScreenFixture::screenshot(
      w, anterior ? QStringLiteral("fmImportacao1_anterior") : QStringLiteral("fmImportacao1")));
  // The fixture hands this path back when Localizar asks for a file, so the path edit must end up
  // holding it.
  f.fileToChoose = f.write(b);
  w.button(QStringLiteral("&Localizar"))->click();
  QCOMPARE(w.pathEdit()->text(), f.fileToChoose);
  w.button(QStringLiteral("&Avançar >"))->click();
  QCOMPARE(w.page(), int(ImportWizard::kChoice));
  QCOMPARE(w.statusLine()->text(), anterior ? QStringLiteral("Informações referentes ao ano 2007")
                                            : QStringLiteral("Informações referentes ao ano 2008"));
  // There is one entry per establishment written, in writing order, and each row starts with the
  // formatted CNPJ followed by the prefix.
  QCOMPARE(w.list()->count(), 3);
  QVERIFY(w.list()->item(0)->text().startsWith(QStringLiteral("11.222.333/0001-81  01  ")));

  // Nothing ticked.
  w.conclude();
  // Concluding with nothing ticked shows catalogue message 1301 and does not import.
  QCOMPARE(ultimaMensagem(f.ui), f.session->catalogue().find(u"1301")->text);
  // A one-character prefix cannot be ticked, by hand or by "Selecionar Todos".
  w.list()->item(1)->setCheckState(Qt::Checked);
  QCOMPARE(w.list()->item(1)->checkState(), Qt::Unchecked);
  QCOMPARE(ultimaMensagem(f.ui), QStringLiteral("Este estabelecimento não poderá ser importado. Verifique Prefixo."));
  w.selectAll()->click();
  QCOMPARE(ultimaMensagem(f.ui), QStringLiteral("Prefixo Inválido. Estabelecimento não poderá ser importado."));
  QCOMPARE(w.list()->item(0)->checkState(), Qt::Checked);
  QCOMPARE(w.list()->item(1)->checkState(), Qt::Unchecked);
  // After Select All the current row rests on the entry whose prefix was rejected.
  QCOMPARE(w.list()->currentRow(), 1);
  w.list()->item(2)->setCheckState(Qt::Checked);
  QVERIFY(!w.selectAll()->isChecked());  // a click on an entry clears the options
  QVERIFY(FileScreenFixture::screenshot(
      w, anterior ? QStringLiteral("fmImportacao3_anterior") : QStringLiteral("fmImportacao3")));

  w.conclude();
  QCOMPARE(w.page(), int(ImportWizard::kDone));
  QVERIFY(FileScreenFixture::screenshot(w, QStringLiteral("fmImportacao4")));
  // Entries 0 and 2 were ticked, so two establishment rows are imported, plus the single vinculo
  // attached to entry 0.
  QCOMPARE(contar(f.db(), QStringLiteral("select count(*) from BD8Emp where AnBase = '2008'")), 2);
  QCOMPARE(contar(f.db(), QStringLiteral("select count(*) from BD8Vinc where AnBase = '2008'")), 1);
  w.button(QStringLiteral("Visualizar &Relatório"))->click();
  QCOMPARE(f.reportsShown.size(), 1);
  QVERIFY(f.reportsShown.first().contains(QStringLiteral("Relatório de Importação")));
  w.button(QStringLiteral("&Fechar"))->click();
  // Closing the wizard must drop the three working tables the import used.
  QVERIFY(!f.tableExists("Te8Emp") && !f.tableExists("Te8Vinc") && !f.tableExists("te8imp"));
}

void TstImportWizard::faultPage() {
  FileScreenFixture f;
  DeclarationBuilder b = DeclarationBuilder::simples(1);
  // Writes 000005 at position (4, 24) of the declaration. The wizard must then stop on the fault
  // page, its report must mention 1919, and nothing may be imported.
  b.colocar(4, 24, "000005");
  ImportWizard w(f.services(), ImportWizard::Mode::CurrentYear);
  w.pathEdit()->setText(f.write(b));
  w.advance();
  QCOMPARE(w.page(), int(ImportWizard::kFault));
  QVERIFY(FileScreenFixture::screenshot(w, QStringLiteral("fmImportacao2")));
  w.button(QStringLiteral("Visualizar &Relatório"))->click();
  QCOMPARE(f.reportsShown.size(), 1);
  QVERIFY(f.reportsShown.first().contains(QStringLiteral("1919")));
  QCOMPARE(contar(f.db(), QStringLiteral("select count(*) from BD8Emp")), 0);
}

void TstImportWizard::cancelDuringAnalysis() {
  FileScreenFixture f;
  // Cancel is pressed after the first progress step and the interruption question is answered Yes.
  // The analysis must then end back on the file page with the path cleared and no working table
  // left.
  f.ui.cancelAfterProgress = 1;
  f.ui.answers = {QStringLiteral("mrYes")};
  ImportWizard w(f.services(), ImportWizard::Mode::CurrentYear);
  w.pathEdit()->setText(f.write(DeclarationBuilder::simples(40)));
  w.advance();
  QCOMPARE(w.page(), int(ImportWizard::kFile));
  QVERIFY(w.pathEdit()->text().isEmpty());
  QVERIFY(!f.tableExists("Te8Emp"));
}

void TstImportWizard::missingFile() {
  FileScreenFixture f;
  ImportWizard w(f.services(), ImportWizard::Mode::PreviousYear);
  // This file is never written, so advancing must raise exactly one warning and stay on the file
  // page.
  w.pathEdit()->setText(f.tmp.filePath(QStringLiteral("nenhum.dec")));
  w.advance();
  QCOMPARE(w.page(), int(ImportWizard::kFile));
  QCOMPARE(f.ui.shown.size(), 1);
  QCOMPARE(f.ui.shown.first().first, app::DialogKind::Warning);
}

// QTEST_MAIN creates a full application object, which the wizard's widgets need.
QTEST_MAIN(TstImportWizard)
#include "tst_importwizard.moc"
