// "Informações Cadastrais": address, municipality, telephone and e-mail of the establishment.
#pragma once

#include "ui/fields.h"

#include <QWidget>

class QLineEdit;
class QToolButton;

namespace paveno::entry::establishment {

class CadastraisPage : public QWidget {
  Q_OBJECT
 public:
  explicit CadastraisPage(QWidget* parent = nullptr);

  QLineEdit* logradouro;
  QLineEdit* numero;
  QLineEdit* complemento;
  QLineEdit* bairro;
  ui::MaskedEdit* cep;
  ui::MaskedEdit* municipio;
  QToolButton* pickMunicipio;
  QLineEdit* nomeMunicipio;
  QLineEdit* uf;
  QLineEdit* ddd;
  QLineEdit* telefone;
  QLineEdit* email;
};

}  // namespace paveno::entry::establishment
