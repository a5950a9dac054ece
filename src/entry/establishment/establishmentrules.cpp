// The establishment form's fields bound to BD8Emp, and the enabling rules: which question opens
// which boxes, where leaving a choice goes next.
#include "base/format.h"
#include "declaration/establishmentaddress.h"
#include "declaration/establishmenteconomy.h"
#include "declaration/establishmentidentity.h"
#include "declaration/establishmentunion.h"
#include "declaration/establishmentvalues.h"
#include "entry/establishment/establishmentform.h"
#include "entry/smallboxes.h"
#include "ui/masks.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>

namespace paveno::entry {

using namespace ui::masks;

namespace emp = store::emp;
namespace rules = declaration::establishment;

namespace {}  // namespace

// The bindings in the order of the save pass ("&Ok" and "&Vínculos"): each field's save check on
// its line, and the checks of several fields as rules in their place.
void EstablishmentForm::declareBindings() {
  using ui::Pass;
  auto& b = bind_;
  const auto porte = [this] {
    return cont_->porte->value().isEmpty() ? emp_.value(emp::InPorte) : cont_->porte->value();
  };
  b.choice(tipo_, emp::InInscrEstabelecimento).onSave([this] { checkInscricao(); });
  // The linked CEI is no binding (stored with "00" before its digits): its exit check is
  // connectRules'.
  b.rule([this] { checkCeiVinculado(); });
  b.text(razao_, emp::NoRazaoEstabelecimento).upper().trimmed().checks([this](Pass) {
    apply(rules::razaoSocial(razao_->text(), tipo_->value(), inscricao()));
  });
  b.text(uso_, emp::TxUsoEstabelecimento).upper().checks([this](Pass) { apply(rules::usoEmpresa(uso_->text())); });
  b.choice(tipoDecl_, emp::InVetuNegEstabelecimento);
  b.choice(atividade_, emp::InAtividadeAnoBase);
  b.digits(dataEnc_, emp::DaEncerramentoAtividade)
      .date()
      .check([this] {
        if (!dataEnc_->digits().isEmpty()) checkEncerramento(true);
      })
      .onSave([this] { checkEncerramento(false); });

  auto* c = cad_;
  b.text(c->logradouro, emp::EdEstabelecimento).upper().checks([this](Pass) {
    apply(rules::logradouro(cad_->logradouro->text()));
  });
  b.number(c->numero, emp::NuEnderecoEstabelecimento).checks([this](Pass) {
    apply(rules::numeroEndereco(cad_->numero->text()));
  });
  b.text(c->complemento, emp::TxComplemEstabelecimento).upper().checks([this](Pass) {
    apply(rules::complemento(cad_->numero->text(), cad_->complemento->text()));
  });
  b.text(c->bairro, emp::NoBairroEstabelecimento).upper().checks([this](Pass) {
    apply(rules::bairro(cad_->bairro->text()));
  });
  b.digits(c->cep, emp::CoCepEstabelecimento).autoMask(kCepMask).checks([this](Pass) {
    apply(rules::cep(cad_->cep->digits()));
  });
  b.digits(c->municipio, emp::CoMunicipio).autoMask(kMunicipioMask).checks([this](Pass) { checkMunicipio(); });
  b.text(c->ddd, emp::NuDDD).trimmed().checks([this](Pass) {
    apply(rules::ddd(cad_->ddd->text(), cad_->municipio->digits()));
  });
  b.text(c->telefone, emp::NuTelefone).trimmed().checks([this](Pass) {
    apply(rules::telefone(cad_->ddd->text(), cad_->telefone->text()));
  });
  b.text(c->email, emp::TxEmailEstabelecimento).lower().trimmed().checks([this](Pass) {
    apply(rules::email(cad_->email->text()));
  });

  auto* e = eco_;
  b.digits(e->cnae, emp::CoCnae2).autoMask(kCnaeMask).check([this] { checkCnae(true); }).onSave([this] {
    checkCnae(false);
  });
  b.digits(e->natureza, emp::CoNaturezaJuridica).check([this] { checkNatureza(true); }).onSave([this] {
    checkNatureza(false);
  });
  b.zeroFilled(e->proprietarios, emp::NuProprietEstabelecimento).checks([this](Pass) { checkProprietarios(); });
  b.zeroFilled(e->mes, emp::MeDataBase).checks([this](Pass) {
    apply(rules::mesDataBase(eco_->mes->text(), tipoDecl_->value()));
  });

  auto* p = cont_;
  b.choice(p->porte, emp::InPorte).keepWhenEmpty().onSave([this, porte] { apply(rules::porte(porte())); });
  b.choice(p->simples, emp::InOptanteSimples).onlyWhenEnabled().onSave([this, porte] {
    if (cont_->simples->isEnabled()) apply(rules::simplesPorte(cont_->simples->value(), porte()));
  });
  b.choice(p->pat, emp::InParticipaPAT).onSave([this] { apply(rules::participaPat(cont_->pat->value())); });
  b.rule([this] { checkPatVinculos(); });
  b.zeroFilled(p->patMaior5, emp::NuVinculoPatMaior5).padded().check([this] { checkPatMaior5(); });
  b.zeroFilled(p->patMenor5, emp::NuVinculoPatMenor5).padded().check([this] { checkPatMenor5(); });
  for (int i = 0; i < 6; ++i) {
    b.zeroFilled(p->percentuais[i], kPercentFields[i])
        .padded()
        .check([this, i] {
          checkPercentual(i);
          if (i < 5) return;
          // The last percentage judges them all and moves on to the union page.
          checkPercentuais();
          moveFocus(sind_->centralizada);
        })
        .onSave([this, i] { checkPercentual(i); });
  }
  b.rule([this] { checkPercentuais(); });

  auto* s = sind_;
  b.choice(s->centralizada, emp::InCentralizada).onSave([this] { checkCentralizada(); });
  b.digits(s->cnpjSindical, emp::CoCNPJSindical).mask(kCnpjMask).checks([this](Pass) {
    checkCnpjEntidade(emp::CoCNPJSindical, QStringLiteral("sindical"));
  });
  b.amount(s->valorSindical, emp::VaGlobalSindical).onSave([this] {
    checkValor(emp::VaGlobalSindical, emp::CoCNPJSindical);
  });
  b.choice(s->sindicalizada, emp::InSindicalizada).onSave([this] { checkSindicalizada(); });
  b.digits(s->cnpjAssociativa, emp::CoCNPJAssociativa).mask(kCnpjMask).checks([this](Pass) {
    checkCnpjEntidade(emp::CoCNPJAssociativa, QStringLiteral("associativa"));
  });
  b.amount(s->valorAssociativa, emp::VaGlobalAssociativa).onSave([this] {
    checkValor(emp::VaGlobalAssociativa, emp::CoCNPJAssociativa);
  });
  // The two values before their entities' CNPJs, as the save pass has always judged them.
  b.amount(s->valorAssistencial, emp::VaGlobalAssistencial).onSave([this] {
    checkValor(emp::VaGlobalAssistencial, emp::CoCNPJAssistencial);
  });
  b.amount(s->valorConfederativa, emp::VaGlobalConfederativa).onSave([this] {
    checkValor(emp::VaGlobalConfederativa, emp::CoCNPJConfederativa);
  });
  b.digits(s->cnpjAssistencial, emp::CoCNPJAssistencial).mask(kCnpjMask).checks([this](Pass) {
    checkCnpjEntidade(emp::CoCNPJAssistencial, QStringLiteral("assistencial"));
  });
  b.digits(s->cnpjConfederativa, emp::CoCNPJConfederativa).mask(kCnpjMask).checks([this](Pass) {
    checkCnpjEntidade(emp::CoCNPJConfederativa, QStringLiteral("confederativa"));
  });
  b.digits(s->cnpjCentralizada, emp::CoCNPJCentralizada)
      .mask(kCnpjMask)
      .check([this] {
        if (sind_->cnpjCentralizada->digits().isEmpty()) return;
        checkCnpjCentralizada();
        checkCentralizada();
      })
      .onSave([this] { checkCnpjCentralizada(); });

  // Reminders and refusals of the whole row.
  b.rule([this] {
    apply(rules::lembreteSimples(eco_->natureza->digits(), sind_->cnpjSindical->digits(),
                                 sind_->cnpjCentralizada->digits(), tipoDecl_->value(), cont_->simples->value()));
  });
  b.rule([this] {
    apply(rules::negativaInscricao(tipoDecl_->value(), tipo_->value(),
                                   app::zerosEsquerda(cei_->digits(), emp::CoCgcVinculado.width).mid(2)));
  });
  attach(bind_);
}

void EstablishmentForm::connectRules() {
  onExit(cei_, [this] { checkCeiVinculado(); });

  // Size and Simples: leaving moves on to the next question that is open.
  auto* porte = cont_->porte;
  auto* simples = cont_->simples;
  auto* pat = cont_->pat;
  onEnter(porte, [this, porte, simples] {
    if (porte->value().isEmpty()) {
      emp_.set(emp::InPorte, QStringLiteral("4"));
      emp_.set(emp::InOptanteSimples, QStringLiteral("2"));
      simples->setEnabled(false);
    }
  });
  connect(porte, &ui::RadioGroup::chosen, this, [this](const QString& v) {
    emp_.set(emp::InPorte, v);
    applySizeRules();
  });
  connect(simples, &ui::RadioGroup::chosen, this, [this](const QString& v) { emp_.set(emp::InOptanteSimples, v); });
  onExit(porte, [this, simples, pat] { moveFocus(simples->isEnabled() ? static_cast<QWidget*>(simples) : pat); });
  onExit(simples, [this, pat] { moveFocus(pat); });

  // PAT: "Sim" opens the panel of counts, anything else closes and empties it.
  onEnter(pat, [this, pat] {
    if (pat->value().isEmpty()) emp_.set(emp::InParticipaPAT, QString());
  });
  connect(pat, &ui::RadioGroup::chosen, this, [this](const QString& v) {
    emp_.set(emp::InParticipaPAT, v);
    if (v != u"1") {
      cont_->patPanel->setEnabled(false);
      cont_->patMaior5->clear();
      cont_->patMenor5->clear();
      for (QLineEdit* p : cont_->percentuais) p->clear();
    }
  });
  onExit(pat, [this] { leavePat(); });

  // Union contributions.
  auto* s = sind_;
  onEnter(s->centralizada, [this, s] {
    if (s->centralizada->value().isEmpty()) emp_.set(emp::InCentralizada, QString());
  });
  connect(s->centralizada, &ui::RadioGroup::chosen, this,
          [this](const QString& v) { emp_.set(emp::InCentralizada, v); });
  onExit(s->centralizada, [this] { leaveCentralizada(); });
  onEnter(s->cnpjCentralizada, [this, s] {
    const QString d = s->cnpjCentralizada->digits();
    if (isCnpj() && d.size() > 8 && d.left(8) == inscricao().left(8)) {
      // The box shows bare digits while focused: what follows the root is selected, once the
      // box has taken the focus (taking it selects everything).
      QTimer::singleShot(0, s->cnpjCentralizada, [s] {
        const int length = int(s->cnpjCentralizada->text().size());
        if (s->cnpjCentralizada->hasFocus()) s->cnpjCentralizada->setSelection(8, length - 8);
      });
    }
  });
  connect(s->sindicalizada, &ui::RadioGroup::chosen, this,
          [this](const QString& v) { emp_.set(emp::InSindicalizada, v); });
  onExit(s->sindicalizada, [this] { leaveSindicalizada(); });
  const std::pair<emp::FieldId, emp::FieldId> amounts[] = {{emp::VaGlobalSindical, emp::CoCNPJSindical},
                                                           {emp::VaGlobalAssociativa, emp::CoCNPJAssociativa},
                                                           {emp::VaGlobalAssistencial, emp::CoCNPJAssistencial},
                                                           {emp::VaGlobalConfederativa, emp::CoCNPJConfederativa}};
  for (const auto& [valor, cnpj] : amounts) {
    auto* box = static_cast<QLineEdit*>(bind_.widget(valor));
    const bool sindical = valor == emp::VaGlobalSindical;
    onExit(box, [this, box, valor, cnpj, sindical] {
      if (!box->text().trimmed().isEmpty() && box->text() != u"0,00") checkValor(valor, cnpj);
      if (sindical) moveFocus(sind_->sindicalizada);
    });
  }

  // Declaration type, activity and closure.
  connect(tipoDecl_, &ui::RadioGroup::chosen, this, [this](const QString& v) { declarationTypeChosen(v); });
  connect(atividade_, &ui::RadioGroup::chosen, this,
          [this](const QString& v) { emp_.set(emp::InAtividadeAnoBase, v); });
  connect(tipo_, &ui::RadioGroup::chosen, this, [this](const QString& v) { emp_.set(emp::InInscrEstabelecimento, v); });
  connect(encerrou_, &QCheckBox::clicked, this, [this](bool checked) { setClosure(checked); });

  // Lookup dialogs.
  connect(cad_->pickMunicipio, &QToolButton::clicked, this, [this] {
    moveFocus(cad_->municipio);
    services().pick(ui::LookupKind::Municipio, cad_->municipio, this);
    if (cad_->municipio->digits().size() == emp::CoMunicipio.width) cad_->municipio->showMasked(kMunicipioMask);
    if (attempt([this] { checkMunicipio(); })) moveFocus(cad_->ddd);
  });
  connect(eco_->pickCnae, &QToolButton::clicked, this, [this] {
    services().pick(ui::LookupKind::Cnae, eco_->cnae, this);
    if (eco_->cnae->digits().size() == emp::CoCnae2.width) eco_->cnae->showMasked(kCnaeMask);
    attempt([this] { checkCnae(true); });
  });
  connect(eco_->pickNatureza, &QToolButton::clicked, this, [this] {
    services().pick(ui::LookupKind::NaturezaJuridica, eco_->natureza, this);
    eco_->natureza->setDigits(eco_->natureza->digits().left(emp::CoNaturezaJuridica.width));
    attempt([this] { checkNatureza(true); });
  });
}

void EstablishmentForm::applySizeRules() {
  const QString porte = cont_->porte->value();
  auto* simples = cont_->simples;
  if (porte == u"1" || porte == u"2") {
    simples->setEnabled(true);
  } else if (porte == u"3") {
    emp_.set(emp::InOptanteSimples, QStringLiteral("2"));
    simples->setValue(QString());
    simples->setEnabled(false);
  } else {
    simples->setEnabled(true);
    simples->setValue(QString());
    emp_.set(emp::InOptanteSimples, QString());
  }
}

void EstablishmentForm::updateAnoBase() { anoBase_->setText(declaration::anoBaseCaption(dataEnc_->digits())); }

void EstablishmentForm::setClosure(bool closes) {
  encerrou_->setChecked(closes);
  if (closes) {
    ui::setEditable(dataEnc_, true);
    emp_.set(emp::InEncerramentoAtividade, QStringLiteral("1"));
  } else {
    emp_.set(emp::InEncerramentoAtividade, QStringLiteral("2"));
    dataEnc_->clear();
    ui::setEditable(dataEnc_, false);
  }
  updateAnoBase();
}

QWidget* EstablishmentForm::checkedPatButton() const {
  if (QRadioButton* b = cont_->pat->checkedButton(); b && cont_->pat->value() == u"2") return b;
  return cont_->pat->button(QStringLiteral("1"));
}

void EstablishmentForm::leavePat() {
  auto* pat = cont_->pat;
  if (pat->value() == u"1") {
    cont_->patPanel->setEnabled(true);
    moveFocus(cont_->patMaior5);
    return;
  }
  if (pat->value().isEmpty()) {
    if (askText(QStringLiteral("A empresa participa do PAT ?"))) {
      emp_.set(emp::InParticipaPAT, QStringLiteral("1"));
      pat->setValue(QStringLiteral("1"));
      cont_->patPanel->setEnabled(true);
      moveFocus(cont_->patMaior5);
      return;
    }
    emp_.set(emp::InParticipaPAT, QStringLiteral("2"));
    pat->setValue(QStringLiteral("2"));
  }
  moveFocus(sind_->centralizada);
}

void EstablishmentForm::leaveCentralizada() {
  auto* s = sind_;
  const QString v = s->centralizada->value();
  if (v == u"2") {
    s->cnpjCentralizada->clear();
    ui::setEditable(s->cnpjCentralizada, false);
    ui::setEditable(s->cnpjSindical, true);
    ui::setEditable(s->valorSindical, true);
    moveFocus(s->cnpjSindical);
    return;
  }
  if (v.isEmpty()) {
    ui::setEditable(s->cnpjCentralizada, true);
    emp_.set(emp::InCentralizada, QString());
    moveFocus(s->cnpjCentralizada);
    return;
  }
  if (const auto aviso = rules::centralizacaoPermitida(tipo_->value(), v); !aviso.codigo.isEmpty()) {
    // The inscription cannot centralise: the answer becomes "Não", and the union CNPJ is next.
    shown(aviso.codigo);
    s->cnpjCentralizada->clear();
    ui::setEditable(s->cnpjCentralizada, false);
    emp_.set(emp::InCentralizada, QStringLiteral("2"));
    s->centralizada->setValue(QStringLiteral("2"));
    stop(s->cnpjSindical);
  }
  ui::setEditable(s->cnpjCentralizada, true);
  s->cnpjSindical->clear();
  ui::setEditable(s->cnpjSindical, false);
  s->valorSindical->setText(QStringLiteral("0,00"));
  emp_.set(emp::VaGlobalSindical, QString(emp::VaGlobalSindical.width, QLatin1Char('0')));
  ui::setEditable(s->valorSindical, false);
  if (isCnpj() && s->cnpjCentralizada->digits().isEmpty()) s->cnpjCentralizada->setDigits(inscricao().left(8));
  moveFocus(s->cnpjCentralizada);
  s->cnpjCentralizada->setCursorPosition(int(s->cnpjCentralizada->text().size()));
}

void EstablishmentForm::leaveSindicalizada() {
  auto* s = sind_;
  const QString v = s->sindicalizada->value();
  if (v == u"2") {
    s->cnpjAssociativa->clear();
    s->valorAssociativa->clear();
    for (QLineEdit* e : {static_cast<QLineEdit*>(s->cnpjAssociativa), s->valorAssociativa}) {
      ui::setEditable(e, false);
      e->setFocusPolicy(Qt::NoFocus);
    }
    moveFocus(s->cnpjAssistencial);
  } else if (v == u"1") {
    for (QLineEdit* e : {static_cast<QLineEdit*>(s->cnpjAssociativa), s->valorAssociativa}) {
      ui::setEditable(e, true);
      e->setFocusPolicy(Qt::StrongFocus);
    }
    moveFocus(s->cnpjAssociativa);
  } else {
    emp_.set(emp::InSindicalizada, QString());
  }
}

void EstablishmentForm::declarationTypeChosen(const QString& value) {
  emp_.set(emp::InVetuNegEstabelecimento, value);
  if (value == u"0") {
    atividade_->setEnabled(false);
  } else {
    atividade_->setEnabled(true);
    if (isCnpj()) {
      const auto v = rules::negativaInscricao(value, tipo_->value(),
                                              app::zerosEsquerda(cei_->digits(), emp::CoCgcVinculado.width).mid(2));
      shown(!v.codigo.isEmpty() ? v.codigo : QStringLiteral("1007"));
    } else {
      shown(QStringLiteral("0133"));
    }
    if (NoEmployeesHint::wanted(services().db)) {
      NoEmployeesHint hint(services().db, this);
      services().exec(hint);
    }
  }
  vinculos_->setEnabled(true);
  moveFocus(tipoDecl_);
}

}  // namespace paveno::entry
