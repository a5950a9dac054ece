// "Vínculo Empregatício": link type and permit for minors, termination (cause, date, year,
// notice pay) and work place. The page is built from its placement list (kVinculo in
// vinculopage.cpp); the checks of its fields are at the end of that file, each declared on the
// field it judges.
#pragma once

#include "entry/link/pagebits.h"
#include "store/fields.h"
#include "ui/page.h"

#include <QWidget>

namespace paveno::entry::link {

class VinculoPage : public QWidget {
 public:
  explicit VinculoPage(QWidget* parent = nullptr);

  // Every box of the page, found by its field.
  ui::FieldPage<store::TableFamily::Vinc> fields;

  // The boxes the form's rules and tests reach by name (the same widgets as fields holds).
  CodedField vinculo;
  ui::RadioGroup* alvara;
  CodedField causa;
  ui::MaskedEdit* dataDesligamento;
  QLineEdit* anoDesligamento;
  QLineEdit* avisoPrevio;
  ui::MaskedEdit* municipio;
  QToolButton* pickMunicipio;
  QLineEdit* nomeMunicipio;
  QLineEdit* uf;
};

}  // namespace paveno::entry::link
