/*
 * Runs a three-page wizard. The first page lists the base year's establishments, the second lets
 * the user tick some and runs the consistency check over them, and the third offers error and
 * warning reports. VerificationWizard::run builds one page at a time on the stack, runs it modally
 * through the entry service and turns the page's move into the next page index. All pages share
 * the single VerificationState owned by the wizard: page 1 fills listed and chosen, page 2 reads
 * them, writes the ticks back and stores the check's result flags, and page 3 reads those flags.
 * Each page is rebuilt on every visit, so anything that must survive going back lives in that
 * state.
 */
#include "consistency/screens/verificationwizard.h"

#include "base/sharedvalues.h"
#include "consistency/engine.h"
#include "reports/engine.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSet>
#include <QVBoxLayout>

#include <algorithm>

namespace paveno::consistency {

using ui::WizardMove;

namespace {

const QString kTitulo = QStringLiteral("Assistente para Verificar Inconsistências das Declarações");

}  // namespace

VerificationWizard::VerificationWizard(const ui::WizardServices& services, QWidget* parent)
    : services_(services.withDefaults()), parent_(parent) {}

void VerificationWizard::run() {
  // Index of the page to build next: 0 is the welcome, 1 the selection and run, and any other
  // value the result page.
  int page = 0;
  while (true) {
    WizardMove move = WizardMove::Cancel;
    if (page == 0) {
      VerificaPagina1 p(services_, state_, parent_);
      placement_.adopt(&p);
      services_.entry.exec(p);
      placement_.keep(&p);
      move = p.move();
    } else if (page == 1) {
      VerificaPagina2 p(services_, state_, parent_);
      placement_.adopt(&p);
      services_.entry.exec(p);
      placement_.keep(&p);
      move = p.move();
    } else {
      // The result page ends the wizard however it is closed, so its move is never read.
      VerificaPagina3 p(services_, state_, parent_);
      placement_.adopt(&p);
      services_.entry.exec(p);
      placement_.keep(&p);
      return;
    }
    // Cancel and Finish both leave the loop; whatever the pages stored stays in state_ and is read
    // through state().
    if (move == WizardMove::Cancel || move == WizardMove::Finish) return;
    // Back stops at page 0 and every other move advances one page. For example, from index 1, Back
    // gives 0 and Next gives 2, the result page.
    page = move == WizardMove::Back ? std::max(0, page - 1) : page + 1;
  }
}

VerificaPagina1::VerificaPagina1(const ui::WizardServices& services, VerificationState& state, QWidget* parent)
    : WizardPage(services.entry, kTitulo, parent), state_(state) {
  setObjectName(QStringLiteral("fmVerifica01"));
  content()->addStretch();
  addText(
      QStringLiteral("Este assistente possibilita a você avaliar as informações digitadas relativas ao \n"
                     "estabelecimento e seus empregados/servidores."));
  auto* box = new QGroupBox(this);
  auto* layout = new QVBoxLayout(box);
  auto* year = new QLabel(QStringLiteral("Declaração Ano-Base ") + app::kAnoBaseTexto, box);
  QFont f = year->font();
  f.setBold(true);
  // The label's font is 1.3 times the default, so a 9-point font becomes 11.7 points.
  f.setPointSizeF(f.pointSizeF() * 1.3);
  year->setFont(f);
  year->setAlignment(Qt::AlignCenter);
  layout->addWidget(year);
  content()->addWidget(box);
  content()->addStretch();
  // There is no earlier page, so Back stays disabled here.
  backButton()->setEnabled(false);
}

void VerificaPagina1::showEvent(QShowEvent* event) {
  WizardPage::showEvent(event);
  // The list is loaded on the first show only; filled_ keeps later show events on the same page
  // from reloading it and resetting the ticks.
  if (filled_) return;
  filled_ = true;
  state_.listed = declfile::establishmentsForRecording(services().db, app::kAnoBaseTexto);
  // chosen is reset to all false only when its size differs from the new list. When the count
  // matches, for example three establishments and three flags, the earlier ticks are kept by
  // position when the user comes back to page 1.
  if (state_.chosen.size() != qsizetype(state_.listed.size())) {
    state_.chosen = QList<bool>(qsizetype(state_.listed.size()), false);
  }
  // With nothing to verify, Next is disabled and a message is shown, so the user can only cancel.
  if (state_.listed.empty()) {
    nextButton()->setEnabled(false);
    shown(declfile::kMsgSemEstabelecimento);
    return;
  }
  nextButton()->setFocus();
}

// Two panels share the content area: the choice panel with the checklist and the select-all box,
// and a hidden progress panel that replaces it while the check runs.
VerificaPagina2::VerificaPagina2(const ui::WizardServices& services, VerificationState& state, QWidget* parent)
    : WizardPage(services.entry, kTitulo, parent), state_(state) {
  setObjectName(QStringLiteral("fmVerifica02"));
  choice_ = new QWidget(this);
  auto* c = new QVBoxLayout(choice_);
  c->setContentsMargins(0, 0, 0, 0);
  c->addWidget(new QLabel(QStringLiteral("Selecione as empresas que você deseja verificar as informações \n"
                                         "digitadas:"),
                          choice_));
  list_ = new ui::CheckList(choice_);
  list_->setObjectName(QStringLiteral("clbEmpresas"));
  for (size_t i = 0; i < state_.listed.size(); ++i) {
    // chosen.value(i) gives false for an index past the end of chosen, so any extra line starts
    // unticked.
    list_->addLine(declfile::verificationLine(state_.listed[i]), state_.chosen.value(qsizetype(i)));
  }
  if (list_->count() > 0) list_->setCurrentRow(0);
  c->addWidget(list_, 1);
  all_ = new QCheckBox(QStringLiteral("Seleciona / Desmarca todas as empresas."), choice_);
  all_->setObjectName(QStringLiteral("cbTodas"));
  c->addWidget(all_);
  content()->addWidget(choice_, 1);

  panel_ = new QWidget(this);
  auto* p = new QVBoxLayout(panel_);
  p->addStretch();
  p->addWidget(new QLabel(QStringLiteral("Verificando Informações ..."), panel_));
  bar_ = new QProgressBar(panel_);
  bar_->setObjectName(QStringLiteral("pbProgresso"));
  p->addWidget(bar_);
  p->addStretch();
  panel_->hide();
  content()->addWidget(panel_, 1);
  list_->setSelectAllBox(all_);
}

void VerificaPagina2::next() {
  // The selection is built from the lines themselves, parallel to the list.
  QSet<QString> chosen;
  // Every line's tick is written back into state_.chosen, whether or not it is ticked, so
  // returning to this page restores the ticks. Indexing chosen[r] relies on page 1 having sized
  // chosen to the listed establishments, one per line.
  for (int r = 0; r < list_->count(); ++r) {
    state_.chosen[r] = list_->isChecked(r);
    if (!list_->isChecked(r)) continue;
    // The ticked line's text is parsed back into its establishment key and turned into the key
    // string the engine uses.
    const store::EstablishmentKey k = declfile::keyOfLine(list_->item(r)->text(), app::kAnoBaseTexto);
    chosen << chaveEstabelecimento(k.anBase, k.inscricao, k.prefixo);
  }
  // An empty selection is refused with a message that points at the list.
  if (chosen.isEmpty()) refuse(declfile::kMsgNenhumEscolhido, list_);

  OpcoesConsistencia opcoes;
  opcoes.ano = app::kAnoBase;
  opcoes.cancelar = token();
  Selecao selecao;
  // The selection follows the engine's own establishment order. marcados gets one flag per
  // establishment the engine lists, true when its key was ticked, so the flags line up with the
  // engine and not with the checklist.
  for (const QString& key : estabelecimentosDaConsistencia(services().db, opcoes)) {
    selecao.marcados << chosen.contains(key);
  }
  // The engine receives only the address of selecao, which lives on this stack frame for the whole
  // run.
  opcoes.selecao = &selecao;
  // The choice panel is swapped for the progress panel during the run and swapped back afterwards,
  // whatever the outcome.
  choice_->hide();
  beginRun(panel_, bar_);
  const int result = ExecutarConsistencia(runUi(), services().db, reference(), opcoes);
  endRun();
  panel_->hide();
  choice_->show();
  // The result is a set of bits. An interrupted run shows a message and stays on page 2 without
  // storing anything, so the user can run it again.
  if (result & kInterrompida) {
    ui().show(app::DialogKind::Information, declfile::kConsistenciaInterrompida);
    return;
  }
  // Only a completed run stores its flags and moves on to page 3.
  state_.result = result;
  finish(WizardMove::Next);
}

VerificaPagina3::VerificaPagina3(const ui::WizardServices& services, VerificationState& state, QWidget* parent)
    : WizardPage(services.entry, kTitulo, parent), services_(services) {
  setObjectName(QStringLiteral("fmVerifica03"));
  // The text depends on the flags. Errors give the error text, with the warnings line and button
  // active only when warnings also exist. Warnings alone hide the errors button. Neither flag
  // hides both buttons.
  const bool errors = (state.result & kErros) != 0;
  const bool warnings = (state.result & kAvisos) != 0;
  errors_ = new QPushButton(QStringLiteral("Relatório &Erros"), this);
  errors_->setObjectName(QStringLiteral("btRelatorioErros"));
  warnings_ = new QPushButton(QStringLiteral("Relatório &Avisos"), this);
  warnings_->setObjectName(QStringLiteral("btRelatorioAvisos"));
  const QString seeWarnings =
      QStringLiteral("- Para visualizar e imprimir os avisos encontrados, clique no botão <Relatório Avisos>.");
  content()->addStretch();
  if (errors) {
    addText(QStringLiteral("Houveram erros nas declarações selecionadas."));
    addText(
        QStringLiteral("   - Para visualizar e imprimir os erros encontrados, clique no botão <Relatório Erros>. "));
    QLabel* w = addText(seeWarnings);
    w->setVisible(warnings);
    addText(QStringLiteral("Corrija as informações erradas através da opção Declaração ... Abrir"));
    warnings_->setEnabled(warnings);
  } else if (warnings) {
    addText(QStringLiteral("Não foram encontrados erros nas declarações selecionadas, foram gerados apenas "));
    addText(QStringLiteral("AVISOS."));
    addText(QStringLiteral("Os avisos não impedem a gravação da declaração, são alertas para que o empregador "));
    addText(QStringLiteral("fique atento as informações que extrapolam limites como valores muito altos."));
    addText(QStringLiteral("As ocorrências que geram avisos estão descritas na Ajuda do Sistema."));
    addText(seeWarnings);
    errors_->hide();
  } else {
    addText(QStringLiteral("As declarações selecionadas não apresentaram erros ou avisos."));
    errors_->hide();
    warnings_->hide();
  }
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(errors_);
  buttons->addWidget(warnings_);
  buttons->addStretch();
  content()->addLayout(buttons);
  content()->addStretch();
  // Only Cancel remains, relabelled Fechar, so closing this page ends the wizard.
  backButton()->hide();
  nextButton()->hide();
  cancelButton()->setText(QStringLiteral("&Fechar"));
  cancelButton()->setObjectName(QStringLiteral("btFechar"));
  // Both buttons run the same error report and differ only in the kind they pass.
  connect(errors_, &QPushButton::clicked, this, [this] { report(errors_, reports::kErros); });
  connect(warnings_, &QPushButton::clicked, this, [this] { report(warnings_, reports::kAvisos); });
  if (errors) {
    errors_->setFocus();
  } else if (warnings) {
    warnings_->setFocus();
  }
}

// The button is disabled while its report runs and is shown, and enabled again afterwards, so a
// second click can't start another report in the meantime.
void VerificaPagina3::report(QPushButton* button, const QString& kind) {
  button->setEnabled(false);
  services_.showReport(this, ui::runReport(services_, {reports::kRptErros, reports::ParametrosErros{{}, kind}}));
  button->setEnabled(true);
}

}  // namespace paveno::consistency
