#include "entry/link/admissaopage.h"

#include "declaration/linkcontract.h"
#include "declaration/linkidentity.h"
#include "declaration/linksave.h"
#include "entry/link/linkform.h"
#include "entry/link/pessoaispage.h"
#include "entry/link/vinculopage.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

namespace paveno::entry::link {

namespace vinc = store::vinc;
namespace rules = declaration::link;

AdmissaoPage::AdmissaoPage(QWidget* parent) : QWidget(parent) {
  auto* grid = new QVBoxLayout(this);
  auto* ag = new QGroupBox(QStringLiteral("Admissão/Transferência/Movimentação"), this);
  auto* al = new QGridLayout(ag);
  admissao = new ui::MaskedEdit(ag);
  al->addWidget(new QLabel(QStringLiteral("Data (dd/mm/aaaa)"), ag), 0, 0);
  al->addWidget(admissao, 0, 1);
  tipoAdmissao = codedField(ag, al, 1, 0, QStringLiteral("Cód."), QStringLiteral("Relação do Tipo de Admissão"));
  al->addWidget(new QLabel(QStringLiteral("Tipo de Admissão"), ag), 2, 1);
  auto* info =
      new QLabel(QStringLiteral("Informe a data de admissão do empregado/servidor na empresa/entidade ou a data "
                                "da transferência/movimentação  para o novo local de trabalho. "),
                 ag);
  info->setWordWrap(true);
  al->addWidget(info, 3, 0, 1, 2);
  grid->addWidget(ag);

  auto* sg = new QGroupBox(QStringLiteral("Salário Contratual / Vencimento Básico"), this);
  auto* sl = new QGridLayout(sg);
  salario = new QLineEdit(sg);
  salario->setAlignment(Qt::AlignRight);
  horas = new ui::MaskedEdit(sg);
  sl->addWidget(new QLabel(QStringLiteral("Valor (R$)"), sg), 0, 0);
  sl->addWidget(salario, 0, 1);
  sl->addWidget(new QLabel(QStringLiteral("Horas"), sg), 0, 2);
  sl->addWidget(horas, 0, 3);
  tipoSalario = codedField(sg, sl, 1, 0, QStringLiteral("Cód."), QStringLiteral("Relação de Tipo de Salário"));
  sl->addWidget(new QLabel(QStringLiteral("Tipo de Salário Contratual"), sg), 2, 1);
  auto* sinfo =
      new QLabel(QStringLiteral("Informe o valor  do último mês trabalhado no ano-base e deve corresponder ao "
                                "tipo de salário. Informar em REAIS (com centavos)."),
                 sg);
  sinfo->setWordWrap(true);
  sl->addWidget(sinfo, 3, 0, 1, 4);
  grid->addWidget(sg);

  auto* cg = new QGroupBox(QStringLiteral("Código Brasileiro de Ocupações (CBO) "), this);
  auto* cl = new QGridLayout(cg);
  cbo = codedField(cg, cl, 0, 0, QString(), QStringLiteral("Relação dos Códigos de Ocupação ( CBO )"));
  grid->addWidget(cg);
  grid->addStretch();
}

// --- Exit rules ------------------------------------------------------------------------------

void LinkForm::declareAdmissao() {
  using ui::Pass;
  auto& b = bind_;
  auto* p = admissao_;
  b.digits(p->admissao, vinc::DaAdmissaoEmpregado).date().checks([this](Pass pass) { checkAdmissao(pass); });
  b.digits(p->tipoAdmissao.code, vinc::CoTipoAdmissao).checks([this](Pass pass) { checkTipoAdmissao(pass); });
  b.amount(p->salario, vinc::VaSalContratualEmpregado).checks([this](Pass) {
    const QString text = admissao_->salario->text().trimmed();
    if (text.isEmpty() || text == u"0,00") return;
    const auto v = rules::salario(text);
    apply(v);
    if (!v.box.exibicao.isEmpty()) admissao_->salario->setText(v.box.exibicao);
  });
  ui::setTypedLength(p->salario, 10);
  b.digits(p->horas, vinc::HoSemanaisEmpregado).checks([this](Pass pass) {
    const QString h = admissao_->horas->digits();
    if (h.isEmpty() && pass == Pass::Exit) return;
    admissao_->horas->setDigits(rules::zeros(h, vinc::HoSemanaisEmpregado.width));
    apply(rules::horasSemanais(h));
  });
  b.digits(p->tipoSalario.code, vinc::CoTipoSalarioContratual).checks([this](Pass pass) { checkTipoSalario(pass); });
  b.digits(p->cbo.code, vinc::CoCbo).autoMask(QStringLiteral("9999-99")).checks([this](Pass pass) {
    checkCbo(pass);
    // The last field of the page: on to the link type.
    if (pass == Pass::Exit) moveFocus(vinculo_->vinculo.code);
  });
  const auto pick = [this](QToolButton* button, ui::LookupKind kind, QLineEdit* code, std::function<void()> after) {
    connect(button, &QToolButton::clicked, this, [this, kind, code, after] {
      services().pick(kind, code, this);
      attempt(after);
    });
  };
  pick(p->tipoAdmissao.pick, ui::LookupKind::TipoAdmissao, p->tipoAdmissao.code, [this] {
    checkTipoAdmissao(ui::Pass::Exit);
    moveFocus(admissao_->salario);
  });
  pick(p->tipoSalario.pick, ui::LookupKind::TipoSalario, p->tipoSalario.code, [this] {
    checkTipoSalario(ui::Pass::Exit);
    moveFocus(admissao_->cbo.code);
  });
  pick(p->cbo.pick, ui::LookupKind::Cbo, p->cbo.code, [this] {
    checkCbo(ui::Pass::Exit);
    moveFocus(admissao_->cbo.code);
  });
}

void LinkForm::checkAdmissao(ui::Pass pass) {
  const bool saindo = pass == ui::Pass::Exit;
  const bool saving = !saindo;
  const store::Record r = current();
  const QString adm = r.value(vinc::DaAdmissaoEmpregado);
  if (adm.isEmpty() && !saving) return;
  const auto v = rules::admissao(r, context_);
  apply(v);
  if (!saindo) return;
  if (!v.avisoIdade.isEmpty()) shown(v.avisoIdade);
  // The same PIS and admission already stored.
  const auto other =
      rules::findLink(services().db, context_.key, r.value(vinc::CoPisPasepEmpregado), adm, r.value(vinc::NoEmpregado));
  if (!other) {
    moveFocus(admissao_->tipoAdmissao.code);
    return;
  }
  if (other->rowid == rowid_) return;  // the link itself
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
  if (v.codigo == u"3645") {
    if (saindo) {
      shown(v.codigo);
      stop(vinculo_->vinculo.code);
    }
    return;
  }
  apply(v);
  admissao_->cbo.description->setText(rules::descricao(reference(), vinc::CoCbo, c));
  if (saindo) apply(rules::cboInstrucao(reference(), current()));
}

}  // namespace paveno::entry::link
