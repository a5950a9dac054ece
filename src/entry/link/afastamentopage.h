// "Afastamento": three leave rows (motive, start, end) and the days away. The page is built from
// its placement list (kAfastamento in afastamentopage.cpp); the checks of its fields are at the
// end of that file, each declared on the field it judges.
#pragma once

#include "entry/link/pagebits.h"
#include "store/fields.h"
#include "ui/page.h"

#include <QWidget>

#include <array>

namespace paveno::entry::link {

class AfastamentoPage : public QWidget {
 public:
  explicit AfastamentoPage(QWidget* parent = nullptr);

  // Every box of the page, found by its field.
  ui::FieldPage<store::TableFamily::Vinc> fields;

  // The boxes the form's rules and tests reach by name (the same widgets as fields holds), the
  // rows in the order of declaration::link::kAfastamentos.
  struct Row {
    CodedField motivo;
    ui::MaskedEdit* inicio;
    ui::MaskedEdit* fim;
  };
  std::array<Row, 3> rows;
  ui::MaskedEdit* dias;
};

}  // namespace paveno::entry::link
