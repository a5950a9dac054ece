// "Informações Sindicais": centralisation of the union tax, and the CNPJ and amount of each
// contribution. The page is built from its placement list (kSindicais in sindicaispage.cpp); the
// form binds and judges its fields (establishmentrules.cpp).
#pragma once

#include "store/fields.h"
#include "ui/page.h"

#include <QWidget>

class QLineEdit;

namespace paveno::entry::establishment {

class SindicaisPage : public QWidget {
  Q_OBJECT
 public:
  explicit SindicaisPage(QWidget* parent = nullptr);

  ui::FieldPage<store::TableFamily::Emp> fields;

  ui::RadioGroup* centralizada;
  ui::MaskedEdit* cnpjCentralizada;
  ui::MaskedEdit* cnpjSindical;
  QLineEdit* valorSindical;
  ui::RadioGroup* sindicalizada;
  ui::MaskedEdit* cnpjAssociativa;
  QLineEdit* valorAssociativa;
  ui::MaskedEdit* cnpjAssistencial;
  QLineEdit* valorAssistencial;
  ui::MaskedEdit* cnpjConfederativa;
  QLineEdit* valorConfederativa;
};

}  // namespace paveno::entry::establishment
