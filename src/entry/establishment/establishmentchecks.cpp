// The establishment form's checks: each reads its boxes, asks the rule of
// declaration/establishment*.h and acts on the verdict; and the save pass that runs them in order.
#include "base/format.h"
#include "base/sharedvalues.h"
#include "base/valueformat.h"
#include "declaration/establishmentaddress.h"
#include "declaration/establishmenteconomy.h"
#include "declaration/establishmentidentity.h"
#include "declaration/establishmentunion.h"
#include "entry/establishment/establishmentform.h"
#include "ui/masks.h"
#include "validation/checkdigits.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace paveno::entry {

using namespace ui::masks;

namespace emp = store::emp;
namespace rules = declaration::establishment;

namespace {

// True for the two PAT link counts and for each of the six percentages of kPercentFields. widgetOf
// uses it to send verdicts on these boxes elsewhere while the PAT panel is disabled.
bool isPatCount(emp::FieldId field) {
  if (field == emp::NuVinculoPatMaior5 || field == emp::NuVinculoPatMenor5) return true;
  for (emp::FieldId f : EstablishmentForm::kPercentFields) {
    if (field == f) return true;
  }
  return false;
}
}  // namespace

// The tests run in order, so the PAT counts are redirected before anything else. A closure date
// goes to the indicator only while the date box is read-only. The inscription and the linked CEI
// are looked up here rather than through bind_, and every other field gets its bound widget.
QWidget* EstablishmentForm::widgetOf(emp::FieldId field) const {
  if (isPatCount(field) && !cont_->patPanel->isEnabled()) return checkedPatButton();
  if (field == emp::InParticipaPAT) return checkedPatButton();
  if (field == emp::DaEncerramentoAtividade && dataEnc_->isReadOnly()) return encerrou_;
  if (field == emp::InEncerramentoAtividade) return encerrou_;
  if (field == emp::CoCgcCeiEstabelecimento) return numero_;
  if (field == emp::CoCgcVinculado) return cei_;
  return bind_.widget(field);
}

// The rule judges the key's inscription against the chosen type. When it refuses with the focus on
// the inscription, the linked CEI is emptied and disabled before apply acts on the verdict.
void EstablishmentForm::checkInscricao() {
  const QString p = inscricao();
  const auto v = rules::inscricao(p, tipo_->value());
  if (v.recusou() && v.foco == emp::CoCgcCeiEstabelecimento) {
    cei_->clear();
    cei_->setEnabled(false);
  }
  apply(v);
  // A CNPJ is formatted as type "1". A CEI is masked with its first two characters dropped.
  numero_->setText(isCnpj() ? app::inscriptionForDisplay(p, QStringLiteral("1"))
                            : ui::MaskedEdit::applyPattern(p.mid(2), kCeiMask));
  // The linked CEI box, its editability and its label all follow the type: they are open only for
  // a CNPJ.
  cei_->setEnabled(isCnpj());
  ui::setEditable(cei_, isCnpj());
  ceiLabel_->setEnabled(isCnpj());
}

// An empty or all-zero linked CEI counts as none: the box is emptied and no rule is asked.
void EstablishmentForm::checkCeiVinculado() {
  const QString d = cei_->digits();
  if (d.isEmpty() || validation::SoZeros(d)) {
    cei_->clear();
    return;
  }
  // The declaration-type rule runs last, on the same digits, after the box has been masked.
  const auto v = rules::ceiVinculado(d, tipo_->value());
  if (v.codigo == u"0350") {
    // Only a CNPJ has a linked CEI: it goes, and "&Ok" is next.
    cei_->clear();
    refuse(v.codigo, ok_);
  }
  apply(v);
  cei_->showMasked(kCeiMask);
  apply(rules::negativaInscricao(tipoDecl_->value(), tipo_->value(), d));
}

// The rule judges the checkbox and the date against the row's base year, and the base-year box is
// refreshed either way. The question about closing in the following year is asked only when the
// field is left. Answering No undoes the closure through setClosure(false).
void EstablishmentForm::checkEncerramento(bool leaving) {
  const QString date = dataEnc_->digits();
  apply(rules::encerramento(encerrou_->isChecked(), date, emp_.value(emp::AnBase)));
  updateAnoBase();
  if (!leaving || !rules::encerraAnoSeguinte(date)) return;
  if (askText(closureQuestion())) {
    ui().show(
        app::DialogKind::Warning,
        QStringLiteral("Não se esqueça de entregar também a declaração referente ao ano-base ") + app::kAnoBaseTexto);
  } else {
    setClosure(false);
  }
}

// The name and state from the rule go into the row and into the display boxes before apply,
// whatever the verdict.
void EstablishmentForm::checkMunicipio() {
  const auto v = rules::municipio(reference(), cad_->municipio->digits(), cad_->cep->digits());
  emp_.set(emp::NoMunicEstabelecimento, v.nome);
  emp_.set(emp::SgUf, v.uf);
  cad_->nomeMunicipio->setText(v.nome);
  cad_->uf->setText(v.uf);
  apply(v);
}

// The description is shown and stored only when the code is accepted, and the stored copy is cut
// to the column width. The same pattern is used by checkNatureza.
void EstablishmentForm::checkCnae(bool leaving) {
  const auto v = rules::cnae(reference(), eco_->cnae->digits(), razao_->text(), leaving);
  if (!v.recusou()) {
    eco_->descricaoCnae->setText(v.descricao);
    emp_.set(emp::TxtCnae, v.descricao.left(emp::TxtCnae.width));
  }
  apply(v);
}

void EstablishmentForm::checkNatureza(bool leaving) {
  const auto v = rules::naturezaJuridica(reference(), eco_->natureza->digits(), razao_->text(), leaving);
  if (!v.recusou()) {
    eco_->descricaoNatureza->setText(v.descricao);
    emp_.set(emp::TxtNatJur, v.descricao.left(emp::TxtNatJur.width));
  }
  apply(v);
}

// The trimmed text is judged first. Only after that are the leading zeros dropped for display, so
// "007" becomes "7".
void EstablishmentForm::checkProprietarios() {
  const QString v = eco_->proprietarios->text().trimmed();
  apply(rules::proprietarios(v));
  // Shown without its zeros, stored with them.
  if (!v.isEmpty()) eco_->proprietarios->setText(QString::number(v.toInt()));
}

// The box is rewritten with the bound field's stored form before it is judged, so it shows what
// will be saved. checkPatMenor5 does the same and also passes the PAT answer and the larger count.
void EstablishmentForm::checkPatMaior5() {
  const QString v = bind_.of(emp::NuVinculoPatMaior5).stored();
  cont_->patMaior5->setText(v);
  apply(rules::patMaior5(v));
}

void EstablishmentForm::checkPatMenor5() {
  const QString v = bind_.of(emp::NuVinculoPatMenor5).stored();
  cont_->patMenor5->setText(v);
  apply(rules::patMenor5(cont_->pat->value(), bind_.of(emp::NuVinculoPatMaior5).stored(), v));
}

// The pair rule runs after both single checks, so it reads box texts that already equal the stored
// values.
void EstablishmentForm::checkPatVinculos() {
  checkPatMaior5();
  checkPatMenor5();
  apply(rules::patVinculos(cont_->pat->value(), cont_->patMenor5->text(), cont_->patMaior5->text()));
}

// i indexes kPercentFields, from 0 to 5 in screen order.
void EstablishmentForm::checkPercentual(int i) {
  const QString v = bind_.of(kPercentFields[i]).stored();
  cont_->percentuais[i]->setText(v);
  apply(rules::percentualPat(v, kPercentFields[i]));
}

void EstablishmentForm::checkPercentuais() {
  const auto p = [this](emp::FieldId f) { return bind_.of(f).stored(); };
  // All six percentages are judged together, in the order of the rule's list, against the PAT
  // answer.
  const auto v = rules::percentuaisPat(
      cont_->pat->value(), {p(emp::PoAdmCozinha), p(emp::PoServicoProprio), p(emp::PoRefeicaoTransportadora),
                            p(emp::PoRefeicaoConvenio), p(emp::PoCestaAlimento), p(emp::PoAlimentacaoConvenio)});
  // These two are about the percentages themselves: the box, even with the panel closed.
  if (v.codigo == u"3600" || v.codigo == u"3601") refuse(v.codigo, bind_.widget(emp::PoServicoProprio));
  apply(v);
}

// Code "3719" opens the CNPJ box so the refusal can put the focus there. After apply, the box
// stays editable only when the answer is "1".
void EstablishmentForm::checkCentralizada() {
  auto* s = sind_;
  const QString v = s->centralizada->value();
  const auto verdict = rules::centralizada(v, !s->cnpjCentralizada->digits().isEmpty());
  if (verdict.codigo == u"3719") ui::setEditable(s->cnpjCentralizada, true);
  apply(verdict);
  ui::setEditable(s->cnpjCentralizada, v == u"1");
}

// An empty CNPJ is not judged. Otherwise it is checked against the establishment's own
// inscription, then masked, then checked with the type, the centralisation answer and the union
// CNPJ. A refusal aimed at it reopens the box.
void EstablishmentForm::checkCnpjCentralizada() {
  auto* s = sind_;
  const QString cnpj = s->cnpjCentralizada->digits();
  if (cnpj.isEmpty()) return;
  apply(rules::cnpjCentralizadora(cnpj, inscricao()));
  s->cnpjCentralizada->showMasked(kCnpjMask);
  const auto v =
      rules::centralizacao(cnpj, inscricao(), tipo_->value(), s->centralizada->value(), s->cnpjSindical->digits());
  if (v.recusou() && v.foco == emp::CoCNPJCentralizada) ui::setEditable(s->cnpjCentralizada, true);
  apply(v);
}

// The field must be bound to a MaskedEdit. The own-inscription rule runs first; for the
// associative CNPJ the union answer is rechecked next. Then come the rule for the entity kind, the
// mask, and the employer-entity lookup in the reference tables.
void EstablishmentForm::checkCnpjEntidade(emp::FieldId field, const QString& kind) {
  auto* box = static_cast<ui::MaskedEdit*>(bind_.widget(field));
  const QString cnpj = box->digits();
  if (cnpj.isEmpty()) return;
  apply(rules::cnpjEntidadePropria(cnpj, inscricao(), field));
  if (field == emp::CoCNPJAssociativa) checkSindicalizada();
  apply(rules::cnpjEntidade(cnpj, kind, field));
  box->showMasked(kCnpjMask);
  apply(rules::entidadePatronal(reference(), cnpj, kind, field));
}

// The value's box is replaced with the rule's display form before apply. The rule is told whether
// the paired CNPJ holds any digits.
void EstablishmentForm::checkValor(emp::FieldId valor, emp::FieldId cnpj) {
  auto* box = static_cast<QLineEdit*>(bind_.widget(valor));
  const bool temCnpj = !static_cast<ui::MaskedEdit*>(bind_.widget(cnpj))->digits().isEmpty();
  const auto v = rules::valorContribuicao(box->text(), temCnpj, valor, cnpj);
  box->setText(v.exibicao);
  apply(v);
}

void EstablishmentForm::checkSindicalizada() {
  auto* s = sind_;
  const auto v = rules::sindicalizada(s->sindicalizada->value(), !s->cnpjAssociativa->digits().isEmpty());
  // Code "3756" opens the associative CNPJ box and gives it StrongFocus so the refusal's focus can
  // land on it.
  if (v.codigo == u"3756") {
    ui::setEditable(s->cnpjAssociativa, true);
    s->cnpjAssociativa->setFocusPolicy(Qt::StrongFocus);
  }
  apply(v);
}

// A missing row or a read-only form never saves. The row is written, with the hold, only when the
// whole save pass passes.
bool EstablishmentForm::save(bool fromVinculos) {
  if (!found_ || readOnly_) return false;
  if (!runSavePass(bind_)) return false;
  return writeThrough([&] { return writeRow(fromVinculos); }, hold_.get());
}

}  // namespace paveno::entry
