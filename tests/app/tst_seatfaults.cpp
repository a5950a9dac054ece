// The desktop's screens beside other seats of an office and a server that goes away, made to
// happen against a throwaway PostgreSQL cluster of this test's own (scripts/pg-test-cluster.sh):
// another seat's hold met by every command that can meet it, the server cutting this seat off
// and restarting under a form with typed values, in-use marks of live and dead seats, the start
// with the server down, and seat names with accents.
#include "analysis/filescreenfixture.h"
#include "app/screens/officescreen.h"
#include "app/seatevents.h"
#include "app/upkeep.h"
#include "backup/backup.h"
#include "backup/screens/backupscreens.h"
#include "consistency/engine.h"
#include "consistency/findingchecks.h"
#include "entry/deletiondialog.h"
#include "entry/entryfixture.h"
#include "entry/establishment/establishmentform.h"
#include "entry/establishmentlist.h"
#include "entry/link/linkform.h"
#include "entry/link/linklist.h"
#include "entry/link/pessoaispage.h"
#include "entry/wizards/batchdeletion.h"
#include "entry/wizards/batchlinktype.h"
#include "entry/wizards/batchtransfer.h"
#include "import/screens/importwizard.h"
#include "store/office.h"
#include "store/seathold.h"
#include "support/engines.h"

#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTableWidget>

#include <unistd.h>

using namespace paveno;
using namespace paveno::entry;
using paveno::entry::link::LinkForm;
using namespace paveno::test;

namespace {

const store::EstablishmentKey kLoja{QStringLiteral("2008"), kCnpj, kPrefixo};

declaration::CurrentEstablishment loja() {
  declaration::CurrentEstablishment e;
  e.anBase = kLoja.anBase;
  e.inscricao = kLoja.inscricao;
  e.prefixo = kLoja.prefixo;
  e.razao = QStringLiteral("COMERCIO DE TESTES LTDA");
  e.tipoInscricao = QStringLiteral("1");
  return e;
}

// pg_ctl on the test's own cluster; false (with the reason in `why`) when it failed.
bool serverControl(const QString& action, QString* why = nullptr) {
  const QString ctl = qEnvironmentVariable("PAVENO_TEST_PG_CTL");
  QProcess p;
  p.start(QStringLiteral("sh"), {QStringLiteral("-c"), ctl + QLatin1Char(' ') + action});
  const bool ok = p.waitForFinished(120000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
  if (!ok && why) *why = QString::fromLocal8Bit(p.readAllStandardError() + p.readAllStandardOutput());
  return ok;
}

// The office database of a data folder, as a second seat opens it under a name of its own.
class OtherSeat {
 public:
  OtherSeat(const QString& dataDir, const QString& name) {
    static int n = 0;
    connection_ = QStringLiteral("outro_posto_%1").arg(++n);
    const QByteArray before = qgetenv("PAVENO_POSTO");
    qputenv("PAVENO_POSTO", name.toUtf8());
    db_ = store::openServer(*store::recordedOffice(dataDir), connection_);
    holdName_ = name;
    qputenv("PAVENO_POSTO", before);
  }
  ~OtherSeat() {
    holds_.clear();
    db_ = QSqlDatabase();
    store::closeDatabase(connection_);
  }
  QSqlDatabase db() const { return db_; }
  void hold(const store::EstablishmentKey& key) {
    const QByteArray before = qgetenv("PAVENO_POSTO");
    qputenv("PAVENO_POSTO", holdName_.toUtf8());
    holds_.push_back(std::make_unique<store::EstablishmentHold>(db_, key));
    qputenv("PAVENO_POSTO", before);
  }
  // The seat ends without a word, as a crashed program does: the server drops its session.
  void die() {
    holds_.clear();
    db_ = QSqlDatabase();
    store::closeDatabase(connection_);
  }

 private:
  QString connection_;
  QString holdName_;
  QSqlDatabase db_;
  std::vector<std::unique_ptr<store::EstablishmentHold>> holds_;
};

// The server ends this seat's session from its own side (what an administrator or a network
// appliance does), through another connection.
void cutFromTheServer(const QSqlDatabase& seat, const QSqlDatabase& other) {
  QSqlQuery q = store::run(seat, QStringLiteral("select pg_backend_pid()"));
  q.next();
  const int pid = q.value(0).toInt();
  q.finish();
  store::run(other, QStringLiteral("select pg_terminate_backend(?)"), {pid});
  // The server ends the session after answering: until its process is gone it still holds the
  // seat's locks, and another seat taking the establishment in that moment would find it held.
  for (int i = 0; i < 500; ++i) {
    QSqlQuery alive = store::run(other, QStringLiteral("select count(*) from pg_stat_activity where pid = ?"), {pid});
    if (alive.next() && alive.value(0).toInt() == 0) return;
    QTest::qWait(10);
  }
  QFAIL("the server did not end the seat's session");
}

// The declaration as the seats read it: every link's name and version and every counter.
QStringList fingerprint(const QSqlDatabase& db) {
  QStringList rows;
  QSqlQuery q = store::run(db, QStringLiteral("select CoPisPasepEmpregado, NoEmpregado, CoVinculo, NuVersao from "
                                              "BD8Vinc order by CoPisPasepEmpregado"));
  while (q.next())
    rows << q.value(0).toString() + q.value(1).toString() + q.value(2).toString() + q.value(3).toString();
  QSqlQuery e = store::run(db, QStringLiteral("select CoCgcCeiEstabelecimento, NuPrefixoEstabelecimento, "
                                              "NuVinculosEstabelecimento, InOpcaoAberta from BD8Emp order by 1, 2"));
  while (e.next())
    rows << e.value(0).toString() + e.value(1).toString() + e.value(2).toString() + e.value(3).toString();
  return rows;
}

bool anyShown(const ScriptedInteraction& ui, const QString& part) {
  for (const auto& [kind, text] : ui.shown) {
    if (text.contains(part)) return true;
  }
  return false;
}

}  // namespace

class TstSeatFaults : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase();
  void init();
  void cleanup();
  void anotherSeatsHoldKeepsTheScreenUp_data();
  void anotherSeatsHoldKeepsTheScreenUp();
  void wizardsRefuseAHeldEstablishmentAtTheChoice();
  void lostConnectionKeepsTheTypingAndSaves_data();
  void lostConnectionKeepsTheTypingAndSaves();
  void serverAwayKeepsTheFormAndTriesAgain();
  void whatChangedWhileAwayRefusesTheSave_data();
  void whatChangedWhileAwayRefusesTheSave();
  void idleSeatTakesItsHoldsBack();
  void heldEstablishmentIsOnlyShown();
  void liveMarksAreInUseDeadOnesInterrupted();
  void startWithTheServerDownOffersAWayOut();
  void seatNamesKeepTheirAccents();
  void seatsOverTls();

 private:
  std::unique_ptr<LinkForm> openLink();
  std::unique_ptr<EntryFixture> fx_;
  declaration::link::LinkWarnings warnings_;
};

void TstSeatFaults::initTestCase() {
  if (!serverAbsence().isEmpty()) QSKIP(qPrintable(serverAbsence()));
  if (qEnvironmentVariableIsEmpty("PAVENO_TEST_PG_CTL")) QSKIP("no server of this test's own (pg-test-cluster.sh)");
  // Every data folder of the fixtures joins a database of its own on the server.
  qputenv(kTestEngineVariable, "server");
}

void TstSeatFaults::init() {
  fx_ = std::make_unique<EntryFixture>();
  fx_->addEstablishment(com(estabelecimentoLimpo(), {{"NuVinculosEstabelecimento", "000003"}}));
  for (int i = 1; i <= 3; ++i) insere(fx_->session->db(), store::bd8Vinc(), vinculoLimpo(i));
  warnings_ = {};
}

void TstSeatFaults::cleanup() { fx_.reset(); }

std::unique_ptr<LinkForm> TstSeatFaults::openLink() {
  declaration::CurrentLink link;
  link.pis = pisValido(1);
  link.admissao = QStringLiteral("01022005");
  auto f = std::make_unique<LinkForm>(fx_->services(), loja(), link, warnings_);
  if (!showActive(f.get())) return nullptr;
  settle();
  return f;
}

// Every command that can meet another seat's hold: the seat takes the hold after the screen
// offered the establishment, when the person concludes (the atomic refusal of the change itself).
void TstSeatFaults::anotherSeatsHoldKeepsTheScreenUp_data() {
  QTest::addColumn<QString>("command");
  for (const char* c : {"link type", "transfer", "multiple deletion", "declaration deletion", "import", "restore",
                        "establishment form", "link form"}) {
    QTest::newRow(c) << QString::fromLatin1(c);
  }
}

void TstSeatFaults::anotherSeatsHoldKeepsTheScreenUp() {
  QFETCH(QString, command);
  const QSqlDatabase db = fx_->session->db();
  OtherSeat ana(fx_->session->dataDir(), QStringLiteral("Ana (posto 1)"));
  QStringList before;
  QWidget* screen = nullptr;
  bool concluded = true;
  std::unique_ptr<QDialog> owner;
  // A wizard up to its establishment chosen; then, at the last step, another seat takes the hold
  // just before Concluir.
  const auto chosen = [&](auto* w) {
    owner.reset(w);
    return showActive(w) && w->next() && w->establishments()->choose(kCnpj, kPrefixo) && w->next();
  };
  const auto concludeHeld = [&](BatchWizard* w) {
    ana.hold(kLoja);
    before = fingerprint(db);
    concluded = w->next();
    screen = w;
  };
  if (command == u"link type") {
    auto* w = new BatchLinkTypeWizard(fx_->services());
    QVERIFY(chosen(w));
    w->chooseLinkType(QStringLiteral("10"));
    concludeHeld(w);
  } else if (command == u"transfer") {
    auto* w = new BatchTransferWizard(fx_->services());
    QVERIFY(chosen(w));
    w->todos()->click();
    QVERIFY(w->next());
    typeInto(w->destino(), kCnpj);
    leaveTo(w->prefixo());
    typeInto(w->prefixo(), QStringLiteral("07"));
    leaveTo(w->destino());
    concludeHeld(w);
  } else if (command == u"multiple deletion") {
    auto* w = new BatchDeletionWizard(fx_->services());
    QVERIFY(chosen(w));
    QVERIFY(w->next());
    w->links()->item(0)->setCheckState(Qt::Checked);
    QVERIFY(w->next());
    concludeHeld(w);
  } else if (command == u"restore") {
    const QString archive = fx_->tmp.filePath(QStringLiteral("copia.bkp"));
    ScriptedInteraction quiet;
    QCOMPARE(backup::gravarBackup(db, archive, quiet).outcome, backup::Outcome::Done);
    backup::BackupServices services;
    services.db = db;
    services.ui = &fx_->ui;
    services.dataDir = fx_->session->dataDir();
    services.openFile = [archive](QWidget*, const QString&, const QString&, const QString&) { return archive; };
    services.saveFile = services.openFile;
    services.driveReady = [](const QString&) { return true; };
    services.partOfSet = [](const QString&) { return false; };
    auto* w = new backup::RestoreDialog(services);
    owner.reset(w);
    QVERIFY(showActive(w));
    ana.hold(kLoja);
    before = fingerprint(db);
    fx_->ui.answers << app::kMrYes;
    w->iniciarButton()->click();
    concluded = w->restored();
    // The refusal is told as a warning; the restore dialog then closes, as after any refusal.
    QCOMPARE(fx_->ui.shown.last().first, app::DialogKind::Warning);
    screen = &*owner;
  } else if (command == u"establishment form" || command == u"link form") {
    ana.hold(kLoja);
    before = fingerprint(db);
    if (command == u"link form") {
      auto f = openLink();
      QVERIFY(f);
      typeInto(f->pessoais()->nome, QStringLiteral("OUTRO NOME"));
      concluded = f->save();
      owner = std::move(f);
    } else {
      auto* w = new EstablishmentForm(fx_->services(), kLoja, false);
      owner.reset(w);
      QVERIFY(showActive(w));
      settle();
      concluded = w->save(false);
    }
    screen = &*owner;
  } else if (command == u"declaration deletion") {
    auto* w = new DeletionDialog(fx_->services(), kLoja);
    owner.reset(w);
    QVERIFY(showActive(w));
    ana.hold(kLoja);
    before = fingerprint(db);
    fx_->ui.answers << app::kMrYes;
    w->excluirButton()->click();
    concluded = false;
    screen = w;
  } else {
    // The import's own folder (its fixture opens the program's one session): the file's
    // establishment is in the declaration already, held by another seat.
    fx_.reset();
    FileScreenFixture files;
    std::unique_ptr<OtherSeat> filesSeat;
    const QString file = files.cleanFile(2);
    insere(files.db(), store::bd8Emp(), estabelecimentoLimpo());
    filesSeat = std::make_unique<OtherSeat>(files.session->dataDir(), QStringLiteral("Ana (posto 1)"));
    filesSeat->hold(kLoja);
    auto* w = new importacao::ImportWizard(files.services(), importacao::ImportWizard::Mode::CurrentYear);
    owner.reset(w);
    w->pathEdit()->setText(file);
    w->advance();
    QCOMPARE(w->page(), int(importacao::ImportWizard::kChoice));
    w->list()->item(0)->setCheckState(Qt::Checked);
    before = fingerprint(files.db());
    w->conclude();
    concluded = w->page() == int(importacao::ImportWizard::kDone);
    QVERIFY(w->list()->isVisible() || !w->isVisible());
    QCOMPARE(fingerprint(files.db()), before);
    QVERIFY2(anyShown(files.ui, QStringLiteral("está em uso por Ana (posto 1) desde")),
             qPrintable(files.ui.shown.isEmpty() ? QString() : files.ui.shown.last().second));
    QVERIFY(!concluded);
    return;
  }
  QVERIFY(!concluded);
  if (command != u"restore") QVERIFY(screen->isVisible());
  QCOMPARE(fingerprint(db), before);
  QVERIFY2(anyShown(fx_->ui, QStringLiteral("em uso por Ana (posto 1) desde")),
           qPrintable(fx_->ui.shown.isEmpty() ? QString() : fx_->ui.shown.last().second));
  QVERIFY(fx_->ui.pauses.isEmpty());
}

// The wizards and the establishment list show which establishment another seat holds and refuse
// it when it is chosen, not after every page was filled.
void TstSeatFaults::wizardsRefuseAHeldEstablishmentAtTheChoice() {
  OtherSeat ana(fx_->session->dataDir(), QStringLiteral("Ana (posto 1)"));
  ana.hold(kLoja);
  BatchLinkTypeWizard w(fx_->services());
  QVERIFY(showActive(&w));
  QVERIFY(w.next());
  // The list tells which establishment is held before the person chooses it.
  QVERIFY2(w.establishments()->itemText(0).contains(QStringLiteral("(em uso por Ana (posto 1) desde")),
           qPrintable(w.establishments()->itemText(0)));
  QVERIFY(w.establishments()->choose(kCnpj, kPrefixo));
  QVERIFY(!w.next());  // refused at the choice, not after every page was filled
  QVERIFY(anyShown(fx_->ui, QStringLiteral("está em uso por Ana (posto 1) desde")));
  QVERIFY(w.isVisible());
  QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w.establishments()));
  w.reject();

  // The establishment list marks it too, and Excluir refuses it there, the list staying.
  fx_->ui.shown.clear();
  EstablishmentList list(fx_->services(), EstablishmentList::Mode::Delete);
  QVERIFY(showActive(&list));
  QVERIFY2(list.grid()->item(0, 2)->text().contains(QStringLiteral("(em uso por Ana (posto 1) desde")),
           qPrintable(list.grid()->item(0, 2)->text()));
  list.grid()->selectRow(0);
  list.excluirButton()->click();
  QVERIFY(list.isVisible());
  QCOMPARE(fx_->ui.shown.size(), 1);
  QCOMPARE(fx_->ui.shown[0].first, app::DialogKind::Warning);
  QVERIFY(fx_->ui.shown[0].second.contains(QStringLiteral("está em uso por Ana (posto 1) desde")));
  QVERIFY(store::findEstablishment(fx_->session->db(), kLoja));
}

void TstSeatFaults::lostConnectionKeepsTheTypingAndSaves_data() {
  QTest::addColumn<bool>("restart");
  QTest::newRow("cut from the server") << false;
  QTest::newRow("server restarted") << true;
}

void TstSeatFaults::lostConnectionKeepsTheTypingAndSaves() {
  QFETCH(bool, restart);
  const QSqlDatabase db = fx_->session->db();
  auto f = openLink();
  QVERIFY(f);
  typeInto(f->pessoais()->nome, QStringLiteral("NOME DIGITADO ANTES DA QUEDA"));
  if (restart) {
    QString why;
    QVERIFY2(serverControl(QStringLiteral("-m fast -w restart"), &why), qPrintable(why));
  } else {
    OtherSeat admin(fx_->session->dataDir(), QStringLiteral("administrador"));
    cutFromTheServer(db, admin.db());
  }
  QVERIFY(f->save());
  QVERIFY(!fx_->ui.pauses.isEmpty());
  QVERIFY(fx_->ui.pauses.first().contains(QStringLiteral("Reconectando ao servidor")));
  QVERIFY(!store::connectionLost(db));
  QCOMPARE(
      fx_->count(QStringLiteral("select count(*) from BD8Vinc where NoEmpregado = 'NOME DIGITADO ANTES DA QUEDA'")), 1);
  QCOMPARE(fx_->count(QStringLiteral("select count(*) from BD8Vinc")), 3);
  // The seat is a seat again: its hold is believed by another seat once more.
  {
    auto again = openLink();
    QVERIFY(again);
    OtherSeat bia(fx_->session->dataDir(), QStringLiteral("Bia (posto 2)"));
    store::EstablishmentHold refused(bia.db(), kLoja);
    QVERIFY(!refused.held());
    again->cancel();
  }
}

void TstSeatFaults::serverAwayKeepsTheFormAndTriesAgain() {
  auto left = std::make_unique<EstablishmentForm>(fx_->services(), kLoja, false);  // to be left knowingly
  QVERIFY(showActive(left.get()));
  auto f = openLink();
  QVERIFY(f);
  typeInto(f->pessoais()->nome, QStringLiteral("NOME QUE ESPERA O SERVIDOR"));
  QString why;
  QVERIFY2(serverControl(QStringLiteral("-m fast -w stop"), &why), qPrintable(why));
  struct StartAgain {
    ~StartAgain() { serverControl(QStringLiteral("-w start")); }
  } startAgain;
  QVERIFY(!f->save());
  QCOMPARE(fx_->ui.pauses.size(), app::ReconnectPolicy{}.tries);
  QVERIFY(anyShown(fx_->ui, QStringLiteral("O servidor do escritório não responde")));
  QVERIFY(f->isVisible());
  QCOMPARE(f->pessoais()->nome->text(), QStringLiteral("NOME QUE ESPERA O SERVIDOR"));
  // The person stops waiting at the second try: no more tries, the form stays.
  fx_->ui.pauses.clear();
  fx_->ui.cancelPause = 2;
  QVERIFY(!f->save());
  QCOMPARE(fx_->ui.pauses.size(), 2);
  QVERIFY(f->isVisible());
  // Another form is left knowingly while the server is away: it closes, nothing ends.
  fx_->ui.answers << app::kMrYes;
  left->cancel();
  QVERIFY(!left->isVisible());
  // The server is back: the same Ok saves what was typed.
  QVERIFY2(serverControl(QStringLiteral("-w start"), &why), qPrintable(why));
  fx_->ui.pauses.clear();
  fx_->ui.cancelPause = -1;
  const bool saved = f->save();
  QVERIFY2(saved, qPrintable(fx_->ui.shown.last().second + u'|' + fx_->ui.pauses.join(u'|')));
  QCOMPARE(fx_->count(QStringLiteral("select count(*) from BD8Vinc where NoEmpregado = 'NOME QUE ESPERA O SERVIDOR'")),
           1);
}

void TstSeatFaults::whatChangedWhileAwayRefusesTheSave_data() {
  QTest::addColumn<bool>("holdTaken");
  QTest::newRow("the row changed") << false;
  QTest::newRow("the establishment taken") << true;
}

// What another seat did while this one was away refuses the save after the reconnection, with
// the typing kept: a change of the same row (its version), or a hold of the establishment.
void TstSeatFaults::whatChangedWhileAwayRefusesTheSave() {
  QFETCH(bool, holdTaken);
  const QSqlDatabase db = fx_->session->db();
  auto f = openLink();
  QVERIFY(f);
  typeInto(f->pessoais()->nome, QStringLiteral("NOME DESTE POSTO"));
  OtherSeat bia(fx_->session->dataDir(), QStringLiteral("Bia (posto 2)"));
  cutFromTheServer(db, bia.db());
  if (holdTaken) {
    bia.hold(kLoja);  // the establishment was free while this seat was away
  } else {
    // Its form would have waited on this seat's hold; a batch change or a restore need not.
    store::run(bia.db(),
               QStringLiteral("update BD8Vinc set NoEmpregado = 'NOME DO OUTRO POSTO', NuVersao = NuVersao + 1 "
                              "where CoPisPasepEmpregado = ?"),
               {pisValido(1)});
  }
  const QStringList before = fingerprint(bia.db());
  QVERIFY(!f->save());
  QVERIFY2(holdTaken ? anyShown(fx_->ui, QStringLiteral("outro posto abriu este estabelecimento"))
                     : fx_->ui.shown.last().second == store::changedElsewhereText(),
           qPrintable(fx_->ui.shown.last().second));
  QVERIFY(f->isVisible());
  QCOMPARE(f->pessoais()->nome->text(), QStringLiteral("NOME DESTE POSTO"));
  QCOMPARE(fingerprint(bia.db()), before);
}

// A seat that sits idle with a form open while the server restarts comes back on its own: its hold
// is believed again before the person touches a key, and a reconnection is never made under work
// in progress.
void TstSeatFaults::idleSeatTakesItsHoldsBack() {
  const QSqlDatabase db = fx_->session->db();
  app::ConnectionWatch watch(db, 3600 * 1000);
  auto f = openLink();
  QVERIFY(f);
  QVERIFY(!watch.look());  // nothing ended
  QString why;
  QVERIFY2(serverControl(QStringLiteral("-m fast -w restart"), &why), qPrintable(why));
  {
    store::ServerWorkMark work;  // a statement or transaction of an operation under way
    work.begin();
    QVERIFY(!watch.look());
  }
  QVERIFY(watch.look());
  OtherSeat bia(fx_->session->dataDir(), QStringLiteral("Bia (posto 2)"));
  const auto holder = store::establishmentHolder(bia.db(), kLoja);
  QVERIFY(holder);
  QCOMPARE(holder->seat, store::seatName());
  QVERIFY(fx_->ui.pauses.isEmpty());  // nobody was made to wait
  typeInto(f->pessoais()->nome, QStringLiteral("NOME DEPOIS DA VOLTA"));
  QVERIFY(f->save());
}

// Another seat's establishment opens to be looked at: no box takes typing, Cancelar closes without
// asking, and its links can be looked at, nothing written.
void TstSeatFaults::heldEstablishmentIsOnlyShown() {
  OtherSeat ana(fx_->session->dataDir(), QStringLiteral("Ana (posto 1)"));
  ana.hold(kLoja);
  const QStringList before = fingerprint(fx_->session->db());
  {
    EstablishmentForm form(fx_->services(), kLoja, false);
    QVERIFY(showActive(&form));
    settle();
    QVERIFY(form.windowTitle().contains(QStringLiteral("em uso por Ana (posto 1) desde")));
    auto* razao = at(&form, store::emp::NoRazaoEstabelecimento);
    QVERIFY(razao);
    const QString stored = razao->text();
    typeInto(razao, QStringLiteral("OUTRA RAZAO"));
    QCOMPARE(razao->text(), stored);
    QVERIFY(!form.okButton()->isEnabled());
    QVERIFY(form.vinculosButton()->isEnabled());
    form.vinculosButton()->click();
    QCOMPARE(form.outcome(), EstablishmentForm::Outcome::Employees);
    QCOMPARE(form.handedOver().inscricao, kCnpj);
  }
  {
    link::LinkList list(fx_->services(), loja(), warnings_);
    QVERIFY(showActive(&list));
    QVERIFY(list.readOnly());
    QVERIFY(!list.novoButton()->isEnabled());
    QCOMPARE(list.rows(), 3);
  }
  fx_->ui.shown.clear();
  auto f = openLink();
  QVERIFY(f);
  QCOMPARE(fx_->ui.shown.size(), 1);  // "em uso por ...", once
  typeInto(f->pessoais()->nome, QStringLiteral("OUTRO NOME"));
  QVERIFY(f->pessoais()->nome->text() != QStringLiteral("OUTRO NOME"));
  f->cancel();
  QCOMPARE(fx_->ui.shown.size(), 1);  // closed without the unsaved-changes question
  QVERIFY(!f->isVisible());
  QCOMPARE(fingerprint(fx_->session->db()), before);
}

void TstSeatFaults::liveMarksAreInUseDeadOnesInterrupted() {
  const QSqlDatabase db = fx_->session->db();
  const QString mark = QStringLiteral("select InOpcaoAberta from BD8Emp");
  auto ana = std::make_unique<OtherSeat>(fx_->session->dataDir(), QStringLiteral("Ana (posto 1)"));
  // Ana's establishment form is open: its hold, and the mark its form writes.
  ana->hold(kLoja);
  store::setInUseMarker(ana->db(), kLoja, QStringLiteral("0"));
  app::interruptedOperationCheck(db, fx_->ui, fx_->session->catalogue(), kLoja.anBase, kLoja.inscricao, kLoja.prefixo);
  QVERIFY(fx_->ui.shown.isEmpty());
  QSqlQuery q = store::run(db, mark);
  QVERIFY(q.next());
  QCOMPARE(q.value(0).toString().trimmed(), QStringLiteral("0"));
  // The check of the declaration does not depend on what a colleague has open.
  const auto check = [&] {
    consistency::OpcoesConsistencia opcoes;
    ScriptedInteraction silent;
    consistency::ExecutarConsistencia(silent, db, *fx_->reference, opcoes);
    return resumos(achados(db), QStringLiteral("1677"));
  };
  QCOMPARE(check(), QStringList());
  // Ana's program dies: the mark is an edit cut short, told once and cleared.
  ana->die();
  QVERIFY(!check().isEmpty());
  app::interruptedOperationCheck(db, fx_->ui, fx_->session->catalogue(), kLoja.anBase, kLoja.inscricao, kLoja.prefixo);
  QCOMPARE(fx_->shownCodes(), QStringList{QStringLiteral("0500")});
  QSqlQuery after = store::run(db, mark);
  QVERIFY(after.next());
  QCOMPARE(after.value(0).toString().trimmed(), QString());
}

void TstSeatFaults::startWithTheServerDownOffersAWayOut() {
  QTemporaryDir tmp;
  const QString dir = makeDataDir(tmp.path());
  // The folder's office is a server that is not there.
  store::recordOffice(dir, QStringLiteral("host=%1/nenhum port=5432 dbname=paveno connect_timeout=2").arg(tmp.path()));
  QStringList asked;
  std::vector<app::ServerAbsentChoice> choices{app::ServerAbsentChoice::TryAgain, app::ServerAbsentChoice::Quit};
  const auto choose = [&](const QString& refusal) {
    asked << refusal;
    const app::ServerAbsentChoice c = choices.front();
    choices.erase(choices.begin());
    return c;
  };
  QVERIFY(!app::openSessionOrChoose(dir, {}, choose));
  QCOMPARE(asked.size(), 2);
  QVERIFY(asked.first().startsWith(QStringLiteral("Não foi possível conectar ao servidor do escritório")));
  QVERIFY(store::recordedOffice(dir));  // quitting changes nothing
  // The person works on this seat's own file: the folder leaves the office.
  choices = {app::ServerAbsentChoice::LocalFile};
  auto session = app::openSessionOrChoose(dir, {}, choose);
  QVERIFY(session);
  QCOMPARE(store::engineOf(session->db()), store::Engine::Local);
  QVERIFY(!store::recordedOffice(dir));
  // A password asked and not given is the same question, not the end of the program.
  session.reset();
  QVERIFY(app::serverAbsentQuestion(QStringLiteral("x")).contains(QStringLiteral("não chega aos outros postos")));
}

void TstSeatFaults::seatNamesKeepTheirAccents() {
  const QString name = QStringLiteral("João Conceição (posto 2)");
  OtherSeat joao(fx_->session->dataDir(), name);
  joao.hold(kLoja);
  const auto holder = store::establishmentHolder(fx_->session->db(), kLoja);
  QVERIFY(holder);
  QCOMPARE(holder->seat, name);
  bool listed = false;
  for (const store::ConnectedSeat& s : store::connectedSeats(fx_->session->db())) listed |= s.seat == name;
  QVERIFY(listed);
  // The server's 63 bytes are cut between two letters, never inside one.
  const QString longName = QString(30, QChar(u'ã'));
  const QByteArray encoded = store::applicationNameOf(longName);
  QVERIFY(encoded.size() <= 63);
  QCOMPARE(store::seatOfApplicationName(QString::fromLatin1(encoded)), QString(encoded.size() / 6, QChar(u'ã')));
  QCOMPARE(store::seatOfApplicationName(QString::fromLatin1(store::applicationNameOf(QStringLiteral("50% de a@b")))),
           QStringLiteral("50% de a@b"));
}

// A server with a certificate: the connection string's sslmode is honoured, the seats work over
// TLS, and a certificate that the given CA did not sign is refused in the program's words.
void TstSeatFaults::seatsOverTls() {
  const QString tls = qEnvironmentVariable("PAVENO_TEST_PG_TLS");
  if (tls.isEmpty()) QSKIP("no TLS listener (pg-test-cluster.sh --tls)");
  qputenv("PGPASSFILE", qgetenv("PAVENO_TEST_PG_TLS_PASSFILE"));
  ServerDatabase server;
  QVERIFY2(server.valid(), qPrintable(server.error()));
  const QString conninfo = server.conninfo() + u' ' + tls;  // the database's name, then TLS's keywords
  QTemporaryDir tmp;
  QString dir;
  {
    qunsetenv(kTestEngineVariable);  // the folder joins the TLS listener itself
    dir = makeDataDir(tmp.path());
    qputenv(kTestEngineVariable, "server");
  }
  fx_.reset();
  store::joinOffice(dir, conninfo);
  {
    auto session = app::Session::open(dir);
    QSqlQuery q = store::run(session->db(), QStringLiteral("select ssl from pg_stat_ssl where pid = pg_backend_pid()"));
    QVERIFY(q.next());
    QVERIFY(q.value(0).toBool());
    // A second seat over TLS meets the first one's hold as on the socket.
    store::EstablishmentHold mine(session->db(), kLoja);
    QVERIFY(mine.held());
    QSqlDatabase other = store::openServer(conninfo, QStringLiteral("tls_outro"));
    {
      store::EstablishmentHold refused(other, kLoja);
      QVERIFY(!refused.held());
    }
    other = QSqlDatabase();
    store::closeDatabase(QStringLiteral("tls_outro"));
  }
  // Verified against a root that did not sign the server's certificate (its own certificate is no
  // CA): refused, and the person reads that the server could not be reached.
  QString wrongRoot = tls;
  wrongRoot.replace(QStringLiteral("ca.crt"), QStringLiteral("server.crt"));
  try {
    store::openServer(server.conninfo() + u' ' + wrongRoot, QStringLiteral("tls_recusado"));
    QFAIL("a certificate of no known CA was taken");
  } catch (const store::DatabaseError& e) {
    QVERIFY2(e.message().startsWith(QStringLiteral("Não foi possível conectar ao servidor do escritório")),
             qPrintable(e.message()));
    QVERIFY2(e.message().contains(QStringLiteral("certificate")), qPrintable(e.message()));
  }
  qunsetenv("PGPASSFILE");
}

QTEST_MAIN(TstSeatFaults)
#include "tst_seatfaults.moc"
