// Critics of an employment link's leave periods: up to three reasons with start and end dates
// (ddmm of the base year) and the total number of days away.
#pragma once

#include <QString>
#include <QStringView>

namespace paveno::validation {

QString CriticaMotivoAfastamento(QStringView motivo);
QString CriticaDataAfastamento(QStringView data, QStringView anoBase);
// inicio: the date is the period's start (else its end).
QString CriticaAfastamentoMotivo(QStringView data, QStringView motivo, bool inicio);
QString CriticaAfastamentoAdmissao(QStringView data, QStringView admissao, QStringView anoReferencia);
QString CriticaAfastamentoDesligamento(QStringView data, QStringView desligamento);
QString CriticaPeriodoAfastamento(QStringView inicio, QStringView fim);
// The three periods (start and end of each, ddmm): a person is away for one reason at a time, so
// a period that starts before another one ends, and ends after it starts, cannot be true: "3634".
// Periods that only touch (one ends on the day the next starts) are accepted, as are periods
// not informed or not well formed (judged by the critics above).
QString CriticaAfastamentosSobrepostos(QStringView inicio1, QStringView fim1, QStringView inicio2, QStringView fim2,
                                       QStringView inicio3, QStringView fim3);
QString CriticaQuantidadeDias(QStringView dias, QStringView primeiroMotivo);
QString CriticaDiasAfastamento(QStringView primeiroMotivo, QStringView segundoMotivo, QStringView terceiroMotivo,
                               QStringView dias);
QString CriticaSequenciaAfastamentos(QStringView primeiroMotivo, QStringView segundoMotivo, QStringView terceiroMotivo);

}  // namespace paveno::validation
