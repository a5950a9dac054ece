#include "reports/engine.h"

#include "app/sharedvalues.h"
#include "reports/builders.h"

namespace paveno::reports {

UnknownReport::UnknownReport(const QString& name) : std::invalid_argument("unknown report: " + name.toStdString()) {}

struct ReportEngine::Data {
  detail::Fontes fontes;
};

ReportEngine::ReportEngine(QSqlDatabase db, const app::MessageCatalogue& catalogue) : d_(std::make_unique<Data>()) {
  d_->fontes.db = std::move(db);
  d_->fontes.catalogo = &catalogue;
  d_->fontes.tipoErro = kErros;
}

ReportEngine::~ReportEngine() = default;
ReportEngine::ReportEngine(ReportEngine&&) noexcept = default;
ReportEngine& ReportEngine::operator=(ReportEngine&&) noexcept = default;

namespace {

// The reports of the catalogue, in the order of their sets: the one list that names them.
struct Entrada {
  const char* nome;
  std::unique_ptr<Report> (*gerar)(const detail::Fontes& f);
};

constexpr Entrada kRelatorios[] = {
    {"RelatorioCompleto",
     [](const detail::Fontes& f) { return detail::relatorioDeclaracao(f, TipoRelatorio::Completo); }},
    {"RelatorioResumido",
     [](const detail::Fontes& f) { return detail::relatorioDeclaracao(f, TipoRelatorio::Resumido); }},
    {"Cartela", detail::cartela},
    {"Transmissao", detail::transmissao},
    {"rptProtocolo", detail::rptProtocolo},
    {"rptEtiqueta", detail::rptEtiqueta},
    {"rptErros", detail::rptErros},
    {"rptErrosEstrutura", detail::rptErrosEstrutura},
    {"rptImportacao", detail::rptImportacao},
};

}  // namespace

QStringList ReportEngine::reportNames() {
  QStringList nomes;
  for (const Entrada& e : kRelatorios) nomes << QLatin1StringView(e.nome);
  return nomes;
}

void ReportEngine::setParameter(const QString& name, const QString& value) { d_->fontes.parametros[name] = value; }
QString ReportEngine::parameter(const QString& name) const { return d_->fontes.parametros.value(name); }
void ReportEngine::setSelection(SelecaoImpressao selection) { d_->fontes.selecao = std::move(selection); }
void ReportEngine::setErrorKind(const QString& kind) { d_->fontes.tipoErro = kind; }

std::unique_ptr<Report> ReportEngine::run(const QString& name) const {
  for (const Entrada& e : kRelatorios) {
    if (name == QLatin1StringView(e.nome)) return e.gerar(d_->fontes);
  }
  throw UnknownReport(name);
}

namespace detail {

QString Fontes::textoMensagem(const QString& codigo) const {
  const QString c = codigo.trimmed();
  if (c.isEmpty()) return {};
  if (catalogo) {
    if (auto e = catalogo->find(c)) return e->text;
  }
  return app::missingMessageText(c);
}

QString pares(std::initializer_list<std::pair<QString, QString>> itens) {
  QStringList partes;
  for (const auto& [rotulo, valor] : itens) partes << rotulo + QStringLiteral(": ") + valor;
  return partes.join(QStringLiteral("   "));
}

ReportHeader cabecalho(const Fontes& f, const QString& parametroAno, const QString& titulo, const QString& subtitulo) {
  QString versao = f.parametro(QStringLiteral("Versao"));
  if (versao.isEmpty()) versao = app::kVersao;
  return {versao, f.parametro(parametroAno), titulo, subtitulo};
}

}  // namespace detail
}  // namespace paveno::reports
