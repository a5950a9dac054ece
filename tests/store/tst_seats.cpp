// Eight seats of an office keying links into the same establishments at once, each a process of
// its own (paveno_seatworker) on the test server: afterwards no save was lost, every counter is
// the count of the links under it, and every refusal a seat met is one of the program's clear
// texts. Skipped when no test server was started.
#include "declaration/linksave.h"
#include "store/database.h"
#include "store/office.h"
#include "store/record.h"
#include "support/cleandeclaration.h"
#include "support/engines.h"

#include <QHash>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QTest>

using namespace paveno;

class TstSeats : public QObject {
  Q_OBJECT
 private slots:
  void eightSeatsKeyingLinks();
};

void TstSeats::eightSeatsKeyingLinks() {
  PAVENO_ENGINE_CONNECTION(c, store::Engine::Server);
  const QSqlDatabase db = c.db();
  const QStringList inscricoes{QStringLiteral("11222333000181"), QStringLiteral("11222333000262"),
                               QStringLiteral("99887766000105")};
  for (const QString& inscricao : inscricoes) {
    test::insere(db, store::bd8Emp(),
                 test::com(test::estabelecimentoLimpo(), {{"CoCgcCeiEstabelecimento", inscricao}}));
    for (int n = 1; n <= 3; ++n) {
      store::Record r(store::bd8Vinc());
      const test::Campos campos = test::com(test::vinculoLimpo(n), {{"CoCgcCeiEstabelecimento", inscricao}});
      for (auto it = campos.cbegin(); it != campos.cend(); ++it) r.setByName(it.key(), it.value());
      QCOMPARE(declaration::link::saveLink(db, r, 0).outcome, declaration::link::SaveOutcome::Saved);
    }
  }
  const int before = 9;

  constexpr int kSeats = 8;
  constexpr int kRounds = 60;
  std::vector<std::unique_ptr<QProcess>> seats;
  for (int s = 1; s <= kSeats; ++s) {
    auto p = std::make_unique<QProcess>();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("PAVENO_POSTO"), QStringLiteral("posto %1").arg(s));
    p->setProcessEnvironment(env);
    p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p->start(QStringLiteral(PAVENO_SEATWORKER), {c.conninfo(), QString::number(s), QString::number(kRounds)});
    QVERIFY2(p->waitForStarted(), qPrintable(p->errorString()));
    seats.push_back(std::move(p));
  }

  int inserts = 0;
  int refusals = 0;
  int changed = 0;
  int saves = 0;
  QHash<qlonglong, int> edits;
  // "outro posto" names a seat that had taken the establishment but had not yet written its name
  // when the refused seat stopped waiting for it.
  const QRegularExpression inUse(QStringLiteral("em uso por (posto \\d|outro posto) desde \\d\\d:\\d\\d"));
  for (auto& p : seats) {
    QVERIFY(p->waitForFinished(-1));
    QCOMPARE(p->exitStatus(), QProcess::NormalExit);
    const QStringList lines =
        QString::fromUtf8(p->readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const QString& line : lines) {
      QVERIFY2(!line.startsWith(QLatin1String("ERROR")), qPrintable(line));
      if (line.startsWith(QLatin1String("INSERT "))) {
        ++inserts;
      } else if (line.startsWith(QLatin1String("EDIT "))) {
        ++edits[line.mid(5).toLongLong()];
        ++saves;
      } else if (line.startsWith(QLatin1String("REFUSED "))) {
        ++refusals;
        QVERIFY2(inUse.match(line).hasMatch(), qPrintable(line));
      } else if (line.startsWith(QLatin1String("CHANGED "))) {
        ++changed;
        QCOMPARE(line.mid(8), store::changedElsewhereText());
      } else {
        QFAIL(qPrintable(QStringLiteral("unexpected line: ") + line));
      }
    }
    QCOMPARE(p->exitCode(), 0);
  }
  qInfo("%d inserts, %d edits of %d links, %d refused as held, %d refused as changed", inserts, saves,
        int(edits.size()), refusals, changed);

  // No insert lost, and every counter the count of its links.
  QSqlQuery total = store::run(db, QStringLiteral("select count(*) from BD8Vinc"));
  QVERIFY(total.next());
  QCOMPARE(total.value(0).toInt(), before + inserts);
  QSqlQuery counters = store::run(
      db, QStringLiteral("select e.CoCgcCeiEstabelecimento, e.NuVinculosEstabelecimento, e.NuEstrangeirosEstabelec, "
                         "(select count(*) from BD8Vinc v where v.AnBase = e.AnBase and v.CoCgcCeiEstabelecimento = "
                         "e.CoCgcCeiEstabelecimento and v.NuPrefixoEstabelecimento = e.NuPrefixoEstabelecimento), "
                         "(select count(*) from BD8Vinc v where v.AnBase = e.AnBase and v.CoCgcCeiEstabelecimento = "
                         "e.CoCgcCeiEstabelecimento and v.NuPrefixoEstabelecimento = e.NuPrefixoEstabelecimento and "
                         "v.CoNacionalidade <> '10') from BD8Emp e"));
  while (counters.next()) {
    QCOMPARE(counters.value(1).toString().toInt(), counters.value(3).toInt());
    QCOMPARE(counters.value(2).toString().toInt(), counters.value(4).toInt());
  }
  // No edit lost: each save that a seat was told succeeded raised its row's version once, so
  // two saves from the same reading never both passed.
  QSqlQuery versions = store::run(db, QStringLiteral("select rowid, NuVersao from BD8Vinc"));
  while (versions.next()) {
    QCOMPARE(versions.value(1).toInt(), edits.value(versions.value(0).toLongLong()));
  }
}

QTEST_GUILESS_MAIN(TstSeats)
#include "tst_seats.moc"
