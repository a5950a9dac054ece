// The link list: its filters (PIS start, name start with wildcards taken literally, letter
// buttons), the link without PIS removed through "&Exibir", the row position kept across the
// link form, the PIS handed back by the form, and the way back to the establishment list.
#include "entry/entryfixture.h"
#include "entry/link/linkform.h"
#include "entry/link/linklist.h"
#include "entry/link/pessoaispage.h"

#include <QPushButton>
#include <QTableView>
#include <QToolButton>

using namespace paveno;
using namespace paveno::entry;
using namespace paveno::entry::link;
using paveno::test::EntryFixture;
using paveno::test::settle;

namespace {

const store::EstablishmentKey kKey{"2008", test::kCnpj, "00"};

// Builds the establishment every list here is opened for. Base year "2008", the fixture's CNPJ and
// prefix "00" are the key fields. Type "1" is the type that the new-declaration tests use for a
// CNPJ.
declaration::CurrentEstablishment establishment() {
  declaration::CurrentEstablishment e;
  e.anBase = QStringLiteral("2008");
  e.inscricao = test::kCnpj;
  e.prefixo = QStringLiteral("00");
  e.razao = QStringLiteral("COMERCIO DE TESTES LTDA");
  e.tipoInscricao = QStringLiteral("1");
  return e;
}

}  // namespace

// Each slot gets a fresh fixture from init and loses it in cleanup, so links that one test adds or
// deletes never reach the next. fx_ holds the database session, the queued answers to questions
// and the record of shown messages.
class TstLinkList : public QObject {
  Q_OBJECT
 private slots:
  void init();
  void cleanup();
  void filters_data();
  void filters();
  void linkWithoutPisDeleted();
  void linkWithoutPisPutRightElsewhere();
  void searchBoxesReachedBothWays();
  void positionKeptAcrossTheForm();
  void pisHandedBackByTheForm();
  void lastLinkDeletedLeavesTheList();
  void screenshot();

 private:
  void addLink(const QString& pis, const QString& nome);
  std::unique_ptr<LinkList> open();
  std::unique_ptr<EntryFixture> fx_;
  // Kept in the test object rather than in a slot, so it outlasts every list that open() builds
  // from it.
  declaration::link::LinkWarnings warnings_;
};

// Seeds eight links: three "ANA" names with valid PIS numbers, and five names whose PIS all begin
// with 1900000000. "100% SILVA" is among the five, so the filter rows have names that match and
// names that must not.
void TstLinkList::init() {
  fx_ = std::make_unique<EntryFixture>();
  fx_->addEstablishment(test::estabelecimentoLimpo());
  for (int i = 1; i <= 3; ++i) addLink(test::pisValido(i), QStringLiteral("ANA %1").arg(i));
  addLink(QStringLiteral("19000000001"), QStringLiteral("EDUARDO"));
  addLink(QStringLiteral("19000000002"), QStringLiteral("FABIO"));
  addLink(QStringLiteral("19000000003"), QStringLiteral("XAVIER"));
  addLink(QStringLiteral("19000000004"), QStringLiteral("YARA"));
  addLink(QStringLiteral("19000000005"), QStringLiteral("100% SILVA"));
}

void TstLinkList::cleanup() { fx_.reset(); }

// Writes one BD8Vinc row straight to the database from the clean link template, with only the PIS
// and the name replaced. A list reads its rows when opened, so every addLink a test needs must
// come before open().
void TstLinkList::addLink(const QString& pis, const QString& nome) {
  test::insere(fx_->session->db(), store::bd8Vinc(),
               test::com(test::vinculoLimpo(), {{"CoPisPasepEmpregado", pis}, {"NoEmpregado", nome}}));
}

// Returns null when the list cannot be shown active, so each caller must QVERIFY the pointer
// before touching it. settle() runs before returning, so tests start from the list as first
// loaded.
std::unique_ptr<LinkList> TstLinkList::open() {
  auto l = std::make_unique<LinkList>(fx_->services(), establishment(), warnings_);
  if (!test::showActive(l.get())) return nullptr;
  settle();
  return l;
}

// Each row sets at most one of pis, nome and letter. filters() tries letter first, then pis, then
// nome, so a row with two of them set would test only the first one.
void TstLinkList::filters_data() {
  QTest::addColumn<QString>("pis");
  QTest::addColumn<QString>("nome");
  QTest::addColumn<QString>("letter");
  QTest::addColumn<QStringList>("names");
  QTest::newRow("all") << ""
                       << ""
                       << ""
                       << QStringList{"ANA 1", "ANA 2", "ANA 3", "EDUARDO", "FABIO", "XAVIER", "YARA", "100% SILVA"};
  QTest::newRow("PIS start") << "1900000000"
                             << ""
                             << "" << QStringList{"EDUARDO", "FABIO", "XAVIER", "YARA", "100% SILVA"};
  QTest::newRow("name start") << ""
                              << "AN"
                              << "" << QStringList{"ANA 1", "ANA 2", "ANA 3"};
  // As a wildcard, "1%" would match "100% SILVA". An empty result shows that the percent sign is
  // taken as a plain character.
  QTest::newRow("percent is no wildcard") << ""
                                          << "1%"
                                          << "" << QStringList{};
  // Taken literally, "100%" is a true prefix of "100% SILVA" and of no other name, so exactly that
  // row remains.
  QTest::newRow("percent typed") << ""
                                 << "100%"
                                 << "" << QStringList{"100% SILVA"};
  // The "EF" button keeps names that begin with E or F, which is EDUARDO and FABIO. XAVIER and
  // YARA are left out.
  QTest::newRow("EF") << ""
                      << ""
                      << "EF" << QStringList{"EDUARDO", "FABIO"};
  QTest::newRow("X") << ""
                     << ""
                     << "X" << QStringList{"XAVIER"};
}

void TstLinkList::filters() {
  QFETCH(QString, pis);
  QFETCH(QString, nome);
  QFETCH(QString, letter);
  QFETCH(QStringList, names);
  auto l = open();
  QVERIFY(l);
  // The list opens with the focus in the PIS box. The name case below moves the focus itself
  // before it types.
  QCOMPARE(QApplication::focusWidget(), l->pisBox());
  if (!letter.isEmpty()) {
    l->letter(letter);
  } else if (!pis.isEmpty()) {
    QTest::keyClicks(l->pisBox(), pis);
  } else if (!nome.isEmpty()) {
    l->nomeBox()->setFocus();
    QTest::keyClicks(l->nomeBox(), nome);
  }
  QStringList listed;
  // Both sides are sorted, so the check ignores the order in which the list shows its rows.
  for (int i = 0; i < l->rows(); ++i) listed << l->rowAt(i).nome;
  listed.sort();
  names.sort();
  QCOMPARE(listed, names);
}

// Tab from the PIS box must land in the name box, and Shift+Backtab must come back, so the two
// boxes stay next to each other in the tab order.
void TstLinkList::searchBoxesReachedBothWays() {
  auto l = open();
  QVERIFY(l);
  QCOMPARE(QApplication::focusWidget(), l->pisBox());
  QTest::keyClick(l->pisBox(), Qt::Key_Tab);
  test::settle();
  QCOMPARE(QApplication::focusWidget(), l->nomeBox());
  QTest::keyClick(l->nomeBox(), Qt::Key_Backtab, Qt::ShiftModifier);
  test::settle();
  QCOMPARE(QApplication::focusWidget(), l->pisBox());
}

// A PIS of eleven spaces counts as having no PIS. "&Exibir" on such a row asks to delete it
// instead of opening it. The queued Yes removes the row from the grid and from BD8Vinc.
void TstLinkList::linkWithoutPisDeleted() {
  addLink(QString(11, QLatin1Char(' ')), QStringLiteral("SEM PIS"));  // imported from elsewhere
  auto l = open();
  QVERIFY(l);
  l->letter(QStringLiteral("S"));
  QCOMPARE(l->rows(), 1);
  fx_->ui.answers << app::kMrYes;
  l->exibirButton()->click();
  QCOMPARE(fx_->ui.shown.last().second, QStringLiteral("Este empregado deve ser excluído. Deseja excluir ?"));
  QVERIFY(fx_->ui.lastQuestionNoDefault);
  QCOMPARE(l->rows(), 0);
  QCOMPARE(fx_->count(QStringLiteral("select count(*) from BD8Vinc where NoEmpregado = 'SEM PIS'")), 0);
}

// Another seat puts the PIS in while the question is on screen: the row is no longer one to
// delete, and the person is told it changed.
void TstLinkList::linkWithoutPisPutRightElsewhere() {
  addLink(QString(11, QLatin1Char(' ')), QStringLiteral("SEM PIS"));
  auto l = open();
  QVERIFY(l);
  l->letter(QStringLiteral("S"));
  fx_->ui.answers << app::kMrYes;
  // Runs while a message is on screen, but acts only on the delete question. It sets a PIS and
  // raises NuVersao for the row, so the row has changed by the time Yes comes back.
  fx_->ui.whileShown = [this](const QString& text) {
    if (!text.startsWith(u"Este empregado deve ser excluído")) return;
    store::run(fx_->session->db(), QStringLiteral("update BD8Vinc set CoPisPasepEmpregado = '12000000063', "
                                                  "NuVersao = NuVersao + 1 where NoEmpregado = 'SEM PIS'"));
  };
  l->exibirButton()->click();
  // Cleared right after the click, so no later message in this slot runs the update again.
  fx_->ui.whileShown = nullptr;
  QCOMPARE(fx_->ui.shown.last().second, store::changedElsewhereText());
  // The row is still there after the Yes, because it now has its PIS.
  QCOMPARE(fx_->count(QStringLiteral("select count(*) from BD8Vinc where NoEmpregado = 'SEM PIS'")), 1);
}

void TstLinkList::positionKeptAcrossTheForm() {
  auto l = open();
  QVERIFY(l);
  QStringList opened;
  // The form is shown, its name recorded and then cancelled. The queued Yes answers the
  // leave-without-saving question that Cancel raises.
  fx_->onExec = [&](QDialog& d) {
    if (auto* f = qobject_cast<LinkForm*>(&d)) {
      test::showActive(f);
      settle();
      opened << f->pessoais()->nome->text();
      f->cancelButton()->click();
      return f->result();
    }
    // Any other dialog opened during the click is refused.
    return int(QDialog::Rejected);
  };
  l->grid()->selectRow(4);
  fx_->ui.answers << app::kMrYes;  // leave without saving
  l->exibirButton()->click();
  // The name is read from row 4 after the form closed, so a match also shows that the rows kept
  // their order across the round trip.
  QCOMPARE(opened, QStringList{l->rowAt(4).nome});
  // The current row is still 4 after the form closes, and the list stays on screen.
  QCOMPARE(l->grid()->currentIndex().row(), 4);
  QVERIFY(l->isVisible());
}

void TstLinkList::pisHandedBackByTheForm() {
  auto l = open();
  QVERIFY(l);
  // New opens an empty form. Typing the second valid PIS, which belongs to "ANA 2", and tabbing
  // out raises the question about the stored link.
  fx_->onExec = [&](QDialog& d) {
    if (auto* f = qobject_cast<LinkForm*>(&d)) {
      test::showActive(f);
      settle();
      fx_->ui.answers << app::kMrNo;  // 1050: do not take the stored link's data
      test::typeInto(f->pessoais()->pis, test::pisValido(2));
      QTest::keyClick(f->pessoais()->pis, Qt::Key_Tab);
      settle();
      return f->result();
    }
    return int(QDialog::Rejected);
  };
  l->novoButton()->click();
  // After the form closes, its PIS is in the list's PIS box, which filters the list down to the
  // single matching link.
  QCOMPARE(l->pisBox()->text(), test::pisValido(2));
  QCOMPARE(l->rows(), 1);
}

void TstLinkList::lastLinkDeletedLeavesTheList() {
  // Only ANA 1 is left, so deleting it through the form leaves the establishment with no links.
  store::run(fx_->session->db(), QStringLiteral("delete from BD8Vinc where NoEmpregado <> 'ANA 1'"));
  auto l = open();
  QVERIFY(l);
  fx_->onExec = [&](QDialog& d) {
    if (auto* f = qobject_cast<LinkForm*>(&d)) {
      test::showActive(f);
      settle();
      // Yes answers the delete confirmation that the Excluir button raises.
      fx_->ui.answers << app::kMrYes;
      f->excluirButton()->click();
      return f->result();
    }
    return int(QDialog::Rejected);
  };
  l->grid()->selectRow(0);
  l->exibirButton()->click();
  // With no link left, the list closes with the outcome EstablishmentList and is hidden.
  QCOMPARE(l->outcome(), LinkList::Outcome::EstablishmentList);
  QVERIFY(!l->isVisible());
}

// Saves an image of the list as first opened, with all eight seeded links.
void TstLinkList::screenshot() {
  auto l = open();
  QVERIFY(l);
  QVERIFY(test::saveScreenshot(l.get(), QStringLiteral("linklist")));
}

QTEST_MAIN(TstLinkList)
#include "tst_linklist.moc"
