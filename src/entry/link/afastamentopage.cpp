#include "entry/link/afastamentopage.h"

#include "declaration/linkidentity.h"
#include "declaration/linkleave.h"
#include "entry/link/linkform.h"
#include "entry/link/sindicaispage.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QTabWidget>

namespace paveno::entry::link {

namespace vinc = store::vinc;
namespace rules = declaration::link;

AfastamentoPage::AfastamentoPage(QWidget* parent) : QWidget(parent) {
  auto* layout = new QVBoxLayout(this);
  auto* info = new QLabel(QStringLiteral("Selecione o motivo do afastamento do empregado/servidor.No caso do "
                                         "empregado/servidor afastado por mais de um motivo no ano-base, informar o "
                                         "motivo correspondente a cada afastamento. "),
                          this);
  info->setWordWrap(true);
  layout->addWidget(info);
  auto* g = new QGroupBox(QStringLiteral("Afastamento"), this);
  auto* grid = new QGridLayout(g);
  const char* captions[] = {"Primeiro Afastamento", "Segundo Afastamento", "Terceiro Afastamento"};
  grid->addWidget(new QLabel(QStringLiteral("Data Inicio (dd/mm)"), g), 0, 2);
  grid->addWidget(new QLabel(QStringLiteral("Data Final (dd/mm)"), g), 0, 3);
  for (int i = 0; i < 3; ++i) {
    Row& r = rows[size_t(i)];
    auto* caption = new QLabel(QString::fromLatin1(captions[i]) + QStringLiteral("   Cód."), g);
    grid->addWidget(caption, i + 1, 0);
    auto* sub = new QGridLayout;
    r.motivo = codedField(g, sub, 0, 0, QString(), QStringLiteral("Relação de Motivos de Afastamento"));
    grid->addLayout(sub, i + 1, 1);
    r.inicio = new ui::MaskedEdit(g);
    r.fim = new ui::MaskedEdit(g);
    grid->addWidget(r.inicio, i + 1, 2);
    grid->addWidget(r.fim, i + 1, 3);
  }
  dias = new ui::MaskedEdit(g);
  dias->setToolTip(QStringLiteral("Informe a Quantidade de Dias Afastados no Ano-Base"));
  grid->addWidget(new QLabel(QStringLiteral("Total de Dias"), g), 4, 0);
  grid->addWidget(dias, 4, 2);
  grid->setColumnStretch(1, 1);
  layout->addWidget(g);
  layout->addStretch();
}

// --- Exit rules ------------------------------------------------------------------------------

void LinkForm::declareAfastamento() {
  auto& b = bind_;
  for (int i = 0; i < 3; ++i) {
    const auto& k = rules::kAfastamentos[size_t(i)];
    auto& r = afastamento_->rows[size_t(i)];
    b.digits(r.motivo.code, k.motivo).check([this, i] { checkMotivo(i, true); });
    b.digits(r.inicio, k.inicio).date().check([this, i] { apply(rules::inicioAfastamento(current(), i, context_)); });
    b.digits(r.fim, k.fim).date().check([this, i] { apply(rules::fimAfastamento(current(), i, context_)); });
    connect(r.motivo.pick, &QToolButton::clicked, this, [this, i] {
      auto& row = afastamento_->rows[size_t(i)];
      services().pick(ui::LookupKind::Afastamento, row.motivo.code, this);
      if (attempt([this, i] { checkMotivo(i, true); })) moveFocus(row.inicio);
    });
  }
  // The periods together: in sequence, and none overlapping another.
  b.rule([this] { apply(rules::sequenciaAfastamentos(current())); });
  b.rule([this] { apply(rules::afastamentosSobrepostos(current())); });
  b.digits(afastamento_->dias, vinc::QtDiasAfas).zerosShown().checks([this](ui::Pass pass) {
    apply(rules::diasAfastamento(current()));
    afastamento_->dias->setDigits(rules::zeros(afastamento_->dias->digits(), vinc::QtDiasAfas.width));
    if (pass == ui::Pass::Exit) moveFocus(sindicais_->cnpj[0]);
  });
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
  if (saindo && i == 2) moveFocus(row.inicio);
}

}  // namespace paveno::entry::link
