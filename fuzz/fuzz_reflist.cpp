// libFuzzer target of the reader of reference lists (`paveno-cli refdata import` and the build's
// own lists): any CSV must replace the table with rows that fit its fields, or be refused with a
// reason and leave the table as it was, without a crash or a hang.
//
// The first byte of the input picks the table (its value modulo the number of reference
// tables) and, by its top bit, whether the office-list line checks run too; the rest is the CSV.
// An input whose first byte is ASCII takes the table from the CSV header instead, so that the
// text files of data/reference serve as seeds as they are.
#include "fuzzsupport.h"
#include "store/database.h"
#include "store/refimport.h"
#include "store/refload.h"

#include <QBuffer>

using namespace paveno;
using fuzz::exigir;

namespace {

QSqlDatabase& banco() {
  static QSqlDatabase db = store::openDatabase(QStringLiteral(":memory:"), QStringLiteral("FUZZ"), false);
  return db;
}

// The state a refused list must leave: one row of blanks.
void estadoInicial(const store::TableDef& t) {
  store::recreateTable(banco(), t);
  store::run(banco(), store::insertSql(t), store::blankRow(t));
}

bool noEstadoInicial(const store::TableDef& t) {
  QSqlQuery q(banco());
  if (!q.exec(store::selectAllSql(t)) || !q.next()) return false;
  const QVariantList branco = store::blankRow(t);
  for (int i = 0; i < branco.size(); ++i) {
    const bool igual = t.fields[size_t(i)].kind == store::FieldKind::Boolean
                           ? q.value(i).toBool() == branco[i].toBool()
                           : q.value(i).toString() == branco[i].toString();
    if (!igual) return false;
  }
  return !q.next();
}

const store::TableDef& tabelaDoCabecalho(QByteArrayView csv, uint8_t escolha) {
  const auto tabelas = store::referenceTables();
  const qsizetype fim = csv.indexOf('\n');
  const QString cabecalho = QString::fromUtf8(csv.first(fim < 0 ? csv.size() : fim)).trimmed();
  for (const store::TableDef* t : tabelas) {
    if (t->fieldNames().join(QLatin1Char(',')).compare(cabecalho, Qt::CaseInsensitive) == 0) return *t;
  }
  return *tabelas[escolha % tabelas.size()];
}

}  // namespace

PAVENO_FUZZ_APLICACAO

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const uint8_t escolha = data[0];
  const bool texto = escolha >= 0x20 && escolha < 0x7f;
  const QByteArray csv = texto ? QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size))
                               : QByteArray::fromRawData(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
  const store::TableDef& t = texto ? tabelaDoCabecalho(csv, escolha)
                                   : *store::referenceTables()[(escolha & 0x7f) % store::referenceTables().size()];
  const bool comVerificacao = texto || (escolha & 0x80);

  estadoInicial(t);
  QBuffer buffer;
  buffer.setData(csv);
  buffer.open(QIODevice::ReadOnly);
  const store::LoadResult r =
      comVerificacao ? store::importReferenceList(banco(), t, &buffer) : store::replaceFromCsv(banco(), t, &buffer);
  if (r.ok) {
    exigir(r.error.isEmpty(), "aceita sem erro");
    exigir(fuzz::conferirLarguras(banco(), t, comVerificacao) == r.rows, "linhas carregadas contadas");
  } else {
    exigir(!r.error.isEmpty(), "recusa com motivo");
    exigir(noEstadoInicial(t), "recusa sem mudar a tabela", r.error);
  }
  return 0;
}
