/*
 * Builds the satisfaction survey dialog: two tabs of eleven two-digit boxes each, beside a legend
 * of marks, whose values become the one-character-per-question answer code through the conversions
 * of survey.h. The first show loads the stored code into the boxes and mirrors it in code_.
 * Leaving a box pads and judges it and updates its character of code_. Ok judges every box again
 * and writes the whole code in one call. boxes_ holds the boxes in question order, so box i
 * answers question i + 1 and sits on page i / 11, which question(), judge and keyPressEvent all
 * rely on.
 */
#include "survey/screens/surveyscreen.h"

#include "survey/survey.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace paveno::survey {

namespace {

// A question's caption, shown numbered beside its box, and its hint, which becomes the box's tool
// tip.
struct Question {
  const char* caption;
  const char* hint;
};

// Questions 1 to 11 on "Atendimento", 12 to 22 on "Paveno".
const Question kPerguntas[kQuestions] = {
    {"Presteza", "Rapidez com que o atendimento respondeu"},
    {"Cordialidade", "Educação e gentileza no atendimento"},
    {"Conclusividade", "O atendimento resolveu a questão apresentada"},
    {"Conhecimento do serviço", "Domínio do assunto por quem atendeu"},
    {"Confiabilidade nas informações prestadas", "As informações recebidas estavam corretas"},
    {"Comunicação", "Clareza das explicações recebidas"},
    {"Assessoramento Técnico", "Apoio técnico recebido"},
    {"Acesso ao atendimento Miretos", "Facilidade de contato com o atendimento Miretos (telefone, correio eletrônico)"},
    {"Respostas sobre preenchimento da VETU", "Respostas às dúvidas sobre o preenchimento da declaração"},
    {"Respostas sobre instalação do PAVENO", "Respostas às dúvidas sobre a instalação do programa"},
    {"Respostas sobre o uso do PAVENO", "Respostas às dúvidas sobre o uso do programa"},
    {"Clareza das mensagens de erro", "As mensagens dizem o que está errado e como corrigir"},
    {"Documentação de orientação no uso do sistema", "Ajuda e manuais do programa"},
    {"Facilidade na utilização", "Facilidade de uso do programa"},
    {"Correção dos comandos do sistema", "Os comandos fazem o que prometem"},
    {"Providências para correção de erros", "Correção dos erros encontrados no programa"},
    {"Quantidade de opções disponíveis", "O programa oferece as opções necessárias"},
    {"Tempo de resposta", "Rapidez do programa"},
    {"Adequação às necessidades do serviço", "O programa atende ao trabalho da declaração"},
    {"Evolução do sistema corresponde à realidade", "As novas versões acompanham as mudanças da declaração"},
    {"Entradas do sistema", "Telas de entrada de dados"},
    {"Saídas do sistema", "Relatórios e arquivos gerados"},
};

// The legend of marks shown beside each page's boxes: one grid row per level, with its name in
// column 0 and the marks that count for it in column 1. The parent is the page, so each page gets
// its own copy.
QGroupBox* scale(QWidget* parent) {
  auto* g = new QGroupBox(QStringLiteral("Nível de Satisfação"), parent);
  auto* l = new QGridLayout(g);
  const std::pair<const char*, const char*> levels[] = {
      {"Insatisfatório", "1 - 2"}, {"Fraco", "3 - 4"},  {"Regular", "5 - 6"},   {"Bom", "7 - 8"},
      {"Muito Bom", "9"},          {"Excelente", "10"}, {"Não se aplica", "77"}};
  int row = 0;
  for (const auto& [name, marks] : levels) {
    l->addWidget(new QLabel(QString::fromUtf8(name), g), row, 0);
    l->addWidget(new QLabel(QString::fromUtf8(marks), g), row, 1);
    ++row;
  }
  return g;
}

}  // namespace

// Builds both pages first, then the buttons; the exit handlers and button connections come last,
// once every box in boxes_ exists.
SurveyScreen::SurveyScreen(const ui::EntryServices& services, QWidget* parent)
    : FormDialog(services, parent), code_(codigoEmBranco()) {
  setWindowTitle(QStringLiteral("Pesquisa de Satisfação"));
  pages_ = new QTabWidget(this);
  const char* pageNames[] = {"Atendimento", "Paveno"};
  for (int p = 0; p < 2; ++p) {
    auto* page = new QWidget(pages_);
    auto* grid = new QGridLayout;
    for (int i = 0; i < 11; ++i) {
      // The number runs across pages: on the second page (p = 1) the first row (i = 0) gives n =
      // 12, the twelfth entry of kPerguntas.
      const int n = p * 11 + i + 1;
      const Question& q = kPerguntas[n - 1];
      auto* box = new ui::MaskedEdit(2, page);
      box->setObjectName(QStringLiteral("edQuestao%1").arg(n));
      box->setToolTip(QString::fromUtf8(q.hint));
      box->setMaximumWidth(48);
      auto* label = new QLabel(QStringLiteral("%1. ").arg(n) + QString::fromUtf8(q.caption), page);
      label->setBuddy(box);
      grid->addWidget(label, i, 0);
      grid->addWidget(box, i, 1);
      boxes_ << box;
    }
    // The thanks line takes row 11, only on the second page; row 12 takes the stretch so the
    // questions stay packed at the top of the page.
    if (p == 1) grid->addWidget(new QLabel(QStringLiteral("Obrigado pela Contribuição."), page), 11, 0, 1, 2);
    grid->setRowStretch(12, 1);
    auto* row = new QHBoxLayout;
    row->addLayout(grid, 1);
    row->addWidget(scale(page), 0, Qt::AlignTop);
    auto* outer = new QVBoxLayout(page);
    outer->addLayout(row);
    pages_->addTab(page, QString::fromLatin1(pageNames[p]));
  }
  setPages(pages_);
  ok_ = new QPushButton(QStringLiteral("&Ok"), this);
  ok_->setObjectName(QStringLiteral("bbOk"));
  cancel_ = new QPushButton(QStringLiteral("&Cancelar"), this);
  cancel_->setObjectName(QStringLiteral("bbCancelar"));
  setGuards({cancel_});
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(ok_);
  buttons->addWidget(cancel_);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(pages_, 1);
  layout->addLayout(buttons);
  resize(640, 480);

  // Each exit handler captures its own question number n, so judge knows which box to read and
  // which character of code_ to set.
  for (int n = 1; n <= kQuestions; ++n) onExit(boxes_[n - 1], [this, n] { judge(n); });
  connect(ok_, &QPushButton::clicked, this, [this] { ok(); });
  connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
}

// Loads only on the first show: loaded_ is never cleared, so a later show keeps whatever the boxes
// hold.
void SurveyScreen::showEvent(QShowEvent* event) {
  FormDialog::showEvent(event);
  if (loaded_) return;
  loaded_ = true;
  load();
}

// Starts from the blank code and cleared, enabled boxes, so an empty table, or a stored code
// shorter than kQuestions, leaves the remaining questions blank ("B"); stored characters beyond
// kQuestions are ignored.
void SurveyScreen::load() {
  pages_->setCurrentIndex(0);
  code_ = codigoEmBranco();
  for (auto* box : boxes_) {
    box->clear();
    box->setEnabled(true);
  }
  if (const auto stored = lerRespostas(services().db)) {
    for (int i = 0; i < kQuestions && i < stored->size(); ++i) {
      boxes_[i]->setDigits(exibeResposta(stored->at(i)));
      // What is shown is what Ok writes back: a blank or unknown character reads as "B".
      code_[i] = codificaResposta(boxes_[i]->digits()).value_or(QLatin1Char('B'));
    }
  }
  moveFocus(boxes_.first());
}

// Runs when box n is left: the mark is padded in the box itself (7 shows as 07) and its character
// goes into code_; 10 gives A, 77 gives X, blank or 00 gives B, and a mark such as 11 gets the
// invalid-value message.
void SurveyScreen::judge(int n) {
  ui::MaskedEdit* box = boxes_[n - 1];
  const QString mark = marcaComZeros(box->digits());
  box->setDigits(mark);
  const std::optional<QChar> c = codificaResposta(mark);
  if (!c) refuseText(app::DialogKind::Information, kMsgValorInvalido, box);
  code_[n - 1] = *c;
  if (n == 11) {
    // The first page ends here: going on means the second page.
    QWidget* to = QApplication::focusWidget();
    // Focus that landed on a first-page box (index 0 to 10, as when moving back) is left alone;
    // focus anywhere else, a second-page box or a widget that is not a box, goes to question 12.
    const qsizetype i = boxes_.indexOf(qobject_cast<ui::MaskedEdit*>(to));
    if (i < 0 || i >= 11) moveFocus(boxes_[11]);
  }
}

// Rechecks every box rather than reusing code_, so the code written matches what the boxes show at
// that moment; the dialog is accepted only when attempt reports success.
bool SurveyScreen::ok() {
  const bool done = attempt([this] {
    for (int n = 1; n <= kQuestions; ++n) {
      const std::optional<QChar> c = codificaResposta(boxes_[n - 1]->digits());
      if (!c) refuseText(app::DialogKind::Information, kMsgValorInvalido, boxes_[n - 1]);
      code_[n - 1] = *c;
    }
    gravarRespostas(services().db, code_);
  });
  if (done) accept();
  return done;
}

// Down or PageDown and Up or PageUp move one question through boxes_ across both pages: from
// question 11, Down goes to 12 and brings the second tab forward (11 / 11 = 1). At the first or
// last question the key is swallowed without moving; when focus is not on a box, FormDialog
// handles the key.
void SurveyScreen::keyPressEvent(QKeyEvent* event) {
  const int key = event->key();
  const int step = key == Qt::Key_Down || key == Qt::Key_PageDown ? 1
                   : key == Qt::Key_Up || key == Qt::Key_PageUp   ? -1
                                                                  : 0;
  if (step != 0) {
    const qsizetype i = boxes_.indexOf(qobject_cast<ui::MaskedEdit*>(QApplication::focusWidget()));
    if (i >= 0) {
      const qsizetype to = i + step;
      if (to >= 0 && to < boxes_.size()) {
        pages_->setCurrentIndex(int(to / 11));
        boxes_[to]->setFocus(Qt::TabFocusReason);
      }
      event->accept();
      return;
    }
  }
  FormDialog::keyPressEvent(event);
}

}  // namespace paveno::survey
