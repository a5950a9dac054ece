/*
 * Edits the single row that holds the person responsible for the declaration: the first record of
 * its table, or a new empty record when there is none. Every field check lives in checks_, which
 * is built on resp_. Before a check, collect() copies the boxes into resp_. The check answers a
 * Verdict, and apply() turns the Verdict into a refusal or a note on the right box. Some checks
 * also rewrite resp_, so their boxes are refilled from the row afterwards. Exit handlers judge one
 * box at a time. save() runs checkAndWrite, which runs every step in a fixed order inside one
 * attempt, tidies the number and phone, writes the row and warns if it changed in the store
 * meanwhile.
 */
#include "entry/responsibleform.h"

#include "base/format.h"
#include "base/valueformat.h"
#include "declaration/responsiblechecks.h"
#include "ui/masks.h"

#include <QApplication>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <tuple>

namespace paveno::entry {

using namespace ui::masks;

using declaration::CampoResponsavel;
using declaration::Verdict;

namespace {}  // namespace

// The row is read once here; any later write by another program is only seen when saveFirstRecord
// reports a change.
ResponsibleForm::ResponsibleForm(const ui::EntryServices& services, QWidget* parent)
    : FormDialog(services, parent),
      resp_(store::firstRecord(services.db, store::bd8Resp()).value_or(store::Record(store::bd8Resp()))),
      checks_(resp_, *services.reference) {
  setWindowTitle(QStringLiteral("Informações do Responsável pela Declaração da Vetu"));
  build();
  load();
}

void ResponsibleForm::build() {
  tipo_ = new ui::RadioGroup(QStringLiteral("Tipo"), Qt::Horizontal, this);
  tipo_->addOption(QStringLiteral("CNPJ"), QStringLiteral("1"));
  tipo_->addOption(QStringLiteral("CEI"), QStringLiteral("3"));
  tipo_->addOption(QStringLiteral("CPF"), QStringLiteral("4"));
  inscricao_ = new ui::MaskedEdit(this);
  nome_ = new QLineEdit(this);
  logradouro_ = new QLineEdit(this);
  numero_ = new QLineEdit(this);
  complemento_ = new QLineEdit(this);
  bairro_ = new QLineEdit(this);
  cep_ = new ui::MaskedEdit(this);
  municipio_ = new ui::MaskedEdit(this);
  pick_ = ui::lookupButton(municipio_, this, QStringLiteral("Selecione o Código do Município."));
  nomeMunicipio_ = new QLineEdit(this);
  nomeMunicipio_->setFocusPolicy(Qt::NoFocus);
  uf_ = new QLineEdit(this);
  uf_->setFocusPolicy(Qt::NoFocus);
  ddd_ = new QLineEdit(this);
  telefone_ = new QLineEdit(this);
  email_ = new QLineEdit(this);
  nomeResponsavel_ = new QLineEdit(this);
  cpf_ = new ui::MaskedEdit(this);
  // The plain fields of the row; the inscription and the CPF are stored by their checks, the
  // municipality's name and state by its check.
  namespace resp = store::resp;
  // The inscription and the CPF are left out of the binding: their boxes show masked text and only
  // their checks write them to the row.
  bind_.choice(tipo_, resp::InInscrResponsavel);
  bind_.text(nome_, resp::NoResponsavelArquivo).upper();
  bind_.text(logradouro_, resp::EdLogradouroRespArquivo).upper();
  bind_.text(numero_, resp::NuLogradouroRespArquivo);
  bind_.text(complemento_, resp::TxComplementoRespArquivo).upper();
  bind_.text(bairro_, resp::NoBairroRespArquivo).upper();
  bind_.digits(cep_, resp::CoCepRespArquivo).autoMask(kCepMask).zerosShown();
  bind_.digits(municipio_, resp::CoMunicipioRespArquivo).autoMask(kMunicipioMask).zerosShown();
  bind_.text(ddd_, resp::NuFoneDDD);
  bind_.text(telefone_, resp::NuFoneAssinante);
  bind_.text(email_, resp::TxEMailRespArquivo);
  bind_.text(nomeResponsavel_, resp::NoResponsavelDeclaracao).upper();
  // These four boxes are not bound, so they get their field's name, the field width as maximum
  // length, and a help topic by hand.
  for (auto [box, field, help] :
       {std::tuple{static_cast<QLineEdit*>(inscricao_), resp::CoCgcCeiResponsavel, 46},
        std::tuple{nomeMunicipio_, resp::NoMunicipioRespArquivo, 43}, std::tuple{uf_, resp::SgUfRespArquivo, 44},
        std::tuple{static_cast<QLineEdit*>(cpf_), resp::CoCpfResponsavel, 204}}) {
    box->setObjectName(field.text());
    box->setMaxLength(field.width);
    box->setProperty("helpContext", help);
  }
  inscricao_->setWidth(resp::CoCgcCeiResponsavel.width);
  cpf_->setWidth(resp::CoCpfResponsavel.width);
  // Name and state come from the municipality check, so the person can neither focus nor type in
  // them.
  ui::setEditable(nomeMunicipio_, false);
  ui::setEditable(uf_, false);
  ok_ = new QPushButton(QStringLiteral("&Ok"), this);
  cancel_ = new QPushButton(QStringLiteral("&Cancelar"), this);

  auto* inscricaoBox = new QGroupBox(QStringLiteral("Inscrição"), this);
  auto* il = new QHBoxLayout(inscricaoBox);
  il->addWidget(tipo_);
  il->addWidget(new QLabel(QStringLiteral("Número"), inscricaoBox));
  il->addWidget(inscricao_);

  auto* municipioBox = new QGroupBox(QStringLiteral("Dados do Município"), this);
  auto* ml = new QGridLayout(municipioBox);
  ml->addWidget(new QLabel(QStringLiteral("Cód. Munic."), municipioBox), 0, 0);
  ml->addWidget(new QLabel(QStringLiteral("Nome do Município"), municipioBox), 0, 2);
  ml->addWidget(new QLabel(QStringLiteral("UF"), municipioBox), 0, 3);
  ml->addWidget(municipio_, 1, 0);
  ml->addWidget(pick_, 1, 1);
  ml->addWidget(nomeMunicipio_, 1, 2);
  ml->addWidget(uf_, 1, 3);

  auto* foneBox = new QGroupBox(QStringLiteral("Telefone"), this);
  auto* fl = new QFormLayout(foneBox);
  fl->addRow(QStringLiteral("DDD"), ddd_);
  fl->addRow(QStringLiteral("Número"), telefone_);

  auto* fields = new QFormLayout;
  fields->addRow(QStringLiteral("Nome/Razão Social"), nome_);
  fields->addRow(QStringLiteral("Logradouro (rua, avenida, praça,...)"), logradouro_);
  fields->addRow(QStringLiteral("Número"), numero_);
  fields->addRow(QStringLiteral("Complemento"), complemento_);
  fields->addRow(QStringLiteral("Bairro/Distrito"), bairro_);
  fields->addRow(QStringLiteral("CEP"), cep_);

  auto* bottom = new QFormLayout;
  bottom->addRow(QStringLiteral("E-mail"), email_);
  bottom->addRow(QStringLiteral("Nome do Responsável"), nomeResponsavel_);
  bottom->addRow(QStringLiteral("CPF do Responsável"), cpf_);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(ok_);
  buttons->addWidget(cancel_);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(inscricaoBox);
  layout->addLayout(fields);
  layout->addWidget(municipioBox);
  layout->addWidget(foneBox);
  layout->addLayout(bottom);
  layout->addLayout(buttons);
  resize(640, 520);

  setGuards({cancel_});

  // Entering the type group: its buttons explain the inscription.
  onEnter(tipo_, [this] {
    // The buttons carry the inscription's help topic because the group is the first half of the
    // inscription.
    for (QRadioButton* b : tipo_->buttons()) b->setProperty("helpContext", 46);
  });
  onExit(inscricao_, [this] {
    // An empty inscription is not judged on exit; the save pass judges it.
    if (!inscricao_->digits().isEmpty()) checkInscricao(true);
  });
  onExit(nome_, [this] {
    if (nome_->text().trimmed().isEmpty()) return;
    collect();
    apply(checks_.nome());
    // The box is refilled from the row so it shows the name as the check left it.
    nome_->setText(resp_.value(store::resp::NoResponsavelArquivo));
  });
  onExit(logradouro_, [this] {
    if (logradouro_->text().trimmed().isEmpty()) return;
    collect();
    apply(checks_.logradouro());
  });
  onExit(numero_, [this] {
    collect();
    apply(checks_.numero());
    // The number is refilled the same way, since its check may rewrite the stored value.
    numero_->setText(resp_.value(store::resp::NuLogradouroRespArquivo));
  });
  onExit(complemento_, [this] {
    if (complemento_->text().trimmed().isEmpty()) return;
    collect();
    apply(checks_.complemento());
  });
  onExit(bairro_, [this] {
    collect();
    apply(checks_.bairro());
  });
  onExit(cep_, [this] {
    if (cep_->digits().isEmpty()) return;
    collect();
    apply(checks_.cep());
  });
  onExit(municipio_, [this] {
    // Clearing the code also clears the name and the state in the boxes and in the row, so no
    // stale municipality is saved.
    if (municipio_->digits().isEmpty()) {
      nomeMunicipio_->clear();
      uf_->clear();
      collect();
      resp_.set(store::resp::NoMunicipioRespArquivo, QString());
      resp_.set(store::resp::SgUfRespArquivo, QString());
      return;
    }
    checkMunicipio();
  });
  onExit(ddd_, [this] {
    collect();
    // Leaving for the recording wizard's "Avançar" skips the state check of the area code.
    const QWidget* to = QApplication::focusWidget();
    // The next focus widget is read during the exit; only the wizard button named "bbAvancar"
    // turns the state check of the area code off.
    apply(checks_.ddd(to && to->objectName() == u"bbAvancar"));
  });
  onExit(telefone_, [this] {
    collect();
    apply(checks_.telefone());
  });
  onExit(email_, [this] {
    collect();
    apply(checks_.email());
  });
  onExit(nomeResponsavel_, [this] {
    if (nomeResponsavel_->text().trimmed().isEmpty()) return;
    collect();
    apply(checks_.nomeResponsavel());
  });
  onExit(cpf_, [this] {
    if (cpf_->digits().isEmpty()) return;
    checkCpf();
  });

  connect(pick_, &QToolButton::clicked, this, [this] {
    // After the pick the code is shown masked and checked inside attempt, so a refusal from the
    // check is handled there.
    services().pick(ui::LookupKind::Municipio, municipio_, this);
    municipio_->showMasked(QStringLiteral("99-99999"));
    attempt([this] { checkMunicipio(); });
  });
  connect(ok_, &QPushButton::clicked, this, [this] { save(); });
  connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
}

void ResponsibleForm::load() {
  const QString tipo = resp_.value(store::resp::InInscrResponsavel);
  const QString insc = resp_.value(store::resp::CoCgcCeiResponsavel);
  // A blank inscription leaves the box as built. A CEI is shown from characters 2 to 13 and a CPF
  // from characters 3 to 13 of the stored value; any type other than 1 or 3 is shown as a CPF.
  if (!insc.trimmed().isEmpty()) {
    if (tipo == u"1") {
      inscricao_->showText(app::inscriptionForDisplay(insc, tipo));
    } else if (tipo == u"3") {
      inscricao_->showText(ui::MaskedEdit::applyPattern(insc.mid(2, 12), kCeiMask));
    } else {
      inscricao_->showText(ui::MaskedEdit::applyPattern(insc.mid(3, 11), kCpfMask));
    }
  }
  bind_.load(resp_);
  // The stored number goes through numeroParaExibicao, which replaces the value bind_.load put in
  // the box.
  numero_->setText(declaration::numeroParaExibicao(resp_.value(store::resp::NuLogradouroRespArquivo)));
  nomeMunicipio_->setText(resp_.value(store::resp::NoMunicipioRespArquivo));
  uf_->setText(resp_.value(store::resp::SgUfRespArquivo));
  const QString cpf = resp_.value(store::resp::CoCpfResponsavel).trimmed();
  cpf_->setDigits(cpf);
  // The CPF mask is applied only when exactly 11 digits are stored; any other length shows the
  // digits bare.
  if (cpf.size() == 11) cpf_->showMasked(kCpfMask);
}

void ResponsibleForm::showEvent(QShowEvent* event) {
  FormDialog::showEvent(event);
  moveFocus(tipo_);
}

void ResponsibleForm::collect() { bind_.collect(resp_); }

QWidget* ResponsibleForm::widgetOf(CampoResponsavel campo) const {
  switch (campo) {
    case CampoResponsavel::Tipo:
      return tipo_;
    case CampoResponsavel::Inscricao:
      return inscricao_;
    case CampoResponsavel::Nome:
      return nome_;
    case CampoResponsavel::Logradouro:
      return logradouro_;
    case CampoResponsavel::Numero:
      return numero_;
    case CampoResponsavel::Complemento:
      return complemento_;
    case CampoResponsavel::Bairro:
      return bairro_;
    case CampoResponsavel::Cep:
      return cep_;
    case CampoResponsavel::Municipio:
      return municipio_;
    case CampoResponsavel::Ddd:
      return ddd_;
    case CampoResponsavel::Telefone:
      return telefone_;
    case CampoResponsavel::Email:
      return email_;
    case CampoResponsavel::NomeResponsavel:
      return nomeResponsavel_;
    case CampoResponsavel::CpfResponsavel:
      return cpf_;
  }
  // A value outside the listed fields gives no widget to focus.
  return nullptr;
}

void ResponsibleForm::apply(const Verdict& verdict) {
  // An empty code means the field passed with nothing to show.
  if (verdict.codigo.isEmpty()) return;
  // A refusal points at the box the verdict names, which may differ from the box being left; the
  // code is then also passed to shown().
  if (verdict.recusa) refuse(verdict.codigo, widgetOf(verdict.foco));
  shown(verdict.codigo);
}

void ResponsibleForm::checkInscricao(bool leaving) {
  collect();
  const auto v = checks_.inscricao(inscricao_->digits());
  // The reformatted inscription is shown unless the refusal is about the inscription itself, in
  // which case the typed digits stay for correction.
  if (!v.exibicao.isEmpty() && !(v.recusa && v.foco == CampoResponsavel::Inscricao)) {
    inscricao_->showText(v.exibicao);
  }
  apply(v);
  // Only an exit from the box copies a CPF found by the check into the CPF box and the row; in the
  // save pass leaving is false, so the CPF typed by the person is kept.
  if (leaving && !v.cpf.isEmpty()) {
    cpf_->setDigits(v.cpf);
    cpf_->showMasked(kCpfMask);
    resp_.set(store::resp::CoCpfResponsavel, v.cpf);
  }
}

void ResponsibleForm::checkMunicipio() {
  collect();
  const Verdict v = checks_.municipio();
  // Name and state are refreshed from the row before apply, so a refusal still shows what the
  // check left in the row.
  nomeMunicipio_->setText(resp_.value(store::resp::NoMunicipioRespArquivo));
  uf_->setText(resp_.value(store::resp::SgUfRespArquivo));
  apply(v);
}

void ResponsibleForm::checkCpf() {
  apply(checks_.cpfResponsavel(cpf_->digits()));
  // The box is refilled from the row, so the CPF shown is the one the check stored.
  cpf_->setDigits(resp_.value(store::resp::CoCpfResponsavel));
  if (cpf_->digits().size() == 11) cpf_->showMasked(kCpfMask);
}

// Each step is built lazily and run at once inside checkAndWrite; only some steps collect again,
// because the others read the row the last collect filled.
std::function<void()> ResponsibleForm::step(CampoResponsavel campo, bool wizardNext) {
  switch (campo) {
    case CampoResponsavel::Tipo:
      return [this] {
        collect();
        apply(checks_.tipoEscolhido());
      };
    case CampoResponsavel::Inscricao:
      return [this] { checkInscricao(false); };
    case CampoResponsavel::Nome:
      return [this] {
        collect();
        apply(checks_.nome());
        nome_->setText(resp_.value(store::resp::NoResponsavelArquivo));
      };
    case CampoResponsavel::Logradouro:
      return [this] { apply(checks_.logradouro()); };
    case CampoResponsavel::Numero:
      return [this] {
        apply(checks_.numero());
        numero_->setText(resp_.value(store::resp::NuLogradouroRespArquivo));
      };
    case CampoResponsavel::Complemento:
      return [this] { apply(checks_.complemento()); };
    case CampoResponsavel::Bairro:
      return [this] { apply(checks_.bairro()); };
    case CampoResponsavel::Cep:
      return [this] { apply(checks_.cep()); };
    case CampoResponsavel::Municipio:
      return [this] { checkMunicipio(); };
    case CampoResponsavel::Ddd:
      // The wizard flag is captured by value, since the closure runs after step returns.
      return [this, wizardNext] { apply(checks_.ddd(wizardNext)); };
    case CampoResponsavel::Telefone:
      return [this] { apply(checks_.telefone()); };
    case CampoResponsavel::Email:
      return [this] { apply(checks_.email()); };
    case CampoResponsavel::NomeResponsavel:
      return [this] { apply(checks_.nomeResponsavel()); };
    case CampoResponsavel::CpfResponsavel:
      return [this] { checkCpf(); };
  }
  return [] {};
}

bool ResponsibleForm::checkAndWrite(const QList<CampoResponsavel>& order, bool wizardNext) {
  // Every check reads the row as the boxes hold it now.
  collect();
  // attempt returns false as soon as a step refuses, and the later steps in order do not run.
  const bool passed = attempt([&] {
    for (const CampoResponsavel campo : order) step(campo, wizardNext)();
  });
  if (!passed) return false;
  const QString numero = resp_.value(store::resp::NuLogradouroRespArquivo).trimmed();
  // A number shorter than six characters is left-padded with zeros: "12" is stored as "000012";
  // six or more characters are kept as they are.
  if (numero.size() < 6) resp_.set(store::resp::NuLogradouroRespArquivo, app::zerosEsquerda(numero, 6));
  resp_.set(store::resp::NuFoneDDD, resp_.value(store::resp::NuFoneDDD).trimmed());
  resp_.set(store::resp::NuFoneAssinante, resp_.value(store::resp::NuFoneAssinante).trimmed());
  // A row changed in the store since it was read is not overwritten; the person is warned and the
  // dialog stays open.
  if (store::saveFirstRecord(services().db, resp_) == store::WriteOutcome::Changed) {
    ui().show(app::DialogKind::Warning, store::changedElsewhereText());
    return false;
  }
  return true;
}

bool ResponsibleForm::save() {
  using C = CampoResponsavel;
  // The full order follows the screen from top to bottom, with the save-pass behaviour (no CPF
  // copy, no wizard skip of the area code).
  if (!checkAndWrite({C::Tipo, C::Inscricao, C::Nome, C::Logradouro, C::Numero, C::Complemento, C::Bairro, C::Cep,
                      C::Municipio, C::Ddd, C::Telefone, C::Email, C::NomeResponsavel, C::CpfResponsavel},
                     false)) {
    return false;
  }
  accept();
  return true;
}

}  // namespace paveno::entry
