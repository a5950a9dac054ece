// Lookup dialogs: which lines can be chosen and what they copy, how headings open, the
// municipality dialog's memory, and the search with its a-z-only folding.
#include "store/referencedata.h"
#include "support/scriptedinteraction.h"
#include "ui/lookupdialog.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

using namespace paveno;
using namespace paveno::store;
using namespace paveno::ui;

// Registering the enum with Qt's meta-type system lets QTest::addColumn<LookupKind> and QFETCH
// carry it through a QVariant; without it the data-driven tests below do not compile.
Q_DECLARE_METATYPE(paveno::ui::LookupKind)

namespace {

// Two-digit tb8MUNIC codes come out as state headings (level 0) and seven-digit ones as
// municipalities beneath them. The cbo codes 22, 223, 2235, 22350 and 223505 give levels 0 to 3.
// The cnae texts mix "FABRICAÇÃO" and "Fabricação" on purpose, because the search rows depend on
// those exact accents and cases.
MemoryReference makeReference() {
  MemoryReference r;
  r.add(u"tb8MUNIC", {"33", "RIO DE JANEIRO"});
  r.add(u"tb8MUNIC", {"3304557", "RIO DE JANEIRO", "", "1"});
  r.add(u"tb8MUNIC", {"35", "SAO PAULO"});
  r.add(u"tb8MUNIC", {"3509502", "CAMPINAS", "", "1"});
  r.add(u"tb8MUNIC", {"3550308", "SAO PAULO", "", "1"});
  r.add(u"tb8Cnae", {"10", "Fabricação de produtos alimentícios"});
  r.add(u"tb8Cnae", {"1091100", "Fabricação de produtos de panificação"});
  r.add(u"tb8Cnae", {"01", "AGRICULTURA E PECUÁRIA: FABRICAÇÃO"});
  r.add(u"tb8Cnae", {"0111301", "Cultivo de arroz"});
  r.add(u"tb8cbo", {"22", "PROFISSIONAIS DAS CIÊNCIAS BIOLÓGICAS"});
  r.add(u"tb8cbo", {"223", "PROFISSIONAIS DA MEDICINA"});
  r.add(u"tb8cbo", {"2235", "Enfermeiros"});
  r.add(u"tb8cbo", {"22350", "Enfermeiro de cinco"});
  r.add(u"tb8cbo", {"223505", "Enfermeiro"});
  r.add(u"tb8NATJU", {"2062", "Sociedade Empresária Limitada"});
  r.add(u"Tb8raca", {"1", "Indígena"});
  r.add(u"tb8INSTR", {"01", "Analfabeto"});
  r.add(u"tb8TPADM", {"1", "Primeiro emprego"});
  r.add(u"tb8TPSAL", {"1", "Mensal"});
  r.add(u"tb8vinc", {"10", "Trabalhador urbano"});
  r.add(u"tb8DESL", {"10", "Justa causa"});
  r.add(u"tb8NACIO", {"10", "Brasileira"});
  r.add(u"tb8Afast", {"10", "Acidente do trabalho típico"});
  r.add(u"tbDefi", {"1", "Física"});
  return r;
}

// Each line reads as its code, two spaces, a dash and a space, so matching on code + "  - " finds
// exactly that code: "22" cannot match "223  - ...". MatchRecursive also reaches children of
// collapsed headings. value(0) gives null when nothing matches, and callers check for that.
QTreeWidgetItem* lineOf(const LookupDialog& d, const QString& code) {
  const QList<QTreeWidgetItem*> found =
      d.tree()->findItems(code + QStringLiteral("  - "), Qt::MatchStartsWith | Qt::MatchRecursive);
  return found.value(0);
}

}  // namespace

class TstLookupDialogs : public QObject {
  Q_OBJECT
 private slots:
  // The last municipality chosen is remembered by the class, not by one dialog, so it is cleared
  // before every test. Otherwise a choice made in one test would be written by the first reject in
  // municipalityRemembersLastChoice.
  void init() { LookupDialog::forgetLastMunicipality(); }
  void selectableLevelAndCopied_data();
  void selectableLevelAndCopied();
  void choosingGesture_data();
  void choosingGesture();
  void nationalityBackgroundDoubleClick();
  void enterExpandsHeadings();
  void municipalityRemembersLastChoice();
  void leaveSlotAndDisabilityDescription();
  void search_data();
  void search();
  void exactNameFirstAndSecondEnterChooses();
  void linesNeverCut();

 private:
  // All tests share this reference unless they build their own MemoryReference for a narrower
  // case.
  MemoryReference ref_ = makeReference();
};

void TstLookupDialogs::selectableLevelAndCopied_data() {
  QTest::addColumn<LookupKind>("kind");
  QTest::addColumn<QString>("code");
  QTest::addColumn<int>("level");
  QTest::addColumn<QString>("copied");  // empty: the line cannot be chosen
  QTest::addColumn<int>("fieldWidth");
  QTest::addColumn<QString>("field");
  using K = LookupKind;
  QTest::newRow("state heading") << K::Municipio << "35" << 0 << "" << 7 << "";
  QTest::newRow("municipality") << K::Municipio << "3550308" << 1 << "3550308" << 7 << "3550308";
  QTest::newRow("cnae division") << K::Cnae << "10" << 0 << "" << 7 << "";
  QTest::newRow("cnae subclass") << K::Cnae << "1091100" << 1 << "1091100" << 7 << "1091100";
  QTest::newRow("cbo level 0") << K::Cbo << "22" << 0 << "" << 6 << "";
  QTest::newRow("cbo level 1") << K::Cbo << "223" << 1 << "" << 6 << "";
  QTest::newRow("cbo level 2") << K::Cbo << "2235" << 2 << "" << 6 << "";
  // A five-character CBO code is copied padded with a space to the six-character field: "22350"
  // becomes "22350 ", and the width-6 QLineEdit keeps it whole.
  QTest::newRow("cbo five characters") << K::Cbo << "22350" << 3 << "22350 " << 6 << "22350 ";
  QTest::newRow("cbo occupation") << K::Cbo << "223505" << 3 << "223505" << 6 << "223505";
  // The copy may be longer than the field, and QLineEdit cuts it to its maxLength: "2062 " in a
  // width-4 field reads "2062", and the race "1 " in a width-1 field reads "1".
  QTest::newRow("legal nature") << K::NaturezaJuridica << "2062" << 0 << "2062 " << 4 << "2062";
  QTest::newRow("race") << K::Raca << "1" << 0 << "1 " << 1 << "1";
  QTest::newRow("schooling") << K::Instrucao << "01" << 0 << "01" << 2 << "01";
  QTest::newRow("admission") << K::TipoAdmissao << "1" << 0 << "1" << 1 << "1";
  QTest::newRow("salary") << K::TipoSalario << "1" << 0 << "1" << 1 << "1";
  QTest::newRow("link type") << K::Vinculo << "10" << 0 << "10" << 2 << "10";
  QTest::newRow("dismissal") << K::Desligamento << "10" << 0 << "10" << 2 << "10";
  QTest::newRow("nationality") << K::Nacionalidade << "10" << 0 << "10" << 2 << "10";
  QTest::newRow("leave") << K::Afastamento << "10" << 0 << "10" << 2 << "10";
  QTest::newRow("disability") << K::Deficiencia << "1" << 0 << "1" << 1 << "1";
  QTest::newRow("month") << K::Meses << "12" << 0 << "12" << 2 << "12";
}

void TstLookupDialogs::selectableLevelAndCopied() {
  QFETCH(LookupKind, kind);
  QFETCH(QString, code);
  QFETCH(int, level);
  QFETCH(QString, copied);
  QFETCH(int, fieldWidth);
  QFETCH(QString, field);
  LookupDialog d(kind, ref_);
  QLineEdit destination;
  destination.setMaxLength(fieldWidth);
  d.setDestination(&destination);
  d.show();
  QTreeWidgetItem* item = lineOf(d, code);
  QVERIFY(item);
  QCOMPARE(LookupDialog::levelOf(item), level);
  // choose() returns true only when a line is copied. A heading returns false and leaves
  // chosenCode and the destination empty.
  QCOMPARE(d.choose(item), !copied.isEmpty());
  QCOMPARE(d.chosenCode(), copied);
  QCOMPARE(destination.text(), field);
  QCOMPARE(d.isVisible(), copied.isEmpty());  // a heading never closes the dialog
}

void TstLookupDialogs::choosingGesture_data() {
  QTest::addColumn<LookupKind>("kind");
  QTest::addColumn<QString>("code");
  QTest::addColumn<bool>("singleClick");
  QTest::newRow("salary: one click") << LookupKind::TipoSalario << "1" << true;
  QTest::newRow("link type: one click") << LookupKind::Vinculo << "10" << true;
  QTest::newRow("month: one click") << LookupKind::Meses << "03" << true;
  QTest::newRow("race: double click") << LookupKind::Raca << "1" << false;
  QTest::newRow("municipality: double click") << LookupKind::Municipio << "3304557" << false;
}

// Salary, link type and month are chosen by one click; race and municipality need a double click.
// There a single click chooses nothing and leaves the dialog open, so the test rejects it to close
// it.
void TstLookupDialogs::choosingGesture() {
  QFETCH(LookupKind, kind);
  QFETCH(QString, code);
  QFETCH(bool, singleClick);
  LookupDialog d(kind, ref_);
  d.show();
  // A municipality sits under its collapsed state heading, so its rect would be empty and the
  // click would miss without expanding first.
  d.tree()->expandAll();
  QTreeWidgetItem* item = lineOf(d, code);
  // The click is aimed at viewport coordinates, which are only meaningful once the window is on
  // screen.
  QVERIFY(QTest::qWaitForWindowExposed(&d));
  const QPoint at = d.tree()->visualItemRect(item).center();
  QTest::mouseClick(d.tree()->viewport(), Qt::LeftButton, {}, at);
  // Codes are trimmed because some dialogs copy a trailing space, such as race copying "1 ".
  QCOMPARE(d.chosenCode().trimmed(), singleClick ? code : QString());
  if (!singleClick) {
    QVERIFY(d.isVisible());
    d.reject();
  }
  QVERIFY(!d.isVisible());
  // At the keyboard, Enter on the current line chooses it in every dialog, the one-click ones
  // included.
  LookupDialog k(kind, ref_);
  k.show();
  k.tree()->expandAll();
  QVERIFY(QTest::qWaitForWindowExposed(&k));
  k.tree()->setCurrentItem(lineOf(k, code));
  QTest::keyClick(k.tree(), Qt::Key_Return);
  QCOMPARE(k.chosenCode().trimmed(), code);
  QVERIFY(!k.isVisible());
}

// Each dialog is double-clicked on its own background at (2, 2), outside the tree. For
// Nacionalidade this chooses the current top-level line; for Raca it chooses nothing.
void TstLookupDialogs::nationalityBackgroundDoubleClick() {
  for (LookupKind kind : {LookupKind::Nacionalidade, LookupKind::Raca}) {
    LookupDialog d(kind, ref_);
    d.show();
    d.tree()->setCurrentItem(d.tree()->topLevelItem(0));
    QTest::mouseDClick(&d, Qt::LeftButton, {}, QPoint(2, 2));
    QCOMPARE(d.chosenCode().isEmpty(), kind != LookupKind::Nacionalidade);
  }
}

void TstLookupDialogs::enterExpandsHeadings() {
  LookupDialog munic(LookupKind::Municipio, ref_);
  munic.show();
  QTreeWidgetItem* sp = lineOf(munic, QStringLiteral("35"));
  munic.enter(sp);
  QVERIFY(sp->isExpanded());
  QVERIFY(munic.isVisible());

  LookupDialog cbo(LookupKind::Cbo, ref_);
  cbo.show();
  QTreeWidgetItem* l0 = lineOf(cbo, QStringLiteral("22"));
  QTreeWidgetItem* l1 = lineOf(cbo, QStringLiteral("223"));
  QTreeWidgetItem* l2 = lineOf(cbo, QStringLiteral("2235"));
  cbo.enter(l0);
  QVERIFY(l0->isExpanded());
  // Enter expands only the line it was pressed on, so the child 223 stays collapsed.
  QVERIFY(!l1->isExpanded());  // one level only
  cbo.enter(l2);
  QVERIFY(l2->isExpanded());
  QVERIFY(cbo.isVisible());
}

// Three dialogs run in sequence and share the remembered choice. The first reject comes before any
// choice, so the typed 3550308 stays. Choosing 3509502 then makes a later reject write 3509502
// over the 3304557 typed in a different field.
void TstLookupDialogs::municipalityRemembersLastChoice() {
  QLineEdit first(QStringLiteral("3550308"));
  {
    LookupDialog d(LookupKind::Municipio, ref_);
    d.setDestination(&first);
    d.show();
    d.reject();  // nothing chosen yet in this run: the code typed stays
  }
  QCOMPARE(first.text(), QStringLiteral("3550308"));
  {
    LookupDialog d(LookupKind::Municipio, ref_);
    d.setDestination(&first);
    d.show();
    QVERIFY(d.choose(lineOf(d, QStringLiteral("3509502"))));
  }
  QLineEdit second(QStringLiteral("3304557"));
  {
    LookupDialog d(LookupKind::Municipio, ref_);
    d.setDestination(&second);
    d.show();
    d.reject();  // closed without a choice: the choice of the previous time
  }
  QCOMPARE(second.text(), QStringLiteral("3509502"));

  // The other dialogs write nothing when closed without a choice.
  QLineEdit race(QStringLiteral("8"));
  LookupDialog d(LookupKind::Raca, ref_);
  d.setDestination(&race);
  d.show();
  d.reject();
  QCOMPARE(race.text(), QStringLiteral("8"));
}

// With the destination not writable, choose still succeeds and returns true, but the field keeps
// its "20".
void TstLookupDialogs::leaveSlotAndDisabilityDescription() {
  QLineEdit slot(QStringLiteral("20"));
  LookupDialog leave(LookupKind::Afastamento, ref_);
  leave.setDestination(&slot);
  leave.setDestinationWritable(false);
  leave.show();
  QVERIFY(leave.choose(lineOf(leave, QStringLiteral("10"))));
  QCOMPARE(slot.text(), QStringLiteral("20"));

  QLineEdit code;
  QLineEdit description;
  LookupDialog defi(LookupKind::Deficiencia, ref_);
  defi.setDestination(&code);
  defi.setDescriptionDestination(&description);
  defi.show();
  QVERIFY(defi.choose(lineOf(defi, QStringLiteral("1"))));
  QCOMPARE(code.text(), QStringLiteral("1"));
  QCOMPARE(description.text(), QStringLiteral("Física"));
  // The same dialog object is shown again; show() clears the previous choice, so chosenCode is
  // empty.
  defi.show();  // the dialog lives for the whole run: shown again, it starts without a choice
  QCOMPARE(defi.chosenCode(), QString());
}

void TstLookupDialogs::search_data() {
  QTest::addColumn<LookupKind>("kind");
  QTest::addColumn<QString>("start");  // selected line before the search, empty for none
  QTest::addColumn<QString>("text");
  QTest::addColumn<bool>("down");
  QTest::addColumn<QString>("found");    // code of the line selected afterwards
  QTest::addColumn<QString>("message");  // information shown, if any
  using K = LookupKind;
  // With nothing selected, the search starts at the top, so the heading 35 "SAO PAULO" is found
  // before the municipality 3550308 under it.
  QTest::newRow("lower case finds upper case") << K::Municipio << ""
                                               << "paulo" << true << "35"
                                               << "";
  QTest::newRow("from the line after the selected") << K::Municipio << "35"
                                                    << "paulo" << true << "3550308"
                                                    << "";
  // The end message differs by direction, "Fim da Pesquisa" going down and "Fim da pesquisa" going
  // up, and the comparison is exact. The selection stays on the last match.
  QTest::newRow("past the last match") << K::Municipio << "3550308"
                                       << "paulo" << true << "3550308"
                                       << "Fim da Pesquisa";
  QTest::newRow("upwards") << K::Municipio << "3550308"
                           << "rio" << false << "3304557"
                           << "";
  QTest::newRow("upwards past the first") << K::Municipio << "33"
                                          << "rio" << false << "33"
                                          << "Fim da pesquisa";
  QTest::newRow("cedilla and tilde as typed") << K::Cnae << ""
                                              << "panificação" << true << "1091100"
                                              << "";
  // Only a-z fold. Typed lower-case ç and ã never match the stored Ç and Ã of "FABRICAÇÃO", so
  // nothing is found and the selection stays empty.
  QTest::newRow("lower ç ã never find Ç Ã") << K::Cnae << ""
                                            << "pecuária: fabricação" << true << ""
                                            << "Fim da Pesquisa";
  QTest::newRow("FABRICAÇÃO skipped for Fabricação") << K::Cnae << ""
                                                     << "fabricação" << true << "10"
                                                     << "";
  // Typing Á, Ç and Ã in the stored case matches, while the plain letters fold, so this finds
  // "PECUÁRIA: FABRICAÇÃO" under 01.
  QTest::newRow("unaccented letters fold") << K::Cnae << ""
                                           << "pecuÁria: fabricaÇÃo" << true << "01"
                                           << "";
  // The code of a child inside collapsed headings is still searched; the loop below checks that
  // every ancestor is expanded so the found line is visible.
  QTest::newRow("code of a hidden child") << K::Cbo << ""
                                          << "223505" << true << "223505"
                                          << "";
}

void TstLookupDialogs::search() {
  QFETCH(LookupKind, kind);
  QFETCH(QString, start);
  QFETCH(QString, text);
  QFETCH(bool, down);
  QFETCH(QString, found);
  QFETCH(QString, message);
  // The dialog reports through ui, whose shown list records each message as a kind and text pair
  // instead of opening a box. This is how the test counts messages and compares them.
  test::ScriptedInteraction ui;
  LookupDialog d(kind, ref_, &ui);
  d.show();
  if (!start.isEmpty()) d.tree()->setCurrentItem(lineOf(d, start));
  d.searchBox()->setText(text);
  if (down) {
    QTest::keyClick(d.searchBox(), Qt::Key_Return);  // Enter in the box is "&Próxima"
  } else {
    d.findPrevious();
  }
  QTreeWidgetItem* current = d.tree()->currentItem();
  // The text before the first space is the line's code, so found compares codes only.
  QCOMPARE(current ? current->text(0).section(u' ', 0, 0) : QString(), found);
  if (current) {
    for (QTreeWidgetItem* p = current->parent(); p; p = p->parent()) QVERIFY(p->isExpanded());
  }
  QCOMPARE(ui.shown.size(), message.isEmpty() ? 0 : 1);
  if (!message.isEmpty()) QCOMPARE(ui.shown[0], qMakePair(app::DialogKind::Information, message));
  QVERIFY(d.isVisible());
}

void TstLookupDialogs::exactNameFirstAndSecondEnterChooses() {
  MemoryReference r;
  r.add(u"tb8MUNIC", {"13", "AMAZONAS"});
  r.add(u"tb8MUNIC", {"1303908", "SAO PAULO DE OLIVENCA", "", "1"});
  r.add(u"tb8MUNIC", {"35", "SAO PAULO"});
  r.add(u"tb8MUNIC", {"3548708", "SAO BERNARDO DO CAMPO", "", "1"});
  r.add(u"tb8MUNIC", {"3550308", "SAO PAULO", "", "1"});
  test::ScriptedInteraction ui;
  QLineEdit field;
  LookupDialog d(LookupKind::Municipio, r, &ui);
  d.setDestination(&field);
  d.show();
  // focusWidget is checked below, and it only reflects the dialog once the window is active.
  d.activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&d));
  d.searchBox()->setFocus();
  const auto current = [&] {
    return d.tree()->currentItem() ? d.tree()->currentItem()->text(0).section(u' ', 0, 0) : QString();
  };
  // Enter in the box finds a line and hands the focus to the list; "Próxima" goes on from the
  // line shown, and nothing is chosen meanwhile.
  auto* proxima = d.findChild<QPushButton*>(QStringLiteral("btProxima"));
  QVERIFY(proxima);
  QTest::keyClicks(d.searchBox(), QStringLiteral("sao"));
  QTest::keyClick(d.searchBox(), Qt::Key_Return);
  // "sao" matches 1303908, 35, 3548708 and 3550308 in order; AMAZONAS does not match. The first
  // match comes from the Enter above, so the click is skipped on that round only.
  for (const char* expected : {"1303908", "35", "3548708", "3550308"}) {
    if (qstrcmp(expected, "1303908") != 0) proxima->click();
    QCOMPARE(current(), QString::fromLatin1(expected));
    QCOMPARE(QApplication::focusWidget(), d.tree());
    QVERIFY(d.isVisible());
  }
  // A fifth Próxima runs past the last match: one message is shown and the selection stays on
  // 3550308.
  proxima->click();
  QCOMPARE(ui.shown.size(), 1);  // "Fim da Pesquisa"
  QCOMPARE(current(), QStringLiteral("3550308"));
  // A new text: the municipality of exactly that name, not the first one that begins like it.
  d.tree()->setCurrentItem(lineOf(d, QStringLiteral("13")));
  d.searchBox()->setFocus();
  d.searchBox()->setText(QStringLiteral("sao paulo"));
  QTest::keyClick(d.searchBox(), Qt::Key_Return);
  QCOMPARE(current(), QStringLiteral("3550308"));
  // Finding a line writes nothing to the field; only the second Enter, in the list, chooses it.
  QCOMPARE(field.text(), QString());
  // A second Enter, now in the list, chooses the line found.
  QCOMPARE(QApplication::focusWidget(), d.tree());
  QTest::keyClick(d.tree(), Qt::Key_Return);
  QCOMPARE(field.text(), QStringLiteral("3550308"));
  QVERIFY(!d.isVisible());
}

// At 420 pixels the long CNAE texts cannot fit the view. Each line's rect must still be at least
// as wide as its text, so the line is not elided, and the tooltip must repeat the full text.
void TstLookupDialogs::linesNeverCut() {
  MemoryReference r;
  r.add(u"tb8Cnae", {"47", "COMÉRCIO VAREJISTA"});
  r.add(u"tb8Cnae", {"4711301",
                     "Comércio varejista de mercadorias em geral, com predominância de produtos alimentícios - "
                     "hipermercados"});
  r.add(u"tb8Cnae", {"4711302",
                     "Comércio varejista de mercadorias em geral, com predominância de produtos alimentícios - "
                     "supermercados"});
  LookupDialog d(LookupKind::Cnae, r);
  d.resize(420, 300);
  d.show();
  d.tree()->expandAll();
  // Pending layout events are processed so the visual rects reflect the expanded tree before they
  // are measured.
  QCoreApplication::processEvents();
  for (const char* code : {"4711301", "4711302"}) {
    QTreeWidgetItem* line = lineOf(d, QString::fromLatin1(code));
    QVERIFY(line);
    const QRect shown = d.tree()->visualItemRect(line);
    QVERIFY2(shown.width() >= d.tree()->fontMetrics().horizontalAdvance(line->text(0)),
             qPrintable(QStringLiteral("%1 px for %2").arg(shown.width()).arg(line->text(0))));
    QCOMPARE(line->toolTip(0), line->text(0));
  }
}

// QTEST_MAIN creates a QApplication, which the dialogs, focus and mouse tests need.
QTEST_MAIN(TstLookupDialogs)
#include "tst_lookupdialogs.moc"
