// paveno-gendecl: fills a data folder's declaration database with a synthetic declaration, for
// benchmarks and for trying the program on a large declaration.
#include "gen/declgen.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QTextStream err(stderr);
  const QStringList args = app.arguments().mid(1);
  paveno::bench::GeneratorOptions options;
  QString dir;
  bool ok = true;
  // Parsing stops at the first bad argument. A number that does not convert sets ok to false.
  for (qsizetype i = 0; i < args.size() && ok; ++i) {
    const QString& a = args[i];
    // An option that needs a value but is last on the line fails its own test. Because it starts
    // with "--", it then lands in the final branch and is rejected.
    const bool value = i + 1 < args.size();
    if (a == QLatin1String("--establishments") && value) {
      options.establishments = args[++i].toInt(&ok);
    } else if (a == QLatin1String("--links") && value) {
      options.linksPerEstablishment = args[++i].toInt(&ok);
    } else if (a == QLatin1String("--seed") && value) {
      options.seed = args[++i].toUInt(&ok);
    } else if (a == QLatin1String("--faults") && value) {
      options.faultEvery = args[++i].toInt(&ok);
    } else if (a == QLatin1String("--staging")) {
      options.staging = true;
    } else if (dir.isEmpty() && !a.startsWith(QLatin1String("--"))) {
      dir = a;
    } else {
      ok = false;
    }
  }
  // Negative counts are refused here. A faults value of zero or below is accepted and simply
  // produces no faulty links.
  if (!ok || dir.isEmpty() || options.establishments < 0 || options.linksPerEstablishment < 0) {
    err << "uso: paveno-gendecl PASTA [--establishments N] [--links M] [--seed S] [--faults K] [--staging]\n"
        << "  cria PASTA/paveno.db com N estabelecimentos de M vínculos cada; com --faults, um vínculo\n"
        << "  a cada K leva alguns erros, para que a verificação tenha achados\n";
    // Exit code 2 means bad usage, 1 means a failure during generation, and 0 means success with
    // the database path printed on stdout.
    return 2;
  }
  try {
    const QString path = paveno::bench::generateDataFolder(dir, options);
    QTextStream(stdout) << path << '\n';
  } catch (const std::exception& e) {
    err << "paveno-gendecl: " << QString::fromUtf8(e.what()) << '\n';
    return 1;
  }
  return 0;
}
