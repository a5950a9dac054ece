#include "entry/link/afastamentopage.h"

#include "declaration/linkidentity.h"
#include "declaration/linkleave.h"
#include "entry/link/linkform.h"
#include "entry/link/sindicaispage.h"

#include <QTabWidget>

namespace paveno::entry::link {

namespace vinc = store::vinc;
namespace rules = declaration::link;

namespace {

using P = ui::Placement<store::TableFamily::Vinc>;

constexpr const char16_t* kMotivos = u"Relação de Motivos de Afastamento";

// The page: its boxes in the order the person types through them, which is also the order the
// save pass judges them in. The captions and help topics are the fields' own (vinc.def); the
// dates of the three leaves are under the columns' headings.
constexpr P kAfastamento[] = {
    P::pageNote(u"Selecione o motivo do afastamento do empregado/servidor.No caso do empregado/servidor afastado "
                u"por mais de um motivo no ano-base, informar o motivo correspondente a cada afastamento. ",
                {0, 0}),
    P::box(u"Afastamento", {1, 0}),
    P::heading(u"Data Inicio (dd/mm)", {0, 2}),
    P::heading(u"Data Final (dd/mm)", {0, 3}),
    P::left(vinc::CoMotivoPrimAfas, {1, 0}).lookup(ui::LookupKind::Afastamento).hint(kMotivos).stretch(),
    P::bare(vinc::DaInicioprimeiroAfas, {1, 2}),
    P::bare(vinc::DaFinalPrimeiroAfas, {1, 3}),
    P::left(vinc::CoMotivoSeguAfas, {2, 0}).lookup(ui::LookupKind::Afastamento).hint(kMotivos),
    P::bare(vinc::DaInicioSegundoAfas, {2, 2}),
    P::bare(vinc::DaFinalSegundoAfas, {2, 3}),
    P::left(vinc::CoMotivoTercAfas, {3, 0}).lookup(ui::LookupKind::Afastamento).hint(kMotivos),
    P::bare(vinc::DaInicioTerceiroAfas, {3, 2}),
    P::bare(vinc::DaFinalTerceiroAfas, {3, 3}),
    // Typed with its zeros, as it has always been: a box of digits.
    P::left(vinc::QtDiasAfas, {4, 0})
        .boxAt(2)
        .digits()
        .zerosShown()
        .tip(u"Informe a Quantidade de Dias Afastados no Ano-Base"),
};

}  // namespace

AfastamentoPage::AfastamentoPage(QWidget* parent)
    : QWidget(parent), fields(this, kAfastamento), dias(fields.as<ui::MaskedEdit>(vinc::QtDiasAfas)) {
  for (size_t i = 0; i < rows.size(); ++i) {
    const auto& k = rules::kAfastamentos[i];
    rows[i] = {fields.coded(k.motivo), fields.as<ui::MaskedEdit>(k.inicio), fields.as<ui::MaskedEdit>(k.fim)};
  }
}

// --- Exit rules ------------------------------------------------------------------------------

void LinkForm::declareAfastamento() {
  auto& b = bind_;
  const auto& placed = afastamento_->fields;
  placed.bindAll(b);
  for (int i = 0; i < 3; ++i) {
    const auto& k = rules::kAfastamentos[size_t(i)];
    b.at(k.motivo).check([this, i] { checkMotivo(i, true); });
    b.at(k.inicio).check([this, i] { apply(rules::inicioAfastamento(current(), i, context_)); });
    b.at(k.fim).check([this, i] { apply(rules::fimAfastamento(current(), i, context_)); });
  }
  // The periods together, after the last of them: in sequence, and none overlapping another.
  const vinc::FieldId last = rules::kAfastamentos[2].fim;
  b.ruleAfter(last, [this] { apply(rules::sequenciaAfastamentos(current())); });
  b.ruleAfter(last, [this] { apply(rules::afastamentosSobrepostos(current())); });
  // The page's last field leads on to the union page when it is left.
  b.at(vinc::QtDiasAfas).checks([this](ui::Pass pass) {
    apply(rules::diasAfastamento(current()));
    afastamento_->dias->setDigits(rules::zeros(afastamento_->dias->digits(), vinc::QtDiasAfas.width));
    if (pass == ui::Pass::Exit) moveOn(afastamento_->fields, vinc::QtDiasAfas);
  });
  // A motive picked from its list is judged and the route goes on to its start.
  attachLookups(placed, b);
}

void LinkForm::checkMotivo(int i, bool saindo) {
  auto& row = afastamento_->rows[size_t(i)];
  const QString m = row.motivo.code->digits();
  if (m.isEmpty()) {
    row.motivo.description->clear();
    return;
  }
  apply(rules::motivo(current(), i));
  row.motivo.description->setText(rules::descricao(reference(), rules::kAfastamentos[size_t(i)].motivo, m));
  if (saindo && i == 0) ui().show(app::DialogKind::Information, rules::avisoInicioAfastamento());
  if (saindo && i == 2) moveOn(afastamento_->fields, rules::kAfastamentos[2].motivo);
}

}  // namespace paveno::entry::link
