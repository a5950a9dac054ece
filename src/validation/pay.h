// Critics of an employment link's monthly pay, and the minimum wage of the base year that
// several critic families measure amounts against.
#pragma once

#include <QString>
#include <QStringView>

#include <span>

namespace paveno::validation {

// Minimum wage of the base year in centavos for month 1..12; 0 for any other month.
qint64 SalarioMinimo(int mes);
// The amount (centavos, read as an integer) is below the month's minimum wage.
bool AbaixoDoMinimo(QStringView valor, int mes);
// The amount is at least 150 minimum wages of the month.
bool AcimaDoTeto(QStringView valor, int mes);

// Months are "01".."12" (or "1".."12"); amounts are stored centavos; dates ddmmyyyy, or ddmm for
// termination and leave; anoReferencia is the link's reference year.

QString CriticaRemuneracaoMinimo(QStringView valor, QStringView mes, QStringView tipoSalario, QStringView tipoVinculo,
                                 QStringView naturezaJuridica, QStringView desligamento, QStringView admissao,
                                 QStringView anoReferencia);
// The six leave dates: start and end of the first, second and third leave.
QString CriticaRemuneracaoSalario(QStringView valor, QStringView mes, QStringView tipoSalario, QStringView salario,
                                  QStringView inicio1, QStringView fim1, QStringView inicio2, QStringView fim2,
                                  QStringView inicio3, QStringView fim3, QStringView tipoVinculo,
                                  QStringView desligamento, QStringView admissao);
QString CriticaRemuneracaoDezVezes(QStringView valor, QStringView mes, QStringView anterior);
QString CriticaRemuneracaoAdmissao(QStringView mes, QStringView admissao, QStringView anoReferencia);
QString CriticaRemuneracaoDesligamento(QStringView mes, QStringView desligamento);
QString CriticaRemuneracaoAprendiz(QStringView mes, QStringView tipoVinculo, QStringView nascimento,
                                   QStringView codigoDeficiencia, QStringView anoBase);
// meses: the twelve monthly amounts, January first (a QStringList will do; missing ones count
// as zero); total: the year's pay, the twelve months plus both thirteenth-salary parcels.
QString CriticaSemRemuneracao(QStringView motivo, QStringView inicio, QStringView fim, QStringView dias,
                              std::span<const QString> meses, QStringView admissao, QStringView causa,
                              QStringView desligamento, qint64 total);

}  // namespace paveno::validation
