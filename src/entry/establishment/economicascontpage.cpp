#include "entry/establishment/economicascontpage.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace paveno::entry::establishment {

namespace {
const char* const kPercentCaptions[6] = {"Administração de Cozinhas (%)", "Serviço Próprio (%)",
                                         "Refeições Transportadas (%)",   "Refeição Convênio (%)",
                                         "Cesta de Alimentos (%)",        "Alimentação Convênio (%)"};
}

EconomicasContPage::EconomicasContPage(QWidget* parent) : QWidget(parent) {
  porte = new ui::RadioGroup(QStringLiteral("Porte do Estabelecimento"), Qt::Vertical, this);
  porte->addOption(QStringLiteral("Microempresa"), QStringLiteral("1"));
  porte->addOption(QStringLiteral("Empresa de Pequeno Porte"), QStringLiteral("2"));
  porte->addOption(QStringLiteral("Empresa/orgão não classificados nos ítens anteriores"), QStringLiteral("3"));
  simples = new ui::RadioGroup(QStringLiteral("Optante pelo Simples"), Qt::Horizontal, this);
  simples->addOption(QStringLiteral("Sim"), QStringLiteral("1"));
  simples->addOption(QStringLiteral("Não"), QStringLiteral("2"));
  pat = new ui::RadioGroup(QStringLiteral("Programa de Alimentação do Trabalhador (PAT)"), Qt::Horizontal, this);
  pat->addOption(QStringLiteral("Sim"), QStringLiteral("1"));
  pat->addOption(QStringLiteral("Não"), QStringLiteral("2"));

  patPanel = new QGroupBox(QStringLiteral("Número de Trabalhadores Beneficiados pelo PAT"), this);
  patMaior5 = new ui::MaskedEdit(patPanel);
  patMenor5 = new ui::MaskedEdit(patPanel);
  auto* pal = new QGridLayout(patPanel);
  pal->addWidget(new QLabel(QStringLiteral("Trabalhadores com mais\nde 5 salários mínimos"), patPanel), 0, 0);
  pal->addWidget(patMaior5, 0, 1);
  pal->addWidget(new QLabel(QStringLiteral("Trabalhadores com menos/igual\na 5 salários mínimos"), patPanel), 1, 0);
  pal->addWidget(patMenor5, 1, 1);
  for (int i = 0; i < 6; ++i) {
    percentuais[i] = new ui::MaskedEdit(patPanel);
    pal->addWidget(new QLabel(QString::fromUtf8(kPercentCaptions[i]), patPanel), 2 + i / 2, (i % 2) * 2);
    pal->addWidget(percentuais[i], 2 + i / 2, (i % 2) * 2 + 1);
  }

  auto* col = new QVBoxLayout(this);
  auto* sizeRow = new QHBoxLayout;
  sizeRow->addWidget(porte);
  sizeRow->addWidget(simples);
  col->addLayout(sizeRow);
  col->addWidget(pat);
  col->addWidget(new QLabel(QStringLiteral(" Informe se a empresa participa do PAT."), this));
  col->addWidget(patPanel);
  col->addStretch();
}

}  // namespace paveno::entry::establishment
