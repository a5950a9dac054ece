// Reading and writing one employment link: finding it by the key the screens know, the lookups
// the identity rules make (a PIS already in the establishment, a different birth date, the same
// admission), the save and the deletion with the establishment's counters kept equal to the
// real counts, and the whole-link rules the save runs before writing.
#pragma once

#include "declaration/currentestablishment.h"
#include "declaration/linkvalues.h"

#include <QSqlDatabase>

#include <optional>

namespace paveno::declaration::link {

// A stored link and where it is, so a save may change its key fields.
struct StoredLink {
  store::Record row;
  qint64 rowid = 0;
};

// The link of the establishment with this PIS and admission date (and name when the PIS is all
// zeros).
std::optional<StoredLink> findLink(const QSqlDatabase& db, const store::EstablishmentKey& key, const QString& pis,
                                   const QString& admissao, const QString& nome);
// The first link of the establishment with this PIS (the personal data a new link may copy).
std::optional<store::Record> firstWithPis(const QSqlDatabase& db, const store::EstablishmentKey& key,
                                          const QString& pis);
// Links of the establishment with this PIS and another birth date (same name too for a PIS of
// zeros).
int birthMismatches(const QSqlDatabase& db, const store::EstablishmentKey& key, const QString& pis,
                    const QString& nascimento, const QString& nome);

// Links and foreigners of the establishment.
struct LinkCounts {
  int vinculos = 0;
  int estrangeiros = 0;
};
LinkCounts linkCounts(const QSqlDatabase& db, const store::EstablishmentKey& key);
// 0393: more than 5 links and more foreigners than a third of them.
bool tooManyForeigners(const LinkCounts& counts);

// Writes the link (a new row when rowid is 0, otherwise the row at rowid), recounts the
// establishment's links and writes the counts into its row, all in one transaction. Another
// link with the same key leaves everything as it was and answers DuplicateKey; a row that was
// changed or deleted by another seat since it was read (the row's version is not the one the
// record carries) leaves everything as it was and answers ChangedElsewhere
// (store::changedElsewhereText); any other storage failure throws store::StorageError with
// nothing written.
enum class SaveOutcome { Saved, DuplicateKey, ChangedElsewhere };
struct SaveResult {
  SaveOutcome outcome = SaveOutcome::Saved;
  LinkCounts counts;
  qint64 rowid = 0;
  qint64 version = 0;  // the row version written
};
SaveResult saveLink(const QSqlDatabase& db, store::Record row, qint64 rowid);
// Deletes the row and writes the new counts into the establishment row, in one transaction.
LinkCounts deleteLink(const QSqlDatabase& db, const store::EstablishmentKey& key, qint64 rowid);
// The deletion of a link a screen read: only while the row still has the version the record was
// read at (a record without one is deleted as deleteLink does). A row changed or deleted by
// another seat since is left as it is and the answer is nothing (store::changedElsewhereText).
std::optional<LinkCounts> deleteReadLink(const QSqlDatabase& db, const store::EstablishmentKey& key, qint64 rowid,
                                         std::optional<qint64> version);
// The establishment's link stored without a PIS, if any (the link list offers to delete it), and
// the version it was read at, so that its deletion spares a row another seat has put right since.
struct LinkWithoutPis {
  qint64 rowid = 0;
  qint64 version = 0;
};
std::optional<LinkWithoutPis> linkWithoutPis(const QSqlDatabase& db, const store::EstablishmentKey& key);

// The whole-link rules of the save, on the row in stored form.
// Months with pay against the admission and the apprentice rules; the thirteenth-salary months
// against the admission (blocking on the admission date).
VincVerdict remuneracaoAdmissao(const LinkContext& c, const store::Record& row);
// 3508 (shown, never stops): advance plus final parcel above 1.5 times the average of the
// months with pay.
VincVerdict plausibilidade13(const store::Record& row);
// 1674 (stops): no pay at all without a reason the zero-remuneration critic accepts; the focus
// goes to the first month without pay.
VincVerdict semRemuneracao(const store::Record& row);
// 0232 (stops, focus on the salary): a link type that requires the contractual salary.
VincVerdict salarioObrigatorio(const store::Record& row);

}  // namespace paveno::declaration::link
