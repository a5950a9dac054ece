// "Informações Admissão": admission date and type, contractual salary, weekly hours, salary
// type and occupation. The page is built from its placement list (kAdmissao in
// admissaopage.cpp); the checks of its fields are at the end of that file, each declared on the
// field it judges.
#pragma once

#include "entry/link/pagebits.h"
#include "store/fields.h"
#include "ui/page.h"

#include <QWidget>

namespace paveno::entry::link {

class AdmissaoPage : public QWidget {
 public:
  explicit AdmissaoPage(QWidget* parent = nullptr);

  // Every box of the page, found by its field.
  ui::FieldPage<store::TableFamily::Vinc> fields;

  // The boxes the form's rules and tests reach by name (the same widgets as fields holds).
  ui::MaskedEdit* admissao;
  CodedField tipoAdmissao;
  QLineEdit* salario;
  ui::MaskedEdit* horas;
  CodedField tipoSalario;
  CodedField cbo;
};

}  // namespace paveno::entry::link
