// Critics of the fields only the responsible record carries: the person who answers for the
// declaration, the generation and rectification dates and the receipt of a rectified declaration.
#pragma once

#include <QString>
#include <QStringView>

namespace paveno::validation {

QString CriticaNomeResponsavel(QStringView nome);
QString CriticaCpfResponsavel(QStringView cpf);
// The declaration of a base year is generated in the following year.
QString CriticaDataGeracao(QStringView data);
QString CriticaDataRetificacao(bool retificacao, QStringView data);
QString CriticaReciboAnterior(QStringView recibo);
// retificando: "1" when the declaration rectifies an earlier one, else "2".
QString CriticaReciboRetificacao(QStringView recibo, QStringView retificando);

}  // namespace paveno::validation
