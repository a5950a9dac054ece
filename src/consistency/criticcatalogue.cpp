// The critics the field definitions name join the written table once, in definition order.
#include "consistency/criticcatalogue.h"

#include "consistency/fieldchecks.h"

#include <vector>

namespace paveno::consistency {

using validation::CriticaInfo;

namespace {

template <store::TableFamily F, int I>
QString runFieldCheck(validation::CriticArguments& a) {
  return checkField<F, I>(a.reference(), a.text(0));
}

// The written table, then each critic that a field's definition names (CHECK) and the table does
// not register yet, with the field's name as its argument.
template <store::TableFamily F>
void registerFieldChecks(std::vector<CriticaInfo>& criticas) {
  forEachCheckedField<F>([&](auto i) {
    using V = FieldCheck<F, decltype(i)::value>;
    const QString nome = QLatin1StringView(V::criticName);
    for (const CriticaInfo& c : criticas) {
      if (c.nome.compare(nome, Qt::CaseInsensitive) == 0) return;
    }
    criticas.push_back({nome, QLatin1StringView(V::field.name), 1, 1, kReadsReference<F, decltype(i)::value>,
                        &runFieldCheck<F, decltype(i)::value>});
  });
}

const std::vector<CriticaInfo>& todas() {
  static const std::vector<CriticaInfo> kTodas = [] {
    const auto escritas = validation::writtenCritics();
    std::vector<CriticaInfo> criticas(escritas.begin(), escritas.end());
    registerFieldChecks<store::TableFamily::Resp>(criticas);
    registerFieldChecks<store::TableFamily::Emp>(criticas);
    registerFieldChecks<store::TableFamily::Vinc>(criticas);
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
