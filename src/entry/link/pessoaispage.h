// "Dados Pessoais do Empregado/Servidor": identification, race, disability, sex, nationality and
// arrival, education, work card, CPF and the company's own note. The page is built from its
// placement list (kPessoais in pessoaispage.cpp); the checks of its fields are at the end of
// that file, each declared on the field it judges.
#pragma once

#include "entry/link/pagebits.h"
#include "store/fields.h"
#include "ui/page.h"

#include <QWidget>

class QComboBox;

namespace paveno::entry::link {

class PessoaisPage : public QWidget {
 public:
  explicit PessoaisPage(QWidget* parent = nullptr);

  // Every box of the page, found by its field.
  ui::FieldPage<store::TableFamily::Vinc> fields;

  // The boxes the form's rules and tests reach by name (the same widgets as fields holds).
  ui::MaskedEdit* pis;
  QLineEdit* nome;
  ui::MaskedEdit* nascimento;
  CodedField raca;
  ui::RadioGroup* deficiencia;
  CodedField tipoDeficiencia;
  QComboBox* sexo;
  CodedField nacionalidade;
  ui::MaskedEdit* anoChegada;
  CodedField instrucao;
  ui::MaskedEdit* ctps;
  QLineEdit* serie;
  ui::MaskedEdit* cpf;
  QLineEdit* uso;
};

}  // namespace paveno::entry::link
