// The report engine: runs a report of the catalogue (reports/registry.h) with its own parameter
// struct, over the data of the declaration database, and hands back the laid-out report to
// render (text, HTML, PDF).
//
//   reports::ReportEngine engine(db, catalogue);
//   reports::ParametrosDeclaracao p;
//   p.selecao = selecao;
//   auto report = engine.run(reports::kRelatorioCompleto, p);
//   report->writePdf(path);
//
// The program's callers name a report by its handle, checked when they compile; the by-name
// entries serve the command line, which takes the name from the person.
#pragma once

#include "base/messages.h"
#include "reports/registry.h"
#include "reports/report.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <concepts>
#include <memory>
#include <stdexcept>
#include <type_traits>
#include <utility>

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
  // A report of the program's own choice: its parameters were checked to be its own when the
  // request was made.
  std::unique_ptr<Report> run(const ReportRequest& request) const;
  template <class P, class Given>
  requires std::same_as<std::remove_cvref_t<Given>, P> std::unique_ptr<Report> run(const ReportHandle<P>& report,
                                                                                   Given&& parameters)
  const { return run(ReportRequest(report, std::forward<Given>(parameters))); }
  // The same report laid out as it is read (Report::layOut): a large declaration's first page is
  // there long before its last, for the preview. The database connection and the catalogue the
  // engine was given must outlive the report, and the failures run() throws come from the reading
  // that meets them.
  std::unique_ptr<Report> start(const QString& name, const Parametros& parameters) const;
  std::unique_ptr<Report> start(const ReportRequest& request) const;
  template <class P, class Given>
  requires std::same_as<std::remove_cvref_t<Given>, P> std::unique_ptr<Report> start(const ReportHandle<P>& report,
                                                                                     Given&& parameters)
  const { return start(ReportRequest(report, std::forward<Given>(parameters))); }

 private:
  std::unique_ptr<Report> startRegistered(const ReportRegistration& report, const Parametros& parameters) const;

  struct Data;
  std::unique_ptr<Data> d_;
};

}  // namespace paveno::reports
