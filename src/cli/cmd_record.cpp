// paveno-cli record: writes the base year's declaration from the declaration tables into a
// folder, with the hard-disk rules of the recording wizard.
#include "app/format.h"
#include "app/session.h"
#include "app/sharedvalues.h"
#include "cli/cliinteraction.h"
#include "cli/command.h"
#include "cli/interruption.h"
#include "cli/onlyoption.h"
#include "declfile/writer.h"
#include "platform/medium.h"
#include "store/establishments.h"

#include <QDate>
#include <QDir>

#include <algorithm>

namespace paveno::cli {
namespace {

const char kUsage[] =
    "uso: paveno-cli [--data PASTA] record --date DDMMAAAA --out PASTA "
    "[--only INSCRICAO:PREFIXO ...] [--overwrite]\n";

struct Options {
  QString date;
  QString out;
  OnlyOption only;
  bool overwrite = false;
};

// Parses the command's arguments; an empty error means they are sound.
QString parse(const QStringList& args, Options& o) {
  for (qsizetype i = 0; i < args.size(); ++i) {
    const QString& a = args[i];
    const bool hasValue = i + 1 < args.size();
    if (a == QLatin1String("--overwrite")) {
      o.overwrite = true;
    } else if (a == QLatin1String("--date") && hasValue) {
      o.date = args[++i];
    } else if (a == QLatin1String("--out") && hasValue) {
      o.out = args[++i];
    } else if (a == QLatin1String("--only")) {
      const QString problem = takeOnly(args, i, app::kAnoBaseTexto, o.only);
      if (!problem.isEmpty()) return problem;
    } else {
      return QStringLiteral("argumento inesperado: ") + a;
    }
  }
  if (o.date.isEmpty() || o.out.isEmpty()) return QStringLiteral("--date e --out são obrigatórios");
  if (o.date.size() != 8 || !app::soDigitos(o.date) ||
      !QDate::fromString(o.date, QStringLiteral("ddMMyyyy")).isValid()) {
    return QStringLiteral("--date espera uma data DDMMAAAA válida; recebeu ") + o.date;
  }
  return {};
}

int runRecord(Context& ctx) {
  Options o;
  const QString problem = parse(ctx.args, o);
  if (!problem.isEmpty()) {
    ctx.err << "paveno-cli: " << problem << '\n' << kUsage;
    return kExitUsage;
  }
  auto session = app::Session::open(ctx.dataDir.isEmpty() ? defaultDataDir() : ctx.dataDir);
  const QString year = QString::number(app::kAnoBase);

  // The establishments of the base year in the order the recording wizard lists them.
  const std::vector<store::EstablishmentKey> keys = store::establishmentKeys(session->db(), year);
  const QString missing = missingEstablishment(o.only, [&keys](const store::EstablishmentKey& k) {
    return std::find(keys.begin(), keys.end(), k) != keys.end();
  });
  if (!missing.isEmpty()) {
    ctx.err << "paveno-cli: " << missing << '\n';
    return kExitUsage;
  }
  QList<declfile::EstablishmentItem> items;
  for (const store::EstablishmentKey& k : keys) {
    const bool chosen = !o.only.given || std::find(o.only.keys.begin(), o.only.keys.end(), k) != o.only.keys.end();
    items.append({k.anBase + k.inscricao + k.prefixo, chosen});
  }
  if (items.isEmpty()) {
    ctx.err << "paveno-cli: não há estabelecimentos do ano-base " << year << " a gravar\n";
    return kExitFindings;
  }

  const QString outDir = QDir(o.out).absolutePath();
  if (!QDir().mkpath(outDir)) {
    ctx.err << "paveno-cli: não foi possível criar a pasta " << QDir::toNativeSeparators(outDir) << '\n';
    return kExitUsage;
  }
  platform::FolderMedium medium(QLatin1Char('C'), outDir, true);
  Answers answers;
  answers.questions = o.overwrite;  // the existing or transmitted file is written over
  CliInteraction ui(ctx.err, answers);
  declfile::RecordingRequest request;
  request.establishments = items;
  request.generationDate = o.date;
  request.timeStamp = QTime::currentTime().toString(QStringLiteral("hhmmss"));
  request.cancel = &interruptionToken();
  const declfile::RecordingResult result = declfile::GravarDeclaracao(session->db(), medium, ui, request);

  for (const QString& path : result.files) ctx.out << QDir::toNativeSeparators(path) << '\n';
  if (result.ok()) return kExitOk;
  if (!ui.refusedQuestion().isEmpty()) {
    ctx.err << "paveno-cli: gravação recusada: " << ui.refusedQuestion()
            << " Resposta: não (use --overwrite para confirmar).\n";
  } else if (result.interrupted) {
    ctx.err << "paveno-cli: gravação interrompida\n";
  } else {
    ctx.err << "paveno-cli: ocorreu um erro durante a gravação do arquivo de declaração VETU" << year << ".\n";
  }
  return kExitFindings;
}

const Registration reg({QStringLiteral("record"),
                        QStringLiteral("--date DDMMAAAA --out PASTA [--only INSCRICAO:PREFIXO ...] [--overwrite]"),
                        QStringLiteral("grava a declaração do ano-base a partir das tabelas da declaração"),
                        runRecord});

}  // namespace
}  // namespace paveno::cli
