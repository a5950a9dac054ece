// Deleting a declaration: the establishment row and every link under its key, with progress and
// the person's Cancel. It lives above the store because it talks to the person.
#pragma once

#include "base/interaction.h"
#include "store/establishments.h"

#include <QSqlDatabase>

namespace paveno::declaration {

// The in-use marker "1" is written and committed first, so that an interruption before the
// deletion is reported next time; then the row and every link of the establishment go in one
// transaction, link by link with progress (maximum links + 1). Cancel asks "Deseja interromper?";
// Yes rolls everything back and clears the marker.
enum class DeletionOutcome { Deleted, Interrupted };
struct DeletionResult {
  DeletionOutcome outcome = DeletionOutcome::Deleted;
  int links = 0;  // links deleted
};
DeletionResult deleteDeclaration(const QSqlDatabase& db, const store::EstablishmentKey& key, app::Interaction& ui);

}  // namespace paveno::declaration
