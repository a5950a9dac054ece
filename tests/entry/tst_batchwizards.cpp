// The batch wizards of the establishment list driven as a person drives them: each step's
// refusals, the change at the end with its message, Cancel before and during the change, the
// list's keys and entries, and a screenshot of every step.
#include "entry/entryfixture.h"
#include "entry/establishmentlist.h"
#include "entry/smallboxes.h"
#include "entry/wizards/batchdeletion.h"
#include "entry/wizards/batchlinktype.h"
#include "entry/wizards/batchtransfer.h"
#include "support/screenwalk.h"

#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>

using namespace paveno;
using namespace paveno::entry;
using namespace paveno::test;

namespace {

// Every establishment here belongs to the same base year, so the keys differ only by inscription;
// both kLoja and kObra use prefix "00".
const QString kAno = QStringLiteral("2008");
// The CEI is 12 digits; with two leading zeros it becomes a 14-digit inscription. The tests store
// and choose the CEI establishment in this form, not in the bare form typed elsewhere.
const QString kCeiGuardado = QStringLiteral("00") + kCei;
const store::EstablishmentKey kLoja{kAno, kCnpj, QStringLiteral("00")};
const store::EstablishmentKey kObra{kAno, kCeiGuardado, QStringLiteral("00")};

// Builds the BD8Emp fields for EntryFixture::addEstablishment. The link count is always written as
// "000003", whatever links are added later. mark fills InOpcaoAberta, which is blank by default
// and which several tests expect to be blank again after a wizard runs.
QHash<QString, QString> emp(const store::EstablishmentKey& key, const QString& name, const QString& type,
                            const QString& mark = QString()) {
  return {{"AnBase", key.anBase},
          {"CoCgcCeiEstabelecimento", key.inscricao},
          {"NuPrefixoEstabelecimento", key.prefixo},
          {"NoRazaoEstabelecimento", name},
          {"InInscrEstabelecimento", type},
          {"NuVinculosEstabelecimento", QStringLiteral("000003")},
          {"CoCgcVinculado", QStringLiteral("00000000000000")},
          {"InVetuNegEstabelecimento", QStringLiteral("0")},
          {"InOpcaoAberta", mark}};
}

// Clicks the text of a line of the check list.
void clickLine(BatchLinkList* list, int row) {
  const QRect r = list->visualItemRect(list->item(row));
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, r.center() + QPoint(r.width() / 4, 0));
}

}  // namespace

class TstBatchWizards : public QObject {
  Q_OBJECT
 private slots:
  // QtTest runs init before each test function and cleanup after it. Each test therefore gets a
  // new EntryFixture in a new numbered data folder, with the two establishments and their five
  // links.
  void init();
  void cleanup() { fx_.reset(); }
  void deletionMainPath();
  void deletionCancelledDuringTheChange_data();
  void deletionCancelledDuringTheChange();
  void cancelButtonDuringTheChange();
  void cancelClosesTheWizard();
  void leftoverMarkIsReported();
  void transferMainPath();
  void goingBackLeavesTheStepUnjudged();
  void firstStepOffersToGoOn();
  void linkTypeMainPath();
  void linkTypeStepTexts_data();
  void linkTypeStepTexts();
  void readOnlyBoxesShowTheirStart_data();
  void readOnlyBoxesShowTheirStart();
  void listOpensTheWizards_data();
  void listOpensTheWizards();

 private:
  QString field(const store::EstablishmentKey& key, const char* name) {
    const auto row = store::findEstablishment(fx_->session->db(), key);
    return row ? row->valueByName(QLatin1String(name)) : QStringLiteral("<none>");
  }
  std::unique_ptr<EntryFixture> fx_;
};

// EntryFixture::addLinks numbers its links across calls. kLoja's employees are "EMPREGADO 1" to
// "EMPREGADO 3" and kObra's are "EMPREGADO 4" and "EMPREGADO 5", with PIS and sequence numbers
// derived from the same counter.
void TstBatchWizards::init() {
  fx_ = std::make_unique<EntryFixture>();
  fx_->addEstablishment(emp(kLoja, QStringLiteral("LOJA ALFA"), QStringLiteral("1")));
  fx_->addEstablishment(emp(kObra, QStringLiteral("OBRA BETA"), QStringLiteral("3")));
  fx_->addLinks(kLoja, 3);
  fx_->addLinks(kObra, 2);
}

// Walks the deletion wizard from first step to last. Each next() that a step refuses returns false
// and leaves the wizard where it is, which is how the "nothing chosen" and "nothing ticked" checks
// work.
void TstBatchWizards::deletionMainPath() {
  BatchDeletionWizard w(fx_->services());
  QVERIFY(showActive(&w));
  QVERIFY(!w.voltarButton()->isEnabled());
  QVERIFY(saveScreenshot(&w, QStringLiteral("batch_deletion_1")));
  QVERIFY(w.next());
  QCOMPARE(w.establishments()->count(), 2);
  QVERIFY(!w.next());  // nothing chosen
  QVERIFY(w.establishments()->choose(kCnpj, QStringLiteral("00")));
  QVERIFY(saveScreenshot(&w, QStringLiteral("batch_deletion_2")));
  QVERIFY(w.next());
  w.order()->button(QStringLiteral("nome"))->click();
  QVERIFY(saveScreenshot(&w, QStringLiteral("batch_deletion_3")));
  QVERIFY(w.next());
  QCOMPARE(w.links()->count(), 3);
  QVERIFY(w.links()->item(0)->text().startsWith(QStringLiteral("EMPREGADO 1")));
  QVERIFY(!w.next());  // nothing ticked
  clickLine(w.links(), 0);
  clickLine(w.links(), 2);
  clickLine(w.links(), 1);
  clickLine(w.links(), 1);  // a second click unticks
  w.links()->setCurrentRow(1);
  QTest::keyClick(w.links(), Qt::Key_Down);  // moving does not tick
  QCOMPARE(w.links()->checkedLinks().size(), size_t(2));
  QVERIFY(saveScreenshot(&w, QStringLiteral("batch_deletion_4")));
  QVERIFY(w.next());
  QCOMPARE(w.total()->text(), QStringLiteral("2"));
  QCOMPARE(w.avancarButton()->text(), QStringLiteral("C&oncluir"));
  QCOMPARE(w.cancelarButton()->text(), QStringLiteral("&Cancelar"));
  QVERIFY(saveScreenshot(&w, QStringLiteral("batch_deletion_5")));
  // On the last step next() performs the deletion. Three links minus the two ticked leaves one,
  // and the establishment's stored count is rewritten to match it as "000001".
  QVERIFY(w.next());
  QCOMPARE(w.result().links, 2);
  QCOMPARE(fx_->shownCodes().mid(0, 2), (QStringList{"1301", "1310"}));
  QCOMPARE(fx_->ui.shown.last().second, QStringLiteral("2 Empregado(s) excluído(s) com sucesso."));
  QCOMPARE(store::countLinks(fx_->session->db(), kLoja), 1);
  QCOMPARE(field(kLoja, "NuVinculosEstabelecimento"), QStringLiteral("000001"));
  QCOMPARE(w.result().outcome, declaration::BatchOutcome::Done);
  QVERIFY(!w.isVisible());
}

// The question that offers to stop is answered in two ways. Yes stops the change and all 3 of
// kLoja's links remain; No lets it finish and none remain.
void TstBatchWizards::deletionCancelledDuringTheChange_data() {
  QTest::addColumn<QString>("answer");
  QTest::addColumn<int>("left");
  QTest::newRow("stop") << app::kMrYes << 3;
  QTest::newRow("go on") << app::kMrNo << 0;
}

void TstBatchWizards::deletionCancelledDuringTheChange() {
  QFETCH(QString, answer);
  QFETCH(int, left);
  BatchDeletionWizard w(fx_->services());
  QVERIFY(showActive(&w));
  QVERIFY(w.next());
  QVERIFY(w.establishments()->choose(kCnpj, QStringLiteral("00")));
  QVERIFY(w.next());
  QVERIFY(w.next());
  w.links()->setAllChecked(true);
  QVERIFY(w.next());
  // cancelAfterProgress and the queued answer are set only now, so the earlier steps run with no
  // cancel request and no pending answer.
  fx_->ui.cancelAfterProgress = 2;
  fx_->ui.answers << answer;
  // next() is true only when the deletion finished. With "stop", the count of 3 shows that the
  // links deleted before the stop did not stay deleted.
  QCOMPARE(w.next(), left == 0);
  QCOMPARE(fx_->ui.shown.first().second, app::kDesejaInterromper);
  QCOMPARE(store::countLinks(fx_->session->db(), kLoja), left);
  // Whether stopped or finished, the establishment's InOpcaoAberta is blank again afterwards.
  QCOMPARE(field(kLoja, "InOpcaoAberta"), QString());
  // Stopped, the wizard stays on its last step, ready again.
  QCOMPARE(w.isVisible(), left != 0);
  if (left != 0) QVERIFY(w.avancarButton()->isEnabled());
}

// The wizard's own "C&ancelar", pressed while the links are being deleted.
void TstBatchWizards::cancelButtonDuringTheChange() {
  // This local Interaction presses the wizard's own cancel button at the first progress report.
  // button stays null until the last step is reached, so no earlier report can press it.
  struct PressingCancel : ScriptedInteraction {
    QPushButton* button = nullptr;
    void progress(qint64 position, qint64 total) override {
      ScriptedInteraction::progress(position, total);
      if (position == 1 && button) button->click();
    }
  } ui;
  ui.answers << app::kMrYes;
  ui::EntryServices services = fx_->services();
  // The wizard is given this local Interaction instead of fx_->ui, so its messages are recorded in
  // ui.shown here.
  services.ui = &ui;
  BatchDeletionWizard w(services);
  QVERIFY(showActive(&w));
  QVERIFY(w.next());
  QVERIFY(w.establishments()->choose(kCnpj, QStringLiteral("00")));
  QVERIFY(w.next());
  QVERIFY(w.next());
  w.links()->setAllChecked(true);
  QVERIFY(w.next());
  ui.button = w.cancelarButton();
  QVERIFY(!w.next());
  // Only the question is shown: no success message follows a stopped change.
  QCOMPARE(ui.shown.size(), 1);
  QCOMPARE(ui.shown.first().second, app::kDesejaInterromper);
  QCOMPARE(store::countLinks(fx_->session->db(), kLoja), 3);
  QVERIFY(w.isVisible());  // the press stopped the change, not the wizard
}

// Cancel on the second step closes the wizard at once, with no message of any kind.
void TstBatchWizards::cancelClosesTheWizard() {
  BatchTransferWizard w(fx_->services());
  QVERIFY(showActive(&w));
  QVERIFY(w.next());
  QTest::mouseClick(w.cancelarButton(), Qt::LeftButton);
  QVERIFY(!w.isVisible());
  QCOMPARE(fx_->ui.shown.size(), 0);
}

void TstBatchWizards::leftoverMarkIsReported() {
  // A leftover marker is left on kObra before the wizard starts. Choosing kObra and moving on must
  // report message 0503 and leave InOpcaoAberta blank.
  store::setInUseMarker(fx_->session->db(), kObra, QStringLiteral("4"));
  BatchLinkTypeWizard w(fx_->services());
  QVERIFY(showActive(&w));
  QVERIFY(w.next());
  QVERIFY(w.establishments()->choose(kCeiGuardado, QStringLiteral("00")));
  QVERIFY(w.next());
  QCOMPARE(fx_->shownCodes(), QStringList{"0503"});
  QCOMPARE(field(kObra, "InOpcaoAberta"), QString());
}

void TstBatchWizards::transferMainPath() {
  BatchTransferWizard w(fx_->services());
  // Stands in for the modal exec of nested dialogs. The rules box is briefly shown so its
  // screenshot can be taken, and every dialog is answered Accepted without blocking.
  fx_->onExec = [](QDialog& d) {
    if (auto* rules = qobject_cast<TransferRulesBox*>(&d)) {
      d.show();
      saveScreenshot(rules, QStringLiteral("batch_transfer_rules"));
      d.hide();
    }
    return int(QDialog::Accepted);
  };
  QVERIFY(showActive(&w));
  w.regrasButton()->click();
  QCOMPARE(fx_->nested, QStringList{"paveno::entry::TransferRulesBox"});
  // Showing the rules box can take activation from the wizard, so the wizard is activated again
  // before the next keys and screenshots.
  QVERIFY(showActive(&w));  // back from the rules box
  QVERIFY(saveScreenshot(&w, QStringLiteral("batch_transfer_1")));
  QVERIFY(w.next());
  QVERIFY(w.establishments()->choose(kCnpj, QStringLiteral("00")));
  QVERIFY(saveScreenshot(&w, QStringLiteral("batch_transfer_2")));
  QVERIFY(w.next());
  QCOMPARE(w.links()->count(), 3);
  QVERIFY(!w.next());  // nothing ticked
  w.todos()->click();
  QVERIFY(saveScreenshot(&w, QStringLiteral("batch_transfer_3")));
  QVERIFY(w.next());
  QCOMPARE(w.total()->text(), QStringLiteral("3"));
  // Alt+C cancels on every step, the last one too; the change runs on Alt+O.
  QCOMPARE(w.avancarButton()->text(), QStringLiteral("C&oncluir"));
  QCOMPARE(w.cancelarButton()->text(), QStringLiteral("&Cancelar"));
  // acceleratorClashes returning an empty list means no Alt letter is shared by two controls on
  // this step.
  QCOMPARE(acceleratorClashes(&w), QStringList());
  // The establishment's own key exists: refused, nothing moves.
  typeInto(w.destino(), kCnpj);
  leaveTo(w.prefixo());
  QCOMPARE(w.tipo()->text(), QStringLiteral("CNPJ"));
  typeInto(w.prefixo(), QStringLiteral("00"));
  QVERIFY(!w.next());
  QCOMPARE(store::countLinks(fx_->session->db(), kLoja), 3);
  // A new branch of the same company; Enter after it goes on to "Concluir", never back.
  typeInto(w.prefixo(), QStringLiteral("07"));
  QTest::keyClick(w.prefixo(), Qt::Key_Return);
  settle();
  QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w.avancarButton()));
  QVERIFY(saveScreenshot(&w, QStringLiteral("batch_transfer_4")));
  QVERIFY(w.next());
  QCOMPARE(fx_->shownCodes(), (QStringList{"1310", "1308", "1309"}));
  // The destination establishment is created with the moved links. The source's count drops from
  // "000003" to "000000" and the destination's count becomes "000003".
  const store::EstablishmentKey nova{kAno, kCnpj, QStringLiteral("07")};
  QCOMPARE(store::countLinks(fx_->session->db(), nova), 3);
  QCOMPARE(field(kLoja, "NuVinculosEstabelecimento"), QStringLiteral("000000"));
  QCOMPARE(field(nova, "NuVinculosEstabelecimento"), QStringLiteral("000003"));
  QCOMPARE(field(nova, "InOpcaoAberta"), QString());
  QVERIFY(!w.isVisible());
}

// "< Voltar" pressed while the empty destination box has the keyboard: the step is left whole,
// nothing is refused (the box's check, run as the step was hidden, brought the last step back with
// "Inscrição não informada ou zerada").
void TstBatchWizards::goingBackLeavesTheStepUnjudged() {
  BatchTransferWizard w(fx_->services());
  QVERIFY(showActive(&w));
  QVERIFY(w.next());
  QVERIFY(w.establishments()->choose(kCnpj, QStringLiteral("00")));
  QVERIFY(w.next());
  w.todos()->click();
  QVERIFY(w.next());
  // Steps count from zero, so step 3 is the destination step. It opens with the empty destination
  // box holding the focus.
  QCOMPARE(w.step(), 3);
  QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w.destino()));
  w.voltarButton()->click();
  settle();
  QCOMPARE(fx_->shownCodes(), QStringList());
  QCOMPARE(w.step(), 2);
  // Forward again, the box is judged as before when the keyboard leaves it for the next field.
  QVERIFY(w.next());
  leaveTo(w.prefixo());
  // The empty box is still checked when it is left. Message 0055 appears only now, once the focus
  // moves to the prefix.
  QCOMPARE(fx_->shownCodes(), QStringList{"0055"});
}

void TstBatchWizards::firstStepOffersToGoOn() {
  // Built step by step: the first step shown is no longer the only one once the rest are added.
  BatchDeletionWizard deletion(fx_->services());
  BatchTransferWizard transfer(fx_->services());
  BatchLinkTypeWizard linkType(fx_->services());
  // Each wizard is hidden after its checks so that the next one shown can become the active
  // window.
  for (BatchWizard* w : std::initializer_list<BatchWizard*>{&deletion, &transfer, &linkType}) {
    QVERIFY(showActive(w));
    QVERIFY2(w->avancarButton()->text().startsWith(QStringLiteral("&Avançar")), qPrintable(w->avancarButton()->text()));
    QCOMPARE(w->cancelarButton()->text(), QStringLiteral("&Cancelar"));
    QCOMPARE(acceleratorClashes(w), QStringList());
    w->hide();
  }
}

void TstBatchWizards::linkTypeMainPath() {
  BatchLinkTypeWizard w(fx_->services());
  QVERIFY(showActive(&w));
  QVERIFY(saveScreenshot(&w, QStringLiteral("batch_linktype_1")));
  QVERIFY(w.next());
  QVERIFY(w.establishments()->choose(kCeiGuardado, QStringLiteral("00")));
  QVERIFY(saveScreenshot(&w, QStringLiteral("batch_linktype_2")));
  QVERIFY(w.next());
  // The name shown is the one stored for kObra. This proves the 14-digit CEI inscription found the
  // right row.
  QCOMPARE(w.razao()->text(), QStringLiteral("OBRA BETA"));
  QVERIFY(!w.next());                      // no code chosen
  // A code that is no type of a CEI does not stop a valid one from being chosen next. The
  // description filled for "15" confirms that the second choice took effect.
  w.chooseLinkType(QStringLiteral("10"));  // not a type of a CEI
  w.chooseLinkType(QStringLiteral("15"));
  QVERIFY(!w.description()->text().isEmpty());
  QVERIFY(saveScreenshot(&w, QStringLiteral("batch_linktype_3")));
  QVERIFY(w.next());
  QCOMPARE(fx_->shownCodes(), (QStringList{"1306", "1307", "1305"}));
  // The type only: the stored description keeps its value.
  QCOMPARE(fx_->count(QStringLiteral("select count(*) from BD8Vinc where CoVinculo = '15' and TxtVinculo = ''")), 2);
  QCOMPARE(fx_->count(QStringLiteral("select count(*) from BD8Vinc where CoVinculo = '15'")), 2);
}

// Every text the person reads on each step of the link-type change, word for word: the
// explanation, the panel and labels, the group titles and the buttons.
void TstBatchWizards::linkTypeStepTexts_data() {
  QTest::addColumn<int>("step");
  QTest::addColumn<QStringList>("texts");
  // The explanation is one label whose lines are joined by '\n'. The empty QString in the list
  // makes the blank line between its two paragraphs.
  const QString todos = QStringLiteral("de TODOS os empregados/servidor de um estabelecimento ");
  QTest::newRow("1") << 0
                     << QStringList{QStringList{QStringLiteral("Este assistente permite que você altere o código de "
                                                               "vínculo "),
                                                todos, QStringLiteral("(inscrição/prefixo). "), QString(),
                                                QStringLiteral("Caso os empregados/servidores a alterar estejam em "
                                                               "prefixos "),
                                                QStringLiteral("diferentes, o procedimento deverá ser executado "
                                                               "novamente "),
                                                QStringLiteral("para o "), QStringLiteral("outro prefixo.")}
                                        .join(u'\n'),
                                    QStringLiteral("< &Voltar"), QStringLiteral("&Avançar >"),
                                    QStringLiteral("&Cancelar")};
  QTest::newRow("2") << 1
                     << QStringList{QStringLiteral("Informações do Ano-Base 2008"),
                                    QStringLiteral("Selecione o estabelecimento (inscrição/prefixo) que você deseja "
                                                   "alterar o código de vínculo para todos os empregados."),
                                    QStringLiteral("< &Voltar"), QStringLiteral("&Avançar >"),
                                    QStringLiteral("&Cancelar")};
  QTest::newRow("3") << 2
                     << QStringList{QStringLiteral("Estabelecimento selecionado "),
                                    QStringLiteral("Inscrição CNPJ/CEI"),
                                    QStringLiteral("Prefixo"),
                                    QStringLiteral("Nome/Firma/Razão Social do Estabelecimento"),
                                    QStringLiteral("Selecione o código do vínculo que deverá constar para todos os "
                                                   "empregados/servidores."),
                                    QStringLiteral("Código do Vínculo do Empregado/Servidor"),
                                    QStringLiteral("< &Voltar"),
                                    QStringLiteral("C&oncluir"),
                                    QStringLiteral("&Cancelar")};
}

void TstBatchWizards::linkTypeStepTexts() {
  QFETCH(int, step);
  QFETCH(QStringList, texts);
  BatchLinkTypeWizard w(fx_->services());
  QVERIFY(showActive(&w));
  QCOMPARE(w.windowTitle(), QStringLiteral("Assistente para Alterar Código de Vínculo de todos Empregados/Servidores"));
  // Step 1 needs one next(); step 2 also needs an establishment chosen and a second next().
  if (step >= 1) QVERIFY(w.next());
  if (step >= 2) {
    QVERIFY(w.establishments()->choose(kCnpj, QStringLiteral("00")));
    QVERIFY(w.next());
  }
  QStringList seen;
  // Gathers the texts of visible labels, group-box titles and buttons only. Hidden widgets of
  // other steps are skipped, so a text counts only on the step that shows it.
  for (const QWidget* c : w.findChildren<QWidget*>()) {
    if (!c->isVisible()) continue;
    if (const auto* l = qobject_cast<const QLabel*>(c)) seen << l->text();
    if (const auto* g = qobject_cast<const QGroupBox*>(c)) seen << g->title();
    if (const auto* b = qobject_cast<const QAbstractButton*>(c)) seen << b->text();
  }
  // Every expected text must appear exactly as written. A failure prints the missing text followed
  // by everything that was seen.
  for (const QString& t : texts)
    QVERIFY2(seen.contains(t), qPrintable(t + QStringLiteral("\n-- shown:\n") + seen.join(u'\n')));
}

// The chosen establishment's boxes on the steps that show it: a company name longer than its
// box is read from its first word.
void TstBatchWizards::readOnlyBoxesShowTheirStart_data() {
  QTest::addColumn<int>("kind");
  QTest::newRow("deletion") << int(BatchWizardKind::Deletion);
  QTest::newRow("link type") << int(BatchWizardKind::LinkType);
}

void TstBatchWizards::readOnlyBoxesShowTheirStart() {
  QFETCH(int, kind);
  // A third establishment with a name longer than its box, given one link so that it has something
  // for the wizard to work on.
  const store::EstablishmentKey longo{kAno, QStringLiteral("11444777000161"), QStringLiteral("00")};
  fx_->addEstablishment(
      emp(longo, QStringLiteral("INDUSTRIA E COMERCIO DE ALIMENTOS SAO JOAO LTDA"), QStringLiteral("1")));
  fx_->addLinks(longo, 1);
  // The two wizards have different types, so whichever was built is held through the BatchWizard
  // base for the shared checks that follow.
  std::unique_ptr<BatchWizard> w;
  if (BatchWizardKind(kind) == BatchWizardKind::Deletion) {
    auto d = std::make_unique<BatchDeletionWizard>(fx_->services());
    QVERIFY(showActive(d.get()));
    QVERIFY(d->next());
    QVERIFY(d->establishments()->choose(longo.inscricao, longo.prefixo));
    QVERIFY(d->next());
    w = std::move(d);
  } else {
    auto l = std::make_unique<BatchLinkTypeWizard>(fx_->services());
    QVERIFY(showActive(l.get()));
    QVERIFY(l->next());
    QVERIFY(l->establishments()->choose(longo.inscricao, longo.prefixo));
    QVERIFY(l->next());
    w = std::move(l);
  }
  // Only visible, read-only, non-empty line edits are checked; each must show its text from the
  // first character. At least three must qualify: the inscription, prefix and name boxes.
  int shown = 0;
  for (QLineEdit* e : w->findChildren<QLineEdit*>()) {
    if (!e->isVisible() || !e->isReadOnly() || e->text().isEmpty()) continue;
    ++shown;
    QVERIFY2(e->cursorPosition() == 0, qPrintable(e->objectName() + QStringLiteral(": ") + e->text()));
  }
  QVERIFY(shown >= 3);
}

void TstBatchWizards::listOpensTheWizards_data() {
  QTest::addColumn<int>("key");
  QTest::addColumn<int>("kind");
  // Each Alt+function key pressed on the list must end it with the Wizard outcome and name the
  // wizard kind listed in its row.
  QTest::newRow("Alt+F4") << int(Qt::Key_F4) << int(BatchWizardKind::Deletion);
  QTest::newRow("Alt+F3") << int(Qt::Key_F3) << int(BatchWizardKind::Transfer);
  QTest::newRow("Alt+F5") << int(Qt::Key_F5) << int(BatchWizardKind::LinkType);
}

void TstBatchWizards::listOpensTheWizards() {
  QFETCH(int, key);
  QFETCH(int, kind);
  {
    EstablishmentList list(fx_->services(), EstablishmentList::Mode::Open);
    QVERIFY(showActive(&list));
    QTest::keyClick(&list, Qt::Key(key), Qt::AltModifier);
    QCOMPARE(list.outcome(), EstablishmentList::Outcome::Wizard);
    QCOMPARE(int(list.wizard()), kind);
  }
  // The same wizard from the visible entry, under its caption.
  EstablishmentList list(fx_->services(), EstablishmentList::Mode::Delete);
  QVERIFY(showActive(&list));
  QMenu* menu = list.wizardsButton()->menu();
  QVERIFY(menu && list.wizardsButton()->isVisible());
  // The menu entry is taken at the kind's value, so the test expects the menu to list the wizards
  // in the order of BatchWizardKind's values.
  QAction* entry = menu->actions().at(kind);
  QVERIFY(entry->text().startsWith(batchWizardCaption(BatchWizardKind(kind))));
  entry->trigger();
  QCOMPARE(list.outcome(), EstablishmentList::Outcome::Wizard);
  QCOMPARE(int(list.wizard()), kind);
}

// QTEST_MAIN creates the application and runs each private slot, with its data rows, between init
// and cleanup.
QTEST_MAIN(TstBatchWizards)
#include "tst_batchwizards.moc"
