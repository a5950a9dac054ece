// "Vínculo Empregatício": link type and permit for minors, termination (cause, date, year,
// notice pay) and work place. The exit rules are at the end of vinculopage.cpp.
#pragma once

#include "entry/link/pagebits.h"

#include <QWidget>

namespace paveno::entry::link {

class VinculoPage : public QWidget {
 public:
  explicit VinculoPage(QWidget* parent = nullptr);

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
