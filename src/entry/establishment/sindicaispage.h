// "Informações Sindicais": centralisation of the union tax, and the CNPJ and amount of each
// contribution.
#pragma once

#include "entry/form/fields.h"

#include <QWidget>

class QLineEdit;

namespace paveno::entry::establishment {

class SindicaisPage : public QWidget {
  Q_OBJECT
 public:
  explicit SindicaisPage(QWidget* parent = nullptr);

  form::RadioGroup* centralizada;
  form::MaskedEdit* cnpjCentralizada;
  form::MaskedEdit* cnpjSindical;
  QLineEdit* valorSindical;
  form::RadioGroup* sindicalizada;
  form::MaskedEdit* cnpjAssociativa;
  QLineEdit* valorAssociativa;
  form::MaskedEdit* cnpjAssistencial;
  QLineEdit* valorAssistencial;
  form::MaskedEdit* cnpjConfederativa;
  QLineEdit* valorConfederativa;
};

}  // namespace paveno::entry::establishment
