// Monthly-pay critics and the minimum wage of the base year. A build for another base year
// replaces the monthly wages below.
#include "validation/pay.h"

#include "validation/textutil.h"

namespace paveno::validation {

namespace {

// The minimum wage rose in March of the base year.
constexpr qint64 kSalarioMinimo[12] = {38000, 38000, 41500, 41500, 41500, 41500,
                                       41500, 41500, 41500, 41500, 41500, 41500};
constexpr qint64 kTetoEmSalarios = 150;

}  // namespace

qint64 SalarioMinimo(int mes) { return mes >= 1 && mes <= 12 ? kSalarioMinimo[mes - 1] : 0; }

bool AbaixoDoMinimo(QStringView valor, int mes) {
  return texto::numeroOuZero(valor) < SalarioMinimo(mes);
}

bool AcimaDoTeto(QStringView valor, int mes) {
  const qint64 minimo = SalarioMinimo(mes);
  return minimo > 0 && texto::numeroOuZero(valor) >= kTetoEmSalarios * minimo;
}

}  // namespace paveno::validation
