// The new-declaration screen as a person fills it: inscription checks by type, the existence
// check with its takeover, the prefix default, message 3625 on leaving the name, the
// no-employees hint, and Ok creating the row with its defaults.
#include "entry/entryfixture.h"
#include "entry/newdeclaration.h"
#include "entry/smallboxes.h"
#include "store/declarations.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

using namespace paveno;
using namespace paveno::entry;
using namespace paveno::test;

// Every slot builds its own dialog on a fresh fixture, so establishments added in one test are
// gone in the next.
class TstNewDeclaration : public QObject {
  Q_OBJECT
 private slots:
  void init() { fx_ = std::make_unique<EntryFixture>(); }
  void cleanup() { fx_.reset(); }
  void inscriptionChecks_data();
  void inscriptionChecks();
  void okCreatesTheRowWithDefaults_data();
  void okCreatesTheRowWithDefaults();
  void existingKeyRefused_data();
  void existingKeyRefused();
  void samInscriptionOtherPrefixTakesOver();
  void takeoverRefusedCreatesNothing();
  void leavingTheNameShows3625_data();
  void leavingTheNameShows3625();
  void noEmployeesHintUntilSwitchedOff();
  void correctedValueJudgedAgain();
  void screenshot();

 private:
  void fill(NewDeclarationDialog& d, const QString& tipo, const QString& numero, const QString& prefixo,
            const QString& razao);
  std::unique_ptr<EntryFixture> fx_;
};

// Fills the key fields in screen order: type button, inscription, prefix, then name. The name is
// set with setText while the others are typed into, so the name box never takes the focus here.
// Checks run only when the caller's leaveTo moves the focus.
void TstNewDeclaration::fill(NewDeclarationDialog& d, const QString& tipo, const QString& numero,
                             const QString& prefixo, const QString& razao) {
  d.tipo()->button(tipo)->click();
  typeInto(d.numero(), numero);
  typeInto(d.prefixo(), prefixo);
  d.razao()->setText(razao);
}

// code is the message number expected after leaving the inscription. focus says where the person
// ends up: "tipo" means inside the type group, anything else means the prefix box, with the
// inscription shown as in shown.
void TstNewDeclaration::inscriptionChecks_data() {
  QTest::addColumn<QString>("tipo");  // "" none chosen
  QTest::addColumn<QString>("numero");
  QTest::addColumn<QString>("code");  // "" accepted
  QTest::addColumn<QString>("focus");
  QTest::addColumn<QString>("shown");
  QTest::addColumn<bool>("ceiVinculado");
  // A valid CNPJ is shown masked as 11.222.333/0001-81 and enables the linked CEI box. A CEI of 12
  // digits leaves that box disabled.
  QTest::newRow("CNPJ") << "1" << kCnpj << ""
                        << "prefixo"
                        << "11.222.333/0001-81" << true;
  QTest::newRow("CEI of 12 digits") << "3" << kCei << ""
                                    << "prefixo"
                                    << "12.345.678.901-0" << false;
  // A valid CNPJ typed under type CEI (3) is refused, and the focus goes back to the type group.
  QTest::newRow("CNPJ under type CEI") << "3" << kCnpj << "0135"
                                       << "tipo"
                                       << "" << false;
  // With no type chosen, the same valid CNPJ is refused with a code of its own.
  QTest::newRow("no type") << "" << kCnpj << "0050"
                           << "tipo"
                           << "" << false;
  // 11222333000100 differs from the valid CNPJ only in its last two digits and is refused under
  // type CNPJ.
  QTest::newRow("neither") << "1"
                           << "11222333000100"
                           << "0134"
                           << "tipo"
                           << "" << false;
}

void TstNewDeclaration::inscriptionChecks() {
  QFETCH(QString, tipo);
  QFETCH(QString, numero);
  QFETCH(QString, code);
  QFETCH(QString, focus);
  QFETCH(QString, shown);
  QFETCH(bool, ceiVinculado);
  NewDeclarationDialog d(fx_->services());
  QVERIFY(showActive(&d));
  // The dialog opens with the focus inside the type group and no type chosen, so rows with an
  // empty tipo leave it that way.
  QVERIFY(d.tipo()->isAncestorOf(QApplication::focusWidget()));
  QCOMPARE(d.tipo()->value(), QString());
  if (!tipo.isEmpty()) d.tipo()->button(tipo)->click();
  typeInto(d.numero(), numero);
  // Leaving the inscription for the prefix is what runs the check. Codes and focus are read only
  // after it.
  leaveTo(d.prefixo());
  // The whole list of codes is compared, so a row that expects no code also fails if any message
  // at all was shown.
  QCOMPARE(fx_->shownCodes(), code.isEmpty() ? QStringList{} : QStringList{code});
  if (focus == u"tipo") {
    QVERIFY(d.tipo()->isAncestorOf(QApplication::focusWidget()));
  } else {
    QCOMPARE(QApplication::focusWidget(), d.prefixo());
    QCOMPARE(d.numero()->text(), shown);
  }
  QCOMPARE(d.ceiVinculado()->isEnabled(), ceiVinculado);
}

// A CEI is stored with "00" in front. For example, 12 digits become 14, the width of a CNPJ. An
// empty prefix is saved as "00".
void TstNewDeclaration::okCreatesTheRowWithDefaults_data() {
  QTest::addColumn<QString>("tipo");
  QTest::addColumn<QString>("numero");
  QTest::addColumn<QString>("prefixo");
  QTest::addColumn<QString>("stored");
  QTest::addColumn<QString>("storedPrefixo");
  QTest::newRow("CEI stored with 00") << "3" << kCei << "01"
                                      << "00" + kCei << "01";
  QTest::newRow("empty prefix saved 00") << "1" << kCnpj << "" << kCnpj << "00";
}

void TstNewDeclaration::okCreatesTheRowWithDefaults() {
  QFETCH(QString, tipo);
  QFETCH(QString, numero);
  QFETCH(QString, prefixo);
  QFETCH(QString, stored);
  QFETCH(QString, storedPrefixo);
  NewDeclarationDialog d(fx_->services());
  QVERIFY(showActive(&d));
  fill(d, tipo, numero, prefixo, QStringLiteral("EMPRESA NOVA LTDA"));
  leaveTo(d.razao());
  // ok() returns true and the dialog ends Accepted. created() carries the inscription as stored,
  // which is the key looked up next.
  QVERIFY(d.ok());
  QCOMPARE(d.result(), int(QDialog::Accepted));
  QCOMPARE(d.created().inscricao, stored);
  const auto row = store::findEstablishment(fx_->session->db(), {"2008", stored, storedPrefixo});
  QVERIFY(row);
  // Each column not typed gets a fixed default: zeros at the column's width, single-digit flags,
  // and empty CoCnae2 and InPorte.
  const QHash<QString, QString> expected = {{"InInscrEstabelecimento", tipo},
                                            {"CoCgcVinculado", "00000000000000"},
                                            {"NoRazaoEstabelecimento", "EMPRESA NOVA LTDA"},
                                            {"InVetuNegEstabelecimento", "0"},
                                            {"InAtividadeAnoBase", "1"},
                                            {"NuEnderecoEstabelecimento", "000000"},
                                            {"CoCepEstabelecimento", "00000000"},
                                            {"CoMunicipio", "0000000"},
                                            {"CoNaturezaJuridica", "0000"},
                                            {"NuProprietEstabelecimento", "00"},
                                            {"MeDataBase", "00"},
                                            {"NuVinculosEstabelecimento", "000000"},
                                            {"NuEstrangeirosEstabelec", "00000"},
                                            {"InEncerramentoAtividade", "2"},
                                            {"InOpcaoAberta", "0"},
                                            {"VaGlobalSindical", "00000000"},
                                            {"VaGlobalAssociativa", "00000000"},
                                            {"VaGlobalAssistencial", "00000000"},
                                            {"VaGlobalConfederativa", "00000000"},
                                            {"CoCnae2", ""},
                                            {"InPorte", ""}};
  // On a mismatch, the message names the column and its stored value, so a failing run shows which
  // default is wrong.
  for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
    QVERIFY2(row->valueByName(it.key()) == it.value(), qPrintable(it.key() + " = " + row->valueByName(it.key())));
  }
}

// A stored row with the same year, inscription and prefix "00" is refused. The code is 1000 when
// the stored type matches, and 1009 when the number is valid both ways and stored under type 3.
void TstNewDeclaration::existingKeyRefused_data() {
  QTest::addColumn<QString>("storedType");
  QTest::addColumn<QString>("numero");
  QTest::addColumn<QString>("code");
  QTest::newRow("same type: 1000") << "1" << kCnpj << "1000";
  QTest::newRow("other type, valid both ways: 1009") << "3" << kAmbos << "1009";
}

void TstNewDeclaration::existingKeyRefused() {
  QFETCH(QString, storedType);
  QFETCH(QString, numero);
  QFETCH(QString, code);
  fx_->addEstablishment({{"AnBase", "2008"},
                         {"CoCgcCeiEstabelecimento", numero},
                         {"NuPrefixoEstabelecimento", "00"},
                         {"InInscrEstabelecimento", storedType}});
  NewDeclarationDialog d(fx_->services());
  QVERIFY(showActive(&d));
  // The name is left empty, so only the key check can stop the dialog.
  fill(d, QStringLiteral("1"), numero, QStringLiteral("00"), QString());
  leaveTo(d.ceiVinculado());
  QCOMPARE(fx_->shownCodes(), QStringList{code});
  QCOMPARE(QApplication::focusWidget(), d.prefixo());
  // Ok, with the prefix never left again, gives the same answer instead of a failed insert.
  fx_->ui.shown.clear();
  d.razao()->setText(QStringLiteral("EMPRESA NOVA LTDA"));
  // ok() refuses and shows the same code, so the key is judged again on Ok and not only when the
  // prefix is left.
  QVERIFY(!d.ok());
  QCOMPARE(fx_->shownCodes(), QStringList{code});
}

// The same CNPJ under a new prefix raises 1001. Yes accepts the dialog at once and writes the new
// row with the old row's data.
void TstNewDeclaration::samInscriptionOtherPrefixTakesOver() {
  fx_->addEstablishment({{"AnBase", "2008"},
                         {"CoCgcCeiEstabelecimento", kCnpj},
                         {"NuPrefixoEstabelecimento", "00"},
                         {"InInscrEstabelecimento", "1"},
                         {"InVetuNegEstabelecimento", "0"},
                         {"CoCgcVinculado", "00000000000000"},
                         {"NoRazaoEstabelecimento", "EMPRESA EXISTENTE LTDA"},
                         {"TxUsoEstabelecimento", "FILIAL 1"},
                         {"EdEstabelecimento", "RUA DAS FLORES"},
                         {"CoCepEstabelecimento", "01001000"},
                         {"CoMunicipio", "3550308"},
                         {"NoMunicEstabelecimento", "SAO PAULO"},
                         {"SgUf", "SP"},
                         {"CoCnae2", "0111301"},
                         {"VaGlobalSindical", "00012345"},
                         {"NuVinculosEstabelecimento", "000012"}});
  NewDeclarationDialog d(fx_->services());
  QVERIFY(showActive(&d));
  fx_->ui.answers << app::kMrYes;  // 1001: take the data over
  fill(d, QStringLiteral("1"), kCnpj, QStringLiteral("01"), QString());
  leaveTo(d.ceiVinculado());
  QCOMPARE(fx_->shownCodes(), QStringList{"1001"});
  QCOMPARE(d.result(), int(QDialog::Accepted));
  const auto row = store::findEstablishment(fx_->session->db(), {"2008", kCnpj, "01"});
  QVERIFY(row);
  QCOMPARE(row->value(store::emp::NoRazaoEstabelecimento), QStringLiteral("EMPRESA EXISTENTE LTDA"));
  QCOMPARE(row->value(store::emp::EdEstabelecimento), QStringLiteral("RUA DAS FLORES"));
  QCOMPARE(row->value(store::emp::CoMunicipio), QStringLiteral("3550308"));
  QCOMPARE(row->value(store::emp::CoCnae2), QStringLiteral("0111301"));
  QCOMPARE(row->value(store::emp::TxUsoEstabelecimento), QStringLiteral("FILIAL 1"));
  // The count of links is not taken over either, and it goes back to six zeros.
  QCOMPARE(row->value(store::emp::NuVinculosEstabelecimento), QStringLiteral("000000"));
  QCOMPARE(row->value(store::emp::VaGlobalSindical), QStringLiteral("00000000"));  // amounts are not taken over
  // InOpcaoAberta gets the new-row default of "0".
  QCOMPARE(row->value(store::emp::InOpcaoAberta), QStringLiteral("0"));
}

// The same CNPJ under prefix "01" again, but with no answer queued.
void TstNewDeclaration::takeoverRefusedCreatesNothing() {
  fx_->addEstablishment({{"AnBase", "2008"},
                         {"CoCgcCeiEstabelecimento", kCnpj},
                         {"NuPrefixoEstabelecimento", "00"},
                         {"InInscrEstabelecimento", "1"}});
  NewDeclarationDialog d(fx_->services());
  QVERIFY(showActive(&d));
  fill(d, QStringLiteral("1"), kCnpj, QStringLiteral("01"), QString());
  leaveTo(d.ceiVinculado());  // 1001 answered No
  QCOMPARE(fx_->shownCodes(), QStringList{"1001"});
  // The dialog stays up, and BD8Emp still holds only the seeded row.
  QVERIFY(d.isVisible());
  QCOMPARE(fx_->count(QStringLiteral("select count(*) from BD8Emp")), 1);
}

// Leaving the name shows 3625 whether the name is valid, empty or left for the declaration type,
// and the focus then lands on uso. A refused name gets 0111 instead, and the focus stays on the
// name.
void TstNewDeclaration::leavingTheNameShows3625_data() {
  QTest::addColumn<QString>("razao");
  QTest::addColumn<QString>("to");
  QTest::addColumn<QStringList>("codes");
  QTest::addColumn<QString>("focus");
  QTest::newRow("valid name") << "EMPRESA NOVA LTDA"
                              << "next" << QStringList{"3625"} << "uso";
  QTest::newRow("empty name") << ""
                              << "next" << QStringList{"3625"} << "uso";
  QTest::newRow("to the declaration type") << "X"
                                           << "tipoDecl" << QStringList{"3625"} << "uso";
  QTest::newRow("refused name") << "FILIAL"
                                << "next" << QStringList{"0111"} << "razao";
  // Going back (Shift+Tab) to the inscription: the note is shown and the person stays there.
  QTest::newRow("back to the inscription") << "EMPRESA NOVA LTDA"
                                           << "back" << QStringList{"3625"} << "prefixo";
}

void TstNewDeclaration::leavingTheNameShows3625() {
  QFETCH(QString, razao);
  QFETCH(QString, to);
  QFETCH(QStringList, codes);
  QFETCH(QString, focus);
  NewDeclarationDialog d(fx_->services());
  QVERIFY(showActive(&d));
  typeInto(d.razao(), razao);
  if (to == u"back") {
    // Giving the focus with BacktabFocusReason acts as Shift+Tab, so the dialog can tell going
    // back from going on.
    d.prefixo()->setFocus(Qt::BacktabFocusReason);
    settle();
  } else {
    // Even when the prefix is the box left to, the expected focus for a valid leave is uso, so the
    // dialog moves the focus after its note.
    leaveTo(to == u"next" ? static_cast<QWidget*>(d.prefixo()) : d.tipoDeclaracao());
  }
  QCOMPARE(fx_->shownCodes(), codes);
  QWidget* expected = focus == u"uso"       ? static_cast<QWidget*>(d.uso())
                      : focus == u"prefixo" ? static_cast<QWidget*>(d.prefixo())
                                            : d.razao();
  QCOMPARE(QApplication::focusWidget(), expected);
}

void TstNewDeclaration::noEmployeesHintUntilSwitchedOff() {
  int hints = 0;
  // Only NoEmployeesHint dialogs are counted. Any other exec is rejected.
  fx_->onExec = [&](QDialog& dialog) {
    auto* hint = qobject_cast<NoEmployeesHint*>(&dialog);
    if (!hint) return int(QDialog::Rejected);
    ++hints;
    // Ticking dontShowAgain on the second hint stops the third, so three rounds of type 1 then 0
    // give two hints.
    if (hints == 2) hint->dontShowAgain()->setChecked(true);
    hint->okButton()->click();
    return int(QDialog::Accepted);
  };
  NewDeclarationDialog d(fx_->services());
  QVERIFY(showActive(&d));
  // atividade starts disabled and is enabled once declaration type 1 is chosen, as checked at the
  // end.
  QVERIFY(!d.atividade()->isEnabled());
  for (int i = 0; i < 3; ++i) {
    d.tipoDeclaracao()->button(QStringLiteral("1"))->click();
    d.tipoDeclaracao()->button(QStringLiteral("0"))->click();
  }
  QCOMPARE(hints, 2);
  // The ticked box is saved in the responsible data as InDicasSemEmpregados.
  QVERIFY(store::responsibleFlag(fx_->session->db(), store::resp::InDicasSemEmpregados));
  d.tipoDeclaracao()->button(QStringLiteral("1"))->click();
  QVERIFY(d.atividade()->isEnabled());
}

// The stored row with prefix "00" makes a typed "00" collide. Correcting it to "01" gives 1000
// followed by 1001.
void TstNewDeclaration::correctedValueJudgedAgain() {
  fx_->addEstablishment({{"AnBase", "2008"},
                         {"CoCgcCeiEstabelecimento", kCnpj},
                         {"NuPrefixoEstabelecimento", "00"},
                         {"InInscrEstabelecimento", "1"}});
  fx_->ui.realBoxes = true;
  NewDeclarationDialog d(fx_->services());
  QVERIFY(showActive(&d));
  d.tipo()->button(QStringLiteral("1"))->click();
  // A CNPJ mended after "not a valid CNPJ" is shown masked and opens the linked CEI.
  typeThenCorrect(d.numero(), QStringLiteral("11222333000100"), kCnpj);
  QCOMPARE(fx_->shownCodes(), QStringList{"0134"});
  // After correction, the number is judged again and shown masked, just as a CNPJ typed right the
  // first time.
  QCOMPARE(d.numero()->text(), QStringLiteral("11.222.333/0001-81"));
  QVERIFY(d.ceiVinculado()->isEnabled());
  // A prefix mended after "already exists" offers the copy of the other one.
  fx_->ui.shown.clear();
  typeThenCorrect(d.prefixo(), QStringLiteral("00"), QStringLiteral("01"));
  QCOMPARE(fx_->shownCodes(), (QStringList{"1000", "1001"}));
}

// Saves an image after the key fields are filled and left, with the inscription shown masked.
void TstNewDeclaration::screenshot() {
  NewDeclarationDialog d(fx_->services());
  QVERIFY(showActive(&d));
  fill(d, QStringLiteral("1"), kCnpj, QStringLiteral("00"), QStringLiteral("EMPRESA NOVA LTDA"));
  leaveTo(d.ceiVinculado());
  QVERIFY(saveScreenshot(&d, QStringLiteral("new_declaration")));
}

QTEST_MAIN(TstNewDeclaration)
#include "tst_newdeclaration.moc"
