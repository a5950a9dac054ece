/*
 * Two dialogs, one to write a backup archive and one to restore it. Both rest on a base dialog
 * that builds the explanation, progress label and bar, and the two buttons, and runs one piece of
 * work at a time. That work talks to the person through a relay that drives the bar and label.
 * BackupDialog asks for a save path, checks free space and calls gravarBackup; RestoreDialog
 * confirms, asks for the file, prompts for missing volumes and calls restaurarBackup. The work
 * runs on the calling thread inside iniciar, and the dialog is accepted when it returns.
 */
#include "backup/screens/backupscreens.h"

#include "backup/backup.h"
#include "backup/volumecheck.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStorageInfo>
#include <QVBoxLayout>

namespace paveno::backup {

namespace {

// Progress and its label go to the dialog's bar; the volume prompt gets the dialog's own checks
// after OK; the interruption question is the dialog's.
class ScreenRelay : public app::RelayInteraction {
 public:
  ScreenRelay(app::Interaction& ui, QProgressBar* bar, QLabel* label, QString cancelQuestion,
              std::function<bool()> afterVolumePrompt)
      : RelayInteraction(ui),
        bar_(bar),
        label_(label),
        question_(std::move(cancelQuestion)),
        afterVolumePrompt_(std::move(afterVolumePrompt)) {}
  QString showOkCancel(app::DialogKind kind, const QString& text) override {
    const QString answer = inner().showOkCancel(kind, text);
    // The volume prompt is recognised by its text starting with mensagemInsiraVolume(0) minus its
    // last character. Only an OK to such a prompt runs afterVolumePrompt_, and a false from it is
    // handed to the work as Cancel; an empty function leaves every answer as given.
    if (answer == app::kMrOk && text.startsWith(mensagemInsiraVolume(0).chopped(1)) && afterVolumePrompt_ &&
        !afterVolumePrompt_()) {
      return app::kMrCancel;
    }
    return answer;
  }
  void progress(qint64 position, qint64 total) override {
    // Bytes of a large archive are scaled into the bar's int range.
    const qint64 scale = total > 1000000 ? total / 1000000 + 1 : 1;
    // qMax keeps the maximum at least 1, so a zero total still gives the range 0..1.
    bar_->setRange(0, int(qMax<qint64>(total / scale, 1)));
    bar_->setValue(int(position / scale));
    // The inner interaction still receives the unscaled byte counts.
    inner().progress(position, total);
  }
  // The text goes only to the dialog's label, not to the inner interaction.
  void progressText(const QString& text) override { label_->setText(text); }
  // The dialog's question, asked through the inner interaction, decides whether the work stops.
  bool confirmInterruption() override { return inner().ask(question_); }

 private:
  QProgressBar* bar_;
  QLabel* label_;
  QString question_;
  std::function<bool()> afterVolumePrompt_;
};

}  // namespace

BackupServices BackupServices::withDefaults() const {
  // Starts from a copy, so db, ui and dataDir pass through unchanged and only empty functions are
  // filled.
  BackupServices s = *this;
  if (!s.saveFile) {
    s.saveFile = [](QWidget* parent, const QString& caption, const QString& proposed, const QString& filter) {
      QFileDialog d(parent, caption, proposed, filter);
      d.setAcceptMode(QFileDialog::AcceptSave);
      d.setDefaultSuffix(QStringLiteral("BKP"));
      d.selectFile(proposed);
      // A rejected dialog or an empty selection yields an empty string, which callers treat as
      // Cancel.
      return d.exec() == QDialog::Accepted && !d.selectedFiles().isEmpty() ? d.selectedFiles().first() : QString();
    };
  }
  if (!s.openFile) {
    s.openFile = [](QWidget* parent, const QString& caption, const QString& proposed, const QString& filter) {
      return QFileDialog::getOpenFileName(parent, caption, proposed, filter);
    };
  }
  if (!s.partOfSet) s.partOfSet = parteDeConjunto;
  if (!s.driveReady) {
    s.driveReady = [](const QString& folder) {
      const QStorageInfo info(folder);
      // A path whose volume is invalid or not ready counts as not ready.
      return info.isValid() && info.isReady();
    };
  }
  return s;
}

BackupDialogBase::BackupDialogBase(const BackupServices& services, const QString& caption, const QString& explanation,
                                   QWidget* parent)
    : QDialog(parent), services_(services.withDefaults()) {
  setWindowTitle(caption);
  auto* text = new QPlainTextEdit(explanation, this);
  text->setReadOnly(true);
  text->setObjectName(QStringLiteral("meExplicacao"));
  text->setFocusPolicy(Qt::NoFocus);
  label_ = new QLabel(this);
  label_->setObjectName(QStringLiteral("lbProgresso"));
  label_->setVisible(false);
  progress_ = new QProgressBar(this);
  progress_->setObjectName(QStringLiteral("pbProgresso"));
  progress_->setVisible(false);
  iniciar_ = new QPushButton(QStringLiteral("&Iniciar"), this);
  iniciar_->setObjectName(QStringLiteral("btIniciar"));
  iniciar_->setDefault(true);
  cancelar_ = new QPushButton(QStringLiteral("&Cancelar"), this);
  cancelar_->setObjectName(QStringLiteral("btCancelar"));
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(iniciar_);
  buttons->addWidget(cancelar_);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(text, 1);
  layout->addWidget(label_);
  layout->addWidget(progress_);
  layout->addLayout(buttons);
  resize(520, 300);
  // The Cancel button goes through reject, so while work runs it requests cancellation instead of
  // closing.
  connect(cancelar_, &QPushButton::clicked, this, &BackupDialogBase::reject);
}

void BackupDialogBase::reject() {
  if (running_) {
    // The dialog stays open; the work polls the token and decides when to stop.
    cancel_.request();
  } else {
    QDialog::reject();
  }
}

void BackupDialogBase::runWork(const QString& label, const QString& cancelQuestion,
                               const std::function<bool()>& afterVolumePrompt,
                               const std::function<void(app::Interaction& ui, app::CancelToken* cancel)>& work) {
  running_ = true;
  iniciar_->setEnabled(false);
  label_->setText(label);
  label_->setVisible(true);
  progress_->setRange(0, 100);
  progress_->setValue(0);
  progress_->setVisible(true);
  (void)cancel_.take();
  ScreenRelay relay(*services_.ui, progress_, label_, cancelQuestion, afterVolumePrompt);
  // The guard clears running_ and re-enables Iniciar even if the work throws; the bar and label
  // stay visible.
  struct End {
    BackupDialogBase* d;
    ~End() {
      d->running_ = false;
      d->iniciar_->setEnabled(true);
    }
  } end{this};
  // The work runs to completion before runWork returns, and the relay lives only for this call.
  work(relay, &cancel_);
}

bool BackupDialogBase::waitForDrive(const QString& folder) {
  // Each time the drive is not ready a warning is shown; any answer other than OK gives up with
  // false.
  while (!services_.driveReady(folder)) {
    if (services_.ui->showOkCancel(app::DialogKind::Warning, kMsgUnidadeNaoPreparada) != app::kMrOk) return false;
  }
  return true;
}

// ---- backup

BackupDialog::BackupDialog(const BackupServices& services, QWidget* parent)
    : BackupDialogBase(services, QStringLiteral("Cópia de Segurança (Gravar)"),
                       QStringLiteral("Esta opção grava uma cópia de segurança dos dados das declarações\n"
                                      "(responsável, estabelecimentos e empregados/servidores) em um arquivo\n"
                                      "de backup (.bkp).\n\n"
                                      "Clique no botão <Iniciar> e informe onde gravar a cópia. Guarde o\n"
                                      "arquivo em local seguro: com ele os dados podem ser restaurados pela\n"
                                      "opção Cópia de Segurança - Restaurar."),
                       parent) {
  connect(iniciarButton(), &QPushButton::clicked, this, [this] { iniciar(); });
}

bool BackupDialog::spaceCheck(const QString& path) {
  // A limit of zero or less means the path's volume has no usable space; OK retries the same path,
  // for example after a new disk is inserted.
  while (limiteVolumeDoCaminho(path) <= 0) {
    if (services_.ui->showOkCancel(app::DialogKind::Warning, kMsgSemEspaco) != app::kMrOk) return false;
  }
  return true;
}

void BackupDialog::iniciar() {
  if (running()) return;
  // The proposed name comes from nomePadrao on the data folder.
  path_ = services_.saveFile(this, windowTitle(), nomePadrao(services_.dataDir), kFiltroBackup);
  if (path_.isEmpty()) {
    reject();
    return;
  }
  // Only a .bkp archive can be restored: a name typed without it gets it.
  if (QFileInfo(path_).suffix().isEmpty()) path_ += QStringLiteral(".BKP");
  if (!spaceCheck(path_)) {
    reject();
    return;
  }
  const QString folder = QFileInfo(path_).absolutePath();
  runWork(
      kRotuloProgressoBackup, kMsgCancelarBackup, [this, folder] { return waitForDrive(folder) && spaceCheck(path_); },
      [this](app::Interaction& ui, app::CancelToken* cancel) {
        BackupOptions options;
        options.cancel = cancel;
        gravarBackup(services_.db, path_, ui, options);
      });
  // The dialog closes once gravarBackup returns, whatever its result.
  accept();
}

// ---- restore

RestoreDialog::RestoreDialog(const BackupServices& services, QWidget* parent)
    : BackupDialogBase(services, QStringLiteral("Cópia de Segurança (Restaurar)"),
                       QStringLiteral("Esta opção restaura uma cópia de segurança gravada pela opção\n"
                                      "Cópia de Segurança - Gravar.\n\n"
                                      "ATENÇÃO: os dados das declarações existentes (responsável,\n"
                                      "estabelecimentos e empregados/servidores) serão substituídos pelos\n"
                                      "dados da cópia.\n\n"
                                      "Clique no botão <Iniciar> e escolha o arquivo de backup (.bkp)."),
                       parent) {
  connect(iniciarButton(), &QPushButton::clicked, this, [this] { iniciar(); });
}

void RestoreDialog::iniciar() {
  if (running()) return;
  app::Interaction& ui = *services_.ui;
  // Refusing to replace the current data closes the dialog before any file is chosen.
  if (!ui.askBeforeLosing(restoreConfirmation(services_.db))) {
    reject();
    return;
  }
  const QString path = services_.openFile(this, kTituloAbrirBackup, services_.dataDir, kFiltroBackup);
  if (path.isEmpty()) {
    reject();
    return;
  }
  const QFileInfo info(path);
  // The volumes of a split archive are asked for before anything is read; a refused extension
  // or a missing file is the restore's own message.
  if (info.suffix().compare(QStringLiteral("bkp"), Qt::CaseInsensitive) == 0 && info.isFile() &&
      volumeAusente(path) > 0 && services_.partOfSet(path)) {
    // volumeAusente is asked again after each prompt, so the loop ends when no volume is missing.
    // A Cancel or an unready drive also ends it, and the restore still runs and reports its own
    // error.
    for (int volume = volumeAusente(path); volume > 0; volume = volumeAusente(path)) {
      if (ui.showOkCancel(app::DialogKind::Information, mensagemInsiraVolume(volume)) != app::kMrOk) break;
      if (!waitForDrive(info.absolutePath())) break;
    }
  }
  // No afterVolumePrompt is given here, so volume prompts during the restore pass their answers
  // through unchanged.
  runWork(kRotuloProgressoRestauracao, kMsgCancelarRestore, {},
          [this, path](app::Interaction& relay, app::CancelToken* cancel) {
            RestoreOptions options;
            options.cancel = cancel;
            // Any outcome other than Done leaves restored() false.
            restored_ = restaurarBackup(services_.db, path, relay, options).outcome == Outcome::Done;
          });
  accept();
}

}  // namespace paveno::backup
