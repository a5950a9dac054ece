// Critics of the thirteenth salary of an employment link: the advance and the final parcel,
// each a month ("01".."12", "99" for a single final payment) and an amount in centavos.
#pragma once

#include <QString>
#include <QStringView>

namespace paveno::validation {

QString CriticaMesAdiantamento13(QStringView mes);
QString CriticaValorAdiantamento13(QStringView valor);
QString CriticaMesParcelaFinal13(QStringView mes);
QString CriticaValorParcelaFinal13(QStringView valor);
QString CriticaAdiantamento13(QStringView mes, QStringView valor);
QString CriticaParcelaFinal13(QStringView mes, QStringView valor);
QString CriticaMesesParcelas13(QStringView mesAdiantamento, QStringView mesFinal);
QString CriticaMes13Admissao(QStringView mes, QStringView admissao, QStringView anoReferencia);
QString CriticaMesFinal13Admissao(QStringView mes, QStringView admissao, QStringView anoReferencia);
QString CriticaMesAdiantamentoDesligamento(QStringView mes, QStringView desligamento);
QString CriticaMesFinalDesligamento(QStringView mes, QStringView desligamento);

}  // namespace paveno::validation
