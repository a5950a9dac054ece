// paveno-cli check: the consistency run over the declaration tables of the base year, as the
// verification wizard runs it, with the findings printed as CSV.
#include "app/format.h"
#include "app/interaction.h"
#include "app/session.h"
#include "app/sharedvalues.h"
#include "cli/command.h"
#include "consistency/engine.h"
#include "consistency/findingscsv.h"
#include "store/referencedata.h"

#include <QSet>

namespace paveno::cli {
namespace {

const char kUso[] = "uso: paveno-cli [--data PASTA] check [--only INSCRICAO:PREFIXO ...]\n";

int runCheck(Context& ctx) {
  QStringList somente;
  bool filtrar = false;
  for (qsizetype i = 0; i < ctx.args.size(); ++i) {
    const QString& a = ctx.args[i];
    if (a == u"--only") {
      filtrar = true;
      // One or more establishments follow, up to the next option.
      qsizetype j = i + 1;
      for (; j < ctx.args.size() && !ctx.args[j].startsWith(u"--"); ++j) somente << ctx.args[j];
      if (j == i + 1) {
        ctx.err << "paveno-cli check: --only precisa de INSCRICAO:PREFIXO\n" << kUso;
        return kExitUsage;
      }
      i = j - 1;
    } else {
      ctx.err << "paveno-cli check: argumento desconhecido: " << a << '\n' << kUso;
      return kExitUsage;
    }
  }
  // Establishments as the record command takes them: the inscription may carry its mask and is
  // zero-filled to 14 digits, the prefix to 2 characters.
  QStringList chaves;
  for (const QString& s : somente) {
    const qsizetype dois = s.lastIndexOf(QLatin1Char(':'));
    const QString inscricao = app::removePontuacao(s.left(dois).trimmed());
    const QString prefixo = dois < 0 ? QString() : s.mid(dois + 1).trimmed();
    bool prefixoBom = !prefixo.isEmpty() && prefixo.size() <= 2;
    for (QChar ch : prefixo) prefixoBom = prefixoBom && (ch.isDigit() || (ch >= u'A' && ch <= u'Z'));
    if (dois < 0 || inscricao.isEmpty() || inscricao.size() > 14 || !app::soDigitos(inscricao) || !prefixoBom) {
      ctx.err << "paveno-cli check: --only espera INSCRICAO:PREFIXO, por exemplo 11222333000181:01; recebeu " << s
              << '\n';
      return kExitUsage;
    }
    chaves << consistency::chaveEstabelecimento(app::kAnoBaseTexto, app::zerosEsquerda(inscricao, 14),
                                                app::zerosEsquerda(prefixo, 2));
  }
  const QSet<QString> escolhidos(chaves.cbegin(), chaves.cend());

  auto session = app::Session::open(ctx.dataDir.isEmpty() ? defaultDataDir() : ctx.dataDir);
  const auto referencia = store::MemoryReference::load(session->referenceDb());

  consistency::OpcoesConsistencia opcoes;
  opcoes.ano = app::kAnoBase;
  consistency::Selecao selecao;
  if (filtrar) {
    const QStringList ordem = consistency::estabelecimentosDaConsistencia(session->db(), opcoes);
    for (const QString& chave : ordem) selecao.marcados << escolhidos.contains(chave);
    for (qsizetype i = 0; i < chaves.size(); ++i) {
      if (!ordem.contains(chaves[i])) {
        ctx.err << "paveno-cli check: estabelecimento não encontrado no ano-base " << app::kAnoBaseTexto << ": "
                << somente[i] << '\n';
        return kExitUsage;
      }
    }
    opcoes.selecao = &selecao;
  }

  app::SilentInteraction ui;
  consistency::ExecutarConsistencia(ui, session->db(), *referencia, opcoes);
  const consistency::ResumoAchados resumo = consistency::imprimeAchadosCsv(session->db(), ctx.out);
  return resumo.erro ? kExitFindings : kExitOk;
}

const Registration reg({QStringLiteral("check"), QStringLiteral("[--only INSCRICAO:PREFIXO ...]"),
                        QStringLiteral("verifica as inconsistências da declaração do ano-base e lista os "
                                       "erros e avisos em CSV"),
                        runCheck});

}  // namespace
}  // namespace paveno::cli
