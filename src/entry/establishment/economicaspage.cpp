#include "entry/establishment/economicaspage.h"

#include "entry/establishment/pagewidgets.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

namespace paveno::entry::establishment {

EconomicasPage::EconomicasPage(QWidget* parent) : QWidget(parent) {
  auto* cnaeBox = new QGroupBox(QStringLiteral("Atividade Econômica (CNAE)"), this);
  cnae = new ui::MaskedEdit(cnaeBox);
  pickCnae = pickButton(cnae, cnaeBox, QStringLiteral("Selecione o Código da Atividade Econômica."));
  descricaoCnae = readOnlyBox(cnaeBox, store::emp::TxtCnae);
  auto* cnl = new QGridLayout(cnaeBox);
  cnl->addWidget(new QLabel(QStringLiteral("Código"), cnaeBox), 0, 0);
  cnl->addWidget(new QLabel(QStringLiteral("Classificação "), cnaeBox), 0, 2);
  cnl->addWidget(cnae, 1, 0);
  cnl->addWidget(pickCnae, 1, 1);
  cnl->addWidget(descricaoCnae, 1, 2);

  auto* dataBaseBox = new QGroupBox(QStringLiteral("Data-Base"), this);
  mes = new ui::MaskedEdit(dataBaseBox);
  mes->setToolTip(QStringLiteral("Obrigatório somente para VETU com empregados."));
  auto* dbl = new QFormLayout(dataBaseBox);
  dbl->addRow(new QLabel(QStringLiteral("Informe a Data-Base da maioria dos empregados"), dataBaseBox));
  dbl->addRow(QStringLiteral("Mês"), mes);

  auto* naturezaBox = new QGroupBox(QStringLiteral("Natureza Jurídica"), this);
  natureza = new ui::MaskedEdit(naturezaBox);
  pickNatureza = pickButton(natureza, naturezaBox, QStringLiteral("Selecione o Código da Natureza Jurídica."));
  descricaoNatureza = readOnlyBox(naturezaBox, store::emp::TxtNatJur);
  auto* nal = new QGridLayout(naturezaBox);
  nal->addWidget(new QLabel(QStringLiteral("Código"), naturezaBox), 0, 0);
  nal->addWidget(new QLabel(QStringLiteral("Descrição"), naturezaBox), 0, 2);
  nal->addWidget(natureza, 1, 0);
  nal->addWidget(pickNatureza, 1, 1);
  nal->addWidget(descricaoNatureza, 1, 2);

  auto* proprietariosBox = new QGroupBox(QStringLiteral("Proprietários"), this);
  proprietarios = new ui::MaskedEdit(proprietariosBox);
  auto* prl = new QFormLayout(proprietariosBox);
  prl->addRow(QStringLiteral("Informe o número de proprietários"), proprietarios);

  auto* ecl = new QVBoxLayout(this);
  ecl->addWidget(cnaeBox);
  ecl->addWidget(dataBaseBox);
  ecl->addWidget(naturezaBox);
  ecl->addWidget(proprietariosBox);
  ecl->addStretch();
}

}  // namespace paveno::entry::establishment
