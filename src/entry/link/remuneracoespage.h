// "Remunerações Mensais": the twelve monthly amounts with their overtime, and the thirteenth
// salary's advance and final parcel. The page is built from its placement list (kRemuneracoes
// in remuneracoespage.cpp); the checks of its fields are at the end of that file, each declared
// on the field it judges.
#pragma once

#include "entry/link/pagebits.h"
#include "store/fields.h"
#include "ui/page.h"

#include <QWidget>

#include <array>

namespace paveno::entry::link {

class RemuneracoesPage : public QWidget {
 public:
  explicit RemuneracoesPage(QWidget* parent = nullptr);

  // Every box of the page, found by its field.
  ui::FieldPage<store::TableFamily::Vinc> fields;

  // The boxes the form's rules and tests reach by name (the same widgets as fields holds).
  std::array<QLineEdit*, 12> valor;
  std::array<QLineEdit*, 12> horas;
  CodedField mesAdiantamento;  // the description is the month's name
  QLineEdit* valorAdiantamento;
  CodedField mesFinal;
  QLineEdit* valorFinal;
};

}  // namespace paveno::entry::link
