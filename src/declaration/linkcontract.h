// The contract rules of an employment link: admission, admission type, contractual salary,
// weekly hours, salary type, occupation (CBO), link type with its two limited warnings, and the
// permit ("alvará") for a worker under sixteen.
#pragma once

#include "declaration/linkvalues.h"
#include "validation/referencelookup.h"

namespace paveno::declaration::link {

using validation::ReferenceLookup;

// The admission date: its own critics, the worker's age (0173 blocks on the birth date; 0171 is
// the warning the screen shows last, on leaving only), an admission before the birth (0177) and
// the arrival year (0194).
struct AdmissaoVerdict : VincVerdict {
  QString avisoIdade;  // "0171" or empty
};
AdmissaoVerdict admissao(const store::Record& v, const LinkContext& c);
VincVerdict tipoAdmissao(const ReferenceLookup& ref, const QString& tipo);
// The contractual salary box (9 digits): 0040, 0315, then the salary critic.
struct SalarioVerdict : VincVerdict {
  ValorBox box;
};
SalarioVerdict salario(const QString& texto);
VincVerdict horasSemanais(const QString& horas);
VincVerdict tipoSalario(const ReferenceLookup& ref, const QString& tipo);
// 0230/0231, shown.
VincVerdict salarioContratual(const store::Record& v);
// 3645 is shown; any other code of the CBO critic stops. On leaving, the CBO against the
// education (3501, 3635) stops on the education; the save does not.
VincVerdict cbo(const ReferenceLookup& ref, const QString& cbo);
VincVerdict cboInstrucao(const ReferenceLookup& ref, const store::Record& v);
// The link type's four blocking critics.
VincVerdict vinculo(const ReferenceLookup& ref, const store::Record& v, const LinkContext& c);

// Each of the two link-type warnings (3507 against the activity, 3519 against the legal nature)
// is shown at most three times in a run of the program.
class LimitedWarning {
 public:
  // True when the warning may be shown now (and counts the showing).
  bool allow();

 private:
  int counter_ = 1;
};
struct LinkWarnings {
  LimitedWarning cnae;
  LimitedWarning natureza;
};
// The warnings to show for this link type, counted.
QStringList vinculoAvisos(const store::Record& v, const LinkContext& c, LinkWarnings& warnings);

// The permit check: "0000", "3133" (under sixteen: ask for the permit) or "3531".
QString alvaraIdade(const store::Record& v);

}  // namespace paveno::declaration::link
