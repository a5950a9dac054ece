// The import report: what each establishment of an imported file brought in.
#include "reports/builders.h"
#include "reports/displayrules.h"
#include "store/database.h"
#include "store/record.h"
#include "store/schema.h"

#include <QSqlQuery>

namespace paveno::reports::detail {

// Builds the import report from the import table. It prints one row per stored establishment in
// insertion order, with its four counts and any occurrence code, then a bold totals line, then the
// distinct occurrence codes with their message texts. Page breaks repeat the column heading. A
// missing table yields a single notice instead.
std::unique_ptr<Report> rptImportacao(const Sources& f, const ParametrosImportacao& p) {
  auto r = std::make_unique<Report>(cabecalho(p, f.titulo, QStringLiteral("Arquivo do ano-base ") + p.anoArquivo));
  const store::TableDef& t = store::te8Imp();
  using namespace store::imp;
  // Shared by the first row and every page break, so the heading always matches the row columns.
  const auto cabecalhoTabela = [] {
    return columns({{QStringLiteral("Inscrição"), 18},
                    {QStringLiteral("Pref."), 5},
                    {QStringLiteral("CEI vinculado"), 15},
                    {QStringLiteral("Vínculos"), 9, true},
                    {QStringLiteral("Desligados"), 10, true},
                    {QStringLiteral("Duplicados"), 10, true},
                    {QStringLiteral("Importados"), 10, true},
                    {QStringLiteral("Ocorrência"), 10}});
  };
  // A count as the totals print it: a number, 0 included; a damaged one as stored.
  const auto numero = [](const QString& conta) -> QString {
    const QString c = conta.trimmed();
    return numerico(c) ? QString::number(c.toLongLong()) : c;
  };
  // Running sums of links, dismissed, duplicated and imported, in the order of contas below. A
  // count that numerico rejects adds 0 here, while its row still shows the stored text.
  qint64 soma[4] = {0, 0, 0, 0};
  int estabelecimentos = 0;
  if (store::tableExists(f.db, QLatin1StringView(t.name))) {
    // quTodos
    QSqlQuery q = store::run(f.db, store::selectAllSql(t) + QStringLiteral(" ORDER BY rowid"), {});
    while (q.next()) {
      const store::Record l = store::recordFromQuery(t, q);
      // The heading waits for the first row, so an empty table prints no heading, only the notice
      // after the loop.
      if (estabelecimentos == 0) r->line(cabecalhoTabela(), LineStyle::Heading);
      if (r->linesLeft() == 0) {
        r->newPage();
        r->line(cabecalhoTabela(), LineStyle::Heading);
      }
      ++estabelecimentos;
      const QString contas[4] = {l.value(Nuvinculosestabelecimento), l.value(Nutotaldesligados),
                                 l.value(Nutotalduplicados), l.value(Nutotalimportados)};
      for (int i = 0; i < 4; ++i) soma[i] += numerico(contas[i].trimmed()) ? contas[i].trimmed().toLongLong() : 0;
      const QString co = l.value(Coimp).trimmed();
      r->line(columns(
          {{inscricaoPorTipo(l.value(Cocgcceiestabelecimento), l.value(Ininscrestabelecimento)), 18},
           {l.value(Nuprefixoestabelecimento), 5},
           {ceiVinculado(l.value(Cocgcvinculado)), 15},
           {numero(contas[0]), 9, true},
           {numero(contas[1]), 10, true},
           {numero(contas[2]), 10, true},
           {numero(contas[3]), 10, true},
           {co == u"0000" || co.isEmpty() ? QString()
                                          : co + QStringLiteral(" (") + l.value(Seq).trimmed() + QLatin1Char(')'),
            10}}));
    }
    if (estabelecimentos == 0) r->line(QStringLiteral("Nenhum estabelecimento importado."));
    r->rule();
    r->line(columns({{QStringLiteral("Totais: %1 estabelecimentos").arg(estabelecimentos), 42},
                     {QString::number(soma[0]), 9, true},
                     {QString::number(soma[1]), 10, true},
                     {QString::number(soma[2]), 10, true},
                     {QString::number(soma[3]), 10, true}}),
            LineStyle::Bold);
    // quSequencias: each occurrence once, with its message.
    QSqlQuery s = store::run(
        f.db,
        QStringLiteral("SELECT DISTINCT %1, %2 FROM %3 WHERE %2 <> ? ORDER BY %1")
            .arg(store::quoted(QLatin1StringView(Seq.name)), store::quoted(QLatin1StringView(Coimp.name)), tabela(t)),
        {QStringLiteral("0000")});
    // The section title is printed only when the query returns a row, so a file with no
    // occurrences ends at the totals.
    bool titulo = false;
    while (s.next()) {
      if (!titulo) {
        r->line();
        // Asks for three lines so the title does not end a page apart from its first occurrence.
        r->keepTogether(3);
        r->line(QStringLiteral("Ocorrências da importação"), LineStyle::Bold);
        titulo = true;
      }
      const QString co = s.value(1).toString().trimmed();
      // Each distinct pair prints the sequence right-aligned in 4 columns, then the code and its
      // message. A code appearing under two sequences prints twice.
      r->line(QStringLiteral("  ") + columns({{s.value(0).toString(), 4, true}, {co, 4}, {f.messageText(co), 0}}));
    }
  } else {
    r->line(QStringLiteral("Nenhuma importação registrada."));
  }
  return r;
}

}  // namespace paveno::reports::detail
