// paveno-cli: the headless companion of the desktop program (batch work and diagnosis).
#include "app/datafolderlock.h"
#include "app/upkeep.h"
#include "base/sharedvalues.h"
#include "cli/command.h"
#include "cli/interruption.h"
#include "platform/paths.h"
#include "store/database.h"
#include "store/office.h"
#include "store/seathold.h"

#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <unistd.h>

#include <algorithm>
#include <memory>
#include <string_view>

namespace paveno::cli {

std::vector<Command>& registry() {
  static std::vector<Command> commands;
  return commands;
}

QString defaultDataDir() { return platform::defaultDataDir(); }

bool lockDataFolder(Context& ctx) {
  const QString folder = ctx.dataDir.isEmpty() ? defaultDataDir() : ctx.dataDir;
  // Held until the process ends, however it ends.
  static std::unique_ptr<app::DataFolderLock> held;
  held = std::make_unique<app::DataFolderLock>(folder);
  if (held->acquire()) return true;
  if (!held->failure().isEmpty()) {
    ctx.err << "paveno-cli: a pasta de dados " << QDir::toNativeSeparators(folder)
            << " não pode ser reservada para esta execução: " << held->failure() << '\n';
    return false;
  }
  ctx.err << "paveno-cli: " << app::kPastaEmUso << " (" << QDir::toNativeSeparators(folder) << ")\n";
  return false;
}

namespace {

bool refusesNewFiles(const QString& folder) {
  return QFileInfo(folder).isDir() && ::access(QFile::encodeName(folder).constData(), W_OK) != 0;
}

// The databases of a folder that refuses new files, copied whole into a private folder of the
// run: SQLite cannot read a database kept in write-ahead mode where it cannot create the log's
// index beside it, and the run keeps its work in the declaration. A log the last writer left is
// copied with its database, so the copy holds what the folder holds. False after saying why.
bool copyReadOnlyFolder(Context& ctx, QTemporaryDir& copy) {
  const QString folder = ctx.dataDir.isEmpty() ? defaultDataDir() : ctx.dataDir;
  const QString shown = QDir::toNativeSeparators(folder);
  if (!copy.isValid()) {
    ctx.err << "paveno-cli: a pasta de dados " << shown
            << " não permite gravação, e a cópia temporária para trabalhar não pôde ser criada: " << copy.errorString()
            << '\n';
    return false;
  }
  const QDir from(folder);
  for (const char* name : {platform::kDeclarationDbName, platform::kReferenceDbName}) {
    for (const QString& file :
         {QString::fromLatin1(name), QString(QString::fromLatin1(name) + QStringLiteral("-wal"))}) {
      if (!from.exists(file)) continue;
      QFile source(from.filePath(file));
      if (!source.copy(copy.filePath(file))) {
        ctx.err << "paveno-cli: a pasta de dados " << shown << " não permite gravação, e " << file
                << " não pôde ser copiado para trabalhar: " << source.errorString() << '\n';
        return false;
      }
      QFile::setPermissions(copy.filePath(file), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
  }
  ctx.err << "paveno-cli: a pasta de dados " << shown
          << " não permite gravação: o trabalho é feito sobre uma cópia temporária dos seus dados.\n";
  ctx.dataDir = copy.path();
  return true;
}

}  // namespace

bool requireDataFolder(Context& ctx, DataNeeds needs) {
  if (needs == DataNeeds::Nothing) return true;
  const QString folder = ctx.dataDir.isEmpty() ? defaultDataDir() : ctx.dataDir;
  const QStringList problems =
      needs == DataNeeds::Everything
          ? app::dataFolderProblems(folder, {store::DatabaseFile::Declaration, store::DatabaseFile::Reference})
          : app::dataFolderProblems(folder, {store::DatabaseFile::Reference});
  if (problems.isEmpty()) return true;
  ctx.err << "paveno-cli: a pasta de dados " << QDir::toNativeSeparators(folder) << " não pode ser usada:\n";
  for (const QString& p : problems) ctx.err << "  " << p << '\n';
  return false;
}

namespace {

// A storage failure in the person's words first: what failed and in which folder, then the
// failure itself (store::describeFailure).
QString storageErrorText(const store::StorageError& e, const QString& folder) {
  // The server's errors name the server, the file's the folder's database.
  const QString shown = QDir::toNativeSeparators(folder);
  QString where;
  if (e.state().isEmpty()) {
    where = QStringLiteral("erro no banco de dados da pasta ") + shown;
  } else if (store::connectionLost(QSqlDatabase::database(QLatin1String(store::kMainConnection), false))) {
    where = QStringLiteral("a conexão com o servidor do escritório caiu (pasta ") + shown + QLatin1Char(')');
  } else {
    where = QStringLiteral("erro no servidor do escritório (pasta ") + shown + QLatin1Char(')');
  }
  return where + QStringLiteral(": ") + store::describeFailure(e);
}

void printHelp(QTextStream& out) {
  out << "Uso: paveno-cli [--data PASTA] COMANDO [ARGUMENTOS]\n"
      << "     paveno-cli --version | --help\n\n"
      << "Opções:\n"
      << "  --data PASTA   pasta de dados a usar (padrão: dados ao lado do programa)\n\n"
      << "Comandos:\n";
  auto commands = registry();
  std::sort(commands.begin(), commands.end(), [](const Command& a, const Command& b) { return a.name < b.name; });
  for (const Command& c : commands) {
    out << "  " << c.name << ' ' << c.usage << "\n      " << c.summary << '\n';
  }
}

}  // namespace
}  // namespace paveno::cli

int main(int argc, char** argv) {
  using namespace paveno::cli;
  installInterruptionHandlers();
  // Reports lay text out with fonts, which only a GUI application provides; no window is ever
  // shown, so the offscreen platform serves when no other is chosen.
  bool reporting = false;
  for (int i = 1; i < argc; ++i) reporting = reporting || std::string_view(argv[i]) == "report";
  if (reporting && !qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  std::unique_ptr<QCoreApplication> application;
  if (reporting) {
    application = std::make_unique<QGuiApplication>(argc, argv);
  } else {
    application = std::make_unique<QCoreApplication>(argc, argv);
  }
  QCoreApplication& app = *application;
  QTextStream out(stdout);
  QTextStream err(stderr);
  QStringList args = app.arguments().mid(1);

  QString dataDir;
  QString commandName;
  QStringList rest;
  const auto literal = [&] {
    if (commandName.isEmpty() || rest.isEmpty()) return false;
    for (const Command& c : registry()) {
      if (c.name == commandName) return c.literalAfterFirst;
    }
    return false;
  };
  for (qsizetype i = 0; i < args.size(); ++i) {
    const QString& a = args[i];
    if (literal()) {
      rest << a;
      continue;
    }
    if (commandName.isEmpty() && a == QLatin1String("--version")) {
      out << paveno::app::kVersao << '\n';
      return kExitOk;
    }
    if (commandName.isEmpty() && (a == QLatin1String("--help") || a == QLatin1String("-h"))) {
      printHelp(out);
      return kExitOk;
    }
    if (a == QLatin1String("--data")) {
      if (i + 1 >= args.size()) {
        err << "paveno-cli: --data precisa de uma pasta\n";
        return kExitUsage;
      }
      dataDir = args[++i];
      continue;
    }
    if (commandName.isEmpty()) {
      commandName = a;
    } else {
      rest << a;
    }
  }
  if (commandName.isEmpty()) {
    printHelp(err);
    return kExitUsage;
  }
  for (const Command& c : registry()) {
    if (c.name != commandName) continue;
    Context ctx{rest, dataDir, out, err};
    try {
      // Made before the run and gone after it, with everything the run kept there.
      std::unique_ptr<QTemporaryDir> copy;
      if (c.copiesReadOnlyFolder && refusesNewFiles(ctx.dataDir.isEmpty() ? defaultDataDir() : ctx.dataDir) &&
          !paveno::store::recordedOffice(ctx.dataDir.isEmpty() ? defaultDataDir() : ctx.dataDir)) {
        copy = std::make_unique<QTemporaryDir>();
        if (!copyReadOnlyFolder(ctx, *copy)) return kExitUsage;
      }
      if (c.writes && !lockDataFolder(ctx)) return kExitUsage;
      if (!requireDataFolder(ctx, c.needs)) return kExitUsage;
      return c.run(ctx);
    } catch (const paveno::store::StorageError& e) {
      out.flush();
      err << "paveno-cli: " << storageErrorText(e, dataDir.isEmpty() ? defaultDataDir() : dataDir) << '\n';
      return kExitUsage;
    } catch (const paveno::store::EstablishmentInUse& e) {
      out.flush();
      err << "paveno-cli: " << e.message() << '\n';
      return kExitInUse;
    } catch (const paveno::store::DatabaseError& e) {
      out.flush();
      err << "paveno-cli: " << e.message() << '\n';
      return kExitUsage;
    } catch (const std::exception& e) {
      out.flush();
      err << "paveno-cli: " << QString::fromUtf8(e.what()) << '\n';
      return kExitUsage;
    }
  }
  err << "paveno-cli: comando desconhecido: " << commandName << " (veja paveno-cli --help)\n";
  return kExitUsage;
}
