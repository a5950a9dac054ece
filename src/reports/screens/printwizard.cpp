/*
 * Runs the declaration print wizard: four stacked pages for what to print, the report type, the
 * sort order and the choice of companies and employees. Page values are used directly as stack
 * indices, in page(), go() and voltar(), so the order of the addWidget calls must follow the enum.
 * go() switches pages, sets which buttons show, and refills the selection lists from the database
 * on each entry. avancar records each page's choice as the person leaves it. visualizar turns the
 * marks into parameters, builds the report through ReportEngine and passes it to the preview.
 * openPrintWizard runs the dialog modally and afterwards opens the receipt if that was the choice.
 */
#include "reports/screens/printwizard.h"

#include "base/sharedvalues.h"
#include "reports/engine.h"
#include "transmission/screens/transmission.h"
#include "ui/preview.h"
#include "ui/qtinteraction.h"

#include <QApplication>
#include <QButtonGroup>
#include <QEvent>
#include <QFontDatabase>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace paveno::reports {
namespace {

// go() shows the first title on the choice page and the second on every other page.
const QString kTituloEscolha = QStringLiteral("Assistente de Impressão");
const QString kTituloDeclaracao = QStringLiteral("Assistente para Imprimir Declaração");
// Shown when the person tries to go back to Total while more than one company is checked.
const QString kReinicie = QStringLiteral("reinicie opção");

QRadioButton* radio(const QString& name, const QString& text, QWidget* parent) {
  auto* r = new QRadioButton(text, parent);
  r->setObjectName(name);
  return r;
}

// With autoDefault off, a button does not become the Enter target merely by having the focus, so
// Enter goes to the button that go() makes default.
QPushButton* botao(const QString& name, const QString& text, QWidget* parent) {
  auto* b = new QPushButton(text, parent);
  b->setObjectName(name);
  b->setAutoDefault(false);
  return b;
}

// The title is bold and 1.3 times the widget's point size.
QLabel* titulo(const QString& text, QWidget* parent) {
  auto* l = new QLabel(text, parent);
  QFont f = l->font();
  f.setBold(true);
  f.setPointSizeF(f.pointSizeF() * 1.3);
  l->setFont(f);
  return l;
}

// The fixed-width font keeps columns inside the entry texts aligned, and uniform item sizes make
// long lists cheaper to lay out.
QListWidget* listaMarcavel(const QString& name, QWidget* parent) {
  auto* l = new QListWidget(parent);
  l->setObjectName(name);
  l->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  l->setUniformItemSizes(true);
  l->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  return l;
}

// Each entry is checkable and starts unchecked. It is owned by the list it is added to.
QListWidgetItem* itemMarcavel(const QString& text, QListWidget* lista) {
  auto* item = new QListWidgetItem(text, lista);
  item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
  item->setCheckState(Qt::Unchecked);
  return item;
}

// The null check covers Enter pressed on a list with no current item.
void alternar(QListWidgetItem* item) {
  if (item) item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
}

// A click on an entry's text toggles its mark as a click on its box does; the box itself has
// already toggled by the time the click arrives, so the state at the press tells the two apart.
// Enter acts as a click.
class ToggleOnText : public QObject {
 public:
  // Parented to the list, so the filter is deleted with it. The press records the item and its
  // check state, for the comparison made at the click.
  explicit ToggleOnText(QListWidget* lista) : QObject(lista), lista_(lista) {
    connect(lista, &QListWidget::itemPressed, this, [this](QListWidgetItem* item) {
      pressed_ = item;
      pressedState_ = item->checkState();
    });
    connect(lista, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
      // Clicking the box of an unchecked item: at the press it is Unchecked, at the click already
      // Checked, so the states differ and nothing more happens. Clicking its text: it is still
      // Unchecked at the click, so it is toggled here.
      if (item == pressed_ && item->checkState() == pressedState_) alternar(item);
      pressed_ = nullptr;
    });
    lista->installEventFilter(this);
  }
  // Return and Enter are consumed, so they toggle the current entry instead of reaching the
  // dialog's default button. All other keys pass on.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == lista_ && event->type() == QEvent::KeyPress) {
      const int key = static_cast<QKeyEvent*>(event)->key();
      if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        alternar(lista_->currentItem());
        return true;
      }
    }
    return false;
  }

 private:
  QListWidget* lista_;
  QListWidgetItem* pressed_ = nullptr;
  Qt::CheckState pressedState_ = Qt::Unchecked;
};

}  // namespace

// When no Interaction is supplied, the wizard creates and owns one, so aviso always has a target.
// go(start) comes last because it touches the lists and buttons built above.
PrintWizard::PrintWizard(PrintWizardSetup setup, Page start, QWidget* parent)
    : QDialog(parent), setup_(std::move(setup)) {
  if (setup_.anBase.isEmpty()) setup_.anBase = QString::number(setup_.values.anoBase);
  if (!setup_.ui) {
    ownUi_ = std::make_unique<app::QtInteraction>(this);
    setup_.ui = ownUi_.get();
  }
  setObjectName(QStringLiteral("TfmImpressao"));
  setProperty("helpContext", 895);  // the topic of the print commands
  // The Back button is shown on the type page only when the wizard began at the choice page, where
  // Back leads.
  voltarNoTipo_ = start == Escolha;

  // The pages are added in the enum's order, Escolha, Tipo, Ordem, Selecao, because their stack
  // indices are taken as Page values.
  pages_ = new QStackedWidget(this);
  pages_->addWidget(buildEscolha());
  pages_->addWidget(buildTipo());
  pages_->addWidget(buildOrdem());
  pages_->addWidget(buildSelecao());

  voltar_ = botao(QStringLiteral("voltar"), QStringLiteral("< &Voltar"), this);
  avancar_ = botao(QStringLiteral("avancar"), QStringLiteral("&Avançar >"), this);
  visualizar_ = botao(QStringLiteral("visualizar"), QStringLiteral("Visualizar &Relatório"), this);
  cancelar_ = botao(QStringLiteral("cancelar"), QStringLiteral("&Cancelar"), this);
  connect(voltar_, &QPushButton::clicked, this, &PrintWizard::voltar);
  connect(avancar_, &QPushButton::clicked, this, &PrintWizard::avancar);
  connect(visualizar_, &QPushButton::clicked, this, &PrintWizard::visualizar);
  connect(cancelar_, &QPushButton::clicked, this, &PrintWizard::reject);

  auto* botoes = new QHBoxLayout;
  botoes->addStretch();
  botoes->addWidget(visualizar_);
  botoes->addWidget(voltar_);
  botoes->addWidget(avancar_);
  botoes->addSpacing(12);
  botoes->addWidget(cancelar_);
  auto* separador = new QFrame(this);
  separador->setFrameShape(QFrame::HLine);
  separador->setFrameShadow(QFrame::Sunken);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(pages_, 1);
  layout->addWidget(separador);
  layout->addLayout(botoes);

  resize(850, 450);
  go(start);
}

PrintWizard::~PrintWizard() = default;

QWidget* PrintWizard::buildEscolha() {
  auto* page = new QWidget(this);
  declaracao_ = radio(QStringLiteral("rbDeclaracao"), QStringLiteral("Imprimir a Declaração"), page);
  protocolo_ = radio(QStringLiteral("rbProtocolo"), QStringLiteral("Imprimir o Protocolo de Transmissão"), page);
  // With no declaration of the base year only the receipt can be printed.
  declaracao_->setEnabled(!setup_.semDeclaracao);
  (setup_.semDeclaracao ? protocolo_ : declaracao_)->setChecked(true);
  auto* l = new QVBoxLayout(page);
  l->addWidget(titulo(kTituloEscolha, page));
  l->addSpacing(24);
  l->addWidget(new QLabel(QStringLiteral("O que você deseja imprimir?"), page));
  l->addWidget(declaracao_);
  l->addWidget(protocolo_);
  l->addStretch();
  return page;
}

// Completo starts checked. avancar reads the choice into tipo_ when the person leaves the page.
QWidget* PrintWizard::buildTipo() {
  auto* page = new QWidget(this);
  completo_ = radio(QStringLiteral("rbCompleto"),
                    QStringLiteral("Completo (informação completa do estabelecimento e dos empregados)"), page);
  resumido_ =
      radio(QStringLiteral("rbResumido"),
            QStringLiteral("Resumido (informação completa do estabelecimento e a relação dos empregados)"), page);
  completo_->setChecked(true);
  auto* ano = new QLabel(QStringLiteral("Ano-Base da declaração ") + setup_.anBase, page);
  ano->setObjectName(QStringLiteral("lbAnoBase"));
  auto* l = new QVBoxLayout(page);
  l->addWidget(titulo(kTituloDeclaracao, page));
  l->addSpacing(24);
  l->addWidget(ano);
  l->addSpacing(12);
  l->addWidget(completo_);
  l->addWidget(resumido_);
  l->addStretch();
  return page;
}

// Each button's id is its Classificacao value, so avancar turns checkedId back into the order. Pis
// starts checked, and the exclusive group keeps one button checked from then on.
QWidget* PrintWizard::buildOrdem() {
  auto* page = new QWidget(this);
  auto* grupo = new QGroupBox(QStringLiteral("Classificar relatório por "), page);
  grupo->setObjectName(QStringLiteral("rgClassificacao"));
  classificacao_ = new QButtonGroup(page);
  auto* g = new QVBoxLayout(grupo);
  const std::pair<Classificacao, QString> opcoes[] = {
      {Classificacao::Pis, QStringLiteral("Código PIS/PASEP")},
      {Classificacao::Nome, QStringLiteral("Nome do empregado")},
      {Classificacao::UsoEmpresa, QStringLiteral("Para uso da empresa")}};
  for (const auto& [ordem, texto] : opcoes) {
    auto* r = radio(QStringLiteral("rbOrdem%1").arg(int(ordem)), texto, grupo);
    classificacao_->addButton(r, int(ordem));
    g->addWidget(r);
  }
  classificacao_->button(int(Classificacao::Pis))->setChecked(true);
  auto* l = new QVBoxLayout(page);
  l->addWidget(titulo(kTituloDeclaracao, page));
  l->addSpacing(24);
  l->addWidget(grupo);
  l->addStretch();
  return page;
}

// Only the company list reacts to mark changes. Total and Parcial use clicked, which fires only
// for the person's action, so go() can set Total without running totalEscolhido.
QWidget* PrintWizard::buildSelecao() {
  auto* page = new QWidget(this);
  empresas_ = listaMarcavel(QStringLiteral("clbEmpresas"), page);
  empregados_ = listaMarcavel(QStringLiteral("clbEmpregados"), page);
  new ToggleOnText(empresas_);
  new ToggleOnText(empregados_);
  connect(empresas_, &QListWidget::itemChanged, this, &PrintWizard::empresaMarcada);

  auto* impressao = new QGroupBox(QStringLiteral("Impressão"), page);
  total_ = radio(QStringLiteral("rbTotal"), QStringLiteral("Total"), impressao);
  parcial_ = radio(QStringLiteral("rbParcial"), QStringLiteral("Parcial"), impressao);
  auto* gi = new QVBoxLayout(impressao);
  gi->addWidget(total_);
  gi->addWidget(parcial_);
  connect(total_, &QRadioButton::clicked, this, &PrintWizard::totalEscolhido);
  connect(parcial_, &QRadioButton::clicked, this, &PrintWizard::parcialEscolhido);

  auto* selecao = new QGroupBox(QStringLiteral("Seleção  "), page);
  marcarTodos_ = botao(QStringLiteral("marcarTodos"), QStringLiteral("Marcar todos empregados/servidores"), selecao);
  limpar_ = botao(QStringLiteral("limpar"), QStringLiteral("Limpar"), selecao);
  auto* gs = new QVBoxLayout(selecao);
  gs->addWidget(marcarTodos_);
  gs->addWidget(limpar_);
  connect(marcarTodos_, &QPushButton::clicked, this, [this] { marcarEmpregados(true); });
  connect(limpar_, &QPushButton::clicked, this, [this] { marcarEmpregados(false); });

  auto* esquerda = new QVBoxLayout;
  esquerda->addWidget(new QLabel(QStringLiteral("Selecione as empresas que você deseja imprimir"), page));
  esquerda->addWidget(empresas_, 2);
  esquerda->addWidget(new QLabel(QStringLiteral("Selecione os empregados/servidores"), page));
  esquerda->addWidget(empregados_, 3);
  auto* direita = new QVBoxLayout;
  direita->addWidget(impressao);
  direita->addWidget(selecao);
  direita->addStretch();
  auto* l = new QHBoxLayout(page);
  l->addLayout(esquerda, 1);
  l->addLayout(direita);
  return page;
}

PrintWizard::Page PrintWizard::page() const { return Page(pages_->currentIndex()); }

// Signals from the company list are blocked while it is cleared and refilled, so empresaMarcada
// does not run for those changes. Each entry to the selection page starts again in Total mode with
// no employees loaded.
void PrintWizard::go(Page destino) {
  if (destino == Selecao) {
    // The lists are filled anew on every entry: the order may have changed on the way back.
    const QSignalBlocker bloqueio(empresas_);
    empresas_->clear();
    empregados_->clear();
    listaEmpregados_.clear();
    listaEmpresas_ = empresasParaImpressao(setup_.db, setup_.tabelas, setup_.anBase);
    for (const EmpresaListada& e : listaEmpresas_) itemMarcavel(e.texto, empresas_);
    if (!listaEmpresas_.empty()) empresas_->setCurrentRow(0);
    total_->setChecked(true);
    emParcial_ = false;
  }
  pages_->setCurrentIndex(int(destino));
  setWindowTitle(destino == Escolha ? kTituloEscolha : kTituloDeclaracao);
  // Back is disabled on the first page and hidden on the type page when the wizard started there.
  // Avançar and Visualizar take turns, Visualizar showing only on the last page.
  voltar_->setVisible(destino != Tipo || voltarNoTipo_);
  voltar_->setEnabled(destino != Escolha);
  avancar_->setVisible(destino != Selecao);
  visualizar_->setVisible(destino == Selecao);
  empregados_->setEnabled(emParcial_);
  marcarTodos_->setEnabled(emParcial_);
  limpar_->setEnabled(emParcial_);
  (destino == Selecao ? visualizar_ : avancar_)->setDefault(true);
}

// Leaving with the receipt chosen only sets receiptChosen_ and closes the dialog; openPrintWizard
// acts on it after exec returns. The type and the order are read when their pages are left, so a
// changed choice after going back is recorded on the next Avançar.
void PrintWizard::avancar() {
  switch (page()) {
    case Escolha:
      if (protocolo_->isChecked()) {
        receiptChosen_ = true;
        accept();
        return;
      }
      go(Tipo);
      return;
    case Tipo:
      tipo_ = completo_->isChecked() ? TipoRelatorio::Completo : TipoRelatorio::Resumido;
      go(Ordem);
      return;
    case Ordem:
      ordem_ = Classificacao(classificacao_->checkedId());
      go(Selecao);
      return;
    case Selecao:
      return;
  }
}

// Goes one stack index back. From the type page this reaches the choice page, but the button is
// hidden there when the wizard started on the type page.
void PrintWizard::voltar() {
  if (page() != Escolha) go(Page(page() - 1));
}

// Each checked row adds 1, since the comparison gives a bool.
int PrintWizard::empresasMarcadas() const {
  int n = 0;
  for (int i = 0; i < empresas_->count(); ++i) n += empresas_->item(i)->checkState() == Qt::Checked;
  return n;
}

void PrintWizard::aviso(const QString& text) {
  // Texts keep the old line break; a dialog wants a newline.
  QString t = text;
  // Each '\r' is replaced, so a "\r\n" pair becomes two newlines.
  t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  setup_.ui->show(app::DialogKind::Warning, t);
}

// In Total mode the marks are free and nothing else happens. In Partial mode, unchecking empties
// the employee list. Checking unchecks every other company, with signals blocked so this handler
// does not run again, then loads the checked company's employees.
void PrintWizard::empresaMarcada(QListWidgetItem* item) {
  if (!emParcial_) return;
  if (item->checkState() != Qt::Checked) {
    empregados_->clear();
    listaEmpregados_.clear();
    return;
  }
  // Partial printing is of one establishment: the newly checked one replaces the others.
  {
    const QSignalBlocker bloqueio(empresas_);
    for (int i = 0; i < empresas_->count(); ++i) {
      if (empresas_->item(i) != item) empresas_->item(i)->setCheckState(Qt::Unchecked);
    }
  }
  carregarEmpregados(empresas_->row(item));
}

// parcialPermitido judges the number of checked companies. On refusal the person is warned and the
// radio goes back to Total. Otherwise the employees are loaded for each checked company in turn,
// and since each load clears the list first, the last checked row is the one shown.
void PrintWizard::parcialEscolhido() {
  if (emParcial_) return;
  if (!parcialPermitido(empresasMarcadas())) {
    aviso(kRecusaParcialVarias);
    total_->setChecked(true);
    return;
  }
  emParcial_ = true;
  empregados_->setEnabled(true);
  marcarTodos_->setEnabled(true);
  limpar_->setEnabled(true);
  for (int i = 0; i < empresas_->count(); ++i) {
    if (empresas_->item(i)->checkState() == Qt::Checked) carregarEmpregados(i);
  }
}

// With more than one company checked the switch is refused and Parcial stays. Otherwise the
// employee marks are cleared but the list stays loaded, and selection() ignores it outside Partial
// mode.
void PrintWizard::totalEscolhido() {
  if (!emParcial_) return;
  if (empresasMarcadas() > 1) {
    aviso(kReinicie);
    parcial_->setChecked(true);
    return;
  }
  marcarEmpregados(false);
  emParcial_ = false;
  empregados_->setEnabled(false);
  marcarTodos_->setEnabled(false);
  limpar_->setEnabled(false);
}

// The lists are always cleared first, so a row outside the company list leaves them empty. The
// wait cursor covers the query, and the warning about too many employees comes only after the
// cursor is restored.
void PrintWizard::carregarEmpregados(int linhaEmpresa) {
  empregados_->clear();
  listaEmpregados_.clear();
  if (linhaEmpresa < 0 || linhaEmpresa >= int(listaEmpresas_.size())) return;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  ListaEmpregados lista =
      empregadosParaImpressao(setup_.db, setup_.tabelas, listaEmpresas_[size_t(linhaEmpresa)].chave, ordem_);
  listaEmpregados_ = std::move(lista.itens);
  empregados_->setUpdatesEnabled(false);
  // Updates are off while the rows are added, so a long list is painted once. Each row's text
  // follows the chosen order.
  for (const EmpregadoListado& e : listaEmpregados_) itemMarcavel(textoEmpregado(e, ordem_), empregados_);
  empregados_->setUpdatesEnabled(true);
  QApplication::restoreOverrideCursor();
  if (lista.excedeLimite) aviso(kAvisoMuitosEmpregados);
}

void PrintWizard::marcarEmpregados(bool marcado) {
  for (int i = 0; i < empregados_->count(); ++i)
    empregados_->item(i)->setCheckState(marcado ? Qt::Checked : Qt::Unchecked);
}

// Row i matches element i of the stored list, because both were filled in the same order. Both
// bounds are checked, so a shorter list is never overrun. Employees are included only in Partial
// mode.
SelecaoImpressao PrintWizard::selection() const {
  SelecaoImpressao s;
  s.tabelas = setup_.tabelas;
  s.anBase = setup_.anBase;
  s.ordem = ordem_;
  s.parcial = emParcial_;
  for (int i = 0; i < empresas_->count() && i < int(listaEmpresas_.size()); ++i) {
    if (empresas_->item(i)->checkState() == Qt::Checked) s.empresas.push_back(listaEmpresas_[size_t(i)].chave);
  }
  if (s.parcial) {
    for (int i = 0; i < empregados_->count() && i < int(listaEmpregados_.size()); ++i) {
      if (empregados_->item(i)->checkState() == Qt::Checked) s.empregados.push_back(listaEmpregados_[size_t(i)]);
    }
  }
  return s;
}

// A non-empty text from recusaVisualizar is a refusal: it is shown and nothing is built. The guard
// re-enables the button on every way out of this method.
void PrintWizard::visualizar() {
  SelecaoImpressao s = selection();
  if (const QString recusa = recusaVisualizar(s); !recusa.isEmpty()) {
    aviso(recusa);
    return;
  }
  // The button stays off while the report is built and shown, so it cannot be started twice.
  visualizar_->setEnabled(false);
  const auto religar = qScopeGuard([this] { visualizar_->setEnabled(true); });
  static const app::MessageCatalogue semCatalogo;  // the declaration reports print no message text
  ReportEngine engine(setup_.db, setup_.catalogue ? *setup_.catalogue : semCatalogo);
  ParametrosDeclaracao p;
  p.versao = setup_.values.versao;
  p.anoBase = setup_.anBase;
  p.crea = setup_.coCrea;
  p.selecao = std::move(s);
  QApplication::setOverrideCursor(Qt::WaitCursor);
  std::unique_ptr<Report> report;
  {
    // The scope guard restores the cursor before the preview opens, and also if start throws.
    const auto cursor = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
    // Laid out as it is read: the preview shows the first page while the rest is laid out.
    report = engine.start(relatorioDe(tipo_), p);
  }
  // A preview callback in the setup replaces showReport and receives the wizard as parent.
  if (setup_.preview) {
    setup_.preview(this, std::move(report));
  } else {
    ShowOptions options;
    options.printing = setup_.printing;
    showReport(this, std::move(report), ReportDestination::Preview, options);
  }
}

// The receipt callback and the values are copied before setup is moved into the wizard, because
// setup is empty afterwards. After the modal run, nothing happens unless the receipt was chosen.
// Then the callback is used when set, and otherwise the transmission screen opens in receipt mode.
void openPrintWizard(QWidget* parent, PrintWizardSetup setup, PrintWizard::Page start) {
  auto receipt = setup.printReceipt;
  const app::SharedValues values = setup.values;
  PrintWizard wizard(std::move(setup), start, parent);
  wizard.exec();
  if (!wizard.receiptChosen()) return;
  if (receipt) {
    receipt(parent);
  } else {
    transmission::openTransmissionScreen(parent, transmission::ScreenMode::PrintReceipt, values);
  }
}

}  // namespace paveno::reports
