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

#include <utility>

namespace paveno::entry {

using namespace ui::masks;

namespace emp = store::emp;
namespace rules = declaration::establishment;

namespace {

// The save pass judges the owners before the base date, and the two last values before their
// entities' CNPJs and the centralising CNPJ last, as it always has.
constexpr emp::FieldId kEconomicasSaveOrder[] = {emp::CoCnae2, emp::CoNaturezaJuridica, emp::NuProprietEstabelecimento,
                                                 emp::MeDataBase};
// The union page's eleven fields in the order the save pass judges them. The list is handed to
// bindAll for the sind_ page below. It differs from the screen order of kSindicais, where the
// centralising CNPJ comes second and each entity's CNPJ comes before its amount.
constexpr emp::FieldId kSindicaisSaveOrder[] = {
    emp::InCentralizada,     emp::CoCNPJSindical,      emp::VaGlobalSindical,     emp::InSindicalizada,
    emp::CoCNPJAssociativa,  emp::VaGlobalAssociativa, emp::VaGlobalAssistencial, emp::VaGlobalConfederativa,
    emp::CoCNPJAssistencial, emp::CoCNPJConfederativa, emp::CoCNPJCentralizada};
// Each contribution's amount and the CNPJ of the entity that received it.
constexpr std::pair<emp::FieldId, emp::FieldId> kValues[] = {{emp::VaGlobalSindical, emp::CoCNPJSindical},
                                                             {emp::VaGlobalAssociativa, emp::CoCNPJAssociativa},
                                                             {emp::VaGlobalAssistencial, emp::CoCNPJAssistencial},
                                                             {emp::VaGlobalConfederativa, emp::CoCNPJConfederativa}};

}  // namespace

// The bindings in the order of the save pass ("&Ok" and "&Vínculos"): each field's save check on
// its line, and the checks of several fields as rules in their place.
void EstablishmentForm::declareBindings() {
  using ui::Pass;
  auto& b = bind_;
  // The size to judge is the checked button's value, or, when no button is checked, what emp_
  // holds for InPorte. Entering the size group with nothing chosen stores "4" there
  // (connectRules), so an unanswered size is judged as "4" and not as empty.
  const auto porte = [this] {
    return cont_->porte->value().isEmpty() ? emp_.value(emp::InPorte) : cont_->porte->value();
  };
  // The inscription type is stored in emp_ the moment a button is chosen (connectRules). The save
  // pass then judges it through checkInscricao.
  b.choice(tipo_, emp::InInscrEstabelecimento).onSave([this] { checkInscricao(); });
  // The linked CEI is no binding (stored with "00" before its digits): its exit check is
  // connectRules'.
  b.rule([this] { checkCeiVinculado(); });
  // The company-name rule takes the inscription type and number as well as the name. So changing
  // the type or the number can change the verdict on a name that was not touched.
  b.text(razao_, emp::NoRazaoEstabelecimento).upper().trimmed().checks([this](Pass) {
    apply(rules::razaoSocial(razao_->text(), tipo_->value(), inscricao()));
  });
  b.text(uso_, emp::TxUsoEstabelecimento).upper().checks([this](Pass) { apply(rules::usoEmpresa(uso_->text())); });
  // Neither choice has a check of its own here. The declaration type is judged by the month rule
  // and by the negativaInscricao rule at the end; the activity only follows what
  // declarationTypeChosen enables.
  b.choice(tipoDecl_, emp::InVetuNegEstabelecimento);
  b.choice(atividade_, emp::InAtividadeAnoBase);
  // The exit check runs only when the box holds digits, so tabbing through an empty closure date
  // raises nothing. The save check runs with leaving false, which makes checkEncerramento skip its
  // question about a closure in the following year.
  b.digits(dataEnc_, emp::DaEncerramentoAtividade)
      .date()
      .check([this] {
        if (!dataEnc_->digits().isEmpty()) checkEncerramento(true);
      })
      .onSave([this] { checkEncerramento(false); });

  // The pages' fields, each page bound from its placement list: in the order they are typed,
  // except where the save pass has always judged them otherwise.
  cad_->fields.bindAll(b);
  eco_->fields.bindAll(b, kEconomicasSaveOrder);
  cont_->fields.bindAll(b);
  sind_->fields.bindAll(b, kSindicaisSaveOrder);

  // From here each check is attached by field id to a box that bindAll has already bound. These
  // checks read the page's boxes, not the stored row, so they judge what is on screen at that
  // moment.
  b.at(emp::EdEstabelecimento).checks([this](Pass) { apply(rules::logradouro(cad_->logradouro->text())); });
  b.at(emp::NuEnderecoEstabelecimento).checks([this](Pass) { apply(rules::numeroEndereco(cad_->numero->text())); });
  // The complement rule also takes the street number, so a complement is judged against whatever
  // the number box holds at the time.
  b.at(emp::TxComplemEstabelecimento).checks([this](Pass) {
    apply(rules::complemento(cad_->numero->text(), cad_->complemento->text()));
  });
  b.at(emp::NoBairroEstabelecimento).checks([this](Pass) { apply(rules::bairro(cad_->bairro->text())); });
  b.at(emp::CoCepEstabelecimento).checks([this](Pass) { apply(rules::cep(cad_->cep->digits())); });
  // The municipality code is judged through checkMunicipio, which looks it up together with the
  // CEP.
  b.at(emp::CoMunicipio).checks([this](Pass) { checkMunicipio(); });
  // The DDD rule also receives the municipality digits. A DDD that passed can therefore be refused
  // after the municipality changes.
  b.at(emp::NuDDD).checks([this](Pass) { apply(rules::ddd(cad_->ddd->text(), cad_->municipio->digits())); });
  b.at(emp::NuTelefone).checks([this](Pass) { apply(rules::telefone(cad_->ddd->text(), cad_->telefone->text())); });
  b.at(emp::TxEmailEstabelecimento).checks([this](Pass) { apply(rules::email(cad_->email->text())); });

  // Leaving the box calls checkCnae(true), which also shows a notice when the result for the code
  // against the company name is "0363". The save pass calls it with false and skips that notice.
  b.at(emp::CoCnae2).check([this] { checkCnae(true); }).onSave([this] { checkCnae(false); });
  // The same split as for the CNAE: leaving the box shows the natureza-against-name notice when
  // its result is not "0000"; saving does not show it.
  b.at(emp::CoNaturezaJuridica).check([this] { checkNatureza(true); }).onSave([this] { checkNatureza(false); });
  b.at(emp::NuProprietEstabelecimento).checks([this](Pass) { checkProprietarios(); });
  // The month rule takes the declaration type, so the same month can pass with one type and be
  // refused with the other.
  b.at(emp::MeDataBase).checks([this](Pass) { apply(rules::mesDataBase(eco_->mes->text(), tipoDecl_->value())); });

  // The size is judged through porte(), so a size never chosen on screen is judged by the value
  // stored in emp_.
  b.at(emp::InPorte).keepWhenEmpty().onSave([this, porte] { apply(rules::porte(porte())); });
  // The Simples answer is judged only while its group is enabled. Size "3" disables the group and
  // stores "2" (applySizeRules), so that stored answer is never judged against the size.
  b.at(emp::InOptanteSimples).onlyWhenEnabled().onSave([this, porte] {
    if (cont_->simples->isEnabled()) apply(rules::simplesPorte(cont_->simples->value(), porte()));
  });
  b.at(emp::InParticipaPAT).onSave([this] { apply(rules::participaPat(cont_->pat->value())); });
  // After the PAT answer's own save check, this rule judges the two worker counts together with
  // the answer through checkPatVinculos.
  b.ruleAfter(emp::InParticipaPAT, [this] { checkPatVinculos(); });
  b.at(emp::NuVinculoPatMaior5).check([this] { checkPatMaior5(); });
  b.at(emp::NuVinculoPatMenor5).check([this] { checkPatMenor5(); });
  // Each of the six percentages is checked alone on exit and on save. Only leaving the sixth (i ==
  // 5) also judges the whole set and moves on, so tabbing through boxes 0 to 4 reports only single
  // values.
  for (int i = 0; i < 6; ++i) {
    b.at(kPercentFields[i])
        .check([this, i] {
          checkPercentual(i);
          if (i < 5) return;
          // The last percentage judges them all and moves on to the union page.
          checkPercentuais();
          // After the set has been judged, focus moves on from the last percentage's place in the
          // page's route.
          moveOn(cont_->fields, kPercentFields[5]);
        })
        .onSave([this, i] { checkPercentual(i); });
  }
  // On save the whole set is judged once, after the sixth percentage's own check, not once per
  // box.
  b.ruleAfter(kPercentFields[5], [this] { checkPercentuais(); });

  b.at(emp::InCentralizada).onSave([this] { checkCentralizada(); });
  // Each entity's CNPJ field with the kind text that checkCnpjEntidade receives alongside it.
  const std::pair<emp::FieldId, const char*> entities[] = {{emp::CoCNPJSindical, "sindical"},
                                                           {emp::CoCNPJAssociativa, "associativa"},
                                                           {emp::CoCNPJAssistencial, "assistencial"},
                                                           {emp::CoCNPJConfederativa, "confederativa"}};
  for (const auto& [cnpj, kind] : entities) {
    b.at(cnpj).checks([this, cnpj, kind](Pass) { checkCnpjEntidade(cnpj, QString::fromLatin1(kind)); });
  }
  // Each amount is judged on save together with its entity's CNPJ field, so checkValor sees both
  // the amount and whether a CNPJ was given.
  for (const auto& [valor, cnpj] : kValues) {
    b.at(valor).onSave([this, valor, cnpj] { checkValor(valor, cnpj); });
  }
  b.at(emp::InSindicalizada).onSave([this] { checkSindicalizada(); });
  // Leaving the centralising CNPJ empty raises nothing. With digits, the CNPJ is judged first and
  // then the centralisation answer again, because a CNPJ being present or absent changes which
  // answer passes.
  b.at(emp::CoCNPJCentralizada)
      .check([this] {
        if (sind_->cnpjCentralizada->digits().isEmpty()) return;
        checkCnpjCentralizada();
        checkCentralizada();
      })
      .onSave([this] { checkCnpjCentralizada(); });

  // Reminders and refusals of the whole row.
  b.rule([this] {
    // The Simples reminder reads values from the economic, size and union pages and from the
    // declaration type, so it runs as a rule of the whole row after the fields' own checks.
    apply(rules::lembreteSimples(eco_->natureza->digits(), sind_->cnpjSindical->digits(),
                                 sind_->cnpjCentralizada->digits(), tipoDecl_->value(), cont_->simples->value()));
  });
  b.rule([this] {
    // The linked CEI is padded with zeros to the stored field's width and its first two characters
    // are dropped. With a width of 14, the digits 123 become 000000000123.
    apply(rules::negativaInscricao(tipoDecl_->value(), tipo_->value(),
                                   app::zerosEsquerda(cei_->digits(), emp::CoCgcVinculado.width).mid(2)));
  });
  attach(bind_);
}

// Wires what the bindings do not cover. Each radio choice is stored in emp_ the moment it is made,
// dependent boxes are opened or shut, and focus is routed when a question is left.
void EstablishmentForm::connectRules() {
  onExit(cei_, [this] { checkCeiVinculado(); });

  // Size and Simples: leaving moves on to the next question that is open.
  auto* porte = cont_->porte;
  auto* simples = cont_->simples;
  auto* pat = cont_->pat;
  // Entering the size with nothing chosen stores size "4" and Simples "2" in emp_ and disables the
  // Simples group. Choosing a size later replaces the stored size and reruns applySizeRules.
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
  onExit(porte, [this] { moveOn(cont_->fields, emp::InPorte); });  // past the Simples the size shut
  onExit(simples, [this] { moveOn(cont_->fields, emp::InOptanteSimples); });

  // PAT: "Sim" opens the panel of counts, anything else closes and empties it.
  onEnter(pat, [this, pat] {
    // Entering an unanswered PAT question empties the stored answer, so emp_ matches the blank
    // group until leavePat settles it.
    if (pat->value().isEmpty()) emp_.set(emp::InParticipaPAT, QString());
  });
  connect(pat, &ui::RadioGroup::chosen, this, [this](const QString& v) {
    emp_.set(emp::InParticipaPAT, v);
    // Any choice other than "1" disables the count panel and clears both counts and all six
    // percentages. Nothing typed earlier stays behind for a company outside PAT.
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
    // Entering an unanswered centralisation question empties its stored answer, as for PAT.
    if (s->centralizada->value().isEmpty()) emp_.set(emp::InCentralizada, QString());
  });
  connect(s->centralizada, &ui::RadioGroup::chosen, this,
          [this](const QString& v) { emp_.set(emp::InCentralizada, v); });
  onExit(s->centralizada, [this] { leaveCentralizada(); });
  onEnter(s->cnpjCentralizada, [this, s] {
    const QString d = s->cnpjCentralizada->digits();
    // The box is adjusted only for a CNPJ inscription whose centralising CNPJ has at least eight
    // digits starting with the inscription's eight-digit root. Any other box keeps the default
    // focus behaviour.
    if (!isCnpj() || d.size() < 8 || d.left(8) != inscricao().left(8)) return;
    // The box shows bare digits while focused, and taking the focus selects everything: once it
    // has, what follows the root is selected, ready for another branch; the root alone (put
    // there by "Sim") keeps the cursor after it, so that what is typed follows the root instead
    // of replacing it.
    QTimer::singleShot(0, s->cnpjCentralizada, [s] {
      auto* box = s->cnpjCentralizada;
      // If focus left before the deferred call ran, nothing is selected, so a box the person has
      // already left is not changed.
      if (!box->hasFocus()) return;
      const int length = int(box->text().size());
      // For example, a full fourteen-digit CNPJ gives length 14 and selects six characters from
      // position 8. The root alone gives length 8 and only places the cursor at 8.
      if (length > 8) {
        box->setSelection(8, length - 8);
      } else {
        ui::EntryRule::placeCursor(box, length);
      }
    });
  });
  connect(s->sindicalizada, &ui::RadioGroup::chosen, this,
          [this](const QString& v) { emp_.set(emp::InSindicalizada, v); });
  // Leaving the affiliation question opens or shuts the associativa CNPJ and amount
  // (leaveSindicalizada).
  onExit(s->sindicalizada, [this] { leaveSindicalizada(); });
  // For each amount box, found by its field id among the bindings: leaving a blank or "0,00" box
  // skips checkValor, and any other text is judged with its entity's CNPJ. The union
  // contribution's box moves on either way.
  for (const auto& [valor, cnpj] : kValues) {
    auto* box = static_cast<QLineEdit*>(bind_.widget(valor));
    const bool sindical = valor == emp::VaGlobalSindical;
    onExit(box, [this, box, valor, cnpj, sindical] {
      if (!box->text().trimmed().isEmpty() && box->text() != u"0,00") checkValor(valor, cnpj);
      if (sindical) moveOn(sind_->fields, emp::VaGlobalSindical);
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
    // The lookup fills the municipality box. A code of full width is then shown through the mask,
    // and focus moves on only when attempt reports that checkMunicipio passed.
    moveFocus(cad_->municipio);
    services().pick(ui::LookupKind::Municipio, cad_->municipio, this);
    if (cad_->municipio->digits().size() == emp::CoMunicipio.width) cad_->municipio->showMasked(kMunicipioMask);
    if (attempt([this] { checkMunicipio(); })) moveOn(cad_->fields, emp::CoMunicipio);
  });
  connect(eco_->pickCnae, &QToolButton::clicked, this, [this] {
    services().pick(ui::LookupKind::Cnae, eco_->cnae, this);
    if (eco_->cnae->digits().size() == emp::CoCnae2.width) eco_->cnae->showMasked(kCnaeMask);
    // After a CNAE lookup the code is judged as on leaving, so the name notice can appear; focus
    // stays where it is.
    attempt([this] { checkCnae(true); });
  });
  connect(eco_->pickNatureza, &QToolButton::clicked, this, [this] {
    services().pick(ui::LookupKind::NaturezaJuridica, eco_->natureza, this);
    // The chosen natureza is cut to the field's width before it is judged.
    eco_->natureza->setDigits(eco_->natureza->digits().left(emp::CoNaturezaJuridica.width));
    attempt([this] { checkNatureza(true); });
  });
}

// Opens or shuts the Simples question by size. "1" or "2" enables it and keeps the current answer.
// "3" stores Simples "2", clears the buttons and disables them. Any other value, empty included,
// enables the group and clears both the buttons and the stored answer.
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

// The base-year caption is recomputed from the closure date digits, so clearing the date also
// changes the caption.
void EstablishmentForm::updateAnoBase() { anoBase_->setText(declaration::anoBaseCaption(dataEnc_->digits())); }

// Checks or unchecks the box to match, so calls from code keep the box, the stored indicator and
// the date in step. Unticking empties the date before the caption is recomputed.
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

// Where a PAT refusal puts the focus: the checked button when the answer is "2". Otherwise,
// including when nothing is checked, it goes to the "1" button.
QWidget* EstablishmentForm::checkedPatButton() const {
  if (QRadioButton* b = cont_->pat->checkedButton(); b && cont_->pat->value() == u"2") return b;
  return cont_->pat->button(QStringLiteral("1"));
}

void EstablishmentForm::leavePat() {
  auto* pat = cont_->pat;
  // The answer opens or shuts the counts, and the route goes on to them or past them.
  if (pat->value() == u"1") {
    cont_->patPanel->setEnabled(true);
    moveOn(cont_->fields, emp::InParticipaPAT);
    return;
  }
  // An unanswered PAT question is asked as a yes/no. Yes stores and checks "1", opens the panel
  // and moves on into it. No stores and checks "2". An answer already "2" moves on directly.
  if (pat->value().isEmpty()) {
    if (askText(QStringLiteral("A empresa participa do PAT ?"))) {
      emp_.set(emp::InParticipaPAT, QStringLiteral("1"));
      pat->setValue(QStringLiteral("1"));
      cont_->patPanel->setEnabled(true);
      moveOn(cont_->fields, emp::InParticipaPAT);
      return;
    }
    emp_.set(emp::InParticipaPAT, QStringLiteral("2"));
    pat->setValue(QStringLiteral("2"));
  }
  moveOn(cont_->fields, emp::InParticipaPAT);
}

// Sets the union boxes by the centralisation answer. "2" shuts the centralising CNPJ and opens the
// union contribution's CNPJ and amount. No answer leaves the centralising box open. Any other
// answer is first put to centralizacaoPermitida.
void EstablishmentForm::leaveCentralizada() {
  auto* s = sind_;
  const QString v = s->centralizada->value();
  if (v == u"2") {
    s->cnpjCentralizada->clear();
    ui::setEditable(s->cnpjCentralizada, false);
    ui::setEditable(s->cnpjSindical, true);
    ui::setEditable(s->valorSindical, true);
    moveOn(s->fields, emp::InCentralizada);
    return;
  }
  if (v.isEmpty()) {
    ui::setEditable(s->cnpjCentralizada, true);
    emp_.set(emp::InCentralizada, QString());
    moveOn(s->fields, emp::InCentralizada);
    return;
  }
  // An empty code from centralizacaoPermitida means the inscription may centralise. A non-empty
  // code is shown and the answer is turned into "2".
  if (const auto aviso = rules::centralizacaoPermitida(tipo_->value(), v); !aviso.codigo.isEmpty()) {
    // The inscription cannot centralise: the answer becomes "Não", and the union CNPJ is next.
    shown(aviso.codigo);
    s->cnpjCentralizada->clear();
    ui::setEditable(s->cnpjCentralizada, false);
    emp_.set(emp::InCentralizada, QStringLiteral("2"));
    s->centralizada->setValue(QStringLiteral("2"));
    stop(s->cnpjSindical);
  }
  // From here the answer is taken as centralised. The union contribution's CNPJ is emptied and
  // shut, and its amount is shown as "0,00" and stored as zeros to the field's width.
  ui::setEditable(s->cnpjCentralizada, true);
  s->cnpjSindical->clear();
  ui::setEditable(s->cnpjSindical, false);
  s->valorSindical->setText(QStringLiteral("0,00"));
  emp_.set(emp::VaGlobalSindical, QString(emp::VaGlobalSindical.width, QLatin1Char('0')));
  ui::setEditable(s->valorSindical, false);
  // An empty centralising box is given the inscription's root. For example, inscription
  // 12345678000190 puts 12345678 in the box.
  if (isCnpj() && s->cnpjCentralizada->digits().isEmpty()) s->cnpjCentralizada->setDigits(inscricao().left(8));
  moveOn(s->fields, emp::InCentralizada);
  // What is typed goes after the root: the box is not selected whole, however it was reached.
  ui::EntryRule::placeCursor(s->cnpjCentralizada, int(s->cnpjCentralizada->text().size()));
}

// "2" empties the associativa CNPJ and amount, shuts them and sets NoFocus so Tab skips them. "1"
// reopens them for Tab. Without an answer only the stored value is cleared and focus does not move
// on.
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
    moveOn(s->fields, emp::InSindicalizada);
  } else if (v == u"1") {
    for (QLineEdit* e : {static_cast<QLineEdit*>(s->cnpjAssociativa), s->valorAssociativa}) {
      ui::setEditable(e, true);
      e->setFocusPolicy(Qt::StrongFocus);
    }
    moveOn(s->fields, emp::InSindicalizada);
  } else {
    emp_.set(emp::InSindicalizada, QString());
  }
}

// Stores the type at once. "0" disables the activity question. Any other value keeps the activity
// enabled, shows a notice and may open NoEmployeesHint. In every case Vínculos is enabled and
// focus returns to the type group.
void EstablishmentForm::declarationTypeChosen(const QString& value) {
  emp_.set(emp::InVetuNegEstabelecimento, value);
  if (value == u"0") {
    atividade_->setEnabled(false);
  } else {
    atividade_->setEnabled(true);
    if (isCnpj()) {
      const auto v = rules::negativaInscricao(value, tipo_->value(),
                                              app::zerosEsquerda(cei_->digits(), emp::CoCgcVinculado.width).mid(2));
      // The code from negativaInscricao is shown when it is non-empty; otherwise "1007" is shown.
      shown(!v.codigo.isEmpty() ? v.codigo : QStringLiteral("1007"));
    } else {
      shown(QStringLiteral("0133"));
    }
    // The hint dialog opens only when NoEmployeesHint::wanted says so for this database.
    if (NoEmployeesHint::wanted(services().db)) {
      NoEmployeesHint hint(services().db, this);
      services().exec(hint);
    }
  }
  vinculos_->setEnabled(true);
  moveFocus(tipoDecl_);
}

}  // namespace paveno::entry
