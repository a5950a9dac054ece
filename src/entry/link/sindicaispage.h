// "Informações Sindicais" of a link: the union tax, the membership, two associative, the
// assistance and the confederative contributions, each a CNPJ and a total. The exit rules are at
// the end of sindicaispage.cpp.
#pragma once

#include "ui/fields.h"

#include <QWidget>

#include <array>

class QLineEdit;

namespace paveno::entry::link {

class SindicaisPage : public QWidget {
 public:
  explicit SindicaisPage(QWidget* parent = nullptr);

  // In the order of declaration::link::kContribuicoes.
  std::array<ui::MaskedEdit*, 5> cnpj;
  std::array<QLineEdit*, 5> valor;
  ui::RadioGroup* sindicalizado;
};

}  // namespace paveno::entry::link
