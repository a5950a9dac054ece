// Establishment rows and their links; every value is bound.
#include "store/establishments.h"

#include "base/cancel.h"
#include "base/format.h"
#include "store/database.h"
#include "store/engine.h"
#include "store/schema.h"

#include <QSqlQuery>

namespace paveno::store {

namespace {

// Reads the first column of the first row as an int, or 0 when the query returns no row. The
// caller's location is passed on, so a StorageError names the function that asked.
int countOf(const QSqlDatabase& db, const QString& sql, const QVariantList& values = {},
            std::source_location where = std::source_location::current()) {
  QSqlQuery q = run(db, sql, values, where);
  return q.next() ? q.value(0).toInt() : 0;
}

// LIKE pattern "starts with": the typed text with its wildcards escaped, then '%'.
QString startsWith(const QString& typed) {
  // Backslashes are doubled first, so the backslashes added before % and _ are not doubled again:
  // "50%_a" becomes "50\%\_a%". The statements' escape clause reads that as the literal text
  // followed by anything.
  QString s = typed;
  s.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
  s.replace(QLatin1Char('%'), QStringLiteral("\\%"));
  s.replace(QLatin1Char('_'), QStringLiteral("\\_"));
  return s + QLatin1Char('%');
}

// Joins one "field = ?" per primary key field of BD8Emp, bare and unquoted. With first above 0 the
// placeholders are numbered from it, so first 4 over a three-field key gives "= ?4", "= ?5" and "=
// ?6" in turn.
QString keyCondition(int first) {
  QStringList parts;
  for (const char* field : bd8Emp().primaryKey) {
    parts << QLatin1StringView(field) + (first > 0 ? QStringLiteral(" = ?%1").arg(first++) : QStringLiteral(" = ?"));
  }
  return parts.join(QStringLiteral(" and "));
}

}  // namespace

const QString& establishmentKeyCondition() {
  // Built once, on first use, with bare placeholders. So the key's values must be bound right
  // after every value that comes before the condition in the statement.
  static const QString condition = keyCondition(0);
  return condition;
}

QString establishmentKeyCondition(int first) { return keyCondition(first); }

EstablishmentKey EstablishmentKey::of(const Record& emp) {
  return {emp.value(store::emp::AnBase), emp.value(store::emp::CoCgcCeiEstabelecimento),
          emp.value(store::emp::NuPrefixoEstabelecimento)};
}

std::optional<Record> findEstablishment(const QSqlDatabase& db, const EstablishmentKey& key) {
  return findRecord(db, bd8Emp(), key.values());
}

bool anyEstablishment(const QSqlDatabase& db) {
  // True when there is any row, of any base year.
  return countOf(db, QStringLiteral("select count(*) as numEstab from BD8Emp")) >= 1;
}

bool hasEmptyInscription(const QSqlDatabase& db, const QString& anBase) {
  // trim over coalesce counts a NULL inscription, and one of spaces alone, as empty.
  return countOf(db,
                 QStringLiteral("select count(*) from BD8Emp where AnBase = ? and "
                                "trim(coalesce(CoCgcCeiEstabelecimento, '')) = ''"),
                 {anBase}) > 0;
}

int countLinks(const QSqlDatabase& db, const EstablishmentKey& key) {
  return countOf(db, QStringLiteral("select count(*) from BD8Vinc where ") + establishmentKeyCondition(), key.values());
}

int countForeignLinks(const QSqlDatabase& db, const EstablishmentKey& key) {
  // A link whose nationality is NULL is not counted, since NULL <> '10' is not true.
  return countOf(db,
                 QStringLiteral("select count(*) from BD8Vinc where ") + establishmentKeyCondition() +
                     QStringLiteral(" and CoNacionalidade <> '10'"),
                 key.values());
}

// Links and foreigners (nationality other than Brazilian, "10") as the caller's transaction sees them.
LinkTotals linkTotals(const QSqlDatabase& db, const EstablishmentKey& key) {
  // One pass gives both totals. The case counts a NULL nationality as not foreign, agreeing with
  // countForeignLinks, and coalesce turns the sum over no rows, which is NULL, into 0.
  QSqlQuery q = run(db,
                    QStringLiteral("select count(*), coalesce(sum(case when CoNacionalidade <> '10' then 1 else 0 "
                                   "end), 0) from BD8Vinc where ") +
                        establishmentKeyCondition(),
                    key.values());
  LinkTotals n;
  if (q.next()) {
    n.links = q.value(0).toInt();
    n.foreign = q.value(1).toInt();
  }
  return n;
}

bool lockEstablishmentRow(const QSqlDatabase& db, const EstablishmentKey& key) {
  // SQLite has no row locks and needs none: the folder's lock makes this run its only writer.
  const QString lock = engineOf(db) == Engine::Server ? QStringLiteral(" for update") : QString();
  // On the server the row lock lasts until the enclosing transaction ends; recountLinks and
  // saveEstablishment open theirs before calling this.
  QSqlQuery q =
      run(db, QStringLiteral("select 1 from BD8Emp where ") + establishmentKeyCondition() + lock, key.values());
  // True when the row exists. The callers here lock and go on whether or not it does.
  return q.next();
}

LinkTotals recountLinks(const QSqlDatabase& db, const EstablishmentKey& key) {
  // An exception anywhere below rolls back, leaving the counters as they were.
  Transaction tx(db);
  lockEstablishmentRow(db, key);
  // Counted after the lock: every link another seat committed before it is seen, and every seat
  // that changes links after it waits, then counts again.
  const LinkTotals n = linkTotals(db, key);
  // Binding order matches the bare placeholders: the two counters first, then the key values. Each
  // count is turned to text by app::zerosEsquerda at its field's width.
  run(db,
      QStringLiteral("update BD8Emp set NuVinculosEstabelecimento = ?, NuEstrangeirosEstabelec = ? where ") +
          establishmentKeyCondition(),
      QVariantList{app::zerosEsquerda(QString::number(n.links), emp::NuVinculosEstabelecimento.width),
                   app::zerosEsquerda(QString::number(n.foreign), emp::NuEstrangeirosEstabelec.width)} +
          key.values());
  tx.commit();
  return n;
}

// The key values come after the marker, so the bare placeholders line up.
void setInUseMarker(const QSqlDatabase& db, const EstablishmentKey& key, const QString& marker) {
  // A cleared marker is an empty text, never NULL.
  run(db, QStringLiteral("update BD8Emp set InOpcaoAberta = ? where ") + establishmentKeyCondition(),
      QVariantList{marker.isNull() ? QStringLiteral("") : marker} + key.values());
}

// rowVersionRaised() sits between the set list and the where, so only tipo and the key values are
// bound.
void setInscriptionType(const QSqlDatabase& db, const EstablishmentKey& key, const QString& tipo) {
  // A change of a field the forms show: it raises the row's version.
  run(db,
      QStringLiteral("update BD8Emp set InInscrEstabelecimento = ?, ") + rowVersionRaised() +
          QStringLiteral(" where ") + establishmentKeyCondition(),
      QVariantList{tipo} + key.values());
}

// Locks the row, drops its links when asked, recounts them, then writes the record. The caller's
// Record comes back holding the fresh counters and, after an insert, version 0.
WriteOutcome saveEstablishment(const QSqlDatabase& db, Record& emp, bool deleteLinks) {
  const EstablishmentKey key = EstablishmentKey::of(emp);
  Transaction tx(db);
  lockEstablishmentRow(db, key);
  // The deletion runs inside the transaction, so a throw anywhere after it restores the deleted
  // links.
  if (deleteLinks) run(db, QStringLiteral("delete from BD8Vinc where ") + establishmentKeyCondition(), key.values());
  // The counters as the links are now, whatever the form counted when it opened: another seat
  // may have keyed links since.
  const LinkTotals n = linkTotals(db, key);
  emp.set(emp::NuVinculosEstabelecimento,
          app::zerosEsquerda(QString::number(n.links), emp::NuVinculosEstabelecimento.width));
  emp.set(emp::NuEstrangeirosEstabelec,
          app::zerosEsquerda(QString::number(n.foreign), emp::NuEstrangeirosEstabelec.width));
  // updateRecord's outcome picks the path. Missing means there is no row to update, so the record
  // is inserted instead.
  const WriteOutcome outcome = updateRecord(db, emp);
  if (outcome == WriteOutcome::Changed) return outcome;  // the links' deletion goes back with it
  if (outcome == WriteOutcome::Missing) {
    insertRecord(db, emp);
    emp.setVersion(0);
  }
  tx.commit();
  // Any outcome other than Changed ends committed and is reported as Written, whether the row was
  // updated or inserted.
  return WriteOutcome::Written;
}

void insertEstablishment(const QSqlDatabase& db, const Record& emp) { insertRecord(db, emp); }

void deleteEstablishmentRow(const QSqlDatabase& db, const EstablishmentKey& key) {
  deleteRecord(db, bd8Emp(), key.values());
}

std::optional<QString> typeOfEstablishment(const QSqlDatabase& db, const EstablishmentKey& key) {
  // Only the fourth column is read. An existing row whose type is NULL yields an empty text, not
  // nullopt.
  QSqlQuery q = run(db,
                    QStringLiteral("select AnBase, CoCgcCeiEstabelecimento, NuPrefixoEstabelecimento, "
                                   "InInscrEstabelecimento from BD8Emp where ") +
                        establishmentKeyCondition(),
                    key.values());
  if (!q.next()) return std::nullopt;
  return q.value(3).toString();
}

std::optional<Record> firstWithInscription(const QSqlDatabase& db, const QString& anBase, const QString& inscricao) {
  // Ordered by prefix, so when several establishments share the inscription the lowest prefix in
  // text order comes first.
  QSqlQuery q = run(db,
                    selectAllSql(bd8Emp()) + QStringLiteral(" where AnBase = ? and CoCgcCeiEstabelecimento = ? "
                                                            "order by NuPrefixoEstabelecimento"),
                    {anBase, inscricao});
  if (!q.next()) return std::nullopt;
  return recordFromQuery(bd8Emp(), q);
}

std::vector<EstablishmentKey> establishmentKeys(const QSqlDatabase& db, const QString& anBase) {
  // Each key takes AnBase, inscription and prefix in that order, sorted by inscription and then
  // prefix within the year.
  QSqlQuery q = run(db,
                    QStringLiteral("select AnBase, CoCgcCeiEstabelecimento, NuPrefixoEstabelecimento from BD8Emp "
                                   "where AnBase = ? order by CoCgcCeiEstabelecimento, NuPrefixoEstabelecimento"),
                    {anBase});
  std::vector<EstablishmentKey> keys;
  while (q.next()) keys.push_back({q.value(0).toString(), q.value(1).toString(), q.value(2).toString()});
  return keys;
}

std::vector<ListedEstablishment> listEstablishments(const QSqlDatabase& db, const EstablishmentFilter& filter) {
  QString sql = QStringLiteral(
      "select AnBase, CoCgcCeiEstabelecimento, NuPrefixoEstabelecimento, NoRazaoEstabelecimento, "
      "InInscrEstabelecimento, NuVinculosEstabelecimento, CoCgcVinculado from BD8Emp where AnBase = ?");
  QVariantList values{filter.anBase};
  // A typed "123" gives p = "123%". Rows of type 2 are matched against "00123%" and all others
  // against "123%". The third branch takes rows with no type, which the <> '2' test would drop as
  // NULL.
  if (!filter.inscricao.isEmpty()) {
    // Type "2" is how older versions marked a CEI typed without its leading zeros.
    sql += QStringLiteral(
        " and ((CoCgcCeiEstabelecimento like ? escape '\\' and InInscrEstabelecimento <> '2')"
        " or (CoCgcCeiEstabelecimento like ? escape '\\' and InInscrEstabelecimento = '2')"
        " or (CoCgcCeiEstabelecimento like ? escape '\\' and InInscrEstabelecimento is null))");
    const QString p = startsWith(filter.inscricao);
    values << p << QString(QStringLiteral("00") + p) << p;
  }
  // A typed name wins over the letter buttons. The buttons apply only when neither a name nor an
  // inscription is typed.
  if (!filter.razao.isEmpty()) {
    sql += QStringLiteral(" and NoRazaoEstabelecimento like ? escape '\\'");
    values << startsWith(filter.razao);
  } else if (filter.inscricao.isEmpty() && !filter.letra1.isEmpty()) {
    // A one-letter button has no second pattern, so it matches its own letter only.
    if (filter.letra2.isEmpty()) {
      sql += QStringLiteral(" and NoRazaoEstabelecimento like ? escape '\\'");
      values << startsWith(filter.letra1);
    } else {
      // With letra1 "A" and letra2 "B", names starting with either letter match.
      sql += QStringLiteral(
          " and ((NoRazaoEstabelecimento like ? escape '\\') or (NoRazaoEstabelecimento like ? escape '\\'))");
      values << startsWith(filter.letra1) << startsWith(filter.letra2);
    }
  }
  // The order of the table's primary index, as the list always showed it.
  sql += QStringLiteral(" order by AnBase, CoCgcCeiEstabelecimento, NuPrefixoEstabelecimento");
  QSqlQuery q = run(db, sql, values);
  std::vector<ListedEstablishment> rows;
  while (q.next()) {
    rows.push_back({q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
                    q.value(4).toString(), q.value(5).toString(), q.value(6).toString()});
  }
  return rows;
}

std::vector<qlonglong> linkRowids(const QSqlDatabase& db, const EstablishmentKey& key) {
  // The row ids are ordered by the four listed columns, first to last.
  QSqlQuery q = run(db,
                    QStringLiteral("select rowid from BD8Vinc where ") + establishmentKeyCondition() +
                        QStringLiteral(" order by CoPisPasepEmpregado, DaAdmissaoEmpregado, NoEmpregado, "
                                       "NuSequencialRegistro"),
                    key.values());
  std::vector<qlonglong> rowids;
  while (q.next()) rowids.push_back(q.value(0).toLongLong());
  return rowids;
}

}  // namespace paveno::store
