// Establishments held by a seat: the server's session advisory locks and who took them.
#include "store/seathold.h"

#include "store/database.h"
#include "store/engine.h"
#include "store/office.h"
#include "store/schema.h"

#include <QCryptographicHash>
#include <QMutex>
#include <QSqlQuery>
#include <QThread>

#include <algorithm>

namespace paveno::store {

namespace {

// The lock of an establishment: 62 bits of a hash of its key, so that it never shares a number
// with another establishment in practice, and positive, so that the server's two 32-bit halves
// of it read back as the same number.
qint64 lockOf(const EstablishmentKey& key) {
  const QByteArray digest = QCryptographicHash::hash(
      (key.anBase + QLatin1Char('|') + key.inscricao + QLatin1Char('|') + key.prefixo).toUtf8(),
      QCryptographicHash::Sha256);
  quint64 n = 0;
  for (int i = 0; i < 8; ++i) n = (n << 8) | quint8(digest[i]);
  return qint64(n >> 2);
}

// How many times (10 ms apart) a refused seat looks for the holder's name.
constexpr int kNameWaits = 100;

QString holdsTable() { return quoted(QLatin1StringView(kOfficeSchema)) + QStringLiteral(".\"em_uso\""); }

// The holder of a lock as the server sees it now: only a row whose session still holds the lock.
std::optional<SeatHolder> holderOf(const QSqlDatabase& db, qint64 lock) {
  QSqlQuery q = run(db,
                    QStringLiteral("select e.posto, e.desde from ") + holdsTable() +
                        QStringLiteral(" e join pg_locks l on l.pid = e.pid and l.locktype = 'advisory' and "
                                       "l.granted and l.objsubid = 1 and ((l.classid::bigint << 32) | "
                                       "l.objid::bigint) = e.chave where e.chave = ? and e.pid <> pg_backend_pid()"),
                    {lock});
  if (!q.next()) return std::nullopt;
  return SeatHolder{q.value(0).toString(), q.value(1).toDateTime()};
}

// True while this session holds the lock, however many times over.
bool holdsLock(const QSqlDatabase& db, qint64 lock) {
  QSqlQuery q = run(db,
                    QStringLiteral("select exists (select 1 from pg_locks l where l.pid = pg_backend_pid() and "
                                   "l.locktype = 'advisory' and l.granted and l.objsubid = 1 and "
                                   "((l.classid::bigint << 32) | l.objid::bigint) = ?)"),
                    {lock});
  return q.next() && q.value(0).toBool();
}

// The holds alive in this process, so that a seat that reconnects takes them again. Seats of the
// tests run in threads of one process, hence the lock.
struct LiveHolds {
  QMutex mutex;
  std::vector<EstablishmentHold*> holds;
};
LiveHolds& liveHolds() {
  static LiveHolds live;
  return live;
}

}  // namespace

std::optional<SeatHolder> establishmentHolder(const QSqlDatabase& db, const EstablishmentKey& key) {
  if (engineOf(db) != Engine::Server) return std::nullopt;
  return holderOf(db, lockOf(key));
}

HeldElsewhere::HeldElsewhere(const QSqlDatabase& db) {
  if (engineOf(db) != Engine::Server) return;
  QSqlQuery q = run(db, QStringLiteral("select e.chave, e.posto, e.desde from ") + holdsTable() +
                            QStringLiteral(" e join pg_locks l on l.pid = e.pid and l.locktype = 'advisory' and "
                                           "l.granted and l.objsubid = 1 and ((l.classid::bigint << 32) | "
                                           "l.objid::bigint) = e.chave where e.pid <> pg_backend_pid()"));
  while (q.next()) byLock_.insert(q.value(0).toLongLong(), SeatHolder{q.value(1).toString(), q.value(2).toDateTime()});
}

std::optional<SeatHolder> HeldElsewhere::holder(const EstablishmentKey& key) const {
  if (byLock_.isEmpty()) return std::nullopt;
  const auto it = byLock_.constFind(lockOf(key));
  if (it == byLock_.constEnd()) return std::nullopt;
  return *it;
}

QString inUseText(const SeatHolder& holder) {
  return QStringLiteral("em uso por %1 desde %2")
      .arg(holder.seat, holder.since.toLocalTime().toString(QStringLiteral("HH:mm")));
}

EstablishmentHold::EstablishmentHold(const QSqlDatabase& db, const EstablishmentKey& key)
    : db_(db), lock_(lockOf(key)), server_(engineOf(db) == Engine::Server) {
  if (!server_) {
    held_ = true;
    return;
  }
  held_ = take();
  if (held_) {
    LiveHolds& live = liveHolds();
    const QMutexLocker locker(&live.mutex);
    live.holds.push_back(this);
  }
}

bool EstablishmentHold::take() {
  // A hold inside another hold of this seat (a batch wizard over an establishment whose form is
  // open) shares the outer one's row: it must not write "since" again, nor remove the row when it
  // ends first.
  if (holdsLock(db_, lock_)) {
    run(db_, QStringLiteral("select pg_try_advisory_lock(?)"), {lock_});  // granted: the seat has it
    return true;
  }
  // A seat that has just taken the lock writes its name a moment later: the refused seat waits for
  // the name a little (or for the lock, should it go meanwhile) rather than say "outro posto".
  for (int attempt = 0;; ++attempt) {
    QSqlQuery q = run(db_, QStringLiteral("select pg_try_advisory_lock(?)"), {lock_});
    if (q.next() && q.value(0).toBool()) break;
    holder_ = holderOf(db_, lock_);
    if (holder_) return false;
    if (attempt == kNameWaits) {
      holder_ = SeatHolder{QStringLiteral("outro posto"), QDateTime::currentDateTimeUtc()};
      return false;
    }
    QThread::msleep(10);
  }
  holder_.reset();
  // The seat's name as its session keeps it (store/office.h): the server's own application name
  // keeps ASCII only.
  run(db_,
      QStringLiteral("insert into ") + holdsTable() +
          QStringLiteral(" (chave, posto, desde, pid) values (?, current_setting('paveno.posto'), now(), "
                         "pg_backend_pid()) on conflict (chave) do update set posto = excluded.posto, desde = "
                         "excluded.desde, pid = excluded.pid"),
      {lock_});
  return true;
}

EstablishmentHold::~EstablishmentHold() {
  forget();
  try {
    release();
  } catch (const std::exception&) {
    // The session's end releases it anyway.
  }
}

void EstablishmentHold::forget() {
  if (!server_) return;
  LiveHolds& live = liveHolds();
  const QMutexLocker locker(&live.mutex);
  live.holds.erase(std::remove(live.holds.begin(), live.holds.end(), this), live.holds.end());
}

void EstablishmentHold::release() {
  if (!held_) return;
  held_ = false;
  if (!server_) return;
  forget();
  // The server counts a session's holds of one lock: the row goes with the last of them only, so
  // while an outer hold of this seat lasts the others still read its name.
  run(db_, QStringLiteral("select pg_advisory_unlock(?)"), {lock_});
  if (!holdsLock(db_, lock_)) {
    run(db_,
        QStringLiteral("delete from ") + holdsTable() + QStringLiteral(" where chave = ? and pid = pg_backend_pid()"),
        {lock_});
  }
}

void reacquireHolds(const QSqlDatabase& db) {
  std::vector<EstablishmentHold*> mine;
  {
    LiveHolds& live = liveHolds();
    const QMutexLocker locker(&live.mutex);
    for (EstablishmentHold* h : live.holds) {
      if (h->db_.connectionName() == db.connectionName()) mine.push_back(h);
    }
  }
  // Oldest first: a nested hold finds its outer one's lock and shares its row, as when taken.
  for (EstablishmentHold* h : mine) {
    if (h->take()) continue;
    h->held_ = false;
    h->forget();
  }
}

EstablishmentInUse::EstablishmentInUse(const EstablishmentKey& key, const SeatHolder& holder)
    : DatabaseError(QStringLiteral("O estabelecimento %1, prefixo %2, do ano-base %3 está %4. Nada foi alterado; "
                                   "tente de novo quando aquele posto terminar.")
                        .arg(key.inscricao, key.prefixo, key.anBase, inUseText(holder))) {}

void EstablishmentHolds::take(const EstablishmentKey& key) {
  auto hold = std::make_unique<EstablishmentHold>(db_, key);
  if (!hold->held()) throw EstablishmentInUse(key, *hold->holder());
  holds_.push_back(std::move(hold));
}

void EstablishmentHolds::takeAll() {
  if (engineOf(db_) != Engine::Server) return;  // the folder is this run's alone
  std::vector<EstablishmentKey> keys;
  {
    QSqlQuery q = run(db_, QStringLiteral("select AnBase, CoCgcCeiEstabelecimento, NuPrefixoEstabelecimento from "
                                          "BD8Emp order by AnBase, CoCgcCeiEstabelecimento, NuPrefixoEstabelecimento"));
    while (q.next()) keys.push_back({q.value(0).toString(), q.value(1).toString(), q.value(2).toString()});
  }
  for (const EstablishmentKey& key : keys) take(key);
}

}  // namespace paveno::store
