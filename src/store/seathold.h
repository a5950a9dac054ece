// An establishment held by one seat of an office while it works on it, so that another seat
// opens it read-only ("em uso por SEAT desde HH:MM") instead of overwriting its work.
//
// On the office server the hold is a session advisory lock of the server: it ends when the hold
// is released, and also when the seat's session ends in any way (the program closed, killed, or
// cut off the network), so a crash never leaves an establishment held. Who holds it and since when
// is kept beside it in the office schema and only believed while the lock is held. On the local
// engine the data folder is this run's alone, and every hold is granted.
#pragma once

#include "store/database.h"
#include "store/establishments.h"

#include <QDateTime>
#include <QHash>
#include <QSqlDatabase>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace paveno::store {

struct SeatHolder {
  QString seat;
  QDateTime since;
};

// The seat that holds the establishment now, other than this session; nothing when none does.
std::optional<SeatHolder> establishmentHolder(const QSqlDatabase& db, const EstablishmentKey& key);

// Every establishment other seats hold now, read at once: for the lists that offer establishments
// and show which are in use before the person chooses one.
class HeldElsewhere {
 public:
  explicit HeldElsewhere(const QSqlDatabase& db);  // nothing on the local engine
  std::optional<SeatHolder> holder(const EstablishmentKey& key) const;
  bool empty() const { return byLock_.isEmpty(); }

 private:
  QHash<qint64, SeatHolder> byLock_;
};

// "em uso por SEAT desde HH:MM", the words a refused seat reads.
QString inUseText(const SeatHolder& holder);

class EstablishmentHold {
 public:
  // Tries to hold the establishment for this seat; held() says whether it did, holder() who has
  // it otherwise. Holding it again in the same session is granted.
  EstablishmentHold(const QSqlDatabase& db, const EstablishmentKey& key);
  ~EstablishmentHold();  // releases it
  EstablishmentHold(const EstablishmentHold&) = delete;
  EstablishmentHold& operator=(const EstablishmentHold&) = delete;

  bool held() const { return held_; }
  const std::optional<SeatHolder>& holder() const { return holder_; }
  void release();

 private:
  friend void reacquireHolds(const QSqlDatabase& db);
  // Takes the lock and writes who holds it; false, with holder_ set, when another seat has it.
  bool take();
  void forget();  // out of the registry of live holds

  QSqlDatabase db_;
  qint64 lock_ = 0;
  bool held_ = false;
  bool server_ = false;
  std::optional<SeatHolder> holder_;
};

// After reconnectServer: the holds this seat had on the connection's lost session are taken again
// on the new one. A hold that another seat took meanwhile is no longer held(), and holder() names
// that seat: its owner finds out before it saves.
void reacquireHolds(const QSqlDatabase& db);

// A change refused because another seat holds an establishment it would touch; the message
// names the establishment and says who holds it since when (inUseText).
class EstablishmentInUse : public DatabaseError {
 public:
  EstablishmentInUse(const EstablishmentKey& key, const SeatHolder& holder);
};

// The establishments a change of many rows touches (a batch wizard, an import, a restore, a
// deletion), held for its whole length and released together when this goes. Holds are taken
// without waiting, so two changes never wait on each other.
class EstablishmentHolds {
 public:
  explicit EstablishmentHolds(const QSqlDatabase& db) : db_(db) {}
  // Holds the establishment (one this seat holds already is granted); throws
  // EstablishmentInUse when another seat holds it.
  void take(const EstablishmentKey& key);
  // Every establishment of the declaration, of every base year: a change of the whole.
  void takeAll();

 private:
  QSqlDatabase db_;
  std::vector<std::unique_ptr<EstablishmentHold>> holds_;
};

}  // namespace paveno::store
