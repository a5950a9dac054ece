// "Informações Econômicas": activity (CNAE), base month, legal nature and owners.
#pragma once

#include "ui/fields.h"

#include <QWidget>

class QLineEdit;
class QToolButton;

namespace paveno::entry::establishment {

class EconomicasPage : public QWidget {
  Q_OBJECT
 public:
  explicit EconomicasPage(QWidget* parent = nullptr);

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
