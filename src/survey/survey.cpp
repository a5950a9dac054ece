/*
 * Converts between the two-digit marks typed in the survey and the one character per question
 * stored in the responsible table, and reads and writes that stored code. Marks are trimmed and
 * padded to two digits before conversion, so a typed 7, 07 or " 7" all give the character 7.
 */
#include "survey/survey.h"

#include "store/database.h"
#include "store/fields.h"
#include "store/record.h"
#include "store/schema.h"

#include <QSqlQuery>

namespace paveno::survey {

QString codigoEmBranco() { return QString(kQuestions, QLatin1Char('B')); }

QString marcaComZeros(const QString& typed) {
  const QString t = typed.trimmed();
  return t.isEmpty() ? t : t.rightJustified(2, QLatin1Char('0'));
}

std::optional<QChar> codificaResposta(const QString& typed) {
  const QString mark = marcaComZeros(typed);
  if (mark.isEmpty() || mark == u"00") return QLatin1Char('B');
  if (mark == u"10") return QLatin1Char('A');
  if (mark == u"77") return QLatin1Char('X');
  // Only 01 to 09 map to their digit; 11 to 76, 78 to 99, three-character marks such as 100, and
  // marks with a non-digit are refused.
  if (mark.size() == 2 && mark[0] == QLatin1Char('0') && mark[1] >= QLatin1Char('1') && mark[1] <= QLatin1Char('9')) {
    return mark[1];
  }
  return std::nullopt;
}

QString exibeResposta(QChar stored) {
  if (stored == QLatin1Char('A')) return QStringLiteral("10");
  if (stored == QLatin1Char('X')) return QStringLiteral("77");
  if (stored == QLatin1Char('B') || stored.isSpace() || stored.isNull()) return QString();
  return QLatin1Char('0') + stored;
}

std::optional<QString> lerRespostas(const QSqlDatabase& db) {
  QSqlQuery q = store::run(db, QStringLiteral("select NuRespostaPesquisa from BD8Resp order by rowid limit 1"));
  if (!q.next()) return std::nullopt;
  return q.value(0).toString();
}

// The row count and the write run in one transaction, so the choice between update and insert is
// made against the same rows the write changes; the update sets the code of every row.
void gravarRespostas(const QSqlDatabase& db, const QString& codigo) {
  store::Transaction tx(db);
  QSqlQuery q = store::run(db, QStringLiteral("select count(*) from BD8Resp"));
  if (q.next() && q.value(0).toLongLong() > 0) {
    store::run(db, QStringLiteral("update BD8Resp set NuRespostaPesquisa = ?"), {codigo});
  } else {
    // Only the answers: the other fields stay blank texts for the responsible form to fill.
    store::Record resp(store::bd8Resp());
    resp.set(store::resp::NuRespostaPesquisa, codigo);
    store::insertRecord(db, resp);
  }
  tx.commit();
}

}  // namespace paveno::survey
