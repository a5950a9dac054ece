// The reports of the catalogue, each registered once: its name, its title, the struct of its
// parameters and its builder. A report is run by name with its own parameter struct; the
// engine, the command line's names and the golden tests all read the one list at the end.
//
// Adding a report: its builder in a file of its own (reports/<name>.cpp), its parameter struct
// (or an existing one), the builder's declaration and its registration here, and its golden
// text under tests/reports/golden/.
#pragma once

#include "base/sharedvalues.h"
#include "reports/report.h"
#include "reports/selecao.h"

#include <QString>

#include <memory>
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

struct RegistroRelatorio {
  const char* nome;
  const char* titulo;      // as the page header shows it; a builder may qualify it (errors or warnings)
  Parametros (*padrao)();  // the report's parameter struct with its defaults
  bool (*aceita)(const Parametros&);
  std::unique_ptr<Report> (*gerar)(const detail::Sources&, const Parametros&);
};

template <class P, std::unique_ptr<Report> (*Gerar)(const detail::Sources&, const P&)>
constexpr RegistroRelatorio registrar(const char* nome, const char* titulo) {
  return {nome, titulo, [] { return Parametros{P{}}; },
          [](const Parametros& p) { return std::holds_alternative<P>(p); },
          [](const detail::Sources& f, const Parametros& p) { return Gerar(f, std::get<P>(p)); }};
}

// In the order of their sets.
inline constexpr RegistroRelatorio kRelatorios[] = {
    registrar<ParametrosDeclaracao, detail::relatorioCompleto>("RelatorioCompleto",
                                                               "Relatório Completo do Estabelecimento"),
    registrar<ParametrosDeclaracao, detail::relatorioResumido>("RelatorioResumido",
                                                               "Relatório Resumido do Estabelecimento"),
    registrar<ParametrosBase, detail::cartela>("Cartela", "Descrição do arquivo VETU"),
    registrar<ParametrosRecibo, detail::transmissao>("Transmissao", "Recibo de Entrega da Declaração"),
    registrar<ParametrosBase, detail::rptProtocolo>("rptProtocolo", "Protocolo de Gravação da Declaração"),
    registrar<ParametrosEtiqueta, detail::rptEtiqueta>("rptEtiqueta", "Etiqueta do Disquete"),
    registrar<ParametrosErros, detail::rptErros>("rptErros", "Relatório de Erros da Declaração"),
    registrar<ParametrosBase, detail::rptErrosEstrutura>("rptErrosEstrutura",
                                                         "Relatório de Erros de Estrutura do Arquivo"),
    registrar<ParametrosImportacao, detail::rptImportacao>("rptImportacao", "Relatório de Importação"),
};

// The registration of a name, or nullptr.
const RegistroRelatorio* registroDe(QStringView nome);

}  // namespace paveno::reports
