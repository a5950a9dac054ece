// Link-type lists: which links are statutory, need a salary, or suit an inscription type.
#include "validation/linktypes.h"

#include "validation/textutil.h"

namespace paveno::validation {

using texto::aparado;
using texto::umDe;

// Each list test passes the type through aparado and asks umDe whether it is one of the fixed
// two-digit codes; any other value, empty text included, gives false.
bool VinculoIsento(QStringView tipo) { return umDe(aparado(tipo), {u"30", u"31", u"35", u"95", u"96", u"97"}); }

bool VinculoExigeSalario(QStringView tipo) {
  return umDe(aparado(tipo),
              {u"10", u"15", u"20", u"25", u"40", u"50", u"55", u"60", u"65", u"70", u"75", u"80", u"90"});
}

// Type 55 is in both this list and the CEI list, while 15, 25, 65 and 75 are only in the CEI list.
bool VinculoDeCnpj(QStringView tipo) {
  return umDe(aparado(tipo), {u"10", u"20", u"30", u"31", u"35", u"40", u"50", u"55", u"60", u"70", u"80", u"90", u"95",
                              u"96", u"97"});
}

bool VinculoDeCei(QStringView tipo) { return umDe(aparado(tipo), {u"15", u"25", u"55", u"65", u"75"}); }

bool VinculoPublico(QStringView tipo) { return umDe(aparado(tipo), {u"30", u"31", u"35", u"96", u"97"}); }

}  // namespace paveno::validation
