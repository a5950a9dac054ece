/*
 * Builds the three screens of the analyser wizard as modal dialogs that open over one another.
 * AnalyserFileScreen takes a path, runs the structural analysis into its first bar and the
 * consistency engine on the staging tables into its second, then turns the result bits into a
 * verdict with veredicto and opens AnalyserVerdictScreen over itself. The verdict screen either
 * records the staged declaration to a chosen drive, which leads to AnalyserDoneScreen, or passes
 * to the import wizard after the rules box. Each screen has its own cancel token and busy flag,
 * which decide whether Cancel or the close box stops the running stage or closes the screen.
 * Closing the file screen empties the working tables, and closing the done screen drops the
 * protocol tables and then offers the hand-over.
 */
#include "analysis/screens/analyserwizard.h"

#include "base/sharedvalues.h"
#include "consistency/engine.h"
#include "declfile/writer.h"
#include "import/importacao.h"
#include "import/screens/importwizard.h"
#include "reports/engine.h"
#include "store/database.h"
#include "store/schema.h"
#include "ui/desktop.h"
#include "validation/responsible.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace paveno::analysis {

namespace {

// The title shared by all three screens, with the base-year text appended.
QString titulo() { return QStringLiteral("Assistente para Analisar um arquivo VETU") + app::kAnoBaseTexto; }

// The size of the wizard's three screens, so that the next one covers the last exactly.
constexpr QSize kTamanho(640, 420);

// Used to quote file names inside the messages shown to the user.
const QChar kAspas = QLatin1Char('"');

}  // namespace

// Tests the error bit and the warning bit separately and ignores every other bit. For example, a
// result with both bits set gives kVeredictoAmbos, one with neither gives kVeredictoCorreto.
QString veredicto(int resultado) {
  const bool erros = resultado & consistency::kErros;
  const bool avisos = resultado & consistency::kAvisos;
  if (erros && avisos) return kVeredictoAmbos;
  if (erros) return kVeredictoErros;
  if (avisos) return kVeredictoAvisos;
  return kVeredictoCorreto;
}

// --- fmAnalis00 ---

AnalyserFileScreen::AnalyserFileScreen(const ui::FileScreenServices& services, QWidget* parent)
    : QDialog(parent), s_(services.withDefaults()) {
  setObjectName(QStringLiteral("fmAnalis00"));
  setWindowTitle(titulo());
  auto* v = new QVBoxLayout(this);
  // Pages are added in the order choice, progress, fault, so their indices match kChoice,
  // kProgress and kFault as used by setCurrentIndex.
  panels_ = new QStackedWidget(this);
  v->addWidget(panels_, 1);

  auto* escolha = new QWidget(panels_);
  auto* ev = new QVBoxLayout(escolha);
  ev->addWidget(ui::texto(QStringLiteral("Este assistente vai auxiliá-lo a analisar um arquivo VETU") +
                              app::kAnoBaseTexto + QLatin1Char('.'),
                          escolha));
  ev->addWidget(
      ui::texto(QStringLiteral("Os registros do arquivo serão verificados quanto à especificação do leiaute do "
                               "ano-base e, em seguida, as informações declaradas serão criticadas."),
                escolha));
  ev->addWidget(
      ui::texto(QStringLiteral("Destina-se às empresas que geram o arquivo com programa próprio, de acordo com "
                               "a especificação técnica."),
                escolha));
  ev->addSpacing(12);
  ev->addWidget(new QLabel(QStringLiteral("Localização do arquivo a ser analisado:"), escolha));
  auto* linha = new QHBoxLayout;
  path_ = new QLineEdit(escolha);
  path_->setObjectName(QStringLiteral("edArquivo"));
  auto* localizar = ui::botao(QStringLiteral("&Localizar"), escolha);
  linha->addWidget(path_, 1);
  linha->addWidget(localizar);
  ev->addLayout(linha);
  ev->addStretch(1);
  panels_->addWidget(escolha);

  auto* progresso = new QWidget(panels_);
  auto* pv = new QVBoxLayout(progresso);
  stage_ = new QLabel(progresso);
  stage_->setWordWrap(true);
  pv->addWidget(stage_);
  pv->addWidget(new QLabel(QStringLiteral("Estrutura física do arquivo:"), progresso));
  // Both bars run from 0 to 100 and are reset to 0 whenever a run starts or the choice page
  // returns.
  structureBar_ = new QProgressBar(progresso);
  structureBar_->setRange(0, 100);
  pv->addWidget(structureBar_);
  pv->addWidget(new QLabel(QStringLiteral("Verificação das informações declaradas "), progresso));
  checkBar_ = new QProgressBar(progresso);
  checkBar_->setRange(0, 100);
  pv->addWidget(checkBar_);
  pv->addStretch(1);
  panels_->addWidget(progresso);

  // Shown only when the structural analysis fails; its button previews the structure-error report.
  auto* falha = new QWidget(panels_);
  auto* fv = new QVBoxLayout(falha);
  fv->addWidget(
      ui::texto(QStringLiteral("A análise não poderá ser realizada. O arquivo não atende as especificações "), falha));
  fv->addWidget(ui::texto(QStringLiteral("definidas para o ano-base."), falha));
  faultReport_ = ui::botao(QStringLiteral("Relatório de &Erros"), falha);
  auto* fl = new QHBoxLayout;
  fl->addWidget(faultReport_);
  fl->addStretch(1);
  fv->addLayout(fl);
  fv->addStretch(1);
  panels_->addWidget(falha);

  auto* botoes = new QHBoxLayout;
  back_ = ui::botao(QStringLiteral("< &Voltar"), this);
  // On the choice page there is nothing to go back to, and Avançar waits for a path.
  back_->setEnabled(false);
  advance_ = ui::botao(QStringLiteral("&Avançar >"), this);
  advance_->setEnabled(false);
  cancel_ = ui::botao(QStringLiteral("&Cancelar"), this);
  botoes->addStretch(1);
  botoes->addWidget(back_);
  botoes->addWidget(advance_);
  botoes->addWidget(cancel_);
  v->addLayout(botoes);
  resize(kTamanho);

  // Any edit enables Avançar; advance() itself rejects a path that is not an existing file.
  connect(path_, &QLineEdit::textChanged, this, [this] { advance_->setEnabled(true); });
  connect(localizar, &QPushButton::clicked, this, [this] {
    const QString chosen = s_.chooseFile(this, QStringLiteral("Abrir arquivo"),
                                         QStringLiteral("Arquivos Vetu (Vetu*);;Arquivos Texto (*.txt);;Todos os "
                                                        "Arquivos (*.*)"));
    // A cancelled file dialog returns an empty string, which leaves the typed path as it was.
    if (!chosen.isEmpty()) path_->setText(chosen);
  });
  connect(advance_, &QPushButton::clicked, this, &AnalyserFileScreen::advance);
  // Voltar from the fault page keeps the path so the user can correct it.
  connect(back_, &QPushButton::clicked, this, [this] { backToChoice(false); });
  connect(cancel_, &QPushButton::clicked, this, &AnalyserFileScreen::cancelPressed);
  connect(faultReport_, &QPushButton::clicked, this, [this] {
    ui::previewReport(s_, this, {reports::kRptErrosEstrutura, reports::ParametrosBase{}});
  });
}

// Compare the result with the Panel values.
int AnalyserFileScreen::panel() const { return panels_->currentIndex(); }

// Restores the choice page: bars back to 0, Cancel relabelled in case the fault page set
// "&Fechar", and Avançar enabled only if a path is still present.
void AnalyserFileScreen::backToChoice(bool clearPath) {
  panels_->setCurrentIndex(kChoice);
  structureBar_->setValue(0);
  checkBar_->setValue(0);
  back_->setEnabled(false);
  cancel_->setText(QStringLiteral("&Cancelar"));
  if (clearPath) path_->clear();
  advance_->setEnabled(!path_->text().isEmpty());
  path_->setFocus();
}

// While a stage runs, the button only raises the token; the stage stops and advance() then returns
// to the choice page itself.
void AnalyserFileScreen::cancelPressed() {
  if (running_) {
    cancelToken_.request();
    return;
  }
  reject();
}

// Runs the structure check, then the consistency check, then the verdict screen. Each stage can
// end on the choice page (interrupted), the fault page (bad structure) or the verdict.
void AnalyserFileScreen::advance() {
  // Cleared first so that lastVerdict() is empty after any early return.
  verdict_.clear();
  const QString path = path_->text().trimmed();
  // The trimmed path must be an existing regular file; a folder or a missing path shows the
  // warning and stays on the choice page.
  if (!QFileInfo(path).isFile()) {
    s_.ui->show(app::DialogKind::Warning, ui::missingFileText());
    path_->setFocus();
    return;
  }
  panels_->setCurrentIndex(kProgress);
  stage_->setText(QStringLiteral("Analisando o arquivo:") + QLatin1Char(' ') + path);
  structureBar_->setValue(0);
  checkBar_->setValue(0);
  advance_->setEnabled(false);
  // Set before the stage so that Cancel and the close box request cancellation instead of closing
  // the dialog mid-run.
  running_ = true;
  const Analise a = ui::analyseFile(s_, structureBar_, &cancelToken_, path, declfile::LayoutVersion::Current, false);
  // An interrupted analysis also clears the path, so Avançar starts disabled again.
  if (a.resultado == kInterrompida) {
    running_ = false;
    backToChoice(true);
    return;
  }
  // On the fault page Cancel closes the wizard and Voltar returns to the choice with the path
  // kept.
  if (a.resultado == kFalhaEstrutura) {
    running_ = false;
    panels_->setCurrentIndex(kFault);
    cancel_->setText(QStringLiteral("&Fechar"));
    back_->setEnabled(true);
    return;
  }
  // Remembered for the verdict screen, where it shows and unlocks the CREA field.
  const bool retificadora = a.resultado == kRetificadora;
  structureBar_->setValue(100);
  stage_->setText(QStringLiteral("Consistindo o arquivo:") + QLatin1Char(' ') + path);
  // The consistency run works on the staging tables, also checks the responsible person, and
  // shares this screen's token so Cancel reaches it.
  consistency::OpcoesConsistencia opcoes;
  opcoes.staging = true;
  opcoes.criticaResponsavel = true;
  opcoes.analiseArquivo = true;
  opcoes.cancelar = &cancelToken_;
  // Routes the engine's progress to the second bar and its messages to the shared interaction.
  ui::BarInteraction ui(*s_.ui, checkBar_);
  const int resultado = consistency::ExecutarConsistencia(ui, s_.db, *s_.reference, opcoes);
  running_ = false;
  // The interrupted bit is checked before any verdict is formed, so a stopped run never reaches
  // the verdict screen.
  if (resultado & consistency::kInterrompida) {
    s_.ui->show(app::DialogKind::Information, QStringLiteral("Consistência interrompida pelo usuário"));
    backToChoice(true);
    return;
  }
  checkBar_->setValue(100);
  verdict_ = veredicto(resultado);
  // The verdict opens over this screen rather than in its place: hiding a dialog ends its
  // exec(), and "< &Voltar" must find this screen still running.
  AnalyserVerdictScreen verdict(s_, verdict_, retificadora, parentWidget());
  app::StepPlacement placement;
  placement.keep(this);
  placement.adopt(&verdict);
  s_.exec(verdict);
  // Only the verdict screen's Voltar sets kBack. Any other close, including its Cancel, accepts
  // this screen too and so ends the wizard.
  if (verdict.outcome() == AnalyserVerdictScreen::kBack) {
    backToChoice(false);
    return;
  }
  accept();
}

// Every way of closing passes through here: accept, reject and the window's close box.
void AnalyserFileScreen::done(int result) {
  if (running_) {
    cancelToken_.request();  // the close box during a stage stops that stage first
    return;
  }
  // Nothing of the analysed file stays in the data folder.
  importacao::limparTabelasDeTrabalho(s_.db);
  QDialog::done(result);
}

// --- fmAnalis01 ---

AnalyserVerdictScreen::AnalyserVerdictScreen(const ui::FileScreenServices& services, const QString& verdict,
                                             bool rectifying, QWidget* parent)
    : QDialog(parent), s_(services.withDefaults()), verdict_(verdict), rectifying_(rectifying) {
  setObjectName(QStringLiteral("fmAnalis01"));
  setWindowTitle(titulo());
  // Errors are present for the verdicts kVeredictoErros and kVeredictoAmbos. This one flag decides
  // the text, the buttons and whether recording is offered.
  const bool erros = verdict == kVeredictoErros || verdict == kVeredictoAmbos;
  auto* v = new QVBoxLayout(this);
  panel_ = new QLabel(this);
  panel_->setObjectName(QStringLiteral("paVeredicto"));
  panel_->setWordWrap(true);
  panel_->setFrameShape(QFrame::Panel);
  panel_->setMargin(8);
  QStringList linhas;
  if (erros) {
    linhas << QStringLiteral("Os estabelecimentos presentes no arquivo possuem ERROS.")
           << QStringLiteral("Os erros impedem a aceitação do arquivo nos Locais destinados a recepção da VETU.")
           << QStringLiteral("Para conhecer os erros clique no botão <Relatório Erros>.")
           << QStringLiteral("Você deve proceder a correção das informações, no sistema que gerou o arquivo, e ")
           << QStringLiteral("submeter o novo arquivo ao Analisador.") << QString()
           << QStringLiteral(
                  "Observação: Caso você deseje corrigir as informações e gerar novo arquivo através do "
                  "PAVENO") +
                  app::kAnoBaseTexto + QStringLiteral(", você deve clicar no botão <Corrigir no Paveno>.");
  } else if (verdict == kVeredictoAvisos) {
    linhas << QStringLiteral("Não foram encontrados erros nos estabelecimentos presentes no arquivo.")
           << QStringLiteral("Foram gerados apenas AVISOS.");
  } else {
    linhas << QStringLiteral("Os estabelecimentos presentes no arquivo estão corretos.");
  }
  // The empty QString in the list becomes a blank line between the instructions and the note.
  panel_->setText(linhas.join(QLatin1Char('\n')));
  v->addWidget(panel_);

  auto* relatorios = new QHBoxLayout;
  auto* errosBt = ui::botao(QStringLiteral("Relatório &Erros"), this);
  auto* avisosBt = ui::botao(QStringLiteral("Relatório &Avisos"), this);
  // For example, kVeredictoAmbos shows both report buttons, kVeredictoAvisos only the warnings
  // one, and kVeredictoCorreto neither.
  errosBt->setVisible(erros);
  avisosBt->setVisible(verdict == kVeredictoAmbos || verdict == kVeredictoAvisos);
  relatorios->addWidget(errosBt);
  relatorios->addWidget(avisosBt);
  relatorios->addStretch(1);
  v->addLayout(relatorios);

  auto* gravacao = new QWidget(this);
  auto* gv = new QVBoxLayout(gravacao);
  gv->setContentsMargins(0, 0, 0, 0);
  gv->addWidget(new QLabel(QStringLiteral("Selecione o drive:"), gravacao));
  drives_ = new QListWidget(gravacao);
  drives_->setObjectName(QStringLiteral("lbDrives"));
  // Lists A: when at least one removable volume exists, B: when two or more exist, and always C:.
  // For example, one removable volume gives "Drive A:" and "Drive C:".
  const qsizetype removiveis = platform::removableVolumeRoots().size();
  if (removiveis >= 1) drives_->addItem(QStringLiteral("Drive A:"));
  if (removiveis >= 2) drives_->addItem(QStringLiteral("Drive B:"));
  drives_->addItem(QStringLiteral("Drive C:"));
  drives_->setMaximumHeight(80);
  // The drive shown as the current one is the one chosen: the keyboard's arrival on the list
  // (which marks its first drive) chooses it, as a click does.
  connect(drives_, &QListWidget::currentRowChanged, drives_, [this](int row) {
    // record() accepts a drive only if the current item is also selected; this keeps the two in
    // step when the current row changes without a click.
    if (row >= 0 && !drives_->item(row)->isSelected()) drives_->setCurrentRow(row, QItemSelectionModel::ClearAndSelect);
  });
  gv->addWidget(drives_);
  auto* creaLabel = new QLabel(QStringLiteral("Retifica o CREA"), gravacao);
  crea_ = new QLineEdit(gravacao);
  crea_->setObjectName(QStringLiteral("edCrea"));
  // Twelve characters, the same length as the zero-filled CREA used for a file that is not
  // rectifying.
  crea_->setMaxLength(12);
  // Only a rectifying file names the receipt it corrects.
  crea_->setReadOnly(!rectifying);
  creaLabel->setVisible(rectifying);
  crea_->setVisible(rectifying);
  gv->addWidget(creaLabel);
  gv->addWidget(crea_);
  bar_ = new QProgressBar(gravacao);
  bar_->setRange(0, 100);
  bar_->setVisible(false);
  gv->addWidget(bar_);
  // A file with errors cannot be recorded, so the whole recording area is hidden and Gravar is
  // disabled below.
  gravacao->setVisible(!erros);
  v->addWidget(gravacao);
  v->addStretch(1);

  auto* botoes = new QHBoxLayout;
  auto* voltar = ui::botao(QStringLiteral("< &Voltar"), this);
  auto* corrigir = ui::botao(QStringLiteral("C&orrigir no Paveno"), this);
  corrigir->setEnabled(erros);
  auto* gravar = ui::botao(QStringLiteral("&Gravar"), this);
  gravar->setEnabled(!erros);
  auto* cancelar = ui::botao(QStringLiteral("&Cancelar"), this);
  botoes->addWidget(voltar);
  botoes->addStretch(1);
  botoes->addWidget(corrigir);
  botoes->addWidget(gravar);
  botoes->addWidget(cancelar);
  v->addLayout(botoes);
  resize(kTamanho);

  // Both buttons preview the same report, filtered to errors or to warnings.
  connect(errosBt, &QPushButton::clicked, this, [this] {
    ui::previewReport(s_, this, {reports::kRptErros, reports::ParametrosErros{{}, reports::kErros}});
  });
  connect(avisosBt, &QPushButton::clicked, this, [this] {
    ui::previewReport(s_, this, {reports::kRptErros, reports::ParametrosErros{{}, reports::kAvisos}});
  });
  // Ignored while recording. Otherwise it marks kBack so the file screen goes back to its choice
  // page instead of closing.
  connect(voltar, &QPushButton::clicked, this, [this] {
    if (recording_) return;
    outcome_ = kBack;
    reject();
  });
  connect(corrigir, &QPushButton::clicked, this, &AnalyserVerdictScreen::correct);
  connect(gravar, &QPushButton::clicked, this, &AnalyserVerdictScreen::record);
  // While recording, Cancel only raises the token and record() handles the interruption.
  connect(cancelar, &QPushButton::clicked, this, [this] {
    if (recording_) {
      cancelToken_.request();
      return;
    }
    reject();
  });
}

// Matches the exact label, mnemonic ampersand included, and returns the first match or nullptr.
QPushButton* AnalyserVerdictScreen::button(const QString& text) const {
  for (QPushButton* b : findChildren<QPushButton*>()) {
    if (b->text() == text) return b;
  }
  return nullptr;
}

// Validates the drive and, for a rectifying file, the CREA, then writes the staged declaration and
// opens the done screen.
void AnalyserVerdictScreen::record() {
  if (recording_) return;
  const QListWidgetItem* drive = drives_->currentItem();
  // Having a current row is not enough; it must also be selected, otherwise the catalogue message
  // is shown and focus returns to the list.
  if (!drive || !drive->isSelected()) {
    app::showMessage(*s_.ui, *s_.catalogue, u"0600");
    drives_->setFocus();
    return;
  }
  QString crea = QStringLiteral("000000000000");
  if (rectifying_) {
    crea = crea_->text().trimmed();
    // Two checks in sequence: "0000" means a check passed, and the second runs only after the
    // first passes. Any other code is shown as a catalogue message.
    QString codigo = validation::CriticaReciboRetificacao(crea, u"1");
    if (codigo == u"0000") codigo = validation::CriticaReciboAnterior(crea);
    if (codigo != u"0000") {
      app::showMessage(*s_.ui, *s_.catalogue, codigo);
      crea_->setFocus();
      return;
    }
  }
  // The drive letter is the character at index 6 of the item text; for example, "Drive C:" yields
  // 'C'.
  const QChar letra = drive->text().at(6);
  std::unique_ptr<platform::Medium> medium = s_.medium(letra);
  declfile::RecordingRequest pedido;
  pedido.crea = crea;
  pedido.fromStaging = true;
  pedido.rectification = rectifying_;
  pedido.cancel = &cancelToken_;
  bar_->setVisible(true);
  bar_->setValue(0);
  recording_ = true;
  ui::BarInteraction ui(*s_.ui, bar_);
  declfile::RecordingResult r;
  // The flag is cleared before rethrowing so that an exception does not leave Voltar and Cancel
  // stuck in their recording behaviour.
  try {
    r = declfile::GravarDeclaracao(s_.db, *medium, ui, pedido);
  } catch (...) {
    recording_ = false;
    throw;
  }
  recording_ = false;
  bar_->setVisible(false);
  // An interrupted recording closes this screen with outcome kClosed, which makes the file screen
  // close as well.
  if (r.interrupted) {
    s_.ui->show(app::DialogKind::Information, QStringLiteral("A gravação do arquivo ") + kAspas +
                                                  QStringLiteral("VETU") + app::kAnoBaseTexto + kAspas +
                                                  QStringLiteral(" interrompida pelo usuário!"));
    reject();
    return;
  }
  // On a write error the screen stays open so the user can change the medium and press Gravar
  // again.
  if (r.error) {
    s_.ui->show(app::DialogKind::Information, QStringLiteral("Ocorreu um erro durante a gravação do arquivo ") +
                                                  kAspas + QStringLiteral("VETU") + app::kAnoBaseTexto + kAspas +
                                                  QLatin1Char('.') + QLatin1Char('\r') +
                                                  QStringLiteral("Substitua o disquete e tente novamente."));
    return;
  }
  // Passes the last file in the list, or lastPath when the list is empty, together with the count
  // of files written.
  AnalyserDoneScreen feito(s_, r.files.isEmpty() ? r.lastPath : r.files.last(), r.filesWritten, parentWidget());
  app::StepPlacement placement;
  placement.keep(this);
  placement.adopt(&feito);
  s_.exec(feito);
  accept();
}

// Continues to the import only if the rules box is confirmed; the box is deleted when this method
// returns. Accepting afterwards also closes the file screen.
void AnalyserVerdictScreen::correct() {
  std::unique_ptr<QDialog> regras(makeRulesBox(this));
  if (s_.exec(*regras) != QDialog::Accepted) return;
  importacao::runImportWizard(s_, importacao::ImportWizard::Mode::FromAnalyser, parentWidget());
  accept();
}

// Returns a heap dialog owned by parent; Confirma accepts it and Cancelar rejects it.
QDialog* makeRulesBox(QWidget* parent) {
  auto* box = new QDialog(parent);
  box->setObjectName(QStringLiteral("fmAnalisRegras"));
  box->setWindowTitle(QStringLiteral("Acertando o arquivo através do PAVENO"));
  auto* v = new QVBoxLayout(box);
  auto* regras = new QPlainTextEdit(box);
  regras->setReadOnly(true);
  regras->setPlainText(
      QStringLiteral("Os estabelecimentos do arquivo serão importados para a declaração do PAVENO") +
      app::kAnoBaseTexto +
      QStringLiteral(
          ":\n\n"
          "1. O estabelecimento que já consta da declaração mantém os seus dados de empregador; somente os "
          "empregados que ainda não constam dele serão importados.\n\n"
          "2. O estabelecimento que não consta da declaração será importado com todos os seus empregados.\n\n"
          "Após a importação, corrija as informações (Declaração ... Abrir), verifique as inconsistências e grave "
          "novamente a declaração, selecionando todos os estabelecimentos que devem constar do arquivo a ser "
          "entregue."));
  v->addWidget(regras, 1);
  auto* botoes = new QHBoxLayout;
  auto* confirma = ui::botao(QStringLiteral("C&onfirma"), box);
  auto* cancelar = ui::botao(QStringLiteral("&Cancelar"), box);
  botoes->addStretch(1);
  botoes->addWidget(confirma);
  botoes->addWidget(cancelar);
  v->addLayout(botoes);
  QObject::connect(confirma, &QPushButton::clicked, box, &QDialog::accept);
  QObject::connect(cancelar, &QPushButton::clicked, box, &QDialog::reject);
  box->resize(520, 320);
  return box;
}

// --- fmAnalis02 ---

AnalyserDoneScreen::AnalyserDoneScreen(const ui::FileScreenServices& services, QString file, int filesWritten,
                                       QWidget* parent)
    : QDialog(parent), s_(services.withDefaults()), file_(std::move(file)), filesWritten_(filesWritten) {
  setObjectName(QStringLiteral("fmAnalis02"));
  setWindowTitle(titulo());
  auto* v = new QVBoxLayout(this);
  auto* sucesso = new QLabel(QStringLiteral("Arquivo gerado com SUCESSO !"), this);
  QFont f = sucesso->font();
  f.setBold(true);
  f.setPointSize(f.pointSize() + 2);
  sucesso->setFont(f);
  v->addWidget(sucesso);
  v->addWidget(ui::texto(QStringLiteral("1. Transmita a declaração pelo programa de transmissão, através da opção "
                                        "Transmitir Declaração do menu principal."),
                         this));
  v->addWidget(ui::texto(
      QStringLiteral("2. Guarde uma cópia de segurança dos dados, com o resumo e o recibo de entrega."), this));
  v->addWidget(ui::texto(QStringLiteral("3. A empresa é responsável pelas informações declaradas."), this));
  v->addStretch(1);
  auto* botoes = new QHBoxLayout;
  auto* resumo = ui::botao(QStringLiteral("Visualizar &Resumo"), this);
  auto* etiqueta = ui::botao(QStringLiteral("&Etiqueta"), this);
  auto* salvar = ui::botao(QStringLiteral("&Salvar Resumo"), this);
  auto* fechar = ui::botao(QStringLiteral("&Fechar"), this);
  botoes->addWidget(resumo);
  botoes->addWidget(etiqueta);
  botoes->addWidget(salvar);
  botoes->addStretch(1);
  botoes->addWidget(fechar);
  v->addLayout(botoes);
  resize(kTamanho);

  connect(resumo, &QPushButton::clicked, this, [this] {
    ui::previewReport(s_, this, {reports::kRptProtocolo, reports::ParametrosBase{}});
  });
  connect(etiqueta, &QPushButton::clicked, this, [this] {
    // Built from kVersao: its first four characters, ",V", then three characters from index 4. For
    // example, "1234567" gives "1234,V567".
    const QString versao = app::kVersao.left(4) + QStringLiteral(",V") + app::kVersao.mid(4, 3);
    ui::previewReport(s_, this, {reports::kRptEtiqueta, reports::ParametrosEtiqueta{{}, versao}});
  });
  connect(salvar, &QPushButton::clicked, this, [this] {
    // The suggested name comes from the recorded file; for example, ".../Vetu.txt" suggests
    // "Resumo_Vetu.pdf".
    const QString nome = QStringLiteral("Resumo_") + QFileInfo(file_).completeBaseName() + QStringLiteral(".pdf");
    const QString caminho =
        s_.chooseSaveFile(this, QStringLiteral("Salvar Resumo"), nome, QStringLiteral("Arquivos Adobe PDF (*.pdf)"));
    if (caminho.isEmpty()) return;
    // An existing file is overwritten only after the user agrees; refusing ends the save with
    // nothing written.
    if (QFileInfo::exists(caminho) &&
        !s_.ui->askBeforeLosing(QStringLiteral("Já existe um arquivo de nome ") + kAspas +
                                QFileInfo(caminho).fileName() + kAspas + QStringLiteral(" no caminho especificado.") +
                                QLatin1Char('\r') + QStringLiteral("Autoriza gravar sobre?"))) {
      return;
    }
    // The protocol report is run again for the PDF, and a failed write only shows a warning.
    reports::ReportEngine engine(s_.db, *s_.catalogue);
    if (!engine.run(reports::kRptProtocolo, reports::ParametrosBase{})->writePdf(caminho)) {
      s_.ui->show(app::DialogKind::Warning, QStringLiteral("Não foi possível gravar ") + caminho);
    }
  });
  connect(fechar, &QPushButton::clicked, this, &QDialog::accept);
  // The warning is queued, so it appears only once the event loop runs after construction, over
  // the shown screen.
  if (filesWritten_ > 1) {
    QMetaObject::invokeMethod(
        this,
        [this] {
          s_.ui->show(app::DialogKind::Warning, QStringLiteral("Foram gerados ") + QString::number(filesWritten_) +
                                                    QStringLiteral(" arquivos. Utilize a função ") + kAspas +
                                                    QStringLiteral("Transmitir Declaração") + kAspas +
                                                    QStringLiteral(" do menu principal."));
        },
        Qt::QueuedConnection);
  }
}

// Drops both protocol tables in one transaction before the dialog closes. The hand-over is offered
// only after QDialog::done has ended this screen.
void AnalyserDoneScreen::done(int result) {
  // The protocol of this recording served its reports; it does not outlive the screen.
  store::Transaction tx(s_.db);
  for (const char* tabela : {"te8ProID", "te8ProES"}) {
    store::run(s_.db, QStringLiteral("DROP TABLE IF EXISTS ") + store::quoted(QLatin1String(tabela)));
  }
  tx.commit();
  QDialog::done(result);
  s_.offerHandOver(parentWidget(), file_, filesWritten_);
}

// Entry point of the wizard: only the file screen is opened here, and the later screens open from
// inside it.
void runAnalyserWizard(const ui::FileScreenServices& services, QWidget* parent) {
  AnalyserFileScreen screen(services, parent);
  services.withDefaults().exec(screen);
}

}  // namespace paveno::analysis
