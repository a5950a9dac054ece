#include "entry/establishment/sindicaispage.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace paveno::entry::establishment {

SindicaisPage::SindicaisPage(QWidget* parent) : QWidget(parent) {
  centralizada = new ui::RadioGroup(
      QStringLiteral("O recolhimento da Contribuição Sindical foi centralizado em outro estabelecimento "
                     "(matriz/filial)?"),
      Qt::Horizontal, this);
  centralizada->addOption(QStringLiteral("Sim"), QStringLiteral("1"));
  centralizada->addOption(QStringLiteral("Não"), QStringLiteral("2"));
  cnpjCentralizada = new ui::MaskedEdit(this);
  cnpjSindical = new ui::MaskedEdit(this);
  valorSindical = new QLineEdit(this);
  sindicalizada = new ui::RadioGroup(QStringLiteral("Empresa é Filiada a Sindicato?"), Qt::Horizontal, this);
  sindicalizada->addOption(QStringLiteral("Sim"), QStringLiteral("1"));
  sindicalizada->addOption(QStringLiteral("Não"), QStringLiteral("2"));
  cnpjAssociativa = new ui::MaskedEdit(this);
  valorAssociativa = new QLineEdit(this);
  cnpjAssistencial = new ui::MaskedEdit(this);
  valorAssistencial = new QLineEdit(this);
  cnpjConfederativa = new ui::MaskedEdit(this);
  valorConfederativa = new QLineEdit(this);

  auto* sl = new QGridLayout(this);
  sl->addWidget(centralizada, 0, 0, 1, 3);
  sl->addWidget(
      new QLabel(QStringLiteral("Estabelecimento Centralizador\nCNPJ\nda Contribuição (Tributo) Sindical"), this), 1,
      0);
  sl->addWidget(cnpjCentralizada, 1, 1);
  sl->addWidget(new QLabel(QStringLiteral("CNPJ da entidade sindical beneficiária"), this), 2, 1);
  sl->addWidget(new QLabel(QStringLiteral("Valor Total Recolhido (R$)"), this), 2, 2);
  sl->addWidget(new QLabel(QStringLiteral("Contribuição (Tributo) Sindical"), this), 3, 0);
  sl->addWidget(cnpjSindical, 3, 1);
  sl->addWidget(valorSindical, 3, 2);
  sl->addWidget(sindicalizada, 4, 0, 1, 3);
  sl->addWidget(
      new QLabel(QStringLiteral("             Contribuição Associativa\n(Mensalidade Sindical do Filiado)"), this), 5,
      0);
  sl->addWidget(cnpjAssociativa, 5, 1);
  sl->addWidget(valorAssociativa, 5, 2);
  sl->addWidget(new QLabel(QStringLiteral("Contribuição Assistencial"), this), 6, 0);
  sl->addWidget(cnpjAssistencial, 6, 1);
  sl->addWidget(valorAssistencial, 6, 2);
  sl->addWidget(new QLabel(QStringLiteral("Contribuição Confederativa"), this), 7, 0);
  sl->addWidget(cnpjConfederativa, 7, 1);
  sl->addWidget(valorConfederativa, 7, 2);
  sl->setRowStretch(8, 1);
}

}  // namespace paveno::entry::establishment
