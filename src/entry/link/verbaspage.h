// "Verbas Pagas na Rescisão": the five amounts paid on termination and the month counts of the
// last three. The page is built from its placement list (kVerbas in verbaspage.cpp); the checks
// of its fields are at the end of that file, each declared on the field it judges.
#pragma once

#include "store/fields.h"
#include "ui/page.h"

#include <QWidget>

#include <array>

class QLineEdit;

namespace paveno::entry::link {

class VerbasPage : public QWidget {
 public:
  explicit VerbasPage(QWidget* parent = nullptr);

  // Every box of the page, found by its field.
  ui::FieldPage<store::TableFamily::Vinc> fields;

  // The boxes the form's rules reach by name (the same widgets as fields holds), in the order of
  // declaration::link::kVerbas and kCompetencias.
  std::array<QLineEdit*, 5> valor;
  std::array<QLineEdit*, 3> meses;
};

}  // namespace paveno::entry::link
