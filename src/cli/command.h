// paveno-cli commands register themselves here; each lives in its own file of this folder.
#pragma once

#include <QString>
#include <QStringList>
#include <QTextStream>

#include <functional>
#include <vector>

namespace paveno::cli {

// Exit codes shared by every command.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFindings = 1;  // the command ran and found faults or errors
inline constexpr int kExitUsage = 2;     // bad arguments, unreadable input, I/O errors

struct Context {
  QStringList args;  // the command's own arguments, global options removed
  QString dataDir;   // --data, or empty for the command's default
  QTextStream& out;
  QTextStream& err;
};

struct Command {
  QString name;
  QString usage;    // one line: arguments
  QString summary;  // one line: what it does
  std::function<int(Context&)> run;
};

std::vector<Command>& registry();

struct Registration {
  explicit Registration(Command command) { registry().push_back(std::move(command)); }
};

// The data folder a command uses when --data is absent: the program's own folder.
QString defaultDataDir();

}  // namespace paveno::cli
