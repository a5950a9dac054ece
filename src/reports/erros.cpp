// The findings report of the consistency check: its errors or its warnings.
#include "base/valueformat.h"
#include "consistency/findingstable.h"
#include "reports/builders.h"
#include "reports/displayrules.h"
#include "store/database.h"
#include "store/schema.h"

#include <QSqlQuery>

namespace paveno::reports::detail {
namespace {

// The findings of one establishment (or of the responsible person): a page that goes on with
// them starts with their heading again, so no page shows findings without saying whose they are.
class Grupo {
 public:
  // Holds a reference, so a Grupo must not outlive the report it writes to.
  explicit Grupo(Report& r) : r_(r) {}
  void comeca(const QString& cabecalho) {
    // keepTogether is asked for before the heading prints, so the heading starts with room for the
    // lines that follow it.
    r_.keepTogether(6);
    r_.line(cabecalho, LineStyle::Bold);
    // The heading is remembered so that junto can repeat it on a new page.
    cabecalho_ = cabecalho;
  }
  // Clearing the heading stops repetition, so lines written after this get no continuation
  // heading.
  void termina() { cabecalho_.clear(); }
  // The next `linhas` lines stay on one page.
  void junto(int linhas) {
    // Does nothing outside a group or when enough lines remain. Otherwise it opens a page that
    // starts with the heading marked " (continuação)".
    if (cabecalho_.isEmpty() || r_.linesLeft() >= linhas) return;
    r_.newPage();
    r_.line(cabecalho_ + QStringLiteral(" (continuação)"), LineStyle::Bold);
  }
  void linha(const QString& texto, LineStyle estilo = LineStyle::Plain) {
    // Every group line needs at least one line of room, so the very first line of a new page is
    // the repeated heading.
    junto(1);
    r_.line(texto, estilo);
  }

 private:
  Report& r_;
  QString cabecalho_;
};

}  // namespace

std::unique_ptr<Report> rptErros(const Sources& f, const ParametrosErros& p) {
  // Only the warnings title is fixed here; for any other tipo the registered title is used.
  const bool avisos = p.tipo == kAvisos;
  auto r =
      std::make_unique<Report>(cabecalho(p, avisos ? QStringLiteral("Relatório de Avisos da Declaração") : f.titulo));
  const store::TableDef& t = consistency::te8ErrWa();
  qint64 ocorrencias = 0;
  // Without the findings table, no rows are read, and the report says none were found with a total
  // of 0.
  if (store::tableExists(f.db, QLatin1StringView(t.name))) {
    // Recorded order: the rows of one finding follow one another.
    QSqlQuery q = store::run(
        f.db, store::selectAllSql(t) + QStringLiteral(" WHERE errwar = ? ORDER BY Sequencial, rowid"), {p.tipo});
    QString grupo, registro, achado;
    int noGrupo = 0;
    Grupo g(*r);
    while (q.next()) {
      const Linha l{q.record()};
      // Every row of the responsible person (tiporegistro "0") shares the key "0". Other rows are
      // grouped by inscription, prefix and inscription type.
      const QString chaveGrupo = l[consistency::te8errwa::tiporegistro] == u"0"
                                     ? QStringLiteral("0")
                                     : l[consistency::te8errwa::inscricao] + l[consistency::te8errwa::prefixo] +
                                           l[consistency::te8errwa::tipoinscricao];
      if (chaveGrupo != grupo) {
        // grupo is empty only before the first row, so the previous group's count prints only when
        // one group ends and another begins.
        if (!grupo.isEmpty()) {
          g.linha(pares({{QStringLiteral("Ocorrências do estabelecimento"), QString::number(noGrupo)}}));
          g.termina();
          r->line();
        }
        grupo = chaveGrupo;
        // Resetting the record and finding keys makes the next rows print their record and finding
        // headings even if they repeat keys from the last group.
        registro.clear();
        achado.clear();
        noGrupo = 0;
        if (l[consistency::te8errwa::tiporegistro] == u"0") {
          g.comeca(QStringLiteral("RESPONSÁVEL PELA DECLARAÇÃO"));
        } else {
          g.comeca(
              pares({{QStringLiteral("ESTABELECIMENTO"),
                      inscricaoPorTipo(l[consistency::te8errwa::inscricao], l[consistency::te8errwa::tipoinscricao])},
                     {QStringLiteral("Prefixo"), l[consistency::te8errwa::prefixo]},
                     {QStringLiteral("Razão social"), l[consistency::te8errwa::razaosocial]}}));
        }
      }
      // A record is identified by type, PIS, admission date and name. A change in any of them
      // starts a new record heading.
      const QString chaveRegistro = l[consistency::te8errwa::tiporegistro] + l[consistency::te8errwa::copispasep] +
                                    l[consistency::te8errwa::DaAdmissao] + l[consistency::te8errwa::noempregado];
      if (chaveRegistro != registro) {
        registro = chaveRegistro;
        achado.clear();
        // Four lines are kept together, so a record heading is not stranded at the bottom of a
        // page.
        g.junto(4);
        // A type "2" row heads a bond line, and a type "1" row heads the establishment data. Type
        // "0" rows get no record heading.
        if (l[consistency::te8errwa::tiporegistro] == u"2") {
          g.linha(QStringLiteral("  ") +
                      pares({{QStringLiteral("Vínculo"), app::pisForDisplay(l[consistency::te8errwa::copispasep])},
                             {QStringLiteral("Nome"), l[consistency::te8errwa::noempregado]},
                             {QStringLiteral("Admissão"), app::dateForDisplay(l[consistency::te8errwa::DaAdmissao])},
                             {QStringLiteral("Uso da empresa"), l[consistency::te8errwa::usoempresa]}}),
                  LineStyle::Heading);
        } else if (l[consistency::te8errwa::tiporegistro] == u"1") {
          g.linha(QStringLiteral("  Dados do estabelecimento"), LineStyle::Heading);
        }
      }
      // A new finding starts when the return code changes. Consecutive rows with the same code are
      // further fields of one finding, so each finding is counted once, not once per field.
      if (l[consistency::te8errwa::retorno] != achado) {
        achado = l[consistency::te8errwa::retorno];
        ++ocorrencias;
        ++noGrupo;
        // Two lines are kept together, so a finding's code line stays with its first field line.
        g.junto(2);
        g.linha(QStringLiteral("    ") + columns({{l[consistency::te8errwa::retorno], 4},
                                                  {f.messageText(l[consistency::te8errwa::retorno]), 0}}));
      }
      // Every row prints its field: the label's message text, and the content formatted by that
      // label's field shape.
      g.linha(QStringLiteral("          ") +
              pares({{QStringLiteral("Campo"), f.messageText(l[consistency::te8errwa::lbl])},
                     {QStringLiteral("Conteúdo"),
                      conteudoAchado(l[consistency::te8errwa::Conteudo], l[consistency::te8errwa::lbl],
                                     l[consistency::te8errwa::tipoinscricao])}}));
    }
    // The last group gets its count after the loop, since no later key change triggers it.
    if (!grupo.isEmpty()) {
      g.linha(pares({{QStringLiteral("Ocorrências do estabelecimento"), QString::number(noGrupo)}}));
      g.termina();
      r->line();
    }
  }
  if (ocorrencias == 0) {
    r->line(avisos ? QStringLiteral("Nenhum aviso encontrado.") : QStringLiteral("Nenhum erro encontrado."));
  }
  // The total counts findings, not field rows.
  r->rule(QLatin1Char('='));
  r->line(pares({{avisos ? QStringLiteral("Total de avisos") : QStringLiteral("Total de erros"),
                  QString::number(ocorrencias)}}),
          LineStyle::Bold);
  return r;
}

}  // namespace paveno::reports::detail
