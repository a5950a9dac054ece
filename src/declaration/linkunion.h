// The union-contribution rules of an employment link: the beneficiary entities' CNPJs (not the
// establishment's own, valid, a workers' union or confirmed), the membership against the
// associative contributions, and the amounts.
#pragma once

#include "declaration/linkvalues.h"
#include "validation/referencelookup.h"

namespace paveno::declaration::link {

using validation::ReferenceLookup;

// Contribution i of kContribuicoes (0 union tax, 1 and 2 associative, 3 assistance,
// 4 confederative). The membership rule of the associative rows: 3702 (member without the first
// CNPJ), 3757 (a CNPJ without membership), 3724 (membership not answered).
VincVerdict filiacao(const store::Record& v, int i);
// A non-empty CNPJ: the establishment's own or a public account (3743/3741), a valid entity
// (0050/0051 accepted), the second associative different from the first (3745); the question
// when the entity is no workers' union (the public account needs none for the union tax).
VincVerdict cnpjContribuicao(const ReferenceLookup& ref, const store::Record& v, int i, const LinkContext& c);
// An amount box (8 digits): 0040, 0315, the amount critic, then the amount against its CNPJ
// (blocking on the CNPJ; for the union tax 3687 is shown on leaving only).
struct ContribuicaoVerdict : VincVerdict {
  ValorBox box;
};
ContribuicaoVerdict valorContribuicao(const store::Record& v, int i, const QString& texto, bool saindo);

}  // namespace paveno::declaration::link
