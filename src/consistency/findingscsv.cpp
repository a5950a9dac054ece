// te8errwa as CSV.
#include "consistency/findingscsv.h"

#include "consistency/findingstable.h"
#include "store/csv.h"
#include "store/database.h"
#include "store/schema.h"
#include "store/statement.h"

#include <vector>

namespace paveno::consistency {

ResumoAchados imprimeAchadosCsv(const QSqlDatabase& db, QTextStream& out) {
  const store::TableDef& tabela = te8ErrWa();
  out << store::escapedCsvLine(tabela.fieldNames()) << '\n';
  ResumoAchados resumo;
  if (!store::tableExists(db, QLatin1StringView(tabela.name))) return resumo;
  // Rows are appended in recording order; rowid keeps it past the six digits of Sequencial. A
  // file full of faults has dozens of findings per link: each row is read into the strings of
  // the one before and written from one line buffer.
  store::Statement q(db, store::selectAllSql(tabela) + QStringLiteral(" ORDER BY rowid"), store::Statement::Rows::Many);
  std::vector<QString> valores(tabela.fields.size());
  QString linha;
  while (q.step()) {
    q.readRow(valores);
    if (valores.front() == u"err") resumo.erro = true;
    ++resumo.linhas;
    linha.clear();
    for (size_t i = 0; i < valores.size(); ++i) {
      if (i > 0) linha += QLatin1Char(',');
      store::appendEscapedCsvField(linha, valores[i]);
    }
    out << linha << '\n';
  }
  return resumo;
}

}  // namespace paveno::consistency
