// "Informações Admissão": admission date and type, contractual salary, weekly hours, salary
// type and occupation. The exit rules are at the end of admissaopage.cpp.
#pragma once

#include "entry/link/pagebits.h"

#include <QWidget>

namespace paveno::entry::link {

class AdmissaoPage : public QWidget {
 public:
  explicit AdmissaoPage(QWidget* parent = nullptr);

  ui::MaskedEdit* admissao;
  CodedField tipoAdmissao;
  QLineEdit* salario;
  ui::MaskedEdit* horas;
  CodedField tipoSalario;
  CodedField cbo;
};

}  // namespace paveno::entry::link
