/*
 * Builds a four-step wizard that moves the checked links of one establishment to another
 * inscription and prefix. Step 1 checks the source, also with checkTransferSource, and loads its
 * links in PIS order into the check list. Step 2 copies the checked links into collected_, and
 * step 3 shows their count. checkDestino and checkPrefixo build destination_ piece by piece:
 * inscription and type from the first, prefix from the second. Both run when their boxes are left
 * and again on Concluir, before transferLinks runs through runChange. TransferRulesBox is a modal
 * help text opened from the "Regras" button.
 */
#include "entry/wizards/batchtransfer.h"

#include "base/sharedvalues.h"
#include "entry/smallboxes.h"
#include "ui/masks.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace paveno::entry {

namespace {
// Same text as batchWizardCaption returns for BatchWizardKind::Transfer.
const QString kCaption = QStringLiteral("Assistente - Transferir empregados para outra inscrição");
}

// A fixed text panel with one "Fechar" button that accepts the dialog. It holds no state, and each
// press of "Regras" builds a new one.
TransferRulesBox::TransferRulesBox(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Regras de transferência"));
  auto* text = new QLabel(
      QStringList{
          QStringLiteral("Quanto ao empregador de destino:"), QString(),
          QStringLiteral("1) Estabelecimento de destino não existe na base:"), QString(),
          QStringLiteral("Será gerado automaticamente um estabelecimento com a inscrição e prefixo informado. "),
          QStringLiteral("As informações referentes ao cadastramento (Nome/ Firma/ Razão Social, Logradouro,....) "),
          QStringLiteral("NÃO serão copiadas do estabelecimento de origem. Todos os empregados serão "),
          QStringLiteral("transferidos para o novo estabelecimento (inscrição/prefixo)."), QString(),
          QStringLiteral("2) Estabelecimento de destino existe na base:"), QString(),
          QStringLiteral("Não será efetuada a cópia. ")}
          .join(QLatin1Char('\n')),
      this);
  text->setFrameShape(QFrame::StyledPanel);
  text->setMargin(8);
  auto* fechar = new QPushButton(QStringLiteral("&Fechar"), this);
  fechar->setObjectName(QStringLiteral("btFechar"));
  connect(fechar, &QPushButton::clicked, this, &QDialog::accept);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(text);
  auto* row = new QHBoxLayout;
  row->addStretch();
  row->addWidget(fechar);
  layout->addLayout(row);
}

BatchTransferWizard::BatchTransferWizard(const ui::EntryServices& services, QWidget* parent)
    : BatchWizard(services, kCaption,
                  {QStringLiteral("<&Voltar"), QStringLiteral("&Avançar>"), QStringLiteral("&Cancelar"),
                   QStringLiteral("C&oncluir")},
                  parent) {
  // 1: what the wizard does, and its rules.
  auto* p1 = new QWidget(this);
  auto* l1 = new QVBoxLayout(p1);
  l1->addWidget(textBlock({QStringLiteral("Este   assistente  permite  que  você  transfira  TODOS os "),
                           QStringLiteral("empregados   de  um   estabelecimento   (inscrição/prefixo)"),
                           QStringLiteral("para outro estabelecimento (inscrição/prefixo)."), QString(),
                           QStringLiteral("O  estabelecimento de  origem  permanece  na base, ficando "),
                           QStringLiteral("a critério do usuário a sua exclusão. Todos  os empregados "),
                           QStringLiteral("serão transferidos para o estabelecimento de destino. "), QString(),
                           QStringLiteral("A transferência de informações possui regras bem definidas "),
                           QStringLiteral("que você deve conhecer.")},
                          p1));
  regras_ = new QPushButton(QStringLiteral("&Regras >>"), p1);
  regras_->setObjectName(QStringLiteral("btRegras"));
  auto* r1 = new QHBoxLayout;
  r1->addStretch();
  r1->addWidget(regras_);
  l1->addLayout(r1);
  l1->addStretch();
  addStep(p1);
  // this-> is needed because the constructor parameter named services hides the member function
  // inside the lambda. The box lives on the stack only for the duration of exec.
  connect(regras_, &QPushButton::clicked, this, [this] {
    TransferRulesBox rules(this);
    this->services().exec(rules);
  });

  // 2: the source.
  auto* p2 = new QWidget(this);
  auto* l2 = new QVBoxLayout(p2);
  l2->addWidget(yearPanel(p2));
  auto* label2 = new QLabel(
      QStringLiteral("Selecione o estabelecimento (inscrição/prefixo) que possui os empregados que deseja transferir."),
      p2);
  label2->setWordWrap(true);
  l2->addWidget(label2);
  estabelecimentos_ = new BatchEstablishmentBox(p2);
  estabelecimentos_->setObjectName(QStringLiteral("cbEstabelecimento"));
  l2->addWidget(estabelecimentos_);
  l2->addStretch();
  addStep(p2);

  // 3: the links.
  auto* p3 = new QWidget(this);
  auto* l3 = new QVBoxLayout(p3);
  l3->addWidget(
      new QLabel(QStringLiteral("Selecione os empregados que serão transferidos e clique no botão Avançar."), p3));
  vinculos_ = new BatchLinkList(p3);
  vinculos_->setObjectName(QStringLiteral("clVinculos"));
  l3->addWidget(vinculos_, 1);
  auto* selecao = new QGroupBox(QStringLiteral("Seleção  "), p3);
  auto* ls = new QHBoxLayout(selecao);
  // Both buttons act only through clicked, by setting every row's check box. Leaving step 1 resets
  // them both to unchecked for the new list.
  limpar_ = new QRadioButton(QStringLiteral("Limpar"), selecao);
  todos_ = new QRadioButton(QStringLiteral("Todos empregados"), selecao);
  ls->addWidget(limpar_);
  ls->addWidget(todos_);
  ls->addStretch();
  l3->addWidget(selecao);
  connect(limpar_, &QRadioButton::clicked, this, [this] { vinculos_->setAllChecked(false); });
  connect(todos_, &QRadioButton::clicked, this, [this] { vinculos_->setAllChecked(true); });
  addStep(p3);

  // 4: the destination.
  auto* p4 = new QWidget(this);
  auto* l4 = new QVBoxLayout(p4);
  auto* label4 = new QLabel(QStringLiteral("Informe o estabelecimento de destino (inscrição/prefixo), isto é, o "
                                           "correto estabelecimento destes empregados."),
                            p4);
  label4->setWordWrap(true);
  l4->addWidget(label4);
  auto* g = new QGroupBox(QStringLiteral("Identificação do estabelecimento destino "), p4);
  auto* f = new QFormLayout(g);
  // digits() from this box is what judgeTransferInscription reads. showText later replaces the
  // text with the masked form.
  destino_ = new ui::MaskedEdit(14, g);
  destino_->setObjectName(QStringLiteral("mdCGCCEI"));
  tipo_ = readOnly(QStringLiteral("edTipo"), g);
  tipo_->setMaximumWidth(60);
  auto* insc = new QHBoxLayout;
  insc->addWidget(destino_, 1);
  insc->addWidget(tipo_);
  f->addRow(QStringLiteral("Inscrição CNPJ/CEI"), insc);
  // The prefix is typed here but only takes effect in destination_ through checkPrefixo, when the
  // box is left or on Concluir.
  prefixo_ = new QLineEdit(g);
  prefixo_->setObjectName(QStringLiteral("edPrefixo"));
  prefixo_->setMaxLength(2);
  prefixo_->setMaximumWidth(60);
  f->addRow(QStringLiteral("Prefixo"), prefixo_);
  l4->addWidget(g);
  auto* totalRow = new QHBoxLayout;
  totalRow->addWidget(new QLabel(QStringLiteral("Total de empregados para transferencia:"), p4));
  // Filled from collected_.size() on entering step 3. For example, 7 checked rows show 7.
  total_ = readOnly(QStringLiteral("edTotal"), p4);
  total_->setMaximumWidth(80);
  totalRow->addWidget(total_);
  totalRow->addStretch();
  l4->addLayout(totalRow);
  l4->addStretch();
  addStep(p4);
  // Leaving the inscription box moves focus on to the prefix. On Concluir, checkDestino(false)
  // leaves the focus where it is.
  onExit(destino_, [this] { checkDestino(true); });
  onExit(prefixo_, [this] { checkPrefixo(); });
}

void BatchTransferWizard::entering(int step) {
  switch (step) {
    case 1:
      estabelecimentos_->fill(services().db);
      moveFocus(estabelecimentos_);
      break;
    case 2:
      moveFocus(vinculos_);
      break;
    case 3:
      // collected_ was set by leaving step 2 just before, so the count matches the current
      // selection.
      total_->setText(QString::number(collected_.size()));
      moveFocus(destino_);
      break;
    default:
      break;
  }
}

void BatchTransferWizard::checkDestino(bool leavingBox) {
  // 0051 and 0052 settle the type directly. 0050 is turned into one of them, either by the type
  // remembered for the same number or by asking. Any other code clears the type and is refused.
  const declaration::TransferInscription judged = declaration::judgeTransferInscription(destino_->digits());
  QString code = judged.codigo;
  if (code == u"0050") {
    // Valid both ways: the type typed before for the same number stands, otherwise the person says.
    if (judged.inscricao == destination_.inscricao && !destination_.tipo.isEmpty()) {
      // The type is remembered only as "1" or "3". For example, a number typed before as CEI has
      // tipo "3" and gives 0052 again without asking.
      code = destination_.tipo == u"3" ? QStringLiteral("0052") : QStringLiteral("0051");
    } else {
      // Any answer other than CNPJ or CEI leaves the code at 0050.
      InscriptionTypeQuestion question(this);
      services().exec(question);
      if (question.answer() == u"CNPJ") {
        code = QStringLiteral("0051");
      } else if (question.answer() == u"CEI") {
        code = QStringLiteral("0052");
      } else {
        stop(destino_);
      }
    }
  }
  if (code == u"0051") {
    // The prefix already in destination_ is kept, since only checkPrefixo changes it.
    destination_ = {judged.inscricao, destination_.prefixo, QStringLiteral("1")};
    tipo_->setText(QStringLiteral("CNPJ"));
    destino_->showText(ui::MaskedEdit::applyPattern(judged.inscricao, ui::masks::kCnpjMask));
  } else if (code == u"0052") {
    destination_ = {judged.inscricao, destination_.prefixo, QStringLiteral("3")};
    tipo_->setText(QStringLiteral("CEI"));
    // Only the rightmost 12 characters of the inscription go through the CEI mask.
    destino_->showText(ui::MaskedEdit::applyPattern(judged.inscricao.right(12), ui::masks::kCeiMask));
  } else {
    // Clearing the type means a later 0050 for this number asks again instead of reusing a stale
    // choice.
    destination_.tipo.clear();
    tipo_->clear();
    refuse(code, destino_);
  }
  if (leavingBox) moveFocus(prefixo_);
}

void BatchTransferWizard::checkPrefixo() {
  // The box and destination_ both take the prefix exactly as judgeTransferPrefix returns it.
  const declaration::TransferPrefix judged = declaration::judgeTransferPrefix(prefixo_->text());
  if (judged.codigo != u"0000") refuse(judged.codigo, prefixo_);
  prefixo_->setText(judged.prefixo);
  destination_.prefixo = judged.prefixo;
}

bool BatchTransferWizard::leaving(int step) {
  switch (step) {
    case 1: {
      const app::EstablishmentPick* e = estabelecimentos_->chosen();
      if (!e) return stay(QStringLiteral("1301"), estabelecimentos_);
      // Unlike the link-type wizard, this calls checkBatchInscription with true and runs
      // checkInterrupted before testing the inscription's answer.
      const QString code = declaration::checkBatchInscription(e->inscricao, e->tipoInscricao, true);
      checkInterrupted(*e, estabelecimentos_);
      if (code != u"0000") return stay(code, estabelecimentos_);
      const store::EstablishmentKey key{app::kAnoBaseTexto, e->inscricao, e->prefixo};
      const QString source = declaration::checkTransferSource(services().db, key);
      if (source != u"0000") return stay(source, estabelecimentos_);
      const QString links = declaration::checkHasLinks(services().db, key);
      if (links != u"0000") return stay(links, estabelecimentos_);
      chosen_ = *e;
      // The same order is given for loading and for showing, so each row's text matches its link.
      vinculos_->setLinks(declaration::batchLinks(services().db, key, declaration::BatchOrder::ByPis),
                          declaration::BatchOrder::ByPis);
      // The checked button of an auto-exclusive set cannot be unchecked directly, so
      // auto-exclusivity is turned off around the reset.
      limpar_->setAutoExclusive(false);
      limpar_->setChecked(false);
      todos_->setChecked(false);
      limpar_->setAutoExclusive(true);
      return true;
    }
    case 2:
      // collected_ is a copy taken at this moment. Going back and changing the checks takes effect
      // only when this step is left again.
      collected_ = vinculos_->checkedLinks();
      if (collected_.empty()) return stay(QStringLiteral("1310"), vinculos_);
      return true;
    case 3: {
      // The boxes are judged again: "&Concluir" may be pressed without leaving them.
      checkDestino(false);
      checkPrefixo();
      const store::EstablishmentKey source{app::kAnoBaseTexto, chosen_.inscricao, chosen_.prefixo};
      result_ = runChange([&](app::Interaction& relay, const declaration::BatchOptions& options) {
        // collected_ and destination_ are passed from the wizard's state as they stand after the
        // checks above.
        return declaration::transferLinks(services().db, source, collected_, destination_, relay, options);
      });
      // A refusal is shown against the destination inscription box. Any other outcome that is not
      // Done keeps the step silently.
      if (result_.outcome == declaration::BatchOutcome::Refused) return stay(result_.codigo, destino_);
      if (result_.outcome != declaration::BatchOutcome::Done) return false;
      shown(QStringLiteral("1309"));
      return true;
    }
    default:
      return true;
  }
}

}  // namespace paveno::entry
