// What the recording, rectification and verification wizards are given from outside: the entry
// screens' services (database, Interaction, catalogue, reference lists, the modal runner) and
// the few windows and devices that tests replace: the report preview, the hand-over to the
// transmission program, the PDF file dialog and the media.
#pragma once

#include "base/sharedvalues.h"
#include "platform/medium.h"
#include "reports/registry.h"
#include "reports/report.h"
#include "ui/preview.h"
#include "ui/services.h"

#include <QString>

#include <functional>
#include <memory>

class QWidget;

namespace paveno::ui {

struct WizardServices {
  EntryServices entry;
  // Shows a report (the preview window).
  std::function<void(QWidget* parent, std::unique_ptr<reports::Report> report)> showReport;
  // The closing of the recording: the offer to transmit the file. Not among the defaults: the
  // transmission's screens are above this toolkit, so whoever wires the wizards gives it.
  std::function<void(QWidget* parent, const QString& file, int filesWritten)> handOver;
  // The path a PDF is saved to, the suggested one first; empty when the person cancels.
  std::function<QString(QWidget* parent, const QString& suggested)> pdfPath;
  // The medium of a drive letter, and how many removable volumes are mounted.
  std::function<std::unique_ptr<platform::Medium>(QChar letter)> medium;
  std::function<int()> removableVolumes;
  // The printers the default showReport uses (the machine's when empty).
  reports::PrintingEnvironment printing;
  // The run's values: the version the file and the reports' headers carry.
  app::SharedValues values;

  // The desktop's windows and devices for everything not given.
  WizardServices withDefaults() const;
};

// Runs a report of the catalogue with the running program's version in its header.
std::unique_ptr<reports::Report> runReport(const WizardServices& services, reports::ReportRequest request);

}  // namespace paveno::ui
