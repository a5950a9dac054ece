// What the entry-screen tests share: a data folder of the build, the reference lists, a scripted
// Interaction, openers that never block, rows put straight into the tables, focus helpers and
// the screenshot artefact.
#pragma once

#include "app/session.h"
#include "store/database.h"
#include "store/establishments.h"
#include "store/record.h"
#include "store/referencedata.h"
#include "support/cleandeclaration.h"  // kCnpj, the clean rows
#include "support/scriptedinteraction.h"
#include "ui/services.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>

namespace paveno::test {

// Valid identifiers the tests type.
inline const QString kCnpjMesmaRaiz = QStringLiteral("11222333000262");
inline const QString kCnpjEntidade = QStringLiteral("99887766000105");
inline const QString kCei = QStringLiteral("123456789010");
inline const QString kAmbos = QStringLiteral("00100000004150");  // valid as CNPJ and as CEI
inline const QString kCpf = QStringLiteral("12345678909");

// The scripted answers, optionally behind a real message box. A box takes the focus from the
// form; once it closes, the form is the active window again only when the window manager hands
// the focus back, a moment later, after the keys a quick person has already typed.
class FixtureInteraction : public ScriptedInteraction {
 public:
  bool realBoxes = false;
  QString show(app::DialogKind kind, const QString& text) override {
    const QString answer = ScriptedInteraction::show(kind, text);
    if (realBoxes) showBox(text);
    return answer;
  }

 private:
  static void showBox(const QString& text) {
    const QPointer<QWidget> owner = QApplication::activeWindow();
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Paveno"), text, QMessageBox::Ok, owner);
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, &box, [&box] {
      if (box.isActiveWindow()) box.accept();
    });
    answer.start(5);
    box.exec();
    if (owner) QTimer::singleShot(50, owner, [owner] { owner->activateWindow(); });
  }
};

class EntryFixture {
 public:
  EntryFixture() {
    static int n = 0;
    session = app::Session::open(makeDataDir(tmp.path() + QStringLiteral("/") + QString::number(++n)));
    reference = store::MemoryReference::load(session->referenceDb());
  }

  ui::EntryServices services() {
    ui::EntryServices s;
    s.db = session->db();
    s.ui = &ui;
    s.catalogue = &session->catalogue();
    s.reference = reference.get();
    s.showHelp = [this](int context, QWidget*) { helps << context; };
    s.pick = [this](ui::LookupKind kind, QLineEdit* destination, QWidget*) {
      picked << int(kind);
      if (!pickAnswer.isEmpty()) destination->setText(pickAnswer);
    };
    s.exec = [this](QDialog& dialog) {
      nested << QString::fromLatin1(dialog.metaObject()->className());
      return onExec ? onExec(dialog) : int(QDialog::Rejected);
    };
    return s;
  }

  // A row of BD8Emp with the given fields over blanks.
  void addEstablishment(const QHash<QString, QString>& fields) {
    store::Record emp(store::bd8Emp());
    for (auto it = fields.cbegin(); it != fields.cend(); ++it) emp.setByName(it.key(), it.value());
    store::insertRecord(session->db(), emp);
  }
  void addLinks(const store::EstablishmentKey& key, int count, const QString& nationality = QStringLiteral("10")) {
    for (int n = 0; n < count; ++n) {
      const int i = ++linksAdded_;
      store::Record link(store::bd8Vinc());
      link.set(store::vinc::AnBase, key.anBase);
      link.set(store::vinc::CoCgcCeiEstabelecimento, key.inscricao);
      link.set(store::vinc::NuPrefixoEstabelecimento, key.prefixo);
      link.set(store::vinc::CoPisPasepEmpregado, QStringLiteral("1%1").arg(i, 10, 10, QLatin1Char('0')));
      link.set(store::vinc::DaAdmissaoEmpregado, QStringLiteral("01012008"));
      link.set(store::vinc::NoEmpregado, QStringLiteral("EMPREGADO %1").arg(i));
      link.set(store::vinc::NuSequencialRegistro, QStringLiteral("%1").arg(i, 6, 10, QLatin1Char('0')));
      link.set(store::vinc::CoNacionalidade, nationality);
      store::insertRecord(session->db(), link);
    }
  }
  int count(const QString& sql, const QVariantList& values = {}) {
    QSqlQuery q = store::run(session->db(), sql, values);
    return q.next() ? q.value(0).toInt() : -1;
  }
  // The codes the scripted Interaction showed, looked up by text in the catalogue.
  QStringList shownCodes() const {
    QStringList codes;
    for (const auto& [kind, text] : ui.shown) {
      QString code = QStringLiteral("?");
      for (const QString& c : catalogueCodes()) {
        const auto e = session->catalogue().find(c);
        if (e && text.endsWith(e->text)) {
          code = c;
          break;
        }
      }
      codes << (code == u"?" ? text.left(40) : code);
    }
    return codes;
  }
  QStringList catalogueCodes() const {
    QStringList codes;
    QSqlQuery q = store::run(session->referenceDb(), QStringLiteral("select NuMensagem from tb8MSG"));
    while (q.next()) codes << q.value(0).toString();
    return codes;
  }

  QTemporaryDir tmp;
  std::unique_ptr<app::Session> session;
  std::unique_ptr<store::MemoryReference> reference;
  FixtureInteraction ui;
  QList<int> helps;
  QList<int> picked;
  QString pickAnswer;
  QStringList nested;
  std::function<int(QDialog&)> onExec;

 private:
  int linksAdded_ = 0;
};

inline void settle() {
  for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
}

// The control of a table field in a form: its objectName is the field name.
template <class W = QLineEdit, store::TableFamily F>
W* at(const QObject* form, store::Field<F> field) {
  return form->findChild<W*>(QString::fromLatin1(field.name));
}

// Shows a screen and waits until it can hold the focus.
inline bool showActive(QWidget* w) {
  w->show();
  w->activateWindow();
  return QTest::qWaitForWindowActive(w);
}

// Types into a field as a person does: focus, select all, type.
inline void typeInto(QWidget* field, const QString& text) {
  field->setFocus(Qt::TabFocusReason);
  settle();
  if (auto* e = qobject_cast<QLineEdit*>(field)) e->selectAll();
  if (text.isEmpty()) {
    QTest::keyClick(field, Qt::Key_Delete);
  } else {
    QTest::keyClicks(field, text);
  }
}

// Leaves the focused field for another control, letting the exit check run.
inline void leaveTo(QWidget* to) {
  to->setFocus(Qt::TabFocusReason);
  settle();
}

// A mistake mended as a person mends it: the wrong value typed and left with Tab, the message
// answered, the corrected value typed over it (clicking back into the field when the message put
// the focus elsewhere) and left with Tab again; then the form is active again.
inline void typeThenCorrect(QWidget* field, const QString& wrong, const QString& corrected) {
  typeInto(field, wrong);
  QTest::keyClick(field, Qt::Key_Tab);
  settle();
  QWidget* focus = QApplication::focusWidget();
  if (!focus || !(focus == field || field->isAncestorOf(focus))) QTest::mouseClick(field, Qt::LeftButton);
  QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(field, corrected);
  QTest::keyClick(field, Qt::Key_Tab);
  settle();
  (void)QTest::qWaitForWindowActive(field->window());
  settle();
}

inline bool saveScreenshot(QWidget* w, const QString& name) {
  QString dir = qEnvironmentVariable("PAVENO_ARTIFACTS");
  if (dir.isEmpty()) dir = QStringLiteral(PAVENO_BUILD_DIR "/artifacts");
  QDir().mkpath(dir);
  return w->grab().save(dir + QLatin1Char('/') + name + QStringLiteral(".png"));
}

}  // namespace paveno::test
