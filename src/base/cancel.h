// How a long operation learns that the person wants it stopped. The screen (or another thread)
// sets the operation's token; the engine polls it at every record together with the
// Interaction's Cancel button and then asks the one interruption question.
#pragma once

#include "base/interaction.h"

#include <atomic>

namespace paveno::app {

class CancelToken {
 public:
  // Asks the running operation to stop; safe from any thread.
  void request() noexcept { requested_.store(true, std::memory_order_relaxed); }
  // True once per request: the engine that asks the question consumes it, so that a No lets
  // the operation go on until the next request.
  bool take() noexcept {
    // A plain load first: polled at every record, the token is nearly always clear.
    return requested_.load(std::memory_order_relaxed) && requested_.exchange(false, std::memory_order_relaxed);
  }

 private:
  std::atomic<bool> requested_{false};
};

// The check an engine makes at every record: when Cancel was pressed on ui or the token was set
// since the last check, asks the interruption question (Interaction::confirmInterruption).
// True when the person chose to stop. The token may be null.
inline bool interruptionRequested(Interaction& ui, CancelToken* token = nullptr) {
  const bool pressed = ui.cancelPressed();
  const bool requested = token && token->take();
  return (pressed || requested) && ui.confirmInterruption();
}

}  // namespace paveno::app
