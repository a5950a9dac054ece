#include "entry/link/sindicaispage.h"

#include "declaration/linkunion.h"
#include "entry/link/linkform.h"
#include "ui/masks.h"

#include <QLineEdit>
#include <QRadioButton>

namespace paveno::entry::link {

namespace vinc = store::vinc;
namespace rules = declaration::link;

namespace {

using P = ui::Placement<store::TableFamily::Vinc>;

// The page: a table of the five contributions, each a CNPJ captioned by the row and a total, and
// the membership question between the union tax and the associative rows, in the order the
// person types through them, which is also the order the save pass judges them in. The captions
// and help topics are the fields' own (vinc.def).
constexpr P kSindicais[] = {
    P::pageGrid(),
    P::heading(u"CNPJ da entidade sindical beneficiária", {0, 1}),
    P::heading(u"Valor Total Recolhido (R$)", {0, 2}),
    P::left(vinc::CoCNPJSindical, {1, 0}).maskedWhenLoaded(),
    P::bare(vinc::VaGlobalSindical, {1, 2}),
    P::titled(vinc::InSindicalizadoVinculo, {2, 0, 1, 3}).captioned(u"Empregado é filiado a sindicato?"),
    P::pageGrid(),  // the question is a box of its own: the rows below are the page's again
    P::left(vinc::CoCNPJPrimAssociativa, {3, 0}).maskedWhenLoaded(),
    P::bare(vinc::VaGlobalPrimAssociativa, {3, 2}),
    P::bare(vinc::CoCNPJSegAssociativa, {4, 1}).maskedWhenLoaded(),  // under the first one's caption
    P::bare(vinc::VaGlobalSegAssociativa, {4, 2}),
    P::left(vinc::CoCNPJAssistencial, {5, 0}).maskedWhenLoaded(),
    P::bare(vinc::VaGlobalAssistencial, {5, 2}),
    P::left(vinc::CoCNPJConfederativa, {6, 0}).maskedWhenLoaded(),
    P::bare(vinc::VaGlobalConfederativa, {6, 2}),
};

}  // namespace

SindicaisPage::SindicaisPage(QWidget* parent)
    : QWidget(parent),
      fields(this, kSindicais),
      sindicalizado(fields.as<ui::RadioGroup>(vinc::InSindicalizadoVinculo)) {
  for (size_t i = 0; i < cnpj.size(); ++i) {
    cnpj[i] = fields.as<ui::MaskedEdit>(rules::kContribuicoes[i].cnpj);
    valor[i] = fields.as<QLineEdit>(rules::kContribuicoes[i].valor);
  }
}

// --- Exit rules ------------------------------------------------------------------------------

void LinkForm::declareSindicais() {
  auto& b = bind_;
  sindicais_->fields.bindAll(b);
  for (int i = 0; i < 5; ++i) {
    const auto& k = rules::kContribuicoes[size_t(i)];
    b.at(k.cnpj).checks([this, i](ui::Pass) {
      const store::Record r = current();
      // The membership answer decides whether the associative rows may hold a CNPJ.
      if (i == 1 || i == 2) {
        const auto m = rules::filiacao(r, i);
        if (m.codigo == u"3757") ui::setEditable(sindicais_->cnpj[size_t(i)], true);
        if (m.codigo == u"3724") {
          shown(m.codigo);
          stop(sindicais_->sindicalizado->firstButton());
        }
        apply(m);
      }
      if (r.value(rules::kContribuicoes[size_t(i)].cnpj).isEmpty()) return;
      apply(rules::cnpjContribuicao(reference(), r, i, context_));
      sindicais_->cnpj[size_t(i)]->showMasked(ui::masks::kCnpjMask);
    });
    b.at(k.valor).checks([this, i](ui::Pass pass) {
      QLineEdit* box = sindicais_->valor[size_t(i)];
      const bool skipEmpty = i == 1 || i == 2 || i == 4;
      if (!skipEmpty || !rules::valorZero(box->text())) {
        if (box->text().trimmed().isEmpty()) box->setText(QStringLiteral("0,00"));
        const auto v = rules::valorContribuicao(current(), i, box->text(), pass == ui::Pass::Exit);
        apply(v);
        if (!v.box.exibicao.isEmpty()) box->setText(v.box.exibicao);
      }
      // The union tax's total leads on to the membership question, the last total to the pay.
      if (pass == ui::Pass::Exit && (i == 0 || i == 4))
        moveOn(sindicais_->fields, rules::kContribuicoes[size_t(i)].valor);
    });
    ui::setTypedLength(sindicais_->valor[size_t(i)], 10);
  }
  // The save judges the membership answer again: after the first associative row's CNPJ, and
  // after its total, before the second one's CNPJ.
  b.ruleAfter(rules::kContribuicoes[1].cnpj, [this] { apply(rules::filiacao(current(), 1)); });
  b.ruleAfter(rules::kContribuicoes[1].valor, [this] { apply(rules::filiacao(current(), 2)); });
  // The answer opens or shuts the associative rows, and the route goes on past what it shut.
  b.at(vinc::InSindicalizadoVinculo).check([this] {
    const QString s = sindicais_->sindicalizado->value();
    if (s == u"2") {
      for (size_t r : {size_t(1), size_t(2)}) {
        sindicais_->cnpj[r]->clear();
        sindicais_->valor[r]->setText(QStringLiteral("0,00"));
      }
      setAssociativeRows(false);
      moveOn(sindicais_->fields, vinc::InSindicalizadoVinculo);
    } else if (s == u"1") {
      setAssociativeRows(true);
      moveOn(sindicais_->fields, vinc::InSindicalizadoVinculo);
    }
  });
}

void LinkForm::setAssociativeRows(bool editable) {
  for (size_t i : {size_t(1), size_t(2)}) {
    ui::setEditable(sindicais_->cnpj[i], editable);
    ui::setEditable(sindicais_->valor[i], editable);
    sindicais_->cnpj[i]->setFocusPolicy(editable ? Qt::StrongFocus : Qt::NoFocus);
    sindicais_->valor[i]->setFocusPolicy(editable ? Qt::StrongFocus : Qt::NoFocus);
  }
}

void LinkForm::loadUnion() {
  bool editable = row_.value(vinc::InSindicalizadoVinculo) == u"1";
  for (size_t i : {size_t(1), size_t(2)}) {
    editable = editable || !rules::valorZero(sindicais_->valor[i]->text()) || !sindicais_->cnpj[i]->digits().isEmpty();
  }
  setAssociativeRows(editable);
}

}  // namespace paveno::entry::link
