// "Informações Econômicas (Cont)": size, Simples, and the food programme (PAT) with its counts
// and percentages.
#pragma once

#include "ui/fields.h"

#include <QWidget>

class QGroupBox;

namespace paveno::entry::establishment {

class EconomicasContPage : public QWidget {
  Q_OBJECT
 public:
  explicit EconomicasContPage(QWidget* parent = nullptr);

  ui::RadioGroup* porte;
  ui::RadioGroup* simples;
  ui::RadioGroup* pat;
  QGroupBox* patPanel;
  ui::MaskedEdit* patMaior5;
  ui::MaskedEdit* patMenor5;
  // In screen order: Administração de Cozinhas, Serviço Próprio, Refeições Transportadas,
  // Refeição Convênio, Cesta de Alimentos, Alimentação Convênio.
  ui::MaskedEdit* percentuais[6];
};

}  // namespace paveno::entry::establishment
