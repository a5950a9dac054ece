#include "entry/link/remuneracoespage.h"

#include "base/format.h"
#include "declaration/linkpay.h"
#include "entry/link/linkform.h"

#include <QTabWidget>

namespace paveno::entry::link {

namespace vinc = store::vinc;
namespace rules = declaration::link;

namespace {

using P = ui::Placement<store::TableFamily::Vinc>;

// The page: its boxes in the order the person types through them, a month's pay and then its
// extra hours, which is also the order they are bound in. The captions and help topics are the
// fields' own (vinc.def): a month's pay is captioned by its month.
constexpr P kRemuneracoes[] = {
    P::pageNote(u"Remunerações Mensais - Informar para cada empregado/servidor, exclusivamente, "
                u"as remunerações referentes ao ano-base, devidas em cada mês.",
                {0, 0}),
    P::pageNote(u"Hora Extras - Informar o total de horas extras trabalhadas se houver.", {1, 0}),
    P::box(u"Remunerações Mensais e Horas Extras Mensais", {2, 0}).stretch(),
    P::heading(u"Valor (R$)", {0, 1}),
    P::heading(u"Hora Extra", {0, 2}),
    P::rows(vinc::kMonthlyAmounts, {1, 0}),
    P::alongside(vinc::kMonthlyHours).padded(),
    P::box(u"13 salário ", {0, 1, 3, 1}),
    P::heading(u"Adiantamento ", {0, 0, 1, 2}),
    P::left(vinc::Me13AdiantamentoEmpregado, {1, 0}).lookup(ui::LookupKind::Meses).zeroFilled(),
    P::left(vinc::Va13AdiantamentoEmpregado, {2, 0}),
    P::heading(u"Parcela Final ", {3, 0, 1, 2}),
    P::left(vinc::Me13ParcelaFinalEmpregado, {4, 0}).lookup(ui::LookupKind::Meses).zeroFilled(),
    P::left(vinc::Va13ParcelaFinalEmpregado, {5, 0}),
    P::roomBelow(),
    // The notes and the months' box share the height the page has beyond them.
    P::fillPage(),
};

}  // namespace

RemuneracoesPage::RemuneracoesPage(QWidget* parent)
    : QWidget(parent),
      fields(this, kRemuneracoes),
      mesAdiantamento(fields.coded(vinc::Me13AdiantamentoEmpregado)),
      valorAdiantamento(fields.as<QLineEdit>(vinc::Va13AdiantamentoEmpregado)),
      mesFinal(fields.coded(vinc::Me13ParcelaFinalEmpregado)),
      valorFinal(fields.as<QLineEdit>(vinc::Va13ParcelaFinalEmpregado)) {
  for (size_t m = 0; m < 12; ++m) {
    valor[m] = fields.as<QLineEdit>(rules::kMeses[m]);
    horas[m] = fields.as<QLineEdit>(rules::kHoras[m]);
  }
  mesFinal.code->setToolTip(
      QStringLiteral("Informe o mês do pagamento da parcela final ou única (99) do 13 salário "
                     "ou selecione-o clicando no botão ao lado"));
}

// --- Exit rules ------------------------------------------------------------------------------

void LinkForm::declareRemuneracoes() {
  auto& b = bind_;
  const auto& placed = remuneracoes_->fields;
  placed.bindAll(b);
  for (int m = 0; m < 12; ++m) {
    b.at(rules::kMeses[size_t(m)]).check([this, m] {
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
    ui::setTypedLength(remuneracoes_->valor[size_t(m)], 10);
    b.at(rules::kHoras[size_t(m)]).check([this, m] {
      QLineEdit* box = remuneracoes_->horas[size_t(m)];
      box->setText(rules::zeros(box->text(), 3));
      const auto v = rules::horas(current(), m, context_);
      if (v.excessivas) {
        pages_->setCurrentIndex(Remuneracoes);
        if (!confirmed(QStringLiteral("3699"))) stop(box);
        // Confirmed: on to the next month, and nothing more is said of these hours. December's
        // lead to the advance's amount, past the advance's month.
        if (m < 11) moveOn(remuneracoes_->fields, rules::kHoras[size_t(m)]);
        stop(m < 11 ? nullptr : remuneracoes_->valorAdiantamento);
      }
      apply(v);
    });
  }
  b.at(vinc::Me13AdiantamentoEmpregado).checks([this](ui::Pass pass) { checkMes13(false, pass); });
  b.at(vinc::Va13AdiantamentoEmpregado).checks([this](ui::Pass pass) { checkValor13(false, pass); });
  b.at(vinc::Me13ParcelaFinalEmpregado).checks([this](ui::Pass pass) { checkMes13(true, pass); });
  // The page's last field leads on to the termination amounts when that page is open.
  b.at(vinc::Va13ParcelaFinalEmpregado).checks([this](ui::Pass pass) {
    checkValor13(true, pass);
    if (pass == ui::Pass::Save) return;
    const auto v = rules::sem13(current());
    if (!v.passou()) shown(v.codigo);
    moveOn(remuneracoes_->fields, vinc::Va13ParcelaFinalEmpregado);
  });
  // The months with pay and the thirteenth salary's months against the admission.
  b.rule([this] { apply(rules::remuneracaoAdmissao(context_, current())); });
  for (QLineEdit* e : {remuneracoes_->valorAdiantamento, remuneracoes_->valorFinal}) ui::setTypedLength(e, 10);
  // A month picked from its list is judged and the person stays on it.
  attachLookups(placed, b, {vinc::Me13AdiantamentoEmpregado, vinc::Me13ParcelaFinalEmpregado});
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
