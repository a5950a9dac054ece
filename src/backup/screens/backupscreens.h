// "Cópia de Segurança (Gravar)" and "Cópia de Segurança (Restaurar)": each a small dialog with an
// explanation, "&Iniciar", "&Cancelar" and a progress bar shown while the work runs. They only ask
// (file dialogs, free space, volumes, Cancel); the archive is backup::gravarBackup and
// backup::restaurarBackup.
#pragma once

#include "base/cancel.h"
#include "base/interaction.h"

#include <QDialog>
#include <QSqlDatabase>

#include <functional>

class QLabel;
class QProgressBar;
class QPushButton;

namespace paveno::backup {

struct BackupServices {
  QSqlDatabase db;
  app::Interaction* ui = nullptr;
  QString dataDir;
  // The save and open dialogs (caption, proposed file or folder, filter); an empty answer is
  // the person's Cancel. Tests give their own.
  std::function<QString(QWidget* parent, const QString& caption, const QString& proposed, const QString& filter)>
      saveFile;
  std::function<QString(QWidget* parent, const QString& caption, const QString& proposed, const QString& filter)>
      openFile;
  // True when the drive of the folder can be read (a removable volume may not be in place).
  std::function<bool(const QString& folder)> driveReady;
  // True when the archive is the first volume of a set (see parteDeConjunto): only then is a
  // missing end a volume to ask for.
  std::function<bool(const QString& path)> partOfSet;
  // The desktop's dialogs for everything not given.
  BackupServices withDefaults() const;
};

inline const QString kFiltroBackup = QStringLiteral("Backup PAVENO (BKP) (*.BKP *.bkp)");
inline const QString kMsgSemEspaco = QStringLiteral(
    "A unidade nao oferece o espaço mínimo exigido para o Backup. \r\nSe utilizar disquetes, insira um "
    "novo\r\ncom espaco disponivel.\r\nPronto para continuar ou cancelar?");
inline const QString kMsgUnidadeNaoPreparada = QStringLiteral("Unidade nao esta preparada.");
inline const QString kMsgCancelarBackup = QStringLiteral("Cancelar o processo de Backup ?");
inline const QString kMsgCancelarRestore = QStringLiteral("Cancelar o processo de Restore ?");
inline const QString kTituloAbrirBackup = QStringLiteral("Restaurar arquivo de Backup ...");

// What the two dialogs share.
class BackupDialogBase : public QDialog {
  Q_OBJECT
 public:
  QPushButton* iniciarButton() const { return iniciar_; }
  QPushButton* cancelarButton() const { return cancelar_; }
  QProgressBar* progressBar() const { return progress_; }
  QLabel* progressLabel() const { return label_; }
  bool running() const { return running_; }
  // Esc and the window's close button: while the work runs they are its Cancel.
  void reject() override;

 protected:
  BackupDialogBase(const BackupServices& services, const QString& caption, const QString& explanation, QWidget* parent);
  // Runs the work with the bar and its label shown and "&Cancelar" turned into the work's Cancel,
  // whose question is cancelQuestion. afterVolumePrompt runs when the person answered OK to
  // "Insira o volume": false turns that answer into Cancel.
  void runWork(const QString& label, const QString& cancelQuestion, const std::function<bool()>& afterVolumePrompt,
               const std::function<void(app::Interaction& ui, app::CancelToken* cancel)>& work);
  bool waitForDrive(const QString& folder);

  BackupServices services_;
  app::CancelToken cancel_;

 private:
  QPushButton* iniciar_;
  QPushButton* cancelar_;
  QProgressBar* progress_;
  QLabel* label_;
  bool running_ = false;
};

class BackupDialog : public BackupDialogBase {
  Q_OBJECT
 public:
  explicit BackupDialog(const BackupServices& services, QWidget* parent = nullptr);
  // "&Iniciar": the file, the free space, the archive; the dialog closes afterwards.
  void iniciar();
  QString path() const { return path_; }

 private:
  // The free-space check: true once a volume limit can be set, false when the person cancels.
  bool spaceCheck(const QString& path);
  QString path_;
};

class RestoreDialog : public BackupDialogBase {
  Q_OBJECT
 public:
  explicit RestoreDialog(const BackupServices& services, QWidget* parent = nullptr);
  // "&Iniciar": the confirmation, the file, its volumes, the restore; the dialog closes afterwards.
  void iniciar();
  // True when the restore replaced the tables.
  bool restored() const { return restored_; }

 private:
  bool restored_ = false;
};

}  // namespace paveno::backup
