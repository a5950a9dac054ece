// "Informações Econômicas (Cont)": size, Simples, and the food programme (PAT) with its counts
// and percentages. The page is built from its placement list (kEconomicasCont in
// economicascontpage.cpp); the form binds and judges its fields (establishmentrules.cpp).
#pragma once

#include "store/fields.h"
#include "ui/page.h"

#include <QWidget>

class QGroupBox;

namespace paveno::entry::establishment {

class EconomicasContPage : public QWidget {
  Q_OBJECT
 public:
  explicit EconomicasContPage(QWidget* parent = nullptr);

  // The PAT percentages in screen order.
  static constexpr store::emp::FieldId kPercentages[6] = {
      store::emp::PoAdmCozinha,       store::emp::PoServicoProprio, store::emp::PoRefeicaoTransportadora,
      store::emp::PoRefeicaoConvenio, store::emp::PoCestaAlimento,  store::emp::PoAlimentacaoConvenio};

  ui::FieldPage<store::TableFamily::Emp> fields;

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
