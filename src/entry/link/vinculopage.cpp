/*
 * Builds the link page (link type, permit, termination cause, date and notice pay, work place)
 * from kVinculo and declares LinkForm's checks on those fields, each with an exit check, a save
 * check or both. The termination cause and date decide which boxes are open: the date, the notice
 * pay and the rescission page's amounts, through setRescissionEnabled. noticeIndemnified_ records
 * whether notice pay is expected. loadTermination rebuilds that state from the stored row when a
 * link is loaded. A refused permit for an under-age person can end in deleting the link through
 * underAgeDeletion, which unwinds the check with app::SilentAbort.
 */
#include "entry/link/vinculopage.h"

#include "app/errortext.h"
#include "base/abort.h"
#include "base/sharedvalues.h"
#include "declaration/linkcontract.h"
#include "declaration/linkidentity.h"
#include "declaration/linksave.h"
#include "declaration/linktermination.h"
#include "entry/link/afastamentopage.h"
#include "entry/link/linkform.h"
#include "entry/link/pessoaispage.h"
#include "entry/link/verbaspage.h"
#include "store/record.h"
#include "ui/masks.h"

#include <QApplication>
#include <QTabWidget>
#include <QToolButton>

namespace paveno::entry::link {

namespace vinc = store::vinc;
namespace rules = declaration::link;

namespace {

using P = ui::Placement<store::TableFamily::Vinc>;

// The page: its boxes in the order the person types through them, which is also the order the
// save pass judges them in. The captions and help topics are the fields' own (vinc.def).
constexpr P kVinculo[] = {
    P::pageNote(u"Informe o tipo de vínculo empregatício ou relação de emprego. No caso do empregado/servidor "
                u"possuir dois vínculos com o mesmo empregador, as informações devem ser prestadas separadamente.",
                {0, 0, 1, 2}),
    P::box(u"Vínculo ", {1, 0}).stretch(),  // the permit's buttons beside it keep their width
    P::left(vinc::CoVinculo, {0, 0}).lookup(ui::LookupKind::Vinculo),
    P::titled(vinc::InAlvaraEmpregado, {1, 1}),
    P::pageNote(u"Desligamento, extinção de emprego, transferência  e redistribuição só devem ser informados se "
                u"ocorreram durante o ano-base.",
                {2, 0, 1, 2}),
    P::box(u"Desligamento/Movimentação/Aposentadoria", {3, 0, 1, 2}),
    P::left(vinc::CoCausaDesligamento, {0, 0})
        .lookup(ui::LookupKind::Desligamento)
        .hint(u"Relação de Causas de Desligamento"),
    P::left(vinc::DaDesligamentoEmpregado, {1, 0}).withYear().tip(u"Informe o dia e mês do desligamento."),
    P::left(vinc::VaAvisoPrevioEmpregado, {2, 0}),
    P::box(u"Local de Trabalho", {4, 0, 1, 2}),
    P::municipality(vinc::CoMunicipioTrabalho, {0, 0}).hint(u"Selecione o Código do Município."),
};

}  // namespace

// Every member after fields is looked up in it, so this relies on fields being initialized first,
// which follows the members' order of declaration in the class.
VinculoPage::VinculoPage(QWidget* parent)
    : QWidget(parent),
      fields(this, kVinculo),
      vinculo(fields.coded(vinc::CoVinculo)),
      alvara(fields.as<ui::RadioGroup>(vinc::InAlvaraEmpregado)),
      causa(fields.coded(vinc::CoCausaDesligamento)),
      dataDesligamento(fields.as<ui::MaskedEdit>(vinc::DaDesligamentoEmpregado)),
      anoDesligamento(fields.yearBox(vinc::DaDesligamentoEmpregado)),
      avisoPrevio(fields.as<QLineEdit>(vinc::VaAvisoPrevioEmpregado)),
      municipio(fields.as<ui::MaskedEdit>(vinc::CoMunicipioTrabalho)),
      pickMunicipio(fields.coded(vinc::CoMunicipioTrabalho).pick),
      nomeMunicipio(fields.coded(vinc::CoMunicipioTrabalho).description),
      uf(fields.coded(vinc::CoMunicipioTrabalho).state) {
  anoDesligamento->setObjectName(QStringLiteral("deAnoDeslig"));
}

// --- Exit rules ------------------------------------------------------------------------------

void LinkForm::declareVinculo() {
  using ui::Pass;
  auto& b = bind_;
  const auto& placed = vinculo_->fields;
  placed.bindAll(b);
  b.at(vinc::CoVinculo)
      .check([this] {
        // An empty type is passed over on exit; the save check below judges it even when empty.
        if (!vinculo_->vinculo.code->digits().isEmpty()) checkVinculo(Pass::Exit);
      })
      .onSave([this] { checkVinculo(Pass::Save); });
  b.at(vinc::InAlvaraEmpregado)
      .check([this] {
        // The permit question comes back only when the answer is "2" and the age rule still yields
        // "3133".
        if (vinculo_->alvara->value() != u"2") return;
        if (rules::alvaraIdade(current()) != u"3133") return;
        shown(QStringLiteral("3533"));
        // Confirming "3532" deletes the link and throws to end the check; otherwise the answer is
        // set back to "2" and the focus goes to the name on the personal page.
        if (confirmed(QStringLiteral("3532"))) {
          underAgeDeletion(false);
          throw app::SilentAbort();
        }
        vinculo_->alvara->setValue(QStringLiteral("2"));
        stop(pessoais_->nome);
      })
      .onSave([this] { checkAlvara(); });
  // The cause opens or shuts the date and the notice pay and leads to what it opened (or past
  // it, to the work place).
  b.at(vinc::CoCausaDesligamento).check([this] { leaveCausa(); }).onSave([this] { checkCausa(); });
  // Also when the focus goes to "&Cancelar": the rescission page follows the date.
  b.at(vinc::DaDesligamentoEmpregado).onSave([this] { apply(rules::desligamento(current(), context_)); });
  onExitEvenToGuards(vinculo_->dataDesligamento, [this] { leaveDesligamento(); });
  b.at(vinc::VaAvisoPrevioEmpregado).check([this] { leaveAvisoPrevio(); }).onSave([this] { checkAvisoPrevio(); });
  ui::setTypedLength(vinculo_->avisoPrevio, 10);
  // The page's last field leads on to the leaves when it is left.
  b.at(vinc::CoMunicipioTrabalho).checks([this](Pass pass) {
    // With an empty code no lookup is made, but the exit pass still moves on to the next page.
    const QString codigo = vinculo_->municipio->digits();
    if (!codigo.isEmpty()) {
      const auto v = rules::municipioTrabalho(reference(), codigo);
      apply(v);
      vinculo_->nomeMunicipio->setText(v.nome);
      vinculo_->uf->setText(v.uf);
    }
    if (pass == Pass::Exit) moveOn(vinculo_->fields, vinc::CoMunicipioTrabalho);
  });
  // A link type picked from its list goes on to the cause: the permit was answered by its
  // question, if it was asked.
  connect(vinculo_->vinculo.pick, &QToolButton::clicked, this, [this] {
    services().pick(ui::LookupKind::Vinculo, vinculo_->vinculo.code, this);
    // The focus moves to the cause only when attempt reports that the type's exit check went
    // through.
    if (attempt([this] { checkVinculo(ui::Pass::Exit); })) moveFocus(vinculo_->causa.code);
  });
  // The cause's own check leads the focus on.
  attachLookups(placed, b, {vinc::CoCausaDesligamento}, {vinc::CoVinculo});
  // A municipality picked from its list is judged when its code is left.
  connect(vinculo_->pickMunicipio, &QToolButton::clicked, this, [this] {
    services().pick(ui::LookupKind::Municipio, vinculo_->municipio, this);
    moveFocus(vinculo_->municipio);
  });
}

void LinkForm::checkVinculo(ui::Pass pass) {
  const store::Record r = current();
  // Only the exit pass passes over an empty type; the save pass still runs rules::vinculo on it.
  if (r.value(vinc::CoVinculo).isEmpty() && pass == ui::Pass::Exit) return;
  apply(rules::vinculo(reference(), r, context_));
  vinculo_->vinculo.description->setText(rules::descricao(reference(), vinc::CoVinculo, r.value(vinc::CoVinculo)));
  // Warnings and the permit question belong to the exit pass alone.
  if (pass != ui::Pass::Exit) return;
  for (const QString& codigo : rules::vinculoAvisos(r, context_, warnings_)) shown(codigo);
  checkAlvara();
}

void LinkForm::checkAlvara() {
  const store::Record r = current();
  const QString codigo = rules::alvaraIdade(r);
  const QString tipo = r.value(vinc::CoVinculo);
  // Shared refusal: a confirmed "3532" deletes and aborts; otherwise the permit is reset to "2"
  // and focus goes to the name (focusName) or back to the permit.
  const auto refused = [this](bool focusName) {
    if (confirmed(QStringLiteral("3532"))) {
      underAgeDeletion(focusName);
      throw app::SilentAbort();
    }
    vinculo_->alvara->setValue(QStringLiteral("2"));
    stop(focusName ? static_cast<QWidget*>(pessoais_->nome) : vinculo_->alvara);
  };
  // "3133": the question is asked twice, with "3533" shown between, and a second no is a refusal.
  if (codigo == u"3133") {
    pages_->setCurrentIndex(Vinculo);
    const QString question = QStringLiteral("Existe alvará autorizando menor de 16 anos de idade ?");
    bool yes = askText(question);
    if (!yes) {
      shown(QStringLiteral("3533"));
      yes = askText(question);
      if (!yes) refused(false);
    }
    // A yes keeps the link only for a type other than "55", marking the permit "1"; type "55" gets
    // "3531" and a refusal focused on the name.
    if (tipo != u"55") {
      vinculo_->alvara->setEnabled(true);
      vinculo_->alvara->setValue(QStringLiteral("1"));
      return;
    }
    shown(QStringLiteral("3531"));
    refused(true);
  }
  if (codigo == u"3531") {
    shown(codigo);
    refused(true);
  }
}

void LinkForm::underAgeDeletion(bool) {
  // The delete path: the stored row goes with the counters; a link never stored just closes.
  int links = 0;
  try {
    // A rowid_ of 0 means the link was never stored, so only the counts are read to choose the
    // next screen.
    if (rowid_ != 0) {
      // Another seat's change since the form read the link is not thrown away unseen: the form
      // stays as it is, with what was typed.
      const auto counts = rules::deleteReadLink(services().db, context_.key, rowid_, row_.version());
      // No counts means the row changed since the form read it (its version differs): nothing is
      // deleted, and the form stays open.
      if (!counts) {
        ui().show(app::DialogKind::Warning, store::changedElsewhereText());
        return;
      }
      links = counts->vinculos;
    } else {
      links = rules::linkCounts(services().db, context_.key).vinculos;
    }
  } catch (const store::StorageError& e) {
    ui().show(app::DialogKind::Error, app::reportFor(e).text);
    return;
  }
  // With no links left the establishment list opens; otherwise the link list.
  finish(links <= 0 ? Outcome::EstablishmentList : Outcome::ShowList);
}

void LinkForm::leaveCausa() {
  auto* p = vinculo_;
  const QString causa = p->causa.code->digits();
  // Causes "78" and "80" lose any year and date at once; the branch below may refill the year if
  // the cause takes a date.
  if (causa == u"78" || causa == u"80") {
    p->anoDesligamento->setText(QStringLiteral(" "));
    p->dataDesligamento->clear();
  }
  // An empty cause shuts the date, sets notice pay to "0,00", shuts the rescission page and skips
  // on to the work place.
  if (causa.isEmpty()) {
    p->causa.description->setText(QStringLiteral(" "));
    p->anoDesligamento->clear();
    p->dataDesligamento->clear();
    ui::setEditable(p->dataDesligamento, false);
    p->avisoPrevio->setText(QStringLiteral("0,00"));
    ui::setEditable(p->avisoPrevio, false);
    noticeIndemnified_ = false;
    setRescissionEnabled(false);
    moveFocus(p->municipio);
    return;
  }
  checkCausa();
  if (!rules::causaSemData(causa)) {
    ui::setEditable(p->dataDesligamento, true);
    p->anoDesligamento->setText(context_.anoDesligamento());
    moveFocus(p->dataDesligamento);
  } else {
    p->anoDesligamento->setText(QStringLiteral(" "));
    p->dataDesligamento->clear();
    ui::setEditable(p->dataDesligamento, false);
    moveFocus(p->municipio);
  }
  // The notice pay is open only for causes with notice; a closed one is forced to "0,00".
  noticeIndemnified_ = rules::causaComAvisoPrevio(causa);
  ui::setEditable(p->avisoPrevio, noticeIndemnified_);
  if (!noticeIndemnified_) p->avisoPrevio->setText(QStringLiteral("0,00"));
  // Some causes also zero the rescission amounts and clear their month counts before the page is
  // opened or shut.
  if (rules::causaZeraVerbas(causa)) {
    for (QLineEdit* e : verbas_->valor) e->setText(QStringLiteral("0,00"));
    for (QLineEdit* e : verbas_->meses) e->clear();
  }
  setRescissionEnabled(!rules::causaSemVerbas(causa));
}

void LinkForm::checkCausa() {
  const QString causa = vinculo_->causa.code->digits();
  apply(rules::causa(reference(), causa, context_));
  vinculo_->causa.description->setText(rules::descricao(reference(), vinc::CoCausaDesligamento, causa));
}

void LinkForm::leaveDesligamento() {
  auto* p = vinculo_;
  // The date rule is skipped when the focus goes to a guard such as "&Cancelar" or back to the
  // cause code, since onSave judges it on save.
  if (!exitToGuard() && !isInside(QApplication::focusWidget(), p->causa.code)) {
    apply(rules::desligamento(current(), context_));
  }
  const bool temData = !p->dataDesligamento->digits().isEmpty();
  if (temData) {
    setRescissionEnabled(true);
    // The rescission amounts are judged only when the year shown is the base year's.
    if (p->anoDesligamento->text() == app::kAnoBaseTexto) {
      const auto v = rules::verbasRescisorias(current());
      if (!v.passou()) shown(v.codigo);
    }
  } else {
    // Without a date, the rescission page is shut only if every amount and month count is zero, so
    // typed amounts stay reachable.
    bool vazio = true;
    for (QLineEdit* e : verbas_->valor) vazio = vazio && rules::valorZero(e->text());
    for (QLineEdit* e : verbas_->meses) vazio = vazio && rules::valorZero(e->text());
    if (vazio) setRescissionEnabled(false);
  }
  // Leaving to a guard ends here, so the notice question is never asked then.
  if (exitToGuard()) return;
  if (rules::causaComAvisoPrevio(p->causa.code->digits())) {
    if (askText(QStringLiteral("O Aviso Prévio foi indenizado?"))) {
      ui::setEditable(p->avisoPrevio, true);
      noticeIndemnified_ = true;
      moveFocus(p->avisoPrevio);
    } else {
      noticeIndemnified_ = false;
      p->avisoPrevio->setText(QStringLiteral("0,00"));
      ui::setEditable(p->avisoPrevio, false);
      moveFocus(p->municipio);
    }
  }
}

void LinkForm::leaveAvisoPrevio() {
  auto* p = vinculo_;
  // A nonzero amount is judged and the focus goes on to the work place.
  if (!rules::valorZero(p->avisoPrevio->text())) {
    checkAvisoPrevio();
    moveFocus(p->municipio);
    return;
  }
  p->avisoPrevio->setText(QStringLiteral("0,00"));
  // A zero amount is accepted when no notice is expected.
  if (!noticeIndemnified_) {
    checkAvisoPrevio();
    moveFocus(p->municipio);
    return;
  }
  // Notice was expected but the amount is zero: a yes reopens the box and keeps the focus on it; a
  // no closes it and moves on.
  ui().show(app::DialogKind::Error, QStringLiteral("Informe o Aviso Prévio Indenizado."));
  if (askText(QStringLiteral("O Aviso Prévio foi indenizado?"))) {
    ui::setEditable(p->avisoPrevio, true);
    p->avisoPrevio->selectAll();
    stop(p->avisoPrevio);
  }
  noticeIndemnified_ = false;
  ui::setEditable(p->avisoPrevio, false);
  moveFocus(p->municipio);
}

void LinkForm::checkAvisoPrevio() {
  const auto v = rules::avisoPrevio(vinculo_->avisoPrevio->text());
  apply(v);
  if (!v.box.exibicao.isEmpty()) vinculo_->avisoPrevio->setText(v.box.exibicao);
}

void LinkForm::setRescissionEnabled(bool enabled) {
  // The flag, the tab and each box's enabled and editable state are always changed together.
  rescissionEnabled_ = enabled;
  pages_->setTabEnabled(Verbas, enabled);
  for (QLineEdit* e : verbas_->valor) {
    e->setEnabled(enabled);
    ui::setEditable(e, enabled);
  }
  for (QLineEdit* e : verbas_->meses) {
    e->setEnabled(enabled);
    ui::setEditable(e, enabled);
  }
}

void LinkForm::loadTermination() {
  auto* p = vinculo_;
  const QString causa = row_.value(vinc::CoCausaDesligamento).trimmed();
  if (!rules::causaSemData(causa)) {
    ui::setEditable(p->dataDesligamento, true);
    noticeIndemnified_ = rules::causaComAvisoPrevio(causa);
    ui::setEditable(p->avisoPrevio, noticeIndemnified_);
    // rescissionEnabled_ here is still the value from before this load, as setRescissionEnabled
    // runs only at the end.
    if (!noticeIndemnified_ && !rescissionEnabled_) p->avisoPrevio->setText(QStringLiteral("0,00"));
  } else {
    p->dataDesligamento->clear();
    ui::setEditable(p->dataDesligamento, false);
    ui::setEditable(p->avisoPrevio, false);
    p->avisoPrevio->setText(QStringLiteral("0,00"));
    noticeIndemnified_ = false;
  }
  // The year is shown only when a date was stored.
  p->anoDesligamento->setText(p->dataDesligamento->digits().isEmpty() ? QString() : context_.anoDesligamento());
  // The rescission page opens when a date exists or any stored amount or month count is nonzero,
  // e.g. no date but one month count of "2".
  bool verbas = !p->dataDesligamento->digits().isEmpty();
  for (vinc::FieldId f : rules::kVerbas) verbas = verbas || rules::centavos(row_.value(f)) != 0;
  for (vinc::FieldId f : rules::kCompetencias) verbas = verbas || rules::centavos(row_.value(f)) != 0;
  setRescissionEnabled(verbas);
}

}  // namespace paveno::entry::link
