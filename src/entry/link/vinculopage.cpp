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
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QTabWidget>

namespace paveno::entry::link {

namespace vinc = store::vinc;
namespace rules = declaration::link;

VinculoPage::VinculoPage(QWidget* parent) : QWidget(parent) {
  auto* layout = new QVBoxLayout(this);
  auto* info = new QLabel(QStringLiteral("Informe o tipo de vínculo empregatício ou relação de emprego. No caso do "
                                         "empregado/servidor possuir dois vínculos com o mesmo empregador, as "
                                         "informações devem ser prestadas separadamente."),
                          this);
  info->setWordWrap(true);
  layout->addWidget(info);
  auto* top = new QHBoxLayout;
  auto* vg = new QGroupBox(QStringLiteral("Vínculo "), this);
  auto* vl = new QGridLayout(vg);
  vinculo =
      codedField(vg, vl, 0, 0, QStringLiteral("Código"), QStringLiteral("Relação de Tipo de Vínculo Empregatício"));
  top->addWidget(vg, 1);
  alvara = new ui::RadioGroup(QStringLiteral("Alvará"), Qt::Horizontal, this);
  alvara->addOption(QStringLiteral("Sim"), QStringLiteral("1"));
  alvara->addOption(QStringLiteral("Não"), QStringLiteral("2"));
  top->addWidget(alvara);
  layout->addLayout(top);

  auto* info2 = new QLabel(QStringLiteral("Desligamento, extinção de emprego, transferência  e redistribuição só devem "
                                          "ser informados se ocorreram durante o ano-base."),
                           this);
  info2->setWordWrap(true);
  layout->addWidget(info2);
  auto* dg = new QGroupBox(QStringLiteral("Desligamento/Movimentação/Aposentadoria"), this);
  auto* dl = new QGridLayout(dg);
  causa = codedField(dg, dl, 0, 0, QStringLiteral("Código"), QStringLiteral("Relação de Causas de Desligamento"));
  dataDesligamento = new ui::MaskedEdit(dg);
  dataDesligamento->setToolTip(QStringLiteral("Informe o dia e mês do desligamento."));
  anoDesligamento = greyBox(dg);
  anoDesligamento->setObjectName(QStringLiteral("deAnoDeslig"));
  anoDesligamento->setProperty("helpContext", 89);
  anoDesligamento->setMaximumWidth(60);
  avisoPrevio = new QLineEdit(dg);
  avisoPrevio->setAlignment(Qt::AlignRight);
  auto* dates = new QHBoxLayout;
  dates->addWidget(dataDesligamento);
  dates->addWidget(anoDesligamento);
  dates->addStretch();
  dl->addWidget(new QLabel(QStringLiteral("Dia/Mês/Ano"), dg), 1, 0);
  dl->addLayout(dates, 1, 1);
  dl->addWidget(new QLabel(QStringLiteral("Aviso Prévio Indenizado (R$)"), dg), 2, 0);
  dl->addWidget(avisoPrevio, 2, 1);
  layout->addWidget(dg);

  auto* mg = new QGroupBox(QStringLiteral("Local de Trabalho"), this);
  auto* ml = new QGridLayout(mg);
  municipio = new ui::MaskedEdit(mg);
  pickMunicipio = ui::lookupButton(municipio, mg, QStringLiteral("Selecione o Código do Município."));
  nomeMunicipio = greyBox(mg);
  uf = greyBox(mg);
  uf->setMaximumWidth(40);
  ml->addWidget(new QLabel(QStringLiteral("Código"), mg), 0, 0);
  ml->addWidget(new QLabel(QStringLiteral("Nome"), mg), 0, 2);
  ml->addWidget(new QLabel(QStringLiteral("UF"), mg), 0, 3);
  ml->addWidget(municipio, 1, 0);
  ml->addWidget(pickMunicipio, 1, 1);
  ml->addWidget(nomeMunicipio, 1, 2);
  ml->addWidget(uf, 1, 3);
  ml->setColumnStretch(2, 1);
  layout->addWidget(mg);
  layout->addStretch();
}

// --- Exit rules ------------------------------------------------------------------------------

void LinkForm::declareVinculo() {
  using ui::Pass;
  auto& b = bind_;
  auto* p = vinculo_;
  b.digits(p->vinculo.code, vinc::CoVinculo)
      .check([this] {
        if (!vinculo_->vinculo.code->digits().isEmpty()) checkVinculo(Pass::Exit);
      })
      .onSave([this] { checkVinculo(Pass::Save); });
  b.choice(p->alvara, vinc::InAlvaraEmpregado)
      .check([this] {
        if (vinculo_->alvara->value() != u"2") return;
        if (rules::alvaraIdade(current()) != u"3133") return;
        shown(QStringLiteral("3533"));
        if (confirmed(QStringLiteral("3532"))) {
          underAgeDeletion(false);
          throw app::SilentAbort();
        }
        vinculo_->alvara->setValue(QStringLiteral("2"));
        stop(pessoais_->nome);
      })
      .onSave([this] { checkAlvara(); });
  b.digits(p->causa.code, vinc::CoCausaDesligamento).check([this] { leaveCausa(); }).onSave([this] { checkCausa(); });
  // Also when the focus goes to "&Cancelar": the rescission page follows the date.
  b.digits(p->dataDesligamento, vinc::DaDesligamentoEmpregado).date().onSave([this] {
    apply(rules::desligamento(current(), context_));
  });
  onExitEvenToGuards(p->dataDesligamento, [this] { leaveDesligamento(); });
  b.amount(p->avisoPrevio, vinc::VaAvisoPrevioEmpregado).check([this] { leaveAvisoPrevio(); }).onSave([this] {
    checkAvisoPrevio();
  });
  ui::setTypedLength(p->avisoPrevio, 10);
  b.digits(p->municipio, vinc::CoMunicipioTrabalho).autoMask(ui::masks::kMunicipioMask).checks([this](Pass pass) {
    const QString codigo = vinculo_->municipio->digits();
    if (!codigo.isEmpty()) {
      const auto v = rules::municipioTrabalho(reference(), codigo);
      apply(v);
      vinculo_->nomeMunicipio->setText(v.nome);
      vinculo_->uf->setText(v.uf);
    }
    if (pass == Pass::Exit) moveFocus(afastamento_->rows[0].motivo.code);
  });
  connect(p->vinculo.pick, &QToolButton::clicked, this, [this] {
    services().pick(ui::LookupKind::Vinculo, vinculo_->vinculo.code, this);
    if (attempt([this] { checkVinculo(ui::Pass::Exit); })) moveFocus(vinculo_->causa.code);
  });
  connect(p->causa.pick, &QToolButton::clicked, this, [this] {
    services().pick(ui::LookupKind::Desligamento, vinculo_->causa.code, this);
    attempt([this] { leaveCausa(); });
  });
  connect(p->pickMunicipio, &QToolButton::clicked, this, [this] {
    services().pick(ui::LookupKind::Municipio, vinculo_->municipio, this);
    moveFocus(vinculo_->municipio);
  });
}

void LinkForm::checkVinculo(ui::Pass pass) {
  const store::Record r = current();
  if (r.value(vinc::CoVinculo).isEmpty() && pass == ui::Pass::Exit) return;
  apply(rules::vinculo(reference(), r, context_));
  vinculo_->vinculo.description->setText(rules::descricao(reference(), vinc::CoVinculo, r.value(vinc::CoVinculo)));
  if (pass != ui::Pass::Exit) return;
  for (const QString& codigo : rules::vinculoAvisos(r, context_, warnings_)) shown(codigo);
  checkAlvara();
}

void LinkForm::checkAlvara() {
  const store::Record r = current();
  const QString codigo = rules::alvaraIdade(r);
  const QString tipo = r.value(vinc::CoVinculo);
  const auto refused = [this](bool focusName) {
    if (confirmed(QStringLiteral("3532"))) {
      underAgeDeletion(focusName);
      throw app::SilentAbort();
    }
    vinculo_->alvara->setValue(QStringLiteral("2"));
    stop(focusName ? static_cast<QWidget*>(pessoais_->nome) : vinculo_->alvara);
  };
  if (codigo == u"3133") {
    pages_->setCurrentIndex(Vinculo);
    const QString question = QStringLiteral("Existe alvará autorizando menor de 16 anos de idade ?");
    bool yes = askText(question);
    if (!yes) {
      shown(QStringLiteral("3533"));
      yes = askText(question);
      if (!yes) refused(false);
    }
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
    if (rowid_ != 0) {
      // Another seat's change since the form read the link is not thrown away unseen: the form
      // stays as it is, with what was typed.
      const auto counts = rules::deleteReadLink(services().db, context_.key, rowid_, row_.version());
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
  finish(links <= 0 ? Outcome::EstablishmentList : Outcome::ShowList);
}

void LinkForm::leaveCausa() {
  auto* p = vinculo_;
  const QString causa = p->causa.code->digits();
  if (causa == u"78" || causa == u"80") {
    p->anoDesligamento->setText(QStringLiteral(" "));
    p->dataDesligamento->clear();
  }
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
  noticeIndemnified_ = rules::causaComAvisoPrevio(causa);
  ui::setEditable(p->avisoPrevio, noticeIndemnified_);
  if (!noticeIndemnified_) p->avisoPrevio->setText(QStringLiteral("0,00"));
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
  if (!exitToGuard() && !isInside(QApplication::focusWidget(), p->causa.code)) {
    apply(rules::desligamento(current(), context_));
  }
  const bool temData = !p->dataDesligamento->digits().isEmpty();
  if (temData) {
    setRescissionEnabled(true);
    if (p->anoDesligamento->text() == app::kAnoBaseTexto) {
      const auto v = rules::verbasRescisorias(current());
      if (!v.passou()) shown(v.codigo);
    }
  } else {
    bool vazio = true;
    for (QLineEdit* e : verbas_->valor) vazio = vazio && rules::valorZero(e->text());
    for (QLineEdit* e : verbas_->meses) vazio = vazio && rules::valorZero(e->text());
    if (vazio) setRescissionEnabled(false);
  }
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
  if (!rules::valorZero(p->avisoPrevio->text())) {
    checkAvisoPrevio();
    moveFocus(p->municipio);
    return;
  }
  p->avisoPrevio->setText(QStringLiteral("0,00"));
  if (!noticeIndemnified_) {
    checkAvisoPrevio();
    moveFocus(p->municipio);
    return;
  }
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
    if (!noticeIndemnified_ && !rescissionEnabled_) p->avisoPrevio->setText(QStringLiteral("0,00"));
  } else {
    p->dataDesligamento->clear();
    ui::setEditable(p->dataDesligamento, false);
    ui::setEditable(p->avisoPrevio, false);
    p->avisoPrevio->setText(QStringLiteral("0,00"));
    noticeIndemnified_ = false;
  }
  p->anoDesligamento->setText(p->dataDesligamento->digits().isEmpty() ? QString() : context_.anoDesligamento());
  bool verbas = !p->dataDesligamento->digits().isEmpty();
  for (vinc::FieldId f : rules::kVerbas) verbas = verbas || rules::centavos(row_.value(f)) != 0;
  for (vinc::FieldId f : rules::kCompetencias) verbas = verbas || rules::centavos(row_.value(f)) != 0;
  setRescissionEnabled(verbas);
}

}  // namespace paveno::entry::link
