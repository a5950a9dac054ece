/*
 * Runs the recording and rectification wizards. RecordingWizard shows five modal steps in turn,
 * and they share one RecordingState that carries the establishment listing, the ticks, the
 * rectified choice, the consistency flags and the recording result from step to step. Recording
 * goes through the opening page, the establishment choice, the responsible form with its
 * consistency check, the verdict with drive, date and CREA, and the success page. Rectification
 * first needs its rules dialog accepted and the staging tables recreated, and replaces the first
 * two steps with its own opening page and its choice of establishments and links. The responsible
 * step copies the rectified rows to staging before the check, and the verdict step writes the
 * files. attachRecordingScreens binds both wizards and the verification wizard to main-window
 * commands.
 */
#include "declfile/screens/recordingwizard.h"

#include "app/screens/commands.h"
#include "app/screens/mainwindow.h"
#include "app/session.h"
#include "base/messages.h"
#include "base/sharedvalues.h"
#include "consistency/engine.h"
#include "consistency/screens/verificationwizard.h"
#include "platform/paths.h"
#include "reports/engine.h"
#include "reports/selecao.h"
#include "store/database.h"
#include "transmission/screens/transmission.h"
#include "ui/desktop.h"
#include "ui/qtinteraction.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSet>
#include <QTextEdit>
#include <QTime>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace paveno::declfile {

namespace {

const QString kTituloGravacao = QStringLiteral("Assistente para Gravação");
const QString kTituloRetificacao = QStringLiteral("Assistente para Retificação de Declaração");

// Builds a bold, centred label at 1.3 times its default size. Both opening pages use it.
QGroupBox* baseYearBox(QWidget* parent) {
  auto* box = new QGroupBox(parent);
  auto* layout = new QVBoxLayout(box);
  auto* label = new QLabel(QStringLiteral("Declaração Ano-Base ") + app::kAnoBaseTexto, box);
  QFont f = label->font();
  f.setBold(true);
  f.setPointSizeF(f.pointSizeF() * 1.3);
  label->setFont(f);
  label->setAlignment(Qt::AlignCenter);
  layout->addWidget(label);
  return box;
}

// Returns the panel hidden and hands its bar back through the reference. The caller shows the
// panel only while work runs, and drives the bar itself.
QWidget* progressPanel(QWidget* parent, const QString& text, QProgressBar*& bar) {
  auto* panel = new QWidget(parent);
  auto* layout = new QVBoxLayout(panel);
  layout->addWidget(new QLabel(text, panel));
  bar = new QProgressBar(panel);
  bar->setObjectName(QStringLiteral("pbProgresso"));
  layout->addWidget(bar);
  panel->hide();
  return panel;
}

QLabel* wrapped(const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setWordWrap(true);
  return label;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The wizard

RecordingWizard::RecordingWizard(const ui::WizardServices& services, QWidget* parent, bool rectification)
    : services_(services.withDefaults()), parent_(parent) {
  state_.rectification = rectification;
  state_.title = rectification ? kTituloRetificacao : kTituloGravacao;
}

// In rectification no step runs unless the rules dialog is accepted and the staging tables are
// recreated. A StorageError shows the initialisation error and ends the wizard.
void RecordingWizard::run() {
  if (state_.rectification) {
    RetifRegras rules(parent_);
    if (services_.entry.exec(rules) != QDialog::Accepted) return;
    try {
      prepareRectificationTables(services_.entry.db);
    } catch (const store::StorageError&) {
      services_.entry.ui->show(app::DialogKind::Error, kErroInicializacao);
      return;
    }
  }
  constexpr int kSteps = 5;
  int step = 0;
  // Back from step 0 stays at 0, and Next from step 4 leaves the loop. For example, Back on step 2
  // reruns step 1.
  while (step < kSteps) {
    const ui::WizardMove move = runStep(step);
    if (move == ui::WizardMove::Cancel) return;
    if (move == ui::WizardMove::Finish) return;  // the last step offered the hand-over itself
    step = move == ui::WizardMove::Back ? std::max(0, step - 1) : step + 1;
  }
}

// Each screen is built anew on every visit, so its constructor reads RecordingState afresh.
// Anything that must survive a Back has to live in state_, not in the screen.
ui::WizardMove RecordingWizard::runStep(int step) {
  const auto shown = [this](auto& screen) {
    placement_.adopt(&screen);
    services_.entry.exec(screen);
    placement_.keep(&screen);
    return screen.move();
  };
  switch (step) {
    case 0: {
      if (state_.rectification) {
        RetifDecl01 screen(services_, state_, parent_);
        return shown(screen);
      }
      GravaDecl00 screen(services_, state_, parent_);
      return shown(screen);
    }
    case 1: {
      if (state_.rectification) {
        RetifDecl02 screen(services_, state_, parent_);
        return shown(screen);
      }
      GravaDecl02 screen(services_, state_, parent_);
      return shown(screen);
    }
    // Steps 2 onward are shared by both modes; the mode is read from state_ inside each screen.
    case 2: {
      GravaDecl01 screen(services_, state_, parent_);
      return shown(screen);
    }
    case 3: {
      GravaDecl03 screen(services_, state_, parent_);
      return shown(screen);
    }
    // Step 4 falls here.
    default: {
      GravaDecl04 screen(services_, state_, parent_);
      return shown(screen);
    }
  }
}

// ---------------------------------------------------------------------------------------------
// fmGravaDecl00

GravaDecl00::GravaDecl00(const ui::WizardServices& services, RecordingState& state, QWidget* parent)
    : ui::WizardPage(services.entry, state.title, parent), state_(state) {
  setObjectName(QStringLiteral("fmGravaDecl00"));
  content()->addStretch();
  addText(QStringLiteral("Este assistente vai auxiliá-lo na Gravação da Declaração Vetu."));
  content()->addWidget(baseYearBox(this));
  content()->addStretch();
  // There is no step before the first, so Back is disabled.
  backButton()->setEnabled(false);
}

void GravaDecl00::next() {
  // The listing is read again on every Next. The ticks are reset to all false only when their
  // count differs, so coming back keeps earlier ticks as long as the number of establishments is
  // unchanged.
  state_.listed = establishmentsForRecording(services().db, app::kAnoBaseTexto);
  if (state_.listed.empty()) refuse(kMsgSemEstabelecimento, nextButton());
  if (state_.chosen.size() != qsizetype(state_.listed.size())) {
    state_.chosen = QList<bool>(qsizetype(state_.listed.size()), false);
  }
  finish(ui::WizardMove::Next);
}

// ---------------------------------------------------------------------------------------------
// fmGravaDecl02

GravaDecl02::GravaDecl02(const ui::WizardServices& services, RecordingState& state, QWidget* parent)
    : ui::WizardPage(services.entry, state.title, parent), state_(state) {
  setObjectName(QStringLiteral("fmGravaDecl02"));
  addText(QStringLiteral("Selecione as empresas que devem ser gravadas no disquete ou drive C:"));
  list_ = new ui::CheckList(this);
  list_->setObjectName(QStringLiteral("clbEmpresas"));
  for (size_t i = 0; i < state_.listed.size(); ++i) {
    // value() gives false past the end of chosen, so a row without an entry starts unticked.
    list_->addLine(recordingLine(state_.listed[i]), state_.chosen.value(qsizetype(i)));
  }
  if (list_->count() > 0) list_->setCurrentRow(0);
  content()->addWidget(list_, 1);
  all_ = new QCheckBox(QStringLiteral("Seleciona / Desmarca todas as empresas."), this);
  all_->setObjectName(QStringLiteral("cbTodas"));
  content()->addWidget(all_);
  list_->setSelectAllBox(all_);
}

void GravaDecl02::next() {
  if (list_->checkedCount() == 0) refuse(kMsgNenhumEscolhido, list_);
  // The tick of every row is written back by index. Rows line up with state_.listed because the
  // list was filled from it in order.
  for (int r = 0; r < list_->count(); ++r) state_.chosen[r] = list_->isChecked(r);
  finish(ui::WizardMove::Next);
}

// ---------------------------------------------------------------------------------------------
// fmGravaDecl01

GravaDecl01::GravaDecl01(const ui::WizardServices& services, RecordingState& state, QWidget* parent)
    : ResponsibleForm(services.entry, parent), services_(services), state_(state) {
  setObjectName(QStringLiteral("fmGravaDecl01"));
  setWindowTitle(state.title);
  // The form's own OK and Cancel are hidden. The wizard's three buttons replace them, and Next
  // runs the form's check and write.
  okButton()->hide();
  ResponsibleForm::cancelButton()->hide();
  auto* layout = qobject_cast<QVBoxLayout*>(this->layout());
  // The responsible form with a heading, a progress panel and the wizard's buttons: packed a
  // little closer so the step fits an 800 x 600 screen.
  layout->setSpacing(2);
  auto* heading = new QLabel(QStringLiteral("Dados do Responsável pela Declaração da VETU"), this);
  QFont f = heading->font();
  f.setBold(true);
  heading->setFont(f);
  layout->insertWidget(0, heading);

  back_ = new QPushButton(QStringLiteral("< &Voltar"), this);
  back_->setObjectName(QLatin1String(ui::kVoltar));
  next_ = new QPushButton(QStringLiteral("&Avançar >"), this);
  next_->setObjectName(QLatin1String(ui::kAvancar));
  cancel_ = new QPushButton(QStringLiteral("&Cancelar"), this);
  cancel_->setObjectName(QLatin1String(ui::kCancelar));
  // With auto-default off, Enter in a field does not press whichever button last had focus.
  for (QPushButton* b : {back_, next_, cancel_}) b->setAutoDefault(false);
  panel_ = progressPanel(this, QStringLiteral("Verificando Informações . . ."), bar_);
  layout->addWidget(panel_);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(back_);
  buttons->addWidget(next_);
  buttons->addSpacing(12);
  buttons->addWidget(cancel_);
  layout->addLayout(buttons);
  setGuards({back_, cancel_});
  connect(back_, &QPushButton::clicked, this, [this] { finish(ui::WizardMove::Back); });
  connect(next_, &QPushButton::clicked, this, [this] { next(); });
  // Cancel goes through reject(), so while the check runs it only asks for interruption.
  connect(cancel_, &QPushButton::clicked, this, &GravaDecl01::reject);
  resize(ui::kStepSize);
}

// Cancel closes the dialog as Rejected; every other move closes it as Accepted.
void GravaDecl01::finish(ui::WizardMove move) {
  move_ = move;
  done(move == ui::WizardMove::Cancel ? QDialog::Rejected : QDialog::Accepted);
}

// While the check runs, Cancel or Escape only raises the token, and the dialog stays open until
// the engine stops.
void GravaDecl01::reject() {
  if (running_) {
    token_.request();
    return;
  }
  move_ = ui::WizardMove::Cancel;
  ResponsibleForm::reject();
}

void GravaDecl01::next() {
  // Ignores a second press while the check is running.
  if (running_) return;
  using C = declaration::CampoResponsavel;
  if (!checkAndWrite({C::Inscricao, C::Nome, C::Ddd, C::Telefone, C::Logradouro, C::Numero, C::Complemento, C::Bairro,
                      C::Cep, C::Municipio, C::Email, C::NomeResponsavel, C::CpfResponsavel},
                     true)) {
    return;
  }
  // In rectification the staging copy runs on every pass through this step and replaces what an
  // earlier pass copied. A refused copy shows its code and ends the whole wizard.
  if (state_.rectification) {
    const StagingCopy copy = copyForRectification(services().db, state_.rectified);
    if (!copy.ok()) {
      app::showMessage(ui(), *services().catalogue, copy.codigo);
      finish(ui::WizardMove::Cancel);
      return;
    }
  }
  // An interrupted or failed check keeps the person on this step.
  if (check()) finish(ui::WizardMove::Next);
}

bool GravaDecl01::check() {
  // The fields make way for the progress panel while the check runs.
  QList<QWidget*> hidden;
  // Only the direct children that are visible now are hidden and remembered, so the ones already
  // hidden stay hidden afterwards.
  for (QWidget* w : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
    if (w == panel_ || w == back_ || w == next_ || w == cancel_ || !w->isVisible()) continue;
    w->hide();
    hidden << w;
  }
  panel_->show();
  bar_->setRange(0, 100);
  bar_->setValue(0);
  back_->setEnabled(false);
  next_->setEnabled(false);
  running_ = true;
  (void)token_.take();

  consistency::OpcoesConsistencia opcoes;
  opcoes.ano = app::kAnoBase;
  opcoes.cancelar = &token_;
  consistency::Selecao selecao;
  // Rectification checks the staging tables. Recording checks the declaration but marks only the
  // ticked establishments. marcados follows the engine's own establishment order, so ticks are
  // matched by key rather than position, and an establishment the engine lists but the person did
  // not tick gets false.
  if (state_.rectification) {
    opcoes.staging = true;
  } else {
    QSet<QString> chosen;
    for (size_t i = 0; i < state_.listed.size(); ++i) {
      const store::EstablishmentKey& k = state_.listed[i].key;
      if (state_.chosen.value(qsizetype(i)))
        chosen << consistency::chaveEstabelecimento(k.anBase, k.inscricao, k.prefixo);
    }
    for (const QString& key : consistency::estabelecimentosDaConsistencia(services().db, opcoes)) {
      selecao.marcados << chosen.contains(key);
    }
    opcoes.selecao = &selecao;
  }
  ui::ProgressInteraction runUi(ui(), bar_);
  const int result = consistency::ExecutarConsistencia(runUi, services().db, reference(), opcoes);

  running_ = false;
  back_->setEnabled(true);
  next_->setEnabled(true);
  panel_->hide();
  for (QWidget* w : hidden) w->show();
  // An interrupted run leaves state_.consistency unchanged.
  if (result & consistency::kInterrompida) {
    ui().show(app::DialogKind::Information, kConsistenciaInterrompida);
    return false;
  }
  // Step 3 builds its verdict from these flags.
  state_.consistency = result;
  return true;
}

// ---------------------------------------------------------------------------------------------
// fmGravaDecl03

GravaDecl03::GravaDecl03(const ui::WizardServices& services, RecordingState& state, QWidget* parent)
    : ui::WizardPage(services.entry, state.title, parent), services_(services), state_(state) {
  setObjectName(QStringLiteral("fmGravaDecl03"));
  const Veredito veredito = vereditoDe(state.consistency);
  const bool warnings = (state.consistency & consistency::kAvisos) != 0;

  verdict_ = new QWidget(this);
  auto* v = new QVBoxLayout(verdict_);
  errors_ = new QPushButton(QStringLiteral("Relatório &Erros"), verdict_);
  errors_->setObjectName(QStringLiteral("btRelatorioErros"));
  // "&Avançar >" keeps Alt+A, the key of every step: the warnings report, beside it on this
  // step alone, takes the I.
  warnings_ = new QPushButton(QStringLiteral("Relatório Av&isos"), verdict_);
  warnings_->setObjectName(QStringLiteral("btRelatorioAvisos"));
  auto* reportButtons = new QHBoxLayout;
  reportButtons->addWidget(errors_);
  reportButtons->addWidget(warnings_);
  reportButtons->addStretch();
  // With errors, the warnings report is offered only if the same run also raised warnings.
  if (veredito == Veredito::Erros) {
    v->addWidget(wrapped(QStringLiteral("As informações do(s) estabelecimento(s) selecionado(s) apresentaram ERROS."),
                         verdict_));
    v->addWidget(wrapped(QStringLiteral("Os erros impedem a geração do arquivo."), verdict_));
    warnings_->setVisible(warnings);
  } else if (veredito == Veredito::Avisos) {
    v->addWidget(wrapped(QStringLiteral("Não foram encontrados erros nos estabelecimentos selecionados, foram "
                                        "gerados apenas AVISOS."),
                         verdict_));
    v->addWidget(wrapped(QStringLiteral("Os avisos não impedem a gravação da declaração, são alertas para que o "
                                        "empregador fique atento as informações que extrapolam limites como "
                                        "valores muito altos. Para visualizar e imprimir os avisos encontrados, "
                                        "clique no botão <Relatório Avisos>."),
                         verdict_));
    errors_->hide();
  } else {
    v->addWidget(wrapped(QStringLiteral("As informações do(s) estabelecimento(s) selecionado(s) estão corretamente "
                                        "declaradas."),
                         verdict_));
    errors_->hide();
    warnings_->hide();
  }
  v->addLayout(reportButtons);
  content()->addWidget(verdict_);

  inputs_ = new QGroupBox(this);
  auto* form = new QFormLayout(inputs_);
  drive_ = new QComboBox(inputs_);
  drive_->setObjectName(QStringLiteral("cbDrive"));
  for (const QChar letter : drivesOffered(services_.removableVolumes())) drive_->addItem(driveLabel(letter), letter);
  // No drive is preselected, so checkDrive refuses until the person picks one.
  drive_->setCurrentIndex(-1);
  date_ = new QLineEdit(inputs_);
  date_->setObjectName(QStringLiteral("edDataGeracao"));
  date_->setInputMask(QStringLiteral("99/99/9999"));
  crea_ = new QLineEdit(inputs_);
  crea_->setObjectName(QStringLiteral("edCrea"));
  crea_->setMaxLength(12);
  // The field allows at most twelve digits. An empty entry passes the validator and is left to
  // criticaCreaRetificacao.
  crea_->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,12}")), crea_));
  form->addRow(QStringLiteral("Selecione o drive"), drive_);
  form->addRow(QStringLiteral("Data da geração"), date_);
  creaLabel_ = new QLabel(QStringLiteral("Retifica o CREA"), inputs_);
  form->addRow(creaLabel_, crea_);
  // The CREA row shows only in rectification; checkCrea likewise returns at once when recording.
  creaLabel_->setVisible(state.rectification);
  crea_->setVisible(state.rectification);
  content()->addWidget(inputs_);
  // When the verdict forbids recording, the inputs are hidden and Next is disabled. next() tests
  // the verdict again before writing.
  inputs_->setVisible(permiteGravar(veredito));
  nextButton()->setEnabled(permiteGravar(veredito));

  panel_ = progressPanel(this, QStringLiteral("Gravando declaração."), bar_);
  content()->addWidget(panel_);
  content()->addStretch();

  setGuards({backButton(), cancelButton(), errors_, warnings_});
  // Each field's check is attached through onExit, and next() runs all three again before writing.
  onExit(drive_, [this] { checkDrive(); });
  onExit(date_, [this] { checkDate(); });
  onExit(crea_, [this] { checkCrea(); });
  connect(errors_, &QPushButton::clicked, this, [this] { report(errors_, reports::kErros); });
  connect(warnings_, &QPushButton::clicked, this, [this] { report(warnings_, reports::kAvisos); });
}

// Drops the mask's slashes and blanks, so a complete entry gives eight digits and a partial one
// fewer, which criticaDataGeracao then judges.
QString GravaDecl03::dateDigits() const {
  QString d;
  for (const QChar c : date_->text()) {
    if (c.isDigit()) d += c;
  }
  return d;
}

void GravaDecl03::checkDrive() {
  if (drive_->currentIndex() < 0) refuse(kMsgDriveNaoEscolhido, drive_);
}

void GravaDecl03::checkDate() {
  // Any code other than 0000 is refused, with that code, on the date field.
  const QString code = criticaDataGeracao(dateDigits(), app::kAnoBase);
  if (code != u"0000") refuse(code, date_);
}

void GravaDecl03::checkCrea() {
  if (!state_.rectification) return;
  const QString code = criticaCreaRetificacao(crea_->text());
  if (code != u"0000") refuse(code, crea_);
}

void GravaDecl03::report(QPushButton* button, const QString& kind) {
  // The button is disabled while its report is built and shown, so a second click cannot start
  // another one.
  button->setEnabled(false);
  services_.showReport(this, ui::runReport(services_, {reports::kRptErros, reports::ParametrosErros{{}, kind}}));
  button->setEnabled(true);
}

void GravaDecl03::next() {
  if (!permiteGravar(vereditoDe(state_.consistency))) return;
  // The three checks run again, even for fields the person never entered or left.
  checkDrive();
  checkDate();
  checkCrea();
  const QChar letter = drive_->currentData().toChar();
  // The time of day, as hhmmss, is taken at this moment and goes into the request with the date
  // digits and the CREA text.
  RecordingRequest request = recordingRequest(state_.rectification, state_.listed, state_.chosen, dateDigits(),
                                              crea_->text(), QTime::currentTime().toString(QStringLiteral("hhmmss")));
  request.version = services_.values.versao;
  request.cancel = token();
  const std::unique_ptr<platform::Medium> medium = services_.medium(letter);
  verdict_->hide();
  inputs_->hide();
  // The verdict and inputs give way to the progress panel during the write, and they come back
  // whatever the outcome.
  beginRun(panel_, bar_);
  const RecordingResult result = GravarDeclaracao(services().db, *medium, runUi(), request);
  endRun();
  panel_->hide();
  verdict_->show();
  inputs_->show();
  // On success the result is kept for step 4, which reads the written path, name and file count
  // from it. Otherwise the person stays on this step, and an error and an interruption get
  // different texts.
  if (result.ok()) {
    state_.result = result;
    finish(ui::WizardMove::Next);
    return;
  }
  ui().show(app::DialogKind::Information, result.error ? failedText(app::kAnoBase) : interruptedText(app::kAnoBase));
}

// ---------------------------------------------------------------------------------------------
// fmGravaDecl04

GravaDecl04::GravaDecl04(const ui::WizardServices& services, RecordingState& state, QWidget* parent)
    : ui::WizardPage(services.entry, state.title, parent), services_(services), state_(state) {
  setObjectName(QStringLiteral("fmGravaDecl04"));
  auto* success = new QLabel(QStringLiteral("Arquivo gerado com SUCESSO !"), this);
  QFont f = success->font();
  f.setBold(true);
  f.setPointSizeF(f.pointSizeF() * 1.4);
  success->setFont(f);
  content()->addWidget(success);
  addText(
      QStringLiteral("1. Para transmitir a declaração utilize o programa de transmissão, através da opção "
                     "\"Transmitir Declaração\" do menu principal."));
  addText(
      QStringLiteral("2. Guarde uma cópia de segurança dos dados, junto com o resumo da gravação e o recibo de "
                     "entrega."));
  addText(QStringLiteral("3. A empresa é responsável pelas informações declaradas."));
  content()->addStretch();
  auto* buttons = new QHBoxLayout;
  const auto add = [this, buttons](const QString& text, const char* name) {
    auto* b = new QPushButton(text, this);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(false);
    buttons->addWidget(b);
    return b;
  };
  QPushButton* summaryButton = add(QStringLiteral("Visualizar &Resumo"), "btResumo");
  QPushButton* labelButton = add(QStringLiteral("&Etiqueta"), "btEtiqueta");
  QPushButton* saveButton = add(QStringLiteral("&Salvar Resumo"), "btSalvarResumo");
  QPushButton* closeButton = add(QStringLiteral("&Fechar"), "btFechar");
  content()->addLayout(buttons);
  // Only the page's own four buttons remain. Close is the one way forward, and it ends the wizard.
  backButton()->hide();
  nextButton()->hide();
  cancelButton()->hide();
  connect(summaryButton, &QPushButton::clicked, this, [this, summaryButton] {
    summaryButton->setEnabled(false);
    services_.showReport(this, ui::runReport(services_, {reports::kRptProtocolo, reports::ParametrosBase{}}));
    summaryButton->setEnabled(true);
  });
  connect(labelButton, &QPushButton::clicked, this, [this, labelButton] {
    labelButton->setEnabled(false);
    services_.showReport(
        this, ui::runReport(services_, {reports::kRptEtiqueta,
                                        reports::ParametrosEtiqueta{{}, labelVersion(services_.values.versao)}}));
    labelButton->setEnabled(true);
  });
  connect(saveButton, &QPushButton::clicked, this, [this] { saveSummary(); });
  // The transmission is offered (or its program's absence told) over this step, while the person
  // still sees which files it is about; the step closes after.
  connect(closeButton, &QPushButton::clicked, this, [this] {
    // The hand-over runs with this step still open and receives the last file's path and the
    // number of files written.
    services_.handOver(this, state_.result.lastPath, state_.result.filesWritten);
    finish(ui::WizardMove::Finish);
  });
}

void GravaDecl04::showEvent(QShowEvent* event) {
  ui::WizardPage::showEvent(event);
  // The warning comes at most once for each page object, and only when more than one file was
  // written.
  if (warned_ || state_.result.filesWritten <= 1) return;
  warned_ = true;
  // Said once the step is on the screen, over it: from inside the show the step is not yet a
  // window the message could come up over, and the person would read it with no wizard in
  // sight.
  QTimer::singleShot(0, this, [this] {
    // If the page has closed before the queued call runs, no message is shown.
    if (isVisible()) ui().show(app::DialogKind::Warning, moreThanOneFileText(state_.result.filesWritten));
  });
}

void GravaDecl04::saveSummary() {
  const QString suggested = QDir(platform::saveFolder()).filePath(summaryFileName(state_.result.lastName));
  // An empty path means the person left the dialog without choosing. An existing file is replaced
  // only after confirmation.
  const QString path = services_.pdfPath(this, suggested);
  if (path.isEmpty()) return;
  if (QFileInfo::exists(path) && !ui().askBeforeLosing(summaryOverwriteQuestion(state_.result.lastName))) return;
  // The summary report is built anew for the PDF instead of reusing one already shown.
  const auto report = ui::runReport(services_, {reports::kRptProtocolo, reports::ParametrosBase{}});
  if (!report->writePdf(path)) {
    ui().show(app::DialogKind::Error,
              QStringLiteral("Não foi possível gravar o arquivo ") + QDir::toNativeSeparators(path) + QLatin1Char('.'));
  }
}

// ---------------------------------------------------------------------------------------------
// Rectification

RetifRegras::RetifRegras(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("fmRetifRegras"));
  setWindowTitle(QStringLiteral("Retificação da Declaração"));
  auto* text = new QTextEdit(this);
  text->setReadOnly(true);
  text->setPlainText(QStringLiteral(
      "A retificação corrige somente informações de empregados/servidores já entregues na declaração, "
      "principalmente as remunerações.\n\n"
      "Podem ser retificados um, vários ou todos os empregados/servidores de um estabelecimento.\n\n"
      "As correções devem ter sido feitas antes, através da opção \"Declaração - Abrir ...\".\n\n"
      "Empregados/servidores de vários estabelecimentos podem ser enviados no mesmo arquivo de retificação."));
  auto* ok = new QPushButton(QStringLiteral("&Ok"), this);
  ok->setObjectName(QStringLiteral("btOk"));
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(text);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(ok);
  layout->addLayout(buttons);
  resize(520, 320);
}

RetifDecl01::RetifDecl01(const ui::WizardServices& services, RecordingState& state, QWidget* parent)
    : ui::WizardPage(services.entry, state.title, parent), state_(state) {
  setObjectName(QStringLiteral("fmRetifDecl01"));
  content()->addWidget(baseYearBox(this));
  content()->addStretch();
  addText(
      QStringLiteral("Clique em <Avançar> para selecionar os estabelecimentos e os empregados/servidores que "
                     "devem ser retificados"));
  addText(
      QStringLiteral("Observação: as informações que pertencem somente ao estabelecimento são corrigidas "
                     "através do atendimento ao usuário."));
  content()->addStretch();
  backButton()->setEnabled(false);
}

void RetifDecl01::next() {
  // nodes holds one EstablishmentChoice for each listed establishment, index for index. nodes and
  // chosen are rebuilt only when the count changed, so links picked before a Back survive.
  state_.listed = establishmentsForRecording(services().db, app::kAnoBaseTexto);
  if (state_.listed.empty()) refuse(kMsgSemEstabelecimento, nextButton());
  if (state_.nodes.size() != qsizetype(state_.listed.size())) {
    state_.nodes.clear();
    for (const ListedForRecording& e : state_.listed) state_.nodes.append({e.key, e.declaresLinks, {}});
    state_.chosen = QList<bool>(qsizetype(state_.listed.size()), false);
  }
  finish(ui::WizardMove::Next);
}

RetifDecl02::RetifDecl02(const ui::WizardServices& services, RecordingState& state, QWidget* parent)
    : ui::WizardPage(services.entry, state.title, parent), services_(services), state_(state) {
  setObjectName(QStringLiteral("fmRetifDecl02"));
  addText(QStringLiteral("Selecione a empresa que terá seus empregados/servidores retificados"));
  establishments_ = new ui::CheckList(this);
  establishments_->setObjectName(QStringLiteral("clbEmpresas"));
  for (size_t i = 0; i < state_.listed.size(); ++i) {
    establishments_->addLine(recordingLine(state_.listed[i]), state_.chosen.value(qsizetype(i)));
  }
  content()->addWidget(establishments_, 1);
  addText(QStringLiteral("Selecione os vínculos que serão retificados"));
  links_ = new ui::CheckList(this);
  links_->setObjectName(QStringLiteral("clbVinculos"));
  content()->addWidget(links_, 2);
  allLinks_ = new QCheckBox(QStringLiteral("Seleciona / Desmarca todos os vínculos."), this);
  allLinks_->setObjectName(QStringLiteral("cbTodosVinculos"));
  allLinks_->setEnabled(false);
  content()->addWidget(allLinks_);
  links_->setSelectAllBox(allLinks_);

  connect(establishments_, &ui::CheckList::toggled, this,
          [this](int row, bool checked) { attempt([this, row, checked] { establishmentToggled(row, checked); }); });
  connect(links_, &ui::CheckList::toggled, this, [this](int row, bool checked) {
    // A link tick edits only the current establishment's node. Rows outside listedLinks_ are
    // ignored.
    if (current_ < 0 || row < 0 || size_t(row) >= listedLinks_.size()) return;
    QList<LinkChoice>& chosen = state_.nodes[current_].links;
    const LinkChoice& link = listedLinks_[size_t(row)].key;
    // The link is removed before it is appended when ticked, so the node never holds it twice, and
    // the ticks are kept in the order they were made.
    chosen.removeAll(link);
    if (checked) chosen.append(link);
  });
  connect(allLinks_, &QCheckBox::clicked, this, [this](bool on) {
    if (current_ < 0) return;
    links_->setAllChecked(on);
    // Select-all replaces the node's links with every listed link in list order, or empties them.
    QList<LinkChoice>& chosen = state_.nodes[current_].links;
    chosen.clear();
    if (on) {
      for (const ListedLink& l : listedLinks_) chosen.append(l.key);
    }
  });
}

// Unticking forgets the establishment's links instead of keeping them for a later tick.
void RetifDecl02::dropLinks(int row) {
  state_.nodes[row].links.clear();
  links_->clear();
  listedLinks_.clear();
  allLinks_->setEnabled(false);
}

void RetifDecl02::showLinks(int row) {
  links_->clear();
  // Links are read afresh, and those already in the node come up ticked. Above the screen limit a
  // warning is shown, but every link is still listed.
  listedLinks_ = linksForRectification(services().db, state_.listed[size_t(row)].key);
  if (listedLinks_.size() > size_t(reports::kLimiteEmpregadosTela)) {
    ui().show(app::DialogKind::Warning, reports::kAvisoMuitosEmpregados);
  }
  const QList<LinkChoice>& chosen = state_.nodes[row].links;
  for (const ListedLink& l : listedLinks_) links_->addLine(l.line, chosen.contains(l.key));
  allLinks_->setEnabled(!listedLinks_.empty());
}

// Moving away from an establishment that is ticked, declares links and has none chosen unticks it
// and drops its links. The new toggle still applies, and 1304 is shown afterwards. For example, A
// is ticked with no links and B is then ticked: A is unticked, B's links appear, then the message.
void RetifDecl02::establishmentToggled(int row, bool checked) {
  const int previous = current_;
  // The select-all box is cleared because the link list is about to change.
  allLinks_->setChecked(false);
  current_ = row;
  if (previous >= 0 && previous != row && establishments_->isChecked(previous) &&
      state_.nodes[previous].declaresLinks && state_.nodes[previous].links.isEmpty()) {
    establishments_->setChecked(previous, false);
    state_.chosen[previous] = false;
    dropLinks(previous);
    state_.chosen[row] = checked;
    if (checked) showLinks(row);
    shown(kMsgSemVinculoEscolhido);
    return;
  }
  state_.chosen[row] = checked;
  if (checked) {
    showLinks(row);
  } else {
    dropLinks(row);
  }
}

void RetifDecl02::next() {
  QList<EstablishmentChoice> chosen;
  QList<int> rows;
  // The choice is built from ticked rows in row order, and each row is remembered so that a
  // verdict index maps back. For example, with rows 0 and 3 ticked, a verdict at 1 means row 3,
  // which is unticked (its links dropped if it is the one on show) before the refusal.
  for (int r = 0; r < establishments_->count(); ++r) {
    if (!establishments_->isChecked(r)) continue;
    chosen.append(state_.nodes[r]);
    rows.append(r);
  }
  const ChoiceVerdict verdict = criticaEscolha(chosen);
  if (!verdict.ok()) {
    if (verdict.at >= 0) {
      const int row = rows[verdict.at];
      establishments_->setChecked(row, false);
      state_.chosen[row] = false;
      if (row == current_) dropLinks(row);
    }
    refuse(verdict.codigo, establishments_);
  }
  // This is the list that GravaDecl01 copies to staging.
  state_.rectified = chosen;
  finish(ui::WizardMove::Next);
}

// ---------------------------------------------------------------------------------------------

void attachRecordingScreens(app::MainWindow& window, app::Session& session,
                            const validation::ReferenceLookup& reference) {
  // Each opener captures the shared interaction object, which keeps it alive for as long as the
  // window keeps that opener.
  auto ui = std::make_shared<app::QtInteraction>();
  ui::WizardServices services;
  services.entry.db = session.db();
  services.entry.ui = ui.get();
  services.entry.catalogue = &session.catalogue();
  services.entry.reference = &reference;
  services.values = window.values();
  services.handOver = [values = window.values()](QWidget* parent, const QString& file, int files) {
    transmission::offerHandOver(parent, values, file, files);
  };
  app::MainWindow* w = &window;
  window.setOpener(app::cmd::kGravar, [services, ui, w] {
    // ControlaBotoes runs after each wizard, whichever way it ended.
    RecordingWizard(services, w, false).run();
    w->ControlaBotoes();
  });
  window.setOpener(app::cmd::kRetificacao, [services, ui, w] {
    RecordingWizard(services, w, true).run();
    w->ControlaBotoes();
  });
  window.setOpener(app::cmd::kVerificar, [services, ui, w] {
    consistency::VerificationWizard(services, w).run();
    w->ControlaBotoes();
  });
}

}  // namespace paveno::declfile
