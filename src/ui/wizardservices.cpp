/*
 * Completes the wizards' services with desktop defaults, starting from the entry services' own
 * defaults, and runs catalogue reports with the program's version put into their parameters.
 */
#include "ui/wizardservices.h"

#include "platform/paths.h"
#include "reports/engine.h"
#include "ui/preview.h"

#include <QDir>
#include <QFileDialog>

namespace paveno::ui {

WizardServices WizardServices::withDefaults() const {
  WizardServices s = *this;
  s.entry = entry.withDefaults();
  if (!s.showReport) {
    // printing is captured by value here, so changes made to the struct afterwards do not reach
    // the preview; the report always opens as a Preview.
    s.showReport = [printing = printing](QWidget* parent, std::unique_ptr<reports::Report> report) {
      reports::ShowOptions options;
      options.printing = printing;
      reports::showReport(parent, std::move(report), reports::ReportDestination::Preview, options);
    };
  }
  if (!s.pdfPath) {
    s.pdfPath = [](QWidget* parent, const QString& suggested) {
      // The file dialog asks about an existing file itself only when told to; the wizard asks
      // its own question, in its own words.
      const QString chosen = QFileDialog::getSaveFileName(parent, QStringLiteral("Salvar Resumo"), suggested,
                                                          QStringLiteral("Arquivos Adobe PDF (*.pdf)"), nullptr,
                                                          QFileDialog::DontConfirmOverwrite);
      // The chosen path goes to rememberSaveFolder before it is returned, including an empty one
      // when the person cancels.
      platform::rememberSaveFolder(chosen);
      return chosen;
    };
  }
  if (!s.medium) s.medium = [](QChar letter) { return platform::mediumFor(letter); };
  if (!s.removableVolumes) s.removableVolumes = [] { return int(platform::removableVolumeRoots().size()); };
  return s;
}

std::unique_ptr<reports::Report> runReport(const WizardServices& services, reports::ReportRequest request) {
  reports::ReportEngine engine(services.entry.db, *services.entry.catalogue);
  // The version is written into the request's base parameters before the run, so the report's
  // header carries it.
  reports::base(request.parameters()).versao = services.values.versao;
  return engine.run(request);
}

}  // namespace paveno::ui
