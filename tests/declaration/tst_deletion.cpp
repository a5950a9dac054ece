// Deleting a declaration: the establishment and its links go together or not at all, with the
// person's Cancel and the in-use marker.
#include "declaration/deletion.h"
#include "store/database.h"
#include "support/cleandeclaration.h"
#include "support/scriptedinteraction.h"

#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

using namespace paveno;
using namespace paveno::test;

class TstDeletion : public QObject {
  Q_OBJECT
 private slots:
  void deletes_data();
  void deletes();
};

void TstDeletion::deletes_data() {
  QTest::addColumn<int>("cancelAfter");  // progress calls before Cancel is pressed; -1 never
  QTest::addColumn<QString>("answer");   // to "interrupt?"
  QTest::addColumn<bool>("deleted");
  QTest::newRow("no cancel") << -1 << QString() << true;
  QTest::newRow("cancel, go on") << 2 << app::kMrNo << true;
  QTest::newRow("cancel, interrupt") << 2 << app::kMrYes << false;
}

void TstDeletion::deletes() {
  QFETCH(int, cancelAfter);
  QFETCH(QString, answer);
  QFETCH(bool, deleted);
  QTemporaryDir tmp;
  QVERIFY(tmp.isValid());
  const QString connection = QStringLiteral("tst_deletion");
  {
    QSqlDatabase db = store::openDatabase(makeDataDir(tmp.path()) + QStringLiteral("/paveno.db"), connection, false);
    insere(db, store::bd8Emp(), estabelecimentoLimpo());
    for (int n = 1; n <= 3; ++n) insere(db, store::bd8Vinc(), vinculoLimpo(n));
    // A link of another establishment of the same inscription stays whatever happens.
    insere(db, store::bd8Vinc(), com(vinculoLimpo(9), {{"NuPrefixoEstabelecimento", "01"}}));

    ScriptedInteraction ui;
    ui.cancelAfterProgress = cancelAfter;
    if (!answer.isEmpty()) ui.answers << answer;
    const store::EstablishmentKey key{QStringLiteral("2008"), kCnpj, kPrefixo};
    const declaration::DeletionResult r = declaration::deleteDeclaration(db, key, ui);

    QCOMPARE(r.outcome, deleted ? declaration::DeletionOutcome::Deleted : declaration::DeletionOutcome::Interrupted);
    QCOMPARE(r.links, deleted ? 3 : 0);
    QCOMPARE(ui.lastTotal, qint64(4));  // one step per link and one for the row
    QCOMPARE(store::countLinks(db, key), deleted ? 0 : 3);
    QCOMPARE(store::countLinks(db, {QStringLiteral("2008"), kCnpj, QStringLiteral("01")}), 1);
    const std::optional<store::Record> row = store::findEstablishment(db, key);
    QCOMPARE(row.has_value(), !deleted);
    if (row) QCOMPARE(row->value(store::emp::InOpcaoAberta), QString());  // an interruption leaves no marker
  }
  store::closeDatabase(connection);
}

QTEST_GUILESS_MAIN(TstDeletion)
#include "tst_deletion.moc"
