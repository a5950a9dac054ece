// paveno-cli record: writes the base year's declaration from the declaration tables into a
// folder, with the hard-disk rules of the recording wizard.
#include "app/session.h"
#include "base/format.h"
#include "base/sharedvalues.h"
#include "cli/cliinteraction.h"
#include "cli/command.h"
#include "cli/interruption.h"
#include "cli/onlyoption.h"
#include "declaration/responsiblechecks.h"
#include "declfile/recordingrules.h"
#include "declfile/rectification.h"
#include "declfile/writer.h"
#include "platform/medium.h"
#include "store/establishments.h"
#include "store/record.h"
#include "store/referencedata.h"
#include "store/tabledef.h"

#include <QDate>
#include <QDir>

#include <algorithm>

namespace paveno::cli {
namespace {

// Records the base year's declaration into an output folder from the command line. runRecord
// parses the options, opens the session, and refuses to go on while the responsible's record fails
// criticaResponsavelParaGravacao. For a rectification, stageRectification then copies the named
// establishments and links into the staging tables before anything is written. After that,
// runRecord lists the base year's establishments, marks those --only names (all of them when
// --only is absent), and hands a RecordingRequest to GravarDeclaracao through a FolderMedium on
// the output folder. The paths of the files written are printed even when recording fails, and
// --overwrite becomes the answer to the wizard's overwrite questions.
const char kUsage[] =
    "uso: paveno-cli [--data PASTA] record --date DDMMAAAA --out PASTA "
    "[--only INSCRICAO:PREFIXO ...] [--overwrite]\n"
    "     paveno-cli [--data PASTA] record --rectification --crea NNNNNNNNNNNN --date DDMMAAAA --out PASTA\n"
    "                --only INSCRICAO:PREFIXO[:PIS:DDMMAAAA[:NOME]] ... [--overwrite]\n";

// parse fills only for a plain recording and rectified for a rectification, depending on whether
// --rectification appears anywhere in the arguments.
struct Options {
  QString date;
  QString out;
  OnlyOption only;
  bool overwrite = false;
  bool rectification = false;
  QString crea;
  QStringList rectified;  // the --only values of a rectification, as typed
};

// One value of a rectification's --only: an establishment, and a link of it when the PIS and
// the admission date follow (the name, which may hold colons, tells links without PIS apart).
struct RectifiedValue {
  store::EstablishmentKey key;
  std::optional<declfile::LinkChoice> link;
};

// The count of colon-separated parts picks the case. "A:B" is an establishment alone. "A:B:C" is
// refused, since a PIS needs its date. "A:B:P:D" is a link without a name, and "A:B:P:D:X:Y" is a
// link whose name "X:Y" is rejoined.
std::optional<RectifiedValue> parseRectified(const QString& typed, const QString& anBase) {
  const QStringList parts = typed.split(QLatin1Char(':'));
  if (parts.size() < 2 || parts.size() == 3) return std::nullopt;
  const auto key = parseEstablishment(parts[0] + QLatin1Char(':') + parts[1], anBase);
  if (!key) return std::nullopt;
  RectifiedValue v{*key, std::nullopt};
  if (parts.size() == 2) return v;
  const QString pis = app::removePontuacao(parts[2].trimmed());
  const QString date = app::removePontuacao(parts[3].trimmed());
  // The lengths are checked after removePontuacao, so the PIS must leave 11 digits and the date 8
  // digits.
  if (pis.size() != 11 || !app::soDigitos(pis) || date.size() != 8 || !app::soDigitos(date)) return std::nullopt;
  // The name is every part after the date joined back with colons, or empty when there are exactly
  // four parts.
  v.link = declfile::LinkChoice{pis, date, parts.mid(4).join(QLatin1Char(':')), {}};
  return v;
}

// The catalogue's text of a refusal, after its code.
QString messageOf(const app::Session& session, const QString& code) {
  const auto e = session.catalogue().find(code);
  // A code missing from the catalogue still yields the code followed by a space and an empty text.
  return code + QStringLiteral(" ") + (e ? e->text : QString());
}

// Parses the command's arguments; an empty error means they are sound.
QString parse(const QStringList& args, Options& o) {
  for (qsizetype i = 0; i < args.size(); ++i) {
    const QString& a = args[i];
    // An option that needs a value but stands last falls through to the "argumento inesperado"
    // branch.
    const bool hasValue = i + 1 < args.size();
    if (a == QLatin1String("--overwrite")) {
      o.overwrite = true;
    } else if (a == QLatin1String("--date") && hasValue) {
      o.date = args[++i];
    } else if (a == QLatin1String("--out") && hasValue) {
      o.out = args[++i];
    } else if (a == QLatin1String("--rectification")) {
      o.rectification = true;
    } else if (a == QLatin1String("--crea") && hasValue) {
      o.crea = args[++i];
    } else if (a == QLatin1String("--only") && args.contains(QStringLiteral("--rectification"))) {
      const qsizetype first = i + 1;
      for (++i; i < args.size() && !args[i].startsWith(u"--"); ++i) {
        if (!parseRectified(args[i], app::kAnoBaseTexto)) {
          return QStringLiteral("--only espera INSCRICAO:PREFIXO[:PIS:DDMMAAAA[:NOME]]; recebeu ") + args[i];
        }
        o.rectified << args[i];
      }
      // The inner loop stops on the next option (or past the end), and stepping back lets the
      // outer ++i land on that option. If i is still below first afterwards, no values followed
      // --only.
      --i;
      if (i < first) return QStringLiteral("--only precisa de INSCRICAO:PREFIXO");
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
  // The same rule as the recording wizard's: the file is generated in the year after the base year.
  if (declfile::criticaDataGeracao(o.date, app::kAnoBase) != u"0000") {
    return QStringLiteral("--date deve ser uma data de ") + QString::number(app::kAnoSeguinte) +
           QStringLiteral("; recebeu ") + o.date;
  }
  if (o.rectification) {
    if (o.rectified.isEmpty()) return QStringLiteral("--rectification precisa de --only com os vínculos a retificar");
    const QString code = declfile::criticaCreaRetificacao(o.crea);
    // The same "0000" convention applies, and the refusing code is shown in parentheses.
    if (code != u"0000") return QStringLiteral("--crea recusado (mensagem ") + code + QStringLiteral(")");
  } else if (!o.crea.isEmpty()) {
    return QStringLiteral("--crea só vale com --rectification");
  }
  return {};
}

// Copies the chosen establishments and links into the staging tables, as the rectification
// wizard does; an empty answer means the copy is made.
QString stageRectification(const app::Session& session, const Options& o) {
  const std::vector<declfile::ListedForRecording> listed =
      declfile::establishmentsForRecording(session.db(), app::kAnoBaseTexto);
  QList<declfile::EstablishmentChoice> chosen;
  for (const QString& typed : o.rectified) {
    // parse already accepted every value in rectified with this same function and year, so the
    // optional is always filled here.
    const RectifiedValue v = *parseRectified(typed, app::kAnoBaseTexto);
    const auto known = std::find_if(listed.begin(), listed.end(), [&v](const auto& e) { return e.key == v.key; });
    if (known == listed.end()) {
      return QStringLiteral("estabelecimento não encontrado no ano-base ") + app::kAnoBaseTexto + QStringLiteral(": ") +
             typed;
    }
    // Values naming the same establishment collect their links in a single choice. A value with no
    // PIS adds or finds the choice without adding a link.
    auto at = std::find_if(chosen.begin(), chosen.end(), [&v](const auto& c) { return c.key == v.key; });
    if (at == chosen.end()) {
      chosen.append({v.key, known->declaresLinks, {}});
      at = chosen.end() - 1;
    }
    if (v.link) at->links.append(*v.link);
  }
  // The choice is judged before prepareRectificationTables runs, so a refused choice returns
  // before any staging table is touched.
  const declfile::ChoiceVerdict verdict = declfile::criticaEscolha(chosen);
  if (!verdict.ok()) return messageOf(session, verdict.codigo);
  declfile::prepareRectificationTables(session.db());
  const declfile::StagingCopy copy = declfile::copyForRectification(session.db(), chosen);
  if (!copy.ok()) return messageOf(session, copy.codigo);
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
  {
    // The recording wizard does not go past its responsible step while these data are refused:
    // a declaration without them is refused by whoever receives it.
    const auto reference = store::MemoryReference::load(session->referenceDb());
    // When BD8Resp has no record, an empty record of that table is judged in its place.
    store::Record resp = store::firstRecord(session->db(), store::bd8Resp()).value_or(store::Record(store::bd8Resp()));
    const declaration::Verdict verdict = declaration::criticaResponsavelParaGravacao(resp, *reference);
    if (verdict.recusa) {
      ctx.err << "paveno-cli: gravação recusada: os dados do responsável pela declaração (BD8Resp) não passam na "
                 "crítica: "
              << messageOf(*session, verdict.codigo) << '\n';
      return kExitFindings;
    }
  }
  if (o.rectification) {
    const QString refused = stageRectification(*session, o);
    if (!refused.isEmpty()) {
      ctx.err << "paveno-cli: " << refused << '\n';
      return kExitUsage;
    }
  }

  // The establishments of the base year in the order the recording wizard lists them.
  const std::vector<store::EstablishmentKey> keys = store::establishmentKeys(session->db(), year);
  // Any --only key absent from the base year stops the command with the missingEstablishment text
  // before any folder is created.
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
    // Each item is identified by the year, inscription and prefix concatenated, and carries
    // whether it was chosen.
    items.append({k.anBase + k.inscricao + k.prefixo, chosen});
  }
  // A rectification goes on with no items, because its request reads the staging tables instead of
  // the items.
  if (items.isEmpty() && !o.rectification) {
    ctx.err << "paveno-cli: não há estabelecimentos do ano-base " << year << " a gravar\n";
    return kExitFindings;
  }

  const QString outDir = QDir(o.out).absolutePath();
  // mkpath also succeeds when the folder already exists, and it creates any missing parents.
  if (!QDir().mkpath(outDir)) {
    ctx.err << "paveno-cli: não foi possível criar a pasta " << QDir::toNativeSeparators(outDir) << '\n';
    return kExitUsage;
  }
  platform::FolderMedium medium(QLatin1Char('C'), outDir, true);
  Answers answers;
  answers.questions = o.overwrite;  // the existing or transmitted file is written over
  CliInteraction ui(ctx.err, answers);
  declfile::RecordingRequest request;
  request.generationDate = o.date;
  // The current time goes in as six digits, e.g. 14:05:09 becomes "140509".
  request.timeStamp = QTime::currentTime().toString(QStringLiteral("hhmmss"));
  if (o.rectification) {
    request.fromStaging = true;
    request.rectification = true;
    request.crea = o.crea;
  } else {
    request.establishments = items;
  }
  request.cancel = &interruptionToken();
  const declfile::RecordingResult result = declfile::GravarDeclaracao(session->db(), medium, ui, request);

  for (const QString& path : result.files) ctx.out << QDir::toNativeSeparators(path) << '\n';
  if (result.ok()) return kExitOk;
  // A refused question takes precedence over an interruption in the message, and every failure
  // exits with kExitFindings.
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

// The registration passes only the four leading arguments, so the command takes Registration's
// defaults for the rest.
const Registration reg({QStringLiteral("record"),
                        QStringLiteral("--date DDMMAAAA --out PASTA [--only INSCRICAO:PREFIXO ...] [--overwrite] | "
                                       "--rectification --crea NNNNNNNNNNNN --date DDMMAAAA --out PASTA "
                                       "--only INSCRICAO:PREFIXO[:PIS:DDMMAAAA[:NOME]] ... [--overwrite]"),
                        QStringLiteral("grava a declaração do ano-base a partir das tabelas da declaração"),
                        runRecord});

}  // namespace
}  // namespace paveno::cli
