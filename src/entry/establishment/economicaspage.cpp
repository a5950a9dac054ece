/*
 * Lays out the economic-information page from the kEconomicas list as four boxes in one column:
 * the CNAE code with its lookup, the base-date month, the legal-nature code with its lookup, and
 * the number of owners. The constructor has fields build the widgets, then keeps typed pointers to
 * them. Each coded field yields a code box, a pick button and a description box from the same
 * coded entry.
 */
#include "entry/establishment/economicaspage.h"

#include "entry/establishment/pagewidgets.h"

namespace paveno::entry::establishment {

namespace emp = store::emp;

namespace {

using P = ui::Placement<store::TableFamily::Emp>;

// The month and the owners are boxes of digits stored with their zeros.
constexpr P kEconomicas[] = {
    P::box(u"Atividade Econômica (CNAE)", {0, 0}),
    P::codeAbove(emp::CoCnae2, {0, 0}, ui::LookupKind::Cnae, u"Classificação ")
        .hint(u"Selecione o Código da Atividade Econômica."),
    P::box(u"Data-Base", {1, 0}),
    P::note(u"Informe a Data-Base da maioria dos empregados", {0, 0, 1, 3}),
    P::left(emp::MeDataBase, {1, 0}).digits().zeroFilled().tip(u"Obrigatório somente para VETU com empregados."),
    P::roomRight(2),
    P::box(u"Natureza Jurídica", {2, 0}),
    P::codeAbove(emp::CoNaturezaJuridica, {0, 0}, ui::LookupKind::NaturezaJuridica, u"Descrição")
        .hint(u"Selecione o Código da Natureza Jurídica."),
    P::box(u"Proprietários", {3, 0}),
    P::left(emp::NuProprietEstabelecimento, {0, 0}).digits().zeroFilled(),
    P::roomRight(2),
};

}  // namespace

// fields is declared before every pointer in the header, so it is built before these lookups read
// it.
EconomicasPage::EconomicasPage(QWidget* parent)
    : QWidget(parent),
      fields(this, kEconomicas),
      cnae(fields.coded(emp::CoCnae2).code),
      pickCnae(fields.coded(emp::CoCnae2).pick),
      descricaoCnae(fields.coded(emp::CoCnae2).description),
      mes(fields.as<ui::MaskedEdit>(emp::MeDataBase)),
      natureza(fields.coded(emp::CoNaturezaJuridica).code),
      pickNatureza(fields.coded(emp::CoNaturezaJuridica).pick),
      descricaoNatureza(fields.coded(emp::CoNaturezaJuridica).description),
      proprietarios(fields.as<ui::MaskedEdit>(emp::NuProprietEstabelecimento)) {
  // The descriptions are fields of the row the codes fill: F1 there explains them.
  helpedAs(descricaoCnae, emp::TxtCnae);
  // Without this line, F1 on the description box would have no field of its own to explain.
  helpedAs(descricaoNatureza, emp::TxtNatJur);
}

}  // namespace paveno::entry::establishment
