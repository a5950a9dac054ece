// Form bindings: how each shape shows a stored value and stores what the widget holds, the
// widget sized and named by its table field, the collecting rules of choices, and the save pass
// the bindings and rules make in their declared order.
#include "base/abort.h"
#include "store/tabledef.h"
#include "ui/binding.h"

#include <QBoxLayout>
#include <QLabel>
#include <QTest>

#include <vector>

using namespace paveno;
using namespace paveno::ui;
namespace emp = store::emp;

class TstBinding : public QObject {
  Q_OBJECT
 private slots:
  void showsAndStores_data();
  void showsAndStores();
  void choicesKeepOrSkip();
  void leadingItem_data();
  void leadingItem();
  void savePassInDeclaredOrder();
  void boxesBuiltFromTheKind_data();
  void boxesBuiltFromTheKind();
};

void TstBinding::showsAndStores_data() {
  QTest::addColumn<QString>("shape");
  QTest::addColumn<QString>("stored");
  QTest::addColumn<QString>("shown");
  QTest::addColumn<QString>("typed");  // replaces what is shown; "" keeps it
  QTest::addColumn<QString>("collected");
  QTest::newRow("text folded to upper case, trimmed") << "text"
                                                      << "Empresa"
                                                      << "EMPRESA"
                                                      << " nova ltda "
                                                      << "NOVA LTDA";
  QTest::newRow("CEP masked when complete") << "cep"
                                            << "01001000"
                                            << "01001-000"
                                            << ""
                                            << "01001000";
  QTest::newRow("CEP placeholder shows blank") << "cep"
                                               << "00000000"
                                               << ""
                                               << ""
                                               << "";
  QTest::newRow("CEP incomplete stays bare") << "cep"
                                             << "0100"
                                             << "0100"
                                             << ""
                                             << "0100";
  QTest::newRow("date ddmmyyyy") << "date"
                                 << "15032009"
                                 << "15/03/2009"
                                 << ""
                                 << "15032009";
  QTest::newRow("month zero-filled") << "month"
                                     << "05"
                                     << "05"
                                     << "7"
                                     << "07";
  QTest::newRow("PAT count shown padded") << "count"
                                          << ""
                                          << "000000"
                                          << "12"
                                          << "000012";
  QTest::newRow("amount in centavos") << "amount"
                                      << "00012345"
                                      << "123,45"
                                      << "1.234,56"
                                      << "00123456";
  QTest::newRow("amount empty") << "amount"
                                << ""
                                << "0,00"
                                << ""
                                << "00000000";
}

void TstBinding::showsAndStores() {
  QFETCH(QString, shape);
  QFETCH(QString, stored);
  QFETCH(QString, shown);
  QFETCH(QString, typed);
  QFETCH(QString, collected);
  QWidget form;
  Bindings<store::TableFamily::Emp> bind;
  auto* text = new QLineEdit(&form);
  auto* cep = new MaskedEdit(&form);
  auto* date = new MaskedEdit(&form);
  auto* month = new MaskedEdit(&form);
  auto* count = new MaskedEdit(&form);
  auto* amount = new QLineEdit(&form);
  bind.text(text, emp::NoRazaoEstabelecimento).upper().trimmed();
  bind.digits(cep, emp::CoCepEstabelecimento).autoMask(QStringLiteral("99999-999"));
  bind.digits(date, emp::DaEncerramentoAtividade).date();
  bind.zeroFilled(month, emp::MeDataBase);
  bind.zeroFilled(count, emp::NuVinculoPatMaior5).padded();
  bind.amount(amount, emp::VaGlobalSindical);
  const QHash<QString, std::pair<QLineEdit*, emp::FieldId>> fields = {
      {"text", {text, emp::NoRazaoEstabelecimento}},  {"cep", {cep, emp::CoCepEstabelecimento}},
      {"date", {date, emp::DaEncerramentoAtividade}}, {"month", {month, emp::MeDataBase}},
      {"count", {count, emp::NuVinculoPatMaior5}},    {"amount", {amount, emp::VaGlobalSindical}}};
  const auto [edit, field] = fields.value(shape);

  // Sized and named by the table field.
  QCOMPARE(edit->objectName(), QString::fromLatin1(field.name));
  QCOMPARE(form.findChild<QLineEdit*>(QString::fromLatin1(field.name)), edit);
  QCOMPARE(bind.widget(field), edit);
  if (shape != u"amount") QCOMPARE(edit->maxLength(), field.width);

  store::Record row(store::bd8Emp());
  row.set(field, stored);
  bind.load(row);
  QCOMPARE(edit->text(), shown);
  if (!typed.isEmpty()) {
    edit->selectAll();
    QTest::keyClicks(edit, typed);
  }
  store::Record out(store::bd8Emp());
  bind.collect(out);
  QCOMPARE(out.value(field), collected);
}

void TstBinding::choicesKeepOrSkip() {
  QWidget form;
  Bindings<store::TableFamily::Emp> bind;
  auto* porte = new RadioGroup(QStringLiteral("Porte"), Qt::Horizontal, &form);
  porte->addOption(QStringLiteral("Micro"), QStringLiteral("1"));
  auto* simples = new RadioGroup(QStringLiteral("Simples"), Qt::Horizontal, &form);
  simples->addOption(QStringLiteral("Sim"), QStringLiteral("1"));
  auto* pat = new RadioGroup(QStringLiteral("PAT"), Qt::Horizontal, &form);
  pat->addOption(QStringLiteral("Sim"), QStringLiteral("1"));
  bind.choice(porte, emp::InPorte).keepWhenEmpty();
  bind.choice(simples, emp::InOptanteSimples).onlyWhenEnabled();
  bind.choice(pat, emp::InParticipaPAT);
  store::Record row(store::bd8Emp());
  row.set(emp::InPorte, QStringLiteral("4"));
  row.set(emp::InOptanteSimples, QStringLiteral("2"));
  row.set(emp::InParticipaPAT, QStringLiteral("2"));
  simples->setValue(QStringLiteral("1"));
  simples->setEnabled(false);
  bind.collect(row);
  QCOMPARE(row.value(emp::InPorte), QStringLiteral("4"));           // nothing chosen: kept
  QCOMPARE(row.value(emp::InOptanteSimples), QStringLiteral("2"));  // disabled: skipped
  QCOMPARE(row.value(emp::InParticipaPAT), QString());              // nothing chosen: stored empty
  porte->setValue(QStringLiteral("1"));
  simples->setEnabled(true);
  bind.collect(row);
  QCOMPARE(row.value(emp::InPorte), QStringLiteral("1"));
  QCOMPARE(row.value(emp::InOptanteSimples), QStringLiteral("1"));
}

void TstBinding::leadingItem_data() {
  QTest::addColumn<QString>("stored");
  QTest::addColumn<int>("index");
  QTest::addColumn<QString>("collected");
  QTest::newRow("first item") << "1" << 0 << "1";
  QTest::newRow("second item") << "2" << 1 << "2";
  QTest::newRow("nothing stored: none chosen") << "" << -1 << "";
  QTest::newRow("a blank: none chosen") << " " << -1 << "";
  QTest::newRow("a value no item begins with: none chosen") << "3" << -1 << "";
}

void TstBinding::leadingItem() {
  QFETCH(QString, stored);
  QFETCH(int, index);
  QFETCH(QString, collected);
  QWidget form;
  Bindings<store::TableFamily::Vinc> bind;
  auto* sexo = new QComboBox(&form);
  sexo->addItems({QStringLiteral("1-Masculino"), QStringLiteral("2-Feminino")});
  bind.combo(sexo, store::vinc::InSexo);
  QCOMPARE(sexo->objectName(), QStringLiteral("InSexo"));
  store::Record row(store::bd8Vinc());
  row.set(store::vinc::InSexo, stored);
  bind.load(row);
  QCOMPARE(sexo->currentIndex(), index);
  store::Record out(store::bd8Vinc());
  out.set(store::vinc::InSexo, QStringLiteral("x"));
  bind.collect(out);
  QCOMPARE(out.value(store::vinc::InSexo), collected);
}

void TstBinding::savePassInDeclaredOrder() {
  QWidget form;
  Bindings<store::TableFamily::Emp> bind;
  std::vector<QString> ran;
  QString refuseAt;
  const auto step = [&](const QString& name) {
    ran.push_back(name);
    if (name == refuseAt) throw app::SilentAbort();
  };
  bind.text(new QLineEdit(&form), emp::NoRazaoEstabelecimento).check([&] { step("razao exit"); });
  bind.rule([&] { step("rule 1"); });
  bind.digits(new MaskedEdit(&form), emp::CoCepEstabelecimento).checks([&](Pass pass) {
    step(pass == Pass::Save ? "cep save" : "cep exit");
  });
  bind.number(new QLineEdit(&form), emp::NuEnderecoEstabelecimento).check([&] { step("numero exit"); }).onSave([&] {
    step("numero save");
  });
  bind.rule([&] { step("rule 2"); });

  // Exit-only checks are no part of the pass; the rules run where they were declared.
  bind.runSavePass();
  QCOMPARE(ran, (std::vector<QString>{"rule 1", "cep save", "numero save", "rule 2"}));
  // The exit checks are the bindings' own, told they run on leaving.
  ran.clear();
  bind.of(emp::CoCepEstabelecimento).exitCheck()();
  QCOMPARE(ran, std::vector<QString>{"cep exit"});
  // A refusal stops the pass.
  ran.clear();
  refuseAt = "cep save";
  QVERIFY_THROWS_EXCEPTION(app::SilentAbort, bind.runSavePass());
  QCOMPARE(ran, (std::vector<QString>{"rule 1", "cep save"}));
}

void TstBinding::boxesBuiltFromTheKind_data() {
  QTest::addColumn<int>("field");  // a link field's index
  QTest::addColumn<QString>("caption");
  QTest::addColumn<QString>("stored");
  QTest::addColumn<QString>("collected");
  // A yes/no field gets its buttons, titled by its caption, and keeps the help its definition gives.
  QTest::newRow("yes/no") << store::vinc::InSindicalizadoVinculo.index << "Sindicalizado"
                          << "2"
                          << "2";
  QTest::newRow("amount") << store::vinc::VaAvisoPrevioEmpregado.index << "VaAvisoPrevioEmpregado"
                          << "000012345"
                          << "000012345";
  QTest::newRow("date") << store::vinc::DaNascimentoEmpregado.index << "DaNascimentoEmpregado"
                        << "15031980"
                        << "15031980";
  QTest::newRow("number") << store::vinc::HoSemanaisEmpregado.index << "HoSemanaisEmpregado"
                          << "44"
                          << "44";
}

// The box goes right after the widget it follows, even inside a nested row, and loads and
// collects by its kind.
void TstBinding::boxesBuiltFromTheKind() {
  QFETCH(int, field);
  QFETCH(QString, caption);
  QFETCH(QString, stored);
  QFETCH(QString, collected);
  const store::FieldDef& def = store::bd8Vinc().fields[size_t(field)];
  const store::vinc::FieldId f{field, def.name, def.width, def.shape};
  QWidget form;
  auto* page = new QVBoxLayout(&form);
  auto* top = new QHBoxLayout;
  auto* first = new QLineEdit(&form);
  auto* last = new QLineEdit(&form);
  top->addWidget(first);
  top->addWidget(last);
  page->addLayout(top);
  Bindings<store::TableFamily::Vinc> bind;
  QWidget* box = bind.field(f, first).widget();
  QCOMPARE(box->objectName(), QLatin1StringView(def.name));
  // Its own widget or the row of its caption and box sits between the two.
  QCOMPARE(top->count(), 3);
  QWidget* placed = top->itemAt(1)->widget();
  QVERIFY(placed == box || placed->isAncestorOf(box));
  if (auto* group = qobject_cast<RadioGroup*>(box)) {
    QCOMPARE(group->title(), caption);
    QCOMPARE(group->buttons().size(), 2);
  } else {
    QCOMPARE(placed->findChild<QLabel*>()->text(), caption);
  }
  QCOMPARE(box->property("helpContext").toInt(), store::fieldNotes(f).help);
  store::Record row(store::bd8Vinc());
  row.set(f, stored);
  bind.load(row);
  store::Record out(store::bd8Vinc());
  bind.collect(out);
  QCOMPARE(out.value(f), collected);
}

QTEST_MAIN(TstBinding)
#include "tst_binding.moc"
