#include "entry/establishment/cadastraispage.h"

#include "entry/establishment/pagewidgets.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

namespace paveno::entry::establishment {

CadastraisPage::CadastraisPage(QWidget* parent) : QWidget(parent) {
  auto* enderecoBox = new QGroupBox(QStringLiteral("Endereço"), this);
  logradouro = new QLineEdit(enderecoBox);
  numero = new QLineEdit(enderecoBox);
  complemento = new QLineEdit(enderecoBox);
  bairro = new QLineEdit(enderecoBox);
  cep = new ui::MaskedEdit(enderecoBox);
  auto* enl = new QFormLayout(enderecoBox);
  enl->addRow(QStringLiteral("Logradouro ( rua, avenida, praça, ... )"), logradouro);
  enl->addRow(QStringLiteral("Número"), numero);
  enl->addRow(QStringLiteral("Complemento ( apto, sala... )"), complemento);
  enl->addRow(QStringLiteral("Bairro/Distrito"), bairro);
  enl->addRow(QStringLiteral("CEP"), cep);

  auto* municipioBox = new QGroupBox(QStringLiteral("Município"), this);
  municipio = new ui::MaskedEdit(municipioBox);
  pickMunicipio = pickButton(municipio, municipioBox, QStringLiteral("Selecione o Código do Município."));
  nomeMunicipio = readOnlyBox(municipioBox, store::emp::NoMunicEstabelecimento);
  uf = readOnlyBox(municipioBox, store::emp::SgUf);
  auto* mul = new QGridLayout(municipioBox);
  mul->addWidget(new QLabel(QStringLiteral("Código"), municipioBox), 0, 0);
  mul->addWidget(new QLabel(QStringLiteral("Nome"), municipioBox), 0, 2);
  mul->addWidget(new QLabel(QStringLiteral("UF"), municipioBox), 0, 3);
  mul->addWidget(municipio, 1, 0);
  mul->addWidget(pickMunicipio, 1, 1);
  mul->addWidget(nomeMunicipio, 1, 2);
  mul->addWidget(uf, 1, 3);

  auto* foneBox = new QGroupBox(QStringLiteral("Telefone Estabelecimento "), this);
  ddd = new QLineEdit(foneBox);
  telefone = new QLineEdit(foneBox);
  auto* fol = new QFormLayout(foneBox);
  fol->addRow(QStringLiteral("DDD"), ddd);
  fol->addRow(QStringLiteral("Número"), telefone);
  email = new QLineEdit(this);

  auto* cl = new QVBoxLayout(this);
  cl->addWidget(enderecoBox);
  cl->addWidget(municipioBox);
  cl->addWidget(foneBox);
  auto* emailRow = new QFormLayout;
  emailRow->addRow(QStringLiteral("E-mail do Estabelecimento"), email);
  cl->addLayout(emailRow);
  cl->addStretch();
}

}  // namespace paveno::entry::establishment
