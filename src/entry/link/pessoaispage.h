// "Dados Pessoais do Empregado/Servidor": identification, race, disability, sex, nationality and
// arrival, education, work card, CPF and the company's own note. The exit rules of these fields
// are at the end of pessoaispage.cpp.
#pragma once

#include "entry/link/pagebits.h"

#include <QWidget>

class QComboBox;

namespace paveno::entry::link {

class PessoaisPage : public QWidget {
 public:
  explicit PessoaisPage(QWidget* parent = nullptr);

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
