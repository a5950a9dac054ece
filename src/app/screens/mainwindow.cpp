/*
 * Builds the main window's menus and tool bar as named actions kept in commands_, each disabled
 * until setOpener stores a screen for its name in openers_. A triggered action goes through
 * runCommand, which looks the opener up by name at that moment, so a later setOpener takes effect
 * without reconnecting. Tool-bar buttons carry the name of the menu entry they share as action
 * data, and setOpener hands that entry's opener to them as well. ControlaBotoes recomputes every
 * action's enabled state from the openers and from whether the database holds a base-year
 * declaration. The first activation shows the useful-information box unless the responsible flag
 * InDicas is set.
 */
#include "app/screens/mainwindow.h"

#include "app/screens/commands.h"
#include "app/screens/splash.h"
#include "base/sharedvalues.h"
#include "entry/usefulinfobox.h"
#include "store/declarations.h"
#include "ui/helpwindow.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace paveno::app {

// Tool-bar buttons are separate actions, so each must be listed under its own name for
// ControlaBotoes to switch it.
QStringList MainWindow::declarationCommands() {
  return {cmd::kAbrir,
          cmd::kExcluir,
          cmd::kVerificar,
          cmd::kGravar,
          cmd::kRetificacao,
          cmd::kBackupGravar,
          cmd::kImprimirDeclaracao,
          QStringLiteral("tbAbrir"),
          QStringLiteral("tbExcluir"),
          QStringLiteral("tbVerificar"),
          QStringLiteral("tbRetificacao"),
          QStringLiteral("tbGravar")};
}

MainWindow::MainWindow(QSqlDatabase db, SharedValues values, QWidget* parent)
    : QMainWindow(parent), db_(std::move(db)), values_(std::move(values)) {
  setMinimumSize(796, 520);
  // Menus must exist first: each tool-bar button reads the help context of its menu entry from
  // commands_.
  buildMenus();
  buildToolBar();

  auto* central = new QWidget(this);
  central->setAutoFillBackground(true);
  QPalette pal = central->palette();
  pal.setColor(QPalette::Window, QColor(0, 128, 128));
  central->setPalette(pal);
  auto* logo = new QLabel(central);
  logo->setPixmap(logoPicture(QSize(160, 120)));
  logo->setAlignment(Qt::AlignCenter);
  link_ = new QLabel(QStringLiteral("<a href=\"%1\" style=\"color:white\">%1</a>").arg(kEnderecoSite), central);
  link_->setOpenExternalLinks(true);
  link_->setAlignment(Qt::AlignCenter);
  auto* layout = new QVBoxLayout(central);
  layout->addStretch();
  layout->addWidget(logo);
  layout->addWidget(link_);
  layout->addStretch();
  setCentralWidget(central);

  // The default opener shows the box modally; okAtOnce is true from the Help menu and false at
  // first activation.
  showUsefulInfo = [this](bool okAtOnce) {
    entry::UsefulInfoBox box(db_, okAtOnce, this);
    box.exec();
  };
  // Needed here although setOpener already calls it: tool-bar buttons got their copied openers
  // after the last setOpener of buildMenus, so tbAjuda would otherwise stay disabled.
  ControlaBotoes();
}

// The help context is stored only when positive, and the hint serves as both status tip and
// tooltip; the name keys commands_ and is appended to order_.
QAction* MainWindow::addCommand(QMenu* menu, const QString& name, const QString& caption, int helpContext,
                                const QString& hint) {
  auto* a = new QAction(caption, this);
  a->setObjectName(name);
  if (helpContext > 0) a->setProperty("helpContext", helpContext);
  if (!hint.isEmpty()) {
    a->setStatusTip(hint);
    a->setToolTip(hint);
  }
  a->setEnabled(false);  // until a screen is attached
  // Only the name is captured, so the screen run is whatever openers_ holds when the action fires.
  connect(a, &QAction::triggered, this, [this, name] { runCommand(name); });
  // With no menu the action is only registered; the caller places it on the menu bar or tool bar.
  if (menu) menu->addAction(a);
  commands_.insert(name, a);
  order_ << name;
  return a;
}

QAction* MainWindow::addEntry(const QString& menu, const QString& name, const QString& caption, int helpContext,
                              const QString& hint) {
  // Searches the menu bar's descendants by object name, so only submenus given one of the kMenu
  // names can be found.
  QMenu* m = menuBar()->findChild<QMenu*>(menu);
  Q_ASSERT_X(m, "MainWindow::addEntry", "no menu of that name");
  QAction* a = addCommand(m, name, caption, helpContext, hint);
  // The menu may have been searched for after buildMenus turned tooltips on, so it is set again
  // for the new entry.
  m->setToolTipsVisible(true);
  return a;
}

void MainWindow::buildMenus() {
  const QString ano = QString::number(kAnoBase);
  const QString anterior = QString::number(kAnoAnterior);

  QMenu* decl = menuBar()->addMenu(QStringLiteral("&Declaração"));
  addCommand(decl, cmd::kNova, QStringLiteral("&Nova..."), 831, QStringLiteral("Nova Declaração"));
  addCommand(decl, cmd::kAbrir, QStringLiteral("&Abrir..."), 903, QStringLiteral("Abrir Declaração"));
  addCommand(decl, cmd::kExcluir, QStringLiteral("&Excluir..."), 886, QStringLiteral("Excluir Declaração"));
  decl->addSeparator();
  addCommand(decl, cmd::kVerificar, QStringLiteral("&Verificar Inconsistências das Declarações ..."), 908,
             QStringLiteral("Verificar Inconsistências das Declarações"));
  addCommand(decl, cmd::kResponsavel, QStringLiteral("&Dados Responsável ..."), 905,
             QStringLiteral("Dados do Responsável pela Declaração Vetu"));
  addCommand(decl, cmd::kGravar, QStringLiteral("&Gravar Declaração..."), 890, QStringLiteral("Gravar Declaração"));
  addCommand(decl, cmd::kConsulta, QStringLiteral("&Consulta Arquivo do Ano"), 933,
             QStringLiteral("Consultar  Arquivo do Ano"));
  addCommand(decl, cmd::kRetificacao, QStringLiteral("Gravar &Retificação da Declaração..."), 904,
             QStringLiteral("Gravar Retificação da Declaração"));
  addCommand(decl, cmd::kTransmitir, QStringLiteral("&Transmitir Declaração"), 0,
             QStringLiteral("Transmitir Declaração"));
  decl->addSeparator();
  QMenu* imprimir = decl->addMenu(QStringLiteral("&Imprimir..."));
  imprimir->setObjectName(cmd::kMenuImprimir);
  // The help context goes on the submenu's own action, so help can find a topic while the submenu
  // is highlighted.
  imprimir->menuAction()->setProperty("helpContext", 895);
  addCommand(imprimir, cmd::kImprimirDeclaracao, QStringLiteral("&Declaração"), 895);
  addCommand(imprimir, cmd::kImprimirProtocolo, QStringLiteral("&Protocolo de Transmissão"), 895);
  QMenu* importar = decl->addMenu(QStringLiteral("Im&portar..."));
  importar->setObjectName(cmd::kMenuImportar);
  importar->menuAction()->setProperty("helpContext", 898);
  addCommand(importar, cmd::kImportarAnterior, QStringLiteral("Ano &Anterior  ") + anterior, 899,
             QStringLiteral("Importar Arquivo Ano-Base ") + anterior);
  addCommand(importar, cmd::kImportarAtual, QStringLiteral("Ano A&tual       ") + ano, 900,
             QStringLiteral("Importar Arquivo Ano-Base ") + ano);
  decl->addSeparator();
  addCommand(decl, cmd::kSair, QStringLiteral("&Sair"), 902);
  setOpener(cmd::kSair, [this] { close(); });

  // Analisador is an action placed straight on the menu bar, with no menu of its own.
  menuBar()->addAction(
      addCommand(nullptr, cmd::kAnalisador, QStringLiteral("&Analisador"), 906, QStringLiteral("Analisador")));

  QMenu* util = menuBar()->addMenu(QStringLiteral("&Utilitários"));
  QMenu* backup = util->addMenu(QStringLiteral("Cópia de &Segurança"));
  backup->setObjectName(cmd::kMenuCopiaSeguranca);
  addCommand(backup, cmd::kBackupGravar, QStringLiteral("&Gravar"), 896);
  addCommand(backup, cmd::kBackupRestaurar, QStringLiteral("&Restaurar"), 897);
  addCommand(util, cmd::kIndexar, QStringLiteral("&Indexar Arquivos"), 907);
  addCommand(util, cmd::kEscritorio, QStringLiteral("Servidor do &Escritório..."), 0,
             QStringLiteral("Servidor do Escritório"));

  QAction* pesquisa =
      addCommand(nullptr, cmd::kPesquisa, QStringLiteral("&Pesquisa"), 909, QStringLiteral("Pesquisa de Satisfação"));
  menuBar()->addAction(pesquisa);
  // Still registered, so it keeps its place in commands_ and order_ while hidden.
  pesquisa->setVisible(false);  // the survey is not offered in this build

  QMenu* ajuda = menuBar()->addMenu(QStringLiteral("A&juda"));
  QAction* conteudo =
      addCommand(ajuda, cmd::kAjuda, QStringLiteral("&Ajuda do PAVENO"), 0, QStringLiteral("Ajuda do Paveno"));
  conteudo->setShortcut(QKeySequence(Qt::Key_F1));
  // These openers are set while building, so Help, Useful Information, How To and Exit are usable
  // without any attached screen.
  setOpener(cmd::kAjuda, [this] { HelpWindow::showContents(this); });
  addCommand(ajuda, cmd::kInformacoes, QStringLiteral("&Informações Úteis"), 0);
  // Calls the member at trigger time, so a replacement assigned later is the one used.
  setOpener(cmd::kInformacoes, [this] { showUsefulInfo(true); });
  addCommand(ajuda, cmd::kComoFazer, QStringLiteral("&Como Fazer Para ..."), 1);
  setOpener(cmd::kComoFazer, [this] { HelpWindow::showTopic(10, this); });
  QMenu* layout = ajuda->addMenu(QStringLiteral("&Layout Arquivo VETU"));
  layout->menuAction()->setStatusTip(QStringLiteral("Emite a especificação do arquivo Vetu98"));
  layout->menuAction()->setToolTip(QStringLiteral("Emite a especificação do arquivo Vetu98"));
  layout->setObjectName(cmd::kMenuLayout);  // its entries are the layout chart's (attachPrintCommands)
  addCommand(ajuda, cmd::kSobre, QStringLiteral("&Sobre o PAVENO"), 0);
  // Covers the menus that exist now; entries added later through addEntry turn it on for their own
  // menu.
  for (QMenu* m : menuBar()->findChildren<QMenu*>()) m->setToolTipsVisible(true);
}

void MainWindow::buildToolBar() {
  toolBar_ = addToolBar(QStringLiteral("Ferramentas"));
  toolBar_->setObjectName(QStringLiteral("ferramentas"));
  toolBar_->setMovable(false);
  toolBar_->setIconSize(QSize(32, 32));
  QStyle* s = style();
  // Tool-bar buttons share the action of their menu entry, under a hint of their own.
  auto button = [&](const QString& name, const QString& shareWith, QStyle::StandardPixmap icon, const QString& hint,
                    const QString& text = {}) {
    // The caption is the hint unless a text is given; the help context is copied from the shared
    // menu entry.
    QAction* a = addCommand(nullptr, name, text.isEmpty() ? hint : text,
                            commands_.value(shareWith)->property("helpContext").toInt(), hint);
    if (text.isEmpty()) a->setIcon(s->standardIcon(icon));
    // A caption of its own keeps its accelerator on the button (underlined, Alt+letter); Qt
    // drops it from the text a tool button takes from its action otherwise.
    if (!text.isEmpty()) a->setIconText(text);
    toolBar_->addAction(a);
    // The shared entry's name, read by setOpener to pass on openers attached after this point.
    a->setData(shareWith);
    // Copies an opener already attached in buildMenus, such as the Help entry's.
    if (openers_.value(shareWith)) openers_.insert(name, openers_.value(shareWith));
    return a;
  };
  const QString ano = QString::number(kAnoBase);
  const QString anterior = QString::number(kAnoAnterior);
  button(QStringLiteral("tbNova"), cmd::kNova, QStyle::SP_FileIcon, QStringLiteral("Nova Declaração"));
  button(QStringLiteral("tbAbrir"), cmd::kAbrir, QStyle::SP_DialogOpenButton, QStringLiteral("Abrir Declaração"));
  button(QStringLiteral("tbExcluir"), cmd::kExcluir, QStyle::SP_TrashIcon, QStringLiteral("Excluir Declaração"));
  button(QStringLiteral("tbVerificar"), cmd::kVerificar, QStyle::SP_DialogApplyButton,
         QStringLiteral("Verificar Inconsistências das Declarações"));
  button(QStringLiteral("tbGravar"), cmd::kGravar, QStyle::SP_DialogSaveButton, QStringLiteral("Gravar Declaração"));
  button(QStringLiteral("tbRetificacao"), cmd::kRetificacao, QStyle::SP_BrowserReload,
         QStringLiteral("Gravar Retificação da Declaração"));
  button(QStringLiteral("tbResponsavel"), cmd::kResponsavel, QStyle::SP_FileDialogDetailedView,
         QStringLiteral("Dados do Responsável pela Declaração Vetu"));
  // The print button opens the wizard at its choice of what to print, where the menu entry goes
  // straight to the declaration: it takes the entry's help topic but not its screen.
  button(QStringLiteral("tbImprimir"), cmd::kImprimirDeclaracao, QStyle::SP_FileDialogContentsView,
         QStringLiteral("Imprimir Declaração / Protocolo de Transmissão"))
      ->setData(QVariant());
  // The accelerator goes before the year's last digit: for a year written 2023 the text is 202&3,
  // so Alt+3 presses the button.
  button(QStringLiteral("tbImportarAnterior"), cmd::kImportarAnterior, QStyle::SP_ArrowLeft,
         QStringLiteral("Importar Arquivo Ano-Base ") + anterior,
         anterior.left(3) + QLatin1Char('&') + anterior.right(1));
  button(QStringLiteral("tbImportarAtual"), cmd::kImportarAtual, QStyle::SP_ArrowRight,
         QStringLiteral("Importar Arquivo Ano-Base ") + ano, ano.left(3) + QLatin1Char('&') + ano.right(1));
  button(QStringLiteral("tbAnalisador"), cmd::kAnalisador, QStyle::SP_FileDialogInfoView, QStringLiteral("Analisador"));
  button(QStringLiteral("tbConsulta"), cmd::kConsulta, QStyle::SP_DirOpenIcon,
         QStringLiteral("Consultar  Arquivo do Ano"));
  button(QStringLiteral("tbTransmitir"), cmd::kTransmitir, QStyle::SP_DriveNetIcon,
         QStringLiteral("Transmitir Declaração"));
  button(QStringLiteral("tbAjuda"), cmd::kAjuda, QStyle::SP_DialogHelpButton, QStringLiteral("Ajuda do Paveno"));
  button(QStringLiteral("tbPesquisa"), cmd::kPesquisa, QStyle::SP_MessageBoxQuestion,
         QStringLiteral("Pesquisa de Satisfação"))
      ->setVisible(false);
}

// Replaces any earlier opener for the same name.
void MainWindow::setOpener(const QString& name, std::function<void()> opener) {
  openers_.insert(name, std::move(opener));
  // A tool-bar button shares the screen of its menu entry.
  for (auto it = commands_.cbegin(); it != commands_.cend(); ++it) {
    // Matches each button whose data names this command; tbImprimir had its data cleared, so it
    // keeps none.
    if (it.value()->data().toString() == name) openers_.insert(it.key(), openers_.value(name));
  }
  // Each call re-reads the declaration state from the database and resets every action.
  ControlaBotoes();
}

// Names reach here only from actions added by addCommand, so the lookup in commands_ finds one.
void MainWindow::runCommand(const QString& name) {
  const auto opener = openers_.value(name);
  if (!opener) return;
  // Built from the action's help context before the screen opens and destroyed once the opener
  // returns.
  const CommandTopic topic(commands_.value(name)->property("helpContext").toInt());
  opener();
}

// For example, tbAbrir with an opener but no base-year declaration is disabled, while kNova with
// an opener is enabled either way.
void MainWindow::ControlaBotoes() {
  const bool has = store::hasDeclaration(db_, kAnoBase);
  // Kept in the run's values, so screens reading values() see the state of this last refresh.
  values_.semDeclaracao = !has;
  const QStringList dependent = declarationCommands();
  for (auto it = commands_.cbegin(); it != commands_.cend(); ++it) {
    const bool built = bool(openers_.value(it.key()));
    it.value()->setEnabled(built && (!dependent.contains(it.key()) || has));
  }
}

void MainWindow::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  // Set on each show, from the values as they stand then.
  setWindowTitle(values_.caption());
}

void MainWindow::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  // The pending flag is cleared at once, so later activations never schedule the box again.
  if (event->type() == QEvent::ActivationChange && isActiveWindow() && firstActivationPending_) {
    firstActivationPending_ = false;
    // Let the window finish appearing before the modal box takes over.
    QTimer::singleShot(0, this, &MainWindow::firstActivation);
  }
}

void MainWindow::firstActivation() {
  // Opened with okAtOnce false; activating the window afterwards gives focus back to it when the
  // box closes.
  if (!store::responsibleFlag(db_, store::resp::InDicas)) showUsefulInfo(false);
  activateWindow();
}

}  // namespace paveno::app
