// Start-up with the full reference data, phase by phase: the required-files check, opening the
// two databases with the catalogue, loading every reference list into memory, and filling the
// lookup dialogs that live for the whole run. Prints the median of several runs.
//
//   QT_QPA_PLATFORM=offscreen build/bench/bench_startup [DATA_DIR] [RUNS]
#include "app/interaction.h"
#include "app/session.h"
#include "app/upkeep.h"
#include "store/referencedata.h"
#include "store/screens/lookupdialog.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTextStream>

#include <algorithm>
#include <map>
#include <vector>

using namespace paveno;

namespace {

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const QStringList args = app.arguments();
  const QString dataDir = args.value(1, QStringLiteral(PAVENO_BUILD_DIR "/dados"));
  const int runs = std::max(1, args.value(2, QStringLiteral("7")).toInt());
  QTextStream out(stdout);

  const char* const phases[] = {"required-files check", "open session + catalogue", "reference lists into memory",
                                "six lookup dialogs filled", "total"};
  std::map<QString, std::vector<double>> times;
  qsizetype rows = 0;
  for (int run = 0; run < runs; ++run) {
    app::SilentInteraction silent;
    QElapsedTimer total;
    total.start();
    QElapsedTimer t;

    t.start();
    if (!app::requiredFilesCheck(dataDir, silent)) {
      out << "the data folder " << dataDir << " is incomplete\n";
      return 1;
    }
    times[QLatin1String(phases[0])].push_back(t.nsecsElapsed() / 1e6);

    t.start();
    auto session = app::Session::open(dataDir);
    times[QLatin1String(phases[1])].push_back(t.nsecsElapsed() / 1e6);

    t.start();
    auto reference = store::MemoryReference::load(session->referenceDb());
    times[QLatin1String(phases[2])].push_back(t.nsecsElapsed() / 1e6);

    t.start();
    std::vector<std::unique_ptr<store::LookupDialog>> dialogs;
    for (store::LookupKind k :
         {store::LookupKind::Cnae, store::LookupKind::Municipio, store::LookupKind::Cbo, store::LookupKind::Raca,
          store::LookupKind::Afastamento, store::LookupKind::Deficiencia}) {
      dialogs.push_back(std::make_unique<store::LookupDialog>(k, *reference));
    }
    times[QLatin1String(phases[3])].push_back(t.nsecsElapsed() / 1e6);
    times[QLatin1String(phases[4])].push_back(total.nsecsElapsed() / 1e6);

    rows = 0;
    for (const store::TableDef* table : store::referenceTables()) {
      rows += qsizetype(reference->rows(QLatin1StringView(table->name)).size());
    }
  }
  out << "start-up with " << rows << " reference rows, median of " << runs << " runs:\n";
  for (const char* phase : phases) {
    out << "  " << QString::fromLatin1(phase).leftJustified(30)
        << QString::number(median(times[QLatin1String(phase)]), 'f', 1) << " ms\n";
  }
  return 0;
}
