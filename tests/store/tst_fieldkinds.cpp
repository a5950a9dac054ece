// Every field of every table the field lists define (and of the protocol tables, which copy
// theirs) says what it holds, and the declared kind
// agrees with the field's name, width and stored form, so a display that shows a field by its
// kind shows it right.
#include "base/valueformat.h"
#include "consistency/regras.h"
#include "declfile/protocoltables.h"
#include "store/codenames.h"
#include "store/fielddisplay.h"
#include "store/fields.h"
#include "store/tabledef.h"

#include <QTest>

using namespace paveno;
using app::ValueKind;

class TstFieldKinds : public QObject {
  Q_OBJECT
 private slots:
  void everyField_data();
  void everyField();
  void compiledConstantsCarryTheKind();
  void inscriptionByTheRowsType();
  void fieldCriticsRunOnceEach();
};

namespace {

// The widths a kind's stored form has; empty: any width.
QList<int> widthsOf(ValueKind k) {
  switch (k) {
    case ValueKind::Amount:
      return {8, 9};
    case ValueKind::Date:
      return {8};
    case ValueKind::DayMonth:
      return {4};
    case ValueKind::Time:
      return {6};
    case ValueKind::Month:
      return {2};
    case ValueKind::Year:
      return {4};
    case ValueKind::Inscription:
    case ValueKind::Cnpj:
    case ValueKind::Cei:
      return {14};
    case ValueKind::Cpf:
    case ValueKind::Pis:
      return {11};
    case ValueKind::Cep:
      return {8};
    case ValueKind::Flag:
      return {0};
    default:
      return {};
  }
}

}  // namespace

void TstFieldKinds::everyField_data() {
  QTest::addColumn<const store::TableDef*>("table");
  QTest::addColumn<int>("index");
  std::vector<const store::TableDef*> tables(store::declarationTables().begin(), store::declarationTables().end());
  tables.push_back(&declfile::te8ProId());
  tables.push_back(&declfile::te8ProEs());
  for (const store::TableDef* t : tables) {
    for (size_t i = 0; i < t->fields.size(); ++i) {
      QTest::addRow("%s.%s", t->name, t->fields[i].name) << t << int(i);
    }
  }
}

void TstFieldKinds::everyField() {
  QFETCH(const store::TableDef*, table);
  QFETCH(int, index);
  const store::FieldDef& f = table->fields[size_t(index)];
  const QString name = QLatin1StringView(f.name);
  const ValueKind k = f.shape.kind;
  QVERIFY2(k != ValueKind::Unset, "no kind declared");

  // The storage kind and the value kind agree about flags.
  QCOMPARE(f.kind == store::FieldKind::Boolean, k == ValueKind::Flag);
  // Amounts are the Va... fields, and every Va... field is an amount.
  QCOMPARE(name.startsWith(u"Va"), k == ValueKind::Amount);
  const QList<int> widths = widthsOf(k);
  if (!widths.isEmpty()) QVERIFY2(widths.contains(f.width), qPrintable(QString::number(f.width)));

  if (k == ValueKind::Amount) {
    // The largest amount the width holds is stored in exactly the width, shows, is typed back
    // as shown and stored again unchanged; one centavo more does not fit.
    const QString largest(f.width, QLatin1Char('9'));
    const auto centavos = app::storedCentavos(largest);
    QVERIFY(centavos.has_value());
    QCOMPARE(app::amountForStorage(*centavos, f.width), largest);
    const QString shown = store::displayValue(f, largest);
    QCOMPARE(app::parseTypedAmount(shown), centavos);
    QCOMPARE(app::parseTypedAmount(app::amountForEditing(largest)), centavos);
    QVERIFY(app::amountForStorage(*centavos + 1, f.width).size() > f.width);
    QCOMPARE(store::displayValue(f, QString(f.width, QLatin1Char('0'))), QStringLiteral("0,00"));
  }
  if (f.shape.reference) {
    const store::TableDef* reference = store::findReferenceTable(QLatin1StringView(f.shape.reference));
    QVERIFY2(reference, f.shape.reference);
    // Its codes are named in a column of that table other than the code, which screens and
    // rules read through the field.
    const store::CodeNames names = store::codeNamesOf(f.shape.reference);
    QCOMPARE(names.table, QLatin1StringView(reference->name));
    QVERIFY2(reference->indexOf(names.column) > 0, f.shape.reference);
  }
  if (f.shape.mask) {
    // A mask holds one '9' per stored digit.
    QCOMPARE(int(QLatin1StringView(f.shape.mask).count(QLatin1Char('9'))), f.width);
  }

  // A description the definitions declare is kept in a text column of the same table and read
  // from a column of the field's reference table other than its code.
  const std::span<const store::FieldNotes> notes = store::fieldNotes(table->family);
  if (notes.empty()) return;
  QCOMPARE(notes.size(), table->fields.size());
  const store::FieldNotes& n = notes[size_t(index)];
  if (n.description >= 0) {
    QVERIFY2(f.shape.reference, "a description needs a reference table");
    QVERIFY(n.description != index && size_t(n.description) < table->fields.size());
    const store::FieldDef& kept = table->fields[size_t(n.description)];
    QCOMPARE(kept.shape.kind, ValueKind::Text);
    QVERIFY(n.descriptionSource);
    const store::TableDef* reference = store::findReferenceTable(QLatin1StringView(f.shape.reference));
    QVERIFY(reference);
    QVERIFY2(reference->indexOf(QLatin1StringView(n.descriptionSource)) > 0, n.descriptionSource);
    // The description kept is the one the screens show.
    QCOMPARE(store::codeNamesOf(f.shape.reference).column, QLatin1StringView(n.descriptionSource));
  } else {
    QVERIFY(!n.descriptionSource);
  }
}

void TstFieldKinds::compiledConstantsCarryTheKind() {
  // The constants of store/fields.h and the table definitions come from the same lines.
  for (const store::TableDef* t : {&store::bd8Vinc(), &store::te8Vinc()}) {
    const store::FieldDef& f = t->field(store::vinc::VaJaneiroEmpregado);
    QCOMPARE(f.shape.kind, store::vinc::VaJaneiroEmpregado.shape.kind);
  }
  QCOMPARE(store::vinc::VaJaneiroEmpregado.shape.kind, ValueKind::Amount);
  QCOMPARE(store::emp::CoCnae2.shape.mask, app::masks::kCnae);
  QCOMPARE(store::displayValue(store::vinc::VaJaneiroEmpregado, u"000191730"), QStringLiteral("1.917,30"));
  QCOMPARE(store::displayValue(store::vinc::CoCbo, u"521110"), QStringLiteral("5211-10"));
  QCOMPARE(store::displayValue(store::resp::HoSenha, u"140118"), QStringLiteral("14:01:18"));
}

void TstFieldKinds::inscriptionByTheRowsType() {
  store::Record e(store::bd8Emp());
  e.set(store::emp::CoCgcCeiEstabelecimento, QStringLiteral("00123456789012"));
  e.set(store::emp::InInscrEstabelecimento, QStringLiteral("3"));
  QCOMPARE(store::displayValue(e, store::emp::CoCgcCeiEstabelecimento), QStringLiteral("12345.67890-12"));
  e.set(store::emp::InInscrEstabelecimento, QStringLiteral("1"));
  QCOMPARE(store::displayValue(e, store::emp::CoCgcCeiEstabelecimento), QStringLiteral("00.123.456/7890-12"));
  e.setFlag(store::emp::InAvisoCnae, true);
  QCOMPARE(store::displayValue(e, store::emp::InAvisoCnae), QStringLiteral("Sim"));
}

// A field whose definition names its critic is judged exactly once per record: where its
// family's rule list places it, or after the list when the list does not. A critic run twice
// would record every refusal twice; one left out would accept anything.
template <paveno::store::TableFamily F>
static void criticasUmaVez(std::span<const paveno::consistency::Rule> regras, const char* familia) {
  using namespace paveno;
  int comCritica = 0;
  consistency::forEachCheckedField<F>([&](auto i) {
    ++comCritica;
    void (*regra)(consistency::RuleContext&) = &consistency::fieldRule<F, decltype(i)::value>;
    int vezes = 0;
    for (const consistency::Rule& r : regras) vezes += r.run == regra ? 1 : 0;
    QVERIFY2(vezes == 1,
             qPrintable(QStringLiteral("%1 %2: %3 vezes")
                            .arg(QLatin1StringView(familia),
                                 QLatin1StringView(consistency::FieldCheck<F, decltype(i)::value>::criticName))
                            .arg(vezes)));
  });
  QVERIFY(comCritica > 0);
}

void TstFieldKinds::fieldCriticsRunOnceEach() {
  using paveno::store::TableFamily;
  criticasUmaVez<TableFamily::Resp>(paveno::consistency::regrasResponsavel(), "resp");
  criticasUmaVez<TableFamily::Emp>(paveno::consistency::regrasEstabelecimento(), "emp");
  criticasUmaVez<TableFamily::Vinc>(paveno::consistency::regrasVinculo(), "vinc");
  // Twice in a row: the list is built once, not grown by every call.
  QCOMPARE(paveno::consistency::regrasVinculo().size(), paveno::consistency::regrasVinculo().size());
}

QTEST_GUILESS_MAIN(TstFieldKinds)
#include "tst_fieldkinds.moc"
