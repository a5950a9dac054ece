/*
 * Runs named reports over one database and message catalogue, which the engine keeps in a private
 * Sources. Each start path resolves a ReportRegistration, either by searching kRelatorios for the
 * name or from a ReportRequest. It then checks that the registration accepts the parameters,
 * copies the Sources with the report's title and calls the registration's build. run is start
 * followed by layOut. The detail helpers give builders message texts, "label: value" lines and
 * page headers.
 */
#include "reports/engine.h"

#include "base/sharedvalues.h"
#include "reports/builders.h"

namespace paveno::reports {

// Both exceptions carry the report's name, converted to std::string, in their message.
UnknownReport::UnknownReport(const QString& name) : std::invalid_argument("unknown report: " + name.toStdString()) {}
WrongParameters::WrongParameters(const QString& name)
    : std::invalid_argument("parameters of another report given to " + name.toStdString()) {}

struct ReportEngine::Data {
  detail::Sources fontes;
};

// The catalogue is held by address, not copied, so it must outlive the engine and any report it
// starts.
ReportEngine::ReportEngine(QSqlDatabase db, const app::MessageCatalogue& catalogue) : d_(std::make_unique<Data>()) {
  d_->fontes.db = std::move(db);
  d_->fontes.catalogo = &catalogue;
}

// These are defaulted here, where Data is a complete type, because unique_ptr<Data> needs that
// type to destroy it.
ReportEngine::~ReportEngine() = default;
ReportEngine::ReportEngine(ReportEngine&&) noexcept = default;
ReportEngine& ReportEngine::operator=(ReportEngine&&) noexcept = default;

const ReportRegistration* findReport(QStringView name) {
  // A linear search for an exact name match; the first match is returned, and nullptr when none
  // matches.
  for (const ReportRegistration* r : kRelatorios) {
    if (name == QLatin1StringView(r->name)) return r;
  }
  return nullptr;
}

QStringList ReportEngine::reportNames() {
  QStringList nomes;
  // Names come back in kRelatorios order.
  for (const ReportRegistration* r : kRelatorios) nomes << QLatin1StringView(r->name);
  return nomes;
}

Parametros ReportEngine::defaultParameters(const QString& name) {
  const ReportRegistration* r = findReport(name);
  if (!r) throw UnknownReport(name);
  return r->defaults();
}

std::unique_ptr<Report> ReportEngine::startRegistered(const ReportRegistration& report,
                                                      const Parametros& parameters) const {
  // Parameters are checked before any data is read, even for requests whose parameters were
  // checked when they were made.
  if (!report.accepts(parameters)) throw WrongParameters(QLatin1StringView(report.name));
  // Each report gets its own copy of Sources, so the title set next never changes the engine's
  // state or another report.
  detail::Sources fontes = d_->fontes;
  fontes.titulo = QString::fromUtf8(report.title);
  return report.build(fontes, parameters);
}

std::unique_ptr<Report> ReportEngine::start(const QString& name, const Parametros& parameters) const {
  const ReportRegistration* r = findReport(name);
  if (!r) throw UnknownReport(name);
  return startRegistered(*r, parameters);
}

std::unique_ptr<Report> ReportEngine::start(const ReportRequest& request) const {
  return startRegistered(request.registration(), request.parameters());
}

std::unique_ptr<Report> ReportEngine::run(const QString& name, const Parametros& parameters) const {
  std::unique_ptr<Report> report = start(name, parameters);
  // run lays the pages out before returning; start leaves that step to the caller.
  report->layOut();
  return report;
}

std::unique_ptr<Report> ReportEngine::run(const ReportRequest& request) const {
  std::unique_ptr<Report> report = start(request);
  report->layOut();
  return report;
}

namespace detail {

QString Sources::messageText(const QString& codigo) const {
  // A blank code gives empty text. Without a catalogue, or without an entry for the code,
  // missingMessageText supplies the text.
  const QString c = codigo.trimmed();
  if (c.isEmpty()) return {};
  if (catalogo) {
    if (auto e = catalogo->find(c)) return e->text;
  }
  return app::missingMessageText(c);
}

QString pares(std::initializer_list<std::pair<QString, QString>> itens) {
  QStringList partes;
  // For {{"Total", "3"}, {"Ano", "2009"}} the result is "Total: 3   Ano: 2009".
  for (const auto& [rotulo, valor] : itens) partes << rotulo + QStringLiteral(": ") + valor;
  return partes.join(QStringLiteral("   "));
}

ReportHeader cabecalho(const ParametrosBase& p, const QString& titulo, const QString& subtitulo) {
  // An empty version in the parameters falls back to kVersao.
  return {p.versao.isEmpty() ? app::kVersao : p.versao, p.anoBase, titulo, subtitulo};
}

}  // namespace detail
}  // namespace paveno::reports
