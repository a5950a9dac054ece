/*
 * Lays out the continued economic-information page from the kEconomicasCont placement list. It
 * holds titled radio groups for size, Simples and PAT, a note on the PAT, and one box with the two
 * PAT worker counts and the six percentages, two per row. The constructor has fields build every
 * widget, then keeps typed pointers to them, looked up by field id.
 */
#include "entry/establishment/economicascontpage.h"

namespace paveno::entry::establishment {

namespace emp = store::emp;

namespace {

using P = ui::Placement<store::TableFamily::Emp>;

// Each option pairs its caption with the code stored for it, "1" to "3" in screen order.
constexpr ui::Option kPortes[] = {{u"Microempresa", u"1"},
                                  {u"Empresa de Pequeno Porte", u"2"},
                                  {u"Empresa/orgão não classificados nos ítens anteriores", u"3"}};

// The counts and percentages are boxes of digits stored, and shown, with their zeros.
constexpr P kEconomicasCont[] = {
    P::titled(emp::InPorte, {0, 0}).options(kPortes).stacked(),
    P::titled(emp::InOptanteSimples, {0, 1}),
    P::titled(emp::InParticipaPAT, {1, 0, 1, 2}),
    P::pageNote(u" Informe se a empresa participa do PAT.", {2, 0, 1, 2}),
    P::box(u"Número de Trabalhadores Beneficiados pelo PAT", {3, 0, 1, 2}),
    P::left(emp::NuVinculoPatMaior5, {0, 0}).digits().padded(),
    P::left(emp::NuVinculoPatMenor5, {1, 0}).digits().padded(),
    P::left(EconomicasContPage::kPercentages[0], {2, 0}).digits().padded(),
    P::left(EconomicasContPage::kPercentages[1], {2, 2}).digits().padded(),
    P::left(EconomicasContPage::kPercentages[2], {3, 0}).digits().padded(),
    P::left(EconomicasContPage::kPercentages[3], {3, 2}).digits().padded(),
    P::left(EconomicasContPage::kPercentages[4], {4, 0}).digits().padded(),
    P::left(EconomicasContPage::kPercentages[5], {4, 2}).digits().padded(),
};

}  // namespace

// The initialisers read fields, which the header declares before every pointer, so it is built
// first; reordering the members would make these lookups read an unbuilt page. patPanel is the
// group box holding NuVinculoPatMaior5, the box of counts and percentages.
EconomicasContPage::EconomicasContPage(QWidget* parent)
    : QWidget(parent),
      fields(this, kEconomicasCont),
      porte(fields.as<ui::RadioGroup>(emp::InPorte)),
      simples(fields.as<ui::RadioGroup>(emp::InOptanteSimples)),
      pat(fields.as<ui::RadioGroup>(emp::InParticipaPAT)),
      patPanel(fields.boxOf(emp::NuVinculoPatMaior5)),
      patMaior5(fields.as<ui::MaskedEdit>(emp::NuVinculoPatMaior5)),
      patMenor5(fields.as<ui::MaskedEdit>(emp::NuVinculoPatMenor5)) {
  // The loop follows kPercentages, so percentuais[i] is the box of kPercentages[i]; both arrays
  // have six entries.
  for (int i = 0; i < 6; ++i) percentuais[i] = fields.as<ui::MaskedEdit>(kPercentages[i]);
}

}  // namespace paveno::entry::establishment
