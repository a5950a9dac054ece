/*
 * Builds a three-step wizard that gives one link type to every link of one establishment. The
 * pages are added in order, so their stack index is the step number that entering and leaving
 * receive: 0 is the text, 1 the establishment, 2 the link type. Leaving step 1 checks the pick,
 * then stores it in chosen_ and criticaAnswer_ and fills the read-only boxes of step 2.
 * checkLinkType and the final change both read chosen_ and criticaAnswer_. Leaving step 2 runs
 * changeLinkType through runChange, and on Done the dialog is accepted because that step is the
 * last.
 */
#include "entry/wizards/batchlinktype.h"

#include "base/format.h"
#include "base/referencenames.h"
#include "base/sharedvalues.h"
#include "base/valueformat.h"
#include "ui/listchoice.h"
#include "validation/identifiers.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace paveno::entry {

namespace {
// Same text as batchWizardCaption returns for BatchWizardKind::LinkType, so the two must be
// changed together.
const QString kCaption = QStringLiteral("Assistente para Alterar Código de Vínculo de todos Empregados/Servidores");
}  // namespace

BatchLinkTypeWizard::BatchLinkTypeWizard(const ui::EntryServices& services, QWidget* parent)
    : BatchWizard(services, kCaption,
                  {QStringLiteral("< &Voltar"), QStringLiteral("&Avançar >"), QStringLiteral("&Cancelar"),
                   QStringLiteral("C&oncluir")},
                  parent) {
  // 1: what the wizard does.
  auto* p1 = new QWidget(this);
  auto* l1 = new QVBoxLayout(p1);
  // textBlock joins these pieces with newlines and does not wrap them, so each empty QString
  // becomes a blank line and every other piece is one line as written.
  l1->addWidget(textBlock({QStringLiteral("Este assistente permite que você altere o código de vínculo "),
                           QStringLiteral("de TODOS os empregados/servidor de um estabelecimento "),
                           QStringLiteral("(inscrição/prefixo). "), QString(),
                           QStringLiteral("Caso os empregados/servidores a alterar estejam em prefixos "),
                           QStringLiteral("diferentes, o procedimento deverá ser executado novamente "),
                           QStringLiteral("para o "), QStringLiteral("outro prefixo.")},
                          p1));
  addStep(p1);

  // 2: the establishment.
  auto* p2 = new QWidget(this);
  auto* l2 = new QVBoxLayout(p2);
  l2->addWidget(yearPanel(p2));
  auto* label2 = new QLabel(QStringLiteral("Selecione o estabelecimento (inscrição/prefixo) que você deseja alterar o "
                                           "código de vínculo para todos os empregados."),
                            p2);
  label2->setWordWrap(true);
  l2->addWidget(label2);
  // Stays empty until entering step 1 fills it from the database.
  estabelecimentos_ = new BatchEstablishmentBox(p2);
  estabelecimentos_->setObjectName(QStringLiteral("cbSelecaoEstab"));
  l2->addWidget(estabelecimentos_);
  l2->addStretch();
  addStep(p2);

  // 3: the link type.
  auto* p3 = new QWidget(this);
  auto* l3 = new QVBoxLayout(p3);
  auto* g = new QGroupBox(QStringLiteral("Estabelecimento selecionado "), p3);
  auto* f = new QFormLayout(g);
  // The company's name goes under its long label, with the whole width of the step.
  f->setRowWrapPolicy(QFormLayout::WrapLongRows);
  // These boxes take no focus and stay blank until leaving step 1 writes the chosen establishment
  // into them.
  inscricao_ = readOnly(QStringLiteral("edInscricao"), g);
  prefixo_ = readOnly(QStringLiteral("edPrefixo"), g);
  razao_ = readOnly(QStringLiteral("edRazaoSocial"), g);
  f->addRow(QStringLiteral("Inscrição CNPJ/CEI"), inscricao_);
  f->addRow(QStringLiteral("Prefixo"), prefixo_);
  f->addRow(QStringLiteral("Nome/Firma/Razão Social do Estabelecimento"), razao_);
  l3->addWidget(g);
  auto* label3 = new QLabel(
      QStringLiteral("Selecione o código do vínculo que deverá constar para todos os empregados/servidores."), p3);
  label3->setWordWrap(true);
  l3->addWidget(label3);
  auto* gv = new QGroupBox(QStringLiteral("Código do Vínculo do Empregado/Servidor"), p3);
  auto* lv = new QHBoxLayout(gv);
  vinculo_ = new QComboBox(gv);
  vinculo_->setObjectName(QStringLiteral("llVinculo"));
  // Each row of tb8vinc becomes one item: its text is CoVinculo, which chosenCode reads, and its
  // data is NoVinculo, which describe shows.
  for (const validation::ReferenceRow& row : reference().rows(ref::tb8vinc::kName)) {
    vinculo_->addItem(row.value(ref::tb8vinc::CoVinculo), row.value(ref::tb8vinc::NoVinculo));
  }
  descricao_ = readOnly(QStringLiteral("edDescricao"), gv);
  lv->addWidget(vinculo_);
  lv->addWidget(descricao_, 1);
  l3->addWidget(gv);
  l3->addStretch();
  addStep(p3);

  // The description follows the code under the cursor.
  const auto describe = [this](int i) {
    // Index -1 comes from entering step 2 or from a code not found by chooseLinkType, and it
    // empties the description. The cursor goes back to 0 so a long name is read from its start.
    const QString text = i >= 0 ? vinculo_->itemData(i).toString() : QString();
    descricao_->setText(text);
    descricao_->setCursorPosition(0);
    descricao_->setToolTip(text);
  };
  // highlighted follows the mouse or arrows inside the open list, and currentIndexChanged follows
  // the committed choice, so the description tracks both.
  connect(vinculo_, &QComboBox::highlighted, this, describe);
  connect(vinculo_, &QComboBox::currentIndexChanged, this, describe);
  // Judged when chosen from the list or left; stepping through the codes with the arrows is
  // looking, and pops no refusal at each code on the way.
  ui::onChosenFromList(vinculo_, [this] { attempt([this] { checkLinkType(); }); });
  onExit(vinculo_, [this] { checkLinkType(); });
}

// Empty when nothing is chosen, which checkLinkType skips and leaving step 2 refuses with 1306.
QString BatchLinkTypeWizard::chosenCode() const {
  return vinculo_->currentIndex() >= 0 ? vinculo_->currentText() : QString();
}

void BatchLinkTypeWizard::chooseLinkType(const QString& code) {
  // findText gives -1 for a code that is not listed, which clears the choice, and the check below
  // then returns at once on the empty code.
  const int i = vinculo_->findText(code);
  vinculo_->setCurrentIndex(i);
  attempt([this] { checkLinkType(); });
}

// Depends on chosen_ and criticaAnswer_ set when leaving step 1. The inscription type comes from
// the database for the base year and that key, and every answer other than 0000 from
// checkLinkTypeFor is reported with the single code 1307.
void BatchLinkTypeWizard::checkLinkType() {
  const QString code = chosenCode();
  if (code.isEmpty()) return;
  const QString tipo = declaration::batchInscriptionType(
      services().db, {app::kAnoBaseTexto, chosen_.inscricao, chosen_.prefixo}, criticaAnswer_);
  if (declaration::checkLinkTypeFor(code, tipo) != u"0000") refuse(QStringLiteral("1307"), vinculo_);
}

void BatchLinkTypeWizard::entering(int step) {
  switch (step) {
    case 1:
      // Refilled each time the step is entered, so going back reloads the list and fill leaves
      // nothing chosen.
      estabelecimentos_->fill(services().db);
      moveFocus(estabelecimentos_);
      break;
    case 2:
      // Cleared on every entry so a code picked for an earlier establishment is never carried over
      // to a new one.
      vinculo_->setCurrentIndex(-1);
      descricao_->clear();
      moveFocus(vinculo_);
      break;
    default:
      break;
  }
}

bool BatchLinkTypeWizard::leaving(int step) {
  switch (step) {
    case 1: {
      // The checks run in this order, and chosen_ is overwritten only after all of them pass. A
      // refused pick therefore leaves the earlier establishment's state untouched.
      const app::EstablishmentPick* e = estabelecimentos_->chosen();
      if (!e) return stay(QStringLiteral("1301"), estabelecimentos_);
      const QString code = declaration::checkBatchInscription(e->inscricao, e->tipoInscricao, false);
      if (code != u"0000") return stay(code, estabelecimentos_);
      checkInterrupted(*e, estabelecimentos_);
      // The same key is used for the link check here and for the change at step 2, built from the
      // base year and the pick.
      const store::EstablishmentKey key{app::kAnoBaseTexto, e->inscricao, e->prefixo};
      const QString links = declaration::checkHasLinks(services().db, key);
      if (links != u"0000") return stay(links, estabelecimentos_);
      chosen_ = *e;
      criticaAnswer_ = validation::CriticaInscricao(e->inscricao);
      inscricao_->setText(app::inscriptionForDisplay(e->inscricao, e->tipoInscricao));
      prefixo_->setText(e->prefixo);
      const QString razao = declaration::batchCompanyName(services().db, app::kAnoBaseTexto, e->inscricao);
      razao_->setText(razao);
      razao_->setToolTip(razao);
      return true;
    }
    case 2: {
      const QString code = chosenCode();
      if (code.isEmpty()) return stay(QStringLiteral("1306"), vinculo_);
      // "&Concluir" may be pressed without leaving the drop-down.
      checkLinkType();
      const store::EstablishmentKey key{app::kAnoBaseTexto, chosen_.inscricao, chosen_.prefixo};
      // The lambda captures key and code by reference. That holds because runChange calls it
      // before returning.
      result_ = runChange([&](app::Interaction& relay, const declaration::BatchOptions& options) {
        return declaration::changeLinkType(services().db, key, code, relay, options);
      });
      // A refusal is shown against the drop-down. Any other outcome that is not Done keeps the
      // step without a message.
      if (result_.outcome == declaration::BatchOutcome::Refused) return stay(result_.codigo, vinculo_);
      if (result_.outcome != declaration::BatchOutcome::Done) return false;
      // Returning true from the last step makes next() accept the dialog.
      shown(QStringLiteral("1305"));
      return true;
    }
    default:
      return true;
  }
}

}  // namespace paveno::entry
