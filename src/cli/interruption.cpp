#include "cli/interruption.h"

#include <csignal>

namespace paveno::cli {
namespace {

app::CancelToken gToken;

extern "C" void onInterruption(int) {
  // Only a lock-free atomic store: nothing else is safe in a signal handler.
  gToken.request();
}

}  // namespace

app::CancelToken& interruptionToken() { return gToken; }

void installInterruptionHandlers() {
  struct sigaction action {};
  action.sa_handler = onInterruption;
  sigemptyset(&action.sa_mask);
  // The handler runs once: the next signal of the kind has its default effect and ends the run.
  action.sa_flags = SA_RESETHAND | SA_RESTART;
  for (int signal : {SIGINT, SIGTERM, SIGHUP}) sigaction(signal, &action, nullptr);
}

}  // namespace paveno::cli
