// The employment-link screens on an establishment with many links (100,000 by default): opening
// one link in the link form (find, load, every description looked up, shown), and the link list
// narrowed by the start of a name (count and first window). Medians of several runs, offscreen.
// With --server CONNINFO the declaration is the office server's (its declaration tables are
// emptied first): the same screens over a server on the same machine.
#include "app/session.h"
#include "declaration/linklist.h"
#include "entry/link/linkform.h"
#include "entry/link/linklist.h"
#include "gen/declgen.h"
#include "store/database.h"
#include "store/office.h"
#include "store/referencedata.h"
#include "support/scriptedinteraction.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>

#include <algorithm>
#include <vector>

using namespace paveno;

namespace {

// Times the employment-link screens over one generated establishment, optionally on an office
// server whose BD8Vinc, BD8Emp and BD8Resp tables are emptied before generating. Three
// measurements run in order: opening five links spread through the table in the link form,
// building a name-prefix LinkWindow and reading its first 30 rows, and retyping the name box of
// one LinkList screen. Each is repeated three times and reported as the median. median takes the
// vector by value and sorts that copy; it needs at least one value, and for 15 openings it returns
// element 7, the eighth smallest.
double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  // The platform variable is set before QApplication is built, so every widget is drawn offscreen;
  // any value already in the environment is overwritten.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  int links = 100000;
  QString server;
  const QStringList args = app.arguments().mid(1);
  // Every argument other than --server and its value is read as the link count, and the last one
  // wins; a non-numeric argument or a trailing --server gives 0.
  for (qsizetype i = 0; i < args.size(); ++i) {
    if (args[i] == QLatin1String("--server") && i + 1 < args.size()) {
      server = args[++i];
    } else {
      links = args[i].toInt();
    }
  }
  QTextStream out(stdout);
  QTemporaryDir tmp;
  const QString dataDir = test::makeDataDir(tmp.path());
  if (!server.isEmpty()) store::recordOffice(dataDir, server);
  auto session = app::Session::open(dataDir);
  if (!server.isEmpty()) {
    // These deletes run after the session opens and before generateDeclaration, so the generated
    // establishment is the only one the BD8Emp query below can return.
    for (const char* t : {"BD8Vinc", "BD8Emp", "BD8Resp"})
      store::run(session->db(), QStringLiteral("delete from ") + QLatin1StringView(t));
  }
  auto reference = store::MemoryReference::load(session->referenceDb());
  bench::GeneratorOptions options;
  options.establishments = 1;
  options.linksPerEstablishment = links;
  QElapsedTimer t;
  t.start();
  bench::generateDeclaration(session->db(), options);
  out << "generated " << links << " links in " << t.elapsed() << " ms\n";
  out.flush();

  QSqlQuery q = store::run(session->db(), QStringLiteral("select AnBase, CoCgcCeiEstabelecimento, "
                                                         "NuPrefixoEstabelecimento, NoRazaoEstabelecimento, "
                                                         "InInscrEstabelecimento from BD8Emp"));
  q.next();
  declaration::CurrentEstablishment e;
  e.anBase = q.value(0).toString();
  e.inscricao = q.value(1).toString();
  e.prefixo = q.value(2).toString();
  e.razao = q.value(3).toString();
  e.tipoInscricao = q.value(4).toString();
  const store::EstablishmentKey key{e.anBase, e.inscricao, e.prefixo};

  test::ScriptedInteraction ui;
  ui::EntryServices services;
  services.db = session->db();
  services.ui = &ui;
  services.catalogue = &session->catalogue();
  services.reference = reference.get();
  // The help, pick and dialog hooks are stubs, so no screen can block the timed loops; exec
  // reports every dialog as rejected.
  services.showHelp = [](int, QWidget*) {};
  services.pick = [](ui::LookupKind, QLineEdit*, QWidget*) {};
  services.exec = [](QDialog&) { return int(QDialog::Rejected); };
  declaration::link::LinkWarnings warnings;

  // Links spread over the establishment.
  std::vector<declaration::CurrentLink> chosen;
  // These are row offsets in rowid order: with 100,000 links they are 14285, 50000, 99997, 11 and
  // 33333. An offset past the last row returns nothing and is skipped, so small counts time fewer
  // links.
  for (int i : {links / 7, links / 2, links - 3, 11, links / 3}) {
    QSqlQuery l = store::run(session->db(),
                             QStringLiteral("select CoPisPasepEmpregado, DaAdmissaoEmpregado, NoEmpregado from BD8Vinc "
                                            "order by rowid limit 1 offset ?"),
                             {qint64(i)});
    if (l.next()) chosen.push_back({l.value(0).toString(), l.value(1).toString(), l.value(2).toString()});
  }
  std::vector<double> opening;
  for (int run = 0; run < 3; ++run) {
    for (const auto& link : chosen) {
      QElapsedTimer o;
      o.start();
      entry::link::LinkForm form(services, e, link, warnings);
      form.show();
      // Processing events inside the timed span makes the first layout and paint part of each
      // opening.
      QCoreApplication::processEvents();
      opening.push_back(o.nsecsElapsed() / 1e6);
      // The form is expected to report mode "A" once it has found the link; any other mode is
      // printed as a miss but still counted in the median.
      if (form.mode() != u"A") out << "link not found: " << link.pis << "\n";
    }
  }
  out << "open a link in the form: median " << median(opening) << " ms over " << opening.size() << " openings\n";

  std::vector<double> filtering;
  std::vector<double> screen;
  const QStringList prefixes{QStringLiteral("MARIA"), QStringLiteral("JO"), QStringLiteral("A"),
                             QStringLiteral("PEDRO S"), QStringLiteral("ZZ")};
  for (int run = 0; run < 3; ++run) {
    for (const QString& p : prefixes) {
      QElapsedTimer f;
      f.start();
      declaration::link::LinkFilter filter;
      filter.key = key;
      filter.nome = p;
      declaration::link::LinkWindow window(session->db(), filter);
      if (window.count() > 0) (void)window.at(0);
      // Reads the first window of up to 30 rows. The LinkWindow is built inside the timer, so the
      // time includes computing count().
      for (int r = 0; r < std::min(window.count(), 30); ++r) (void)window.at(r);
      filtering.push_back(f.nsecsElapsed() / 1e6);
    }
  }
  out << "filter by name start (count + first screen): median " << median(filtering) << " ms\n";

  entry::link::LinkList list(services, e, warnings);
  list.show();
  QCoreApplication::processEvents();
  for (int run = 0; run < 3; ++run) {
    for (const QString& p : prefixes) {
      // The box is cleared before the timer starts, so only setting the prefix, the rebuild and
      // the repaint are timed.
      list.nomeBox()->clear();
      QElapsedTimer s;
      s.start();
      list.nomeBox()->setText(p);
      list.rebuild();
      QCoreApplication::processEvents();
      screen.push_back(s.nsecsElapsed() / 1e6);
    }
  }
  out << "link list screen narrowed by name start and repainted: median " << median(screen) << " ms\n";
  return 0;
}
