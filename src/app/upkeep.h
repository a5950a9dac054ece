// Keeping the data folder usable: the start-up check that every required table is there (and
// every index, rebuilt silently when missing), rebuilding an index with exclusive use of its
// table, the re-index run, and the check that reports an establishment change left half done.
//
// A "file" of the data folder is a table of one of its two databases; an "index file" is an
// index (see store/indexes.h). Exclusive use is a write transaction: another connection that is
// writing makes the table busy (SQLITE_BUSY).
#pragma once

#include "base/interaction.h"
#include "base/messages.h"
#include "store/indexes.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <initializer_list>
#include <span>

namespace paveno::app {

struct RequiredTable {
  const char* name;
  store::DatabaseFile database;
};

// The tables the program cannot start without, in the order they are checked.
std::span<const RequiredTable> requiredTables();

// Every required table that is missing, in check order (a missing database file misses all its
// tables); empty when everything is present.
QStringList missingRequiredFiles(const QString& dataDir);
inline bool requiredFilesPresent(const QString& dataDir) { return missingRequiredFiles(dataDir).isEmpty(); }

// The start-up check: false at the first missing required table, and then nothing is rebuilt;
// otherwise every missing index is rebuilt (its result is not looked at) and the answer is true.
bool requiredFilesCheck(const QString& dataDir, Interaction& ui);

// What the given databases of the folder lack, one text per database file that fails, named
// so the person knows what to restore: "paveno.db: arquivo ausente", "paveno.db: arquivo vazio",
// "referencia.db: faltam as tabelas tb8MSG, PISINDEV", "... não é um banco de dados válido".
// A zero-length file is refused like a missing one: SQLite would read it as an empty database
// and every command would take it for a declaration without rows. Empty when all is there.
QStringList dataFolderProblems(const QString& dataDir, std::initializer_list<store::DatabaseFile> files);

inline const QString kFaltamArquivos =
    QStringLiteral("Faltam arquivos para execução do sistema. Instale novamente o PAVENO.");

// Rebuilds one index ("TB8MSG.PX", "TBUF.XG0"...) with exclusive use of its table, then checks the
// table's integrity. On failure it shows its own warning (busy table, damaged table...) and
// answers false. Through a connection the caller opened for writing on the right database:
bool rebuildIndex(const QSqlDatabase& db, const QString& indexFile, Interaction& ui);
// ...or by the data folder's path (start-up, before any connection exists).
bool rebuildIndexAt(const QString& dataDir, const QString& indexFile, Interaction& ui);

// The re-index run: each index in this order, the progress bar moved to its position (range 0
// to kReindexMaximum; positions above it show a full bar).
struct ReindexStep {
  const char* indexFile;
  int position;
};
std::span<const ReindexStep> reindexSteps();
inline constexpr int kReindexMaximum = 17;

// Rebuilds every index of reindexSteps() in order, reporting ui.progress(position, maximum)
// after each; stops at the first that fails (those rebuilt before keep their new indexes).
bool reindexAll(const QString& dataDir, Interaction& ui);

inline const QString kIndexadosComSucesso = QStringLiteral("Arquivos indexados com sucesso.");
// "Arquivos com problemas. Reinstale novamente o sistema PAVENO2008."
QString reindexFailureText();

// The catalogue code of an in-use marker, or empty for an empty or unknown marker.
QString interruptedOperationCode(QStringView marker);

// When the establishment's in-use marker is set, shows its message (0500 to 0504) about the
// establishment and clears the marker; an unknown marker is cleared without a message. A marker
// of an establishment another seat holds now belongs to that seat's live work: left alone.
void interruptedOperationCheck(const QSqlDatabase& db, Interaction& ui, const MessageCatalogue& catalogue,
                               const QString& anoBase, const QString& inscricao, const QString& prefixo);

}  // namespace paveno::app
