// Backup and restore of the three declaration tables (BD8Resp, BD8Emp, BD8Vinc) as one standard
// ZIP archive, so that a person can always rescue the data with any unzip tool. Each table is
// one UTF-8 CSV entry with a header row (docs/backup-format.md); the archive comment is the
// title "Vetu" + base year. Both directions stream: neither the archive nor a whole table is
// ever held in memory.
//
// The functions show the outcome's message through the Interaction themselves (success, the
// refusals, the error), report progress, and stop on Cancel after the interruption question.
// The restore confirmation and the file dialogs belong to the screens.
#pragma once

#include "base/cancel.h"
#include "base/interaction.h"

#include <QSqlDatabase>
#include <QString>

#include <functional>

namespace paveno::backup {

// "Vetu" + base year: the archive comment written on backup and required on restore.
QString tituloBackup();
// The archive name proposed by the backup dialog, inside the data folder.
QString nomePadrao(const QString& dataDir);
// The archive name whose restore leaves old tables without their description columns.
QString nomeSemAtualizacao();

// The volume size limit for a drive with freeBytes free: 20,000 bytes less than the free space,
// at most 2,000,000,000 bytes (never negative).
qint64 limiteVolume(qint64 freeBytes);
// The same for the drive that holds path (or its folder, when the file does not exist yet).
qint64 limiteVolumeDoCaminho(const QString& path);

// Entries larger than this are refused before a byte is read: no declaration comes near it, and
// it bounds what a forged archive can make the restore decompress.
inline constexpr qint64 kMaxEntryBytes = qint64(4) * 1024 * 1024 * 1024;

// The program's own words.
inline const QString kMsgGravacaoOk = QStringLiteral("Gravação da cópia bem sucedida.");
inline const QString kMsgRestauracaoOk = QStringLiteral("Restauração da cópia bem sucedida.");
inline const QString kMsgExtensaoInvalida = QStringLiteral("Extensao inválida de arquivo de backup.");
inline const QString kMsgArquivoInexistente = QStringLiteral("Arquivo inexistente.");
inline const QString kMsgTituloInvalido = QStringLiteral("Esse não é um arquivo de backup VETU válido");
inline const QString kMsgErroRestauracao = QStringLiteral("Ocorreu um erro durante o processo de restauração.");
inline const QString kMsgConfirmaRestauracao = QStringLiteral(
    "Ao restaurar a Base de Dados do PAVENO, os dados existentes nela serão perdidos.\r\nVocê confirma a operação?");
// The restore's confirmation for the declaration of db: on the office server it says first that
// the declaration it replaces is every seat's.
QString restoreConfirmation(const QSqlDatabase& db);
inline const QString kRotuloProgressoBackup = QStringLiteral("Progresso da cópia de segurança");
inline const QString kRotuloProgressoRestauracao = QStringLiteral("Progresso restauração da cópia de segurança");
// "Ocorreu um erro durante o processo de backup: [" + detail + "]."
QString mensagemErroBackup(const QString& detail);

enum class Outcome {
  Done,
  Refused,      // restore: the archive was refused (extension, missing, title, contents)
  Failed,       // the work failed (a write error, a storage error); nothing was changed
  Interrupted,  // Cancel, confirmed; nothing was changed
};

struct Result {
  Outcome outcome = Outcome::Failed;
  QString detail;              // what went wrong, for logs and the CLI (the messages shown are the program's own words)
  qint64 rows = 0;             // rows written or restored, over the three tables
  qint64 bytes = 0;            // backup: size of the archive written
  int volumes = 0;             // backup: the files the archive was written in
  bool upgraded = false;       // restore: the description columns were added
  bool heldElsewhere = false;  // restore refused: another seat of the office holds an establishment
};

struct BackupOptions {
  app::CancelToken* cancel = nullptr;
  // The volume size limit; 0 takes it from the free space of the target's drive before each
  // volume (limiteVolumeDoCaminho).
  qint64 limiteVolume = 0;
};

// "Insira o volume n° " + n: asked (OK/Cancel) before each volume after the first.
QString mensagemInsiraVolume(int volume);
// The file of volume n (from 2) of the archive at path: path + ".002", ".003", ...
QString nomeDoVolume(const QString& path, int volume);

// Writes the three declaration tables of db to path as one archive, from one consistent
// snapshot. The archive is written beside path and takes its place only when it is complete,
// so a failure or an interruption leaves whatever was at path before. An archive larger than
// the volume limit is then split into volumes: its bytes in order, path holding the first
// (joined again, they are the one ZIP file); volumes of an earlier backup of that name go.
Result gravarBackup(const QSqlDatabase& db, const QString& path, app::Interaction& ui,
                    const BackupOptions& options = {});

struct RestoreOptions {
  bool semAtualizacao = false;  // --noupdate: as if the archive were named nomeSemAtualizacao()
  app::CancelToken* cancel = nullptr;
  // Called after each table has been replaced, inside the transaction; an exception thrown here
  // fails the restore like any other failure (tests inject one to prove the rollback).
  std::function<void(const QString& table)> afterTable;
};

// Checks the archive at path with its volumes, if any (extension, existence, title, every entry)
// and replaces the three declaration tables with its rows in one transaction: afterwards the tables hold either all of
// the archive's rows or exactly what they held before. Then adds the description columns to old
// tables unless asked not to.
Result restaurarBackup(const QSqlDatabase& db, const QString& path, app::Interaction& ui,
                       const RestoreOptions& options = {});

}  // namespace paveno::backup
