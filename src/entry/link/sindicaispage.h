// "Informações Sindicais" of a link: the union tax, the membership, two associative, the
// assistance and the confederative contributions, each a CNPJ and a total. The page is built
// from its placement list (kSindicais in sindicaispage.cpp); the checks of its fields are at the
// end of that file, each declared on the field it judges.
#pragma once

#include "store/fields.h"
#include "ui/fields.h"
#include "ui/page.h"

#include <QWidget>

#include <array>

class QLineEdit;

namespace paveno::entry::link {

class SindicaisPage : public QWidget {
 public:
  explicit SindicaisPage(QWidget* parent = nullptr);

  // Every box of the page, found by its field.
  ui::FieldPage<store::TableFamily::Vinc> fields;

  // The boxes the form's rules and tests reach by name (the same widgets as fields holds), in
  // the order of declaration::link::kContribuicoes.
  std::array<ui::MaskedEdit*, 5> cnpj;
  std::array<QLineEdit*, 5> valor;
  ui::RadioGroup* sindicalizado;
};

}  // namespace paveno::entry::link
