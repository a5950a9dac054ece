#include "store/declarations.h"

#include "store/database.h"
#include "store/schema.h"
#include "store/tabledef.h"

#include <QSqlQuery>

namespace paveno::store {

bool hasDeclaration(const QSqlDatabase& db, int anoBase) {
  QSqlQuery q =
      run(db, QStringLiteral("select CoCgcCeiEstabelecimento from BD8Emp where AnBase = ? or AnBase = ? limit 1"),
          {QString::number(anoBase), QString::number(anoBase + 1)});
  return q.next();
}

namespace {
QString checkedField(const char* field) {
  // The field name is joined into the statement, so it must be one of the table's own.
  Q_ASSERT(bd8Resp().field(QLatin1StringView(field)));
  return quoted(QLatin1StringView(bd8Resp().field(QLatin1StringView(field))->name));
}
}  // namespace

bool responsibleFlag(const QSqlDatabase& db, const char* field) {
  QSqlQuery q = run(db, QStringLiteral("select ") + checkedField(field) + QStringLiteral(" from BD8Resp limit 1"));
  return q.next() && q.value(0).toInt() == 1;
}

void setResponsibleFlag(const QSqlDatabase& db, const char* field, bool value) {
  const QString column = checkedField(field);
  Transaction tx(db);
  QSqlQuery q = run(db, QStringLiteral("select rowid from BD8Resp limit 1"));
  if (q.next()) {
    const qlonglong rowid = q.value(0).toLongLong();
    q.finish();
    run(db, QStringLiteral("update BD8Resp set ") + column + QStringLiteral(" = ? where rowid = ?"),
        {value ? 1 : 0, rowid});
  } else {
    QVariantList row = blankRow(bd8Resp());
    row[bd8Resp().indexOf(QLatin1StringView(field))] = value;
    run(db, insertSql(bd8Resp()), row);
  }
  tx.commit();
}

}  // namespace paveno::store
