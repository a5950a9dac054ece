// The analyser's column map against the record layouts: every slot that carries a table field is
// read back, and every field the definitions give a load rule has its slot. A field left out of
// the map would load as blank without any other test noticing.
#include "analysis/loadmap.h"
#include "declfile/layout.h"
#include "store/fields.h"
#include "store/tabledef.h"

#include <QSet>
#include <QTest>

using namespace paveno;
using declfile::RecordType;

class TstLoadMap : public QObject {
  Q_OBJECT
 private slots:
  void everyFieldSlotIsRead_data();
  void everyFieldSlotIsRead();
  void loadRulesFollowTheDefinitions();
};

namespace {

QSet<int> slotsRead(RecordType tipo) {
  const analysis::LoadMap& m = analysis::loadMap();
  QSet<int> s;
  auto add = [&s](const std::vector<analysis::Coluna>& cs) {
    for (const analysis::Coluna& c : cs) s << c.slot;
  };
  switch (tipo) {
    case RecordType::Responsible:
      add(m.respAparados);
      add(m.respComoLidos);
      s << m.slotRecibo << m.slotRetificacao << m.slotCrea;
      break;
    case RecordType::Establishment:
      add(m.empAparados);
      add(m.empComoLidos);
      add(m.empAtual);
      s << m.slotAnoBase << m.slotMatriculaCei << m.slotVetu << m.slotEncerramento << m.slotPat << m.slotSimples
        << m.slotPorte;
      for (const analysis::LoadMap::Descricao& d : m.empDescricoes) s << d.slotCodigo;
      break;
    case RecordType::Link:
      add(m.vincComoLidos);
      add(m.vincValores);
      add(m.vincDemais);
      for (const analysis::LoadMap::Descricao& d : m.vincDescricoes) s << d.slotCodigo;
      s << m.slotNome << m.slotMunicipioTrabalho << m.slotNacionalidade;
      break;
    case RecordType::Trailer:
      s << m.slotPesquisa;
      break;
  }
  s.remove(0);
  return s;
}

}  // namespace

void TstLoadMap::everyFieldSlotIsRead_data() {
  QTest::addColumn<RecordType>("tipo");
  QTest::newRow("0") << RecordType::Responsible;
  QTest::newRow("1") << RecordType::Establishment;
  QTest::newRow("2") << RecordType::Link;
  QTest::newRow("9") << RecordType::Trailer;
}

void TstLoadMap::everyFieldSlotIsRead() {
  QFETCH(RecordType, tipo);
  const QSet<int> lidos = slotsRead(tipo);
  const declfile::RecordLayout& layout = declfile::recordLayout(tipo);
  QStringList esquecidos;
  for (const declfile::LayoutField& f : layout.fields) {
    if (f.slot == 0) continue;
    QVERIFY2(f.slot <= layout.slotCount, qPrintable(f.name));
    // The establishment key (columns 7 to 22) is read as the record's key, by its position.
    if (f.position == 7 || f.position == 21) continue;
    // A slot fed by a table field is data the analyser must bring back.
    if (f.column >= 0 && f.source == declfile::Source::Field && !lidos.contains(f.slot)) {
      esquecidos << QStringLiteral("%1 (%2)").arg(f.slot).arg(f.field);
    }
  }
  QVERIFY2(esquecidos.isEmpty(), qPrintable(esquecidos.join(QStringLiteral(", "))));
  // And nothing is read from a slot the layout does not have.
  for (int s : lidos) QVERIFY2(s >= 1 && s <= layout.slotCount, qPrintable(QString::number(s)));
}

// Each column of the map is a field whose definition gives it that rule, and each field with a
// rule of the table's own appears in the map exactly once.
void TstLoadMap::loadRulesFollowTheDefinitions() {
  using store::LoadRule;
  const analysis::LoadMap& m = analysis::loadMap();
  struct Lista {
    const store::TableDef* tabela;
    const std::vector<analysis::Coluna>* colunas;
    QList<LoadRule> regras;
  };
  const Lista listas[] = {
      {&store::bd8Resp(), &m.respAparados, {LoadRule::Trimmed}},
      {&store::bd8Resp(), &m.respComoLidos, {LoadRule::AsRead}},
      {&store::bd8Emp(), &m.empAparados, {LoadRule::Trimmed}},
      {&store::bd8Emp(), &m.empComoLidos, {LoadRule::AsRead}},
      {&store::bd8Emp(), &m.empAtual, {LoadRule::Current, LoadRule::CurrentOnly}},
      {&store::bd8Vinc(), &m.vincComoLidos, {LoadRule::AsRead}},
      {&store::bd8Vinc(), &m.vincValores, {LoadRule::YearValue}},
      {&store::bd8Vinc(), &m.vincDemais, {LoadRule::YearOther}},
  };
  QHash<const store::TableDef*, QList<int>> vistos;
  for (const Lista& l : listas) {
    for (const analysis::Coluna& c : *l.colunas) {
      const store::FieldDef& f = l.tabela->fields[size_t(c.indice)];
      QVERIFY2(l.regras.contains(f.load), f.name);
      QVERIFY2(!vistos[l.tabela].contains(c.indice), f.name);
      vistos[l.tabela] << c.indice;
    }
  }
  for (const store::TableDef* t : {&store::bd8Resp(), &store::bd8Emp(), &store::bd8Vinc()}) {
    for (size_t i = 0; i < t->fields.size(); ++i) {
      QCOMPARE(vistos[t].contains(int(i)), t->fields[i].load != LoadRule::Own);
    }
  }
  // The previous layout zeroes exactly the fields of the current one's food programme and unions.
  QCOMPARE(qsizetype(m.empZeradosAnterior.size()),
           std::count_if(store::bd8Emp().fields.begin(), store::bd8Emp().fields.end(),
                         [](const store::FieldDef& f) { return f.load == LoadRule::Current; }));
}

QTEST_GUILESS_MAIN(TstLoadMap)
#include "tst_loadmap.moc"
