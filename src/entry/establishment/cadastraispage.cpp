#include "entry/establishment/cadastraispage.h"

#include "entry/establishment/pagewidgets.h"

namespace paveno::entry::establishment {

namespace emp = store::emp;

namespace {

using P = ui::Placement<store::TableFamily::Emp>;

// The page in the order the person types through it; the captions and help topics are the
// fields' own (emp.def). The telephone is typed as text: its check says what is wrong with it.
constexpr P kCadastrais[] = {
    P::box(u"Endereço", {0, 0, 1, 3}),
    P::left(emp::EdEstabelecimento, {0, 0}).upper().stretch(),
    P::left(emp::NuEnderecoEstabelecimento, {1, 0}),
    P::left(emp::TxComplemEstabelecimento, {2, 0}).upper(),
    P::left(emp::NoBairroEstabelecimento, {3, 0}).upper(),
    P::left(emp::CoCepEstabelecimento, {4, 0}),
    P::roomRight(2),
    P::box(u"Município", {1, 0, 1, 3}),
    P::municipality(emp::CoMunicipio, {0, 0}).hint(u"Selecione o Código do Município."),
    P::box(u"Telefone Estabelecimento ", {2, 0, 1, 3}),
    P::left(emp::NuDDD, {0, 0}).plain().trimmed(),
    P::left(emp::NuTelefone, {1, 0}).plain().trimmed(),
    P::roomRight(2),
    P::pageGrid(),
    P::left(emp::TxEmailEstabelecimento, {3, 0}).lower().trimmed().stretch(),
    P::roomRight(2),
};

}  // namespace

CadastraisPage::CadastraisPage(QWidget* parent)
    : QWidget(parent),
      fields(this, kCadastrais),
      logradouro(fields.as<QLineEdit>(emp::EdEstabelecimento)),
      numero(fields.as<QLineEdit>(emp::NuEnderecoEstabelecimento)),
      complemento(fields.as<QLineEdit>(emp::TxComplemEstabelecimento)),
      bairro(fields.as<QLineEdit>(emp::NoBairroEstabelecimento)),
      cep(fields.as<ui::MaskedEdit>(emp::CoCepEstabelecimento)),
      municipio(fields.coded(emp::CoMunicipio).code),
      pickMunicipio(fields.coded(emp::CoMunicipio).pick),
      nomeMunicipio(fields.coded(emp::CoMunicipio).description),
      uf(fields.coded(emp::CoMunicipio).state),
      ddd(fields.as<QLineEdit>(emp::NuDDD)),
      telefone(fields.as<QLineEdit>(emp::NuTelefone)),
      email(fields.as<QLineEdit>(emp::TxEmailEstabelecimento)) {
  // The name and the state are fields of the row the code fills: F1 there explains them.
  helpedAs(nomeMunicipio, emp::NoMunicEstabelecimento);
  helpedAs(uf, emp::SgUf);
}

}  // namespace paveno::entry::establishment
