/*
 * Two small modal boxes. The first is a hint whose "do not show again" box is read from, and
 * written back to, a flag of the responsible row in the given database. The second is a
 * three-button question whose answer is read after it closes. The hint saves the flag only through
 * Ok. The question clears its choice each time it is shown, so one instance can be asked again.
 */
#include "entry/smallboxes.h"

#include "base/sharedvalues.h"
#include "store/declarations.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace paveno::entry {

NoEmployeesHint::NoEmployeesHint(QSqlDatabase db, QWidget* parent) : QDialog(parent), db_(std::move(db)) {
  setWindowTitle(QStringLiteral("Paveno") + app::kAnoBaseTexto + QStringLiteral(" - Declaração Sem Empregados"));
  auto* text = new QLabel(QStringLiteral("Existe uma forma mais rápida de você declarar seu estabelecimento \n"
                                         "sem empregados,  através da Internet usando  a opção VETU Negativa."),
                          this);
  auto* link = new QLabel(QStringLiteral("<a href=\"%1\">%1</a>").arg(siteAddress()), this);
  link->setOpenExternalLinks(true);
  dontShow_ = new QCheckBox(QStringLiteral("Não mostrar este quadro novamente"), this);
  // The box opens showing the stored flag, so the user sees an earlier choice and can undo it.
  dontShow_->setChecked(store::responsibleFlag(db_, store::resp::InDicasSemEmpregados));
  ok_ = new QPushButton(QStringLiteral("&Ok"), this);
  connect(ok_, &QPushButton::clicked, this, &NoEmployeesHint::accept);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(text);
  layout->addWidget(link);
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(dontShow_);
  bottom->addStretch();
  bottom->addWidget(ok_);
  layout->addLayout(bottom);
  ok_->setFocus();
}

// True while the flag is unset: the same flag that the check box writes in accept.
bool NoEmployeesHint::wanted(const QSqlDatabase& db) {
  return !store::responsibleFlag(db, store::resp::InDicasSemEmpregados);
}

QString NoEmployeesHint::siteAddress() { return QStringLiteral("http://www.vetu.gov.br"); }

// Only Ok writes the flag. Esc and the close button go through the inherited reject and leave the
// flag as it was stored.
void NoEmployeesHint::accept() {
  store::setResponsibleFlag(db_, store::resp::InDicasSemEmpregados, dontShow_->isChecked());
  QDialog::accept();
}

InscriptionTypeQuestion::InscriptionTypeQuestion(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Tipo de Inscrição"));
  auto* text = new QLabel(QStringLiteral("Identifique o tipo de Inscrição declarado na quadrícula abaixo."), this);
  auto* box = new QGroupBox(QStringLiteral("Inscrição"), this);
  cgc_ = new QRadioButton(QStringLiteral("Inscrição no CGC"), box);
  cei_ = new QRadioButton(QStringLiteral("Matrícula CEI"), box);
  cnpj_ = new QRadioButton(QStringLiteral("Inscrição no CNPJ"), box);
  auto* group = new QButtonGroup(this);
  for (QRadioButton* b : {cgc_, cei_, cnpj_}) group->addButton(b);
  // CGC and CNPJ both answer "CNPJ"; only the CEI button gives "CEI".
  connect(group, &QButtonGroup::buttonClicked, this,
          [this](QAbstractButton* b) { answer_ = b == cei_ ? QStringLiteral("CEI") : QStringLiteral("CNPJ"); });
  auto* bl = new QVBoxLayout(box);
  bl->addWidget(cgc_);
  bl->addWidget(cei_);
  bl->addWidget(cnpj_);
  ok_ = new QPushButton(QStringLiteral("OK"), this);
  connect(ok_, &QPushButton::clicked, this, &InscriptionTypeQuestion::accept);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(text);
  layout->addWidget(box);
  layout->addWidget(ok_, 0, Qt::AlignRight);
}

// An exclusive group cannot uncheck its last checked button, so exclusivity is lifted while all
// three are cleared. With the answer cleared as well, a reused dialog starts with no choice.
void InscriptionTypeQuestion::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  cgc_->group()->setExclusive(false);
  for (QRadioButton* b : {cgc_, cei_, cnpj_}) b->setChecked(false);
  cgc_->group()->setExclusive(true);
  answer_.clear();
  cgc_->setFocus();
}

void InscriptionTypeQuestion::reject() {
  answer_.clear();
  QDialog::reject();
}

// Ok with no button clicked falls back to "CNPJ", so an accepted dialog always has an answer;
// reject clears it instead.
void InscriptionTypeQuestion::accept() {
  if (answer_.isEmpty()) answer_ = QStringLiteral("CNPJ");
  QDialog::accept();
}

}  // namespace paveno::entry
