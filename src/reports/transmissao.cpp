// The transmission receipt: every value comes from the transmission screen.
#include "reports/builders.h"
#include "reports/displayrules.h"

namespace paveno::reports::detail {

std::unique_ptr<Report> transmissao(const Sources& f, const ParametrosRecibo& p) {
  auto r = std::make_unique<Report>(cabecalho(p, f.titulo));
  const std::pair<QString, QString> linhas[] = {
      {QStringLiteral("Ano-base"), p.anoBase},
      {QStringLiteral("CREA (recibo)"), p.crea},
      {QStringLiteral("CNPJ/CEI do declarante"), p.cnpj},
      {QStringLiteral("Quantidade de estabelecimentos"), p.estabelecimentos},
      {QStringLiteral("Quantidade de vínculos"), p.vinculos},
      // "Data" comes as "20/02/2009 às ", to be read with the time after it: one line, never "às"
      // at the end of a line with the time below.
      {QStringLiteral("Data e hora da entrega"), dataHoraEntrega(p.data, p.hora)},
      {QStringLiteral("Código de controle do arquivo"), p.crcArquivo},
      {QStringLiteral("Código de integridade (hash)"), p.hash},
      {QStringLiteral("Código de controle do recibo"), p.crcRecibo},
  };
  for (const auto& [rotulo, valor] : linhas) r->line(columns({{rotulo + QLatin1Char(':'), 34}, {valor, 0}}));
  return r;
}

}  // namespace paveno::reports::detail
