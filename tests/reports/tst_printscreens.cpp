// The print screens as a person uses them: the print wizard's pages, refusals and selections
// ending in the report it previews, the preview's paging, zoom, saving and printing, the rules for
// a machine without printers, and the main window's print commands.
#include "app/screens/mainwindow.h"
#include "app/session.h"
#include "base/sharedvalues.h"
#include "reports/screens/printcommands.h"
#include "reports/screens/printwizard.h"
#include "support/cleandeclaration.h"
#include "support/scriptedinteraction.h"
#include "ui/preview.h"
#include "ui/previewwindow.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPrinter>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

using namespace paveno;
using namespace paveno::reports;
using test::com;
using test::insere;

namespace {

// Identifier of the second establishment in the declaration tables; the bakery and its one worker
// are filed under it in init().
const QString kOutro = QStringLiteral("11222333000262");
// Identifier used only in the staging tables, so a report or list that shows it must have read the
// loaded file rather than the declaration.
const QString kCarregado = QStringLiteral("99887766000105");

// Returns the folder that screenshots go to: the PAVENO_ARTIFACTS environment variable when it is
// set and not empty, otherwise an "artifacts" folder under the build directory. mkpath creates it
// if it is absent, so each call can be followed directly by a save.
QString artefatos() {
  QString dir = qEnvironmentVariable("PAVENO_ARTIFACTS");
  if (dir.isEmpty()) dir = QStringLiteral(PAVENO_BUILD_DIR "/artifacts");
  QDir().mkpath(dir);
  return dir;
}

// QVERIFY inside a void helper returns from this helper on failure and records the failure for the
// running test function. The caller carries on past that point.
void foto(QWidget* w, const QString& nome) { QVERIFY(w->grab().save(artefatos() + QLatin1Char('/') + nome + ".png")); }

// Counts the page objects in a PDF file, or returns -1 when the file cannot be opened. fromLatin1
// maps each byte to one character, so the binary file can be searched as text.
int paginasPdf(const QString& caminho) {
  QFile f(caminho);
  if (!f.open(QIODevice::ReadOnly)) return -1;
  // The negative lookahead matches "/Type /Page" but not the "/Type /Pages" tree node, so a
  // three-page file counts 3 and not 4.
  static const QRegularExpression pagina(QStringLiteral("/Type\\s*/Page(?!s)"));
  return int(QString::fromLatin1(f.readAll()).count(pagina));
}

// A report that never ends, laid out as it is read: whatever waits for its last page waits until
// the person stops it.
ReportLayout semFim(Report& r) {
  // The loop has no exit, so the report never completes. Each co_yield hands control back after
  // one line, and the layout moves on only when the preview asks for more.
  for (int i = 1;; ++i) {
    r.line(QStringLiteral("linha %1").arg(i));
    co_yield kPause;
  }
}

// Builds a plain report of `paginas` pages with ten numbered lines each. The subtitle text stays
// the same whatever the count.
std::unique_ptr<Report> relatorio(int paginas) {
  auto r = std::make_unique<Report>(ReportHeader{app::kVersao, app::kAnoBaseTexto, QStringLiteral("Relatório de teste"),
                                                 QStringLiteral("três páginas")});
  for (int p = 1; p <= paginas; ++p) {
    for (int i = 1; i <= 10; ++i) r->line(QStringLiteral("Página %1, linha %2").arg(p).arg(i));
    // A page break goes between pages but not after the last one, so relatorio(3) lays out exactly
    // 3 pages, as the paging and PDF tests expect.
    if (p < paginas) r->newPage();
  }
  return r;
}

// The visible entries of a check list.
QStringList textos(const QListWidget* l) {
  // Collects the text of each row, checked or not, in list order.
  QStringList t;
  for (int i = 0; i < l->count(); ++i) t << l->item(i)->text();
  return t;
}
// Returns the row indexes whose check state is Qt::Checked. Partially checked rows are left out.
QList<int> marcados(const QListWidget* l) {
  QList<int> m;
  for (int i = 0; i < l->count(); ++i)
    if (l->item(i)->checkState() == Qt::Checked) m << i;
  return m;
}
// Returns the first row whose text contains `trecho`, or -1 when no row does. A short fragment can
// therefore match an earlier, longer name.
int linhaCom(const QListWidget* l, const QString& trecho) {
  for (int i = 0; i < l->count(); ++i)
    if (l->item(i)->text().contains(trecho)) return i;
  return -1;
}

// Presses "Cancelar" on a progress bar as soon as one shows, looking between events; its label
// must start with `label`. `pressed` says whether it was pressed.
void cancelWhenShown(QObject* context, const QString& label, bool* pressed) {
  // The timer is parented to `context`, so it is deleted along with that object if no progress
  // dialog ever shows.
  auto* poll = new QTimer(context);
  // A zero interval makes the slot run on each pass of the event loop, including the loops that a
  // blocking save or a wait for pages spins. The slot then looks for a visible QProgressDialog
  // among the top-level windows.
  QObject::connect(poll, &QTimer::timeout, poll, [poll, label, pressed] {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      auto* progresso = qobject_cast<QProgressDialog*>(w);
      if (!progresso || !progresso->isVisible()) continue;
      // Stopping the timer and deleting it later means the button is pressed once only, even if
      // the dialog stays up while its confirmation question is asked.
      poll->stop();
      poll->deleteLater();
      // A QVERIFY failure here returns from the lambda before the click, so `pressed` stays false
      // and the caller's own check reports that no bar showed.
      QVERIFY(progresso->labelText().startsWith(label));
      auto* botao = progresso->findChild<QPushButton*>();
      QVERIFY(botao);
      QCOMPARE(botao->text(), QStringLiteral("Cancelar"));
      botao->click();
      *pressed = true;
      return;
    }
  });
  poll->start(0);
}

}  // namespace

// Fixture for the print screens. QtTest calls init() before each test function and cleanup() after
// it, so every test starts with a new data folder, session and message log.
class TstPrintScreens : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();
  void caminhosDoAssistente_data();
  void caminhosDoAssistente();
  void tipoEOrdemChegamAoRelatorio_data();
  void tipoEOrdemChegamAoRelatorio();
  void recusasDaSelecao_data();
  void recusasDaSelecao();
  void parcialDeixaSoAEmpresaClicada();
  void parcialImprimeOsEmpregadosMarcados_data();
  void parcialImprimeOsEmpregadosMarcados();
  void cliqueNoTextoMarcaUmaVez();
  void avisoDeMuitosEmpregados();
  void tabelasDoArquivoCarregado();
  void cancelarFecha();
  void previewPaginaEZoom();
  void previewReadByKeys();
  void previewAbreAntesDeDisporTudo();
  void previewEsperaPelaPaginaComCancelar();
  void previewSalvaPdfETxt();
  void previewCancelaPdfLongo_data();
  void previewCancelaPdfLongo();
  void previewImprimeCopiasEIntervalo();
  void semImpressora_data();
  void semImpressora();
  void comandosDaJanelaPrincipal();
  void fotografias();

 private:
  // Builds wizard settings whose preview and receipt hooks record into this fixture instead of
  // opening windows or printing.
  PrintWizardSetup setup();
  void clique(QWidget* w, const QString& nome);
  // From the kind page, two presses of "avancar" pass the order page and reach the selection page.
  // A wizard started at the choice page would need three presses.
  void ateSelecao(PrintWizard& w);

  // Holds the data folder for the session. It must outlive session_, which is why cleanup() resets
  // it last.
  std::unique_ptr<QTemporaryDir> tmp_;
  std::unique_ptr<app::Session> session_;
  // Records each message the screens show as a pair of kind and text in `shown`, and supplies
  // scripted replies from `answers`.
  test::ScriptedInteraction ui_;
  PrintingEnvironment printing_;  // a machine with a printer, messages to ui_
  // Reports handed to the wizard's preview hook, kept so a test can read their text or open them
  // in a PreviewWindow itself.
  std::vector<std::unique_ptr<Report>> previews_;
  // Number of times the wizard asked for the receipt to be printed.
  int recibos_ = 0;
};

void TstPrintScreens::init() {
  tmp_ = std::make_unique<QTemporaryDir>();
  // The session opens a new data folder inside the temporary directory, so rows added in one test
  // never reach another.
  session_ = app::Session::open(test::makeDataDir(tmp_->path()));
  // The scripted interaction is a member rather than per-test, so its log and answers are cleared
  // here.
  ui_.shown.clear();
  ui_.answers.clear();
  previews_.clear();
  recibos_ = 0;
  const QSqlDatabase db = session_->db();
  // The declaration data: one responsible party, two establishments, four workers in the first
  // establishment and one worker in the second.
  insere(db, store::bd8Resp(), test::responsavelLimpo());
  insere(db, store::bd8Emp(), test::estabelecimentoLimpo());
  insere(db, store::bd8Emp(),
         com(test::estabelecimentoLimpo(),
             {{"CoCgcCeiEstabelecimento", kOutro}, {"NoRazaoEstabelecimento", "PADARIA D'OESTE LTDA"}}));
  // Workers 1 to 4 share the first establishment, so the partial selection there lists 4
  // employees.
  insere(db, store::bd8Vinc(), test::vinculoLimpo(1));
  insere(db, store::bd8Vinc(), com(test::vinculoLimpo(2), {{"NoEmpregado", "JOANA D'ARC"}}));
  // Two workers without PIS admitted the same day: only the name tells them apart.
  insere(db, store::bd8Vinc(),
         com(test::vinculoLimpo(3), {{"CoPisPasepEmpregado", "00000000000"}, {"NoEmpregado", "ANA SEM PIS"}}));
  insere(db, store::bd8Vinc(),
         com(test::vinculoLimpo(4), {{"CoPisPasepEmpregado", "00000000000"}, {"NoEmpregado", "BRUNO SEM PIS"}}));
  // The only worker of the bakery, so selecting that establishment alone leaves one employee row.
  insere(db, store::bd8Vinc(),
         com(test::vinculoLimpo(5), {{"CoCgcCeiEstabelecimento", kOutro}, {"NoEmpregado", "PEDRO DA PADARIA"}}));
  // A loaded year file in the staging tables.
  insere(db, store::te8Emp(),
         com(test::estabelecimentoLimpo(),
             {{"CoCgcCeiEstabelecimento", kCarregado}, {"NoRazaoEstabelecimento", "ARQUIVO CARREGADO SA"}}));
  // The staging tables hold one establishment with one worker, and these are the only rows that
  // the loaded-file tables expose.
  insere(db, store::te8Vinc(),
         com(test::vinculoLimpo(6), {{"CoCgcCeiEstabelecimento", kCarregado}, {"NoEmpregado", "MARIA DO ARQUIVO"}}));

  // The default environment is a machine with a printer. Tests that need one without a printer
  // override printerInstalled on their own copy.
  printing_ = PrintingEnvironment();
  printing_.ui = &ui_;
  printing_.printerInstalled = [] { return true; };
}

void TstPrintScreens::cleanup() {
  // The printing environment is reset first, dropping any hooks that capture a test's locals, then
  // the reports, then the session before the directory that holds its data.
  printing_ = PrintingEnvironment();
  previews_.clear();
  session_.reset();
  tmp_.reset();
}

// Each call copies printing_ into the settings, so later changes to printing_ do not reach a
// wizard that has already been built.
PrintWizardSetup TstPrintScreens::setup() {
  PrintWizardSetup p;
  p.db = session_->db();
  p.catalogue = &session_->catalogue();
  p.ui = &ui_;
  // The window pointer is ignored and the report is only stored, so "visualizar" returns at once
  // without a preview window.
  p.preview = [this](QWidget*, std::unique_ptr<Report> r) { previews_.push_back(std::move(r)); };
  p.printReceipt = [this](QWidget*) { ++recibos_; };
  p.printing = printing_;
  return p;
}

// Looks the button up by object name and fails unless it exists, is visible and is enabled, so a
// test never presses a button that a person could not press.
void TstPrintScreens::clique(QWidget* w, const QString& nome) {
  auto* b = w->findChild<QAbstractButton*>(nome);
  QVERIFY2(b, qPrintable(nome));
  QVERIFY2(b->isVisible() && b->isEnabled(), qPrintable(nome));
  b->click();
}

void TstPrintScreens::ateSelecao(PrintWizard& w) {
  w.show();
  clique(&w, QStringLiteral("avancar"));
  clique(&w, QStringLiteral("avancar"));
  QCOMPARE(w.page(), PrintWizard::Selecao);
}

// Each row gives the page the wizard opens at, whether a declaration exists, the buttons to press,
// and what is expected afterwards: the page, whether "voltar" shows, the window title and the
// receipt count.
void TstPrintScreens::caminhosDoAssistente_data() {
  QTest::addColumn<int>("inicio");
  QTest::addColumn<bool>("semDeclaracao");
  QTest::addColumn<QStringList>("cliques");
  QTest::addColumn<int>("pagina");
  QTest::addColumn<bool>("voltarVisivel");
  QTest::addColumn<QString>("titulo");
  QTest::addColumn<int>("recibos");
  const QString escolha = QStringLiteral("Assistente de Impressão");
  const QString declaracao = QStringLiteral("Assistente para Imprimir Declaração");
  QTest::newRow("tool bar opens at the choice")
      << int(PrintWizard::Escolha) << false << QStringList{} << int(PrintWizard::Escolha) << true << escolha << 0;
  QTest::newRow("declaration chosen") << int(PrintWizard::Escolha) << false << QStringList{"avancar"}
                                      << int(PrintWizard::Tipo) << true << declaracao << 0;
  QTest::newRow("back to the choice") << int(PrintWizard::Escolha) << false << QStringList{"avancar", "voltar"}
                                      << int(PrintWizard::Escolha) << true << escolha << 0;
  // Choosing the receipt and pressing "avancar" closes the wizard and prints one receipt, so only
  // the count and the hidden wizard are checked for this row.
  QTest::newRow("receipt chosen") << int(PrintWizard::Escolha) << false << QStringList{"rbProtocolo", "avancar"}
                                  << int(PrintWizard::Escolha) << true << escolha << 1;
  // With no declaration the declaration option is disabled and unchecked, so "avancar" on the
  // choice page goes straight to the receipt.
  QTest::newRow("empty state prints the receipt") << int(PrintWizard::Escolha) << true << QStringList{"avancar"}
                                                  << int(PrintWizard::Escolha) << true << escolha << 1;
  // Opened at the kind page there is no earlier page to return to, so "voltar" is hidden.
  QTest::newRow("menu entry opens at the kind")
      << int(PrintWizard::Tipo) << false << QStringList{} << int(PrintWizard::Tipo) << false << declaracao << 0;
  QTest::newRow("menu entry to the selection") << int(PrintWizard::Tipo) << false << QStringList{"avancar", "avancar"}
                                               << int(PrintWizard::Selecao) << true << declaracao << 0;
}

void TstPrintScreens::caminhosDoAssistente() {
  QFETCH(int, inicio);
  QFETCH(bool, semDeclaracao);
  QFETCH(QStringList, cliques);
  QFETCH(int, pagina);
  QFETCH(bool, voltarVisivel);
  QFETCH(QString, titulo);
  QFETCH(int, recibos);
  PrintWizardSetup p = setup();
  // Receipt rows are told apart by `recibos`. When it is 0, the wizard must still be open on the
  // expected page after the clicks.
  p.semDeclaracao = semDeclaracao;
  // Through the function the commands call, so the receipt hand-over after the wizard is seen.
  QTimer::singleShot(0, this, [&] {
    auto* w = qobject_cast<PrintWizard*>(QApplication::activeModalWidget());
    QVERIFY(w);
    // A failed check must not leave the modal wizard waiting.
    const auto fechar = qScopeGuard([w] {
      if (w->isVisible()) w->reject();
    });
    auto* rbDeclaracao = w->findChild<QRadioButton*>(QStringLiteral("rbDeclaracao"));
    QCOMPARE(rbDeclaracao->isEnabled(), !semDeclaracao);
    QCOMPARE(rbDeclaracao->isChecked(), !semDeclaracao);
    for (const QString& c : cliques) clique(w, c);
    if (recibos == 0) {
      QCOMPARE(int(w->page()), pagina);
      QCOMPARE(w->windowTitle(), titulo);
      QCOMPARE(w->findChild<QAbstractButton*>(QStringLiteral("voltar"))->isVisible(), voltarVisivel);
      // "avancar" shows on every page except the selection page, where "visualizar" takes its
      // place.
      QCOMPARE(w->findChild<QAbstractButton*>(QStringLiteral("avancar"))->isVisible(), pagina != PrintWizard::Selecao);
      QCOMPARE(w->findChild<QAbstractButton*>(QStringLiteral("visualizar"))->isVisible(),
               pagina == PrintWizard::Selecao);
    } else {
      QVERIFY(!w->isVisible());
    }
  });
  // The int column is cast back to the wizard's page type here.
  openPrintWizard(nullptr, p, PrintWizard::Page(inicio));
  // Checked after the wizard returns, because the receipt is handed over after the wizard closes.
  QCOMPARE(recibos_, recibos);
  QVERIFY(previews_.empty());
}

// Each row picks the report kind and the order option, then gives the expected title, the start of
// the subtitle, and names that must appear in the text in that sequence. An empty list checks no
// order.
void TstPrintScreens::tipoEOrdemChegamAoRelatorio_data() {
  QTest::addColumn<QString>("tipo");
  QTest::addColumn<QString>("ordem");
  QTest::addColumn<QString>("titulo");
  QTest::addColumn<QString>("classificacao");
  QTest::addColumn<QStringList>("ordemDosNomes");
  QTest::newRow("complete by PIS") << "rbCompleto"
                                   << "rbOrdem0"
                                   << "Relatório Completo do Estabelecimento"
                                   << "Classificado por código PIS/PASEP"
                                   << QStringList{"JOSE DOS SANTOS", "JOANA D'ARC"};
  QTest::newRow("summary by name") << "rbResumido"
                                   << "rbOrdem1"
                                   << "Relatório Resumido do Estabelecimento"
                                   << "Classificado por Nome do empregado"
                                   << QStringList{"ANA SEM PIS", "BRUNO SEM PIS", "JOANA D'ARC", "JOSE DOS SANTOS"};
  QTest::newRow("summary by company use") << "rbResumido"
                                          << "rbOrdem2"
                                          << "Relatório Resumido do Estabelecimento"
                                          << "Classificado por Para uso da empresa" << QStringList{};
}

void TstPrintScreens::tipoEOrdemChegamAoRelatorio() {
  QFETCH(QString, tipo);
  QFETCH(QString, ordem);
  QFETCH(QString, titulo);
  QFETCH(QString, classificacao);
  QFETCH(QStringList, ordemDosNomes);
  PrintWizardSetup p = setup();
  // A receipt code passed in by the settings, which the report text must carry.
  p.coCrea = QStringLiteral("ABCDEF123456");
  PrintWizard w(p, PrintWizard::Tipo);
  w.show();
  clique(&w, tipo);
  clique(&w, QStringLiteral("avancar"));
  clique(&w, ordem);
  clique(&w, QStringLiteral("avancar"));
  // Row 0 is the first establishment and row 1 is the bakery, so checking row 0 alone keeps the
  // bakery out of the report.
  w.establishments()->item(0)->setCheckState(Qt::Checked);
  clique(&w, QStringLiteral("visualizar"));
  QVERIFY(ui_.shown.isEmpty());
  QCOMPARE(previews_.size(), size_t(1));
  const Report& r = *previews_.front();
  QCOMPARE(r.header().titulo, titulo);
  QCOMPARE(r.header().subtitulo.left(classificacao.size()), classificacao);
  QCOMPARE(r.header().anoBase, app::kAnoBaseTexto);
  const QString texto = r.text();
  QVERIFY(texto.contains(QStringLiteral("ABCDEF123456")));
  QVERIFY(!texto.contains(QStringLiteral("PADARIA")));  // only the checked establishment
  // Each name must be found after the previous one. A missing first name gives indexOf -1, and -1
  // > -1 is false, so an absent name also fails.
  qsizetype antes = -1;
  for (const QString& nome : ordemDosNomes) {
    const qsizetype aqui = texto.indexOf(nome);
    QVERIFY2(aqui > antes, qPrintable(nome));
    antes = aqui;
  }
  // The button is back for another report.
  QVERIFY(w.findChild<QAbstractButton*>(QStringLiteral("visualizar"))->isEnabled());
}

// Three refusals: previewing with no establishment checked, previewing in partial mode with an
// establishment but no employee, and switching to partial mode with two establishments already
// checked.
void TstPrintScreens::recusasDaSelecao_data() {
  QTest::addColumn<QList<int>>("empresas");  // checked before the mode is chosen
  QTest::addColumn<bool>("parcial");
  QTest::addColumn<QString>("mensagem");
  QTest::addColumn<bool>("ficaParcial");
  QTest::newRow("no establishment") << QList<int>{} << false << kRecusaSemEmpresa << false;
  QTest::newRow("partial without employee") << QList<int>{0} << true << kRecusaSemEmpregado << true;
  QTest::newRow("partial with two establishments") << QList<int>{0, 1} << true << kRecusaParcialVarias << false;
}

void TstPrintScreens::recusasDaSelecao() {
  QFETCH(QList<int>, empresas);
  QFETCH(bool, parcial);
  QFETCH(QString, mensagem);
  QFETCH(bool, ficaParcial);
  PrintWizard w(setup(), PrintWizard::Tipo);
  ateSelecao(w);
  for (int i : empresas) w.establishments()->item(i)->setCheckState(Qt::Checked);
  if (parcial) clique(&w, QStringLiteral("rbParcial"));
  // With two establishments checked, pressing "rbParcial" is refused at once and the mode goes
  // back to total. For the other rows the refusal comes only from "visualizar".
  if (!ficaParcial && parcial) {
    // Refused at once, back to "Total".
    QCOMPARE(ui_.shown.size(), 1);
  } else {
    clique(&w, QStringLiteral("visualizar"));
  }
  // Exactly one message is expected on every path, so the refusal is not shown twice.
  QCOMPARE(ui_.shown.size(), 1);
  QCOMPARE(ui_.shown.front().second, mensagem);
  QCOMPARE(w.findChild<QRadioButton*>(QStringLiteral("rbParcial"))->isChecked(), ficaParcial);
  // A refused selection never reaches the preview hook.
  QVERIFY(previews_.empty());
}

void TstPrintScreens::parcialDeixaSoAEmpresaClicada() {
  PrintWizard w(setup(), PrintWizard::Tipo);
  ateSelecao(w);
  QListWidget* empresas = w.establishments();
  QCOMPARE(empresas->count(), 2);
  QVERIFY(empresas->item(0)->text().startsWith(QStringLiteral("11.222.333/0001-81    00    COMERCIO")));
  // In total mode the employee list is disabled, because every worker of the checked
  // establishments is printed.
  QVERIFY(!w.employees()->isEnabled());
  clique(&w, QStringLiteral("rbParcial"));
  empresas->item(0)->setCheckState(Qt::Checked);
  QCOMPARE(w.employees()->count(), 4);
  // In partial mode checking the second establishment unchecks the first, leaving only the row
  // clicked last checked, and the employee list is refilled with that establishment's single
  // worker.
  empresas->item(1)->setCheckState(Qt::Checked);
  QCOMPARE(marcados(empresas), QList<int>{1});
  QCOMPARE(textos(w.employees()).size(), 1);
  QVERIFY(w.employees()->item(0)->text().contains(QStringLiteral("PEDRO DA PADARIA")));
  // Marking all and back to "Total": the employee marks go.
  clique(&w, QStringLiteral("marcarTodos"));
  QCOMPARE(marcados(w.employees()), QList<int>{0});
  clique(&w, QStringLiteral("rbTotal"));
  QVERIFY(marcados(w.employees()).isEmpty());
  QVERIFY(!w.selection().parcial);
  QVERIFY(ui_.shown.isEmpty());
}

// Each row lists the names to check, the names the report must contain, and the names it must not
// contain.
void TstPrintScreens::parcialImprimeOsEmpregadosMarcados_data() {
  QTest::addColumn<QStringList>("marcar");
  QTest::addColumn<QStringList>("impressos");
  QTest::addColumn<QStringList>("ausentes");
  // The two workers without PIS share their admission date, so printing only BRUNO shows whether
  // the selection also tells workers apart by name.
  QTest::newRow("worker without PIS by date and name") << QStringList{"BRUNO SEM PIS"} << QStringList{"BRUNO SEM PIS"}
                                                       << QStringList{"ANA SEM PIS", "JOANA D'ARC", "JOSE DOS SANTOS"};
  // A name containing an apostrophe, selected together with another, must reach the report with
  // both names intact.
  QTest::newRow("name with an apostrophe")
      << QStringList{"JOANA D'ARC", "ANA SEM PIS"} << QStringList{"JOANA D'ARC", "ANA SEM PIS"}
      << QStringList{"BRUNO SEM PIS", "JOSE DOS SANTOS"};
}

void TstPrintScreens::parcialImprimeOsEmpregadosMarcados() {
  QFETCH(QStringList, marcar);
  QFETCH(QStringList, impressos);
  QFETCH(QStringList, ausentes);
  PrintWizard w(setup(), PrintWizard::Tipo);
  ateSelecao(w);
  clique(&w, QStringLiteral("rbParcial"));
  w.establishments()->item(0)->setCheckState(Qt::Checked);
  for (const QString& nome : marcar) {
    // Rows are found by name fragment because their order in the list is not asserted here.
    const int linha = linhaCom(w.employees(), nome);
    QVERIFY2(linha >= 0, qPrintable(nome));
    w.employees()->item(linha)->setCheckState(Qt::Checked);
  }
  clique(&w, QStringLiteral("visualizar"));
  QVERIFY(ui_.shown.isEmpty());
  QCOMPARE(previews_.size(), size_t(1));
  const QString texto = previews_.front()->text();
  for (const QString& nome : impressos) QVERIFY2(texto.contains(nome), qPrintable(nome));
  for (const QString& nome : ausentes) QVERIFY2(!texto.contains(nome), qPrintable(nome));
}

void TstPrintScreens::cliqueNoTextoMarcaUmaVez() {
  PrintWizard w(setup(), PrintWizard::Tipo);
  ateSelecao(w);
  // visualItemRect and the style geometry are only meaningful once the window has been laid out on
  // screen, hence the wait.
  QVERIFY(QTest::qWaitForWindowExposed(&w));
  QListWidget* l = w.establishments();
  const QRect linha = l->visualItemRect(l->item(0));
  // The option is built like the list's own items, with a check indicator and text, so the style
  // returns the same check-box rectangle the list uses for hit testing.
  QStyleOptionViewItem opcao;
  opcao.initFrom(l);
  opcao.rect = linha;
  opcao.features = QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay;
  const QPoint caixa = l->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &opcao, l).center();
  // The middle of the row lies on the text, away from the check box at its left edge.
  const QPoint texto(linha.left() + linha.width() / 2, linha.center().y());

  // A click on the text is expected to toggle the check once. The box clicks that follow show that
  // a click on the box also toggles it, once in each direction.
  QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, texto);
  QCOMPARE(marcados(l), QList<int>{0});
  QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, caixa);
  QCOMPARE(marcados(l), QList<int>{});
  QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, caixa);
  QCOMPARE(marcados(l), QList<int>{0});
  l->setCurrentRow(1);
  // Return toggles the current row. The page check after it shows that Return did not trigger the
  // dialog's default button.
  QTest::keyClick(l, Qt::Key_Return);
  QCOMPARE(marcados(l), (QList<int>{0, 1}));
  QCOMPARE(w.page(), PrintWizard::Selecao);  // Enter marked, it did not print
  QVERIFY(previews_.empty());
}

void TstPrintScreens::avisoDeMuitosEmpregados() {
  const QSqlDatabase db = session_->db();
  // QSqlDatabase::transaction() and commit() are not const, so they are called on copies, which
  // refer to the same connection. The transaction batches the inserts.
  QSqlDatabase(db).transaction();
  // The loop runs kLimiteEmpregadosTela + 1 times and files every new worker under the second
  // establishment. Each PIS is 20000000000 + i, so every number is distinct and has 11 digits.
  for (int i = 0; i <= kLimiteEmpregadosTela; ++i) {
    insere(db, store::bd8Vinc(),
           com(test::vinculoLimpo(100 + i),
               {{"CoCgcCeiEstabelecimento", kOutro}, {"CoPisPasepEmpregado", QString::number(20000000000LL + i)}}));
  }
  QSqlDatabase(db).commit();
  PrintWizard w(setup(), PrintWizard::Tipo);
  ateSelecao(w);
  clique(&w, QStringLiteral("rbParcial"));
  // Checking the crowded establishment in partial mode fills the employee list, and that is where
  // the warning is expected, while the rows are still listed.
  w.establishments()->item(1)->setCheckState(Qt::Checked);
  QCOMPARE(ui_.shown.size(), 1);
  QCOMPARE(int(ui_.shown.front().first), int(app::DialogKind::Warning));
  QCOMPARE(ui_.shown.front().second, QStringLiteral("Pode ocorrer problemas na visualização dos dados na tela,\n"
                                                    "devido a quantidade de empregados cadastrados."));
  QCOMPARE(w.employees()->count(), kLimiteEmpregadosTela + 1);
}

void TstPrintScreens::tabelasDoArquivoCarregado() {
  PrintWizardSetup p = setup();
  // With the loaded-file tables the wizard reads the staging rows only, so one establishment is
  // listed and none of the declaration's workers is printed.
  p.tabelas = TabelasDeclaracao::arquivoCarregado();
  PrintWizard w(p, PrintWizard::Tipo);
  ateSelecao(w);
  QCOMPARE(w.establishments()->count(), 1);
  QVERIFY(w.establishments()->item(0)->text().contains(QStringLiteral("ARQUIVO CARREGADO SA")));
  w.establishments()->item(0)->setCheckState(Qt::Checked);
  clique(&w, QStringLiteral("visualizar"));
  QCOMPARE(previews_.size(), size_t(1));
  const QString texto = previews_.front()->text();
  QVERIFY(texto.contains(QStringLiteral("MARIA DO ARQUIVO")));
  QVERIFY(!texto.contains(QStringLiteral("COMERCIO DE TESTES")));
}

// Cancelling closes the wizard; the receipt code it was given is its own, so nothing is left
// for the next print to pick up.
void TstPrintScreens::cancelarFecha() {
  // A receipt code is given so that closing from the kind page can be checked for leaving nothing
  // behind.
  PrintWizardSetup p = setup();
  p.coCrea = QStringLiteral("ABCDEF123456");
  PrintWizard w(p, PrintWizard::Escolha);
  w.show();
  clique(&w, QStringLiteral("avancar"));
  clique(&w, QStringLiteral("cancelar"));
  QVERIFY(!w.isVisible());
  QCOMPARE(w.result(), int(QDialog::Rejected));
}

void TstPrintScreens::previewPaginaEZoom() {
  // Three pages of ten lines each, used for paging and zoom.
  PreviewWindow p(relatorio(3), true, ui_);
  QSignalSpy status(&p, &PreviewWindow::statusShown);
  p.show();
  QCOMPARE(p.windowTitle(), QStringLiteral("Visualização do Relatório"));
  // The preview opens maximised at 100 % zoom on page 1.
  QVERIFY(p.windowState() & Qt::WindowMaximized);
  QCOMPARE(p.zoom(), 100);
  QCOMPARE(p.page(), 1);
  auto* folha = p.findChild<QLabel*>(QStringLiteral("folha"));
  const int largura100 = folha->pixmap().width();
  // At 100 % the sheet is as wide as A4, 210 mm: for example 210 / 25.4 × 96 dpi = 793.7, about
  // 794 px. Two pixels of rounding are allowed.
  QVERIFY(qAbs(largura100 - qRound(210.0 / 25.4 * p.logicalDpiX())) <= 2);  // 100 % is an A4 sheet's width

  // Each step presses one navigation button and gives the page it must land on, with the matching
  // "Página n de 3" status text.
  const struct {
    const char* botao;
    int pagina;
  } passos[] = {{"proxima", 2}, {"ultima", 3}, {"anterior", 2}, {"primeira", 1}};
  for (const auto& passo : passos) {
    clique(&p, QString::fromLatin1(passo.botao));
    QCOMPARE(p.page(), passo.pagina);
    QCOMPARE(p.statusText(), QStringLiteral("Página %1 de 3").arg(passo.pagina));
  }
  QVERIFY(!p.findChild<QAbstractButton*>(QStringLiteral("anterior"))->isEnabled());
  // An out-of-range page number is clamped to the last page, 3, which also disables "proxima".
  p.goToPage(99);
  QCOMPARE(p.page(), 3);
  QVERIFY(!p.findChild<QAbstractButton*>(QStringLiteral("proxima"))->isEnabled());
  // The spy keeps every status emitted since it was created, so this checks that page 2 was
  // announced while it was being rendered.
  QVERIFY(status.contains(QVariantList{QStringLiteral("Gerando página 2")}));

  clique(&p, QStringLiteral("zoomMais"));
  // One press of "zoomMais" moves from 100 to the next step, 125.
  QCOMPARE(p.zoom(), 125);
  p.setZoom(200);
  // At 200 % the sheet is twice as wide as at 100 %, within 2 px.
  QVERIFY(qAbs(folha->pixmap().width() - 2 * largura100) <= 2);
  // A zoom above the largest step is clamped to the last entry of zoomSteps().
  p.setZoom(1000);
  QCOMPARE(p.zoom(), PreviewWindow::zoomSteps().last());
  p.setZoom(25);
  // With 25 expected to be the lowest step, "zoomMenos" leaves the zoom unchanged.
  clique(&p, QStringLiteral("zoomMenos"));
  QCOMPARE(p.zoom(), 25);
}

void TstPrintScreens::previewReadByKeys() {
  // The page has the keyboard when the preview opens, and the keys page through it as in a
  // reader: PgDn and Down go on (down the page, then to the next), PgUp and Up go back.
  PreviewWindow p(relatorio(3), true, ui_);
  p.show();
  QVERIFY(QTest::qWaitForWindowExposed(&p));
  auto* area = p.findChild<QScrollArea*>();
  QVERIFY(area);
  // The scroll area holds the focus from the start, so key presses reach the page without a click
  // first.
  QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(area));
  QScrollBar* bar = area->verticalScrollBar();
  // Keys go to whatever widget has focus at the moment, as a person's keys would.
  const auto press = [&](Qt::Key key, int times = 1) {
    for (int i = 0; i < times; ++i) QTest::keyClick(QApplication::focusWidget(), key);
  };
  // Bounded at 200 presses so that a key which never turns the page fails the comparison instead
  // of looping forever.
  for (int i = 0; i < 200 && p.page() == 1; ++i) press(Qt::Key_PageDown);
  QCOMPARE(p.page(), 2);
  // Arriving on a page by moving forward shows it from its top.
  QCOMPARE(bar->value(), bar->minimum());  // the next page is read from its top
  press(Qt::Key_Down);
  // When the page is taller than the view, the scroll bar's maximum is above 0 and Down scrolls
  // within page 2. When the page fits, Down goes straight to page 3.
  QCOMPARE(p.page(), bar->maximum() > 0 ? 2 : 3);
  for (int i = 0; i < 200 && p.page() != 1; ++i) press(Qt::Key_PageUp);
  QCOMPARE(p.page(), 1);
  // 400 extra presses on page 1 must leave it on page 1.
  for (int i = 0; i < 400; ++i) press(Qt::Key_PageUp);
  QCOMPARE(p.page(), 1);  // PgUp on the first page stays there
  // End jumps to the last page. Here all three pages are already laid out, so no wait is needed.
  press(Qt::Key_End);
  QCOMPARE(p.page(), 3);
  for (int i = 0; i < 400; ++i) press(Qt::Key_PageDown);
  QCOMPARE(p.page(), 3);  // and PgDn on the last
}

void TstPrintScreens::previewAbreAntesDeDisporTudo() {
  // The print wizard's preview opens at the first page of a report still being laid out; the
  // keys page on through pages not laid out yet and back, and once the count is known the page on
  // screen is drawn again with its total.
  const QSqlDatabase db = session_->db();
  // Fifty more workers in the first establishment make the report longer than three pages, so its
  // layout is still running when the preview opens.
  for (int i = 10; i < 60; ++i)
    insere(db, store::bd8Vinc(), com(test::vinculoLimpo(i), {{"NoEmpregado", "EMPREGADO " + QString::number(i)}}));
  PrintWizardSetup s = setup();
  s.preview = nullptr;  // the wizard's own showReport, whose hook meets the window before it runs
  bool aberta = false;
  // This hook receives the window before it is shown. While the window is not shown, nothing lays
  // out pages behind the test, so only the keys drive the layout.
  s.printing.runPreview = [&](PreviewWindow& p) {
    aberta = true;
    auto* folha = p.findChild<QLabel*>(QStringLiteral("folha"));
    QCOMPARE(p.page(), 1);
    QVERIFY(!folha->pixmap().isNull());
    QVERIFY(p.counting());
    QVERIFY(!p.report().complete());  // page 1 is on screen, the last page is not laid out
    QVERIFY(p.statusText().startsWith(QStringLiteral("Página 1 de ... (contando")));
    // "de ..." stands in the total label until the last page has been laid out.
    QCOMPARE(p.findChild<QLabel*>(QStringLiteral("totalPaginas"))->text(), QStringLiteral("de ..."));

    // Keys reach pages not laid out yet (the window is not shown: nothing lays out behind), one
    // by one to the last, where PgDn stays.
    int total = 1;
    // Presses PgDn once, then keeps pressing while each press moves on. Inside the loop each press
    // must advance exactly one page. The loop ends on the first press that leaves the page
    // unchanged, which is the last page: with N pages, total reaches N and one more press leaves
    // page() at N.
    for (QTest::keyClick(&p, Qt::Key_PageDown); p.page() != total; QTest::keyClick(&p, Qt::Key_PageDown)) {
      QCOMPARE(p.page(), total + 1);
      ++total;
    }
    // More than three pages shows that the extra workers took the report past the first few pages.
    QVERIFY(total > 3);
    // Reaching the last page by keys ends the count, and the total label and status are then drawn
    // with the number.
    QVERIFY(!p.counting());
    QCOMPARE(p.report().pageCount(), total);
    QCOMPARE(p.findChild<QLabel*>(QStringLiteral("totalPaginas"))->text(), QStringLiteral("de %1").arg(total));
    QCOMPARE(p.statusText(), QStringLiteral("Página %1 de %1").arg(total));
    // PgUp walks back one page at a time over every page, down to page 1.
    for (int n = total - 1; n >= 1; --n) {
      QTest::keyClick(&p, Qt::Key_PageUp);
      QCOMPARE(p.page(), n);
    }
  };
  PrintWizard w(s, PrintWizard::Tipo);
  w.show();
  clique(&w, QStringLiteral("avancar"));
  clique(&w, QStringLiteral("avancar"));
  w.establishments()->item(0)->setCheckState(Qt::Checked);
  clique(&w, QStringLiteral("visualizar"));
  QVERIFY(aberta);

  // Shown, the rest is laid out behind the person's events; the page drawn with "de ..." is drawn
  // again with the total, as it would have been drawn at once.
  PrintWizard w2(setup(), PrintWizard::Tipo);
  w2.show();
  clique(&w2, QStringLiteral("avancar"));
  clique(&w2, QStringLiteral("avancar"));
  w2.establishments()->item(0)->setCheckState(Qt::Checked);
  clique(&w2, QStringLiteral("visualizar"));
  QCOMPARE(previews_.size(), size_t(1));
  PreviewWindow p(std::move(previews_.front()), true, ui_);
  auto* folha = p.findChild<QLabel*>(QStringLiteral("folha"));
  // Still counting before show(), because the capture took the report with only its first page
  // laid out.
  QVERIFY(p.counting());
  p.show();
  // QTRY_VERIFY spins the event loop, by default for up to 5 seconds, until the layout that runs
  // behind events has finished.
  QTRY_VERIFY(!p.counting());
  const int total = p.report().pageCount();
  QCOMPARE(p.statusText(), QStringLiteral("Página 1 de %1").arg(total));
  QCOMPARE(p.findChild<QLabel*>(QStringLiteral("totalPaginas"))->text(), QStringLiteral("de %1").arg(total));
  // The page on screen must equal a fresh render of page 1 at the window's dpi scaled by zoom, but
  // never below 10 dpi, which shows it was redrawn after the total became known.
  QCOMPARE(folha->pixmap().toImage().convertToFormat(QImage::Format_RGB32),
           p.report().pageImage(1, qMax(10, p.logicalDpiX() * p.zoom() / 100)));
}

void TstPrintScreens::previewEsperaPelaPaginaComCancelar() {
  // End on a report still being laid out waits for its last page with a bar and Cancel; stopping
  // leaves the page shown as it was, and closing the window lets the layout go.
  auto r = std::make_unique<Report>(ReportHeader{app::kVersao, app::kAnoBaseTexto, QStringLiteral("Sem fim"), {}});
  // The report is laid out by the endless coroutine, so its last page never arrives.
  r->layOutBy(semFim(*r));
  auto p = std::make_unique<PreviewWindow>(std::move(r), true, ui_);
  p->show();
  QVERIFY(QTest::qWaitForWindowExposed(p.get()));
  // The scripted reply to the "interrupt?" question that Cancel asks.
  ui_.answers = {app::kMrYes};
  bool cancelado = false;
  cancelWhenShown(p.get(), QStringLiteral("Contando as páginas: "), &cancelado);
  // End has to wait for a last page that never comes. The progress bar with Cancel is the only way
  // out, and the poller presses it.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
  QVERIFY2(cancelado, "no progress with Cancel showed while the last page was waited for");
  QCOMPARE(ui_.shown.size(), 1);
  QCOMPARE(ui_.shown.front().second, app::kDesejaInterromper);
  // After stopping, the page, the page box and the counting state are the same as before End was
  // pressed.
  QCOMPARE(p->page(), 1);
  QVERIFY(p->counting());
  QCOMPARE(p->findChild<QSpinBox*>(QStringLiteral("pagina"))->value(), 1);
  // The window is closed and destroyed before the coroutine's report is released.
  p->close();
  p.reset();
}

void TstPrintScreens::previewSalvaPdfETxt() {
  QTemporaryDir dir;
  // The format is chosen from the file extension. The upper-case ".TXT" is still written as text,
  // equal to the report's text.
  PreviewWindow p(relatorio(3), false, ui_);
  const QString pdf = dir.filePath(QStringLiteral("relatorio.pdf"));
  const QString txt = dir.filePath(QStringLiteral("relatorio.TXT"));
  QVERIFY(p.saveAs(pdf));
  QVERIFY(p.saveAs(txt));
  QFile f(pdf);
  QVERIFY(f.open(QIODevice::ReadOnly));
  // A PDF file starts with the "%PDF-" signature.
  QVERIFY(f.read(5) == "%PDF-");
  QCOMPARE(paginasPdf(pdf), 3);
  QFile t(txt);
  QVERIFY(t.open(QIODevice::ReadOnly));
  QCOMPARE(QString::fromUtf8(t.readAll()), p.report().text());
  QVERIFY(ui_.shown.isEmpty());
  // A folder that does not exist: the person is told, nothing crashes.
  QVERIFY(!p.saveAs(dir.filePath(QStringLiteral("nao/existe.txt"))));
  QCOMPARE(ui_.shown.size(), 1);
  QVERIFY(ui_.shown.front().second.startsWith(QStringLiteral("Não foi possível gravar o arquivo")));
}

void TstPrintScreens::previewCancelaPdfLongo_data() {
  QTest::addColumn<QString>("resposta");  // to "Deseja interromper?"
  // Yes stops the save; No lets it run to the end.
  QTest::newRow("interrompe") << app::kMrYes;
  QTest::newRow("continua") << app::kMrNo;
}

void TstPrintScreens::previewCancelaPdfLongo() {
  QFETCH(QString, resposta);
  // Long enough for its progress to show: full pages of full lines.
  auto r = std::make_unique<Report>(ReportHeader{app::kVersao, app::kAnoBaseTexto, QStringLiteral("Longo"), {}});
  constexpr int kPaginas = 1500;
  // Each line is the number padded to 8 characters plus a space, 9 characters, repeated kColumns /
  // 9 times, so it fills the width. 1500 pages of such lines make the save long enough for a
  // progress bar to appear.
  for (int i = 0; i < kPaginas * Report::kBodyLines; ++i)
    r->line(QStringLiteral("%1 ").arg(i, 8).repeated(Report::kColumns / 9));
  QTemporaryDir dir;
  const QString pdf = dir.filePath(QStringLiteral("longo.pdf"));
  PreviewWindow p(std::move(r), false, ui_);
  // The scripted answer to the confirmation that Cancel brings up.
  ui_.answers = {resposta};
  bool cancelado = false;
  cancelWhenShown(&p, QStringLiteral("Gravando página "), &cancelado);
  const bool gravado = p.saveAs(pdf);
  QVERIFY2(cancelado, "no progress with Cancel showed while the long PDF was saved");
  QCOMPARE(ui_.shown.size(), 1);
  QCOMPARE(ui_.shown.front().second, app::kDesejaInterromper);
  if (resposta == app::kMrYes) {
    QVERIFY(!gravado);
    // After stopping, not even a hidden temporary file may be left in the folder.
    QVERIFY(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());  // nothing half-written
  } else {
    QVERIFY(gravado);
    // Answering No lets the save finish with every page.
    QCOMPARE(paginasPdf(pdf), kPaginas);
  }
}

void TstPrintScreens::previewImprimeCopiasEIntervalo() {
  QTemporaryDir dir;
  PreviewWindow p(relatorio(3), true, ui_);
  // Each printed page is announced by a status message, and the spy's record of those messages
  // gives the order in which pages were printed.
  QSignalSpy status(&p, &PreviewWindow::statusShown);
  const struct {
    const char* nome;
    int copias;
    bool agrupadas;
    // de and ate give a page range. A `de` of 0 means the whole report.
    int de, ate;
    QList<int> ordem;
  } casos[] = {{"all", 1, false, 0, 0, {1, 2, 3}},
               {"collated", 2, true, 0, 0, {1, 2, 3, 1, 2, 3}},
               {"uncollated", 2, false, 0, 0, {1, 1, 2, 2, 3, 3}},
               {"range", 1, false, 2, 3, {2, 3}}};
  for (const auto& c : casos) {
    // Cleared for each case so that only this print's messages are counted.
    status.clear();
    // A PDF printer stands in for a device, so the pages sent can be counted in the output file.
    QPrinter impressora(QPrinter::HighResolution);
    impressora.setOutputFormat(QPrinter::PdfFormat);
    impressora.setOutputFileName(dir.filePath(QString::fromLatin1(c.nome) + ".pdf"));
    impressora.setCopyCount(c.copias);
    impressora.setCollateCopies(c.agrupadas);
    if (c.de > 0) {
      impressora.setPrintRange(QPrinter::PageRange);
      impressora.setFromTo(c.de, c.ate);
    }
    QVERIFY(p.printOn(impressora));
    QList<int> impressas;
    for (const QList<QVariant>& s : status) {
      const QString texto = s.at(0).toString();
      // "Imprimindo página " is 18 characters long, so mid(18) leaves the page number. For example
      // "Imprimindo página 12" gives 12.
      if (texto.startsWith(QStringLiteral("Imprimindo página "))) impressas << texto.mid(18).toInt();
    }
    QCOMPARE(impressas, c.ordem);
    // The PDF must contain one page for each announced page, copies included.
    QCOMPARE(paginasPdf(impressora.outputFileName()), int(c.ordem.size()));
  }
}

// Rows pair printer present or absent with preview or printer destination, giving the message
// expected (empty means none), its kind, whether a preview ran, and whether anything was printed.
void TstPrintScreens::semImpressora_data() {
  QTest::addColumn<bool>("impressora");
  QTest::addColumn<int>("destino");
  QTest::addColumn<QString>("aviso");  // "" nothing shown
  QTest::addColumn<int>("tipo");
  QTest::addColumn<bool>("previsto");
  QTest::addColumn<bool>("impresso");
  const int preview = int(ReportDestination::Preview), printer = int(ReportDestination::Printer);
  // With no printer, preview still opens after a warning, with printing disabled inside it.
  QTest::newRow("preview without printer")
      << false << preview << kSemImpressoras << int(app::DialogKind::Warning) << true << false;
  QTest::newRow("preview with printer") << true << preview << QString() << 0 << true << false;
  // Sending to a printer that does not exist is an error and neither previews nor prints.
  QTest::newRow("printer without printer")
      << false << printer << kSemImpressoras << int(app::DialogKind::Error) << false << false;
  QTest::newRow("printer with printer") << true << printer << QString() << 0 << false << true;
}

void TstPrintScreens::semImpressora() {
  QFETCH(bool, impressora);
  QFETCH(int, destino);
  QFETCH(QString, aviso);
  QFETCH(int, tipo);
  QFETCH(bool, previsto);
  QFETCH(bool, impresso);
  QTemporaryDir dir;
  const QString saida = dir.filePath(QStringLiteral("impresso.pdf"));
  ShowOptions options;
  PrintingEnvironment& env = options.printing;
  env = printing_;
  // `impressora` is captured by value, so the function stays valid independent of this test's
  // locals.
  env.printerInstalled = [impressora] { return impressora; };
  // The printer is pointed at a PDF file, so "printing" produces a file whose existence and page
  // count can be checked.
  env.preparePrinter = [saida](QPrinter& p) {
    p.setOutputFormat(QPrinter::PdfFormat);
    p.setOutputFileName(saida);
  };
  int previstos = 0;
  // Runs in place of the preview's own loop. Printing and setup follow the printer's presence,
  // while saving stays enabled either way.
  env.runPreview = [&](PreviewWindow& w) {
    ++previstos;
    w.show();
    QCOMPARE(w.printingAllowed(), impressora);
    QCOMPARE(w.findChild<QAbstractButton*>(QStringLiteral("imprimir"))->isEnabled(), impressora);
    QCOMPARE(w.findChild<QAbstractButton*>(QStringLiteral("configurar"))->isEnabled(), impressora);
    QVERIFY(w.findChild<QAbstractButton*>(QStringLiteral("salvar"))->isEnabled());
  };
  showReport(nullptr, relatorio(2), ReportDestination(destino), options);
  QCOMPARE(ui_.shown.size(), aviso.isEmpty() ? 0 : 1);
  if (!aviso.isEmpty()) {
    QCOMPARE(int(ui_.shown.front().first), tipo);
    QCOMPARE(ui_.shown.front().second, aviso);
  }
  QCOMPARE(previstos, previsto ? 1 : 0);
  QCOMPARE(QFile::exists(saida), impresso);
  if (impresso) QCOMPARE(paginasPdf(saida), 2);
}

void TstPrintScreens::comandosDaJanelaPrincipal() {
  app::MainWindow janela(session_->db());
  // A copy of the fixture's environment that reports no printer, handed to the main window's print
  // commands.
  PrintingEnvironment env = printing_;
  env.printerInstalled = [] { return false; };
  QStringList titulos;
  env.runPreview = [&](PreviewWindow& w) {
    titulos << w.report().header().titulo;
    QVERIFY(!w.printingAllowed());
    // The chart's preview command is disabled while its preview runs, which keeps a second one
    // from starting on top of it.
    QVERIFY(!janela.command(QStringLiteral("cartelaVisualizar"))->isEnabled());  // off while it runs
  };
  attachPrintCommands(janela, *session_, env);
  // Attaching the commands leaves all four enabled while the declaration tables hold data.
  for (const char* c : {"imprimirDeclaracao", "tbImprimir", "cartelaVisualizar", "cartelaEmitir"})
    QVERIFY2(janela.command(QString::fromLatin1(c))->isEnabled(), c);
  // The chart's entries are the print commands' own, under "Layout Arquivo VETU" in the Help menu.
  QMenu* layout = janela.menuBar()->findChild<QMenu*>(QStringLiteral("menuLayout"));
  QVERIFY(layout);
  QCOMPARE(layout->title(), QStringLiteral("&Layout Arquivo VETU"));
  // The submenu holds the very QAction objects behind the commands, in that order, not copies of
  // them.
  QCOMPARE(layout->actions(), (QList<QAction*>{janela.command(QStringLiteral("cartelaVisualizar")),
                                               janela.command(QStringLiteral("cartelaEmitir"))}));
  janela.command(QStringLiteral("cartelaVisualizar"))->trigger();
  QCOMPARE(titulos, QStringList{QStringLiteral("Descrição do arquivo VETU2008")});
  // Enabled again once the preview has returned.
  QVERIFY(janela.command(QStringLiteral("cartelaVisualizar"))->isEnabled());
  QCOMPARE(ui_.shown.size(), 1);
  QCOMPARE(int(ui_.shown.at(0).first), int(app::DialogKind::Warning));
  // Previewing without a printer shows the short warning. Printing the chart instead shows the
  // full error and opens no preview.
  QCOMPARE(ui_.shown.at(0).second, kSemImpressorasCurto);
  janela.command(QStringLiteral("cartelaEmitir"))->trigger();
  QCOMPARE(titulos.size(), 1);
  QCOMPARE(ui_.shown.size(), 2);
  QCOMPARE(int(ui_.shown.at(1).first), int(app::DialogKind::Error));
  QCOMPARE(ui_.shown.at(1).second, kSemImpressoras);

  // The menu entry goes straight to the report kind, the tool-bar button to the first choice.
  const struct {
    const char* comando;
    PrintWizard::Page pagina;
  } casos[] = {{"imprimirDeclaracao", PrintWizard::Tipo}, {"tbImprimir", PrintWizard::Escolha}};
  for (const auto& c : casos) {
    int vista = -1;
    // As with the wizard paths above, the zero-delay timer runs inside the modal loop that the
    // command starts. It records the opening page and rejects the wizard so that trigger()
    // returns.
    QTimer::singleShot(0, this, [&] {
      if (auto* w = qobject_cast<PrintWizard*>(QApplication::activeModalWidget())) {
        vista = int(w->page());
        w->reject();
      }
    });
    janela.command(QString::fromLatin1(c.comando))->trigger();
    QCOMPARE(vista, int(c.pagina));
  }

  // Without a declaration the menu entry is off; the tool-bar button still offers the receipt.
  store::run(session_->db(), QStringLiteral("DELETE FROM BD8Emp"));
  janela.ControlaBotoes();
  QVERIFY(!janela.command(QStringLiteral("imprimirDeclaracao"))->isEnabled());
  QVERIFY(janela.command(QStringLiteral("tbImprimir"))->isEnabled());
  // Starts as true, so the check fails if no wizard showed at all.
  bool declaracaoOferecida = true;
  QTimer::singleShot(0, this, [&] {
    if (auto* w = qobject_cast<PrintWizard*>(QApplication::activeModalWidget())) {
      declaracaoOferecida = w->findChild<QRadioButton*>(QStringLiteral("rbDeclaracao"))->isEnabled();
      w->reject();
    }
  });
  janela.command(QStringLiteral("tbImprimir"))->trigger();
  QVERIFY(!declaracaoOferecida);
}

// Saves a screenshot of each wizard page and of the preview to the artifacts folder, so they can
// be looked at outside the test run.
void TstPrintScreens::fotografias() {
  PrintWizard w(setup(), PrintWizard::Escolha);
  w.show();
  QVERIFY(QTest::qWaitForWindowExposed(&w));
  foto(&w, QStringLiteral("printwizard_1_escolha"));
  clique(&w, QStringLiteral("avancar"));
  foto(&w, QStringLiteral("printwizard_2_tipo"));
  clique(&w, QStringLiteral("avancar"));
  foto(&w, QStringLiteral("printwizard_3_ordem"));
  clique(&w, QStringLiteral("avancar"));
  clique(&w, QStringLiteral("rbParcial"));
  w.establishments()->item(0)->setCheckState(Qt::Checked);
  // Row 1 of the first establishment's employees is checked so that the selection picture shows a
  // partial choice.
  w.employees()->item(1)->setCheckState(Qt::Checked);
  foto(&w, QStringLiteral("printwizard_4_selecao"));
  // Back to total mode before "visualizar", so the preview shows the whole establishment.
  clique(&w, QStringLiteral("rbTotal"));
  clique(&w, QStringLiteral("visualizar"));
  QCOMPARE(previews_.size(), size_t(1));

  PreviewWindow p(std::move(previews_.front()), true, ui_);
  p.show();
  QVERIFY(QTest::qWaitForWindowExposed(&p));
  // At 75 % more of the sheet fits in the picture.
  p.setZoom(75);
  foto(&p, QStringLiteral("preview_relatorio"));
}

QTEST_MAIN(TstPrintScreens)
#include "tst_printscreens.moc"
