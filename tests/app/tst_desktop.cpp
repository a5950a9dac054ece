// The desktop behaviour every screen gets from the application object: Qt's own texts in
// Portuguese, a discarding question that answers No to Enter, and dialogs placed whole on the
// screen, on an 800 x 600 screen and a 1280 x 800 one. Also the main window and every form shown
// on the 800 x 600 screen, fitting it, with their screenshots.
#include "app/screens/aboutbox.h"
#include "app/screens/mainwindow.h"
#include "app/screens/reindexscreen.h"
#include "base/format.h"
#include "base/valueformat.h"
#include "entry/deletiondialog.h"
#include "entry/entryfixture.h"
#include "entry/establishment/establishmentform.h"
#include "entry/establishmentlist.h"
#include "entry/link/linkform.h"
#include "entry/link/linklist.h"
#include "entry/newdeclaration.h"
#include "entry/responsibleform.h"
#include "entry/smallboxes.h"
#include "entry/usefulinfobox.h"
#include "support/offscreenscreens.h"
#include "transmission/handover.h"
#include "ui/desktop.h"
#include "ui/helpwindow.h"
#include "ui/lookupdialog.h"
#include "ui/qtinteraction.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

using namespace paveno;
using namespace paveno::test;

namespace {

// Set in main from installDesktopBehaviour's result before any test runs; the first test reports
// false as missing translations.
bool translationsLoaded = false;

// Two screens side by side: the smallest the program is designed for, and a common laptop.
const char kScreens[] = R"({"screens": [
  {"name": "small", "x": 0, "y": 0, "width": 800, "height": 600, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1},
  {"name": "laptop", "x": 800, "y": 0, "width": 1280, "height": 800, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}
]})";

// Returns nullptr when no screen has that name, which each caller checks with QVERIFY before use.
QScreen* screenNamed(const QString& name) {
  for (QScreen* s : QGuiApplication::screens()) {
    if (s->name() == name) return s;
  }
  return nullptr;
}

// Builds the failure message for placement checks: class name, frame rectangle, and the screen's
// available area, e.g. "QDialog at 20,20 500x300 on small (0,0 800x600)".
QString whole(const QWidget* w) {
  const QRect f = w->frameGeometry();
  const QRect a = w->screen()->availableGeometry();
  return QStringLiteral("%1 at %2,%3 %4x%5 on %6 (%7,%8 %9x%10)")
      .arg(QString::fromLatin1(w->metaObject()->className()))
      .arg(f.x())
      .arg(f.y())
      .arg(f.width())
      .arg(f.height())
      .arg(w->screen()->name())
      .arg(a.x())
      .arg(a.y())
      .arg(a.width())
      .arg(a.height());
}

// The screen is picked by the frame's centre, so a dialog counts as on screen only when its whole
// frame, title bar included, lies inside that one screen's available area. A dialog straddling the
// two screens fails.
bool onScreen(const QWidget* w) {
  const QScreen* s = QGuiApplication::screenAt(w->frameGeometry().center());
  return s && s->availableGeometry().contains(w->frameGeometry());
}

// Answers the next modal box with a key once it is up, recording its buttons first.
struct BoxWatch {
  // Button captions with the '&' mnemonic markers removed, e.g. "&Sim" is kept as "Sim".
  QStringList texts;
  QString defaultText;
  QString boxText;
  // Must be armed before the call that opens the box, since that call blocks in the box's event
  // loop. The zero timer fires inside that loop; if no message box is active yet, it re-arms
  // itself and tries again on the next pass.
  void pressOnNextBox(int key) {
    QTimer::singleShot(0, [this, key] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box) return pressOnNextBox(key);
      // Buttons, default and text are read before the key press, because the key closes the box.
      for (QAbstractButton* b : box->buttons()) texts << b->text().remove(QLatin1Char('&'));
      if (box->defaultButton()) defaultText = box->defaultButton()->text().remove(QLatin1Char('&'));
      boxText = box->text();
      QTest::keyClick(box, Qt::Key(key));
    });
  }
};

}  // namespace

class TstDesktop : public QObject {
  Q_OBJECT
 private slots:
  void qtTextsInPortugueseAmountsUnchanged();
  void altLetterOfADisabledButtonTypesNothing();
  void discardQuestionAnswersNoToEnter();
  void disabledFocusNeverLandsOnClosingButton();
  void messageLinesBreakOnce_data();
  void messageLinesBreakOnce();
  void dialogsPlacedWholeOnScreen_data();
  void dialogsPlacedWholeOnScreen();
  void everyScreenFitsTheSmallScreen();
};

// Checks what installDesktopBehaviour gives every screen: Qt's standard buttons translated, pt_BR
// as the default locale, and Brazilian separators both ways. For example, 123456789 centavos shows
// as 1.234.567,89, and a typed 1.234,56 parses to 123456 centavos.
void TstDesktop::qtTextsInPortugueseAmountsUnchanged() {
  QVERIFY2(translationsLoaded, "Qt's Portuguese (Brazil) translations are not installed (qt6-translations-l10n)");
  QMessageBox box(QMessageBox::Question, QStringLiteral("Paveno"), QStringLiteral("?"),
                  QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel | QMessageBox::Ok);
  QCOMPARE(box.button(QMessageBox::Yes)->text().remove(QLatin1Char('&')), QStringLiteral("Sim"));
  QCOMPARE(box.button(QMessageBox::No)->text().remove(QLatin1Char('&')), QStringLiteral("Não"));
  QCOMPARE(box.button(QMessageBox::Cancel)->text().remove(QLatin1Char('&')), QStringLiteral("Cancelar"));
  QCOMPARE(box.button(QMessageBox::Ok)->text().remove(QLatin1Char('&')), QStringLiteral("OK"));
  QCOMPARE(QLocale().name(), QStringLiteral("pt_BR"));
  QCOMPARE(app::centavosForDisplay(123456789), QStringLiteral("1.234.567,89"));
  QCOMPARE(app::parseTypedAmount(QStringLiteral("1.234,56")), std::optional<qint64>(123456));
}

// Alt+V aims at the disabled "&Voltar" and must be swallowed, leaving the line edit unchanged,
// while a plain V still types.
void TstDesktop::altLetterOfADisabledButtonTypesNothing() {
  QDialog dialog;
  auto* path = new QLineEdit(&dialog);
  auto* back = new QPushButton(QStringLiteral("< &Voltar"), &dialog);
  auto* layout = new QVBoxLayout(&dialog);
  layout->addWidget(path);
  layout->addWidget(back);
  back->setEnabled(false);
  dialog.show();
  dialog.activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&dialog));
  path->setFocus();
  QTest::keyClicks(path, QStringLiteral("/tmp/x.dec"));
  QTest::keyClick(path, Qt::Key_V, Qt::AltModifier);
  QCOMPARE(path->text(), QStringLiteral("/tmp/x.dec"));
  QTest::keyClick(path, Qt::Key_V);  // without Alt it is text as ever
  QCOMPARE(path->text(), QStringLiteral("/tmp/x.decv"));
}

void TstDesktop::discardQuestionAnswersNoToEnter() {
  app::QtInteraction ui;
  BoxWatch watch;
  // Return activates the box's default button, so confirmDiscard returning false shows that No is
  // the default.
  watch.pressOnNextBox(Qt::Key_Return);
  QVERIFY(!ui.confirmDiscard());
  // Exactly two buttons, one of them Sim; with the default checked below, that makes a plain
  // Sim/Não question.
  QCOMPARE(watch.texts.size(), 2);
  QVERIFY(watch.texts.contains(QStringLiteral("Sim")));
  QCOMPARE(watch.defaultText, QStringLiteral("Não"));
  // So does every question whose Yes replaces or deletes data.
  BoxWatch replace;
  replace.pressOnNextBox(Qt::Key_Return);
  QVERIFY(!ui.askBeforeLosing(QStringLiteral("Autoriza gravar sobre?")));
  QCOMPARE(replace.defaultText, QStringLiteral("Não"));

  // The form's own "&Cancelar" asks it that way too.
  EntryFixture fx;
  fx.addEstablishment({{"AnBase", "2008"},
                       {"CoCgcCeiEstabelecimento", kCnpj},
                       {"NuPrefixoEstabelecimento", "00"},
                       {"InInscrEstabelecimento", "1"},
                       {"InVetuNegEstabelecimento", "0"}});
  entry::EstablishmentForm form(fx.services(), {"2008", kCnpj, "00"}, false);
  QVERIFY(showActive(&form));
  // A scripted No is queued for the question the form's Cancel raises. The interaction records
  // that question's title and whether No was its default, and the form must still be visible after
  // the No.
  fx.ui.answers << app::kMrNo;
  for (QPushButton* b : form.findChildren<QPushButton*>()) {
    // Compared with the ampersand as written, since the caption is read raw here.
    if (b->text() == u"&Cancelar") b->click();
  }
  QCOMPARE(fx.ui.lastQuestionTitle, QStringLiteral("Confirmação"));
  QVERIFY(fx.ui.lastQuestionNoDefault);
  QVERIFY(form.isVisible());
}

// The print screen's "Imprime" had the focus when relisting disabled it, with "Consultar" after
// it: Qt handed the focus on to "Cancelar", and the next Space closed the screen.
void TstDesktop::disabledFocusNeverLandsOnClosingButton() {
  QDialog dialog;
  auto* list = new QLineEdit(&dialog);
  auto* print = new QPushButton(QStringLiteral("&Imprime"), &dialog);
  auto* consult = new QPushButton(QStringLiteral("Consultar &Arquivo"), &dialog);
  auto* cancel = new QPushButton(QStringLiteral("&Cancelar"), &dialog);
  auto* layout = new QVBoxLayout(&dialog);
  for (QWidget* w : std::initializer_list<QWidget*>{list, print, consult, cancel}) layout->addWidget(w);
  QObject::connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
  QVERIFY(showActive(&dialog));
  print->setFocus();
  QCOMPARE(QApplication::focusWidget(), print);
  // With both print and consult disabled while print holds the focus, the focus must go back to
  // the list field and not on to Cancelar. The Space below then reaches the line edit and the
  // dialog stays open.
  print->setEnabled(false);
  consult->setEnabled(false);
  QVERIFY(QApplication::focusWidget() != cancel);
  QCOMPARE(QApplication::focusWidget(), list);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
  QVERIFY(dialog.isVisible());

  // A button resting while its preview is open gets the focus back when it is enabled again...
  print->setEnabled(true);
  consult->setEnabled(true);
  // Consult holds the focus when it is disabled, then a preview opens and closes over the dialog.
  // Re-enabling consult must hand the focus back; QTRY allows for it arriving through the event
  // loop.
  consult->setFocus();
  consult->setEnabled(false);
  QCOMPARE(QApplication::focusWidget(), list);
  {
    QDialog preview(&dialog);
    QVERIFY(showActive(&preview));
    preview.close();
  }
  consult->setEnabled(true);
  QTRY_COMPARE(QApplication::focusWidget(), consult);
  // ...but not once the person has gone elsewhere meanwhile.
  consult->setEnabled(false);
  // The focus is moved to print while consult is disabled, so re-enabling consult must leave it on
  // print.
  print->setFocus();
  consult->setEnabled(true);
  QCOMPARE(QApplication::focusWidget(), print);

  // Leaving a control by Tab onto "Cancelar" is the person's own move and stays as it was.
  consult->setFocus();
  QTest::keyClick(consult, Qt::Key_Tab);
  QCOMPARE(QApplication::focusWidget(), cancel);
}

// The program's texts break their lines as they were written for the old dialogs ("\n\r",
// "\r\n"); a box shows each break once, and a blank line where two follow each other.
void TstDesktop::messageLinesBreakOnce_data() {
  // A "\n\r" or "\r\n" pair counts as one break, as does a lone "\r" or "\n". Two breaks in a row
  // give one blank line, e.g. "um\n\rdois\n\r\n\rtres" shows as "um\ndois\n\ntres". The last row
  // runs a real program text through the same path.
  QTest::addColumn<QString>("text");
  QTest::addColumn<QString>("shown");
  QTest::newRow("lf cr") << QStringLiteral("um\n\rdois\n\r\n\rtres") << QStringLiteral("um\ndois\n\ntres");
  QTest::newRow("cr lf") << QStringLiteral("um\r\ndois\r\n\r\ntres") << QStringLiteral("um\ndois\n\ntres");
  QTest::newRow("cr") << QStringLiteral("um\rdois") << QStringLiteral("um\ndois");
  QTest::newRow("lf") << QStringLiteral("um\ndois") << QStringLiteral("um\ndois");
  QTest::newRow("missing transmission program")
      << transmission::programMissingText(2008)
      << QStringLiteral(
             "A transmissão da declaração via internet é feita com a utilização\ndo programa VetuNet2008, "
             "não encontrado nesse computador.\nFaça a cópia do programa(download) e instale em seu "
             "computador.\n\nAo enviar a declaração, o protocolo de entrega será automaticamente\n"
             "gravado no disco rígido ou disquete.");
}

void TstDesktop::messageLinesBreakOnce() {
  QFETCH(QString, text);
  QFETCH(QString, shown);
  app::QtInteraction ui;
  BoxWatch watch;
  watch.pressOnNextBox(Qt::Key_Return);
  // Blocks until the watch's Return closes the box; the watch has already read its text by then.
  ui.show(app::DialogKind::Warning, text);
  QCOMPARE(watch.boxText, shown);
}

void TstDesktop::dialogsPlacedWholeOnScreen_data() {
  // For each screen there are three rows without a parent window: one that fits, one wider than
  // either screen (1400 against 800 or 1280), and one taller than both (1000 against 600 or 800).
  // Two more rows sit over a main window, one of them wider than it.
  QTest::addColumn<QString>("screen");
  QTest::addColumn<QSize>("size");
  QTest::addColumn<bool>("parented");  // over a visible main window
  for (const char* s : {"small", "laptop"}) {
    QTest::addRow("%s: fits", s) << s << QSize(500, 300) << false;
    QTest::addRow("%s: wider than the screen", s) << s << QSize(1400, 300) << false;
    QTest::addRow("%s: taller than the screen", s) << s << QSize(500, 1000) << false;
    QTest::addRow("%s: over its window", s) << s << QSize(500, 300) << true;
    QTest::addRow("%s: wider than its window", s) << s << QSize(1500, 300) << true;
  }
}

void TstDesktop::dialogsPlacedWholeOnScreen() {
  QFETCH(QString, screen);
  QFETCH(QSize, size);
  QFETCH(bool, parented);
  QScreen* on = screenNamed(screen);
  QVERIFY(on);
  QWidget owner;
  owner.setScreen(on);
  // The owner is inset 100 px at the sides and 80 px at top and bottom. On the 800 x 600 screen
  // with its whole area available, that is 600 x 440 at 100,80.
  owner.setGeometry(on->availableGeometry().adjusted(100, 80, -100, -80));
  if (parented) owner.show();
  QDialog dialog(parented ? &owner : nullptr);
  dialog.setScreen(on);
  dialog.setMinimumSize(200, 100);
  // The dialog is asked for a spot 20,20 from the screen's corner; the checks show where it
  // actually ends up after show.
  dialog.setGeometry(QRect(on->geometry().topLeft() + QPoint(20, 20), size));
  dialog.show();
  settle();
  QVERIFY2(onScreen(&dialog), qPrintable(whole(&dialog)));
  const QPoint centre = dialog.frameGeometry().center();
  const QPoint wanted = parented ? owner.frameGeometry().center() : on->availableGeometry().center();
  // Centring is checked only when the dialog leaves more than 20 px of width or 40 px of height
  // spare, within 2 px. For example, 1400 wide on the small screen is not checked for horizontal
  // centring, only for being whole on screen.
  if (size.width() < on->availableGeometry().width() - 20)
    QVERIFY2(qAbs(centre.x() - wanted.x()) <= 2, qPrintable(whole(&dialog)));
  if (size.height() < on->availableGeometry().height() - 40)
    QVERIFY2(qAbs(centre.y() - wanted.y()) <= 2, qPrintable(whole(&dialog)));
}

void TstDesktop::everyScreenFitsTheSmallScreen() {
  EntryFixture fx;
  fx.addEstablishment({{"AnBase", "2008"},
                       {"CoCgcCeiEstabelecimento", kCnpj},
                       {"NuPrefixoEstabelecimento", "00"},
                       {"InInscrEstabelecimento", "1"},
                       {"InVetuNegEstabelecimento", "0"},
                       {"NoRazaoEstabelecimento", "EMPRESA TESTE LTDA"}});
  QScreen* small = screenNamed(QStringLiteral("small"));
  QVERIFY(small);
  app::MainWindow main(fx.session->db());
  main.showUsefulInfo = [](bool) {};  // shown below like the other boxes, not as a modal one
  main.setScreen(small);
  // Maximised on the 800 x 600 screen, so the main window must fit that screen's available area.
  main.showMaximized();
  settle();
  QVERIFY(saveScreenshot(&main, QStringLiteral("desktop-800x600-main-window")));
  QVERIFY2(onScreen(&main), qPrintable(whole(&main)));

  // Each screen over the main window, as the program opens them.
  const store::EstablishmentKey key{"2008", kCnpj, "00"};
  app::QtInteraction ui(&main);
  declaration::CurrentEstablishment current;
  current.anBase = QStringLiteral("2008");
  current.inscricao = kCnpj;
  current.prefixo = QStringLiteral("00");
  current.razao = QStringLiteral("EMPRESA TESTE LTDA");
  current.tipoInscricao = QStringLiteral("1");
  declaration::link::LinkWarnings warnings;
  // Each entry pairs a screenshot name with a factory, so each dialog is built only in its turn,
  // parented to the main window. Its unique_ptr destroys it at the end of that iteration.
  const std::vector<std::pair<QString, std::function<std::unique_ptr<QDialog>()>>> screens = {
      {"link-form",
       [&] {
         return std::make_unique<entry::link::LinkForm>(fx.services(), current, declaration::CurrentLink{}, warnings,
                                                        &main);
       }},
      {"link-list", [&] { return std::make_unique<entry::link::LinkList>(fx.services(), current, warnings, &main); }},
      {"establishment-form",
       [&] { return std::make_unique<entry::EstablishmentForm>(fx.services(), key, false, &main); }},
      {"responsible-form", [&] { return std::make_unique<entry::ResponsibleForm>(fx.services(), &main); }},
      {"new-declaration", [&] { return std::make_unique<entry::NewDeclarationDialog>(fx.services(), &main); }},
      {"establishment-list",
       [&] {
         return std::make_unique<entry::EstablishmentList>(fx.services(), entry::EstablishmentList::Mode::Open, true,
                                                           &main);
       }},
      {"deletion", [&] { return std::make_unique<entry::DeletionDialog>(fx.services(), key, &main); }},
      {"reindex", [&] { return std::make_unique<app::ReindexScreen>(fx.session->dataDir(), ui, &main); }},
      {"about", [&] { return std::make_unique<app::AboutBox>(main.values(), &main); }},
      {"help", [&] { return std::make_unique<app::HelpWindow>(QStringLiteral(PAVENO_SOURCE_DIR "/help"), &main); }},
      {"no-employees-hint", [&] { return std::make_unique<entry::NoEmployeesHint>(fx.session->db(), &main); }},
      {"useful-information", [&] { return std::make_unique<entry::UsefulInfoBox>(fx.session->db(), true, &main); }},
      {"cnae-lookup",
       [&] { return std::make_unique<ui::LookupDialog>(ui::LookupKind::Cnae, *fx.reference, &ui, &main); }},
  };
  for (const auto& [name, make] : screens) {
    std::unique_ptr<QDialog> dialog = make();
    dialog->show();
    settle();
    QVERIFY2(onScreen(dialog.get()), qPrintable(name + QLatin1Char(' ') + whole(dialog.get())));
    // The least size is the larger of minimumSizeHint and minimumSize in each direction. A layout
    // that cannot shrink to 800 x 600 fails here even if the dialog was placed on screen.
    const QSize least = dialog->minimumSizeHint().expandedTo(dialog->minimumSize());
    QVERIFY2(least.width() <= 800 && least.height() <= 600,
             qPrintable(QStringLiteral("%1 needs %2x%3").arg(name).arg(least.width()).arg(least.height())));
    QVERIFY(saveScreenshot(dialog.get(), QStringLiteral("desktop-800x600-") + name));
    dialog->hide();
  }
}

int main(int argc, char** argv) {
  // The desktop behaviour is installed on the application before qExec, so every test runs with
  // it; its result records whether Qt's translations loaded.
  return paveno::test::runOnScreens(argc, argv, kScreens, [&](QApplication& application) {
    translationsLoaded = app::installDesktopBehaviour(application);
    TstDesktop test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
  });
}

#include "tst_desktop.moc"
