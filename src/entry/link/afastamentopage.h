// "Afastamento": three leave rows (motive, start, end) and the days away. The exit rules are at
// the end of afastamentopage.cpp.
#pragma once

#include "entry/link/pagebits.h"

#include <QWidget>

#include <array>

namespace paveno::entry::link {

class AfastamentoPage : public QWidget {
 public:
  explicit AfastamentoPage(QWidget* parent = nullptr);

  struct Row {
    CodedField motivo;
    ui::MaskedEdit* inicio;
    ui::MaskedEdit* fim;
  };
  std::array<Row, 3> rows;
  ui::MaskedEdit* dias;
};

}  // namespace paveno::entry::link
