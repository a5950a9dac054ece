// Benchmark of the batch changes of links over one large establishment: reading the list, deleting
// half of the links, moving the rest to a new establishment, and changing the link type of all of
// them. Each change is one transaction with one statement per link; the time must grow linearly.
#include "declaration/linkbatch.h"
#include "gen/declgen.h"
#include "store/database.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>

#include <sys/resource.h>

namespace {

long peakMiB() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss / 1024;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace paveno;
  QCoreApplication app(argc, argv);
  const int links = argc > 1 ? QString::fromLatin1(argv[1]).toInt() : 100'000;
  QTemporaryDir tmp;
  bench::GeneratorOptions options;
  options.establishments = 1;
  options.linksPerEstablishment = links;
  const QString path = bench::generateDataFolder(tmp.filePath(QStringLiteral("dados")), options);
  QSqlDatabase db = store::openDatabase(path, QStringLiteral("bench"), false);
  QSqlQuery q = store::run(db, QStringLiteral("select AnBase, CoCgcCeiEstabelecimento, NuPrefixoEstabelecimento, "
                                              "InInscrEstabelecimento from BD8Emp"));
  q.next();
  const store::EstablishmentKey key{q.value(0).toString(), q.value(1).toString(), q.value(2).toString()};
  const QString tipo = q.value(3).toString();
  q.finish();
  app::SilentInteraction ui;
  QTextStream out(stdout);
  QElapsedTimer t;

  t.start();
  const std::vector<declaration::BatchLink> all = declaration::batchLinks(db, key, declaration::BatchOrder::ByName);
  out << "list by name: " << all.size() << " links, " << t.elapsed() << " ms\n";

  std::vector<declaration::BatchLink> half;
  for (size_t i = 0; i < all.size(); i += 2) half.push_back(all[i]);
  t.restart();
  auto r = declaration::deleteLinks(db, key, half, ui);
  out << "delete: " << r.links << " links, " << t.elapsed() << " ms\n";

  const std::vector<declaration::BatchLink> rest = declaration::batchLinks(db, key, declaration::BatchOrder::ByPis);
  const declaration::TransferDestination destination{key.inscricao, QStringLiteral("99"), tipo};
  t.restart();
  r = declaration::transferLinks(db, key, rest, destination, ui);
  out << "transfer: " << r.links << " links, " << t.elapsed() << " ms\n";

  t.restart();
  r = declaration::changeLinkType(db, {key.anBase, key.inscricao, QStringLiteral("99")}, QStringLiteral("20"), ui);
  out << "link type: " << r.links << " links, " << t.elapsed() << " ms\n";
  out << "peak " << peakMiB() << " MiB\n";
  return 0;
}
