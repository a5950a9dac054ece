/*
 * Builds, loads and writes the establishment form. The constructor lays out the header, the four
 * tab pages and the buttons; the row is loaded only on the first show, where the seat hold decides
 * between editing and read-only viewing. Before writing, collect moves the bound fields and the
 * unbound boxes (linked CEI, closure) into emp_. writeRow then sets the link counts and saves the
 * row, and sets outcome_ for the caller. Closing by Cancelar, Esc or acceptance passes through
 * done, which clears the in-use marker and drops the hold.
 */
#include "entry/establishment/establishmentform.h"

#include "app/upkeep.h"
#include "base/format.h"
#include "base/sharedvalues.h"
#include "base/valueformat.h"
#include "declaration/establishmentidentity.h"
#include "declaration/establishmentvalues.h"
#include "entry/establishment/pagewidgets.h"
#include "store/codenames.h"
#include "ui/binding.h"
#include "ui/masks.h"
#include "validation/checkdigits.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>

namespace paveno::entry {

using namespace ui::masks;

namespace emp = store::emp;
using establishment::readOnlyBox;

namespace {}  // namespace

QString EstablishmentForm::helpInformation() {
  return QStringLiteral(
      "Para exibir a Ajuda do Campo, posicione o cursor\r\nno campo desejado e clique no botão Ajuda, ou aperte a "
      "tecla F1.");
}

QString EstablishmentForm::closureQuestion() {
  // The following year appears twice in the text, both taken from app::kAnoSeguinte.
  const QString seguinte = QString::number(app::kAnoSeguinte);
  return QStringLiteral("Ao preencher este campo, você estará declarando a VETU, ano-base ") + seguinte +
         QStringLiteral(" antecipada. Esta opção deve ser utilizada somente ") +
         QStringLiteral("quando o estabelecimento está encerrando as atividades no exercício de ") + seguinte +
         QStringLiteral(".") + QStringLiteral("\r\n") + QStringLiteral("Confirma o Encerramento?");
}

EstablishmentForm::EstablishmentForm(const ui::EntryServices& services, const store::EstablishmentKey& key, bool isNew,
                                     QWidget* parent)
    : FormDialog(services, parent), key_(key), isNew_(isNew), emp_(store::bd8Emp()) {
  setWindowTitle(QStringLiteral("Paveno - Informações Referentes ao Estabelecimento"));
  setHelpInformation(helpInformation());
  build();
  declareBindings();
  connectRules();
}

void EstablishmentForm::build() {
  // Top: identification, declaration type and closure.
  anoBase_ = ui::greyBox(this);
  // Placeholder text, overwritten by updateAnoBase during load.
  anoBase_->setText(QStringLiteral("Ano-Base xxxx"));
  total_ = ui::greyBox(this);
  uso_ = new QLineEdit(this);
  auto* razaoBox = new QGroupBox(QStringLiteral("Razão Social "), this);
  razao_ = new QLineEdit(razaoBox);
  (new QVBoxLayout(razaoBox))->addWidget(razao_);

  auto* inscricaoBox = new QGroupBox(QStringLiteral("Inscrição"), this);
  tipo_ = new ui::RadioGroup(QString(), Qt::Horizontal, inscricaoBox);
  tipo_->addOption(QStringLiteral("CNPJ"), QStringLiteral("1"));
  tipo_->addOption(QStringLiteral("CEI"), QStringLiteral("3"));
  numero_ = readOnlyBox(inscricaoBox, emp::CoCgcCeiEstabelecimento);
  prefixo_ = readOnlyBox(inscricaoBox, emp::NuPrefixoEstabelecimento);
  prefixo_->setMaxLength(emp::NuPrefixoEstabelecimento.width);
  // The linked CEI is stored with "00" before its 12 digits.
  cei_ = new ui::MaskedEdit(emp::CoCgcVinculado.width - 2, inscricaoBox);
  cei_->setObjectName(emp::CoCgcVinculado.text());
  cei_->setProperty("helpContext", store::fieldNotes(emp::CoCgcVinculado).help);
  ceiLabel_ = new QLabel(QStringLiteral("CEI Vinculado"), inscricaoBox);
  auto* il = new QGridLayout(inscricaoBox);
  il->addWidget(tipo_, 0, 0, 2, 1);
  il->addWidget(new QLabel(QStringLiteral("Número"), inscricaoBox), 0, 1);
  il->addWidget(numero_, 1, 1);
  il->addWidget(new QLabel(QStringLiteral("Prefixo"), inscricaoBox), 0, 2);
  il->addWidget(prefixo_, 1, 2);
  il->addWidget(ceiLabel_, 0, 3);
  il->addWidget(cei_, 1, 3);

  tipoDecl_ = new ui::RadioGroup(QStringLiteral("Tipo de Declaração"), Qt::Horizontal, this);
  tipoDecl_->addOption(QStringLiteral("Com Empregados"), QStringLiteral("0"));
  tipoDecl_->addOption(QStringLiteral("Sem Empregados"), QStringLiteral("1"));
  atividade_ = new ui::RadioGroup(QStringLiteral("Exerceu atividade"), Qt::Horizontal, this);
  atividade_->addOption(QStringLiteral("Sim"), QStringLiteral("1"));
  atividade_->addOption(QStringLiteral("Não"), QStringLiteral("2"));
  auto* encerramentoBox = new QGroupBox(QStringLiteral("Encerramento Atividades"), this);
  encerrou_ = new QCheckBox(QStringLiteral("Encerrou as Atividades"), encerramentoBox);
  encerrou_->setObjectName(emp::InEncerramentoAtividade.text());
  encerrou_->setProperty("helpContext", store::fieldNotes(emp::InEncerramentoAtividade).help);
  dataEnc_ = new ui::MaskedEdit(encerramentoBox);
  auto* el = new QGridLayout(encerramentoBox);
  el->addWidget(encerrou_, 0, 0, 1, 2);
  el->addWidget(new QLabel(QStringLiteral("Data de Encerramento\n(DD/MM/AAAA)"), encerramentoBox), 1, 0);
  el->addWidget(dataEnc_, 1, 1);

  // The tabs are added in the order of the Page enum, which setCurrentIndex(Cadastrais) in load
  // relies on.
  pages_ = new QTabWidget(this);
  cad_ = new establishment::CadastraisPage;
  pages_->addTab(cad_, QStringLiteral("Informações Cadastrais"));
  eco_ = new establishment::EconomicasPage;
  pages_->addTab(eco_, QStringLiteral("Informações Econômicas"));
  cont_ = new establishment::EconomicasContPage;
  pages_->addTab(cont_, QStringLiteral("Informações Econômicas (Cont)"));
  sind_ = new establishment::SindicaisPage;
  pages_->addTab(sind_, QStringLiteral("Informações Sindicais"));

  // Read-only boxes as wide as what they show.
  ui::fitToField(anoBase_, 13, false);
  ui::fitToField(total_, emp::NuVinculosEstabelecimento.width, true);
  ui::fitToField(numero_, int(kCnpjMask.size()), true);
  // The minimum is set equal to the fitted maximum, so the number box keeps the CNPJ mask's width.
  numero_->setMinimumWidth(numero_->maximumWidth());
  ui::fitToField(prefixo_, emp::NuPrefixoEstabelecimento.width, true);
  ui::fitToField(cei_, int(kCeiMask.size()), true);
  // The empty fifth column takes the spare width, so the four filled columns keep their sizes.
  il->setColumnStretch(4, 1);

  // Buttons on the left, created last so that Tab reaches them after every field.
  ok_ = new QPushButton(QStringLiteral("&Ok"), this);
  vinculos_ = new QPushButton(QStringLiteral("&Vínculos"), this);
  cancel_ = new QPushButton(QStringLiteral("&Cancelar"), this);
  ajuda_ = new QPushButton(QStringLiteral("&Ajuda"), this);
  ajuda_->setToolTip(QStringLiteral("Aciona o Ajuda do campo selecionado"));

  // Assembly.
  auto* buttons = new QVBoxLayout;
  for (QPushButton* b : {ok_, vinculos_, cancel_, ajuda_}) buttons->addWidget(b);
  buttons->addStretch();
  auto* topRow = new QHBoxLayout;
  topRow->addWidget(anoBase_);
  topRow->addWidget(new QLabel(QStringLiteral("Total Empregados"), this));
  topRow->addWidget(total_);
  topRow->addWidget(new QLabel(QStringLiteral("Para Uso da Empresa"), this));
  topRow->addWidget(uso_);
  topRow->addStretch();
  // The two questions one above the other and the closure beside them: the form fits 800 pixels.
  auto* questions = new QVBoxLayout;
  questions->addWidget(tipoDecl_);
  questions->addWidget(atividade_);
  auto* declRow = new QHBoxLayout;
  declRow->addLayout(questions);
  declRow->addWidget(encerramentoBox);
  declRow->addStretch();
  auto* right = new QVBoxLayout;
  right->addLayout(topRow);
  right->addWidget(razaoBox);
  right->addWidget(inscricaoBox);
  right->addLayout(declRow);
  right->addWidget(pages_, 1);
  // The fields scroll when the screen is smaller than the form (800 x 600); the buttons stay.
  auto* body = new QWidget;
  body->setLayout(right);
  auto* scroll = new QScrollArea(this);
  scroll->setWidget(body);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setFocusPolicy(Qt::NoFocus);  // a stop of its own in the Tab order would be one more field
  auto* layout = new QHBoxLayout(this);
  layout->addLayout(buttons);
  layout->addWidget(scroll, 1);
  // Moving the fields into the scrolled area moved them in the Tab order too: the buttons come
  // after every field again.
  QWidget* lastField = nullptr;
  // This walks the whole focus chain once and keeps the last widget that lies inside the scrolled
  // body. When there is none, the first button is not chained after anything.
  for (QWidget* w = nextInFocusChain(); w != this; w = w->nextInFocusChain()) {
    if (body->isAncestorOf(w)) lastField = w;
  }
  QWidget* previous = lastField;
  for (QPushButton* b : {ok_, vinculos_, cancel_, ajuda_}) {
    if (previous) setTabOrder(previous, b);
    previous = b;
  }
  const QSize fields = body->sizeHint();
  // The form is at least 1000 pixels wide; otherwise fields plus buttons plus a 40-pixel margin.
  // For example, fields 900 wide and buttons 80 give 1020. The height is the fields' height plus
  // 30.
  resize(qMax(1000, fields.width() + buttons->sizeHint().width() + 40), fields.height() + 30);

  // Hints stay up six seconds, long enough to read the longer ones.
  for (QWidget* w : findChildren<QWidget*>()) {
    if (!w->toolTip().isEmpty()) w->setToolTipDuration(6000);
  }

  setPages(pages_);
  setGuards({ok_, vinculos_, cancel_, ajuda_});
  connect(ok_, &QPushButton::clicked, this, [this] { save(false); });
  // On a read-only form, Vínculos opens the links without saving. Otherwise it runs the same save
  // as Ok, marked as coming from Vínculos.
  connect(vinculos_, &QPushButton::clicked, this, [this] {
    if (readOnly_) {
      lookAtLinks();
    } else {
      save(true);
    }
  });
  connect(cancel_, &QPushButton::clicked, this, [this] { cancel(); });
  connect(ajuda_, &QPushButton::clicked, this, [this] { showFieldHelp(); });
}

void EstablishmentForm::load() {
  // Every line edit is emptied first, so nothing from the blank layout survives. A missing row
  // shows message "1006" and disables Ok and Vínculos. found_ then stays false, which also stops
  // save.
  for (QLineEdit* e : findChildren<QLineEdit*>()) e->clear();
  auto row = store::findEstablishment(services().db, key_);
  if (!row) {
    shown(QStringLiteral("1006"));
    ok_->setEnabled(false);
    vinculos_->setEnabled(false);
    return;
  }
  found_ = true;
  hold_ = std::make_unique<store::EstablishmentHold>(services().db, key_);
  // The form is read-only whenever the hold could not be taken here.
  readOnly_ = !hold_->held();
  if (!isNew_) {
    // For an existing row, the interrupted-operation check may change the stored row, so the row
    // is read again before it is copied into emp_.
    app::interruptedOperationCheck(services().db, ui(), *services().catalogue, key_.anBase, key_.inscricao,
                                   key_.prefixo);
    row = store::findEstablishment(services().db, key_);
  }
  emp_ = *row;

  // Placeholders of nothing typed yet show blank.
  for (emp::FieldId f : {emp::CoCepEstabelecimento, emp::CoMunicipio, emp::CoCnae2, emp::CoNaturezaJuridica,
                         emp::DaEncerramentoAtividade, emp::CoCNPJSindical, emp::CoCNPJAssociativa,
                         emp::CoCNPJAssistencial, emp::CoCNPJConfederativa, emp::CoCNPJCentralizada}) {
    // Code fields that are all zeros are blanked so their boxes show empty rather than zeros.
    if (validation::SoZeros(emp_.value(f).trimmed())) emp_.set(f, QString());
  }
  // A blank activity answer defaults to "1" (Sim). A PAT answer other than "1" or "2" is blanked.
  // pat keeps the raw value read before that, and later decides whether the PAT panel opens.
  if (emp_.value(emp::InAtividadeAnoBase).trimmed().isEmpty()) emp_.set(emp::InAtividadeAnoBase, QStringLiteral("1"));
  const QString pat = emp_.value(emp::InParticipaPAT);
  if (pat != u"1" && pat != u"2") emp_.set(emp::InParticipaPAT, QString());
  // The bound fields are loaded before loadIdentification fills the boxes that bind_ does not
  // cover.
  bind_.load(emp_);
  loadIdentification();

  // What the codes are: the municipality's name and state, the activity, the legal nature.
  cad_->nomeMunicipio->setText(emp_.value(emp::NoMunicEstabelecimento));
  cad_->uf->setText(emp_.value(emp::SgUf));
  const auto cnae = store::codeNames(emp::CoCnae2);
  // The descriptions come from the reference tables by the trimmed code. With no match, the box
  // stays as emptied above.
  if (const auto c = reference().find(cnae.table, emp_.value(emp::CoCnae2).trimmed())) {
    eco_->descricaoCnae->setText(c->value(cnae.column));
  }
  const auto natureza = store::codeNames(emp::CoNaturezaJuridica);
  if (const auto n = reference().find(natureza.table, emp_.value(emp::CoNaturezaJuridica).trimmed())) {
    eco_->descricaoNatureza->setText(n->value(natureza.column));
  }

  // Links, recounted.
  links_ = store::countLinks(services().db, key_);
  foreignLinks_ = store::countForeignLinks(services().db, key_);
  total_->setText(QString::number(links_));
  if (emp_.value(emp::InVetuNegEstabelecimento) == u"0") {
    vinculos_->setEnabled(true);
  } else {
    total_->setText(QStringLiteral("0"));
    vinculos_->setEnabled(false);
  }
  atividade_->setEnabled(true);
  cont_->simples->setEnabled(true);
  cont_->patPanel->setEnabled(pat == u"1");

  // Which union boxes are open follows the centralisation answer.
  const QString central = emp_.value(emp::InCentralizada);
  // For "2" both CNPJ boxes are open. For "1" the centralising CNPJ is open, and the union CNPJ
  // only when it already holds digits. For any other answer the union CNPJ is open, and the
  // centralising one only when it holds digits.
  if (central == u"2") {
    ui::setEditable(sind_->cnpjCentralizada, true);
    ui::setEditable(sind_->cnpjSindical, true);
  } else if (central == u"1") {
    ui::setEditable(sind_->cnpjCentralizada, true);
    ui::setEditable(sind_->cnpjSindical, !sind_->cnpjSindical->digits().isEmpty());
  } else {
    ui::setEditable(sind_->cnpjSindical, true);
    ui::setEditable(sind_->cnpjCentralizada, !sind_->cnpjCentralizada->digits().isEmpty());
  }

  // Closure.
  encerrou_->setChecked(emp_.value(emp::InEncerramentoAtividade) == u"1");
  ui::setEditable(dataEnc_, encerrou_->isChecked());
  updateAnoBase();

  // Another seat has it open: shown, never saved from here.
  if (readOnly_) {
    // The holder's text is added to the title and shown as a message.
    const QString text = store::inUseText(*hold_->holder());
    setWindowTitle(windowTitle() + QStringLiteral(" (") + text + QLatin1Char(')'));
    ok_->setEnabled(false);
    // Its links may be looked at (read-only) when it declares any.
    vinculos_->setEnabled(emp_.value(emp::InVetuNegEstabelecimento) == u"0");
    ui().show(app::DialogKind::Information, text);
  } else {
    // In use while the form is open.
    emp_.set(emp::InOpcaoAberta, QStringLiteral("0"));
    store::setInUseMarker(services().db, key_, QStringLiteral("0"));
  }
  // The size rules are applied, and in read-only mode the form is switched to show-only. The focus
  // then goes to the address street box on the first tab.
  applySizeRules();
  if (readOnly_) showOnly();
  moveFocus(cad_->logradouro);
  pages_->setCurrentIndex(Cadastrais);
}

void EstablishmentForm::loadIdentification() {
  const QString tipo = emp_.value(emp::InInscrEstabelecimento);
  // Type "1" is a CNPJ, which allows a linked CEI. Anything else is shown as a CEI, with the
  // linked box closed.
  if (tipo == u"1") {
    numero_->setText(app::inscriptionForDisplay(key_.inscricao, tipo));
    ui::setEditable(cei_, true);
    cei_->setEnabled(true);
  } else {
    numero_->setText(app::identifierForDisplay(app::Identifier::Cei, key_.inscricao));
    ui::setEditable(cei_, false);
    cei_->setEnabled(false);
  }
  ui::setEditable(numero_, false);
  ui::setEditable(prefixo_, false);
  prefixo_->setText(key_.prefixo);
  const QString cei = emp_.value(emp::CoCgcVinculado).trimmed();
  // A stored value that is not exactly width digits is shown raw from its third character on,
  // without the mask. A full-width, all-digit value is shown masked unless it is all zeros, which
  // leaves the box empty. For example, a 14-digit "00123456789012" shows "123456789012" masked.
  if (cei.size() != emp::CoCgcVinculado.width || !app::soDigitos(cei)) {
    cei_->setDigits(cei.mid(2));
  } else if (!validation::SoZeros(cei)) {
    cei_->setDigits(cei.mid(2));
    cei_->showMasked(kCeiMask);
  }
  ceiLabel_->setEnabled(tipo == u"1");
}

void EstablishmentForm::collect() {
  // The bound fields go first; then the unbound boxes overwrite their own columns.
  bind_.collect(emp_);
  const QString cei = cei_->digits().trimmed();
  // An empty CEI is stored as all zeros. Otherwise it is padded left to the column width: with 14
  // columns, "123456789012" becomes "00123456789012".
  emp_.set(emp::CoCgcVinculado, cei.isEmpty() ? QString(emp::CoCgcVinculado.width, QLatin1Char('0'))
                                              : app::zerosEsquerda(cei, emp::CoCgcVinculado.width));
  // The closure indicator is stored as "1" when ticked and "2" otherwise.
  emp_.set(emp::InEncerramentoAtividade, encerrou_->isChecked() ? QStringLiteral("1") : QStringLiteral("2"));
}

void EstablishmentForm::showEvent(QShowEvent* event) {
  FormDialog::showEvent(event);
  // The row is loaded only on the first show, so showing the form again does not reload it over
  // the typed changes.
  if (shownOnce_) return;
  shownOnce_ = true;
  load();
}

// --- Saving and closing ---------------------------------------------------------------------

void EstablishmentForm::handOver() {
  // The link list receives the key, the company name and the inscription type. encerraAnoSeguinte
  // is true only when the closure indicator is "1" and its date falls in the following year.
  // anoCorrente is true when the key's base year is the current one.
  handedOver_.anBase = key_.anBase;
  handedOver_.inscricao = key_.inscricao;
  handedOver_.prefixo = key_.prefixo;
  handedOver_.razao = emp_.value(emp::NoRazaoEstabelecimento);
  handedOver_.tipoInscricao = emp_.value(emp::InInscrEstabelecimento);
  handedOver_.encerraAnoSeguinte =
      emp_.value(emp::InEncerramentoAtividade) == u"1" &&
      declaration::establishment::encerraAnoSeguinte(emp_.value(emp::DaEncerramentoAtividade));
  handedOver_.anoCorrente = key_.anBase == app::kAnoBaseTexto;
  outcome_ = Outcome::Employees;
}

void EstablishmentForm::lookAtLinks() {
  // Another seat's establishment: its links are looked at as they are stored, nothing is written.
  handOver();
  accept();
}

bool EstablishmentForm::writeRow(bool fromVinculos) {
  if (readOnly_) return false;
  // Type "1" (Sem Empregados) on a row that still has links means those links are deleted.
  // Question "1005" asks first, and No leaves the form open without writing.
  const QString negativa = tipoDecl_->value();
  links_ = store::countLinks(services().db, key_);
  // The links are recounted right before writing, not reused from load.
  const bool deleteLinks = negativa == u"1" && links_ > 0;
  if (deleteLinks && shown(QStringLiteral("1005")) == app::kMrNo) return false;
  // When links are deleted, both counts become 0; otherwise the foreign count is taken again.
  foreignLinks_ = deleteLinks ? 0 : store::countForeignLinks(services().db, key_);
  if (deleteLinks) links_ = 0;

  collect();
  // Both counts are stored zero-padded to their column widths.
  emp_.set(emp::NuVinculosEstabelecimento,
           app::zerosEsquerda(QString::number(links_), emp::NuVinculosEstabelecimento.width));
  emp_.set(emp::NuEstrangeirosEstabelec,
           app::zerosEsquerda(QString::number(foreignLinks_), emp::NuEstrangeirosEstabelec.width));
  // A blank activity answer is stored as "1". The union answer is stored as "1" only when chosen,
  // and "2" otherwise.
  if (atividade_->value().isEmpty()) emp_.set(emp::InAtividadeAnoBase, QStringLiteral("1"));
  emp_.set(emp::InSindicalizada, sind_->sindicalizada->value() == u"1" ? QStringLiteral("1") : QStringLiteral("2"));
  emp_.set(emp::InOpcaoAberta, QStringLiteral("0"));
  // When the row was changed elsewhere, the warning is shown, false is returned and the form stays
  // open.
  if (store::saveEstablishment(services().db, emp_, deleteLinks) == store::WriteOutcome::Changed) {
    ui().show(app::DialogKind::Warning, store::changedElsewhereText());
    return false;
  }

  // With employees, the establishment is handed over to the employee screens. Without them, the
  // caller gets Done after Vínculos and the list after Ok.
  if (negativa != u"1") {
    handOver();
  } else {
    outcome_ = fromVinculos ? Outcome::Done : Outcome::ShowList;
  }
  accept();
  return true;
}

void EstablishmentForm::cancel() {
  // A form that only shows another seat's establishment has nothing to lose.
  if (!readOnly_ && !ui().confirmDiscard()) {
    moveFocus(razao_);
    return;
  }
  // Done is set first, so it remains the outcome when the server is lost.
  outcome_ = Outcome::Done;
  unlessServerLost([&] {
    // A new establishment that was loaded is deleted when cancelled. The caller then goes to the
    // list only if any establishment remains.
    if (isNew_ && found_) store::deleteEstablishmentRow(services().db, key_);
    outcome_ = store::anyEstablishment(services().db) ? Outcome::ShowList : Outcome::Done;
  });
  // This calls QDialog::reject directly, because this class's reject would call cancel again.
  QDialog::reject();
}

void EstablishmentForm::reject() {
  // Esc asks like "&Cancelar": the changes are not dropped without a word.
  cancel();
}

void EstablishmentForm::done(int result) {
  // With the server lost the mark stays, and the next opening tells of the edit cut short.
  unlessServerLost([&] {
    // A hold lost with the connection and taken by another seat: the mark is that seat's now.
    if (found_ && !readOnly_ && hold_ && hold_->held() && store::findEstablishment(services().db, key_)) {
      store::setInUseMarker(services().db, key_, QString());
    }
  });
  // The hold is destroyed before the dialog closes.
  hold_.reset();
  FormDialog::done(result);
}

}  // namespace paveno::entry
