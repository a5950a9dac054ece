/*
 * Runs the built paveno-cli with the given arguments as its own process, waits up to the timeout,
 * and collects the exit code, raw standard output and UTF-8 standard error.
 */
#include "support/clirun.h"

#include <QProcess>

namespace paveno::test {

CliRun runCli(const QStringList& args, int timeoutMs) {
  QProcess p;
  p.start(QStringLiteral(PAVENO_BUILD_DIR "/paveno-cli"), args);
  CliRun r;
  // When the run does not end in time, the result comes back with exitCode -1 and empty output.
  if (!p.waitForFinished(timeoutMs)) return r;
  r.exitCode = p.exitCode();
  r.out = p.readAllStandardOutput();
  r.err = QString::fromUtf8(p.readAllStandardError());
  return r;
}

}  // namespace paveno::test
