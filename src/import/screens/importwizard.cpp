/*
 * Walks a person through importing establishments from a declaration file. The file page takes a
 * path and runs the structure analysis. A structure fault leads to a page that previews the
 * faults, and a clean file fills a checklist of the loaded establishments on the choice page.
 * Concluding sends the ticked establishments to importar() and, unless the import is interrupted
 * or a seat event is met, moves to the done page and its import report. The flags analysing_ and
 * importing_ mark the long steps, during which Cancel and the close box only request cancel_.
 * Closing the wizard drops the staging and work tables in one transaction.
 */
#include "import/screens/importwizard.h"

#include "app/seatevents.h"
#include "base/sharedvalues.h"
#include "store/database.h"
#include "store/fields.h"
#include "store/office.h"
#include "store/record.h"
#include "store/schema.h"
#include "store/tabledef.h"

#include <QButtonGroup>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace paveno::importacao {

using ui::botao;
using ui::texto;

// Defaults are filled into the services before anything uses them. FromAnalyser is not
// PreviousYear, so it takes the current-year mode text, and it opens straight on the choice page,
// skipping the file page and its analysis.
ImportWizard::ImportWizard(const ui::FileScreenServices& services, Mode mode, QWidget* parent)
    : QDialog(parent), s_(services.withDefaults()), mode_(mode) {
  modeText_ = textoModo(mode == Mode::PreviousYear);
  // The file year is read back from the mode text, e.g. "Anterior - Ano 2007" gives 2007.
  fileYear_ = anoDoModo(modeText_);
  setObjectName(QStringLiteral("fmImportacao"));
  setWindowTitle(QStringLiteral("Assistente para Importação de Estabelecimentos (Declaração Ano-Base ") + modeText_ +
                 QLatin1Char(')'));
  // The order in which the pages are added fixes their stack indices, which page() reports and
  // which setCurrentIndex() is given through kFault, kChoice and kDone.
  pages_ = new QStackedWidget(this);
  pages_->addWidget(buildFilePage());
  pages_->addWidget(buildFaultPage());
  pages_->addWidget(buildChoicePage());
  pages_->addWidget(buildDonePage());
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(pages_);
  resize(640, 440);
  if (mode == Mode::FromAnalyser) showChoice();
}

ImportWizard::~ImportWizard() = default;

int ImportWizard::page() const { return pages_->currentIndex(); }

// Looks only among the current page's buttons and matches the exact text, ampersand included, e.g.
// "&Avançar >"; returns nullptr when no button of that page has it.
QPushButton* ImportWizard::button(const QString& text) const {
  QWidget* current = pages_->currentWidget();
  for (QPushButton* b : current->findChildren<QPushButton*>()) {
    if (b->text() == text) return b;
  }
  return nullptr;
}

QWidget* ImportWizard::buildFilePage() {
  auto* page = new QWidget(this);
  auto* v = new QVBoxLayout(page);
  auto* panel = new QLabel(QStringLiteral("Declaração Ano-Base ") + modeText_, page);
  panel->setFrameShape(QFrame::Panel);
  panel->setAlignment(Qt::AlignCenter);
  QFont f = panel->font();
  f.setBold(true);
  panel->setFont(f);
  v->addWidget(panel);
  v->addWidget(texto(QStringLiteral("Este assistente vai auxiliá-lo na Importação da Declaração da Vetu."), page));
  v->addWidget(
      texto(QStringLiteral("Digite a localização do arquivo a ser importado ou clique no botão <Localizar>."), page));
  v->addWidget(texto(QStringLiteral("Para continuar a importação clique no botão <Avançar>."), page));
  v->addSpacing(12);
  v->addWidget(new QLabel(QStringLiteral("Localização do arquivo a ser importado:"), page));
  auto* linha = new QHBoxLayout;
  path_ = new QLineEdit(page);
  path_->setObjectName(QStringLiteral("edArquivo"));
  locate_ = botao(QStringLiteral("&Localizar"), page);
  linha->addWidget(path_, 1);
  linha->addWidget(locate_);
  v->addLayout(linha);
  analysisPanel_ = new QWidget(page);
  auto* ap = new QVBoxLayout(analysisPanel_);
  ap->addWidget(new QLabel(QStringLiteral("Verificando Estrutura ..."), analysisPanel_));
  analysisBar_ = new QProgressBar(analysisPanel_);
  analysisBar_->setRange(0, 100);
  ap->addWidget(analysisBar_);
  analysisPanel_->setVisible(false);
  v->addWidget(analysisPanel_);
  v->addStretch(1);
  auto* botoes = new QHBoxLayout;
  back_ = botao(QStringLiteral("< &Voltar"), page);
  back_->setEnabled(false);
  advance_ = botao(QStringLiteral("&Avançar >"), page);
  // Advance stays disabled until the path field holds some text; advance() then checks that the
  // file exists.
  advance_->setEnabled(false);
  cancelFile_ = botao(QStringLiteral("&Cancelar"), page);
  botoes->addStretch(1);
  botoes->addWidget(back_);
  botoes->addWidget(advance_);
  botoes->addWidget(cancelFile_);
  v->addLayout(botoes);

  connect(path_, &QLineEdit::textChanged, this, [this](const QString& t) { advance_->setEnabled(!t.isEmpty()); });
  connect(locate_, &QPushButton::clicked, this, [this] {
    const QString chosen = s_.chooseFile(this, QStringLiteral("Abrir arquivo"),
                                         QStringLiteral("Arquivos VETU (Vetu*);;Texto (*.txt);;Todos (*)"));
    // An empty result, when the file dialog is dismissed, leaves the path as it was.
    if (!chosen.isEmpty()) path_->setText(chosen);
  });
  connect(advance_, &QPushButton::clicked, this, &ImportWizard::advance);
  connect(cancelFile_, &QPushButton::clicked, this, &ImportWizard::cancel);
  return page;
}

QWidget* ImportWizard::buildFaultPage() {
  auto* page = new QWidget(this);
  auto* v = new QVBoxLayout(page);
  v->addWidget(
      texto(QStringLiteral("A importação não poderá ser realizada. O arquivo não atende as especificações "), page));
  v->addWidget(texto(QStringLiteral("definidas para o ano-base."), page));
  v->addStretch(1);
  addReportButtons(page, v, &ImportWizard::previewFaults);
  return page;
}

// Shared by the fault and done pages: preview is the member function the report button calls, and
// Close accepts the dialog, which goes through done() and so drops the work tables.
void ImportWizard::addReportButtons(QWidget* page, QVBoxLayout* v, void (ImportWizard::*preview)()) {
  auto* botoes = new QHBoxLayout;
  auto* ver = botao(QStringLiteral("Visualizar &Relatório"), page);
  auto* fechar = botao(QStringLiteral("&Fechar"), page);
  botoes->addStretch(1);
  botoes->addWidget(ver);
  botoes->addWidget(fechar);
  v->addLayout(botoes);
  connect(ver, &QPushButton::clicked, this, [this, ver, preview] {
    // The button rests while its preview is open.
    ver->setEnabled(false);
    (this->*preview)();
    ver->setEnabled(true);
  });
  connect(fechar, &QPushButton::clicked, this, &QDialog::accept);
}

QWidget* ImportWizard::buildChoicePage() {
  auto* page = new QWidget(this);
  auto* v = new QVBoxLayout(page);
  v->addWidget(texto(QStringLiteral("Selecione as empresas que você deseja importar e "), page));
  v->addWidget(texto(QStringLiteral("clique no botão <Concluir>:"), page));
  status_ = new QLabel(page);
  status_->setObjectName(QStringLiteral("lbStatus"));
  v->addWidget(status_);
  list_ = new QListWidget(page);
  list_->setObjectName(QStringLiteral("clbEstabelecimentos"));
  list_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  v->addWidget(list_, 1);
  importPanel_ = new QWidget(page);
  auto* ip = new QVBoxLayout(importPanel_);
  ip->addWidget(new QLabel(QStringLiteral("Importando Declaração Vetu"), importPanel_));
  importBar_ = new QProgressBar(importPanel_);
  importBar_->setRange(0, 100);
  ip->addWidget(importBar_);
  ip->addStretch(1);
  importPanel_->setVisible(false);
  v->addWidget(importPanel_, 1);
  auto* baixo = new QHBoxLayout;
  auto* grupo = new QGroupBox(QStringLiteral("Opções"), page);
  auto* g = new QHBoxLayout(grupo);
  all_ = new QRadioButton(QStringLiteral("Selecionar Todos"), grupo);
  none_ = new QRadioButton(QStringLiteral("Limpar Todos"), grupo);
  g->addWidget(all_);
  g->addWidget(none_);
  options_ = new QButtonGroup(this);
  options_->addButton(all_);
  options_->addButton(none_);
  baixo->addWidget(grupo);
  baixo->addStretch(1);
  conclude_ = botao(QStringLiteral("C&oncluir"), page);
  auto* cancelar = botao(QStringLiteral("&Cancelar"), page);
  baixo->addWidget(conclude_);
  baixo->addWidget(cancelar);
  v->addLayout(baixo);
  connect(list_, &QListWidget::itemChanged, this, &ImportWizard::itemChanged);
  connect(all_, &QRadioButton::clicked, this, &ImportWizard::tickAll);
  connect(none_, &QRadioButton::clicked, this, &ImportWizard::untickAll);
  connect(conclude_, &QPushButton::clicked, this, &ImportWizard::conclude);
  connect(cancelar, &QPushButton::clicked, this, &ImportWizard::cancel);
  return page;
}

QWidget* ImportWizard::buildDonePage() {
  auto* page = new QWidget(this);
  auto* v = new QVBoxLayout(page);
  v->addWidget(texto(QStringLiteral("Os estabelecimentos selecionados foram importados."), page));
  v->addSpacing(8);
  v->addWidget(texto(
      QStringLiteral("Para visualizar e imprimir o Relatório de Importação, clicar no botão <Visualizar "), page));
  v->addWidget(texto(QStringLiteral("Relatório> ."), page));
  v->addSpacing(8);
  v->addWidget(
      texto(QStringLiteral("Para CORRIGIR as informações dos estabelecimentos importados utilize a opção "), page));
  v->addWidget(texto(QStringLiteral("Declaração ... Abrir."), page));
  v->addStretch(1);
  addReportButtons(page, v, &ImportWizard::previewImport);
  return page;
}

// While analysis or import is running, Cancel only requests a stop through cancel_ and leaves the
// wizard open; otherwise it rejects the dialog.
void ImportWizard::cancel() {
  if (analysing_ || importing_) {
    cancel_.request();
    return;
  }
  reject();
}

// The trimmed path must name an existing file; otherwise a warning is shown and focus returns to
// the path field.
void ImportWizard::advance() {
  const QString path = path_->text().trimmed();
  if (!QFileInfo::exists(path)) {
    s_.ui->show(app::DialogKind::Warning, ui::missingFileText());
    path_->setFocus();
    return;
  }
  analysisPanel_->setVisible(true);
  analysisBar_->setValue(0);
  advance_->setEnabled(false);
  // analysing_ stays set for the whole analysis so that Cancel and the close box only request a
  // stop. The layout version follows the mode: PreviousYear reads the previous year's layout, the
  // other modes the current one.
  analysing_ = true;
  const analysis::Analise r = ui::analyseFile(
      s_, analysisBar_, &cancel_, path,
      mode_ == Mode::PreviousYear ? declfile::LayoutVersion::PreviousYear : declfile::LayoutVersion::Current, true);
  analysing_ = false;
  analysisPanel_->setVisible(false);
  // An interrupted analysis clears the path, which also disables Advance through textChanged, so a
  // new file must be given.
  if (r.resultado == analysis::kInterrompida) {
    path_->clear();
    path_->setFocus();
    return;
  }
  if (r.resultado == analysis::kFalhaEstrutura) {
    pages_->setCurrentIndex(kFault);
    return;
  }
  // Only the current-year mode refuses an anticipating file, and the wizard closes after the
  // message.
  if (mode_ == Mode::CurrentYear && arquivoAntecipacao(s_.db)) {
    s_.ui->show(app::DialogKind::Information, textoAntecipacao());
    reject();
    return;
  }
  showChoice();
}

void ImportWizard::showChoice() {
  // An anticipating file keeps its rows under the base year, so the list is read for that year
  // instead of the file year.
  const bool antecipacao = arquivoAntecipacao(s_.db);
  bool retificacao = false;
  // The retification flag is read only when the loaded responsible table exists; without it the
  // status names the base year.
  if (store::tableExists(s_.db, QLatin1String(store::te8Resp().name))) {
    const auto resp = store::firstRecord(s_.db, store::te8Resp());
    retificacao = resp && resp->flag(store::resp::InRetificacao);
  }
  if (mode_ == Mode::PreviousYear) {
    status_->setText(QStringLiteral("Informações referentes ao ano ") + QString::number(app::kAnoAnterior));
  } else if (retificacao) {
    status_->setText(QStringLiteral("Informações referentes à declaração de retificação"));
  } else {
    status_->setText(QStringLiteral("Informações referentes ao ano ") + app::kAnoBaseTexto);
  }
  entries_ = listarEstabelecimentos(s_.db, antecipacao ? app::kAnoBaseTexto : fileYear_);
  // settingTicks_ keeps itemChanged() from acting on the ticks set while filling. entries_ and the
  // list rows share indices, which itemChanged(), tickAll() and conclude() rely on.
  settingTicks_ = true;
  list_->clear();
  for (const EntradaLista& e : entries_) {
    auto* item = new QListWidgetItem(e.texto(), list_);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Unchecked);
  }
  settingTicks_ = false;
  pages_->setCurrentIndex(kChoice);
  list_->setFocus();
}

// An exclusive group cannot leave both radios unchecked, so exclusivity is lifted while both are
// cleared and restored afterwards.
void ImportWizard::clearOptions() {
  options_->setExclusive(false);
  all_->setChecked(false);
  none_->setChecked(false);
  options_->setExclusive(true);
}

// A tick made by hand means neither Select All nor Clear All holds, so both radios are cleared. A
// tick on an establishment whose prefix can't be imported is undone under settingTicks_, so this
// handler doesn't act on the untick, and an error is shown.
void ImportWizard::itemChanged(QListWidgetItem* item) {
  if (settingTicks_) return;
  clearOptions();
  const int row = list_->row(item);
  if (item->checkState() == Qt::Checked && !prefixoImportavel(entries_[size_t(row)].prefixo)) {
    settingTicks_ = true;
    item->setCheckState(Qt::Unchecked);
    settingTicks_ = false;
    s_.ui->show(app::DialogKind::Error,
                QStringLiteral("Este estabelecimento não poderá ser importado. Verifique Prefixo."));
  }
}

// Ticks rows in order and stops at the first whose prefix can't be imported. That row becomes
// current; the rows before it stay ticked, while it and the rows after it keep their ticks as they
// were. settingTicks_ is cleared before the error box, so later ticks by hand are checked again.
void ImportWizard::tickAll() {
  settingTicks_ = true;
  for (int i = 0; i < list_->count(); ++i) {
    if (!prefixoImportavel(entries_[size_t(i)].prefixo)) {
      list_->setCurrentRow(i);
      settingTicks_ = false;
      s_.ui->show(app::DialogKind::Error,
                  QStringLiteral("Prefixo Inválido. Estabelecimento não poderá ser importado."));
      return;
    }
    list_->item(i)->setCheckState(Qt::Checked);
  }
  settingTicks_ = false;
}

void ImportWizard::untickAll() {
  settingTicks_ = true;
  for (int i = 0; i < list_->count(); ++i) list_->item(i)->setCheckState(Qt::Unchecked);
  settingTicks_ = false;
}

// The request keeps the list's order for the chosen establishments and leaves direta null, telling
// importar() that all links are in the staging table. With nothing ticked, catalogue message 1301
// is shown and the page stays as it is.
void ImportWizard::conclude() {
  PedidoImportacao pedido;
  pedido.anoArquivo = fileYear_;
  pedido.anoBase = app::kAnoBaseTexto;
  pedido.anoAnterior = mode_ == Mode::PreviousYear;
  pedido.antecipacao = arquivoAntecipacao(s_.db);
  pedido.cancelar = &cancel_;
  for (int i = 0; i < list_->count(); ++i) {
    if (list_->item(i)->checkState() != Qt::Checked) continue;
    pedido.escolhidos.push_back({entries_[size_t(i)].inscricao, entries_[size_t(i)].prefixo});
  }
  if (pedido.escolhidos.empty()) {
    app::showMessage(*s_.ui, *s_.catalogue, kNenhumSelecionado);
    return;
  }
  list_->setVisible(false);
  importPanel_->setVisible(true);
  importBar_->setValue(0);
  conclude_->setEnabled(false);
  // importing_ holds during importar() so that Cancel and the close box only request a stop;
  // importar() drives importBar_ through the BarInteraction wrapper.
  importing_ = true;
  ui::BarInteraction ui(*s_.ui, importBar_);
  ResultadoImportacao r;
  try {
    r = importar(s_.db, ui, pedido);
  } catch (const std::exception& e) {
    importing_ = false;
    // Another seat holds an establishment of the choice, or the server was lost: the import
    // changed nothing, and the person may choose again.
    if (app::meetSeatEvent(e, s_.db, *s_.ui) == app::SeatEvent::None) throw;
    importPanel_->setVisible(false);
    list_->setVisible(true);
    conclude_->setEnabled(true);
    return;
  } catch (...) {
    // importing_ is cleared before rethrowing so that done() can still close the wizard
    // afterwards.
    importing_ = false;
    throw;
  }
  importing_ = false;
  importBar_->setValue(100);
  if (r.interrompida) {
    // Nothing was changed: the person may choose again.
    importPanel_->setVisible(false);
    list_->setVisible(true);
    conclude_->setEnabled(true);
    return;
  }
  pages_->setCurrentIndex(kDone);
}

// Enter without modifiers clicks the focused button or moves focus to the next widget, instead of
// QDialog's default-button handling. Other keys, and Enter with modifiers, go to QDialog.
void ImportWizard::keyPressEvent(QKeyEvent* event) {
  const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  if (enter && event->modifiers() == Qt::NoModifier) {
    if (auto* b = qobject_cast<QPushButton*>(focusWidget())) {
      b->click();
    } else {
      focusNextChild();
    }
    return;
  }
  QDialog::keyPressEvent(event);
}

void ImportWizard::previewFaults() {
  // The faults are the file's: a previous year's file heads them with its own year.
  reports::ParametrosBase p;
  // When the file year is empty, the parameters keep their default base year.
  if (!fileYear_.isEmpty()) p.anoBase = fileYear_;
  ui::previewReport(s_, this, {reports::kRptErrosEstrutura, p});
}

void ImportWizard::previewImport() {
  reports::ParametrosImportacao p;
  p.anoArquivo = fileYear_;
  ui::previewReport(s_, this, {reports::kRptImportacao, p});
}

// Every way of closing passes here: accept, reject, and the close box through reject.
void ImportWizard::done(int result) {
  if (analysing_ || importing_) {
    cancel_.request();  // the window's close box during a long step stops it first
    return;
  }
  // The file's rows stay nowhere once the wizard is gone.
  try {
    store::Transaction tx(s_.db);
    // Te8stru is dropped along with the staging tables and te8imp. IF EXISTS lets the drop pass
    // when a table was never created, as when the wizard closes before any analysis.
    for (const char* tabela : {"Te8Emp", "Te8Vinc", "te8imp", "Te8stru"}) {
      store::run(s_.db, QStringLiteral("DROP TABLE IF EXISTS ") + store::quoted(QLatin1String(tabela)));
    }
    tx.commit();
  } catch (const std::exception&) {
    // With the office server gone the wizard still closes; the next analysis empties them.
    if (!store::connectionLost(s_.db)) throw;
  }
  QDialog::done(result);
}

// Runs the wizard modally through the services' exec(), with defaults filled in as the constructor
// does; the wizard lives on this function's stack.
void runImportWizard(const ui::FileScreenServices& services, ImportWizard::Mode mode, QWidget* parent) {
  ImportWizard wizard(services, mode, parent);
  services.withDefaults().exec(wizard);
}

}  // namespace paveno::importacao
