// Checks of the establishment's economic data: activity (CNAE), legal nature, owners, base month,
// size and Simples, the Simples reminder, and the food programme (PAT) with its counts and
// percentages.
#pragma once

#include "declaration/fieldverdict.h"
#include "validation/referencelookup.h"

namespace paveno::declaration::establishment {

// A code described by its reference table once accepted; leaving the field adds a warning the
// save pass leaves out (0363 for the CNAE, the city-hall warning for the legal nature).
struct DescribedVerdict : EmpVerdict {
  QString descricao;
};
DescribedVerdict cnae(const validation::ReferenceLookup& ref, const QString& codigo, const QString& razao,
                      bool leaving);
DescribedVerdict naturezaJuridica(const validation::ReferenceLookup& ref, const QString& codigo, const QString& razao,
                                  bool leaving);
EmpVerdict proprietarios(const QString& numero);
EmpVerdict mesDataBase(const QString& mes, const QString& negativa);
EmpVerdict porte(const QString& porte);
EmpVerdict simplesPorte(const QString& simples, const QString& porte);
// 3687 (a warning): a legal nature that may opt for Simples, not opting, with employees and no
// union CNPJ of its own or centralised.
EmpVerdict lembreteSimples(const QString& natureza, const QString& cnpjSindical, const QString& cnpjCentralizada,
                           const QString& negativa, const QString& simples);

EmpVerdict participaPat(const QString& participa);
// Counts zero-filled to their width.
EmpVerdict patMaior5(const QString& maior);
EmpVerdict patMenor5(const QString& participa, const QString& maior, const QString& menor);
// 3522 and 3525 are warnings; other codes refuse at the PAT choice.
EmpVerdict patVinculos(const QString& participa, const QString& menor, const QString& maior);
EmpVerdict percentualPat(const QString& percentual, store::emp::FieldId campo);
struct PercentuaisPat {
  QString admCozinha;
  QString servicoProprio;
  QString refeicaoTransportadora;
  QString refeicaoConvenio;
  QString cestaAlimento;
  QString alimentacaoConvenio;
};
EmpVerdict percentuaisPat(const QString& participa, const PercentuaisPat& p);

}  // namespace paveno::declaration::establishment
