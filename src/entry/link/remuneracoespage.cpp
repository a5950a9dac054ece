#include "entry/link/remuneracoespage.h"

#include "base/format.h"
#include "declaration/linkpay.h"
#include "entry/link/linkform.h"
#include "entry/link/verbaspage.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QTabWidget>

namespace paveno::entry::link {

namespace vinc = store::vinc;
namespace rules = declaration::link;

RemuneracoesPage::RemuneracoesPage(QWidget* parent) : QWidget(parent) {
  auto* layout = new QHBoxLayout(this);
  auto* left = new QVBoxLayout;
  auto* t1 = new QLabel(QStringLiteral("Remunerações Mensais - Informar para cada empregado/servidor, exclusivamente, "
                                       "as remunerações referentes ao ano-base, devidas em cada mês."),
                        this);
  t1->setWordWrap(true);
  auto* t2 = new QLabel(QStringLiteral("Hora Extras - Informar o total de horas extras trabalhadas se houver."), this);
  t2->setWordWrap(true);
  left->addWidget(t1);
  left->addWidget(t2);
  auto* g = new QGroupBox(QStringLiteral("Remunerações Mensais e Horas Extras Mensais"), this);
  auto* grid = new QGridLayout(g);
  const char* meses[] = {"Janeiro", "Fevereiro", "Março",    "Abril",   "Maio",     "Junho",
                         "Julho",   "Agosto",    "Setembro", "Outubro", "Novembro", "Dezembro"};
  grid->addWidget(new QLabel(QStringLiteral("Valor (R$)"), g), 0, 1);
  grid->addWidget(new QLabel(QStringLiteral("Hora Extra"), g), 0, 2);
  for (size_t m = 0; m < 12; ++m) {
    grid->addWidget(new QLabel(QString::fromUtf8(meses[m]), g), int(m) + 1, 0);
    valor[m] = new QLineEdit(g);
    valor[m]->setAlignment(Qt::AlignRight);
    horas[m] = new QLineEdit(g);
    horas[m]->setMaximumWidth(50);
    grid->addWidget(valor[m], int(m) + 1, 1);
    grid->addWidget(horas[m], int(m) + 1, 2);
  }
  left->addWidget(g);
  layout->addLayout(left, 1);

  auto* d = new QGroupBox(QStringLiteral("13 salário "), this);
  auto* dl = new QGridLayout(d);
  dl->addWidget(new QLabel(QStringLiteral("Adiantamento "), d), 0, 0, 1, 2);
  mesAdiantamento = codedField(d, dl, 1, 0, QStringLiteral("Mês"), QStringLiteral("Relação de Meses do Ano"));
  valorAdiantamento = new QLineEdit(d);
  valorAdiantamento->setAlignment(Qt::AlignRight);
  dl->addWidget(new QLabel(QStringLiteral("Valor (R$)"), d), 2, 0);
  dl->addWidget(valorAdiantamento, 2, 1);
  dl->addWidget(new QLabel(QStringLiteral("Parcela Final "), d), 3, 0, 1, 2);
  mesFinal = codedField(d, dl, 4, 0, QStringLiteral("Mês"), QStringLiteral("Relação de Meses do Ano"));
  mesFinal.code->setToolTip(
      QStringLiteral("Informe o mês do pagamento da parcela final ou única (99) do 13 salário "
                     "ou selecione-o clicando no botão ao lado"));
  valorFinal = new QLineEdit(d);
  valorFinal->setAlignment(Qt::AlignRight);
  dl->addWidget(new QLabel(QStringLiteral("Valor (R$)"), d), 5, 0);
  dl->addWidget(valorFinal, 5, 1);
  dl->setRowStretch(6, 1);
  layout->addWidget(d);
}

// --- Exit rules ------------------------------------------------------------------------------

void LinkForm::declareRemuneracoes() {
  auto& b = bind_;
  auto* p = remuneracoes_;
  for (int m = 0; m < 12; ++m) {
    b.amount(p->valor[size_t(m)], rules::kMeses[size_t(m)]).check([this, m] {
      QLineEdit* box = remuneracoes_->valor[size_t(m)];
      const QString anterior = remuneracoes_->valor[size_t(m == 0 ? 0 : m - 1)]->text();
      const store::Record r = current();
      const auto v = rules::mes(r, m, box->text(), anterior, context_);
      for (const QString& codigo : v.mostrados) shown(codigo);
      if (v.recusou()) apply(v);  // the box the focus goes back to is entered anew (EntryRule)
      box->setText(v.box.exibicao);
      if (v.perguntaSalario) {
        pages_->setCurrentIndex(Remuneracoes);
        if (!askText(rules::perguntaSalario())) stop(box);
      }
      if (m == 11) apply(rules::dezembro(current()));
    });
    ui::setTypedLength(p->valor[size_t(m)], 10);
    b.zeroFilled(p->horas[size_t(m)], rules::kHoras[size_t(m)]).padded().check([this, m] {
      QLineEdit* box = remuneracoes_->horas[size_t(m)];
      box->setText(rules::zeros(box->text(), 3));
      const auto v = rules::horas(current(), m, context_);
      if (v.excessivas) {
        pages_->setCurrentIndex(Remuneracoes);
        if (!confirmed(QStringLiteral("3699"))) stop(box);
        stop(m < 11 ? remuneracoes_->valor[size_t(m + 1)] : remuneracoes_->valorAdiantamento);
      }
      apply(v);
    });
  }
  b.zeroFilled(p->mesAdiantamento.code, vinc::Me13AdiantamentoEmpregado).checks([this](ui::Pass pass) {
    checkMes13(false, pass);
  });
  b.amount(p->valorAdiantamento, vinc::Va13AdiantamentoEmpregado).checks([this](ui::Pass pass) {
    checkValor13(false, pass);
  });
  b.zeroFilled(p->mesFinal.code, vinc::Me13ParcelaFinalEmpregado).checks([this](ui::Pass pass) {
    checkMes13(true, pass);
  });
  b.amount(p->valorFinal, vinc::Va13ParcelaFinalEmpregado).checks([this](ui::Pass pass) {
    checkValor13(true, pass);
    if (pass == ui::Pass::Save) return;
    const auto v = rules::sem13(current());
    if (!v.passou()) shown(v.codigo);
    if (rescissionEnabled_) moveFocus(verbas_->valor[0]);
  });
  // The months with pay and the thirteenth salary's months against the admission.
  b.rule([this] { apply(rules::remuneracaoAdmissao(context_, current())); });
  for (QLineEdit* e : {p->valorAdiantamento, p->valorFinal}) ui::setTypedLength(e, 10);
  connect(p->mesAdiantamento.pick, &QToolButton::clicked, this, [this] {
    services().pick(ui::LookupKind::Meses, remuneracoes_->mesAdiantamento.code, this);
    attempt([this] { checkMes13(false, ui::Pass::Exit); });
  });
  connect(p->mesFinal.pick, &QToolButton::clicked, this, [this] {
    services().pick(ui::LookupKind::Meses, remuneracoes_->mesFinal.code, this);
    attempt([this] { checkMes13(true, ui::Pass::Exit); });
  });
}

void LinkForm::showMonthName(bool final) {
  CodedField& f = final ? remuneracoes_->mesFinal : remuneracoes_->mesAdiantamento;
  f.description->setText(app::mesPorExtenso(f.code->text().trimmed()));
}

void LinkForm::checkMes13(bool final, ui::Pass pass) {
  CodedField& f = final ? remuneracoes_->mesFinal : remuneracoes_->mesAdiantamento;
  if (f.code->text().trimmed().isEmpty()) {
    f.description->clear();
    return;
  }
  f.code->setText(rules::zeros(f.code->text(), 2));
  apply(rules::mes13(current(), final, context_, pass == ui::Pass::Exit));
  showMonthName(final);
}

void LinkForm::checkValor13(bool final, ui::Pass pass) {
  QLineEdit* box = final ? remuneracoes_->valorFinal : remuneracoes_->valorAdiantamento;
  if (rules::valorZero(box->text())) {
    box->setText(QStringLiteral("0,00"));
    return;
  }
  const auto v = rules::valor13(current(), final, box->text(), pass == ui::Pass::Exit);
  if (v.recusou()) apply(v);
  if (!v.codigo.isEmpty()) shown(v.codigo);
  box->setText(v.box.exibicao);
}

}  // namespace paveno::entry::link
