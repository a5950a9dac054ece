#include "entry/link/verbaspage.h"

#include "declaration/linktermination.h"
#include "entry/link/linkform.h"
#include "entry/link/vinculopage.h"

#include <QLineEdit>

namespace paveno::entry::link {

namespace vinc = store::vinc;
namespace rules = declaration::link;

namespace {

using P = ui::Placement<store::TableFamily::Vinc>;

// The page: an amount and then its month count, row by row, so that an amount without its count
// is challenged at once. The captions and help topics are the fields' own (vinc.def).
constexpr P kVerbasPage[] = {
    P::box(u"Verbas Pagas na Rescisão", {0, 0}),
    P::heading(u"VALOR TOTAL ( R$)", {0, 1}),
    P::heading(u"QTDE DE MESES", {0, 2}),
    P::rows(rules::kVerbas, {1, 0}),
    P::alongside(rules::kCompetencias, 2).zeroFilled(),  // beside the last three amounts
};

}  // namespace

VerbasPage::VerbasPage(QWidget* parent) : QWidget(parent), fields(this, kVerbasPage) {
  for (size_t i = 0; i < valor.size(); ++i) valor[i] = fields.as<QLineEdit>(rules::kVerbas[i]);
  for (size_t i = 0; i < meses.size(); ++i) meses[i] = fields.as<QLineEdit>(rules::kCompetencias[i]);
}

// --- Exit rules ------------------------------------------------------------------------------

void LinkForm::declareVerbas() {
  auto& b = bind_;
  verbas_->fields.bindAll(b);
  for (int i = 0; i < 5; ++i) {
    b.at(rules::kVerbas[size_t(i)]).checks([this, i](ui::Pass) {
      QLineEdit* box = verbas_->valor[size_t(i)];
      const auto v = rules::verba(vinculo_->causa.code->digits(), box->text(), rules::kVerbas[size_t(i)]);
      if (!v.box.exibicao.isEmpty()) box->setText(v.box.exibicao);
      apply(v);
    });
    ui::setTypedLength(verbas_->valor[size_t(i)], 10);
  }
  for (int i = 0; i < 3; ++i) {
    b.at(rules::kCompetencias[size_t(i)]).check([this, i] {
      const auto v = rules::competencia(i, verbas_->valor[size_t(i + 2)]->text(), verbas_->meses[size_t(i)]->text());
      apply(v);
      if (!verbas_->meses[size_t(i)]->text().trimmed().isEmpty()) {
        verbas_->meses[size_t(i)]->setText(rules::zeros(verbas_->meses[size_t(i)]->text(), 2));
      }
    });
  }
}

}  // namespace paveno::entry::link
