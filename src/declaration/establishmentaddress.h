// Checks of the establishment's address and contacts: street, number, complement, district, CEP,
// municipality against the CEP, telephone and e-mail.
#pragma once

#include "declaration/fieldverdict.h"
#include "validation/referencelookup.h"

namespace paveno::declaration::establishment {

EmpVerdict logradouro(const QString& logradouro);
EmpVerdict numeroEndereco(const QString& numero);
EmpVerdict complemento(const QString& numero, const QString& complemento);
EmpVerdict bairro(const QString& bairro);
EmpVerdict cep(const QString& cep);
// The municipality's name (cut to the row's width) and state come whatever the answer: the row
// keeps them even when the CEP is refused.
struct MunicipioVerdict : EmpVerdict {
  QString nome;
  QString uf;
};
MunicipioVerdict municipio(const validation::ReferenceLookup& ref, const QString& municipio, const QString& cep);
EmpVerdict ddd(const QString& ddd, const QString& municipio);
EmpVerdict telefone(const QString& ddd, const QString& telefone);
EmpVerdict email(const QString& email);

}  // namespace paveno::declaration::establishment
