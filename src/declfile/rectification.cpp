/*
 * Lists the links an establishment offers for rectification, checks a choice of establishments and
 * links, and copies the responsible row, the chosen establishments and their chosen links from
 * BD8Resp, BD8Emp and BD8Vinc into the staging tables Te8Resp, Te8Emp and Te8Vinc.
 * prepareRectificationTables must run before copyForRectification, because it recreates the
 * staging tables in the shape of the declaration tables. linksForRectification builds the list the
 * person picks from, and findLink later matches each picked key back to one BD8Vinc row. The copy
 * empties the staging tables in a transaction of its own, then does every insert in a second one.
 */
#include "declfile/rectification.h"

#include "base/format.h"
#include "base/valueformat.h"
#include "store/database.h"
#include "store/record.h"
#include "store/schema.h"

#include <QSet>

namespace paveno::declfile {

namespace vinc = store::vinc;

std::vector<ListedLink> linksForRectification(const QSqlDatabase& db, const store::EstablishmentKey& key) {
  // The rows are ordered by the four key fields, so repeated calls give the same list, and the
  // screen can address a link by its row index in this vector.
  QSqlQuery q = store::run(db,
                           QStringLiteral("select CoPisPasepEmpregado, DaAdmissaoEmpregado, NoEmpregado, "
                                          "NuSequencialRegistro from BD8Vinc where ") +
                               store::establishmentKeyCondition() +
                               QStringLiteral(" order by CoPisPasepEmpregado, DaAdmissaoEmpregado, NoEmpregado, "
                                              "NuSequencialRegistro"),
                           key.values());
  std::vector<ListedLink> links;
  while (q.next()) {
    ListedLink l;
    // The key is read in the select's column order. The name is kept as stored, untrimmed, because
    // findLink compares it for equality.
    l.key = {q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString()};
    l.line = linkLine(l.key);
    links.push_back(std::move(l));
  }
  return links;
}

// Only the displayed text is trimmed. The LinkChoice keeps the stored name.
QString linkLine(const LinkChoice& link) {
  return app::pisForDisplay(link.pis) + QStringLiteral("  ") + app::dateForDisplay(link.admissao) +
         QStringLiteral("  ") + link.nome.trimmed();
}

ChoiceVerdict criticaEscolha(const QList<EstablishmentChoice>& chosen) {
  // With nothing chosen there is no establishment to point at, so the index is -1.
  if (chosen.isEmpty()) return {QStringLiteral("1301"), -1};
  for (int i = 0; i < chosen.size(); ++i) {
    // Only the first offending establishment is reported. Its index counts within chosen, not
    // within the full listing, so a caller that shows a wider list has to map the index back
    // itself.
    if (chosen[i].declaresLinks && chosen[i].links.isEmpty()) return {kMsgSemVinculoEscolhido, i};
  }
  // A default verdict has an empty code, which ok() reads as accepted.
  return {};
}

namespace {

// A staging twin in the shape of its declaration table: the same fields and the same key, so
// that a link copied twice is refused as it would be there.
store::TableDef shapedAs(const store::TableDef& declaration, const store::TableDef& staging) {
  store::TableDef t = declaration;
  t.name = staging.name;
  return t;
}

void emptyStaging(const QSqlDatabase& db) {
  // All three tables are emptied within one transaction and keep their definitions; only their
  // rows go.
  store::Transaction tx(db);
  for (const store::TableDef* t : {&store::te8Resp(), &store::te8Emp(), &store::te8Vinc()}) {
    store::run(db, QStringLiteral("delete from ") + store::quoted(QLatin1StringView(t->name)));
  }
  tx.commit();
}

std::optional<store::Record> findLink(const QSqlDatabase& db, const store::EstablishmentKey& key,
                                      const LinkChoice& link) {
  // PIS and admission date are always matched. The name and the sequence number narrow the match
  // only when given. With all four given, the whole key is matched; otherwise the ordering and
  // limit 1 take the first row by name, then by sequence number. Returns nullopt when no row
  // matches.
  QString sql = store::selectAllSql(store::bd8Vinc()) + QStringLiteral(" where ") + store::establishmentKeyCondition() +
                QStringLiteral(" and CoPisPasepEmpregado = ? and DaAdmissaoEmpregado = ?");
  // The values follow the placeholders in order: the establishment key, then PIS and date, then
  // the optional fields in the order their conditions are appended.
  QVariantList values = key.values();
  values << link.pis << link.admissao;
  if (!link.nome.isEmpty()) {
    sql += QStringLiteral(" and NoEmpregado = ?");
    values << link.nome;
  }
  if (!link.sequencial.isEmpty()) {
    sql += QStringLiteral(" and NuSequencialRegistro = ?");
    values << link.sequencial;
  }
  sql += QStringLiteral(" order by NoEmpregado, NuSequencialRegistro limit 1");
  QSqlQuery q = store::run(db, sql, values);
  if (!q.next()) return std::nullopt;
  return store::recordFromQuery(store::bd8Vinc(), q);
}

}  // namespace

void prepareRectificationTables(const QSqlDatabase& db) {
  // All three are recreated within one transaction that is committed only after each recreateTable
  // succeeds. A StorageError propagates to the caller.
  store::Transaction tx(db);
  store::recreateTable(db, shapedAs(store::bd8Resp(), store::te8Resp()));
  store::recreateTable(db, shapedAs(store::bd8Emp(), store::te8Emp()));
  store::recreateTable(db, shapedAs(store::bd8Vinc(), store::te8Vinc()));
  tx.commit();
}

StagingCopy copyForRectification(const QSqlDatabase& db, const QList<EstablishmentChoice>& chosen,
                                 const std::function<void(int rows)>& afterRow) {
  // Emptied on its own first, so that a copy rolled back leaves the tables empty rather than
  // holding what an earlier run left there.
  emptyStaging(db);
  StagingCopy result;
  // rows counts every insert, whether responsible, establishment or link. For example, one
  // responsible row, one establishment and two links call afterRow with 1, 2, 3 and 4.
  int rows = 0;
  const auto copied = [&] {
    ++rows;
    if (afterRow) afterRow(rows);
  };
  // Any return or exception before commit() leaves this transaction uncommitted, so none of the
  // inserts below are kept.
  store::Transaction tx(db);
  // A missing responsible row is not refused; the copy goes on without it.
  if (const auto resp = store::firstRecord(db, store::bd8Resp())) {
    store::Record staged(store::te8Resp(), resp->values());
    // The dates of an earlier delivery (or the zeros of none) are not this rectification's: left
    // blank, the writer takes the generation date the person gives for both.
    staged.set(store::resp::DaRetificacao, QString());
    staged.set(store::resp::DaGeracao, QString());
    store::insertRecord(db, staged);
    copied();
  }
  QSet<QString> establishmentsTaken;
  for (const EstablishmentChoice& e : chosen) {
    const auto emp = store::findEstablishment(db, e.key);
    // A chosen establishment no longer in the declaration stops the whole copy with 1925 and zero
    // counts.
    if (!emp) return {kMsgNaoEncontrado, 0, 0};
    // An establishment is recognised by its year, inscription and prefix joined without a
    // separator. A second choice of the same establishment returns 1926.
    const QString where = e.key.anBase + e.key.inscricao + e.key.prefixo;
    if (establishmentsTaken.contains(where)) return {kMsgVinculoRepetido, 0, 0};
    establishmentsTaken.insert(where);
    store::insertRecord(db, store::Record(store::te8Emp(), emp->values()));
    ++result.establishments;
    copied();
    // The link set is per establishment, so the same link under two different establishments does
    // not count as a repeat.
    QSet<QString> taken;
    for (const LinkChoice& l : e.links) {
      const auto link = findLink(db, e.key, l);
      if (!link) return {kMsgNaoEncontrado, 0, 0};
      // The repeat test uses the row that was found, not the choice. Two choices that differ only
      // by an empty name or sequence number can resolve to the same row, and are then refused as
      // repeated.
      const QString whole = link->value(vinc::CoPisPasepEmpregado) + QLatin1Char('|') +
                            link->value(vinc::DaAdmissaoEmpregado) + QLatin1Char('|') + link->value(vinc::NoEmpregado) +
                            QLatin1Char('|') + link->value(vinc::NuSequencialRegistro);
      if (taken.contains(whole)) return {kMsgVinculoRepetido, 0, 0};
      taken.insert(whole);
      store::insertRecord(db, store::Record(store::te8Vinc(), link->values()));
      ++result.links;
      copied();
    }
  }
  // The counts are returned only after every row is in and the transaction is committed.
  tx.commit();
  return result;
}

}  // namespace paveno::declfile
