// Start-up with the full reference data, phase by phase: the required-files check, opening the
// two databases with the catalogue, loading every reference list into memory, and filling the
// lookup dialogs that live for the whole run. Prints the median of several runs, as wall-clock
// time and as the process's CPU time (the second is steadier on a machine shared with builds).
//
//   QT_QPA_PLATFORM=offscreen build/bench/bench_startup [DATA_DIR] [RUNS]
#include "app/session.h"
#include "app/upkeep.h"
#include "base/interaction.h"
#include "store/referencedata.h"
#include "ui/lookupdialog.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTextStream>

#include <sys/resource.h>

#include <algorithm>
#include <array>
#include <functional>
#include <vector>

using namespace paveno;

namespace {

// Times application start-up in four steps, each in its own std::function, and adds a total. Each
// run builds a fresh silent interaction, session, reference store and dialogs, and drops them at
// the end of the iteration. The steps must run in array order, because the third step uses the
// session and the fourth uses the reference store. cpuMs adds user and system time. For example,
// user time of 1 s 250000 µs plus system time of 0 s 500000 µs gives 1000 + 750 = 1750 ms.
double cpuMs() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return (u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e3 + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e3;
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

struct Phase {
  const char* name;
  std::vector<double> wall;
  std::vector<double> cpu;
};

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const QStringList args = app.arguments();
  // The default path is built at compile time by joining the PAVENO_BUILD_DIR string macro with
  // "/dados".
  const QString dataDir = args.value(1, QStringLiteral(PAVENO_BUILD_DIR "/dados"));
  // A zero, negative or non-numeric run count becomes 1, so median never gets an empty vector.
  const int runs = std::max(1, args.value(2, QStringLiteral("7")).toInt());
  QTextStream out(stdout);

  // Entries 0 to 3 line up with the steps by index; entry 4 collects the total.
  std::array<Phase, 5> phases{{{"required-files check", {}, {}},
                               {"open session + catalogue", {}, {}},
                               {"reference lists into memory", {}, {}},
                               {"six lookup dialogs filled", {}, {}},
                               {"total", {}, {}}}};
  qsizetype rows = 0;
  for (int run = 0; run < runs; ++run) {
    app::SilentInteraction silent;
    std::unique_ptr<app::Session> session;
    std::unique_ptr<store::MemoryReference> reference;
    std::vector<std::unique_ptr<ui::LookupDialog>> dialogs;
    bool complete = true;
    const std::array<std::function<void()>, 4> steps{
        [&] { complete = app::requiredFilesCheck(dataDir, silent); },
        [&] { session = app::Session::open(dataDir); },
        [&] { reference = store::MemoryReference::load(session->referenceDb()); },
        [&] {
          for (ui::LookupKind k : {ui::LookupKind::Cnae, ui::LookupKind::Municipio, ui::LookupKind::Cbo,
                                   ui::LookupKind::Raca, ui::LookupKind::Afastamento, ui::LookupKind::Deficiencia}) {
            dialogs.push_back(std::make_unique<ui::LookupDialog>(k, *reference));
          }
        },
    };
    QElapsedTimer total;
    total.start();
    const double cpuStart = cpuMs();
    for (size_t i = 0; i < steps.size(); ++i) {
      QElapsedTimer t;
      t.start();
      const double c = cpuMs();
      steps[i]();
      phases[i].wall.push_back(t.nsecsElapsed() / 1e6);
      phases[i].cpu.push_back(cpuMs() - c);
      // Only the first step can clear complete, so an incomplete folder ends the run before any
      // session opens and prints no medians.
      if (!complete) {
        out << "the data folder " << dataDir << " is incomplete\n";
        return 1;
      }
    }
    // The total also includes the loop's own timer and cpuMs calls, so it can slightly exceed the
    // sum of the phases.
    phases[4].wall.push_back(total.nsecsElapsed() / 1e6);
    phases[4].cpu.push_back(cpuMs() - cpuStart);

    // The count is redone each run and only the last run's value is printed.
    rows = 0;
    for (const store::TableDef* table : store::referenceTables()) {
      rows += qsizetype(reference->rows(QLatin1StringView(table->name)).size());
    }
  }
  out << "start-up with " << rows << " reference rows, median of " << runs << " runs (wall / CPU):\n";
  for (const Phase& p : phases) {
    out << "  " << QString::fromLatin1(p.name).leftJustified(30) << QString::number(median(p.wall), 'f', 1) << " ms / "
        << QString::number(median(p.cpu), 'f', 1) << " ms\n";
  }
  return 0;
}
