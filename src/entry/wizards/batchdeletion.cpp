/*
 * A five-page wizard that deletes several links of one establishment. It explains itself, has the
 * user pick the establishment, the sort order and the links, then shows a summary before deleting.
 * entering prepares a page as it opens, and leaving checks the page and answers whether to go on.
 * The chosen establishment, the checked links and the result are kept in members between pages.
 */
#include "entry/wizards/batchdeletion.h"

#include "base/format.h"
#include "base/sharedvalues.h"
#include "base/valueformat.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

namespace paveno::entry {

namespace {
const QString kCaption = QStringLiteral("Assistente para Exclusão de Múltiplos Empregados/Servidores");
}

BatchDeletionWizard::BatchDeletionWizard(const ui::EntryServices& services, QWidget* parent)
    : BatchWizard(services, kCaption,
                  {QStringLiteral("< &Voltar"), QStringLiteral("&Avançar >"), QStringLiteral("&Cancelar"),
                   QStringLiteral("C&oncluir")},
                  parent) {
  // 1: what the wizard does.
  auto* p1 = new QWidget(this);
  auto* l1 = new QVBoxLayout(p1);
  l1->addWidget(
      textBlock({QStringLiteral("Este assistente permite que você exclua mais de um "),
                 QStringLiteral("empregado/servidor  de  um  estabelecimento"), QStringLiteral("(inscrição/prefixo). "),
                 QString(), QStringLiteral("Você deve ter certeza que deseja excluir os "),
                 QStringLiteral("empregados/servidores."), QString(),
                 QStringLiteral("Se você tem certeza que deseja  excluir vários "),
                 QStringLiteral("empregados/servidores,  clique em <Avançar>.")},
                p1));
  addStep(p1);

  // 2: the establishment.
  auto* p2 = new QWidget(this);
  auto* l2 = new QVBoxLayout(p2);
  l2->addWidget(yearPanel(p2));
  l2->addWidget(textBlock(
      {QStringLiteral("Selecione o estabelecimento (inscrição/prefixo) que possui "),
       QStringLiteral("os empregados/servidores a serem excluídos. "), QString(),
       QStringLiteral("Caso os empregados/servidores estiverem em prefixos "),
       QStringLiteral("diferentes você deverá repetir o procedimento para "), QStringLiteral("cada identificação.")},
      p2));
  estabelecimentos_ = new BatchEstablishmentBox(p2);
  estabelecimentos_->setObjectName(QStringLiteral("cbEstabelecimentos"));
  l2->addWidget(estabelecimentos_);
  l2->addStretch();
  addStep(p2);

  // The establishment chosen, on steps 3 and 5.
  const auto chosenGroup = [this](QWidget* page, int n) {
    auto* g = new QGroupBox(QStringLiteral("Estabelecimento selecionado "), page);
    auto* f = new QFormLayout(g);
    inscricao_[n] = readOnly(QStringLiteral("edInscricao"), g);
    prefixo_[n] = readOnly(QStringLiteral("edPrefixo"), g);
    razao_[n] = readOnly(QStringLiteral("edRazaoSocial"), g);
    f->addRow(QStringLiteral("Inscrição"), inscricao_[n]);
    f->addRow(QStringLiteral("Prefixo"), prefixo_[n]);
    f->addRow(QStringLiteral("Nome/Firma/Razão Social"), razao_[n]);
    return g;
  };

  // 3: the order of the links.
  auto* p3 = new QWidget(this);
  auto* l3 = new QVBoxLayout(p3);
  l3->addWidget(chosenGroup(p3, 0));
  ordem_ = new ui::RadioGroup(QStringLiteral("Ordenar Empregados/Servidores por"), Qt::Vertical, p3);
  ordem_->setObjectName(QStringLiteral("rgOrdem"));
  ordem_->addOption(QStringLiteral("Código Pis/Pasep"), QStringLiteral("pispasep"));
  ordem_->addOption(QStringLiteral("Nome Empregado/Servidor"), QStringLiteral("nome"));
  // Starts on the PIS/PASEP order; chosenOrder reads any value other than "nome" as ByPis.
  ordem_->setValue(QStringLiteral("pispasep"));
  l3->addWidget(ordem_);
  l3->addStretch();
  addStep(p3);

  // 4: the links to delete.
  auto* p4 = new QWidget(this);
  auto* l4 = new QVBoxLayout(p4);
  l4->addWidget(new QLabel(
      QStringLiteral("Selecione os empregados/servidores que deseja excluir e clique no botão Avançar."), p4));
  vinculos_ = new BatchLinkList(p4);
  vinculos_->setObjectName(QStringLiteral("clVinculos"));
  l4->addWidget(vinculos_, 1);
  addStep(p4);

  // 5: the summary.
  auto* p5 = new QWidget(this);
  auto* l5 = new QVBoxLayout(p5);
  l5->addWidget(chosenGroup(p5, 1));
  auto* totalRow = new QHBoxLayout;
  totalRow->addWidget(new QLabel(QStringLiteral("Total de empregados/servidores para exclusão:"), p5));
  total_ = readOnly(QStringLiteral("edTotal"), p5);
  total_->setMaximumWidth(80);
  totalRow->addWidget(total_);
  totalRow->addStretch();
  l5->addLayout(totalRow);
  l5->addStretch();
  addStep(p5);
}

declaration::BatchOrder BatchDeletionWizard::chosenOrder() const {
  return ordem_->value() == u"nome" ? declaration::BatchOrder::ByName : declaration::BatchOrder::ByPis;
}

// Steps are numbered from zero in the order addStep received the pages. So case 1 is the
// establishment page (the comment's page 2) and case 4 is the summary.
void BatchDeletionWizard::entering(int step) {
  switch (step) {
    case 1:
      // Refilled from the database on every entry to the page, so the box reflects changes made
      // since the last visit.
      estabelecimentos_->fill(services().db);
      moveFocus(estabelecimentos_);
      break;
    case 3:
      moveFocus(vinculos_);
      break;
    case 4:
      // Counts the links collected when the list page was left; for example, three checked links
      // show 3.
      total_->setText(QString::number(collected_.size()));
      break;
    default:
      break;
  }
}

bool BatchDeletionWizard::leaving(int step) {
  switch (step) {
    case 1: {
      const app::EstablishmentPick* e = estabelecimentos_->chosen();
      if (!e) return stay(QStringLiteral("1301"), estabelecimentos_);
      // Any code other than "0000" keeps the wizard on this page with that code, here and in the
      // links check below.
      const QString code = declaration::checkBatchInscription(e->inscricao, e->tipoInscricao, false);
      if (code != u"0000") return stay(code, estabelecimentos_);
      // The choice and both summary copies are set before the interrupted-operation and links
      // checks, so a refusal from those still leaves them holding this choice.
      chosen_ = *e;
      for (int n = 0; n < 2; ++n) {
        inscricao_[n]->setText(app::inscriptionForDisplay(e->inscricao, e->tipoInscricao));
        prefixo_[n]->setText(e->prefixo);
        razao_[n]->setText(e->razao);
      }
      checkInterrupted(*e, estabelecimentos_);
      const store::EstablishmentKey key{app::kAnoBaseTexto, e->inscricao, e->prefixo};
      const QString links = declaration::checkHasLinks(services().db, key);
      if (links != u"0000") return stay(links, estabelecimentos_);
      return true;
    }
    case 2:
      // Links are fetched already sorted in the chosen order, and the list is told that order too.
      // This runs each time the order page is left, so going back and changing the order reloads
      // them.
      vinculos_->setLinks(declaration::batchLinks(
                              services().db, {app::kAnoBaseTexto, chosen_.inscricao, chosen_.prefixo}, chosenOrder()),
                          chosenOrder());
      return true;
    case 3:
      // Only the links checked at this moment are deleted; with none checked the wizard stays on
      // the list with code 1310.
      collected_ = vinculos_->checkedLinks();
      if (collected_.empty()) return stay(QStringLiteral("1310"), vinculos_);
      return true;
    case 4: {
      const store::EstablishmentKey key{app::kAnoBaseTexto, chosen_.inscricao, chosen_.prefixo};
      // runChange calls the lambda with a relay for messages and the batch options. key and
      // collected_ are captured by reference and read during that call.
      result_ = runChange([&](app::Interaction& relay, const declaration::BatchOptions& options) {
        return declaration::deleteLinks(services().db, key, collected_, relay, options);
      });
      // Any outcome other than Done keeps the wizard on the summary with no report. On Done the
      // count of deleted links is shown before moving on.
      if (result_.outcome != declaration::BatchOutcome::Done) return false;
      ui().show(app::DialogKind::Information, declaration::deletedLinksText(result_.links));
      return true;
    }
    default:
      return true;
  }
}

}  // namespace paveno::entry
