// The termination rules of an employment link (cause, date, notice pay, work municipality) and
// the amounts paid on termination with their month counts.
#pragma once

#include "declaration/linkvalues.h"
#include "validation/referencelookup.h"

namespace paveno::declaration::link {

using validation::ReferenceLookup;

// Causes and what they open.
bool causaComAvisoPrevio(const QString& causa);  // "11", "21"
bool causaSemData(const QString& causa);         // empty, "00", "71", "78", "80"
bool causaZeraVerbas(const QString& causa);      // "22", "30", "31", "40", "50"
bool causaSemVerbas(const QString& causa);       // empty, "71", "78", "80"

VincVerdict causa(const ReferenceLookup& ref, const QString& causa, const LinkContext& c);
// The termination date (ddmm; empty counts as "0000") through its four critics.
VincVerdict desligamento(const store::Record& v, const LinkContext& c);
// 3758, shown: a termination in the base year with no amount paid on it.
VincVerdict verbasRescisorias(const store::Record& v);
// The notice pay box: 0040, 0315, then the notice-pay critic.
struct ValorVerdict : VincVerdict {
  ValorBox box;
};
ValorVerdict avisoPrevio(const QString& texto);
// A rescission amount box (8 digits): 3675 without a cause, then 0040, 0315 and the amount critic.
ValorVerdict verba(const QString& causa, const QString& texto, vinc::FieldId campo);
// A month count beside the last three amounts (i: 0 hour bank, 1 adjustment, 2 gratifications).
VincVerdict competencia(int i, const QString& valorTexto, const QString& meses);

// The work municipality: its code judged, its name and state looked up.
struct MunicipioVerdict : VincVerdict {
  QString nome;
  QString uf;
};
MunicipioVerdict municipioTrabalho(const ReferenceLookup& ref, const QString& codigo);

}  // namespace paveno::declaration::link
