// "Informações Econômicas (Cont)": size, Simples, and the food programme (PAT) with its counts
// and percentages.
#pragma once

#include "entry/form/fields.h"

#include <QWidget>

class QGroupBox;

namespace paveno::entry::establishment {

class EconomicasContPage : public QWidget {
  Q_OBJECT
 public:
  explicit EconomicasContPage(QWidget* parent = nullptr);

  form::RadioGroup* porte;
  form::RadioGroup* simples;
  form::RadioGroup* pat;
  QGroupBox* patPanel;
  form::MaskedEdit* patMaior5;
  form::MaskedEdit* patMenor5;
  // In screen order: Administração de Cozinhas, Serviço Próprio, Refeições Transportadas,
  // Refeição Convênio, Cesta de Alimentos, Alimentação Convênio.
  form::MaskedEdit* percentuais[6];
};

}  // namespace paveno::entry::establishment
