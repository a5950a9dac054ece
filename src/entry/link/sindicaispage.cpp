#include "entry/link/sindicaispage.h"

#include "declaration/linkunion.h"
#include "entry/link/linkform.h"
#include "entry/link/remuneracoespage.h"
#include "ui/masks.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace paveno::entry::link {

namespace vinc = store::vinc;
namespace rules = declaration::link;

SindicaisPage::SindicaisPage(QWidget* parent) : QWidget(parent) {
  auto* grid = new QGridLayout(this);
  grid->addWidget(new QLabel(QStringLiteral("CNPJ da entidade sindical beneficiária"), this), 0, 1);
  grid->addWidget(new QLabel(QStringLiteral("Valor Total Recolhido (R$)"), this), 0, 2);
  for (size_t i = 0; i < 5; ++i) {
    cnpj[i] = new ui::MaskedEdit(this);
    valor[i] = new QLineEdit(this);
    valor[i]->setAlignment(Qt::AlignRight);
  }
  sindicalizado = new ui::RadioGroup(QStringLiteral("Empregado é filiado a sindicato?"), Qt::Horizontal, this);
  sindicalizado->addOption(QStringLiteral("Sim"), QStringLiteral("1"));
  sindicalizado->addOption(QStringLiteral("Não"), QStringLiteral("2"));
  const auto row = [this, grid](int line, const QString& caption, size_t i) {
    grid->addWidget(new QLabel(caption, this), line, 0);
    grid->addWidget(cnpj[i], line, 1);
    grid->addWidget(valor[i], line, 2);
  };
  row(1, QStringLiteral("Contribuição (Tributo) Sindical"), 0);
  grid->addWidget(sindicalizado, 2, 0, 1, 3);
  row(3, QStringLiteral("             Contribuição Associativa\n(Mensalidade Sindical do Filiado)"), 1);
  row(4, QString(), 2);
  row(5, QStringLiteral("Contribuição Assistencial"), 3);
  row(6, QStringLiteral("Contribuição Confederativa"), 4);
  grid->setRowStretch(7, 1);
}

// --- Exit rules ------------------------------------------------------------------------------

void LinkForm::declareSindicais() {
  auto& b = bind_;
  auto* p = sindicais_;
  for (int i = 0; i < 5; ++i) {
    const auto& k = rules::kContribuicoes[size_t(i)];
    // The save judges the membership answer again: after the first associative row's CNPJ and
    // before the second one's.
    if (i == 2) b.rule([this] { apply(rules::filiacao(current(), 2)); });
    b.digits(p->cnpj[size_t(i)], k.cnpj).mask(ui::masks::kCnpjMask).checks([this, i](ui::Pass) {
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
    if (i == 1) b.rule([this] { apply(rules::filiacao(current(), 1)); });
    b.amount(p->valor[size_t(i)], k.valor).checks([this, i](ui::Pass pass) {
      QLineEdit* box = sindicais_->valor[size_t(i)];
      const bool skipEmpty = i == 1 || i == 2 || i == 4;
      if (!skipEmpty || !rules::valorZero(box->text())) {
        if (box->text().trimmed().isEmpty()) box->setText(QStringLiteral("0,00"));
        const auto v = rules::valorContribuicao(current(), i, box->text(), pass == ui::Pass::Exit);
        apply(v);
        if (!v.box.exibicao.isEmpty()) box->setText(v.box.exibicao);
      }
      if (pass == ui::Pass::Save) return;
      if (i == 0) moveFocus(sindicais_->sindicalizado);
      if (i == 4) moveFocus(remuneracoes_->valor[0]);
    });
    ui::setTypedLength(p->valor[size_t(i)], 10);
    if (i != 1) continue;
    b.choice(p->sindicalizado, vinc::InSindicalizadoVinculo).check([this] {
      const QString s = sindicais_->sindicalizado->value();
      if (s == u"2") {
        for (size_t r : {size_t(1), size_t(2)}) {
          sindicais_->cnpj[r]->clear();
          sindicais_->valor[r]->setText(QStringLiteral("0,00"));
        }
        setAssociativeRows(false);
        moveFocus(sindicais_->cnpj[3]);
      } else if (s == u"1") {
        setAssociativeRows(true);
        moveFocus(sindicais_->cnpj[1]);
      }
    });
  }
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
