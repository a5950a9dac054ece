// The report engine: a caller sets named text parameters and the data the report reads, then
// runs a report of the catalogue by name and renders the result (text, HTML, PDF).
//
//   reports::ReportEngine engine(db, catalogue);
//   engine.setParameter("Versao", app::kVersao);
//   engine.setParameter("AnoBase", app::kAnoBaseTexto);
//   engine.setSelection(selecao);              // the declaration reports
//   auto report = engine.run("RelatorioCompleto");
//   report->writePdf(path);
#pragma once

#include "app/messages.h"
#include "reports/report.h"
#include "reports/selecao.h"

#include <QHash>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <memory>
#include <stdexcept>

namespace paveno::reports {

class UnknownReport : public std::invalid_argument {
 public:
  explicit UnknownReport(const QString& name);
};

// quErros: which rows of the findings table the errors report prints.
inline const QString kErros = QStringLiteral("err");
inline const QString kAvisos = QStringLiteral("war");

class ReportEngine {
 public:
  ReportEngine(QSqlDatabase db, const app::MessageCatalogue& catalogue);
  ~ReportEngine();
  ReportEngine(ReportEngine&&) noexcept;
  ReportEngine& operator=(ReportEngine&&) noexcept;

  // The nine reports of the catalogue, in the order of their sets.
  static QStringList reportNames();

  void setParameter(const QString& name, const QString& value);
  QString parameter(const QString& name) const;
  // qrConsulta and quContavinc: the establishments and links "RelatorioCompleto" and
  // "RelatorioResumido" print.
  void setSelection(SelecaoImpressao selection);
  // quErros: "err" (kErros) or "war" (kAvisos); any other kind prints no row.
  void setErrorKind(const QString& kind);

  // Reads the report's data and lays its pages out. Throws UnknownReport for a name outside the
  // catalogue and store::StorageError when its data cannot be read.
  std::unique_ptr<Report> run(const QString& name) const;

 private:
  struct Data;
  std::unique_ptr<Data> d_;
};

}  // namespace paveno::reports
