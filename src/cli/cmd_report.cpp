// paveno-cli report: one of the reports whose data lies in the data folder, saved as PDF or text.
#include "app/session.h"
#include "base/sharedvalues.h"
#include "cli/command.h"
#include "cli/onlyoption.h"
#include "reports/engine.h"

#include <QFile>

namespace paveno::cli {
namespace {

// Writes one report from the report engine to a PDF or text file. runReport parses its options,
// then refuses a name the engine does not list or whose default parameters are the receipt's. It
// then opens the session, lists the establishments for printing and builds the selection from
// them. The engine runs with the report's default parameters, changed only where the parameter
// variant holds an error kind or a selection, and escrever saves the result and prints the page
// count.
const char kUso[] =
    "uso: paveno-cli [--data PASTA] report NOME [--kind err|war] [--order pis|name|use]\n"
    "                [--only INSCRICAO:PREFIXO ...] --pdf SAIDA.pdf | --txt SAIDA.txt\n";

// The receipt report takes every value from the transmission screen, none from the data folder.
bool temDadosNaPasta(const QString& nome) {
  // The report name must be listed, and its default parameters must not hold the ParametrosRecibo
  // alternative of the variant.
  return reports::ReportEngine::reportNames().contains(nome) &&
         !std::holds_alternative<reports::ParametrosRecibo>(reports::ReportEngine::defaultParameters(nome));
}

// Saves the report as PDF or text and says how many pages it has.
int escrever(Context& ctx, const reports::Report& relatorio, const QString& pdf, const QString& txt) {
  // runReport guarantees that exactly one of pdf and txt is set, so an empty pdf means a text
  // file.
  if (!pdf.isEmpty()) {
    if (!relatorio.writePdf(pdf)) {
      ctx.err << "paveno-cli: não foi possível gravar " << pdf << '\n';
      return kExitUsage;
    }
  } else {
    QFile f(txt);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
      ctx.err << "paveno-cli: não foi possível gravar " << txt << '\n';
      return kExitUsage;
    }
    relatorio.writeText(f);
  }
  // The page count is printed for both formats.
  ctx.out << relatorio.pageCount() << " página(s)\n";
  return kExitOk;
}

int runReport(Context& ctx) {
  QString nome, pdf, txt, tipo = reports::kErros;
  reports::Classificacao ordem = reports::Classificacao::Pis;
  OnlyOption somente;
  QString problema;
  // At the last argument the lambda records the problem and returns an empty value. The loop
  // condition then stops, so the first problem found is the one reported.
  const auto valor = [&ctx, &problema](qsizetype& i) {
    if (i + 1 >= ctx.args.size()) {
      problema = ctx.args[i] + QStringLiteral(" precisa de um valor");
      return QString();
    }
    return ctx.args[++i];
  };
  for (qsizetype i = 0; i < ctx.args.size() && problema.isEmpty(); ++i) {
    const QString& a = ctx.args[i];
    if (a == u"--only") {
      problema = takeOnly(ctx.args, i, app::kAnoBaseTexto, somente);
    } else if (a == u"--pdf") {
      pdf = valor(i);
    } else if (a == u"--txt") {
      txt = valor(i);
    } else if (a == u"--kind") {
      tipo = valor(i);
      // The isEmpty test keeps a "precisa de um valor" message from being replaced by this one.
      if (problema.isEmpty() && tipo != reports::kErros && tipo != reports::kAvisos)
        problema = QStringLiteral("--kind aceita err ou war");
    } else if (a == u"--order") {
      const QString o = valor(i);
      if (o == u"pis")
        ordem = reports::Classificacao::Pis;
      else if (o == u"name")
        ordem = reports::Classificacao::Nome;
      else if (o == u"use")
        ordem = reports::Classificacao::UsoEmpresa;
      else if (problema.isEmpty())
        problema = QStringLiteral("--order aceita pis, name ou use");
    } else if (!a.startsWith(QLatin1String("--")) && nome.isEmpty()) {
      nome = a;
    } else {
      problema = QStringLiteral("argumento desconhecido: ") + a;
    }
  }
  if (problema.isEmpty() && nome.isEmpty()) problema = QStringLiteral("falta o nome do relatório");
  if (problema.isEmpty() && !temDadosNaPasta(nome))
    problema = QStringLiteral("relatório desconhecido ou sem dados na pasta: ") + nome;
  // The comparison is true both when neither option is given and when both are.
  if (problema.isEmpty() && pdf.isEmpty() == txt.isEmpty()) problema = QStringLiteral("indique --pdf ou --txt");
  if (!problema.isEmpty()) {
    ctx.err << "paveno-cli: " << problema << '\n' << kUso;
    return kExitUsage;
  }

  auto session = app::Session::open(ctx.dataDir.isEmpty() ? defaultDataDir() : ctx.dataDir);
  reports::ReportEngine engine(session->db(), session->catalogue());
  reports::SelecaoImpressao selecao;
  selecao.anBase = app::kAnoBaseTexto;
  selecao.ordem = ordem;
  // The list is read for the default selecao.tabelas and the base year, before any establishment
  // is chosen.
  const auto empresas = reports::empresasParaImpressao(session->db(), selecao.tabelas, selecao.anBase);
  if (somente.given) {
    const QString faltando = missingEstablishment(somente, [&empresas](const store::EstablishmentKey& k) {
      return std::any_of(empresas.begin(), empresas.end(), [&k](const auto& e) { return e.chave == k; });
    });
    if (!faltando.isEmpty()) {
      ctx.err << "paveno-cli: " << faltando << '\n';
      return kExitUsage;
    }
    // In the order of the list, as the wizard prints the checked ones.
    for (const auto& e : empresas) {
      // The selection follows the order of empresas, not the order typed, and a key repeated in
      // --only is added only once.
      if (std::find(somente.keys.begin(), somente.keys.end(), e.chave) != somente.keys.end())
        selecao.empresas.push_back(e.chave);
    }
  } else {
    for (const auto& e : empresas) selecao.empresas.push_back(e.chave);
  }

  // This base year and this version; the options reach the reports that take them.
  reports::Parametros parametros = reports::ReportEngine::defaultParameters(nome);
  // Reports whose parameters are neither alternative ignore --kind, --order and --only.
  if (auto* erros = std::get_if<reports::ParametrosErros>(&parametros)) erros->tipo = tipo;
  if (auto* declaracao = std::get_if<reports::ParametrosDeclaracao>(&parametros)) declaracao->selecao = selecao;
  return escrever(ctx, *engine.run(nome, parametros), pdf, txt);
}

// The report command is registered with writes and copiesReadOnlyFolder both set to true.
const Registration reg({QStringLiteral("report"),
                        QStringLiteral("NOME [--kind err|war] [--order pis|name|use] [--only INSCRICAO:PREFIXO ...] "
                                       "--pdf SAIDA.pdf | --txt SAIDA.txt"),
                        QStringLiteral("grava um relatório (declaração, cartela, erros, protocolo...) em PDF ou texto"),
                        runReport, DataNeeds::Everything, false, /*writes=*/true,
                        /*copiesReadOnlyFolder=*/true});

}  // namespace
}  // namespace paveno::cli
