// The critics the field definitions name join the written table once, in definition order.
#include "consistency/criticcatalogue.h"

#include "consistency/fieldchecks.h"

#include <vector>

namespace paveno::consistency {

using validation::CriticaInfo;

namespace {

template <store::TableFamily F, int I>
QString executaVerificacao(validation::Argumentos& a) {
  return verifica<F, I>(a.referencia(), a.texto(0));
}

// The written table, then each critic that a field's definition names (CHECK) and the table does
// not register yet, with the field's name as its argument.
template <store::TableFamily F>
void registraVerificacoes(std::vector<CriticaInfo>& criticas) {
  paraCadaVerificado<F>([&](auto i) {
    using V = Verificacao<F, decltype(i)::value>;
    const QString nome = QLatin1StringView(V::nome);
    for (const CriticaInfo& c : criticas) {
      if (c.nome.compare(nome, Qt::CaseInsensitive) == 0) return;
    }
    criticas.push_back({nome, QLatin1StringView(V::campo.name), 1, 1, kLeReferencia<F, decltype(i)::value>,
                        &executaVerificacao<F, decltype(i)::value>});
  });
}

const std::vector<CriticaInfo>& todas() {
  static const std::vector<CriticaInfo> kTodas = [] {
    const auto escritas = validation::writtenCritics();
    std::vector<CriticaInfo> criticas(escritas.begin(), escritas.end());
    registraVerificacoes<store::TableFamily::Resp>(criticas);
    registraVerificacoes<store::TableFamily::Emp>(criticas);
    registraVerificacoes<store::TableFamily::Vinc>(criticas);
    return criticas;
  }();
  return kTodas;
}

}  // namespace

std::span<const CriticaInfo> criticas() { return todas(); }

const CriticaInfo* encontraCritica(QStringView nome) {
  for (const CriticaInfo& c : todas()) {
    if (nome.compare(c.nome, Qt::CaseInsensitive) == 0) return &c;
  }
  return nullptr;
}

}  // namespace paveno::consistency
