// The remembered lookups.
#include "consistency/referenciamemo.h"

#include "store/referencenames.h"

namespace paveno::consistency {
namespace {

// Keys that are never asked twice (a worker's PIS) would make the memory grow with the
// declaration; past this size the memory starts afresh and the frequent codes come back at once.
constexpr size_t kLimite = 8192;

// FNV-1a over the UTF-16 code units; table names folded to lower case, as the store compares them.
size_t hashDe(QAnyStringView v, bool dobra, size_t h) {
  auto junta = [&](char16_t c) {
    if (dobra && c >= u'A' && c <= u'Z') c = char16_t(c + 32);
    h = (h ^ c) * 1099511628211ull;
  };
  v.visit([&](auto vista) {
    using Vista = decltype(vista);
    if constexpr (std::is_same_v<Vista, QStringView>) {
      for (QChar c : vista) junta(c.unicode());
    } else {
      const auto* p = reinterpret_cast<const unsigned char*>(vista.data());
      const qsizetype n = vista.size();
      bool ascii = true;
      for (qsizetype i = 0; i < n && ascii; ++i) ascii = p[i] < 0x80;
      if (ascii || std::is_same_v<Vista, QLatin1StringView>) {
        for (qsizetype i = 0; i < n; ++i) junta(p[i]);
      } else {
        for (QChar c : vista.toString()) junta(c.unicode());  // UTF-8 beyond ASCII: rare, decode it
      }
    }
  });
  return h;
}

}  // namespace

size_t ReferenciaMemorizada::Hash::operator()(const Consulta& c) const {
  return hashDe(c.valor, false, hashDe(c.tabela, true, 14695981039346656037ull));
}

bool ReferenciaMemorizada::Igual::iguais(const Consulta& a, const Consulta& b) {
  // The rules name a table always in the same spelling: the plain comparison nearly always
  // decides, and the case-blind one is left for the rest.
  return QAnyStringView::equal(a.valor, b.valor) &&
         (QAnyStringView::equal(a.tabela, b.tabela) ||
          QAnyStringView::compare(a.tabela, b.tabela, Qt::CaseInsensitive) == 0);
}

std::optional<validation::ReferenceRow> ReferenciaMemorizada::find(QAnyStringView table, QAnyStringView key) const {
  // The refused-PIS list is asked a worker's own PIS, which no other link asks again: remembering
  // those answers would only cost a copy of every key and push the frequent codes out.
  if (QAnyStringView::compare(table, QLatin1StringView(store::ref::PISINDEV::kName), Qt::CaseInsensitive) == 0)
    return base_.find(table, key);
  const auto it = memo_.find(Consulta{table, key});
  if (it != memo_.end()) return it->second;
  std::optional<validation::ReferenceRow> linha = base_.find(table, key);
  if (memo_.size() >= kLimite) memo_.clear();
  memo_.emplace(Chave{table.toString(), key.toString()}, linha);
  return linha;
}

}  // namespace paveno::consistency
