/*
 * Fills in desktop defaults for the services the file screens receive, and gives those screens
 * shared helpers. withDefaults copies the struct and fills each empty callback (open and save
 * dialogs, report preview, medium, modal exec) with a Qt-based one, leaving given callbacks and
 * offerHandOver untouched. analyseFile wraps the screen's Interaction in a BarInteraction so
 * analysis progress also moves the screen's bar, and turns a read error into a warning plus an
 * interrupted result. previewReport runs the report engine and passes the report to showReport.
 */
#include "ui/fileservices.h"

#include "base/sharedvalues.h"
#include "platform/paths.h"
#include "reports/engine.h"
#include "ui/preview.h"

#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>

#include <algorithm>

namespace paveno::ui {

FileScreenServices FileScreenServices::withDefaults() const {
  // Works on a copy, so the caller's struct keeps exactly what it was given.
  FileScreenServices s = *this;
  if (!s.chooseFile) {
    s.chooseFile = [](QWidget* parent, const QString& title, const QString& filter) {
      return QFileDialog::getOpenFileName(parent, title, startFolder(), filter);
    };
  }
  if (!s.chooseSaveFile) {
    s.chooseSaveFile = [](QWidget* parent, const QString& title, const QString& name, const QString& filter) {
      // The dialog opens where the person last saved, as a reader expects.
      const QString chosen =
          QFileDialog::getSaveFileName(parent, title, QDir(platform::saveFolder()).filePath(name), filter);
      platform::rememberSaveFolder(chosen);
      return chosen;
    };
  }
  if (!s.showReport) {
    // printing is captured by value when withDefaults runs, so changing it later on the returned
    // struct does not reach this preview.
    s.showReport = [printing = printing](QWidget* parent, std::unique_ptr<reports::Report> report) {
      reports::ShowOptions options;
      options.printing = printing;
      options.noPrinterWarning = reports::kSemImpressorasCurto;  // the analyser's own words
      reports::showReport(parent, std::move(report), reports::ReportDestination::Preview, options);
    };
  }
  if (!s.medium) s.medium = platform::mediumFor;
  if (!s.exec) s.exec = [](QDialog& dialog) { return dialog.exec(); };
  return s;
}

void BarInteraction::progress(qint64 position, qint64 total) {
  // With total 0 or negative the bar is left as it was, which avoids a division by zero.
  if (bar_ && total > 0) {
    bar_->setRange(0, 100);
    // Position 3 of 8 gives 300 / 8 = 37; a position past the total is capped at 100.
    bar_->setValue(int(std::min<qint64>(100, position * 100 / total)));
  }
  // The inner Interaction gets every call, including those that skip the bar.
  inner().progress(position, total);
}

QString startFolder() {
  const QStringList removable = platform::removableVolumeRoots();
  return removable.isEmpty() ? QDir::homePath() : removable.first();
}

QString missingFileText() {
  return QStringLiteral("O arquivo especificado não existe.") + QLatin1Char('\r') +
         QStringLiteral("Verifique o caminho e o nome do arquivo.");
}

void previewReport(const FileScreenServices& services, QWidget* parent, const reports::ReportRequest& request) {
  reports::ReportEngine engine(services.db, *services.catalogue);
  services.showReport(parent, engine.run(request));
}

analysis::Analise analyseFile(const FileScreenServices& services, QProgressBar* bar, app::CancelToken* cancel,
                              const QString& path, declfile::LayoutVersion version, bool importMode) {
  BarInteraction ui(*services.ui, bar);
  analysis::TAnaliseEstrutura analise(services.db, *services.reference, ui);
  analise.setVersaoLayout(version);
  analise.setCancelamento(cancel);
  // Only LeituraError is caught here; any other exception reaches the caller.
  try {
    return analise.Analisar(path, app::kAnoBaseTexto, importMode, services.dataDir);
  } catch (const analysis::LeituraError& e) {
    services.ui->show(app::DialogKind::Warning, e.mensagem());
    analysis::Analise r;
    // Everything but resultado keeps its default value.
    r.resultado = analysis::kInterrompida;
    return r;
  }
}

QLabel* texto(const QString& t, QWidget* parent) {
  auto* l = new QLabel(t, parent);
  l->setWordWrap(true);
  return l;
}

QPushButton* botao(const QString& t, QWidget* parent) {
  auto* b = new QPushButton(t, parent);
  b->setAutoDefault(false);
  return b;
}

}  // namespace paveno::ui
