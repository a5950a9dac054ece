// Critics of an employment link's monthly pay, and the minimum wage of the base year that
// several critic families measure amounts against.
#pragma once

#include <QString>
#include <QStringView>

namespace paveno::validation {

// Minimum wage of the base year in centavos for month 1..12; 0 for any other month.
qint64 SalarioMinimo(int mes);
// The amount (centavos, read as an integer) is below the month's minimum wage.
bool AbaixoDoMinimo(QStringView valor, int mes);
// The amount is at least 150 minimum wages of the month.
bool AcimaDoTeto(QStringView valor, int mes);

}  // namespace paveno::validation
