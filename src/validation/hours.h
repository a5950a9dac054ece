// Critics of the monthly overtime hours of an employment link (HoTrabalhadas..., 3 digits).
#pragma once

#include <QString>
#include <QStringView>

namespace paveno::validation {

QString CriticaHorasMes(QStringView horas);
QString CriticaHorasExcessivas(QStringView horas);
QString CriticaHorasSemRemuneracao(QStringView horas, QStringView valor);
// valor and horas as numbers (0 when empty or not numeric); mes 1..12; anoEncerramento the year
// of the establishment's closing date (empty or zeros when it did not close); admissaoMesAno
// mmyyyy; mesDesligamento 0 when the worker was not dismissed.
QString CriticaHorasCompetencia(qint64 valor, qint64 horas, int mes, QStringView anoEncerramento,
                                QStringView admissaoMesAno, int mesDesligamento);

}  // namespace paveno::validation
