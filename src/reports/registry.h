// The reports of the catalogue, each registered once: its name, its title, the struct of its
// parameters and its builder. The program's callers run a report through its typed handle
// (`engine.run(reports::kRptErros, ParametrosErros{...})`), so a report renamed or removed, or
// given another report's struct, fails to compile; the command line and the golden tests read
// the one list `kRelatorios` and look reports up by name.
//
// Adding a report: its builder in a file of its own (reports/<name>.cpp), its parameter struct
// (or an existing one), the builder's declaration, its handle and its place in kRelatorios here,
// and its golden text under tests/reports/golden/.
#pragma once

#include "base/sharedvalues.h"
#include "reports/report.h"
#include "reports/selecao.h"

#include <QString>

#include <concepts>
#include <memory>
#include <type_traits>
#include <utility>
#include <variant>

namespace paveno::reports {

namespace detail {
struct Sources;
}

// quErros: which rows of the findings table the errors report prints.
inline const QString kErros = QStringLiteral("err");
inline const QString kAvisos = QStringLiteral("war");

// --- Parameters ---

// What every report's page header shows. An empty version prints the program's own.
struct ParametrosBase {
  QString versao = app::kVersao;
  QString anoBase = app::kAnoBaseTexto;
};

// The complete and the summary report: the establishments and links of the selection, in its
// order, and the receipt code of a consulted file (empty outside a consultation).
struct ParametrosDeclaracao : ParametrosBase {
  SelecaoImpressao selecao;
  QString crea;
};

// quErros: "err" (kErros) or "war" (kAvisos); any other kind prints no row.
struct ParametrosErros : ParametrosBase {
  QString tipo = kErros;
};

// The base year of the imported file, shown beside the program's.
struct ParametrosImportacao : ParametrosBase {
  QString anoArquivo = app::kAnoBaseTexto;
};

// The version as the label prints it ("2008,V02" on the wizards' labels).
struct ParametrosEtiqueta : ParametrosBase {
  QString versaoEditada = app::kVersao;
};

// The delivery receipt, every value as the transmission screen shows it.
struct ParametrosRecibo : ParametrosBase {
  QString crea;
  QString cnpj;
  QString estabelecimentos;
  QString vinculos;
  QString data;  // "20/02/2009 às ", read with the time after it
  QString hora;
  QString crcArquivo;
  QString hash;
  QString crcRecibo;
};

using Parametros = std::variant<ParametrosBase, ParametrosDeclaracao, ParametrosErros, ParametrosImportacao,
                                ParametrosEtiqueta, ParametrosRecibo>;

// The header fields shared by every parameter struct.
inline ParametrosBase& base(Parametros& p) {
  return std::visit([](auto& v) -> ParametrosBase& { return v; }, p);
}

// --- Builders (one file each) ---

namespace detail {
std::unique_ptr<Report> relatorioCompleto(const Sources& f, const ParametrosDeclaracao& p);
std::unique_ptr<Report> relatorioResumido(const Sources& f, const ParametrosDeclaracao& p);
std::unique_ptr<Report> cartela(const Sources& f, const ParametrosBase& p);
std::unique_ptr<Report> transmissao(const Sources& f, const ParametrosRecibo& p);
std::unique_ptr<Report> rptProtocolo(const Sources& f, const ParametrosBase& p);
std::unique_ptr<Report> rptEtiqueta(const Sources& f, const ParametrosEtiqueta& p);
std::unique_ptr<Report> rptErros(const Sources& f, const ParametrosErros& p);
std::unique_ptr<Report> rptErrosEstrutura(const Sources& f, const ParametrosBase& p);
std::unique_ptr<Report> rptImportacao(const Sources& f, const ParametrosImportacao& p);
}  // namespace detail

// --- The registrations ---

// What the engine and the command line know of a report: its name, its title, its parameter
// struct's defaults, whether a parameter struct is its own, and its builder.
struct ReportRegistration {
  const char* name;
  const char* title;         // as the page header shows it; a builder may qualify it (errors or warnings)
  Parametros (*defaults)();  // the report's parameter struct with its defaults
  bool (*accepts)(const Parametros&);
  std::unique_ptr<Report> (*build)(const detail::Sources&, const Parametros&);
};

// A registered report as the program's own callers name it: the registration together with the
// type of its parameter struct. A caller that names a report no longer registered, or hands it
// another report's struct, does not compile; only the command line looks reports up by name.
template <class P>
struct ReportHandle : ReportRegistration {
  using Parameters = P;
};

template <class P, std::unique_ptr<Report> (*Build)(const detail::Sources&, const P&)>
constexpr ReportHandle<P> registerReport(const char* name, const char* title) {
  return {{name, title, [] { return Parametros{P{}}; },
           [](const Parametros& p) { return std::holds_alternative<P>(p); },
           [](const detail::Sources& f, const Parametros& p) { return Build(f, std::get<P>(p)); }}};
}

inline constexpr auto kRelatorioCompleto = registerReport<ParametrosDeclaracao, detail::relatorioCompleto>(
    "RelatorioCompleto", "Relatório Completo do Estabelecimento");
inline constexpr auto kRelatorioResumido = registerReport<ParametrosDeclaracao, detail::relatorioResumido>(
    "RelatorioResumido", "Relatório Resumido do Estabelecimento");
inline constexpr auto kCartela =
    registerReport<ParametrosBase, detail::cartela>("Cartela", "Descrição do arquivo VETU");
inline constexpr auto kTransmissao =
    registerReport<ParametrosRecibo, detail::transmissao>("Transmissao", "Recibo de Entrega da Declaração");
inline constexpr auto kRptProtocolo =
    registerReport<ParametrosBase, detail::rptProtocolo>("rptProtocolo", "Protocolo de Gravação da Declaração");
inline constexpr auto kRptEtiqueta =
    registerReport<ParametrosEtiqueta, detail::rptEtiqueta>("rptEtiqueta", "Etiqueta do Disquete");
inline constexpr auto kRptErros =
    registerReport<ParametrosErros, detail::rptErros>("rptErros", "Relatório de Erros da Declaração");
inline constexpr auto kRptErrosEstrutura = registerReport<ParametrosBase, detail::rptErrosEstrutura>(
    "rptErrosEstrutura", "Relatório de Erros de Estrutura do Arquivo");
inline constexpr auto kRptImportacao =
    registerReport<ParametrosImportacao, detail::rptImportacao>("rptImportacao", "Relatório de Importação");

// Every report, in the order of their sets: the list the command line and the golden tests read.
inline constexpr const ReportRegistration* kRelatorios[] = {
    &kRelatorioCompleto, &kRelatorioResumido, &kCartela,           &kTransmissao,   &kRptProtocolo,
    &kRptEtiqueta,       &kRptErros,          &kRptErrosEstrutura, &kRptImportacao,
};

// The registration of a name, or nullptr.
const ReportRegistration* findReport(QStringView name);

// The declaration report of the print wizard's choice.
inline const ReportHandle<ParametrosDeclaracao>& relatorioDe(TipoRelatorio tipo) {
  return tipo == TipoRelatorio::Completo ? kRelatorioCompleto : kRelatorioResumido;
}

// A report and the parameters it runs with, paired only when the struct is the report's own: what
// a screen hands to the code that runs and shows it.
class ReportRequest {
 public:
  template <class P, class Given>
  requires std::same_as<std::remove_cvref_t<Given>, P> ReportRequest(const ReportHandle<P>& report, Given&& parameters)
      : registration_(&report), parameters_(std::forward<Given>(parameters)) {}

  const ReportRegistration& registration() const { return *registration_; }
  const Parametros& parameters() const { return parameters_; }
  Parametros& parameters() { return parameters_; }

 private:
  const ReportRegistration* registration_;
  Parametros parameters_;
};

}  // namespace paveno::reports
