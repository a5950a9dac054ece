// Pick-list queries and line layouts.
#include "app/picklists.h"

#include "base/format.h"
#include "base/valueformat.h"
#include "store/database.h"
#include "store/establishments.h"
#include "store/fields.h"

#include <QSqlQuery>

namespace paveno::app {

namespace {
const QString kTwoBlanks = QStringLiteral("  ");
}

// The inscription is blank-padded to 18 columns so that the prefix and the name start at the same
// column on each line.
QString EstablishmentPick::line() const {
  return brancosDireita(inscriptionForDisplay(inscricao, tipoInscricao), 18) + kTwoBlanks + prefixo + kTwoBlanks +
         razao;
}

std::vector<EstablishmentPick> establishmentsOfYear(const QSqlDatabase& db, const QString& anoBase,
                                                    bool onlyWithEmployees, EstablishmentOrder order) {
  using namespace store::emp;
  // Column and table names come from the field definitions, and only the base year and the
  // employee flag are bound, in the order their placeholders appear.
  QString sql = QStringLiteral("select ") + CoCgcCeiEstabelecimento.text() + QStringLiteral(", ") +
                NuPrefixoEstabelecimento.text() + QStringLiteral(", ") + NoRazaoEstabelecimento.text() +
                QStringLiteral(", ") + InInscrEstabelecimento.text() + QStringLiteral(" from ") +
                QLatin1StringView(store::bd8Emp().name) + QStringLiteral(" where ") + AnBase.text() +
                QStringLiteral(" = ?");
  QVariantList values{anoBase};
  if (onlyWithEmployees) {
    sql += QStringLiteral(" and ") + InVetuNegEstabelecimento.text() + QStringLiteral(" = ?");
    // Only establishments whose InVetuNegEstabelecimento holds "0" are kept, and that value is
    // bound like the year.
    values << QStringLiteral("0");
  }
  // EstablishmentOrder::None adds no ORDER BY, so the rows come back in whatever order the
  // database yields.
  if (order == EstablishmentOrder::ByInscription) {
    sql += QStringLiteral(" order by ") + CoCgcCeiEstabelecimento.text() + QStringLiteral(", ") +
           NuPrefixoEstabelecimento.text();
  } else if (order == EstablishmentOrder::ByName) {
    sql += QStringLiteral(" order by ") + NoRazaoEstabelecimento.text();
  }
  std::vector<EstablishmentPick> picks;
  QSqlQuery q = store::run(db, sql, values);
  while (q.next()) {
    // Columns are read by position, matching both the select list and the member order of
    // EstablishmentPick.
    picks.push_back({q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString()});
  }
  return picks;
}

QString LinkPick::line(LinkOrder order) const {
  if (order == LinkOrder::ByName) {
    // By name, the name is padded to 52 columns so that the PIS and the date line up from row to
    // row.
    return brancosDireita(nome, 52) + kTwoBlanks + pisForDisplay(pis) + kTwoBlanks + dateForDisplay(admissao);
  }
  return pisForDisplay(pis) + kTwoBlanks + dateForDisplay(admissao) + kTwoBlanks + nome;
}

std::vector<LinkPick> linksOfEstablishment(const QSqlDatabase& db, const QString& anoBase, const QString& inscricao,
                                           const QString& prefixo, LinkOrder order) {
  using namespace store::vinc;
  // The three values bound below have to match the placeholders of establishmentKeyCondition in
  // number and order.
  const QString sql = QStringLiteral("select ") + CoPisPasepEmpregado.text() + QStringLiteral(", ") +
                      NoEmpregado.text() + QStringLiteral(", ") + DaAdmissaoEmpregado.text() +
                      QStringLiteral(" from ") + QLatin1StringView(store::bd8Vinc().name) + QStringLiteral(" where ") +
                      store::establishmentKeyCondition() + QStringLiteral(" order by ") +
                      (order == LinkOrder::ByName ? NoEmpregado.text() : CoPisPasepEmpregado.text());
  std::vector<LinkPick> picks;
  QSqlQuery q = store::run(db, sql, {anoBase, inscricao, prefixo});
  while (q.next()) picks.push_back({q.value(0).toString(), q.value(1).toString(), q.value(2).toString()});
  return picks;
}

QStringList checkedLines(const QStringList& lines, const QList<bool>& checked) {
  QStringList result;
  for (qsizetype i = 0; i < lines.size() && i < checked.size(); ++i) {
    // Pairing stops at the shorter list, and only checked lines are kept, each cut to 65
    // characters.
    if (checked[i]) result << lines[i].left(65);
  }
  return result;
}

int widestLine(const QStringList& lines) {
  qsizetype widest = 0;
  // An empty list gives 0, and the qsizetype maximum is narrowed to int.
  for (const QString& l : lines) widest = std::max(widest, l.size());
  return int(widest);
}

}  // namespace paveno::app
