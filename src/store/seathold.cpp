// Establishments held by a seat: the server's session advisory locks and who took them.
#include "store/seathold.h"

#include "store/database.h"
#include "store/engine.h"
#include "store/office.h"
#include "store/schema.h"

#include <QCryptographicHash>
#include <QSqlQuery>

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

}  // namespace

std::optional<SeatHolder> establishmentHolder(const QSqlDatabase& db, const EstablishmentKey& key) {
  if (engineOf(db) != Engine::Server) return std::nullopt;
  return holderOf(db, lockOf(key));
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
  QSqlQuery q = run(db_, QStringLiteral("select pg_try_advisory_lock(?)"), {lock_});
  held_ = q.next() && q.value(0).toBool();
  if (!held_) {
    holder_ = holderOf(db_, lock_);
    // A seat that had just taken the lock and not yet written its name.
    if (!holder_) holder_ = SeatHolder{QStringLiteral("outro posto"), QDateTime::currentDateTimeUtc()};
    return;
  }
  run(db_,
      QStringLiteral("insert into ") + holdsTable() +
          QStringLiteral(" (chave, posto, desde, pid) values (?, current_setting('application_name'), now(), "
                         "pg_backend_pid()) on conflict (chave) do update set posto = excluded.posto, desde = "
                         "excluded.desde, pid = excluded.pid"),
      {lock_});
}

EstablishmentHold::~EstablishmentHold() {
  try {
    release();
  } catch (const std::exception&) {
    // The session's end releases it anyway.
  }
}

void EstablishmentHold::release() {
  if (!held_) return;
  held_ = false;
  if (!server_) return;
  run(db_,
      QStringLiteral("delete from ") + holdsTable() + QStringLiteral(" where chave = ? and pid = pg_backend_pid()"),
      {lock_});
  run(db_, QStringLiteral("select pg_advisory_unlock(?)"), {lock_});
}

}  // namespace paveno::store
