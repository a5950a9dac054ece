// Reference lookups of one run, remembered: the link critics ask the same few codes (occupation,
// link type, education, municipality ...) for every one of a hundred thousand links, and each
// lookup in the shared store copies and folds its table name and key. The refused-PIS list is
// not remembered: each link asks it its own PIS.
#pragma once

#include "validation/referencelookup.h"

#include <QAnyStringView>
#include <QString>

#include <optional>
#include <unordered_map>

namespace paveno::consistency {

class ReferenciaMemorizada : public validation::ReferenceLookup {
 public:
  explicit ReferenciaMemorizada(const validation::ReferenceLookup& base) : base_(base) {}

  std::optional<validation::ReferenceRow> find(QAnyStringView table, QAnyStringView key) const override;
  const std::vector<validation::ReferenceRow>& rows(QAnyStringView table) const override { return base_.rows(table); }

 private:
  struct Chave {
    QString tabela;
    QString valor;
  };
  struct Consulta {
    QAnyStringView tabela;
    QAnyStringView valor;
  };
  struct Hash {
    using is_transparent = void;
    size_t operator()(const Chave& c) const { return (*this)(Consulta{c.tabela, c.valor}); }
    size_t operator()(const Consulta& c) const;
  };
  struct Igual {
    using is_transparent = void;
    static bool iguais(const Consulta& a, const Consulta& b);
    bool operator()(const Chave& a, const Chave& b) const { return iguais({a.tabela, a.valor}, {b.tabela, b.valor}); }
    bool operator()(const Consulta& a, const Chave& b) const { return iguais(a, {b.tabela, b.valor}); }
    bool operator()(const Chave& a, const Consulta& b) const { return iguais({a.tabela, a.valor}, b); }
  };

  const validation::ReferenceLookup& base_;
  mutable std::unordered_map<Chave, std::optional<validation::ReferenceRow>, Hash, Igual> memo_;
};

}  // namespace paveno::consistency
