/*
 * Reads, saves and deletes the link rows of BD8Vinc, and runs the save-time checks that need the
 * whole row. Saves and deletions run in one transaction that first locks the establishment's row,
 * so the duplicate-key check, the sequence number, the write and the counter recount all happen
 * before the commit. Rows carry the version they were read at, and an update or deletion given a
 * version touches the row only if that version still stands. When it no longer does, a save
 * reports the row as changed elsewhere and a deletion returns empty. The check functions at the
 * end read only the record and return the first refusal or warning, with its focus box.
 */
#include "declaration/linksave.h"

#include "base/format.h"
#include "base/sharedvalues.h"
#include "store/database.h"
#include "store/establishments.h"
#include "store/schema.h"
#include "validation/checkdigits.h"
#include "validation/contract.h"
#include "validation/pay.h"
#include "validation/thirteenth.h"

#include <QStringList>

namespace paveno::declaration::link {

namespace {

QString selectAll() { return store::selectAllSql(store::bd8Vinc()); }

// A PIS that is blank or all zeros does not single out a person, so the lookups that use it also
// match on the name.
bool pisZeros(const QString& pis) { return pis.trimmed().isEmpty() || validation::SoZeros(pis.trimmed()); }

// Code 19 counts as a constraint failure, whether it is the whole code or only its low byte, so
// extended codes whose low byte is 19 also match.
bool isConstraint(const store::StorageError& e) {
  const int code = e.code();
  return code == 19 || (code & 0xff) == 19;
}

// Counts the links again under the establishment's row lock and writes the counters.
LinkCounts recount(const QSqlDatabase& db, const store::EstablishmentKey& key) {
  const store::LinkTotals n = store::recountLinks(db, key);
  return {n.links, n.foreign};
}

// The next number is the highest stored one plus one, zero-padded to the field's width. With no
// links, max yields null, which reads as 0 and gives 1. The establishment row lock held by
// saveLink keeps two saves from taking the same number.
QString nextSequence(const QSqlDatabase& db, const store::EstablishmentKey& key) {
  QSqlQuery q = store::run(
      db, QStringLiteral("select max(NuSequencialRegistro) from BD8Vinc where ") + store::establishmentKeyCondition(),
      key.values());
  const int last = q.next() ? q.value(0).toString().toInt() : 0;
  return app::zerosEsquerda(QString::number(last + 1), store::vinc::NuSequencialRegistro.width);
}

}  // namespace

// The select-all text is patched twice: rowid is inserted after "SELECT " and the version column
// before " FROM ". Result column 0 is then the rowid, columns 1 to n the fields, and column n+1
// the version. The patching matches those exact spellings in the generated SQL.
std::optional<StoredLink> findLink(const QSqlDatabase& db, const store::EstablishmentKey& key, const QString& pis,
                                   const QString& admissao, const QString& nome) {
  QString sql = selectAll().replace(QStringLiteral("SELECT "), QStringLiteral("SELECT rowid,")) +
                QStringLiteral(" where ") + store::establishmentKeyCondition() +
                QStringLiteral(" and CoPisPasepEmpregado = ? and DaAdmissaoEmpregado = ?");
  QVariantList v = key.values();
  v << pis << admissao;
  if (pisZeros(pis)) {
    sql += QStringLiteral(" and NoEmpregado = ?");
    v << nome;
  }
  // The row version last, so that a save of what the form shows knows what it was read at.
  sql.replace(
      QStringLiteral(" FROM "),
      QStringLiteral(",") + store::quoted(QLatin1StringView(store::kRowVersionColumn)) + QStringLiteral(" FROM "));
  QSqlQuery q = store::run(db, sql + QStringLiteral(" limit 1"), v);
  if (!q.next()) return std::nullopt;
  const store::TableDef& t = store::bd8Vinc();
  QVariantList values;
  for (int i = 0; i < int(t.fields.size()); ++i) {
    const QVariant x = q.value(i + 1);
    // Null columns become empty strings so the record holds text for every field.
    values << (x.isNull() ? QVariant(QString()) : x);
  }
  store::Record row(t, values);
  row.setVersion(q.value(int(t.fields.size()) + 1).toLongLong());
  return StoredLink{std::move(row), q.value(0).toLongLong()};
}

std::optional<store::Record> firstWithPis(const QSqlDatabase& db, const store::EstablishmentKey& key,
                                          const QString& pis) {
  QVariantList v = key.values();
  v << pis;
  QSqlQuery q = store::run(db,
                           selectAll() + QStringLiteral(" where ") + store::establishmentKeyCondition() +
                               QStringLiteral(" and CoPisPasepEmpregado = ? limit 1"),
                           v);
  if (!q.next()) return std::nullopt;
  return store::recordFromQuery(store::bd8Vinc(), q);
}

// Counts the rows with the same PIS and a different birth date; for a PIS of zeros the name must
// match too. The caller needs only the number, not the rows.
int birthMismatches(const QSqlDatabase& db, const store::EstablishmentKey& key, const QString& pis,
                    const QString& nascimento, const QString& nome) {
  QString sql = QStringLiteral("select count(*) from BD8Vinc where ") + store::establishmentKeyCondition() +
                QStringLiteral(" and CoPisPasepEmpregado = ? and DaNascimentoEmpregado <> ?");
  QVariantList v = key.values();
  v << pis << nascimento;
  if (pisZeros(pis)) {
    sql += QStringLiteral(" and NoEmpregado = ?");
    v << nome;
  }
  QSqlQuery q = store::run(db, sql, v);
  return q.next() ? q.value(0).toInt() : 0;
}

LinkCounts linkCounts(const QSqlDatabase& db, const store::EstablishmentKey& key) {
  const store::LinkTotals n = store::linkTotals(db, key);
  return {n.links, n.foreign};
}

// Requires more than five links with foreigners over a third, compared in integers: 6 links with 2
// foreigners gives 6 > 6, which is false, while 3 foreigners gives 9 > 6, which is true.
bool tooManyForeigners(const LinkCounts& n) { return n.vinculos > 5 && n.estrangeiros * 3 > n.vinculos; }

// Rebuilds the establishment key from the row's own key fields, so the row must carry them filled
// in.
SaveResult saveLink(const QSqlDatabase& db, store::Record row, qint64 rowid) {
  const store::EstablishmentKey key = store::EstablishmentKey{
      row.value(vinc::AnBase), row.value(vinc::CoCgcCeiEstabelecimento), row.value(vinc::NuPrefixoEstabelecimento)};
  SaveResult result;
  store::Transaction transaction(db);
  // Other seats' saves into the establishment wait from here to the commit, so the key check, the
  // next sequence number and the counters all see the links as they are when this one commits.
  store::lockEstablishmentRow(db, key);
  // The key the person knows: the same PIS and admission (and name, for a PIS of zeros) in
  // another row of the establishment.
  const auto other = findLink(db, key, row.value(vinc::CoPisPasepEmpregado), row.value(vinc::DaAdmissaoEmpregado),
                              row.value(vinc::NoEmpregado));
  // Finding the edited row itself is no duplicate, while for a new row (rowid 0) any match is.
  if (other && other->rowid != rowid) {
    result.outcome = SaveOutcome::DuplicateKey;
    return result;
  }
  try {
    if (rowid == 0) {
      // A new row whose sequence number is blank or all zeros gets the next one; a number it
      // already has is kept.
      if (row.value(vinc::NuSequencialRegistro).trimmed().isEmpty() ||
          validation::SoZeros(row.value(vinc::NuSequencialRegistro))) {
        row.set(vinc::NuSequencialRegistro, nextSequence(db, key));
      }
      rowid = store::insertRecord(db, row);
    } else {
      const store::TableDef& t = store::bd8Vinc();
      const QString version = store::quoted(QLatin1StringView(store::kRowVersionColumn));
      QStringList sets;
      // Every field is written in the table's order, which must match the order of row.values()
      // bound below, followed by the store's version-raising assignment.
      for (const auto& f : t.fields) sets << QLatin1StringView(f.name) + QStringLiteral(" = ?");
      sets << store::rowVersionRaised();
      QString sql =
          QStringLiteral("update BD8Vinc set ") + sets.join(QStringLiteral(", ")) + QStringLiteral(" where rowid = ?");
      QVariantList v = row.values();
      v << rowid;
      // A link read from the table is written only as it was read: another seat's change since
      // (or its deletion) is not overwritten.
      if (row.version()) {
        sql += QStringLiteral(" and ") + version + QStringLiteral(" = ?");
        v << *row.version();
      }
      // Zero rows affected means the row was deleted, or its version changed, since it was read.
      if (store::run(db, sql, v).numRowsAffected() <= 0) {
        result.outcome = SaveOutcome::ChangedElsewhere;
        return result;
      }
      // The version returned is the read one plus one, the value the form's next save compares
      // against.
      if (row.version()) result.version = *row.version() + 1;
    }
  } catch (const store::StorageError& e) {
    // A constraint failure at the write is reported as a duplicate key, while other storage errors
    // propagate to the caller.
    if (!isConstraint(e)) throw;
    result.outcome = SaveOutcome::DuplicateKey;
    return result;
  }
  // The counters are recounted inside the same transaction, before the commit, so they include
  // this save.
  result.counts = recount(db, key);
  transaction.commit();
  result.rowid = rowid;
  return result;
}

LinkCounts deleteLink(const QSqlDatabase& db, const store::EstablishmentKey& key, qint64 rowid) {
  // Without a version, deleteReadLink returns counts even when no row was deleted, so the optional
  // is always filled here.
  return *deleteReadLink(db, key, rowid, std::nullopt);
}

std::optional<LinkCounts> deleteReadLink(const QSqlDatabase& db, const store::EstablishmentKey& key, qint64 rowid,
                                         std::optional<qint64> version) {
  store::Transaction transaction(db);
  store::lockEstablishmentRow(db, key);
  QString sql = QStringLiteral("delete from BD8Vinc where rowid = ?");
  QVariantList values{rowid};
  // Compared in the statement that deletes, as the save compares: a seat whose save of the row is
  // under way is waited for, then its new version refuses this deletion.
  if (version) {
    sql +=
        QStringLiteral(" and ") + store::quoted(QLatin1StringView(store::kRowVersionColumn)) + QStringLiteral(" = ?");
    values << *version;
  }
  // Deleting nothing is a refusal only for a versioned deletion; without a version the counters
  // are still recounted and returned.
  if (store::run(db, sql, values).numRowsAffected() <= 0 && version) return std::nullopt;
  const LinkCounts n = recount(db, key);
  transaction.commit();
  return n;
}

// Finds any one link whose PIS is null or blank, with its rowid and version. A PIS of zeros does
// not count here.
std::optional<LinkWithoutPis> linkWithoutPis(const QSqlDatabase& db, const store::EstablishmentKey& key) {
  QSqlQuery q =
      store::run(db,
                 QStringLiteral("select rowid, ") + store::quoted(QLatin1StringView(store::kRowVersionColumn)) +
                     QStringLiteral(" from BD8Vinc where ") + store::establishmentKeyCondition() +
                     QStringLiteral(" and (CoPisPasepEmpregado is null or trim(CoPisPasepEmpregado) = '') "
                                    "limit 1"),
                 key.values());
  if (!q.next()) return std::nullopt;
  return LinkWithoutPis{q.value(0).toLongLong(), q.value(1).toLongLong()};
}

// Rechecks at save time the admission-related pay rules for each month with pay, then the
// thirteenth months whose amounts are nonzero, and returns the first refusal. Thirteenth refusals
// focus on the admission date rather than on the month boxes.
VincVerdict remuneracaoAdmissao(const LinkContext& c, const store::Record& row) {
  const QString admissao = row.value(vinc::DaAdmissaoEmpregado);
  const QString ano = c.anoReferenciaTexto();
  for (int m = 0; m < 12; ++m) {
    if (centavos(row.value(kMeses[size_t(m)])) == 0) continue;
    const QString mes = QStringLiteral("%1").arg(m + 1, 2, 10, QLatin1Char('0'));
    if (auto v = VincVerdict::exigido(validation::CriticaRemuneracaoAdmissao(mes, admissao, ano), kMeses[size_t(m)]);
        v.recusou()) {
      return v;
    }
    if (auto v = VincVerdict::exigido(validation::CriticaRemuneracaoAprendiz(
                                          mes, row.value(vinc::CoVinculo), row.value(vinc::DaNascimentoEmpregado),
                                          row.value(vinc::CoDeficienteFisico), app::kAnoBaseTexto),
                                      kMeses[size_t(m)]);
        v.recusou()) {
      return v;
    }
  }
  if (centavos(row.value(vinc::Va13AdiantamentoEmpregado)) != 0) {
    if (auto v = VincVerdict::exigido(
            validation::CriticaMes13Admissao(row.value(vinc::Me13AdiantamentoEmpregado), admissao, ano),
            vinc::DaAdmissaoEmpregado);
        v.recusou()) {
      return v;
    }
  }
  if (centavos(row.value(vinc::Va13ParcelaFinalEmpregado)) != 0) {
    return VincVerdict::exigido(
        validation::CriticaMesFinal13Admissao(row.value(vinc::Me13ParcelaFinalEmpregado), admissao, ano),
        vinc::DaAdmissaoEmpregado);
  }
  return VincVerdict::aceito();
}

// Averages over the months with pay only. Three months totalling 300000 cents average 100000. A
// thirteenth of 150001 warns 3508, because 150001*2*3 = 900006 > 900000, while 150000 does not.
VincVerdict plausibilidade13(const store::Record& row) {
  qint64 soma = 0;
  int meses = 0;
  for (vinc::FieldId f : kMeses) {
    const qint64 v = centavos(row.value(f));
    if (v == 0) continue;
    soma += v;
    ++meses;
  }
  if (meses == 0) return VincVerdict::aceito();
  const qint64 decimo =
      centavos(row.value(vinc::Va13AdiantamentoEmpregado)) + centavos(row.value(vinc::Va13ParcelaFinalEmpregado));
  // decimo > 1.5 * soma / meses, in whole centavos: no rounding lets one cent pass.
  if (decimo * 2 * meses > soma * 3) return VincVerdict::aviso(QStringLiteral("3508"));
  return VincVerdict::aceito();
}

// The month amounts reach the critic as cent counts in text, and the total includes both
// thirteenth amounts. A refusal focuses on the first month with zero pay, or on January when every
// month has pay.
VincVerdict semRemuneracao(const store::Record& row) {
  QStringList meses;
  qint64 total = 0;
  for (vinc::FieldId f : kMeses) {
    const qint64 v = centavos(row.value(f));
    meses << QString::number(v);
    total += v;
  }
  total += centavos(row.value(vinc::Va13AdiantamentoEmpregado)) + centavos(row.value(vinc::Va13ParcelaFinalEmpregado));
  const QString codigo = validation::CriticaSemRemuneracao(
      row.value(vinc::CoMotivoPrimAfas), row.value(vinc::DaInicioprimeiroAfas), row.value(vinc::DaFinalPrimeiroAfas),
      row.value(vinc::QtDiasAfas), meses, row.value(vinc::DaAdmissaoEmpregado), row.value(vinc::CoCausaDesligamento),
      row.value(vinc::DaDesligamentoEmpregado), total);
  if (codigo == u"0000") return VincVerdict::aceito();
  vinc::FieldId foco = vinc::VaJaneiroEmpregado;
  for (vinc::FieldId f : kMeses) {
    if (centavos(row.value(f)) == 0) {
      foco = f;
      break;
    }
  }
  return VincVerdict::recusado(codigo, foco);
}

// Any refusal from the critic is reported as 0232 on the contractual salary, whatever code the
// critic returned.
VincVerdict salarioObrigatorio(const store::Record& row) {
  const QString codigo =
      validation::CriticaSalarioObrigatorio(row.value(vinc::CoVinculo), row.value(vinc::VaSalContratualEmpregado));
  if (codigo == u"0000") return VincVerdict::aceito();
  return VincVerdict::recusado(QStringLiteral("0232"), vinc::VaSalContratualEmpregado);
}

}  // namespace paveno::declaration::link
