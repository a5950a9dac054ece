/*
 * Formatting rules and small query helpers shared by the consultation screens. valor, comNome,
 * telefone and porte turn stored fields into display text, porRowid fetches a single record, and
 * consultaDaGrade and grade build the scrollable, read-only grids.
 */
#include "consult/consultdisplay.h"

#include "base/valueformat.h"
#include "store/database.h"
#include "store/fields.h"
#include "store/schema.h"

#include <QHeaderView>
#include <QSqlError>
#include <QTableView>

namespace paveno::consult {

using store::Record;

QString valor(const QString& stored) {
  // A blank amount is shown as nine zeros; any other amount goes through the shared amount
  // formatter.
  if (stored.trimmed().isEmpty()) return QStringLiteral("000000000");
  return app::amountForDisplay(stored);
}

QString comNome(const QString& codigo, const QString& nome) {
  if (codigo.trimmed().isEmpty()) return QString();
  // An empty code gives an empty string, and a code without a name is shown alone. For example,
  // "7" with " Norte " gives "7 - Norte", and "7" with "" gives "7".
  return nome.trimmed().isEmpty() ? codigo : codigo + QStringLiteral(" - ") + nome.trimmed();
}

QString telefone(const QString& ddd, const QString& numero) {
  QString t;
  // A part that is empty or all zeros is dropped, so a missing DDD leaves just the number, and two
  // missing parts give an empty string.
  if (!app::emptyOrZeros(ddd)) t = QLatin1Char('(') + app::numberForDisplay(ddd) + QLatin1Char(')');
  if (!app::emptyOrZeros(numero)) t += app::phoneForDisplay(numero);
  return t;
}

QString porte(const Record& r) {
  using namespace store::emp;
  const QString p = r.value(InPorte);
  // An unknown or empty size code gives a single space, so the Simples suffix then starts after
  // two spaces.
  QString t = p == u"1"   ? QStringLiteral("Microempresa")
              : p == u"2" ? QStringLiteral("Pequeno Porte")
              : p == u"3" ? QStringLiteral("Outros")
                          : QStringLiteral(" ");
  if (r.value(InOptanteSimples) == u"1") t += QStringLiteral(" e Opta pelo Simples");
  return t;
}

std::optional<Record> porRowid(const QSqlDatabase& db, const store::TableDef& t, qint64 rowid) {
  QSqlQuery q = store::run(db, store::selectAllSql(t) + QStringLiteral(" where rowid = ?"), {rowid});
  // Returns nullopt when no row has that rowid.
  if (!q.next()) return std::nullopt;
  return store::recordFromQuery(t, q);
}

QSqlQuery consultaDaGrade(const QSqlDatabase& db, const QString& sql, const QList<QPair<QString, QString>>& valores) {
  QSqlQuery q = store::prepare(db, sql);
  q.setForwardOnly(false);  // the grid's model moves both ways
  for (const auto& [nome, v] : valores) q.bindValue(nome, v);
  // A failed exec throws the store's error with the SQL text, rather than returning an unusable
  // query.
  if (!q.exec()) throw store::storageError(q.lastError(), sql);
  return q;
}

QTableView* grade(QWidget* parent) {
  auto* g = new QTableView(parent);
  g->setSelectionBehavior(QAbstractItemView::SelectRows);
  g->setSelectionMode(QAbstractItemView::SingleSelection);
  g->setEditTriggers(QAbstractItemView::NoEditTriggers);
  g->setTabKeyNavigation(false);  // Tab leaves the list for its buttons; the arrows move in it
  g->verticalHeader()->setVisible(false);
  g->horizontalHeader()->setStretchLastSection(true);
  return g;
}

}  // namespace paveno::consult
