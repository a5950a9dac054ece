/*
 * Meets the two events a screen may leave unhandled: another seat's hold, shown as a warning, and
 * a lost office connection, which reconnect retries with growing waits. meetSeatEvent decides
 * which case applies. ConnectionWatch polls a server connection on a timer and reconnects without
 * a message, staying out while reconnect or marked server work runs. The shared reconnecting
 * counter keeps the two from overlapping.
 */
#include "app/seatevents.h"

#include "store/engine.h"
#include "store/office.h"
#include "store/seathold.h"

#include <algorithm>

namespace paveno::app {

QString reconnectingText(int attempt, int tries) {
  return QStringLiteral(
             "A conexão com o servidor do escritório foi perdida. Reconectando ao servidor… "
             "(tentativa %1 de %2)")
      .arg(attempt)
      .arg(tries);
}

QString reconnectedText() {
  return QStringLiteral(
      "A conexão com o servidor do escritório caiu e foi refeita. A operação que estava em "
      "andamento não foi concluída; o que estava na tela continua nela. Confira e repita a "
      "operação.");
}

QString serverAwayText(const QString& detail) {
  QString text = QStringLiteral(
      "O servidor do escritório não responde. Nada foi gravado e o que foi digitado continua na tela: tente de "
      "novo quando o servidor voltar, ou saia da tela sabendo que o que não foi gravado se perde.");
  if (!detail.trimmed().isEmpty()) text += QStringLiteral("\n\nDetalhe técnico: ") + detail.trimmed();
  return text;
}

namespace {

// Reconnections under way: the watch keeps out of one (its waits run the event loop, where the
// watch's timer fires too).
int reconnecting = 0;

}  // namespace

bool reconnect(const QSqlDatabase& db, Interaction& ui, const ReconnectPolicy& policy, QString* refusal) {
  // The guard runs on every return, so the counter drops and the pause display ends even when
  // pause returns false.
  struct Ended {
    Interaction& ui;
    ~Ended() {
      --reconnecting;
      ui.pauseEnded();
    }
  } ended{ui};
  ++reconnecting;
  int wait = policy.firstWaitMs;
  for (int attempt = 1; attempt <= policy.tries; ++attempt) {
    // A server restarting refuses for a moment: the first try waits a little too.
    if (!ui.pause(reconnectingText(attempt, policy.tries), wait)) return false;
    // Example: a first wait of 500 ms and a longest wait of 4000 ms give waits of 500, 1000, 2000,
    // 4000 and 4000 over five tries.
    wait = std::min(wait * 2, policy.longestWaitMs);
    const QString refused = store::reconnectServer(db);
    if (refused.isEmpty()) return true;
    // Only the last refusal is kept for the message.
    if (refusal) *refusal = refused;
  }
  return false;
}

SeatEvent meetSeatEvent(const std::exception& error, const QSqlDatabase& db, Interaction& ui, bool callerRetries,
                        const ReconnectPolicy& policy) {
  // Checked before the connection state, so a hold is reported whether or not the connection was
  // lost.
  if (const auto* inUse = dynamic_cast<const store::EstablishmentInUse*>(&error)) {
    // Another seat's hold may also come after a reconnection: the refusal says it either way.
    ui.show(DialogKind::Warning, inUse->message());
    return SeatEvent::Refused;
  }
  if (!store::connectionLost(db)) return SeatEvent::None;
  QString refusal;
  if (!reconnect(db, ui, policy, &refusal)) {
    ui.show(DialogKind::Warning, serverAwayText(refusal));
    return SeatEvent::Away;
  }
  // A caller that repeats the operation itself gets no message about the reconnection.
  if (!callerRetries) ui.show(DialogKind::Information, reconnectedText());
  return SeatEvent::Reconnected;
}

ConnectionWatch::ConnectionWatch(QSqlDatabase db, int intervalMs) : db_(std::move(db)) {
  // A local file has nothing to watch, so the timer never starts.
  if (store::engineOf(db_) != store::Engine::Server) return;
  QObject::connect(&timer_, &QTimer::timeout, [this] { look(); });
  timer_.start(intervalMs);
}

bool ConnectionWatch::look() {
  // Skips while a reconnect is running, while marked server work is alive, or while the session
  // still stands; it returns true only when reconnecting succeeded.
  if (reconnecting > 0 || store::ServerWorkMark::alive() > 0 || !store::serverSessionEnded(db_)) return false;
  return store::reconnectServer(db_).isEmpty();
}

}  // namespace paveno::app
