// Ctrl-C, SIGTERM and SIGHUP in paveno-cli: the first one asks the running engine to stop, as the
// Cancel button does in the desktop program, so that it cleans up after itself (the analyser's
// working copy and staging tables, the writer's unfinished file, a temporary data folder); a
// second one ends the process at once.
#pragma once

#include "base/cancel.h"

namespace paveno::cli {

// The token the signals set; every command hands it to the engine it runs.
app::CancelToken& interruptionToken();

// Installs the handlers; called once, first thing in main.
void installInterruptionHandlers();

}  // namespace paveno::cli
