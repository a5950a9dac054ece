/*
 * Builds the establishment deletion screen: two panels and read-only boxes filled from the row
 * found by the key, a progress bar hidden until a deletion starts, and the Excluir and Cancelar
 * buttons. Excluir asks for confirmation, then runs declaration::deleteDeclaration through a relay
 * that copies each progress step onto the screen's bar before passing it to the person's
 * Interaction. When the deletion is interrupted, the bar is hidden again and the dialog stays
 * open. Any other outcome shows a success message and accepts the dialog. The click runs excluir
 * through attempt, and when attempt reports failure the bar is hidden as well.
 */
#include "entry/deletiondialog.h"

#include "declaration/deletion.h"
#include "declaration/establishmentvalues.h"
#include "ui/fields.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace paveno::entry {

namespace {

// Each detail box is read-only and takes no focus, so the keyboard only moves between the two
// buttons.
QLineEdit* box(QWidget* parent) {
  auto* e = new QLineEdit(parent);
  ui::setEditable(e, false);
  e->setFocusPolicy(Qt::NoFocus);
  return e;
}

// Progress goes to the screen's own bar and on to the person's Interaction, which decides when
// the window repaints and whether Cancel was pressed.
class BarRelay : public app::RelayInteraction {
 public:
  BarRelay(app::Interaction& ui, QProgressBar* bar) : RelayInteraction(ui), bar_(bar) {}
  // QProgressBar works in int, so the total and the position are each capped at INT_MAX for the
  // bar; a total of 3'000'000'000 shows as INT_MAX. The inner Interaction still receives the full
  // 64-bit values.
  void progress(qint64 position, qint64 total) override {
    bar_->setRange(0, int(qMin<qint64>(total, INT_MAX)));
    bar_->setValue(int(qMin<qint64>(position, INT_MAX)));
    inner().progress(position, total);
  }

 private:
  // Not owned: the bar belongs to the dialog, and the relay lives only on excluir's stack.
  QProgressBar* bar_;
};

}  // namespace

QString DeletionDialog::confirmationText() {
  return QStringLiteral(
      "A exclusão remove da base do sistema todas as informações\n"
      "referentes ao estabelecimento e seus empregados, se houver.\n"
      "Você tem certeza que deseja excluir ?");
}

DeletionDialog::DeletionDialog(const ui::EntryServices& services, const store::EstablishmentKey& key, QWidget* parent)
    : FormDialog(services, parent), key_(key) {
  setWindowTitle(QStringLiteral("Exclusão de Estabelecimento"));
  excluir_ = new QPushButton(QStringLiteral("&Excluir"), this);
  excluir_->setObjectName(QStringLiteral("bbExcluir"));
  cancelar_ = new QPushButton(QStringLiteral("&Cancelar"), this);
  cancelar_->setObjectName(QStringLiteral("sbCancelar"));
  ano_ = new QLabel(this);
  ano_->setObjectName(QStringLiteral("paAnoBase"));
  ano_->setFrameShape(QFrame::Panel);
  ano_->setAlignment(Qt::AlignCenter);
  tipoVetu_ = new QLabel(this);
  tipoVetu_->setObjectName(QStringLiteral("pbTipoVetu"));
  tipoVetu_->setFrameShape(QFrame::Panel);
  tipoVetu_->setAlignment(Qt::AlignCenter);
  inscricao_ = box(this);
  inscricao_->setObjectName(QStringLiteral("mdInscricao"));
  tipoInscricao_ = box(this);
  tipoInscricao_->setObjectName(QStringLiteral("edTipoCGCCEI"));
  prefixo_ = box(this);
  prefixo_->setObjectName(QStringLiteral("edPrefixo"));
  ceiVinculado_ = box(this);
  ceiVinculado_->setObjectName(QStringLiteral("edCgcVinculado"));
  total_ = box(this);
  total_->setObjectName(QStringLiteral("edTotalEmpregados"));
  razao_ = box(this);
  razao_->setObjectName(QStringLiteral("edRazaoSocial"));
  uso_ = box(this);
  uso_->setObjectName(QStringLiteral("edUsoEmpresa"));
  progress_ = new QProgressBar(this);
  progress_->setObjectName(QStringLiteral("BarraDeProgress"));
  // Stays hidden until excluir starts a deletion, and is hidden again when the deletion is
  // interrupted.
  progress_->setVisible(false);

  auto* buttons = new QVBoxLayout;
  buttons->addWidget(excluir_);
  buttons->addWidget(cancelar_);
  buttons->addStretch();
  auto* insc = new QHBoxLayout;
  insc->addWidget(inscricao_, 1);
  insc->addWidget(tipoInscricao_);
  auto* fields = new QFormLayout;
  fields->addRow(QStringLiteral("Inscrição CNPJ/CEI"), insc);
  fields->addRow(QStringLiteral("Prefixo"), prefixo_);
  fields->addRow(QStringLiteral("CEI Vinculado"), ceiVinculado_);
  fields->addRow(QStringLiteral("Total de Empregados/Servidores"), total_);
  fields->addRow(QStringLiteral("Razão Social "), razao_);
  fields->addRow(QStringLiteral("Para Uso da Empresa"), uso_);
  auto* right = new QVBoxLayout;
  auto* panels = new QHBoxLayout;
  panels->addWidget(ano_);
  panels->addWidget(tipoVetu_);
  right->addLayout(panels);
  right->addLayout(fields);
  right->addWidget(progress_);
  right->addStretch();
  // Both panels have a fixed height of 32 so that the extra vertical room goes to the stretch
  // rather than to them.
  for (QLabel* panel : {ano_, tipoVetu_}) {
    panel->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    panel->setMinimumHeight(32);
  }
  auto* layout = new QHBoxLayout(this);
  layout->addLayout(buttons);
  // The stretch factor 1 gives the column of fields all the extra width, so the button column
  // keeps its natural size.
  layout->addLayout(right, 1);
  resize(600, 300);

  // When no row matches the key, every box and panel stays empty and the dialog still opens;
  // deletion then works from key_ alone.
  if (const auto emp = store::findEstablishment(services.db, key)) {
    ano_->setText(declaration::deletionAnoCaption(emp->value(store::emp::AnBase)));
    tipoVetu_->setText(declaration::deletionTipoCaption(emp->value(store::emp::InVetuNegEstabelecimento)));
    // The code and its inscription indicator together give both the formatted number and the type
    // text, shown side by side in one row.
    const auto shownInscricao = declaration::deletionInscricao(emp->value(store::emp::CoCgcCeiEstabelecimento),
                                                               emp->value(store::emp::InInscrEstabelecimento));
    inscricao_->setText(shownInscricao.texto);
    tipoInscricao_->setText(shownInscricao.tipo);
    prefixo_->setText(emp->value(store::emp::NuPrefixoEstabelecimento));
    ceiVinculado_->setText(declaration::deletionCeiVinculado(emp->value(store::emp::CoCgcVinculado)));
    total_->setText(declaration::deletionTotalEmpregados(emp->value(store::emp::NuVinculosEstabelecimento)));
    razao_->setText(emp->value(store::emp::NoRazaoEstabelecimento));
    uso_->setText(emp->value(store::emp::TxUsoEstabelecimento));
  }
  connect(excluir_, &QPushButton::clicked, this, [this] {
    // A seat that took the establishment meanwhile, or the server lost: the dialog stays.
    if (!attempt([this] { excluir(); })) progress_->setVisible(false);
  });
  connect(cancelar_, &QPushButton::clicked, this, &QDialog::reject);
}

void DeletionDialog::showEvent(QShowEvent* event) {
  FormDialog::showEvent(event);
  // Runs after the base showEvent, so Excluir has the focus each time the dialog appears.
  excluir_->setFocus();
}

bool DeletionDialog::excluir() {
  // Any answer other than Yes returns false before the bar appears or the database is touched.
  if (ui().showQuestion(QStringLiteral("Confirmação"), confirmationText(), true) != app::kMrYes) return false;
  progress_->setVisible(true);
  // The range 0..1 holds only until the relay's first progress call sets the real total.
  progress_->setRange(0, 1);
  progress_->setValue(0);
  BarRelay relay(ui(), progress_);
  const declaration::DeletionResult r = declaration::deleteDeclaration(services().db, key_, relay);
  // On interruption the dialog stays open with the bar hidden, and the method reports false.
  if (r.outcome == declaration::DeletionOutcome::Interrupted) {
    progress_->setVisible(false);
    return false;
  }
  // Every outcome other than Interrupted reaches this message and closes the dialog, but the
  // method returns true only for Deleted.
  ui().show(app::DialogKind::Information, QStringLiteral("Estabelecimento excluído com sucesso."));
  accept();
  return r.outcome == declaration::DeletionOutcome::Deleted;
}

}  // namespace paveno::entry
