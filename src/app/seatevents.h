// The two things a seat of an office meets in its ordinary day, handled alike by every screen:
// another seat holding an establishment that a change would touch (a refusal: nothing changed,
// the screen stays as it was), and the office server's connection lost (a pause: the seat
// reconnects by itself, a few times, showing that it does and letting the person stop waiting;
// whatever was typed stays on the screen). Neither is an error of the program, and neither ends it.
#pragma once

#include "base/interaction.h"

#include <QSqlDatabase>
#include <QString>
#include <QTimer>

#include <exception>

namespace paveno::app {

enum class SeatEvent {
  None,         // neither: the error is the program's, for the general error handler
  Refused,      // another seat holds what the change would touch; the refusal was shown
  Reconnected,  // the session was lost and is back; the interrupted work did not complete
  Away,         // the session was lost and the server did not come back, or the person stopped waiting
};

// How long the seat keeps trying: tries, the first wait and the longest one (each wait doubles).
struct ReconnectPolicy {
  int tries = 6;
  int firstWaitMs = 500;
  int longestWaitMs = 4000;
};

// "A conexão com o servidor do escritório foi perdida. Reconectando ao servidor… (tentativa N de M)"
QString reconnectingText(int attempt, int tries);
// Told after the seat is back, when the work that met the loss must be done again by the person.
QString reconnectedText();
// Told when the server stayed away: the typing is kept, the person may try again or leave.
QString serverAwayText(const QString& detail);

// Opens db's lost session again (store::reconnectServer), waiting between tries as the policy
// says and showing each wait through ui.pause; true once the seat is back. The server's words at
// the last refused try go to refusal.
bool reconnect(const QSqlDatabase& db, Interaction& ui, const ReconnectPolicy& policy = {}, QString* refusal = nullptr);

// Meets the error that work on db raised: another seat's hold is shown as the refusal it is; a lost
// connection is reconnected (and, unless the caller will retry the work itself, the person is told
// to repeat it, or that the server stayed away). Anything else is None, for the caller to pass on.
SeatEvent meetSeatEvent(const std::exception& error, const QSqlDatabase& db, Interaction& ui,
                        bool callerRetries = false, const ReconnectPolicy& policy = {});

// Looks at the declaration's server connection while the program waits for the person: a session
// the server ended (restarted, cut off) is opened again in the background and this seat's holds
// taken again, before the person meets the loss; a server still away is tried at the next look.
// Never while work on the server is under way (store::ServerWorkMark).
class ConnectionWatch {
 public:
  explicit ConnectionWatch(QSqlDatabase db, int intervalMs = 3000);
  // One look: true when the session had ended and is back.
  bool look();

 private:
  QSqlDatabase db_;
  QTimer timer_;
};

}  // namespace paveno::app
