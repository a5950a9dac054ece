// The pay rules of an employment link on leaving a box: each monthly amount (against the minimum
// wage, the month before, the admission, the termination, the apprentice rules and the
// contractual salary), the overtime of each month, the thirteenth salary's months and amounts,
// and what December checks of the whole year.
#pragma once

#include "declaration/linkvalues.h"

#include <QStringList>

namespace paveno::declaration::link {

// Month m (0..11) on leaving its box: texto is the box and anterior the previous month's box
// (January's own for January). A refusal stops; the shown codes come first.
struct MesVerdict : VincVerdict {
  QStringList mostrados;  // 0312, 0313, 0314, 0311: shown, never stopping
  ValorBox box;
  bool perguntaSalario = false;  // 3728: the pay is below the contractual salary, ask
};
MesVerdict mes(const store::Record& v, int m, const QString& texto, const QString& anterior, const LinkContext& c);
QString perguntaSalario();
// Leaving December: 3679 (a month of admission without pay, no termination and no leave;
// focus on December's overtime) or 1060 (no pay in the year, shown).
VincVerdict dezembro(const store::Record& v);

// Overtime of month m (an empty box counts as "000"): 3698 asks 3699 (No stops on the box).
struct HorasVerdict : VincVerdict {
  bool excessivas = false;
};
HorasVerdict horas(const store::Record& v, int m, const LinkContext& c);

// The thirteenth salary. Months: "advance" (final false) or "final". The termination checks
// (0321) are made only on leaving.
VincVerdict mes13(const store::Record& v, bool final, const LinkContext& c, bool saindo);
// Amounts (9 digits): 0040, 0315, then the parcel critics; 0332 is shown on leaving only.
struct Valor13Verdict : VincVerdict {
  ValorBox box;
};
Valor13Verdict valor13(const store::Record& v, bool final, const QString& texto, bool saindo);
// 1061, shown: no thirteenth salary at all.
VincVerdict sem13(const store::Record& v);

}  // namespace paveno::declaration::link
