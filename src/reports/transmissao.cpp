// The transmission receipt: every value comes from the transmission screen.
#include "reports/builders.h"
#include "reports/displayrules.h"

namespace paveno::reports::detail {

std::unique_ptr<Report> transmissao(const Fontes& f) {
  auto r = std::make_unique<Report>(
      cabecalho(f, QStringLiteral("AnoBase"), QStringLiteral("Recibo de Entrega da Declaração")));
  const auto p = [&f](const char* n) { return f.parametro(QLatin1StringView(n)); };
  const std::pair<QString, QString> linhas[] = {
      {QStringLiteral("Ano-base"), p("AnoBase")},
      {QStringLiteral("CREA (recibo)"), p("CREA")},
      {QStringLiteral("CNPJ/CEI do declarante"), p("CNPJ")},
      {QStringLiteral("Quantidade de estabelecimentos"), p("QtdEstab")},
      {QStringLiteral("Quantidade de vínculos"), p("QtdVinc")},
      // "Data" comes as "20/02/2009 às ", to be read with the time after it: one line, never "às"
      // at the end of a line with the time below.
      {QStringLiteral("Data e hora da entrega"), dataHoraEntrega(p("Data"), p("Hora"))},
      {QStringLiteral("Código de controle do arquivo"), p("CRCArqVetu")},
      {QStringLiteral("Código de integridade (hash)"), p("Hash")},
      {QStringLiteral("Código de controle do recibo"), p("CRCRecibo")},
  };
  for (const auto& [rotulo, valor] : linhas) r->line(columns({{rotulo + QLatin1Char(':'), 34}, {valor, 0}}));
  return r;
}

}  // namespace paveno::reports::detail
