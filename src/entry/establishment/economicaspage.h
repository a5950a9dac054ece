// "Informações Econômicas": the economic activity (CNAE), the base date, the legal nature and the
// number of owners. The page is built from its placement list (kEconomicas in
// economicaspage.cpp); the form binds and judges its fields (establishmentrules.cpp).
#pragma once

#include "store/fields.h"
#include "ui/page.h"

#include <QWidget>

class QLineEdit;
class QToolButton;

namespace paveno::entry::establishment {

class EconomicasPage : public QWidget {
  Q_OBJECT
 public:
  explicit EconomicasPage(QWidget* parent = nullptr);

  ui::FieldPage<store::TableFamily::Emp> fields;

  ui::MaskedEdit* cnae;
  QToolButton* pickCnae;
  QLineEdit* descricaoCnae;
  ui::MaskedEdit* mes;
  ui::MaskedEdit* natureza;
  QToolButton* pickNatureza;
  QLineEdit* descricaoNatureza;
  ui::MaskedEdit* proprietarios;
};

}  // namespace paveno::entry::establishment
