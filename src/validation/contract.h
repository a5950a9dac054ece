// Critics of an employment link's contract: admission, admission type, salary and its type,
// weekly hours, occupation (CBO) and link type.
#pragma once

#include "validation/referencelookup.h"

#include <QString>
#include <QStringView>

namespace paveno::validation {

// Each critic returns a message code: "0000"_msg accepts the value, and any other code names the
// refusal.
QString CriticaDataAdmissao(QStringView admissao);
QString CriticaAdmissaoAno(QStringView admissao, QStringView anoReferencia);
QString CriticaAdmissaoEncerramento(QStringView encerramento, QStringView admissao);
// Critics taking a ReferenceLookup read its tables, so they need the reference tables loaded.
QString CriticaTipoAdmissao(const ReferenceLookup& ref, QStringView tipo);
QString CriticaValorSalario(QStringView salario);
QString CriticaSalarioObrigatorio(QStringView tipoVinculo, QStringView salario);
QString CriticaTipoSalario(const ReferenceLookup& ref, QStringView tipo);
// Salary type "1" is compared with December's minimum wage and ceiling.
QString CriticaSalarioContratual(QStringView salario, QStringView tipoSalario, QStringView tipoVinculo);
QString CriticaHorasSemanais(QStringView horas);
QString CriticaCbo(const ReferenceLookup& ref, QStringView cbo);
QString CriticaCboInstrucao(const ReferenceLookup& ref, QStringView instrucao, QStringView cbo);
QString CriticaVinculo(const ReferenceLookup& ref, QStringView tipoVinculo);
QString CriticaVinculoPis(QStringView tipoVinculo, QStringView pis);
QString CriticaVinculoTipoInscricao(QStringView tipoVinculo, QStringView tipoInscricao);
// Link type 55 only, and the age limits apply unless the disability indicator says otherwise.
QString CriticaVinculoAprendiz(QStringView tipoVinculo, QStringView nascimento, QStringView admissao,
                               QStringView indicadorDeficiencia);
// The CNAE and legal-nature critics each refuse a non-public link type for public-administration
// codes.
QString CriticaVinculoCnae(QStringView tipoVinculo, QStringView cnae);
QString CriticaVinculoNatureza(QStringView tipoVinculo, QStringView naturezaJuridica);

}  // namespace paveno::validation
