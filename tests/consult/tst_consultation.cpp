// The year-file consultation: from the file choice through every screen and back, the
// navigation buttons, the links of a blank prefix, and the fault panel of a faulty file.
#include "analysis/filescreenfixture.h"
#include "base/sharedvalues.h"
#include "consult/consultscreens.h"
#include "consult/yearfile.h"
#include "reports/screens/printwizard.h"

#include <QApplication>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>

using namespace paveno;
using test::DeclarationBuilder;
using test::FileScreenFixture;

namespace {

// A second inscription, besides test::kCnpj, for the establishment that arquivo() adds with a
// blank prefix, so the file has two establishments to page through.
const QString kOutro = QStringLiteral("11444777000161");

// Looks the button up by caption; the UTF-8 conversion lets accented captions such as "&Próximo >"
// match.
QPushButton* bt(QDialog& d, const char* texto) { return FileScreenFixture::buttonOf(d, QString::fromUtf8(texto)); }

// The file the browsing tests walk through: the responsible's phone, one establishment with prefix
// "01" and two links (ZACARIAS, ABEL), and a second one with a blank prefix and one link carrying
// amounts. The list checks below expect exactly two establishments and link lists of two and one
// rows.
DeclarationBuilder arquivo() {
  DeclarationBuilder b;
  // DDD 61 and subscriber 32223333 come back on the responsible screen as "(61)3222-3333".
  b.responsavel({{QStringLiteral("NuFoneDDD"), QStringLiteral("61")},
                 {QStringLiteral("NuFoneAssinante"), QStringLiteral("32223333")}});
  b.estabelecimento(test::kCnpj, QStringLiteral("01"), true);
  b.vinculo(QStringLiteral("12345678900"), {{QStringLiteral("NoEmpregado"), QStringLiteral("ZACARIAS")}});
  b.vinculo(QStringLiteral("12345678901"), {{QStringLiteral("NoEmpregado"), QStringLiteral("ABEL")}});
  // The blank prefix "  " is reached only through "&Próximo >" on the establishment screen.
  b.estabelecimento(kOutro, QStringLiteral("  "), true);
  // Amounts are centavos: 000191730 is R$ 1.917,30, as the link form shows it, not 191.730,00.
  b.vinculo(QStringLiteral("12345678902"), {{QStringLiteral("VaJaneiroEmpregado"), QStringLiteral("         ")},
                                            {QStringLiteral("VaFevereiroEmpregado"), QStringLiteral("000191730")},
                                            {QStringLiteral("VaSalContratualEmpregado"), QStringLiteral("000250000")},
                                            {QStringLiteral("Va13ParcelaFinalEmpregado"), QStringLiteral("000000099")},
                                            {QStringLiteral("VaGlobalFerias"), QStringLiteral("00012345")}});
  b.trailer();
  return b;
}

}  // namespace

class TstConsultation : public QObject {
  Q_OBJECT
 private slots:
  void browseEveryScreen();
  void faultPanel();
  void consultFileFromElsewhere();
  void backKeepsTheScreenRunning();
  void typedPathOpensOnce();
};

// Each script runs when the screen with that objectName opens, and passos records the visits in
// order. Path: responsible, then the establishment list, then the first establishment and its two
// links, then the second establishment and its one link with its detail, then back out. Finally
// the list's "&Fechar" ends the whole consultation.
void TstConsultation::browseEveryScreen() {
  FileScreenFixture f;
  QStringList passos;
  f.scripts[QStringLiteral("fmConsulta01")] = [&](QDialog& d) {
    auto& r = static_cast<consult::ResponsibleScreen&>(d);
    QCOMPARE(r.page()->shown(QStringLiteral("Telefone p/contato")), QStringLiteral("(61)3222-3333"));
    // "&Relatório": the print wizard at the report kind, reading the file's staging tables.
    bool wizardSeen = false;
    // Queued before the click, this fires only once an event loop runs, here the wizard's own
    // modal loop. It checks the wizard and rejects it so click() returns; wizardSeen proves it
    // ran.
    QTimer::singleShot(0, [&] {
      auto* w = qobject_cast<reports::PrintWizard*>(QApplication::activeModalWidget());
      QVERIFY(w);
      wizardSeen = true;
      QCOMPARE(w->page(), reports::PrintWizard::Tipo);
      // The file's receipt code, handed down by the consultation.
      QCOMPARE(w->receiptCode(), QStringLiteral("590000000001"));
      // The wizard must read the emp table of the loaded file, not that of the declarations being
      // typed.
      QCOMPARE(w->selection().tabelas.emp, reports::TabelasDeclaracao::arquivoCarregado().emp);
      w->reject();
    });
    bt(d, "&Relatório")->click();
    QVERIFY(wizardSeen);
    QVERIFY(FileScreenFixture::screenshot(d, QStringLiteral("fmConsulta01")));
    bt(d, "&Conteúdo do arquivo")->click();
  };
  f.scripts[QStringLiteral("fmConsulta02")] = [&](QDialog& d) {
    auto& l = static_cast<consult::EstablishmentListScreen&>(d);
    // One row for each establishment of arquivo(); column 1 holds the inscription already
    // formatted.
    QCOMPARE(l.grid()->model()->rowCount(), 2);
    QCOMPARE(l.grid()->model()->index(0, 1).data().toString(), QStringLiteral("11.222.333/0001-81"));
    QVERIFY(FileScreenFixture::screenshot(d, QStringLiteral("fmConsulta02")));
    passos << QStringLiteral("lista");
    // On the first visit, consult() opens the establishment screen, whose script runs to its end.
    // "&Fechar" then closes everything, which gives kCloseAll at the end.
    if (passos.count(QStringLiteral("lista")) == 1) {
      l.consult();
      bt(d, "&Fechar")->click();
    } else {
      bt(d, "&Voltar")->click();
    }
  };
  f.scripts[QStringLiteral("fmConsulta03")] = [&](QDialog& d) {
    auto& e = static_cast<consult::EstablishmentScreen&>(d);
    // On the first of two establishments only the forward button can move.
    QVERIFY(!bt(d, "< &Anterior")->isEnabled());
    QVERIFY(bt(d, "&Próximo >")->isEnabled());
    QCOMPARE(e.detail(0)->shown(QStringLiteral("Tipo de declaração")), QStringLiteral("VETU com Empregados"));
    QVERIFY(FileScreenFixture::screenshot(d, QStringLiteral("fmConsulta03")));
    // Opens the link list of prefix "01", the one with two rows.
    bt(d, "&Empregados")->click();
    // Moves to the second and last establishment, so afterwards only "< &Anterior" stays enabled.
    bt(d, "&Próximo >")->click();
    QVERIFY(bt(d, "< &Anterior")->isEnabled());
    QVERIFY(!bt(d, "&Próximo >")->isEnabled());
    bt(d, "&Empregados")->click();  // the blank prefix
    bt(d, "&Voltar")->click();
  };
  f.scripts[QStringLiteral("fmConsulta04")] = [&](QDialog& d) {
    auto& l = static_cast<consult::LinkListScreen&>(d);
    const int linhas = l.grid()->model()->rowCount();
    passos << QStringLiteral("vinculos ") + QString::number(linhas);
    // Two rows is prefix "01", checked for keyboard and sort. The one-row list of the blank prefix
    // instead opens its link through consult().
    if (linhas == 2) {
      // The list to choose from has the keyboard on its first row: Down moves at once.
      d.show();
      d.activateWindow();
      QVERIFY(QTest::qWaitForWindowActive(&d));
      QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(l.grid()));
      QCOMPARE(l.grid()->currentIndex().row(), 0);
      QTest::keyClick(l.grid(), Qt::Key_Down);
      QCOMPARE(l.grid()->currentIndex().row(), 1);
      QCOMPARE(l.grid()->model()->index(0, 3).data().toString(), QStringLiteral("ZACARIAS"));
      // Choosing the by-name order re-sorts the grid, so ABEL moves ahead of ZACARIAS in row 0.
      l.byName()->setChecked(true);
      QCOMPARE(l.grid()->model()->index(0, 3).data().toString(), QStringLiteral("ABEL"));
      QVERIFY(FileScreenFixture::screenshot(d, QStringLiteral("fmConsulta04")));
    } else {
      l.consult();
    }
    bt(d, "&Voltar")->click();
  };
  f.scripts[QStringLiteral("fmConsulta05")] = [&](QDialog& d) {
    auto& v = static_cast<consult::LinkScreen&>(d);
    // PIS 12345678902 is shown with its dots. A blank month reads as zeros, and centavos get a
    // comma: 000191730 is 1.917,30, 000000099 is 0,99, 00012345 is 123,45 and 000250000 is
    // 2.500,00.
    QCOMPARE(v.detail(0)->shown(QStringLiteral("PIS/PASEP")), QStringLiteral("123.45678.90.2"));
    QCOMPARE(v.detail(2)->shown(QStringLiteral("Janeiro")), QStringLiteral("000000000"));
    QCOMPARE(v.detail(2)->shown(QStringLiteral("Fevereiro")), QStringLiteral("1.917,30"));
    QCOMPARE(v.detail(2)->shown(QStringLiteral("13º parcela final: valor")), QStringLiteral("0,99"));
    QCOMPARE(v.detail(2)->shown(QStringLiteral("Férias indenizadas")), QStringLiteral("123,45"));
    QCOMPARE(v.detail(1)->shown(QStringLiteral("Salário contratual")), QStringLiteral("2.500,00"));
    // The blank prefix has a single link, so neither direction can move.
    QVERIFY(!bt(d, "< &Anterior")->isEnabled());
    QVERIFY(!bt(d, "&Próximo >")->isEnabled());
    for (int i = 0; i < v.tabs()->count(); ++i) {
      v.tabs()->setCurrentIndex(i);
      QVERIFY(FileScreenFixture::screenshot(d, QStringLiteral("fmConsulta05_") + QString::number(i)));
    }
    bt(d, "&Voltar")->click();
  };
  // The choice screen is captured before any file is opened.
  consult::FileChoiceScreen escolha(f.services());
  QVERIFY(FileScreenFixture::screenshot(escolha, QStringLiteral("fmConsultaDisquete")));
  // The receipt code given here is the one the print wizard must show.
  escolha.openFile(f.write(arquivo()), QStringLiteral("590000000001"));
  QCOMPARE(passos, (QStringList{QStringLiteral("lista"), QStringLiteral("vinculos 2"), QStringLiteral("vinculos 1")}));
  QCOMPARE(f.opened.first(), QStringLiteral("fmConsulta01"));
  QVERIFY(f.opened.contains(QStringLiteral("fmConsulta05")));
  QCOMPARE(escolha.result(), consult::kCloseAll);
}

void TstConsultation::faultPanel() {
  FileScreenFixture f;
  // The value colocar() writes makes the file faulty: the fault panel appears and no consultation
  // screen opens.
  DeclarationBuilder b = DeclarationBuilder::simples(1);
  b.colocar(3, 23, "7");
  consult::FileChoiceScreen escolha(f.services());
  escolha.openFile(f.write(b));
  QVERIFY(escolha.faultPanel()->isVisibleTo(&escolha));
  QVERIFY(f.opened.isEmpty());
  QVERIFY(FileScreenFixture::screenshot(escolha, QStringLiteral("fmConsultaDisquete_erro")));
  bt(escolha, "Visualizar &Erros")->click();
  QCOMPARE(f.reportsShown.size(), 1);
  // "&Voltar" hides the panel and empties the path, ready for another choice.
  bt(escolha, "&Voltar")->click();
  QVERIFY(!escolha.faultPanel()->isVisibleTo(&escolha));
  QVERIFY(escolha.pathEdit()->text().isEmpty());
}

// The transmission screen's way in: a sound file opens the consultation directly.
void TstConsultation::consultFileFromElsewhere() {
  FileScreenFixture f;
  f.scripts[QStringLiteral("fmConsulta01")] = [](QDialog& d) { bt(d, "&Fechar")->click(); };
  // Called with no parent and its own receipt code. The responsible screen's "&Fechar" ends it, so
  // that screen is the only one opened.
  consult::consultFile(f.services(), nullptr, f.write(arquivo()), QStringLiteral("390000000002"));
  QCOMPARE(f.opened, QStringList{QStringLiteral("fmConsulta01")});
}

// With real modal loops: "&Voltar" on the establishment list comes back to the responsible
// screen, still open, whose "&Fechar" then ends the consultation.
void TstConsultation::backKeepsTheScreenRunning() {
  FileScreenFixture f;
  ui::FileScreenServices s = f.services();
  QStringList visto;
  // Replaces the fixture's exec with a real modal loop, queuing its actions on the dialog. The
  // dialog as context drops the call if the dialog is destroyed first.
  s.exec = [&visto](QDialog& d) {
    QTimer::singleShot(0, &d, [&d, &visto] {
      if (d.objectName() == u"fmConsulta02") {
        bt(d, "&Voltar")->click();
        return;
      }
      // This click returns only when the list's nested loop ends through its "&Voltar". The timer
      // queued next therefore fires back in the responsible screen's loop.
      bt(d, "&Conteúdo do arquivo")->click();
      // Back from the list, the screen's own loop must still be running to see this.
      QTimer::singleShot(0, &d, [&d, &visto] {
        visto << (d.isVisible() ? QStringLiteral("aberta") : QStringLiteral("fechada"));
        bt(d, "&Fechar")->click();
      });
    });
    return d.exec();
  };
  consult::FileChoiceScreen escolha(s);
  escolha.openFile(f.write(arquivo()));
  QCOMPARE(visto, QStringList{QStringLiteral("aberta")});
  QCOMPARE(escolha.result(), consult::kCloseAll);
}

// A path typed and confirmed opens the consultation once: the field losing the focus as the
// screen hides and closes opens nothing more.
void TstConsultation::typedPathOpensOnce() {
  FileScreenFixture f;
  f.scripts[QStringLiteral("fmConsulta01")] = [](QDialog& d) { bt(d, "&Fechar")->click(); };
  const QString caminho = f.write(arquivo());
  consult::FileChoiceScreen escolha(f.services());
  // Runs once escolha.exec() has started its loop, so the typing and Return reach a live dialog.
  QTimer::singleShot(0, &escolha, [&] {
    escolha.activateWindow();
    escolha.pathEdit()->setFocus();
    QTest::keyClicks(escolha.pathEdit(), caminho);
    QTest::keyClick(escolha.pathEdit(), Qt::Key_Return);
  });
  QTimer::singleShot(5000, &escolha, [&] { escolha.reject(); });  // never hang the suite
  escolha.exec();
  // Exactly one entry: the Return and the later focus loss must not each open a consultation.
  QCOMPARE(f.opened, QStringList{QStringLiteral("fmConsulta01")});
  QCOMPARE(escolha.result(), consult::kCloseAll);
}

QTEST_MAIN(TstConsultation)
#include "tst_consultation.moc"
