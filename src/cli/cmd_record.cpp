// paveno-cli record: writes the base year's declaration from the declaration tables into a
// folder, with the hard-disk rules of the recording wizard.
#include <QDate>
#include <QDir>
#include <QSqlQuery>

#include "app/format.h"
#include "app/session.h"
#include "app/sharedvalues.h"
#include "cli/command.h"
#include "declfile/writer.h"
#include "platform/medium.h"
#include "store/database.h"

namespace paveno::cli {
namespace {

const char kUsage[] =
    "uso: paveno-cli [--data PASTA] record --date DDMMAAAA --out PASTA "
    "[--only INSCRICAO:PREFIXO ...] [--overwrite]\n";

// Answers the writer with no one to ask: the questions about an existing or transmitted file
// get the answer --overwrite gives, an interruption is always accepted, prompts are cancelled.
class CliInteraction : public app::Interaction {
 public:
  CliInteraction(QTextStream& err, bool overwrite) : err_(err), overwrite_(overwrite) {}
  QString refusedQuestion;  // the question answered with no, if any

  QString show(app::DialogKind kind, const QString& text) override {
    if (kind != app::DialogKind::Confirmation) {
      err_ << "paveno-cli: " << oneLine(text) << '\n';
      return app::kMrOk;
    }
    if (overwrite_) return app::kMrYes;
    refusedQuestion = text;
    return app::kMrNo;
  }
  QString showOkCancel(app::DialogKind, const QString& text) override {
    err_ << "paveno-cli: " << oneLine(text) << '\n';
    return app::kMrCancel;
  }
  void progress(qint64, qint64) override {}
  bool cancelPressed() override { return false; }
  bool confirmInterruption() override { return true; }

  static QString oneLine(QString text) { return text.replace(QLatin1Char('\r'), QLatin1Char(' ')); }

 private:
  QTextStream& err_;
  bool overwrite_;
};

struct Options {
  QString date;
  QString out;
  QList<QPair<QString, QString>> only;  // inscription (14), prefix (2)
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
    } else if (a == QLatin1String("--only") && hasValue) {
      const QString spec = args[++i];
      const qsizetype colon = spec.lastIndexOf(QLatin1Char(':'));
      const QString inscription = app::removePontuacao(spec.left(colon));
      const QString prefix = colon < 0 ? QString() : spec.mid(colon + 1).trimmed();
      if (colon < 0 || inscription.isEmpty() || inscription.size() > 14 ||
          !app::soDigitos(inscription) || prefix.isEmpty() || prefix.size() > 2 ||
          !app::soDigitos(prefix)) {
        return QStringLiteral(
                   "--only espera INSCRICAO:PREFIXO, por exemplo 11222333000181:01; recebeu ") +
               spec;
      }
      o.only.append({app::zerosEsquerda(inscription, 14), app::zerosEsquerda(prefix, 2)});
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
  QList<declfile::EstablishmentItem> items;
  QList<QPair<QString, QString>> unmatched = o.only;
  QSqlQuery q = store::run(
      session->db(),
      QStringLiteral("SELECT \"AnBase\", \"CoCgcCeiEstabelecimento\", "
                     "\"NuPrefixoEstabelecimento\" FROM \"BD8Emp\" WHERE \"AnBase\" = ? "
                     "ORDER BY \"CoCgcCeiEstabelecimento\", \"NuPrefixoEstabelecimento\""),
      {year});
  while (q.next()) {
    const QPair<QString, QString> key{q.value(1).toString(), q.value(2).toString()};
    const bool chosen = o.only.isEmpty() || o.only.contains(key);
    unmatched.removeAll(key);
    items.append({q.value(0).toString() + key.first + key.second, chosen});
  }
  q.finish();
  if (!unmatched.isEmpty()) {
    ctx.err << "paveno-cli: estabelecimento não encontrado no ano-base " << year << ": "
            << unmatched.first().first << ':' << unmatched.first().second << '\n';
    return kExitUsage;
  }
  if (items.isEmpty()) {
    ctx.err << "paveno-cli: não há estabelecimentos do ano-base " << year << " a gravar\n";
    return kExitFindings;
  }

  const QString outDir = QDir(o.out).absolutePath();
  if (!QDir().mkpath(outDir)) {
    ctx.err << "paveno-cli: não foi possível criar a pasta " << QDir::toNativeSeparators(outDir)
            << '\n';
    return kExitUsage;
  }
  platform::FolderMedium medium(QLatin1Char('C'), outDir, true);
  CliInteraction ui(ctx.err, o.overwrite);
  declfile::RecordingRequest request;
  request.establishments = items;
  request.generationDate = o.date;
  request.timeStamp = QTime::currentTime().toString(QStringLiteral("hhmmss"));
  const declfile::RecordingResult result =
      declfile::GravarDeclaracao(session->db(), medium, ui, request);

  for (const QString& path : result.files) ctx.out << QDir::toNativeSeparators(path) << '\n';
  if (result.ok()) return kExitOk;
  if (!ui.refusedQuestion.isEmpty()) {
    ctx.err << "paveno-cli: gravação recusada: "
            << CliInteraction::oneLine(ui.refusedQuestion).trimmed()
            << " Resposta: não (use --overwrite para confirmar).\n";
  } else if (result.interrupted) {
    ctx.err << "paveno-cli: gravação interrompida\n";
  } else {
    ctx.err << "paveno-cli: ocorreu um erro durante a gravação do arquivo de declaração VETU"
            << year << ".\n";
  }
  return kExitFindings;
}

const Registration reg(
    {QStringLiteral("record"),
     QStringLiteral("--date DDMMAAAA --out PASTA [--only INSCRICAO:PREFIXO ...] [--overwrite]"),
     QStringLiteral("grava a declaração do ano-base a partir das tabelas da declaração"),
     runRecord});

}  // namespace
}  // namespace paveno::cli
