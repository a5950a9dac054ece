/*
 * Creates the row of a new establishment for the base year from its inscription type and number,
 * prefix, linked CEI, company name, internal note, declaration type and activity flag. Each box is
 * judged when the focus leaves it. The binding list in the constructor runs the same judgements
 * again, in its order, when Ok starts the save pass. Leaving the prefix looks up the key and the
 * inscription in the store, and may take over an existing row of the same inscription, which runs
 * the save pass without the key rule and saves at once. save() fills emp_ from the boxes, adds the
 * inscription and the linked CEI padded to their widths, inserts the row, records its key and
 * accepts the dialog.
 */
#include "entry/newdeclaration.h"

#include "base/format.h"
#include "base/sharedvalues.h"
#include "declaration/newdeclaration.h"
#include "entry/smallboxes.h"
#include "ui/masks.h"
#include "validation/address.h"
#include "validation/checkdigits.h"
#include "validation/establishment.h"
#include "validation/identifiers.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace paveno::entry {

using namespace ui::masks;

using namespace paveno::validation;

namespace {
// This screen shows a CEI grouped as the registration card prints it.
const QString kCeiCartaoMask = QStringLiteral("99.999.999.999-9");
}  // namespace

NewDeclarationDialog::NewDeclarationDialog(const ui::EntryServices& services, QWidget* parent)
    : FormDialog(services, parent), emp_(declaration::newEstablishmentRow(app::kAnoBaseTexto)) {
  setWindowTitle(QStringLiteral("Paveno - Nova Declaração"));
  auto* ano = new QLabel(QStringLiteral("Declaração Ano-Base ") + app::kAnoBaseTexto, this);
  QFont f = ano->font();
  f.setBold(true);
  ano->setFont(f);

  tipo_ = new ui::RadioGroup(QStringLiteral("Tipo de Inscrição"), Qt::Horizontal, this);
  tipo_->addOption(QStringLiteral("CNPJ"), QStringLiteral("1"));
  tipo_->addOption(QStringLiteral("CEI"), QStringLiteral("3"));
  // The number box takes the full stored width, so it accepts a 14-digit CNPJ or a 12-digit CEI
  // without its "00"; inscricao() adds the prefix back.
  numero_ = new ui::MaskedEdit(store::emp::CoCgcCeiEstabelecimento.width, this);
  numero_->setObjectName(store::emp::CoCgcCeiEstabelecimento.text());
  // These boxes are bound to no field; their help topics are still their fields' own (HELP).
  numero_->setProperty("helpContext", store::fieldNotes(store::emp::CoCgcCeiEstabelecimento).help);
  prefixo_ = new QLineEdit(this);
  prefixo_->setToolTip(QStringLiteral("Informe prefixos diferentes para agrupar informações."));
  // The linked CEI is stored with "00" before its 12 digits.
  cei_ = new ui::MaskedEdit(store::emp::CoCgcVinculado.width - 2, this);
  cei_->setObjectName(store::emp::CoCgcVinculado.text());
  cei_->setProperty("helpContext", store::fieldNotes(store::emp::CoCgcVinculado).help);
  ceiLabel_ = new QLabel(QStringLiteral("CEI Vinculado"), this);
  razao_ = new QLineEdit(this);
  uso_ = new QLineEdit(this);
  tipoDecl_ = new ui::RadioGroup(QStringLiteral("Tipo de Declaração"), Qt::Horizontal, this);
  tipoDecl_->addOption(QStringLiteral("Com Empregados"), QStringLiteral("0"));
  tipoDecl_->addOption(QStringLiteral("Sem Empregados"), QStringLiteral("1"));
  atividade_ = new ui::RadioGroup(QStringLiteral("Estabelecimento/entidade exerceu atividade no ano-base?"),
                                  Qt::Horizontal, this);
  atividade_->addOption(QStringLiteral("Sim"), QStringLiteral("1"));
  atividade_->addOption(QStringLiteral("Não"), QStringLiteral("2"));
  // The fields stored as typed; the inscription and the linked CEI are stored by save(). In the
  // order of the save pass, each with its save check; the inscription's number, the key and the
  // linked CEI are rules in their place.
  namespace emp = store::emp;
  // Binding order is save-pass order: type, inscription rule, declaration type, prefix, key rule,
  // linked CEI rule, company name, note, activity.
  bind_.choice(tipo_, emp::InInscrEstabelecimento).onSave([this] { checkTipo(); });
  bind_.rule([this] { checkInscricao(); });
  bind_.choice(tipoDecl_, emp::InVetuNegEstabelecimento).onSave([this] { checkTipoDeclaracao(); });
  bind_.text(prefixo_, emp::NuPrefixoEstabelecimento).upper().onSave([this] { checkPrefixo(); });
  // A key already present would break the insert: the same answer as on leaving the prefix, for
  // a prefix that was never left ("&Ok" only; a taken-over row keeps its key).
  bind_.rule([this] {
    if (checkKey_) checkChave();
  });
  bind_.rule([this] { checkCeiVinculado(); });
  bind_.text(razao_, emp::NoRazaoEstabelecimento).upper().trimmed().onSave([this] { checkRazao(); });
  bind_.text(uso_, emp::TxUsoEstabelecimento).upper().onSave([this] { checkUso(); });
  bind_.choice(atividade_, emp::InAtividadeAnoBase);
  ok_ = new QPushButton(QStringLiteral("&Ok"), this);
  cancel_ = new QPushButton(QStringLiteral("&Cancelar"), this);

  auto* identificacao = new QFormLayout;
  identificacao->addRow(tipo_);
  identificacao->addRow(QStringLiteral("Número"), numero_);
  identificacao->addRow(QStringLiteral("Prefixo"), prefixo_);
  identificacao->addRow(ceiLabel_, cei_);
  identificacao->addRow(QStringLiteral("Razão Social "), razao_);
  identificacao->addRow(QStringLiteral("Identificação para uso exclusivo da empresa"), uso_);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(ok_);
  buttons->addWidget(cancel_);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(ano);
  layout->addLayout(identificacao);
  layout->addWidget(tipoDecl_);
  layout->addWidget(atividade_);
  layout->addLayout(buttons);
  resize(880, 420);

  // The starting values come from the row newEstablishmentRow built, not from the radio groups'
  // own defaults.
  tipoDecl_->setValue(emp_.value(store::emp::InVetuNegEstabelecimento));
  atividade_->setValue(emp_.value(store::emp::InAtividadeAnoBase));
  // Activity is asked only for a declaration without employees; declarationTypeChosen and takeOver
  // switch it on for "1".
  atividade_->setEnabled(false);
  // No inscription has been judged yet, so the linked CEI stays empty and off until checkInscricao
  // accepts a 14-digit CNPJ.
  setCeiEnabled(false, false);

  setGuards({cancel_, tipoDecl_});
  onExit(numero_, [this] {
    // An empty number is not judged on exit, so the person can leave it and come back; the save
    // pass still judges it.
    if (numero_->digits().isEmpty()) return;
    checkTipo();
    checkInscricao();
  });
  onExit(prefixo_, [this] {
    checkPrefixo();
    checkExistencia();
  });
  onExit(cei_, [this] {
    if (!cei_->digits().isEmpty()) checkCeiVinculado();
    // Unless the person clicked a particular box, focus goes on to the company name.
    if (!exitToAChosenPlace()) moveFocus(razao_);
  });
  // Registered to run even when focus moves to a guard, so the help note 3625 is shown on every
  // exit; the name check itself is skipped for guards.
  onExitEvenToGuards(razao_, [this] {
    if (!exitToGuard() && !razao_->text().trimmed().isEmpty()) {
      const QString codigo =
          CriticaRazaoSocial(razao_->text().trimmed(), tipo_->value() == u"1" ? inscricao() : QString());
      // Code 0053 is a refusal that concerns the CNPJ, so the focus goes back to the number rather
      // than the name.
      if (codigo != u"0000") refuse(codigo, codigo == u"0053" ? static_cast<QWidget*>(numero_) : razao_);
    }
    shown(QStringLiteral("3625"));
    // On to the company's own note, unless the person went elsewhere (back to the inscription).
    if (exitToGuard() || !exitToAChosenPlace()) moveFocus(uso_);
  });
  onExit(uso_, [this] { checkUso(); });
  connect(tipoDecl_, &ui::RadioGroup::chosen, this, [this](const QString& v) { declarationTypeChosen(v); });
  connect(atividade_, &ui::RadioGroup::chosen, this,
          [this](const QString& v) { emp_.set(store::emp::InAtividadeAnoBase, v); });
  connect(ok_, &QPushButton::clicked, this, [this] { ok(); });
  connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
}

void NewDeclarationDialog::showEvent(QShowEvent* event) {
  FormDialog::showEvent(event);
  moveFocus(tipo_->firstButton());
}

// A CEI is typed as 12 digits and stored as 14: "123456789012" becomes "00123456789012". A
// 14-digit CNPJ, and any other length, is returned as typed.
QString NewDeclarationDialog::inscricao() const {
  const QString d = numero_->digits();
  return d.size() == 12 ? QStringLiteral("00") + d : d;
}

void NewDeclarationDialog::setCeiEnabled(bool enabled, bool grey) {
  // Turning the box off also empties it, so a CEI typed under a CNPJ does not outlive a change to
  // CEI.
  if (!enabled) cei_->clear();
  cei_->setEnabled(enabled);
  ui::setEditable(cei_, enabled);
  if (!enabled && !grey) {
    // Disabled without the explicit grey: the look of a disabled box.
    cei_->setPalette(QPalette());
  }
  ceiLabel_->setEnabled(enabled);
}

void NewDeclarationDialog::checkTipo() {
  if (tipo_->value().isEmpty()) refuse(QStringLiteral("0050"), tipo_->firstButton());
}

void NewDeclarationDialog::checkInscricao() {
  const QString d = numero_->digits();
  const QString p = inscricao();
  const QString tipo = tipo_->value();
  // The type must agree with the number before the number's own code is read; a refusal here
  // points at the type group.
  require(CriticaInscricaoTipo(p, tipo), tipo_);
  const QString codigo = CriticaInscricao(p);
  const auto mask = [&](const QString& kind) {
    numero_->showText(kind == u"1" ? ui::MaskedEdit::applyPattern(p, kCnpjMask)
                                   : ui::MaskedEdit::applyPattern(p.mid(2), kCeiCartaoMask));
  };
  // 0051 and 0052 answer CNPJ and CEI, and each length is checked against the answer: 0051 with 12
  // digits refuses with 1003.
  if (codigo == u"0051") {
    if (d.size() != 14) {
      setCeiEnabled(false, false);
      refuse(QStringLiteral("1003"), numero_);
    }
    setCeiEnabled(true, false);
    mask(QStringLiteral("1"));
  } else if (codigo == u"0052") {
    if (d.size() != 12) {
      setCeiEnabled(false, false);
      refuse(QStringLiteral("1004"), numero_);
    }
    setCeiEnabled(false, true);
    mask(QStringLiteral("3"));
  } else if (codigo == u"0050") {
    // 0050 settles nothing by itself, so the length decides: 14 digits turn the linked CEI on, and
    // any other length leaves it off and greyed.
    setCeiEnabled(d.size() == 14, d.size() != 14);
    mask(tipo);
  } else {
    setCeiEnabled(false, false);
    refuse(codigo, numero_);
  }
}

void NewDeclarationDialog::checkTipoDeclaracao() {
  require(CriticaInscricaoTipo(inscricao(), tipo_->value()), numero_);
  const QString cei = QStringLiteral("00") + cei_->digits();
  // The declaration type is judged together with the inscription type and the linked CEI's 12
  // digits.
  require(CriticaNegativaInscricao(tipoDecl_->value(), tipo_->value(), cei.mid(2)), tipoDecl_);
}

void NewDeclarationDialog::checkPrefixo() {
  if (prefixo_->text().trimmed().isEmpty()) {
    // An empty prefix stands for "00" and needs no further check.
    prefixo_->setText(QStringLiteral("00"));
    return;
  }
  require(CriticaPrefixo(prefixo_->text()), prefixo_);
}

void NewDeclarationDialog::checkExistencia() {
  const QString p = inscricao();
  const QString prefixo = prefixo_->text();
  // Nothing can be looked up until both parts of the key are known.
  if (p.isEmpty() || prefixo.isEmpty()) return;
  const QString tipo = tipo_->value();
  const QString anBase = emp_.value(store::emp::AnBase);
  // The exact key is judged first; a row already present with this key stops here before the
  // inscription lookup.
  checkChave();
  const auto outro = store::firstWithInscription(services().db, anBase, p);
  if (!outro) return;
  // A row with this inscription under another type cannot be taken over; the refusal 1003 is
  // skipped when the number alone gave 0050, and the exit stops on the prefix in both cases.
  if (outro->value(store::emp::InInscrEstabelecimento) != tipo) {
    if (CriticaInscricao(p) != u"0050") refuse(QStringLiteral("1003"), prefixo_);
    stop(prefixo_);
  }
  // Taking over needs the person's consent to 1001; declining stops without saving.
  if (!confirmed(QStringLiteral("1001"))) stop();
  takeOver(*outro);
}

void NewDeclarationDialog::checkChave() {
  const QString p = inscricao();
  const auto existente =
      store::typeOfEstablishment(services().db, {emp_.value(store::emp::AnBase), p, prefixo_->text()});
  if (!existente) return;
  // The same key under the same type gives 1000; under another type, 1009 when the number alone
  // was 0050. In every case the exit stops on the prefix.
  if (*existente == tipo_->value()) refuse(QStringLiteral("1000"), prefixo_);
  if (CriticaInscricao(p) == u"0050") refuse(QStringLiteral("1009"), prefixo_);
  stop(prefixo_);
}

void NewDeclarationDialog::checkCeiVinculado() {
  const QString d = cei_->digits();
  // An empty or all-zero linked CEI counts as none and is not judged.
  if (d.isEmpty() || SoZeros(d)) return;
  // A 14-digit entry is kept and 12 digits get "00", so both checks see a 14-digit value.
  const QString v = d.size() == 14 ? d : QStringLiteral("00") + d;
  require(CriticaCeiVinculado(v), cei_);
  require(CriticaCeiVinculadoTipo(tipo_->value(), v), cei_);
  cei_->showText(ui::MaskedEdit::applyPattern(v.mid(2), kCeiCartaoMask));
  require(CriticaNegativaInscricao(tipoDecl_->value(), tipo_->value(), v.mid(2)), tipoDecl_);
}

void NewDeclarationDialog::checkRazao() {
  require(CriticaRazaoSocial(razao_->text().trimmed(), tipo_->value() == u"1" ? inscricao() : QString()), razao_);
}

void NewDeclarationDialog::checkUso() { require(CriticaUsoEmpresa(uso_->text()), uso_); }

void NewDeclarationDialog::declarationTypeChosen(const QString& value) {
  emp_.set(store::emp::InVetuNegEstabelecimento, value);
  // "1" is "Sem Empregados": the hint is shown only when the store wants it, and the activity
  // question opens.
  if (value == u"1") {
    if (NoEmployeesHint::wanted(services().db)) {
      NoEmployeesHint hint(services().db, this);
      services().exec(hint);
    }
    atividade_->setEnabled(true);
  } else {
    atividade_->setEnabled(false);
  }
}

void NewDeclarationDialog::takeOver(const store::Record& existing) {
  // emp_ takes the existing row's values, and the boxes are refilled from it so the save pass
  // judges what will be stored.
  declaration::takeOverEstablishment(emp_, existing);
  tipoDecl_->setValue(emp_.value(store::emp::InVetuNegEstabelecimento));
  atividade_->setEnabled(emp_.value(store::emp::InVetuNegEstabelecimento) == u"1");
  const QString cei = emp_.value(store::emp::CoCgcVinculado).trimmed();
  if (cei_->isEnabled()) {
    // The linked CEI is written back only if the current inscription left that box on; an empty or
    // all-zero stored value shows as an empty box.
    cei_->setDigits(cei.isEmpty() || SoZeros(cei) ? QString() : cei.mid(2));
  }
  razao_->setText(emp_.value(store::emp::NoRazaoEstabelecimento));
  uso_->setText(emp_.value(store::emp::TxUsoEstabelecimento));
  // The key of a taken-over row is the one being reused, so the key rule must not reject it.
  checkKey_ = false;
  if (!runSavePass(bind_)) stop();
  // No defaults here: the taken-over row keeps its own values, and its linked CEI is replaced only
  // when the box holds digits.
  save(false);
}

void NewDeclarationDialog::save(bool withDefaults) {
  bind_.collect(emp_);
  // The inscription is padded with zeros on the left to the field width, whatever its type.
  emp_.set(store::emp::CoCgcCeiEstabelecimento,
           app::zerosEsquerda(inscricao(), store::emp::CoCgcCeiEstabelecimento.width));
  const QString cei = cei_->digits();
  if (withDefaults) {
    // A new row gets "00" plus the 12 typed digits, or an empty value, before the defaults are
    // applied.
    emp_.set(store::emp::CoCgcVinculado, cei.isEmpty() ? QString() : QString(QStringLiteral("00") + cei));
    declaration::applyNewDeclarationDefaults(emp_);
  } else if (!cei.isEmpty()) {
    emp_.set(store::emp::CoCgcVinculado,
             app::zerosEsquerda(QStringLiteral("00") + cei, store::emp::CoCgcVinculado.width));
  }
  // An unanswered activity question is stored as "1".
  emp_.set(store::emp::InAtividadeAnoBase, atividade_->value().isEmpty() ? QStringLiteral("1") : atividade_->value());
  store::insertEstablishment(services().db, emp_);
  // created() reads this key; it is set only after the insert call returns.
  created_ = store::EstablishmentKey::of(emp_);
  accept();
}

bool NewDeclarationDialog::ok() {
  return attempt([this] {
    // Each Ok starts with the key rule on, since a failed takeover may have turned it off.
    checkKey_ = true;
    if (!runSavePass(bind_)) stop();
    save(true);
  });
}

}  // namespace paveno::entry
