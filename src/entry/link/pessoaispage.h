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

  form::MaskedEdit* pis;
  QLineEdit* nome;
  form::MaskedEdit* nascimento;
  CodedField raca;
  form::RadioGroup* deficiencia;
  CodedField tipoDeficiencia;
  QComboBox* sexo;
  CodedField nacionalidade;
  form::MaskedEdit* anoChegada;
  CodedField instrucao;
  form::MaskedEdit* ctps;
  QLineEdit* serie;
  form::MaskedEdit* cpf;
  QLineEdit* uso;
};

}  // namespace paveno::entry::link
