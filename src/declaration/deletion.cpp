#include "declaration/deletion.h"

#include "store/database.h"
#include "store/seathold.h"

#include <QSqlError>
#include <QSqlQuery>

namespace paveno::declaration {

DeletionResult deleteDeclaration(const QSqlDatabase& db, const store::EstablishmentKey& key, app::Interaction& ui) {
  DeletionResult result;
  // Held to the end: another seat working on the establishment refuses the deletion
  // (store::EstablishmentInUse) before anything is written.
  store::EstablishmentHolds holds(db);
  holds.take(key);
  // Without a row the marker update touches nothing; links left under the key still go.
  store::setInUseMarker(db, key, QStringLiteral("1"));

  // Returns false when the person interrupted; the transaction then rolls back on leaving.
  const auto deleteAll = [&]() -> bool {
    store::Transaction tx(db);
    store::deleteEstablishmentRow(db, key);
    const std::vector<qlonglong> rowids = store::linkRowids(db, key);
    if (rowids.empty()) {
      tx.commit();
      ui.progress(1, 1);
      return true;
    }
    const qint64 maximum = qint64(rowids.size()) + 1;
    qint64 position = 1;
    ui.progress(position, maximum);
    // One prepared statement for every link: a large establishment has tens of thousands.
    const QString sql = QStringLiteral("delete from BD8Vinc where rowid = ?");
    QSqlQuery del = store::prepare(db, sql);
    for (qlonglong rowid : rowids) {
      if (ui.cancelPressed() && ui.ask(QStringLiteral("Deseja interromper?"))) return false;
      del.bindValue(0, rowid);
      if (!del.exec()) throw store::storageError(del.lastError(), sql);
      ++result.links;
      ui.progress(++position, maximum);
    }
    tx.commit();
    return true;
  };
  if (deleteAll()) {
    result.outcome = DeletionOutcome::Deleted;
  } else {
    result.links = 0;
    store::setInUseMarker(db, key, QStringLiteral(""));
    result.outcome = DeletionOutcome::Interrupted;
  }
  return result;
}

}  // namespace paveno::declaration
