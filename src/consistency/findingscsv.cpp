// te8errwa as CSV.
#include "consistency/findingscsv.h"

#include "consistency/findingstable.h"
#include "store/csv.h"
#include "store/database.h"
#include "store/schema.h"

namespace paveno::consistency {

ResumoAchados imprimeAchadosCsv(const QSqlDatabase& db, QTextStream& out) {
  const store::TableDef& tabela = te8ErrWa();
  out << store::escapedCsvLine(tabela.fieldNames()) << '\n';
  ResumoAchados resumo;
  if (!store::tableExists(db, QLatin1StringView(tabela.name))) return resumo;
  // Rows are appended in recording order; rowid keeps it past the six digits of Sequencial.
  QSqlQuery q = store::run(db, store::selectAllSql(tabela) + QStringLiteral(" ORDER BY rowid"));
  const int colunas = int(tabela.fields.size());
  QStringList valores;
  while (q.next()) {
    valores.clear();
    for (int i = 0; i < colunas; ++i) valores << q.value(i).toString();
    if (valores.first() == u"err") resumo.erro = true;
    ++resumo.linhas;
    out << store::escapedCsvLine(valores) << '\n';
  }
  return resumo;
}

}  // namespace paveno::consistency
