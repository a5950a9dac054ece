// "Remunerações Mensais": the twelve monthly amounts with their overtime, and the thirteenth
// salary's advance and final parcel. The exit rules are at the end of remuneracoespage.cpp.
#pragma once

#include "entry/link/pagebits.h"

#include <QWidget>

#include <array>

namespace paveno::entry::link {

class RemuneracoesPage : public QWidget {
 public:
  explicit RemuneracoesPage(QWidget* parent = nullptr);

  std::array<QLineEdit*, 12> valor;
  std::array<QLineEdit*, 12> horas;
  CodedField mesAdiantamento;  // the description is the month's name
  QLineEdit* valorAdiantamento;
  CodedField mesFinal;
  QLineEdit* valorFinal;
};

}  // namespace paveno::entry::link
