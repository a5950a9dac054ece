// One seat of the eight-seat test (tst_seats): a process of its own that keys links into the
// office server's establishments the way the screens do, and prints each outcome on a line of
// its own for the test to check against what the server holds at the end.
//
//   paveno_seatworker CONNINFO SEAT ROUNDS
//
// Lines: "INSERT <inscription> <prefix>", "EDIT <rowid>", "REFUSED <text>", "CHANGED <text>",
// "ERROR <text>" (any other failure).
//
// One change of many rows, as the batch wizards make it (for scripts/server-soak.sh, which kills
// the server under it): every link of the base year 2008 establishment given a new link type, or
// moved to a new establishment of the same prefix. Prints "DONE <links>" when it committed.
//
//   paveno_seatworker CONNINFO type INSCRIPTION PREFIX CODE
//   paveno_seatworker CONNINFO transfer INSCRIPTION PREFIX NEW_INSCRIPTION
#include "base/interaction.h"
#include "declaration/linkbatch.h"
#include "declaration/linksave.h"
#include "store/database.h"
#include "store/establishments.h"
#include "store/office.h"
#include "store/seathold.h"

#include <QCoreApplication>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <QThread>

#include <cstdio>

using namespace paveno;

namespace {

void say(const QString& line) {
  std::fputs(qPrintable(line + QLatin1Char('\n')), stdout);
  std::fflush(stdout);
}

store::Record newLink(const store::EstablishmentKey& key, int seat, int round) {
  store::Record r(store::bd8Vinc());
  r.set(store::vinc::AnBase, key.anBase);
  r.set(store::vinc::CoCgcCeiEstabelecimento, key.inscricao);
  r.set(store::vinc::NuPrefixoEstabelecimento, key.prefixo);
  // A PIS of this seat and round alone: every insert is a new worker.
  r.set(store::vinc::CoPisPasepEmpregado,
        QStringLiteral("9%1%2").arg(seat, 2, 10, QLatin1Char('0')).arg(round, 8, 10, QLatin1Char('0')));
  r.set(store::vinc::DaAdmissaoEmpregado, QStringLiteral("01022005"));
  r.set(store::vinc::NoEmpregado, QStringLiteral("POSTO %1 RODADA %2").arg(seat).arg(round));
  r.set(store::vinc::CoNacionalidade, round % 3 == 0 ? QStringLiteral("20") : QStringLiteral("10"));
  return r;
}

// Reads a random link of the establishment as the link form does, waits a little (a person
// typing), and saves it with a new name.
void editLink(const QSqlDatabase& db, const store::EstablishmentKey& key, int seat, int round,
              QRandomGenerator& random) {
  const std::vector<qlonglong> rowids = store::linkRowids(db, key);
  if (rowids.empty()) return;
  const qlonglong rowid = rowids[size_t(random.bounded(int(rowids.size())))];
  QSqlQuery q = store::run(db,
                           QStringLiteral("select CoPisPasepEmpregado, DaAdmissaoEmpregado, NoEmpregado from "
                                          "BD8Vinc where rowid = ?"),
                           {rowid});
  if (!q.next()) return;  // deleted meanwhile
  auto link = declaration::link::findLink(db, key, q.value(0).toString(), q.value(1).toString(), q.value(2).toString());
  if (!link) return;
  QThread::msleep(random.bounded(5));
  link->row.set(store::vinc::NoMunicipioTrabalho,
                QStringLiteral("P%1R%2").arg(seat).arg(round).left(store::vinc::NoMunicipioTrabalho.width));
  const auto result = declaration::link::saveLink(db, link->row, link->rowid);
  if (result.outcome == declaration::link::SaveOutcome::Saved) say(QStringLiteral("EDIT %1").arg(link->rowid));
  if (result.outcome == declaration::link::SaveOutcome::ChangedElsewhere) {
    say(QStringLiteral("CHANGED ") + store::changedElsewhereText());
  }
}

int batchChange(const QStringList& args) {
  QSqlDatabase db = store::openServer(args[1], QStringLiteral("seat"));
  const store::EstablishmentKey key{QStringLiteral("2008"), args[3], args[4]};
  app::SilentInteraction ui;
  declaration::BatchResult result;
  if (args[2] == u"type") {
    result = declaration::changeLinkType(db, key, args[5], ui);
  } else {
    result = declaration::transferLinks(db, key, declaration::batchLinks(db, key, declaration::BatchOrder::ByPis),
                                        {args[5], args[4], QStringLiteral("1")}, ui);
  }
  db = QSqlDatabase();
  store::closeDatabase(QStringLiteral("seat"));
  if (result.outcome != declaration::BatchOutcome::Done) {
    say(QStringLiteral("ERROR refused ") + result.codigo);
    return 1;
  }
  say(QStringLiteral("DONE %1").arg(result.links));
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList args = app.arguments();
  if (args.size() == 6 && (args[2] == u"type" || args[2] == u"transfer")) {
    try {
      return batchChange(args);
    } catch (const std::exception& e) {
      say(QStringLiteral("ERROR ") + QString::fromUtf8(e.what()).simplified());
      return 1;
    }
  }
  if (args.size() != 4) {
    say(QStringLiteral("ERROR usage: paveno_seatworker CONNINFO SEAT ROUNDS"));
    return 2;
  }
  const int seat = args[2].toInt();
  const int rounds = args[3].toInt();
  QRandomGenerator random(quint32(seat) * 7919u + 1u);
  try {
    QSqlDatabase db = store::openServer(args[1], QStringLiteral("seat"));
    const std::vector<store::EstablishmentKey> keys = store::establishmentKeys(db, QStringLiteral("2008"));
    for (int round = 0; round < rounds; ++round) {
      const store::EstablishmentKey& key = keys[size_t(random.bounded(int(keys.size())))];
      switch (random.bounded(4)) {
        case 0: {  // the link form: the establishment held while the link is keyed
          store::EstablishmentHold hold(db, key);
          if (!hold.held()) {
            say(QStringLiteral("REFUSED ") + store::inUseText(*hold.holder()));
            break;
          }
          QThread::msleep(random.bounded(5));
          if (declaration::link::saveLink(db, newLink(key, seat, round), 0).outcome ==
              declaration::link::SaveOutcome::Saved) {
            say(QStringLiteral("INSERT %1 %2").arg(key.inscricao, key.prefixo));
          }
          break;
        }
        case 1: {  // a batch change: refused while another seat holds the establishment
          try {
            store::EstablishmentHolds holds(db);
            holds.take(key);
            editLink(db, key, seat, round, random);
          } catch (const store::EstablishmentInUse& e) {
            say(QStringLiteral("REFUSED ") + e.message());
          }
          break;
        }
        case 2:  // a save that did not hold (a form opened before its hold, an older seat)
          if (declaration::link::saveLink(db, newLink(key, seat, round), 0).outcome ==
              declaration::link::SaveOutcome::Saved) {
            say(QStringLiteral("INSERT %1 %2").arg(key.inscricao, key.prefixo));
          }
          break;
        default:
          editLink(db, key, seat, round, random);
          break;
      }
    }
    db = QSqlDatabase();
    store::closeDatabase(QStringLiteral("seat"));
  } catch (const std::exception& e) {
    say(QStringLiteral("ERROR ") + QString::fromUtf8(e.what()).simplified());
    return 1;
  }
  return 0;
}
