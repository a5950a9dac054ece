// The label of each declaration file written.
#include "base/format.h"
#include "base/valueformat.h"
#include "declfile/protocoltables.h"
#include "reports/builders.h"
#include "reports/displayrules.h"

namespace paveno::reports::detail {

// Prints one boxed label per declaration file number that arquivosDoProtocolo returns, filling it
// from that file's identification row read by identificacao; with no files the report holds only
// its header. Each box is ten lines (border, seven text lines, border, blank), which is why
// keepTogether(10) comes first, so a label never splits across pages. Every text line is "| " plus
// the text padded to 60 plus " |", making 64 columns. The responsible name is cut to 47 because
// its 13-character prefix fills the rest.
std::unique_ptr<Report> rptEtiqueta(const Sources& f, const ParametrosEtiqueta& p) {
  const QString& versao = p.versaoEditada;
  auto r = std::make_unique<Report>(cabecalho(p, f.titulo, QStringLiteral("VETU ") + versao));
  constexpr int kLargura = 64;
  const auto caixa = [&](const QString& t, LineStyle s = LineStyle::Plain) {
    r->line(QStringLiteral("| ") + app::brancosDireita(t, kLargura - 4) + QStringLiteral(" |"), s);
  };
  const QString borda = QStringLiteral("+") + QString(kLargura - 2, QLatin1Char('-')) + QStringLiteral("+");
  for (const QString& disco : arquivosDoProtocolo(f.db)) {
    const Linha i = identificacao(f.db, disco);
    r->keepTogether(10);
    r->line(borda);
    caixa(QStringLiteral("VETU ") + versao + QStringLiteral("   Arquivo nº ") + disco, LineStyle::Bold);
    caixa(QString());
    caixa(inscricaoPorTipo(i[store::emp::CoCgcCeiEstabelecimento], i[store::emp::InInscrEstabelecimento]) +
          QStringLiteral("  prefixo ") + i[store::emp::NuPrefixoEstabelecimento]);
    caixa(i[store::emp::NoRazaoEstabelecimento].trimmed().left(kLargura - 4));
    caixa(QStringLiteral("Responsável: ") + i[store::resp::NoResponsavelArquivo].trimmed().left(kLargura - 17));
    caixa(pares({{QStringLiteral("Estabelecimentos"), contagem(i[declfile::protocolo::NuEstabelecimentos])},
                 {QStringLiteral("Vínculos"), contagem(i[declfile::protocolo::NuVinculos])}}));
    caixa(pares(
        {{QStringLiteral("Gerado em"), app::dateForDisplay(i[declfile::protocolo::DaGeracao]) + QStringLiteral(" às ") +
                                           app::timeForDisplay(i[declfile::protocolo::HoSenha])}}));
    r->line(borda);
    r->line();
  }
  return r;
}

}  // namespace paveno::reports::detail
