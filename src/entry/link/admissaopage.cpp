/*
 * Builds the admission page from its placement list and declares LinkForm's checks on its fields.
 * declareAdmissao binds every placed box into bind_ and hangs a check on each field; a check runs
 * with Pass::Exit when the field is left and with Pass::Save in the save pass, judges through the
 * declaration::link rules and hands the result to apply. Leaving the occupation code moves the
 * person on from the page. checkAdmissao shares rowid_ and loadedAdmissao_ with the form's
 * loading, and checkTipoSalario keeps salaryWarningShown_ between calls.
 */
#include "entry/link/admissaopage.h"

#include "declaration/linkcontract.h"
#include "declaration/linkidentity.h"
#include "declaration/linksave.h"
#include "entry/link/linkform.h"
#include "entry/link/pessoaispage.h"
#include "entry/link/vinculopage.h"

#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

namespace paveno::entry::link {

namespace vinc = store::vinc;
namespace rules = declaration::link;

namespace {

using P = ui::Placement<store::TableFamily::Vinc>;

// The page: its boxes in the order the person types through them, which is also the order the
// save pass judges them in. The captions and help topics are the fields' own (vinc.def).
constexpr P kAdmissao[] = {
    P::box(u"Admissão/Transferência/Movimentação", {0, 0}),
    P::left(vinc::DaAdmissaoEmpregado, {0, 0}),
    P::under(vinc::CoTipoAdmissao, {1, 0}).lookup(ui::LookupKind::TipoAdmissao),
    P::note(u"Informe a data de admissão do empregado/servidor na empresa/entidade ou a data da "
            u"transferência/movimentação  para o novo local de trabalho. ",
            {3, 0, 1, 2}),
    P::box(u"Salário Contratual / Vencimento Básico", {1, 0}),
    P::left(vinc::VaSalContratualEmpregado, {0, 0}),
    P::left(vinc::HoSemanaisEmpregado, {0, 2}).digits(),  // a box of digits, as it has always been
    P::under(vinc::CoTipoSalarioContratual, {1, 0}).lookup(ui::LookupKind::TipoSalario),
    P::note(u"Informe o valor  do último mês trabalhado no ano-base e deve corresponder ao tipo de salário. "
            u"Informar em REAIS (com centavos).",
            {3, 0, 1, 4}),
    P::titled(vinc::CoCbo, {2, 0}).lookup(ui::LookupKind::Cbo),
};

}  // namespace

// The named members are looked up in fields, so fields must stay declared before them in
// AdmissaoPage for member initialisation to find it built.
AdmissaoPage::AdmissaoPage(QWidget* parent)
    : QWidget(parent),
      fields(this, kAdmissao),
      admissao(fields.as<ui::MaskedEdit>(vinc::DaAdmissaoEmpregado)),
      tipoAdmissao(fields.coded(vinc::CoTipoAdmissao)),
      salario(fields.as<QLineEdit>(vinc::VaSalContratualEmpregado)),
      horas(fields.as<ui::MaskedEdit>(vinc::HoSemanaisEmpregado)),
      tipoSalario(fields.coded(vinc::CoTipoSalarioContratual)),
      cbo(fields.coded(vinc::CoCbo)) {}

// --- Exit rules ------------------------------------------------------------------------------

void LinkForm::declareAdmissao() {
  using ui::Pass;
  auto& b = bind_;
  const auto& placed = admissao_->fields;
  placed.bindAll(b);
  b.at(vinc::DaAdmissaoEmpregado).checks([this](Pass pass) { checkAdmissao(pass); });
  b.at(vinc::CoTipoAdmissao).checks([this](Pass pass) { checkTipoAdmissao(pass); });
  b.at(vinc::VaSalContratualEmpregado).checks([this](Pass) {
    const QString text = admissao_->salario->text().trimmed();
    // This check ignores the pass: an empty salary or "0,00" is passed over even when saving, and
    // anything else is judged and, when the rule gives display text, shown in it.
    if (text.isEmpty() || text == u"0,00") return;
    const auto v = rules::salario(text);
    apply(v);
    if (!v.box.exibicao.isEmpty()) admissao_->salario->setText(v.box.exibicao);
  });
  ui::setTypedLength(admissao_->salario, 10);
  b.at(vinc::HoSemanaisEmpregado).checks([this](Pass pass) {
    const QString h = admissao_->horas->digits();
    // Empty hours are passed over only on leaving; in the save pass they are rewritten by
    // rules::zeros to the field's width and still judged.
    if (h.isEmpty() && pass == Pass::Exit) return;
    admissao_->horas->setDigits(rules::zeros(h, vinc::HoSemanaisEmpregado.width));
    apply(rules::horasSemanais(h));
  });
  b.at(vinc::CoTipoSalarioContratual).checks([this](Pass pass) { checkTipoSalario(pass); });
  // The page's last field leads on to the link type when it is left.
  b.at(vinc::CoCbo).checks([this](Pass pass) {
    checkCbo(pass);
    if (pass == Pass::Exit) moveOn(admissao_->fields, vinc::CoCbo);
  });
  // An occupation picked from its list is judged and the person stays on its code, which shows
  // what was picked; leaving it runs the rest of the route.
  connect(admissao_->cbo.pick, &QToolButton::clicked, this, [this] {
    // After a pick the code is judged as if left, but focus returns to the code box rather than
    // moving on, since moveOn is only called from the field's own check.
    services().pick(ui::LookupKind::Cbo, admissao_->cbo.code, this);
    attempt([this] {
      checkCbo(ui::Pass::Exit);
      moveFocus(admissao_->cbo.code);
    });
  });
  attachLookups(placed, b, {}, {vinc::CoCbo});
}

void LinkForm::checkAdmissao(ui::Pass pass) {
  // Any pass other than Exit counts as saving here.
  const bool saindo = pass == ui::Pass::Exit;
  const bool saving = !saindo;
  const store::Record r = current();
  const QString adm = r.value(vinc::DaAdmissaoEmpregado);
  if (adm.isEmpty() && !saving) return;
  const auto v = rules::admissao(r, context_);
  apply(v);
  // Only on leaving does the date go on to the age warning and the search for a stored link with
  // the same PIS, admission and name.
  if (!saindo) return;
  if (!v.avisoIdade.isEmpty()) shown(v.avisoIdade);
  // The same PIS and admission already stored.
  const auto other =
      rules::findLink(services().db, context_.key, r.value(vinc::CoPisPasepEmpregado), adm, r.value(vinc::NoEmpregado));
  if (!other) {
    moveOn(admissao_->fields, vinc::DaAdmissaoEmpregado);
    return;
  }
  if (other->rowid == rowid_) return;  // the link itself
  // A new link matching a stored one asks message 1051; past it, the stored row becomes the form's
  // link: its rowid, its admission as loadedAdmissao_, its PIS as the initial and looked-up PIS,
  // Delete enabled.
  if (rowid_ == 0) {
    if (!confirmed(QStringLiteral("1051"))) stop(admissao_->admissao);
    rowid_ = other->rowid;
    loadedAdmissao_ = adm;
    load(other->row);
    initialPis_ = row_.value(vinc::CoPisPasepEmpregado);
    lookedUpPis_ = initialPis_;
    excluir_->setEnabled(true);
    pages_->setCurrentIndex(Pessoais);
    stop(pessoais_->nome);
  }
  // Just after that load the date equals loadedAdmissao_ and nothing more happens; for a link
  // being edited, a new date that matches another stored link is refused with 1058 and the loaded
  // date put back.
  if (adm == loadedAdmissao_) return;
  shown(QStringLiteral("1058"));
  admissao_->admissao->setDigits(loadedAdmissao_);
  admissao_->admissao->showMasked(QStringLiteral("99/99/9999"));
  stop(admissao_->admissao);
}

void LinkForm::checkTipoAdmissao(ui::Pass pass) {
  const bool saving = pass == ui::Pass::Save;
  const QString c = admissao_->tipoAdmissao.code->digits();
  if (c.isEmpty() && !saving) return;
  apply(rules::tipoAdmissao(reference(), c));
  admissao_->tipoAdmissao.description->setText(rules::descricao(reference(), vinc::CoTipoAdmissao, c));
}

void LinkForm::checkTipoSalario(ui::Pass pass) {
  const bool saindo = pass == ui::Pass::Exit;
  const bool saving = !saindo;
  const QString c = admissao_->tipoSalario.code->digits();
  if (c.isEmpty() && !saving) return;
  apply(rules::tipoSalario(reference(), c));
  // The salary-against-type warning shows on every leave, but in the save pass only until it has
  // been shown once.
  if (saindo || !salaryWarningShown_) {
    const auto w = rules::salarioContratual(current());
    if (!w.passou()) {
      shown(w.codigo);
      salaryWarningShown_ = true;
    }
  }
  admissao_->tipoSalario.description->setText(rules::descricao(reference(), vinc::CoTipoSalarioContratual, c));
}

void LinkForm::checkCbo(ui::Pass pass) {
  const bool saindo = pass == ui::Pass::Exit;
  const QString c = admissao_->cbo.code->digits();
  const auto v = rules::cbo(reference(), c);
  // For code 3645 the result is neither applied nor the description refreshed, and in the save
  // pass nothing is shown at all.
  if (v.codigo == u"3645") {
    if (saindo) {
      // Not stopped on the occupation: the person goes on to the link type with the warning.
      shown(v.codigo);
      stop(vinculo_->vinculo.code);
    }
    return;
  }
  apply(v);
  admissao_->cbo.description->setText(rules::descricao(reference(), vinc::CoCbo, c));
  // Only on leaving is the occupation also judged against the record by rules::cboInstrucao.
  if (saindo) apply(rules::cboInstrucao(reference(), current()));
}

}  // namespace paveno::entry::link
