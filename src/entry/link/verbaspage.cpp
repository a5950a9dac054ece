#include "entry/link/verbaspage.h"

#include "declaration/linktermination.h"
#include "entry/link/linkform.h"
#include "entry/link/vinculopage.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

namespace paveno::entry::link {

namespace vinc = store::vinc;
namespace rules = declaration::link;

VerbasPage::VerbasPage(QWidget* parent) : QWidget(parent) {
  auto* layout = new QVBoxLayout(this);
  auto* g = new QGroupBox(QStringLiteral("Verbas Pagas na Rescisão"), this);
  auto* grid = new QGridLayout(g);
  grid->addWidget(new QLabel(QStringLiteral("VALOR TOTAL ( R$)"), g), 0, 1);
  grid->addWidget(new QLabel(QStringLiteral("QTDE DE MESES"), g), 0, 2);
  const char* captions[] = {"Férias Indenizadas", "Multas Rescisórias do FGTS", "Banco de Horas", "Reajuste Coletivo",
                            "Gratificações"};
  // Made row by row, so Tab goes from an amount to its month count before the next amount: an
  // amount without its count is challenged at once.
  for (int i = 0; i < 5; ++i) {
    grid->addWidget(new QLabel(QString::fromUtf8(captions[i]), g), i + 1, 0);
    valor[size_t(i)] = new QLineEdit(g);
    valor[size_t(i)]->setAlignment(Qt::AlignRight);
    grid->addWidget(valor[size_t(i)], i + 1, 1);
    if (i >= 2) {
      meses[size_t(i - 2)] = new QLineEdit(g);
      meses[size_t(i - 2)]->setMaximumWidth(50);
      grid->addWidget(meses[size_t(i - 2)], i + 1, 2);
    }
  }
  layout->addWidget(g);
  layout->addStretch();
}

// --- Exit rules ------------------------------------------------------------------------------

void LinkForm::declareVerbas() {
  auto& b = bind_;
  for (int i = 0; i < 5; ++i) {
    b.amount(verbas_->valor[size_t(i)], rules::kVerbas[size_t(i)]).checks([this, i](ui::Pass) {
      QLineEdit* box = verbas_->valor[size_t(i)];
      const auto v = rules::verba(vinculo_->causa.code->digits(), box->text(), rules::kVerbas[size_t(i)]);
      if (!v.box.exibicao.isEmpty()) box->setText(v.box.exibicao);
      apply(v);
    });
    ui::setTypedLength(verbas_->valor[size_t(i)], 10);
  }
  for (int i = 0; i < 3; ++i) {
    b.zeroFilled(verbas_->meses[size_t(i)], rules::kCompetencias[size_t(i)]).check([this, i] {
      const auto v = rules::competencia(i, verbas_->valor[size_t(i + 2)]->text(), verbas_->meses[size_t(i)]->text());
      apply(v);
      if (!verbas_->meses[size_t(i)]->text().trimmed().isEmpty()) {
        verbas_->meses[size_t(i)]->setText(rules::zeros(verbas_->meses[size_t(i)]->text(), 2));
      }
    });
  }
}

}  // namespace paveno::entry::link
