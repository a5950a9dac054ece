/*
 * Moves stored values into form boxes and back: amounts through the declaration's conversions,
 * digit fields trimmed and masked once complete.
 */
#include "entry/form/binding.h"

#include "declaration/establishmentvalues.h"
#include "validation/checkdigits.h"

namespace paveno::entry::form {

QString amountShown(const QString& stored) { return declaration::amountForBox(stored); }

QString amountStored(const QString& shown, int width) { return declaration::storedAmount(shown, width); }

void showDigits(MaskedEdit* edit, const QString& stored, const QString& pattern, bool zerosShown) {
  const QString v = stored.trimmed();
  edit->setDigits(!zerosShown && validation::SoZeros(v) ? QString() : v);
  // Masks only a complete value, one digit per '9' in the pattern; a shorter value stays bare
  // digits.
  if (!pattern.isEmpty() && edit->digits().size() == pattern.count(u'9')) edit->showMasked(pattern);
}

}  // namespace paveno::entry::form
