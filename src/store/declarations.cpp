/*
 * Small reads and one write over the declaration tables, all through run with bound values. The
 * responsible flag is read from, and written to, whatever BD8Resp row a limit 1 select returns.
 * The setter's lookup and its update or insert share one Transaction, so either both land or
 * neither does.
 */
#include "store/declarations.h"

#include "store/database.h"
#include "store/schema.h"
#include "store/tabledef.h"

#include <QSqlQuery>

namespace paveno::store {

bool hasDeclaration(const QSqlDatabase& db, int anoBase) {
  // Both years are bound as text: base 2023 asks for "2023" or "2024".
  QSqlQuery q =
      run(db, QStringLiteral("select CoCgcCeiEstabelecimento from BD8Emp where AnBase = ? or AnBase = ? limit 1"),
          {QString::number(anoBase), QString::number(anoBase + 1)});
  return q.next();
}

namespace {
// The field's name is joined into the statement: the definition's own name of a field constant.
QString column(resp::FieldId field) { return quoted(QLatin1StringView(bd8Resp().field(field).name)); }
}  // namespace

bool responsibleFlag(const QSqlDatabase& db, resp::FieldId field) {
  QSqlQuery q = run(db, QStringLiteral("select ") + column(field) + QStringLiteral(" from BD8Resp limit 1"));
  return q.next() && q.value(0).toInt() == 1;
}

void setResponsibleFlag(const QSqlDatabase& db, resp::FieldId field, bool value) {
  Transaction tx(db);
  QSqlQuery q = run(db, QStringLiteral("select rowid from BD8Resp limit 1"));
  if (q.next()) {
    const qlonglong rowid = q.value(0).toLongLong();
    // Ends the select before the update runs on the same connection.
    q.finish();
    run(db, QStringLiteral("update BD8Resp set ") + column(field) + QStringLiteral(" = ? where rowid = ?"),
        {value ? 1 : 0, rowid});
  } else {
    QVariantList row = blankRow(bd8Resp());
    row[bd8Resp().indexOf(field)] = value;
    run(db, insertSql(bd8Resp()), row);
  }
  tx.commit();
}

}  // namespace paveno::store
