// The structure faults the analyser found in a declaration file.
#include "analysis/faulttable.h"
#include "reports/builders.h"
#include "reports/displayrules.h"
#include "store/database.h"
#include "store/schema.h"

#include <QSqlQuery>

namespace paveno::reports::detail {

namespace {

// Any unlisted type, including a blank one, is labelled "Conteúdo".
QString rotuloTipoCampo(const QString& tipo) {
  namespace tc = analysis::tipo_campo;
  if (tipo == tc::kSequencial) return QStringLiteral("Sequencial do registro");
  if (tipo == tc::kTipoRegistro) return QStringLiteral("Tipo de registro");
  if (tipo == tc::kTipoVetu) return QStringLiteral("Tipo de VETU");
  if (tipo == tc::kTotalDeclarado) return QStringLiteral("Total declarado");
  if (tipo == tc::kCaracteres) return QStringLiteral("Caracteres");
  if (tipo == tc::kEstabelecimentosContados) return QStringLiteral("Estabelecimentos contados");
  if (tipo == tc::kVinculosContados) return QStringLiteral("Vínculos contados");
  if (tipo == tc::kInscricao) return QStringLiteral("Inscrição/prefixo");
  if (tipo == tc::kTamanhoLinha) return QStringLiteral("Tamanho da linha");
  if (tipo == tc::kBytesRestantes) return QStringLiteral("Bytes restantes");
  return QStringLiteral("Conteúdo");
}

}  // namespace

std::unique_ptr<Report> rptErrosEstrutura(const Sources& f, const ParametrosBase& p) {
  auto r = std::make_unique<Report>(cabecalho(p, f.titulo));
  const store::TableDef& t = analysis::te8Stru();
  int n = 0;
  // Without the fault table the report shows no faults and a total of 0.
  if (store::tableExists(f.db, QLatin1StringView(t.name))) {
    // Faults with the same Sequencia keep the order they were stored in.
    QSqlQuery q = store::run(f.db, store::selectAllSql(t) + QStringLiteral(" ORDER BY Sequencia, rowid"), {});
    while (q.next()) {
      const Linha l{q.record()};
      ++n;
      // Each fault takes four lines (heading, message, field and a blank line), and keepTogether
      // is asked to keep them together.
      r->keepTogether(4);
      // The trimmed text is split after 14 characters. For "12345678901234001" the inscription is
      // "12345678901234" and the prefix "001". A shorter text leaves the prefix empty.
      const QString inscricaoPrefixo = l[analysis::te8stru::InscricaoPrefixo].trimmed();
      // The fault table gives no inscription type, so inscricaoPorDigitos infers the type from the
      // digits.
      r->line(pares({{QStringLiteral("Registro"), l[analysis::te8stru::Sequencia]},
                     {QStringLiteral("Inscrição"), inscricaoPorDigitos(inscricaoPrefixo.left(14))},
                     {QStringLiteral("Prefixo"), inscricaoPrefixo.mid(14)},
                     {QStringLiteral("Posição inicial"), l[analysis::te8stru::PosicaoInicial]},
                     {QStringLiteral("Ano-base"), l[analysis::te8stru::AnBase]}}),
              LineStyle::Bold);
      r->line(QStringLiteral("  ") +
              columns({{l[analysis::te8stru::CoMsg], 4}, {f.messageText(l[analysis::te8stru::CoMsg]), 0}}));
      // The field's kind names the label, and the stored content prints unformatted beside it.
      r->line(QStringLiteral("        ") +
              pares({{rotuloTipoCampo(l[analysis::te8stru::TipoCampo]), l[analysis::te8stru::Conteudo]}}));
      r->line();
    }
  }
  // n counts rows read, so it is zero both for an empty table and for a missing one.
  if (n == 0) r->line(QStringLiteral("Nenhum erro de estrutura encontrado."));
  r->rule(QLatin1Char('='));
  r->line(pares({{QStringLiteral("Total de ocorrências"), QString::number(n)}}), LineStyle::Bold);
  return r;
}

}  // namespace paveno::reports::detail
