// "Informações Cadastrais": address, municipality, telephone and e-mail of the establishment.
// The page is built from its placement list (kCadastrais in cadastraispage.cpp); the form binds
// and judges its fields (establishmentrules.cpp).
#pragma once

#include "store/fields.h"
#include "ui/page.h"

#include <QWidget>

class QLineEdit;
class QToolButton;

namespace paveno::entry::establishment {

class CadastraisPage : public QWidget {
  Q_OBJECT
 public:
  explicit CadastraisPage(QWidget* parent = nullptr);

  // Every box of the page, found by its field.
  ui::FieldPage<store::TableFamily::Emp> fields;

  // The boxes the form's rules and tests reach by name (the same widgets as fields holds).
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
