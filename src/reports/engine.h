// The report engine: runs a report of the catalogue (reports/registry.h) by name with its own
// parameter struct, over the data of the declaration database, and hands back the laid-out
// report to render (text, HTML, PDF).
//
//   reports::ReportEngine engine(db, catalogue);
//   reports::ParametrosDeclaracao p;
//   p.selecao = selecao;
//   auto report = engine.run("RelatorioCompleto", p);
//   report->writePdf(path);
#pragma once

#include "base/messages.h"
#include "reports/registry.h"
#include "reports/report.h"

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

// A report run with the parameter struct of another: a slip of the caller, never of the data.
class WrongParameters : public std::invalid_argument {
 public:
  explicit WrongParameters(const QString& name);
};

class ReportEngine {
 public:
  ReportEngine(QSqlDatabase db, const app::MessageCatalogue& catalogue);
  ~ReportEngine();
  ReportEngine(ReportEngine&&) noexcept;
  ReportEngine& operator=(ReportEngine&&) noexcept;

  // The nine reports of the catalogue, in the order of their sets.
  static QStringList reportNames();
  // The parameter struct of a report with its defaults (this base year, this version); throws
  // UnknownReport.
  static Parametros defaultParameters(const QString& name);

  // Reads the report's data and lays its pages out. Throws UnknownReport for a name outside the
  // catalogue, WrongParameters when the parameters are not the report's, and
  // store::StorageError when its data cannot be read.
  std::unique_ptr<Report> run(const QString& name, const Parametros& parameters) const;
  // The same report laid out as it is read (Report::layOut): a large declaration's first page is
  // there long before its last, for the preview. The database connection and the catalogue the
  // engine was given must outlive the report, and the failures run() throws come from the reading
  // that meets them.
  std::unique_ptr<Report> start(const QString& name, const Parametros& parameters) const;

 private:
  struct Data;
  std::unique_ptr<Data> d_;
};

}  // namespace paveno::reports
