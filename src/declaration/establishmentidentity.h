// Checks of who the establishment is: its inscription under its type, the linked CEI, the
// company name, the company's own text, the declaration without employees and the closure.
// Shared by the establishment form and whatever records, imports or batch-edits an establishment.
#pragma once

#include "declaration/fieldverdict.h"

namespace paveno::declaration::establishment {

// The inscription under its type (1 CNPJ, 3 CEI); CNPJ and CEI answers 0050-0052 are accepted.
EmpVerdict inscricao(const QString& inscricao, const QString& tipo);
// The typed digits of the linked CEI (the box holds 12); empty or zeros are no CEI. 0350 when the
// establishment is not a CNPJ.
EmpVerdict ceiVinculado(const QString& digitos, const QString& tipo);
// A declaration without employees (negativa "1") against the inscription and its linked CEI.
EmpVerdict negativaInscricao(const QString& negativa, const QString& tipo, const QString& ceiDigitos);
EmpVerdict razaoSocial(const QString& razao, const QString& tipo, const QString& inscricao);
EmpVerdict usoEmpresa(const QString& uso);
// Closure indicator and date against the base year.
EmpVerdict encerramento(bool encerrou, const QString& data, const QString& anBase);
// The closure date falls in the year after the base year: the declaration is made early.
bool encerraAnoSeguinte(const QString& data);

}  // namespace paveno::declaration::establishment
