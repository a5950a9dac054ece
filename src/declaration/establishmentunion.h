// Checks of the union contributions: centralisation in another establishment of the company, the
// CNPJs of the beneficiary entities, the amounts, and the membership of a union.
#pragma once

#include "declaration/fieldverdict.h"
#include "validation/referencelookup.h"

namespace paveno::declaration::establishment {

// Leaving the centralisation question answered: a warning when the inscription cannot centralise.
EmpVerdict centralizacaoPermitida(const QString& tipo, const QString& centralizada);
// The answer against the centralising CNPJ being there or not.
EmpVerdict centralizada(const QString& centralizada, bool temCnpj);
// The centralising CNPJ as a number of the same company (0050, 0051 and 3740 wait for the rest).
EmpVerdict cnpjCentralizadora(const QString& cnpj, const QString& inscricao);
// The centralising CNPJ once accepted as a number: no union CNPJ beside it, a centralisation the
// inscription allows, the same root as the establishment.
EmpVerdict centralizacao(const QString& cnpj, const QString& inscricao, const QString& tipo,
                         const QString& centralizada, const QString& cnpjSindical);
// A beneficiary entity's CNPJ (kind: "sindical", "associativa", "assistencial", "confederativa"):
// not the establishment's own, then a valid entity number.
EmpVerdict cnpjEntidadePropria(const QString& cnpj, const QString& inscricao, store::emp::FieldId campo);
EmpVerdict cnpjEntidade(const QString& cnpj, const QString& kind, store::emp::FieldId campo);
// An entity outside the employers' list is asked about (No stops at the field); the public
// account needs no question for the union tax.
EmpVerdict entidadePatronal(const validation::ReferenceLookup& ref, const QString& cnpj, const QString& kind,
                            store::emp::FieldId campo);
// An amount box: the shown text once accepted, and what the box shows after a refusal.
struct ValorVerdict : EmpVerdict {
  QString exibicao;
};
ValorVerdict valorContribuicao(const QString& texto, bool temCnpj, store::emp::FieldId valor, store::emp::FieldId cnpj);
// Union membership against the associative contribution's CNPJ.
EmpVerdict sindicalizada(const QString& sindicalizada, bool temCnpjAssociativa);

}  // namespace paveno::declaration::establishment
