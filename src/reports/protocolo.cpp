// The protocol of the declaration files written, one page set per file.
#include "base/valueformat.h"
#include "declfile/protocoltables.h"
#include "reports/builders.h"
#include "reports/displayrules.h"
#include "store/database.h"
#include "store/schema.h"

#include <QSqlQuery>

namespace paveno::reports::detail {

// quProtocolo, one file (NuDisquete) at a time.
QStringList arquivosDoProtocolo(const QSqlDatabase& db) {
  QStringList discos;
  const store::TableDef& id = declfile::te8ProId();
  // Both protocol tables must exist; if either is missing, the empty list leaves callers with
  // nothing to print per file.
  if (!store::tableExists(db, QLatin1StringView(id.name)) ||
      !store::tableExists(db, QLatin1StringView(declfile::te8ProEs().name)))
    return discos;
  // The column name comes from the protocol column constants and is used bare in both the select
  // and the ordering.
  const QLatin1StringView disquete(declfile::protocolo::NuDisquete);
  // Each file number appears once, in the database's ordering of that column.
  QSqlQuery q = store::run(db,
                           QStringLiteral("SELECT DISTINCT ") + disquete + QStringLiteral(" FROM ") + tabela(id) +
                               QStringLiteral(" ORDER BY ") + disquete,
                           {});
  while (q.next()) discos << q.value(0).toString();
  return discos;
}

// Returns the identification row of one file number, read by column name.
Linha identificacao(const QSqlDatabase& db, const QString& disco) {
  QSqlQuery q = store::run(db,
                           store::selectAllSql(declfile::te8ProId()) + QStringLiteral(" WHERE ") +
                               QLatin1StringView(declfile::protocolo::NuDisquete) + QStringLiteral(" = ?"),
                           {disco});
  // Only the first row for the file is read. With no match the record still names the columns but
  // holds no values, so every field reads as empty through Linha.
  q.next();
  return {q.record()};
}

std::unique_ptr<Report> rptProtocolo(const Sources& f, const ParametrosBase& p) {
  auto r = std::make_unique<Report>(cabecalho(p, f.titulo));
  // The file list is taken once and reused for the page breaks, the per-file loop and the count of
  // files in the grand totals.
  const QStringList discos = arquivosDoProtocolo(f.db);
  qint64 totalEstab = 0, totalVinc = 0;
  // Shared by the first table heading and each page break, so both match the body rows built with
  // the same widths.
  const auto cabecalhoTabela = [] {
    return columns({{QStringLiteral("Inscrição"), 18},
                    {QStringLiteral("Pref."), 5},
                    {QStringLiteral("CEI vinculado"), 15},
                    {QStringLiteral("Razão social"), 40},
                    {QStringLiteral("Vínculos"), 8, true},
                    {QStringLiteral("Encerramento"), 12}},
                   1);
  };
  for (const QString& disco : discos) {
    // A page break comes before every file but the first; file numbers are unique, so only the
    // first equals discos.first().
    if (disco != discos.first()) r->newPage();
    const Linha i = identificacao(f.db, disco);
    r->line(QStringLiteral("ARQUIVO %1").arg(disco), LineStyle::Bold);
    // Retification reads Sim only for a stored "1" or "true".
    r->line(pares(
        {{QStringLiteral("Data de geração"), app::dateForDisplay(i[declfile::protocolo::DaGeracao])},
         {QStringLiteral("Hora"), app::timeForDisplay(i[declfile::protocolo::HoSenha])},
         {QStringLiteral("Retificação"),
          i[store::resp::InRetificacao] == u"1" || i[store::resp::InRetificacao] == u"true" ? QStringLiteral("Sim")
                                                                                            : QStringLiteral("Não")}}));
    r->line(pares({{QStringLiteral("Responsável"),
                    inscricaoPorTipo(i[store::resp::CoCgcCeiResponsavel], i[store::resp::InInscrResponsavel])},
                   {QStringLiteral("Nome"), i[store::resp::NoResponsavelArquivo]}}));
    // The street number goes through contagem and the complement is trimmed before the parts are
    // joined with single spaces.
    r->line(
        pares({{QStringLiteral("Endereço"), i[store::resp::EdLogradouroRespArquivo] + QLatin1Char(' ') +
                                                contagem(i[store::resp::NuLogradouroRespArquivo]) + QLatin1Char(' ') +
                                                i[store::resp::TxComplementoRespArquivo].trimmed()},
               {QStringLiteral("Bairro"), i[store::resp::NoBairroRespArquivo]},
               {QStringLiteral("CEP"), app::cepForDisplay(i[store::resp::CoCepRespArquivo])},
               {QStringLiteral("Município"),
                i[store::resp::NoMunicipioRespArquivo] + QLatin1Char('/') + i[store::resp::SgUfRespArquivo]}}));
    r->line(pares({{QStringLiteral("Primeiro estabelecimento"),
                    inscricaoPorTipo(i[store::emp::CoCgcCeiEstabelecimento], i[store::emp::InInscrEstabelecimento])},
                   {QStringLiteral("Prefixo"), i[store::emp::NuPrefixoEstabelecimento]},
                   {QStringLiteral("Razão social"), i[store::emp::NoRazaoEstabelecimento]}}));
    // These counts are the ones recorded in the identification row. The totals under the table
    // recount the establishment rows, so the two may differ.
    r->line(
        pares({{QStringLiteral("Encerramento"), dataEncerramentoProtocolo(i[store::emp::DaEncerramentoAtividade])},
               {QStringLiteral("Estabelecimentos no arquivo"), contagem(i[declfile::protocolo::NuEstabelecimentos])},
               {QStringLiteral("Vínculos no arquivo"), contagem(i[declfile::protocolo::NuVinculos])}}));
    r->line();
    r->line(cabecalhoTabela(), LineStyle::Heading);
    QSqlQuery q =
        store::run(f.db,
                   store::selectAllSql(declfile::te8ProEs()) + QStringLiteral(" WHERE ") +
                       QLatin1StringView(declfile::protocolo::NuDisquete) + QStringLiteral(" = ? ORDER BY rowid"),
                   {disco});
    qint64 estab = 0, vinc = 0;
    while (q.next()) {
      const Linha e{q.record()};
      // When a page fills, the table continues on a new page under a continuation title and the
      // repeated heading.
      if (r->linesLeft() == 0) {
        r->newPage();
        r->line(QStringLiteral("ARQUIVO %1 (continuação)").arg(disco), LineStyle::Bold);
        r->line(cabecalhoTabela(), LineStyle::Heading);
      }
      ++estab;
      // toLongLong gives 0 for text that is not a number, so such a row adds nothing to the links
      // while still counting as an establishment.
      vinc += e[store::emp::NuVinculosEstabelecimento].trimmed().toLongLong();
      r->line(columns(
          {{inscricaoPorTipo(e[store::emp::CoCgcCeiEstabelecimento], e[store::emp::InInscrEstabelecimento]), 18},
           {e[store::emp::NuPrefixoEstabelecimento], 5},
           {ceiVinculado(e[store::emp::CoCgcVinculado]), 15},
           {e[store::emp::NoRazaoEstabelecimento].trimmed(), 40},
           {contagem(e[store::emp::NuVinculosEstabelecimento]), 8, true},
           {dataEncerramentoProtocolo(e[store::emp::DaEncerramentoAtividade]), 12}},
          1));
    }
    r->rule();
    r->line(pares({{QStringLiteral("Estabelecimentos do arquivo %1").arg(disco), QString::number(estab)},
                   {QStringLiteral("Vínculos"), QString::number(vinc)}}),
            LineStyle::Bold);
    // Per-file sums feed the grand totals printed after the last file.
    totalEstab += estab;
    totalVinc += vinc;
  }
  // With no files, only this notice comes before the grand totals, which then show zeros.
  if (discos.isEmpty()) r->line(QStringLiteral("Nenhum arquivo gravado."));
  r->line();
  r->rule(QLatin1Char('='));
  r->line(pares({{QStringLiteral("Arquivos"), QString::number(discos.size())},
                 {QStringLiteral("Estabelecimentos"), QString::number(totalEstab)},
                 {QStringLiteral("Vínculos"), QString::number(totalVinc)}}),
          LineStyle::Bold);
  return r;
}

}  // namespace paveno::reports::detail
