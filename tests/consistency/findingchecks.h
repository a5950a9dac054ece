// The findings of a consistency run read back from te8errwa, and their one-line summaries.
#pragma once

#include "consistency/findingstable.h"
#include "store/database.h"
#include "store/schema.h"

#include <QList>
#include <QSqlQuery>
#include <QString>
#include <QStringList>

namespace paveno::test {

// One row of te8errwa as texts, its fourteen fields in the order achados reads the columns, so
// that position i in the query is field i here.
struct Achado {
  QString errwar, inscricao, tipoinscricao, prefixo, tiporegistro, retorno, razaosocial, copispasep, noempregado,
      DaAdmissao, usoempresa, lbl, Conteudo, Sequencial;
  // Builds the short form the tests compare against: errwar, retorno, lbl and Conteudo, so "err",
  // "1673", "1661" and "0" give "err 1673 1661=0".
  QString resumo() const {
    return errwar + QLatin1Char(' ') + retorno + QLatin1Char(' ') + lbl + QLatin1Char('=') + Conteudo;
  }
};

inline QList<Achado> achados(const QSqlDatabase& db) {
  QList<Achado> lista;
  // A run that records nothing leaves no te8errwa behind, so a missing table reads as no findings
  // rather than as a failed query.
  if (!store::tableExists(db, QStringLiteral("te8errwa"))) return lista;
  // Ordering by rowid gives the rows in the order the run inserted them, which the tests' expected
  // lists rely on.
  QSqlQuery q = store::run(db, store::selectAllSql(consistency::te8ErrWa()) + QStringLiteral(" ORDER BY rowid"));
  while (q.next()) {
    Achado a;
    QString* campos[] = {&a.errwar,     &a.inscricao,   &a.tipoinscricao, &a.prefixo,     &a.tiporegistro,
                         &a.retorno,    &a.razaosocial, &a.copispasep,    &a.noempregado, &a.DaAdmissao,
                         &a.usoempresa, &a.lbl,         &a.Conteudo,      &a.Sequencial};
    // Fills the fields by position through the pointer array, so the selected columns must come in
    // the same order as the pointers.
    for (int i = 0; i < 14; ++i) *campos[i] = q.value(i).toString();
    lista << a;
  }
  return lista;
}

// "err 1671 1624=12000000012" lines of the findings with the code, in recording order.
inline QStringList resumos(const QList<Achado>& lista, const QString& codigo = QString()) {
  QStringList r;
  for (const Achado& a : lista) {
    if (codigo.isEmpty() || a.retorno == codigo) r << a.resumo();
  }
  return r;
}

}  // namespace paveno::test
