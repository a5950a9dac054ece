/*
 * Builds the "Informações Sindicais" page from the kSindicais placement list and gives the form
 * typed pointers to its eleven boxes. The list sets each field's grid cell and adds two headings
 * over the CNPJ and amount columns. It marks every CNPJ as maskedWhenLoaded, while the amounts are
 * placed bare. The form binds and judges these fields by field id; this file only places them.
 */
#include "entry/establishment/sindicaispage.h"

namespace paveno::entry::establishment {

namespace emp = store::emp;

namespace {

using P = ui::Placement<store::TableFamily::Emp>;

// Each contribution is a row: its caption, the entity's CNPJ and the amount under the headings.
// A CNPJ is masked once its check passes (a refused one stays as typed).
constexpr P kSindicais[] = {
    P::titled(emp::InCentralizada, {0, 0, 1, 3}),
    P::pageGrid(),
    P::left(emp::CoCNPJCentralizada, {1, 0}).maskedWhenLoaded(),
    P::heading(u"CNPJ da entidade sindical beneficiária", {2, 1}),
    P::heading(u"Valor Total Recolhido (R$)", {2, 2}),
    P::left(emp::CoCNPJSindical, {3, 0}).maskedWhenLoaded(),
    P::bare(emp::VaGlobalSindical, {3, 2}),
    P::titled(emp::InSindicalizada, {4, 0, 1, 3}),
    P::pageGrid(),
    P::left(emp::CoCNPJAssociativa, {5, 0}).maskedWhenLoaded(),
    P::bare(emp::VaGlobalAssociativa, {5, 2}),
    P::left(emp::CoCNPJAssistencial, {6, 0}).maskedWhenLoaded(),
    P::bare(emp::VaGlobalAssistencial, {6, 2}),
    P::left(emp::CoCNPJConfederativa, {7, 0}).maskedWhenLoaded(),
    P::bare(emp::VaGlobalConfederativa, {7, 2}),
};

}  // namespace

// The members are built in declaration order, and `fields` is declared before the pointers in the
// header. That lets each initialiser below ask the already built page for its field's widget.
// Moving `fields` after any pointer in the header would make that pointer's lookup run on a page
// not yet built.
SindicaisPage::SindicaisPage(QWidget* parent)
    : QWidget(parent),
      fields(this, kSindicais),
      centralizada(fields.as<ui::RadioGroup>(emp::InCentralizada)),
      cnpjCentralizada(fields.as<ui::MaskedEdit>(emp::CoCNPJCentralizada)),
      cnpjSindical(fields.as<ui::MaskedEdit>(emp::CoCNPJSindical)),
      valorSindical(fields.as<QLineEdit>(emp::VaGlobalSindical)),
      sindicalizada(fields.as<ui::RadioGroup>(emp::InSindicalizada)),
      cnpjAssociativa(fields.as<ui::MaskedEdit>(emp::CoCNPJAssociativa)),
      valorAssociativa(fields.as<QLineEdit>(emp::VaGlobalAssociativa)),
      cnpjAssistencial(fields.as<ui::MaskedEdit>(emp::CoCNPJAssistencial)),
      valorAssistencial(fields.as<QLineEdit>(emp::VaGlobalAssistencial)),
      cnpjConfederativa(fields.as<ui::MaskedEdit>(emp::CoCNPJConfederativa)),
      valorConfederativa(fields.as<QLineEdit>(emp::VaGlobalConfederativa)) {}

}  // namespace paveno::entry::establishment
