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
// Another seat of the office holds an establishment the command would change: nothing changed,
// and the same command may run again once that seat is done.
inline constexpr int kExitInUse = 3;

struct Context {
  QStringList args;  // the command's own arguments, global options removed
  QString dataDir;   // --data, or empty for the command's default
  QTextStream& out;
  QTextStream& err;
};

// What a command needs of its data folder. It is checked before the command runs, the same
// check the desktop program makes at start-up: a missing, zero-length or incomplete database is
// refused with kExitUsage, naming what is missing, and never read as empty data.
enum class DataNeeds {
  Everything,  // both databases with every required table
  Reference,   // the reference database only (the declaration one is opened or created as needed)
  Nothing,     // the command checks for itself, when it knows what it will use
};

struct Command {
  QString name;
  QString usage;    // one line: arguments
  QString summary;  // one line: what it does
  std::function<int(Context&)> run;
  DataNeeds needs = DataNeeds::Everything;
  // After its first argument every argument is the command's own, even one spelled like a
  // global option: the values a critic judges may be any text, "--data" included.
  bool literalAfterFirst = false;
  // A command that changes its data folder holds the folder's lock (app::DataFolderLock) while
  // it runs; a second such run on the same folder is refused with kExitUsage.
  bool writes = true;
  // A command that only reads the declaration, though it keeps its own work there (the findings
  // of a check), also runs on a folder that refuses new files (a read-only medium): on a copy of
  // its databases made for the run, so that nothing of the folder changes.
  bool copiesReadOnlyFolder = false;
};

std::vector<Command>& registry();

struct Registration {
  explicit Registration(Command command) { registry().push_back(std::move(command)); }
};

// The data folder a command uses when --data is absent: the program's own folder.
QString defaultDataDir();

// The check of DataNeeds on the command's data folder; false after printing the problems.
bool requireDataFolder(Context& ctx, DataNeeds needs);

// Takes the data folder's lock for the rest of the process; false after printing that another
// run holds it.
bool lockDataFolder(Context& ctx);

}  // namespace paveno::cli
