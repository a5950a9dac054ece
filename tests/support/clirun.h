// paveno-cli run as a person runs it, as a process of its own, for the tests of its commands.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace paveno::test {

struct CliRun {
  int exitCode = -1;  // -1 when the run did not end in time
  QByteArray out;
  QString err;
  QString outText() const { return QString::fromUtf8(out); }
};

CliRun runCli(const QStringList& args, int timeoutMs = 120000);

}  // namespace paveno::test
