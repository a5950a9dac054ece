// paveno-cli backup and restore: the backup archive of the three declaration tables, written
// and brought back as the desktop's backup commands do, for offices that script their copies.
// The restore asks no confirmation: naming the archive on the command line is the decision.
#include "app/session.h"
#include "backup/backup.h"
#include "cli/cliinteraction.h"
#include "cli/command.h"

#include <QFileInfo>

namespace paveno::cli {
namespace {

const char kUsoBackup[] = "uso: paveno-cli [--data PASTA] backup SAIDA.bkp\n";
const char kUsoRestore[] = "uso: paveno-cli [--data PASTA] restore [--noupdate] ENTRADA.bkp\n";

// The messages were shown already; the detail says what exactly went wrong.
int exitCode(const backup::Result& r, QTextStream& err, int onFailure) {
  if (r.outcome == backup::Outcome::Done) return kExitOk;
  if (!r.detail.isEmpty()) err << "paveno-cli: " << CliInteraction::oneLine(r.detail) << '\n';
  return onFailure;
}

int runBackup(Context& ctx) {
  if (ctx.args.size() != 1 || ctx.args[0].startsWith(QLatin1Char('-'))) {
    ctx.err << kUsoBackup;
    return kExitUsage;
  }
  const QString saida = ctx.args[0];
  // Only a .bkp archive can be restored, so none other is written.
  if (QFileInfo(saida).suffix().compare(QStringLiteral("bkp"), Qt::CaseInsensitive) != 0) {
    ctx.err << "paveno-cli: " << backup::kMsgExtensaoInvalida << '\n' << kUsoBackup;
    return kExitUsage;
  }
  auto session = app::Session::open(ctx.dataDir.isEmpty() ? defaultDataDir() : ctx.dataDir);
  CliInteraction ui(ctx.err);
  const backup::Result r = backup::gravarBackup(session->db(), saida, ui);
  if (r.outcome == backup::Outcome::Done) ctx.out << r.rows << " linhas, " << r.bytes << " bytes\n";
  // A backup that could not be written is an I/O error, never a refused archive.
  return exitCode(r, ctx.err, kExitUsage);
}

int runRestore(Context& ctx) {
  backup::RestoreOptions options;
  QString entrada;
  for (const QString& a : ctx.args) {
    if (a == u"--noupdate") {
      options.semAtualizacao = true;
    } else if (a.startsWith(QLatin1Char('-')) || !entrada.isEmpty()) {
      ctx.err << "paveno-cli: argumento desconhecido: " << a << '\n' << kUsoRestore;
      return kExitUsage;
    } else {
      entrada = a;
    }
  }
  if (entrada.isEmpty()) {
    ctx.err << kUsoRestore;
    return kExitUsage;
  }
  auto session = app::Session::open(ctx.dataDir.isEmpty() ? defaultDataDir() : ctx.dataDir);
  CliInteraction ui(ctx.err);
  const backup::Result r = backup::restaurarBackup(session->db(), entrada, ui, options);
  if (r.outcome == backup::Outcome::Done) ctx.out << r.rows << " linhas restauradas\n";
  // Whatever stopped it, the archive was not taken and the tables are as they were.
  return exitCode(r, ctx.err, r.heldElsewhere ? kExitInUse : kExitFindings);
}

const Registration regBackup({QStringLiteral("backup"), QStringLiteral("SAIDA.bkp"),
                              QStringLiteral("grava a cópia de segurança das tabelas da declaração (ZIP)"), runBackup});
const Registration regRestore({QStringLiteral("restore"), QStringLiteral("[--noupdate] ENTRADA.bkp"),
                               QStringLiteral("restaura uma cópia de segurança, substituindo as tabelas da declaração"),
                               runRestore});

}  // namespace
}  // namespace paveno::cli
