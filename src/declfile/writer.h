// The writer: turns the declaration held in tables into one or more declaration files on a
// medium, with one trailer and one hash code per file, and leaves the protocol of what it wrote
// in te8ProID / te8ProES. It writes what the tables hold; judging the values is the
// consistency check's work, done before the writer is called.
#pragma once

#include "base/cancel.h"
#include "base/interaction.h"
#include "base/sharedvalues.h"
#include "platform/medium.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <optional>

namespace paveno::declfile {

class FormatVersion;

// The hard disk's file size: files written to the "Transmite" folder are split at this size.
inline constexpr qint64 kHardDiskCapacity = 2'760'000;
// Room kept free in every file for its trailer and the bookkeeping of the medium.
inline constexpr qint64 kReservedBytes = 3552;
// A medium smaller than this cannot take a declaration file.
inline constexpr qint64 kMinimumCapacity = 1410;

// One establishment of the list the user chose: the text begins with AnBase (4 characters),
// CoCgcCeiEstabelecimento (14) and NuPrefixoEstabelecimento (2); only selected items are
// written, in list order.
struct EstablishmentItem {
  QString text;
  bool selected = true;
};

struct RecordingRequest {
  // The chosen establishments; absent to write every row of the staging establishment table in
  // table order.
  std::optional<QList<EstablishmentItem>> establishments;
  QString crea = QStringLiteral("000000000000");  // columns 372 to 383 of the type 0 record
  QString timeStamp;                              // hhmmss, kept in te8ProID only
  QString generationDate;                         // ddmmyyyy, as the user gave it
  bool fromStaging = false;                       // establishments (and links, responsible) from the staging twins
  bool rectification = false;                     // "R" files, indicator "1"; responsible and links from staging
  QString version = app::kVersao;                 // the program's version, marked in the type 0 record
  // The layout version to write; absent, the current one. The version outlives the run.
  const FormatVersion* format = nullptr;
  // The screen's Cancel button (or another thread) sets it; before the next record the writer
  // asks whether to stop, as it does when ui reports Cancel pressed.
  app::CancelToken* cancel = nullptr;
};

struct RecordingResult {
  bool error = false;        // I/O, table creation, deletion, capacity, establishment not found
  bool interrupted = false;  // the user stopped or refused a question
  bool ok() const { return !error && !interrupted; }

  QStringList files;     // complete files of this run (trailer and hash written), in order
  QString lastPath;      // full path of the last file started
  QString lastName;      // its name without extension
  int filesWritten = 0;  // files started in this run
  bool moreThanOneFile = false;
};

// Writes the declaration to the medium. Progress goes to ui.progress (one step per
// establishment and per link), questions and messages through ui. Each file is written under a
// temporary name beside its final one (platform::StagedFile) and renamed once its hash is in;
// the current file is deleted when the run fails or is interrupted, and a run killed outright
// leaves only the temporary file, which the next run takes over. Files completed before stay
// on their media. A file another live run is writing refuses the run (busyFileText). The result
// tells the caller the last path, name and file count. A database failure rolls back and
// removes what the run created, then propagates as store::StorageError.
RecordingResult GravarDeclaracao(const QSqlDatabase& db, platform::Medium& medium, app::Interaction& ui,
                                 const RecordingRequest& request);

// Texts of the writer's questions and messages.
QString readErrorText(int anoBase);  // "Erro na leitura dos dados para gravação do arquivo Vetu2008!"
QString transmittedQuestion(const QString& fileName, QChar letter);
QString overwriteQuestion(const QString& fileName, QChar letter);
QString cannotDeleteText(const QString& fileName);
// The file is being written by another run at this moment (its temporary file is held).
QString busyFileText(const QString& fileName);
// A file of the run could not be created, written or given its final name: the full path, then
// the system's reason (a full disk, a folder without permission).
QString cannotWriteText(const QString& path, const QString& cause);
// The declaration database refused the protocol tables (read-only, damaged): its file, then
// what the engine said and its code ("SQLite 8", "PostgreSQL 25006").
QString databaseFailureText(const QString& databaseFile, const QString& cause, const QString& engineCode);
inline const QString kDiscoComArquivos = QStringLiteral("O disco a ser gravado não pode conter arquivos.");
inline const QString kEspacoAbaixoDoMinimo =
    QStringLiteral("Espaço disponível para gravação abaixo do mínimo aceitável.");
inline const QString kDiscoComProblema = QStringLiteral("Disco com problema ou não há disco na unidade.");

}  // namespace paveno::declfile
