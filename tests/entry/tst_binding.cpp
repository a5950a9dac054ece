// Form bindings: how each shape shows a stored value and stores what the widget holds, the
// widget sized and named by its table field, the collecting rules of choices, and the save pass
// the bindings and rules make in their declared order.
#include "base/abort.h"
#include "store/tabledef.h"
#include "ui/binding.h"
#include "ui/page.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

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
  void rulesPlacedAfterAField();
  void boxesBuiltFromTheKind_data();
  void boxesBuiltFromTheKind();
  void pageBuiltFromItsList();
  void codesCaptionedUnderAndNotes();
  void rowsOverArraysOfFields();
  void tablesNotesAndRowsOfTheirOwn();
  void maskOnLeavingOrOnlyWhenLoaded_data();
  void maskOnLeavingOrOnlyWhenLoaded();
  void placementsThatCannotBeBuilt();
  void formRowsCodesAboveAndAnOrderOfTheirOwn();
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

// A rule placed after a field runs right after that field's save check, after the rules already
// placed there, whatever was declared since: a page bound as a whole keeps its rules between its
// fields.
void TstBinding::rulesPlacedAfterAField() {
  QWidget form;
  Bindings<store::TableFamily::Emp> bind;
  std::vector<QString> ran;
  bind.text(new QLineEdit(&form), emp::NoRazaoEstabelecimento).onSave([&] { ran.push_back("razao"); });
  bind.digits(new MaskedEdit(&form), emp::CoCepEstabelecimento).onSave([&] { ran.push_back("cep"); });
  bind.number(new QLineEdit(&form), emp::NuEnderecoEstabelecimento).onSave([&] { ran.push_back("numero"); });
  bind.rule([&] { ran.push_back("last rule"); });
  bind.ruleAfter(emp::CoCepEstabelecimento, [&] { ran.push_back("after cep 1"); });
  bind.ruleAfter(emp::NoRazaoEstabelecimento, [&] { ran.push_back("after razao"); });
  bind.ruleAfter(emp::CoCepEstabelecimento, [&] { ran.push_back("after cep 2"); });
  // After the last field: after the rules that already follow it.
  bind.ruleAfter(emp::NuEnderecoEstabelecimento, [&] { ran.push_back("after numero"); });
  bind.runSavePass();
  QCOMPARE(ran, (std::vector<QString>{"razao", "after razao", "cep", "after cep 1", "after cep 2", "numero",
                                      "last rule", "after numero"}));
  // A field the form does not bind has no place.
  QVERIFY_THROWS_EXCEPTION(store::UnknownField, bind.ruleAfter(emp::VaGlobalSindical, [] {}));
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
  // A field without CAPTION is captioned by its name.
  QTest::newRow("amount") << store::vinc::VaGlobalSindical.index << "VaGlobalSindical"
                          << "00012345"
                          << "00012345";
  QTest::newRow("date") << store::vinc::DaNascimentoEmpregado.index << "Data de Nascimento\n(dd/mm/aaaa)"
                        << "15031980"
                        << "15031980";
  QTest::newRow("number") << store::vinc::HoSemanaisEmpregado.index << "Horas"
                          << "44"
                          << "44";
}

// A field of a simple kind placed titled gets its box from the kind alone, in a box of the page
// titled by its caption (a yes/no: its own box of buttons), keeps the help its definition gives,
// and loads and collects by its kind.
void TstBinding::boxesBuiltFromTheKind() {
  QFETCH(int, field);
  QFETCH(QString, caption);
  QFETCH(QString, stored);
  QFETCH(QString, collected);
  const store::FieldDef& def = store::bd8Vinc().fields[size_t(field)];
  const store::vinc::FieldId f{field, def.name, def.width, def.shape};
  QWidget form;
  auto* pageWidget = new QWidget(&form);
  const Placement<store::TableFamily::Vinc> plan[] = {Placement<store::TableFamily::Vinc>::titled(f, {0, 0})};
  FieldPage<store::TableFamily::Vinc> page(pageWidget, plan);
  Bindings<store::TableFamily::Vinc> bind;
  page.bindAll(bind);
  QWidget* box = bind.at(f).widget();
  QCOMPARE(box->objectName(), QLatin1StringView(def.name));
  if (auto* group = qobject_cast<RadioGroup*>(box)) {
    QCOMPARE(group->title(), caption);
    QCOMPARE(group->buttons().size(), 2);
  } else {
    auto* titled = qobject_cast<QGroupBox*>(box->parentWidget());
    QVERIFY(titled);
    QCOMPARE(titled->title(), caption);
  }
  QCOMPARE(box->property("helpContext").toInt(), store::fieldNotes(f).help);
  store::Record row(store::bd8Vinc());
  row.set(f, stored);
  bind.load(row);
  store::Record out(store::bd8Vinc());
  bind.collect(out);
  QCOMPARE(out.value(f), collected);
}

namespace {
using VincPlace = Placement<store::TableFamily::Vinc>;
namespace vinc = store::vinc;
constexpr Option kSexo[] = {{u"1-Masculino", u"1"}, {u"2-Feminino", u"2"}};
constexpr VincPlace kPage[] = {
    VincPlace::box(u"Identificação", {0, 0, 1, 2}),
    VincPlace::above(vinc::CoPisPasepEmpregado, {0, 0}),
    VincPlace::above(vinc::NoEmpregado, {0, 1}).upper().trimmed().stretch(),
    VincPlace::titled(vinc::CoTipoRaca, {1, 0}).lookup(LookupKind::Raca),
    VincPlace::titled(vinc::InDeficienteFisico, {1, 1}),
    VincPlace::titled(vinc::InSexo, {2, 1}).options(kSexo),
    VincPlace::titled(vinc::CoNacionalidade, {3, 0}).lookup(LookupKind::Nacionalidade),
    VincPlace::left(vinc::AnChegadaEmpregado, {0, 2}).shut(),
    VincPlace::box(u"Carteira", {4, 0}),
    VincPlace::left(vinc::NuCartTrabEmpregado, {0, 0}),
    VincPlace::left(vinc::SeCartTrabEmpregado, {0, 2}).plain().upper(),
};
QString captionOf(store::vinc::FieldId f) { return QString::fromUtf16(store::fieldNotes(f).caption); }
}  // namespace

// The list is the page: the boxes made from the kinds, captioned and helped by the definitions,
// in the list's tab order, bound in its order with their shapes, and the route past a shut box.
void TstBinding::pageBuiltFromItsList() {
  QWidget form;
  auto* pageWidget = new QWidget(&form);
  FieldPage<store::TableFamily::Vinc> page(pageWidget, kPage);
  Bindings<store::TableFamily::Vinc> bind;
  page.bindAll(bind);

  // Every field in the list's order, in the tab chain and in the bindings alike.
  const std::vector<vinc::FieldId> fields = page.fields();
  QCOMPARE(fields.size(), size_t(9));
  std::vector<QWidget*> chain;
  for (QWidget* w = pageWidget->nextInFocusChain(); w && w != pageWidget; w = w->nextInFocusChain()) {
    for (vinc::FieldId f : fields) {
      if (page.widget(f) == w) chain.push_back(w);
    }
  }
  std::vector<QWidget*> expected;
  for (vinc::FieldId f : fields) expected.push_back(page.widget(f));
  QCOMPARE(chain, expected);
  size_t i = 0;
  for (const auto& b : bind) {
    QCOMPARE(b.field(), fields[i]);
    QCOMPARE(b.widget()->objectName(), QLatin1StringView(fields[i].name));
    QCOMPARE(b.widget()->property("helpContext").toInt(), store::fieldNotes(fields[i]).help);
    ++i;
  }

  // Captions: above and to the left as labels, a field alone in its box as the box's title.
  auto* grid = static_cast<QGridLayout*>(page.widget(vinc::CoPisPasepEmpregado)->parentWidget()->layout());
  QCOMPARE(static_cast<QLabel*>(grid->itemAtPosition(0, 0)->widget())->text(), captionOf(vinc::CoPisPasepEmpregado));
  QCOMPARE(grid->itemAtPosition(1, 0)->widget(), page.widget(vinc::CoPisPasepEmpregado));
  QCOMPARE(grid->columnStretch(1), 1);
  QCOMPARE(page.as<RadioGroup>(vinc::InDeficienteFisico)->title(), captionOf(vinc::InDeficienteFisico));
  QCOMPARE(page.as<RadioGroup>(vinc::InDeficienteFisico)->buttons().size(), 2);
  QCOMPARE(static_cast<QGroupBox*>(page.coded(vinc::CoTipoRaca).code->parentWidget())->title(),
           captionOf(vinc::CoTipoRaca));
  QVERIFY(page.coded(vinc::CoTipoRaca).pick);
  QCOMPARE(page.lookups().size(), size_t(2));
  auto* ctps = static_cast<QGridLayout*>(page.widget(vinc::NuCartTrabEmpregado)->parentWidget()->layout());
  QCOMPARE(static_cast<QLabel*>(ctps->itemAtPosition(0, 2)->widget())->text(), captionOf(vinc::SeCartTrabEmpregado));
  QCOMPARE(ctps->itemAtPosition(0, 3)->widget(), page.widget(vinc::SeCartTrabEmpregado));

  // Stored and shown by the boxes' shapes.
  store::Record row(store::bd8Vinc());
  row.set(vinc::CoPisPasepEmpregado, QStringLiteral("12345678919"));
  row.set(vinc::InDeficienteFisico, QStringLiteral("2"));
  row.set(vinc::InSexo, QStringLiteral("2"));
  row.set(vinc::SeCartTrabEmpregado, QStringLiteral("0001A"));
  bind.load(row);
  QCOMPARE(page.as<QComboBox>(vinc::InSexo)->currentText(), QStringLiteral("2-Feminino"));
  page.as<QLineEdit>(vinc::NoEmpregado)->setText(QStringLiteral(" jose "));
  store::Record out(store::bd8Vinc());
  bind.collect(out);
  QCOMPARE(out.value(vinc::CoPisPasepEmpregado), QStringLiteral("12345678919"));
  QCOMPARE(out.value(vinc::NoEmpregado), QStringLiteral("JOSE"));
  QCOMPARE(out.value(vinc::InDeficienteFisico), QStringLiteral("2"));
  QCOMPARE(out.value(vinc::InSexo), QStringLiteral("2"));
  QCOMPARE(out.value(vinc::SeCartTrabEmpregado), QStringLiteral("0001A"));

  // The route: the shut arrival year is passed over until a rule opens it; none after the last.
  auto* ano = page.as<QLineEdit>(vinc::AnChegadaEmpregado);
  QVERIFY(ano->isReadOnly());
  QCOMPARE(page.next(vinc::CoNacionalidade), page.widget(vinc::NuCartTrabEmpregado));
  setEditable(ano, true);
  ano->setFocusPolicy(Qt::StrongFocus);
  QCOMPARE(page.next(vinc::CoNacionalidade), ano);
  QCOMPARE(page.next(vinc::CoTipoRaca), page.widget(vinc::InDeficienteFisico));
  QCOMPARE(page.next(vinc::SeCartTrabEmpregado), nullptr);
}

namespace {
constexpr VincPlace kCodes[] = {
    VincPlace::box(u"Admissão", {0, 0}),
    VincPlace::under(vinc::CoTipoAdmissao, {1, 0}).lookup(LookupKind::TipoAdmissao),
    VincPlace::note(u"O que informar.", {3, 0, 1, 2}),
    VincPlace::left(vinc::HoSemanaisEmpregado, {0, 2}).digits(),
    VincPlace::titled(vinc::CoCbo, {1, 0}).lookup(LookupKind::Cbo),
};
}  // namespace

// A code captioned under its box with "Cód." to its left, a note of the box, a number typed as
// digits, and a code shown through the mask its definition names.
void TstBinding::codesCaptionedUnderAndNotes() {
  QWidget form;
  auto* pageWidget = new QWidget(&form);
  FieldPage<store::TableFamily::Vinc> page(pageWidget, kCodes);
  Bindings<store::TableFamily::Vinc> bind;
  page.bindAll(bind);

  auto* grid = static_cast<QGridLayout*>(page.widget(vinc::CoTipoAdmissao)->parentWidget()->layout());
  QCOMPARE(static_cast<QLabel*>(grid->itemAtPosition(1, 0)->widget())->text(), QStringLiteral("Cód."));
  QCOMPARE(static_cast<QLabel*>(grid->itemAtPosition(2, 1)->widget())->text(), captionOf(vinc::CoTipoAdmissao));
  auto* note = static_cast<QLabel*>(grid->itemAtPosition(3, 0)->widget());
  QCOMPARE(note->text(), QStringLiteral("O que informar."));
  QVERIFY(note->wordWrap());
  QCOMPARE(grid->itemAtPosition(3, 1)->widget(), note);
  QCOMPARE(page.lookups().size(), size_t(2));

  QVERIFY(page.as<MaskedEdit>(vinc::HoSemanaisEmpregado));
  store::Record row(store::bd8Vinc());
  row.set(vinc::HoSemanaisEmpregado, QStringLiteral("08"));
  row.set(vinc::CoCbo, QStringLiteral("123456"));
  bind.load(row);
  QCOMPARE(page.as<MaskedEdit>(vinc::CoCbo)->text(), QStringLiteral("1234-56"));
  store::Record out(store::bd8Vinc());
  bind.collect(out);
  QCOMPARE(out.value(vinc::HoSemanaisEmpregado), QStringLiteral("08"));
  QCOMPARE(out.value(vinc::CoCbo), QStringLiteral("123456"));
}

namespace {
constexpr vinc::FieldId kPay[] = {vinc::VaJaneiroEmpregado, vinc::VaFevereiroEmpregado, vinc::VaMarcoEmpregado};
constexpr vinc::FieldId kHours[] = {vinc::HoTrabalhadasJaneiro, vinc::HoTrabalhadasFevereiro, vinc::HoTrabalhadasMarco};
constexpr vinc::FieldId kCounts[] = {vinc::QtCompBcoHoras, vinc::QtCompDissidio};
constexpr VincPlace kRows[] = {
    VincPlace::pageNote(u"O que informar.", {0, 0}),
    VincPlace::box(u"Meses", {1, 0}).stretch(),
    VincPlace::heading(u"Valor", {0, 1}),
    VincPlace::rows(kPay, {1, 0}),
    VincPlace::alongside(kHours).padded(),
    VincPlace::alongside(kCounts, 1).zeroFilled(),
    VincPlace::box(u"13", {0, 1, 2, 1}),
    VincPlace::left(vinc::Me13AdiantamentoEmpregado, {0, 0}).lookup(LookupKind::Meses).zeroFilled(),
    VincPlace::roomBelow(),
    VincPlace::fillPage(),
};
}  // namespace

// Rows over arrays of fields: a row per field captioned by it, the columns alongside from their
// own row, typed row by row; headings, a note of the page, and where the room left goes.
void TstBinding::rowsOverArraysOfFields() {
  QWidget form;
  auto* pageWidget = new QWidget(&form);
  FieldPage<store::TableFamily::Vinc> page(pageWidget, kRows);
  Bindings<store::TableFamily::Vinc> bind;
  page.bindAll(bind);

  const std::vector<vinc::FieldId> expected{
      vinc::VaJaneiroEmpregado,     vinc::HoTrabalhadasJaneiro, vinc::VaFevereiroEmpregado,
      vinc::HoTrabalhadasFevereiro, vinc::QtCompBcoHoras,       vinc::VaMarcoEmpregado,
      vinc::HoTrabalhadasMarco,     vinc::QtCompDissidio,       vinc::Me13AdiantamentoEmpregado};
  QCOMPARE(page.fields(), expected);
  std::vector<vinc::FieldId> chain;
  for (QWidget* w = pageWidget->nextInFocusChain(); w && w != pageWidget; w = w->nextInFocusChain()) {
    for (vinc::FieldId f : expected) {
      if (page.widget(f) == w) chain.push_back(f);
    }
  }
  QCOMPARE(chain, expected);
  size_t i = 0;
  for (const auto& b : bind) QCOMPARE(b.field(), expected[i++]);
  QCOMPARE(page.next(vinc::QtCompBcoHoras), page.widget(vinc::VaMarcoEmpregado));

  auto* grid = static_cast<QGridLayout*>(page.widget(vinc::VaJaneiroEmpregado)->parentWidget()->layout());
  QCOMPARE(static_cast<QLabel*>(grid->itemAtPosition(0, 1)->widget())->text(), QStringLiteral("Valor"));
  for (int r = 0; r < 3; ++r) {
    QCOMPARE(static_cast<QLabel*>(grid->itemAtPosition(r + 1, 0)->widget())->text(), captionOf(kPay[r]));
    QCOMPARE(grid->itemAtPosition(r + 1, 1)->widget(), page.widget(kPay[r]));
    QCOMPARE(grid->itemAtPosition(r + 1, 2)->widget(), page.widget(kHours[r]));
  }
  QCOMPARE(grid->itemAtPosition(1, 3), nullptr);
  QCOMPARE(grid->itemAtPosition(2, 3)->widget(), page.widget(vinc::QtCompBcoHoras));
  QCOMPARE(grid->itemAtPosition(3, 3)->widget(), page.widget(vinc::QtCompDissidio));

  auto* pageGrid = static_cast<QGridLayout*>(pageWidget->layout());
  auto* note = static_cast<QLabel*>(pageGrid->itemAtPosition(0, 0)->widget());
  QCOMPARE(note->text(), QStringLiteral("O que informar."));
  QVERIFY(note->wordWrap());
  QCOMPARE(pageGrid->columnStretch(0), 1);
  QCOMPARE(pageGrid->rowCount(), 2);  // no row below the boxes for the room: they share it
  auto* decimo = static_cast<QGridLayout*>(page.widget(vinc::Me13AdiantamentoEmpregado)->parentWidget()->layout());
  QCOMPARE(decimo->rowStretch(1), 1);
  QCOMPARE(page.lookups().size(), size_t(1));

  // Hours shown zero-filled even when none were stored; a month count as stored; both, and the
  // advance's month, stored zero-filled.
  store::Record row(store::bd8Vinc());
  row.set(vinc::VaJaneiroEmpregado, QStringLiteral("000150000"));
  row.set(vinc::HoTrabalhadasFevereiro, QStringLiteral("012"));
  bind.load(row);
  QCOMPARE(page.as<QLineEdit>(vinc::VaJaneiroEmpregado)->text(), QStringLiteral("1.500,00"));
  QCOMPARE(page.as<QLineEdit>(vinc::HoTrabalhadasJaneiro)->text(), QStringLiteral("000"));
  QCOMPARE(page.as<QLineEdit>(vinc::HoTrabalhadasFevereiro)->text(), QStringLiteral("012"));
  QCOMPARE(page.as<QLineEdit>(vinc::QtCompBcoHoras)->text(), QString());
  page.as<QLineEdit>(vinc::HoTrabalhadasMarco)->setText(QStringLiteral("7"));
  page.as<QLineEdit>(vinc::QtCompDissidio)->setText(QStringLiteral("3"));
  store::Record out(store::bd8Vinc());
  bind.collect(out);
  QCOMPARE(out.value(vinc::HoTrabalhadasMarco), QStringLiteral("007"));
  QCOMPARE(out.value(vinc::QtCompDissidio), QStringLiteral("03"));
  QCOMPARE(out.value(vinc::Me13AdiantamentoEmpregado), QStringLiteral("00"));
}

namespace {
constexpr VincPlace kTable[] = {
    VincPlace::pageNote(u"O que informar na página.", {0, 0, 1, 2}),
    VincPlace::box(u"Vínculo", {1, 0}).stretch(),
    VincPlace::left(vinc::CoVinculo, {0, 0}).lookup(LookupKind::Vinculo),
    VincPlace::titled(vinc::InAlvaraEmpregado, {1, 1}),
    VincPlace::box(u"Afastamentos", {2, 0, 1, 2}),
    VincPlace::heading(u"Início", {0, 2}),
    VincPlace::left(vinc::CoMotivoPrimAfas, {1, 0}).lookup(LookupKind::Afastamento).hint(u"Motivos").stretch(),
    VincPlace::bare(vinc::DaInicioprimeiroAfas, {1, 2}),
    VincPlace::left(vinc::QtDiasAfas, {2, 0}).boxAt(2).digits().zerosShown(),
    VincPlace::left(vinc::DaDesligamentoEmpregado, {3, 0}).withYear().tip(u"Dia e mês."),
    VincPlace::box(u"Local", {3, 0, 1, 2}),
    VincPlace::municipality(vinc::CoMunicipioTrabalho, {0, 0}),
    VincPlace::pageGrid(),
    VincPlace::titled(vinc::InSindicalizadoVinculo, {4, 0}).captioned(u"Filiado?"),
    VincPlace::pageGrid(),
    VincPlace::left(vinc::CoCNPJSindical, {5, 0}),
};
QWidget* at(const QGridLayout* grid, int row, int column) {
  const QLayoutItem* item = grid->itemAtPosition(row, column);
  return item ? item->widget() : nullptr;
}
QString labelAt(const QGridLayout* grid, int row, int column) {
  const auto* label = qobject_cast<QLabel*>(at(grid, row, column));
  return label ? label->text() : QStringLiteral("(none)");
}
}  // namespace

// What pages of tables and rows need: a note of the page outside its boxes, a box sharing its
// row with a yes/no, column headings over boxes without captions of their own, a caption whose
// box is under a heading further right, a date with its grey year, a municipality's row, a
// lookup hint and a caption of the page's own, and fields straight on the page's grid.
void TstBinding::tablesNotesAndRowsOfTheirOwn() {
  QWidget form;
  auto* pageWidget = new QWidget(&form);
  FieldPage<store::TableFamily::Vinc> page(pageWidget, kTable);
  Bindings<store::TableFamily::Vinc> bind;
  page.bindAll(bind);
  auto* pageGrid = static_cast<QGridLayout*>(pageWidget->layout());

  // The page's own grid: the note, the box whose column takes the room, the yes/no beside it.
  auto* note = qobject_cast<QLabel*>(at(pageGrid, 0, 0));
  QVERIFY(note && note->wordWrap());
  QCOMPARE(note->text(), QStringLiteral("O que informar na página."));
  QCOMPARE(pageGrid->columnStretch(0), 1);
  QCOMPARE(pageGrid->columnStretch(1), 0);
  QCOMPARE(at(pageGrid, 1, 1), page.widget(vinc::InAlvaraEmpregado));
  QCOMPARE(page.as<RadioGroup>(vinc::InSindicalizadoVinculo)->title(), QStringLiteral("Filiado?"));
  QCOMPARE(at(pageGrid, 4, 0), page.widget(vinc::InSindicalizadoVinculo));
  QCOMPARE(labelAt(pageGrid, 5, 0), captionOf(vinc::CoCNPJSindical));
  QCOMPARE(at(pageGrid, 5, 1), page.widget(vinc::CoCNPJSindical));
  QCOMPARE(page.widget(vinc::CoCNPJSindical)->parentWidget(), pageWidget);
  // What is left of the height is below the last row, the fields' rows of the page's grid too.
  QCOMPARE(pageGrid->rowStretch(6), 1);

  // A table: the heading over a bare box, the row's caption, the days under the heading.
  auto* table = static_cast<QGridLayout*>(page.widget(vinc::DaInicioprimeiroAfas)->parentWidget()->layout());
  QCOMPARE(labelAt(table, 0, 2), QStringLiteral("Início"));
  QCOMPARE(at(table, 1, 2), page.widget(vinc::DaInicioprimeiroAfas));
  QCOMPARE(labelAt(table, 1, 0), captionOf(vinc::CoMotivoPrimAfas));
  QCOMPARE(table->columnStretch(1), 1);  // the code's column, not its caption's
  QCOMPARE(table->columnStretch(0), 0);
  QVERIFY(page.coded(vinc::CoMotivoPrimAfas).pick->toolTip().startsWith(QStringLiteral("Motivos ")));
  QVERIFY(page.coded(vinc::CoVinculo)
              .pick->toolTip()
              .startsWith(QString::fromUtf8(lookupList(LookupKind::Vinculo).caption)));
  QCOMPARE(labelAt(table, 2, 0), captionOf(vinc::QtDiasAfas));
  QCOMPARE(at(table, 2, 1), nullptr);
  QCOMPARE(at(table, 2, 2), page.widget(vinc::QtDiasAfas));

  // The date and its year in the cell after its caption; the year grey, no tab stop, with the
  // date's help.
  QLineEdit* year = page.yearBox(vinc::DaDesligamentoEmpregado);
  QVERIFY(year);
  QVERIFY(year->isReadOnly());
  QCOMPARE(year->focusPolicy(), Qt::NoFocus);
  QCOMPARE(year->property("helpContext").toInt(), store::fieldNotes(vinc::DaDesligamentoEmpregado).help);
  const QLayout* line = table->itemAtPosition(3, 1)->layout();
  QVERIFY(line);
  QCOMPARE(line->indexOf(page.widget(vinc::DaDesligamentoEmpregado)), 0);
  QCOMPARE(line->indexOf(year), 1);
  QCOMPARE(page.widget(vinc::DaDesligamentoEmpregado)->toolTip(), QStringLiteral("Dia e mês."));
  QCOMPARE(page.yearBox(vinc::CoVinculo), nullptr);

  // The municipality: each part captioned above, the name and state grey; it is no lookup of
  // the list (its name and state come from its own rule).
  const CodedBox& town = page.coded(vinc::CoMunicipioTrabalho);
  auto* local = static_cast<QGridLayout*>(town.code->parentWidget()->layout());
  QCOMPARE(labelAt(local, 0, 0), captionOf(vinc::CoMunicipioTrabalho));
  QCOMPARE(labelAt(local, 0, 2), QStringLiteral("Nome"));
  QCOMPARE(labelAt(local, 0, 3), QStringLiteral("UF"));
  QCOMPARE(at(local, 1, 0), town.code);
  QCOMPARE(at(local, 1, 1), town.pick);
  QCOMPARE(at(local, 1, 2), town.description);
  QCOMPARE(at(local, 1, 3), town.state);
  QVERIFY(town.description->isReadOnly() && town.state->isReadOnly());
  QCOMPARE(local->columnStretch(2), 1);
  std::vector<vinc::FieldId> lookedUp;
  for (const auto& l : page.lookups()) lookedUp.push_back(l.field);
  QCOMPARE(lookedUp, (std::vector<vinc::FieldId>{vinc::CoVinculo, vinc::CoMotivoPrimAfas}));

  // Loaded and collected by their boxes: the days with their zeros, the municipality masked.
  store::Record row(store::bd8Vinc());
  row.set(vinc::QtDiasAfas, QStringLiteral("000"));
  row.set(vinc::CoMunicipioTrabalho, QStringLiteral("3550308"));
  row.set(vinc::DaDesligamentoEmpregado, QStringLiteral("1512"));
  bind.load(row);
  QCOMPARE(page.as<MaskedEdit>(vinc::QtDiasAfas)->text(), QStringLiteral("000"));
  QCOMPARE(town.code->text(), QStringLiteral("35-50308"));
  QCOMPARE(page.as<MaskedEdit>(vinc::DaDesligamentoEmpregado)->text(), QStringLiteral("15/12"));
  store::Record out(store::bd8Vinc());
  bind.collect(out);
  QCOMPARE(out.value(vinc::QtDiasAfas), QStringLiteral("000"));
  QCOMPARE(out.value(vinc::CoMunicipioTrabalho), QStringLiteral("3550308"));
  QCOMPARE(out.value(vinc::DaDesligamentoEmpregado), QStringLiteral("1512"));
}

void TstBinding::maskOnLeavingOrOnlyWhenLoaded_data() {
  QTest::addColumn<bool>("onlyWhenLoaded");
  QTest::addColumn<QString>("afterLeaving");
  QTest::newRow("on leaving") << false << QStringLiteral("11.222.333/0001-81");
  QTest::newRow("only when loaded") << true << QStringLiteral("11222333000181");
}

// A CNPJ is masked when loaded either way; on leaving only when the box masks it (the other
// waits for its check, so that a refused number stays as typed).
void TstBinding::maskOnLeavingOrOnlyWhenLoaded() {
  QFETCH(bool, onlyWhenLoaded);
  QFETCH(QString, afterLeaving);
  const VincPlace plain[] = {VincPlace::box(u"x", {0, 0}), VincPlace::left(vinc::CoCNPJSindical, {0, 0})};
  const VincPlace loaded[] = {VincPlace::box(u"x", {0, 0}),
                              VincPlace::left(vinc::CoCNPJSindical, {0, 0}).maskedWhenLoaded()};
  QWidget w;
  FieldPage<store::TableFamily::Vinc> page(
      &w, onlyWhenLoaded ? std::span<const VincPlace>(loaded) : std::span<const VincPlace>(plain));
  Bindings<store::TableFamily::Vinc> bind;
  page.bindAll(bind);
  auto* cnpj = page.as<MaskedEdit>(vinc::CoCNPJSindical);
  store::Record row(store::bd8Vinc());
  row.set(vinc::CoCNPJSindical, QStringLiteral("11222333000181"));
  bind.load(row);
  QCOMPARE(cnpj->text(), QStringLiteral("11.222.333/0001-81"));
  cnpj->setDigits(QStringLiteral("11222333000181"));
  cnpj->applyAutoMask();
  QCOMPARE(cnpj->text(), afterLeaving);
}

// A list that cannot make its page stops at once, naming why.
void TstBinding::placementsThatCannotBeBuilt() {
  QWidget w1;
  constexpr VincPlace noBox[] = {VincPlace::left(vinc::NuCartTrabEmpregado, {0, 0})};
  QVERIFY_THROWS_EXCEPTION(std::logic_error, (FieldPage<store::TableFamily::Vinc>(&w1, noBox)));
  QWidget w2;
  constexpr VincPlace noOptions[] = {VincPlace::titled(vinc::InSexo, {0, 0})};
  QVERIFY_THROWS_EXCEPTION(std::logic_error, (FieldPage<store::TableFamily::Vinc>(&w2, noOptions)));
  QWidget w3;
  constexpr VincPlace captionedChoice[] = {VincPlace::box(u"x", {0, 0}),
                                           VincPlace::left(vinc::InDeficienteFisico, {0, 0})};
  QVERIFY_THROWS_EXCEPTION(std::logic_error, (FieldPage<store::TableFamily::Vinc>(&w3, captionedChoice)));
  QWidget w4;
  constexpr VincPlace underWithoutLookup[] = {VincPlace::box(u"x", {0, 0}),
                                              VincPlace::under(vinc::CoTipoAdmissao, {0, 0})};
  QVERIFY_THROWS_EXCEPTION(std::logic_error, (FieldPage<store::TableFamily::Vinc>(&w4, underWithoutLookup)));
  QWidget w5;
  constexpr VincPlace noteInNoBox[] = {VincPlace::note(u"x", {0, 0})};
  QVERIFY_THROWS_EXCEPTION(std::logic_error, (FieldPage<store::TableFamily::Vinc>(&w5, noteInNoBox)));
  QWidget w7;
  constexpr VincPlace columnLongerThanRows[] = {VincPlace::box(u"x", {0, 0}), VincPlace::rows(kCounts, {0, 0}),
                                                VincPlace::alongside(kHours)};
  QVERIFY_THROWS_EXCEPTION(std::logic_error, (FieldPage<store::TableFamily::Vinc>(&w7, columnLongerThanRows)));
  QWidget w8;
  constexpr VincPlace columnOfNoRows[] = {VincPlace::box(u"x", {0, 0}), VincPlace::alongside(kHours)};
  QVERIFY_THROWS_EXCEPTION(std::logic_error, (FieldPage<store::TableFamily::Vinc>(&w8, columnOfNoRows)));
  QWidget w6;
  constexpr VincPlace headingInNoBox[] = {VincPlace::heading(u"x", {0, 0})};
  QVERIFY_THROWS_EXCEPTION(std::logic_error, (FieldPage<store::TableFamily::Vinc>(&w6, headingInNoBox)));
  QWidget w10;
  constexpr VincPlace bareInNoBox[] = {VincPlace::bare(vinc::DaInicioprimeiroAfas, {0, 0})};
  QVERIFY_THROWS_EXCEPTION(std::logic_error, (FieldPage<store::TableFamily::Vinc>(&w10, bareInNoBox)));
  QWidget w11;
  constexpr VincPlace yearAbove[] = {VincPlace::box(u"x", {0, 0}),
                                     VincPlace::above(vinc::DaDesligamentoEmpregado, {0, 0}).withYear()};
  QVERIFY_THROWS_EXCEPTION(std::logic_error, (FieldPage<store::TableFamily::Vinc>(&w11, yearAbove)));
  QWidget w12;
  constexpr VincPlace bareLookup[] = {VincPlace::box(u"x", {0, 0}),
                                      VincPlace::bare(vinc::CoVinculo, {0, 0}).lookup(LookupKind::Vinculo)};
  QVERIFY_THROWS_EXCEPTION(std::logic_error, (FieldPage<store::TableFamily::Vinc>(&w12, bareLookup)));
}

namespace {
using EmpPlace = Placement<store::TableFamily::Emp>;
constexpr Option kSizes[] = {{u"Micro", u"1"}, {u"Pequena", u"2"}, {u"Outra", u"3"}};
constexpr EmpPlace kFormRows[] = {
    EmpPlace::box(u"Endereço", {0, 0, 1, 3}),
    EmpPlace::left(emp::EdEstabelecimento, {0, 0}).upper().stretch(),
    EmpPlace::left(emp::NuProprietEstabelecimento, {1, 0}).digits().zeroFilled(),
    EmpPlace::roomRight(2),
    EmpPlace::box(u"Atividade", {1, 0, 1, 3}),
    EmpPlace::codeAbove(emp::CoCnae2, {0, 0}, LookupKind::Cnae, u"Classificação"),
    EmpPlace::titled(emp::InPorte, {2, 0}).options(kSizes).stacked(),
    EmpPlace::pageGrid(),
    EmpPlace::left(emp::TxEmailEstabelecimento, {3, 0}).lower().trimmed(),
    EmpPlace::roomRight(2),
};
}  // namespace

// A page laid out as a form of rows: captions stay beside their boxes whatever the width, a code
// with its description captioned above, a choice of three as stacked buttons, boxes of digits
// stored with their zeros, an address folded to small letters; and a page bound in an order of
// its own, which must name each of its fields once.
void TstBinding::formRowsCodesAboveAndAnOrderOfTheirOwn() {
  QWidget form;
  auto* pageWidget = new QWidget(&form);
  (new QVBoxLayout(&form))->addWidget(pageWidget);
  FieldPage<store::TableFamily::Emp> page(pageWidget, kFormRows);
  // Bound, as a form binds its pages before showing them: each box as wide as its field.
  std::vector<QString> ran;
  Bindings<store::TableFamily::Emp> bind;
  constexpr emp::FieldId kOrder[] = {emp::TxEmailEstabelecimento, emp::InPorte, emp::CoCnae2, emp::EdEstabelecimento,
                                     emp::NuProprietEstabelecimento};
  page.bindAll(bind, kOrder);
  form.resize(900, 500);
  form.show();
  QVERIFY(QTest::qWaitForWindowExposed(&form));

  // The room the boxes leave goes right of them, not between a caption and its box.
  for (emp::FieldId f : {emp::EdEstabelecimento, emp::NuProprietEstabelecimento, emp::TxEmailEstabelecimento}) {
    QWidget* box = page.widget(f);
    auto* grid = static_cast<QGridLayout*>(box->parentWidget()->layout());
    int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
    grid->getItemPosition(grid->indexOf(box), &row, &column, &rowSpan, &columnSpan);
    QWidget* caption = grid->itemAtPosition(row, column - 1)->widget();
    QVERIFY2(box->x() - (caption->x() + caption->sizeHint().width()) < 40, f.name);
  }
  QCOMPARE(page.boxOf(emp::EdEstabelecimento)->title(), QStringLiteral("Endereço"));
  QVERIFY_THROWS_EXCEPTION(std::logic_error, page.boxOf(emp::TxEmailEstabelecimento));

  // The code, its "...", its grey description, each under its heading; the description widest.
  const CodedBox& cnae = page.coded(emp::CoCnae2);
  auto* grid = static_cast<QGridLayout*>(cnae.code->parentWidget()->layout());
  QCOMPARE(static_cast<QLabel*>(grid->itemAtPosition(0, 0)->widget())->text(),
           QString::fromUtf16(store::fieldNotes(emp::CoCnae2).caption));
  QCOMPARE(static_cast<QLabel*>(grid->itemAtPosition(0, 2)->widget())->text(), QStringLiteral("Classificação"));
  QCOMPARE(grid->itemAtPosition(1, 1)->widget(), cnae.pick);
  QCOMPARE(grid->itemAtPosition(1, 2)->widget(), cnae.description);
  QVERIFY(cnae.description->isReadOnly() && cnae.description->focusPolicy() == Qt::NoFocus);
  QVERIFY(cnae.description->width() > cnae.code->width());
  QCOMPARE(page.lookups().size(), size_t(1));

  auto* sizes = page.as<RadioGroup>(emp::InPorte);
  QCOMPARE(sizes->buttons().size(), qsizetype(3));
  QVERIFY(sizes->buttons()[1]->y() > sizes->buttons()[0]->y());
  QCOMPARE(sizes->buttons()[0]->x(), sizes->buttons()[1]->x());

  for (emp::FieldId f : kOrder) bind.at(f).onSave([&ran, f] { ran.push_back(QLatin1StringView(f.name)); });
  bind.runSavePass();
  QCOMPARE(ran, (std::vector<QString>{"TxEmailEstabelecimento", "InPorte", "CoCnae2", "EdEstabelecimento",
                                      "NuProprietEstabelecimento"}));

  store::Record row(store::bd8Emp());
  row.set(emp::InPorte, QStringLiteral("2"));
  row.set(emp::CoCnae2, QStringLiteral("4711302"));
  bind.load(row);
  QVERIFY(sizes->buttons()[1]->isChecked());
  QCOMPARE(cnae.code->text(), QStringLiteral("47.11-3/02"));
  QVERIFY(page.as<MaskedEdit>(emp::NuProprietEstabelecimento));
  page.as<MaskedEdit>(emp::NuProprietEstabelecimento)->setText(QStringLiteral("2"));
  page.as<QLineEdit>(emp::TxEmailEstabelecimento)->setText(QStringLiteral(" Loja@Exemplo.COM.br "));
  store::Record out(store::bd8Emp());
  bind.collect(out);
  QCOMPARE(out.value(emp::NuProprietEstabelecimento), QStringLiteral("02"));
  QCOMPARE(out.value(emp::TxEmailEstabelecimento), QStringLiteral("loja@exemplo.com.br"));
  QCOMPARE(out.value(emp::InPorte), QStringLiteral("2"));

  // An order that leaves a field out (neither loaded nor saved) or names one twice is refused.
  Bindings<store::TableFamily::Emp> partial;
  constexpr emp::FieldId kShort[] = {emp::TxEmailEstabelecimento, emp::InPorte, emp::CoCnae2, emp::EdEstabelecimento};
  QVERIFY_THROWS_EXCEPTION(std::logic_error, page.bindAll(partial, kShort));
  Bindings<store::TableFamily::Emp> twice;
  constexpr emp::FieldId kTwice[] = {emp::TxEmailEstabelecimento, emp::InPorte, emp::CoCnae2, emp::EdEstabelecimento,
                                     emp::InPorte};
  QVERIFY_THROWS_EXCEPTION(std::logic_error, page.bindAll(twice, kTwice));
}

QTEST_MAIN(TstBinding)
#include "tst_binding.moc"
