// What the screens that read a declaration file from elsewhere (the analyser, the import and the
// consultation) are given from outside: the data folder and its connection, the Interaction, the
// catalogue and reference lists, and the few windows they open that tests replace (the file
// dialog, the report preview, the transmission offer, the medium of a drive letter, nested
// modal boxes).
#pragma once

#include "analysis/analiseestrutura.h"
#include "base/cancel.h"
#include "base/interaction.h"
#include "base/messages.h"
#include "base/sharedvalues.h"
#include "platform/medium.h"
#include "reports/registry.h"
#include "reports/report.h"
#include "ui/preview.h"
#include "validation/referencelookup.h"

#include <QList>
#include <QPair>
#include <QProgressBar>
#include <QSqlDatabase>
#include <QString>

#include <functional>
#include <memory>

class QDialog;
class QWidget;

class QLabel;
class QPushButton;
class QWidget;

namespace paveno::ui {

struct FileScreenServices {
  QSqlDatabase db;
  QString dataDir;
  app::Interaction* ui = nullptr;
  const app::MessageCatalogue* catalogue = nullptr;
  const validation::ReferenceLookup* reference = nullptr;
  // The open dialog: the path chosen, empty when the person gave up.
  std::function<QString(QWidget* parent, const QString& title, const QString& filter)> chooseFile;
  // The save dialog: the path chosen, empty when the person gave up.
  std::function<QString(QWidget* parent, const QString& title, const QString& name, const QString& filter)>
      chooseSaveFile;
  // The preview of a report built by the report engine.
  std::function<void(QWidget* parent, std::unique_ptr<reports::Report> report)> showReport;
  // The end of a recording: the offer to hand the file to the transmission program. Not among
  // the defaults: the transmission's screens are above this toolkit, so whoever wires the file
  // screens to the main window gives it.
  std::function<void(QWidget* parent, const QString& file, int filesWritten)> offerHandOver;
  // The medium of a destination drive letter.
  std::function<std::unique_ptr<platform::Medium>(QChar letter)> medium;
  // Every nested modal screen or box runs through here.
  std::function<int(QDialog& dialog)> exec;
  // The printers the default showReport uses (the machine's when empty).
  reports::PrintingEnvironment printing;
  // The run's values: the version and the transmission program, for the receipt.
  app::SharedValues values;

  // The desktop's windows for everything not given.
  FileScreenServices withDefaults() const;
};

// The Interaction of a long operation on a screen: everything goes to the screen's Interaction,
// and the progress also moves the screen's own bar (the analyser wizard has one bar per stage).
class BarInteraction : public app::RelayInteraction {
 public:
  BarInteraction(app::Interaction& inner, QProgressBar* bar) : RelayInteraction(inner), bar_(bar) {}
  void progress(qint64 position, qint64 total) override;

 private:
  QProgressBar* bar_;
};

// The file dialog's starting folder: the first removable volume when one is mounted (drive A),
// else the user's home folder (drive C).
QString startFolder();

// "O arquivo especificado não existe." + CR + "Verifique o caminho e o nome do arquivo."
QString missingFileText();

// Builds a report of the catalogue with its parameters and hands it to showReport.
void previewReport(const FileScreenServices& services, QWidget* parent, const reports::ReportRequest& request);

// Runs the structure analysis of a screen: progress on its bar, Cancel through its token. A file
// that cannot be read is told to the person and answered as an interruption (nothing loaded).
analysis::Analise analyseFile(const FileScreenServices& services, QProgressBar* bar, app::CancelToken* cancel,
                              const QString& path, declfile::LayoutVersion version, bool importMode);

// The pieces the file wizards build their pages from: a text that wraps, and a button that Enter
// in a field does not press.
QLabel* texto(const QString& t, QWidget* parent);
QPushButton* botao(const QString& t, QWidget* parent);

}  // namespace paveno::ui
