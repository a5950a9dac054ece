// Critics of the union entities to which contributions are paid (union tax, associative,
// assistance and confederative contributions) and of the centralising establishment, at
// establishment level (nivel 0) and at employment-link level (nivel 1).
//
// r is the file-analysis flag: set while a declaration file produced elsewhere is analysed, when
// an entity field that is blank is an error and "not informed" is written as zeros.
#pragma once

#include "validation/referencelookup.h"

#include <QString>
#include <QStringView>

namespace paveno::validation {

QString CriticaObrigatorio(QStringView valor, bool r);
// tipo: "sindical", "associativa", "assistencial" or "confederativa". Callers accept "0000",
// "0050" and "0051" only.
QString CriticaCnpjEntidade(QStringView cnpj, QStringView tipo, int nivel, bool zerosPermitidos);
QString CriticaCnpjEntidadeProprio(QStringView cnpj, QStringView cnpjProprio, int nivel);
QString CriticaCnpjCentralizadora(QStringView cnpj, QStringView cnpjProprio, bool zerosPermitidos);
QString CriticaSegundaAssociativa(QStringView primeira, QStringView segunda);
QString CriticaValorContribuicao(QStringView valor);
// tipo as for CriticaCnpjEntidade; establishment-level union tax passes "sindicalestab" and an
// associative contribution of a link may pass nothing. tipoVinculo: the link's CoVinculo.
QString CriticaContribuicaoEntidade(QStringView cnpj, QStringView valor, QStringView tipo, int nivel, bool r,
                                    QStringView tipoVinculo = {});
QString CriticaSemContribuicaoSindical(QStringView cnpjSindical, QStringView cnpjCentralizada, QStringView negativa,
                                       QStringView naturezaJuridica, QStringView simples, bool r);
QString CriticaSindicalCentralizadora(QStringView cnpjSindical, QStringView cnpjCentralizada, bool r);
QString CriticaCentralizada(QStringView tipoInscricao, QStringView cnpjCentralizada, QStringView centralizada, bool r);
QString CriticaAssociativaSindicalizado(QStringView cnpj, QStringView sindicalizado, int nivel);
QString CriticaSegundaAssociativaSindicalizado(QStringView cnpj, QStringView sindicalizado);
QString CriticaEntidadeTrabalhadores(const ReferenceLookup& ref, QStringView cnpj);
QString CriticaEntidadeEmpregadores(const ReferenceLookup& ref, QStringView cnpj);
QString CriticaIndicadorSindicalizado(QStringView sindicalizado);

}  // namespace paveno::validation
