// paveno-cli office: joins a data folder to the office's PostgreSQL server, tells where its
// declaration lives and who is connected, and takes it back to the folder's own file.
#include "cli/command.h"
#include "store/office.h"

#include <QDir>

namespace paveno::cli {
namespace {

// Runs the office subcommands. runOffice takes the folder from --data or the default, matches the
// first argument and the argument count, and hands off to connect, status, disconnect or dropSeat;
// any other form prints kUso and exits with kExitUsage. connect and disconnect go through
// joinOffice and forgetOffice only after lockDataFolder succeeds, while status and dropSeat take
// no lock. status and dropSeat first ask store::recordedOffice whether the folder is joined, and
// only then reach the server.
const char kUso[] =
    "uso: paveno-cli [--data PASTA] office connect CONEXAO\n"
    "     paveno-cli [--data PASTA] office status\n"
    "     paveno-cli [--data PASTA] office disconnect\n"
    "     paveno-cli [--data PASTA] office drop-seat ESQUEMA\n"
    "CONEXAO é uma conexão do PostgreSQL (\"host=servidor dbname=paveno user=escritorio\" ou\n"
    "postgresql://escritorio@servidor/paveno), sem senha: a senha fica no ~/.pgpass.\n";

int connect(Context& ctx, const QString& folder, const QString& conninfo) {
  // A failed lock ends the command before joinOffice is called, so the folder is left as it was.
  if (!lockDataFolder(ctx)) return kExitUsage;
  store::joinOffice(folder, conninfo);
  ctx.out << "A pasta " << QDir::toNativeSeparators(folder) << " passa a usar a declaração do servidor do escritório ("
          << conninfo << ").\n"
          << "A declaração do arquivo local não foi copiada para o servidor; para levá-la, grave uma cópia de "
             "segurança antes de conectar e restaure-a depois.\n";
  return kExitOk;
}

int status(Context& ctx, const QString& folder) {
  // An empty answer means the folder is not joined, so status reports the local file and never
  // opens a server connection.
  if (!store::recordedOffice(folder)) {
    ctx.out << "A declaração está no arquivo local da pasta " << QDir::toNativeSeparators(folder) << ".\n";
    return kExitOk;
  }
  const store::OfficeStatus office = store::officeStatus(folder);
  // The folder was found joined just above, so conninfo is read as present.
  ctx.out << "A declaração está no servidor do escritório (" << *office.conninfo << ").\n";
  ctx.out << "Versão das tabelas no servidor: " << office.schemaVersion << ".\n";
  ctx.out << "Postos conectados: " << office.seats.size() << '\n';
  for (const store::ConnectedSeat& s : office.seats) {
    // The time is converted to local time first, so a seat connected at 13:30 UTC shows as "10:30"
    // on a machine at UTC-3.
    ctx.out << "  " << s.seat << " desde " << s.since.toLocalTime().toString(QStringLiteral("dd/MM/yyyy HH:mm"));
    if (!s.client.isEmpty()) ctx.out << " (" << s.client << ')';
    // self marks the row that is the connection of this very status query.
    if (s.self) ctx.out << " (esta consulta)";
    ctx.out << '\n';
  }
  // The seats' own work tables: a schema no run holds may belong to a seat gone for good.
  ctx.out << "Esquemas de trabalho dos postos: " << office.stagingSchemas.size() << '\n';
  for (const store::StagingSchema& s : office.stagingSchemas) {
    ctx.out << "  " << s.name << (s.inUse ? " (em uso)" : "");
    if (!s.lastUse.isEmpty()) ctx.out << " - último uso: " << s.lastUse;
    ctx.out << '\n';
  }
  return kExitOk;
}

// The work tables of a seat gone for good: its staging schema, when no run holds it.
int dropSeat(Context& ctx, const QString& folder, const QString& schema) {
  const std::optional<QString> conninfo = store::recordedOffice(folder);
  if (!conninfo) {
    ctx.err << "paveno-cli: a pasta " << QDir::toNativeSeparators(folder) << " não está ligada a um servidor.\n";
    return kExitUsage;
  }
  const QString connection = QStringLiteral("PAVENO_OFFICE_DROP");
  // The guard's destructor closes the named connection on every exit from dropSeat, including when
  // openServer or dropStagingSchema throws.
  struct Closing {
    QString name;
    ~Closing() { store::closeDatabase(name); }
  } closing{connection};
  {
    // The inner braces end this QSqlDatabase handle before the guard closes the connection at
    // function exit.
    const QSqlDatabase db = store::openServer(*conninfo, connection, {}, store::seatSchemaOf(folder));
    store::dropStagingSchema(db, schema);
  }
  ctx.out << "O esquema " << schema << " e as tabelas de trabalho dele foram apagados.\n";
  return kExitOk;
}

int disconnect(Context& ctx, const QString& folder) {
  if (!lockDataFolder(ctx)) return kExitUsage;
  // false only means the folder was already local; both branches end with kExitOk.
  if (store::forgetOffice(folder)) {
    ctx.out << "A pasta " << QDir::toNativeSeparators(folder)
            << " volta a usar a declaração do seu arquivo local; a do servidor não foi alterada.\n";
  } else {
    ctx.out << "A pasta " << QDir::toNativeSeparators(folder) << " já usa a declaração do seu arquivo local.\n";
  }
  return kExitOk;
}

int runOffice(Context& ctx) {
  const QString folder = ctx.dataDir.isEmpty() ? defaultDataDir() : ctx.dataDir;
  const QString action = ctx.args.value(0);
  // The connection string is trimmed, and one made only of spaces falls through to the usage text.
  if (action == u"connect" && ctx.args.size() == 2 && !ctx.args[1].trimmed().isEmpty()) {
    return connect(ctx, folder, ctx.args[1].trimmed());
  }
  if (action == u"status" && ctx.args.size() == 1) return status(ctx, folder);
  if (action == u"disconnect" && ctx.args.size() == 1) return disconnect(ctx, folder);
  // The schema name is trimmed here too before it reaches dropSeat.
  if (action == u"drop-seat" && ctx.args.size() == 2) return dropSeat(ctx, folder, ctx.args[1].trimmed());
  ctx.err << kUso;
  return kExitUsage;
}

// DataNeeds::Reference with writes false: the command touches the folder's office record and the
// server, not the declaration tables.
const Registration reg({QStringLiteral("office"),
                        QStringLiteral("connect CONEXAO | status | disconnect | drop-seat ESQUEMA"),
                        QStringLiteral("põe a declaração da pasta no servidor PostgreSQL do escritório, mostra onde "
                                       "ela está, quem está conectado e os esquemas de trabalho dos postos, volta ao "
                                       "arquivo local, ou apaga o esquema de um posto que não existe mais"),
                        runOffice, DataNeeds::Reference, false, false});

}  // namespace
}  // namespace paveno::cli
