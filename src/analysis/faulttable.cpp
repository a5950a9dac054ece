// Te8stru, defined once here like every other table of the program.
#include "analysis/faulttable.h"

#include "store/database.h"
#include "store/schema.h"

#include <QSqlQuery>

namespace paveno::analysis {
namespace {

// The seven columns in the order of the LinhaFalha fields. gravarFalhas binds values and lerFalhas
// reads them by this position, so a column moved here must move in both places.
constexpr store::FieldDef kStru[] = {
    {te8stru::AnBase, 4},    {te8stru::CoMsg, 4},          {te8stru::Sequencia, 6}, {te8stru::InscricaoPrefixo, 16},
    {te8stru::TipoCampo, 1}, {te8stru::PosicaoInicial, 3}, {te8stru::Conteudo, 20},
};

// The single definition that te8Stru, apagarTabelaFalhas, gravarFalhas and lerFalhas all share, so
// the name and columns are spelt only here.
const store::TableDef kTe8Stru{"Te8stru", kStru, {}};

}  // namespace

const store::TableDef& te8Stru() { return kTe8Stru; }

void apagarTabelaFalhas(const QSqlDatabase& db) {
  // The table name is quoted before it joins the statement, and IF EXISTS keeps a drop of an
  // absent table from failing.
  store::run(db, QStringLiteral("DROP TABLE IF EXISTS ") + store::quoted(QLatin1StringView(kTe8Stru.name)));
}

void gravarFalhas(const QSqlDatabase& db, const QList<LinhaFalha>& linhas) {
  // Opened before the drop, so the drop, the create and every insert happen inside it. The commit
  // at the end is reached only after the last row is written.
  store::Transaction tx(db);
  // Dropping and recreating means rows from an earlier analysis never mix with the new set. An
  // empty linhas still leaves an existing, empty table.
  apagarTabelaFalhas(db);
  store::createTable(db, kTe8Stru);
  // Built once and reused for each row.
  const QString sql = store::insertSql(kTe8Stru);
  for (const LinhaFalha& l : linhas) {
    store::run(db, sql,
               {l.AnBase, l.CoMsg, l.Sequencia, l.InscricaoPrefixo, l.TipoCampo, l.PosicaoInicial, l.Conteudo});
  }
  tx.commit();
}

QList<LinhaFalha> lerFalhas(const QSqlDatabase& db) {
  QList<LinhaFalha> linhas;
  // An absent table gives an empty list rather than a failed query, so reading before any analysis
  // has run is harmless.
  if (!store::tableExists(db, QLatin1StringView(kTe8Stru.name))) return linhas;
  // Ordering by rowid returns the rows in the order gravarFalhas inserted them into the fresh
  // table.
  QSqlQuery q = store::run(db, store::selectAllSql(kTe8Stru) + QStringLiteral(" ORDER BY rowid"));
  while (q.next()) {
    // Positions 0 to 6 are taken in kStru column order.
    linhas.append({q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
                   q.value(4).toString(), q.value(5).toString(), q.value(6).toString()});
  }
  return linhas;
}

}  // namespace paveno::analysis
