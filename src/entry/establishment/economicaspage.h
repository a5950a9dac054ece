// "Informações Econômicas": activity (CNAE), base month, legal nature and owners.
#pragma once

#include "entry/form/fields.h"

#include <QWidget>

class QLineEdit;
class QToolButton;

namespace paveno::entry::establishment {

class EconomicasPage : public QWidget {
  Q_OBJECT
 public:
  explicit EconomicasPage(QWidget* parent = nullptr);

  form::MaskedEdit* cnae;
  QToolButton* pickCnae;
  QLineEdit* descricaoCnae;
  form::MaskedEdit* mes;
  form::MaskedEdit* natureza;
  QToolButton* pickNatureza;
  QLineEdit* descricaoNatureza;
  form::MaskedEdit* proprietarios;
};

}  // namespace paveno::entry::establishment
