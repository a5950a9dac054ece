/*
 * Holds the free helpers the form bindings use: amount and number texts are converted by the
 * declaration module, fitToField sizes a box from its font, and showDigits loads a MaskedEdit.
 */
#include "ui/binding.h"

#include "declaration/establishmentvalues.h"
#include "declaration/responsiblechecks.h"
#include "validation/checkdigits.h"

#include <QFontMetrics>

namespace paveno::ui {

QString amountShown(const QString& stored) { return declaration::amountForBox(stored); }

QString amountStored(const QString& shown, int width) { return declaration::storedAmount(shown, width); }

void fitToField(QLineEdit* edit, int characters, bool digits) {
  const QFontMetrics metrics(edit->font());
  // Measured as at least two characters, so a one-character field still gets a usable box.
  const int text =
      metrics.horizontalAdvance(QString(qMax(characters, 2), digits ? QLatin1Char('0') : QLatin1Char('N')));
  // The frame and the inner margins of the box, and room for the cursor.
  edit->setMaximumWidth(text + 2 * metrics.averageCharWidth() + 12);
}

QString numberShown(const QString& stored) { return declaration::numeroParaExibicao(stored); }

void showDigits(MaskedEdit* edit, const QString& stored, const QString& pattern, bool zerosShown) {
  const QString v = stored.trimmed();
  edit->setDigits(!zerosShown && validation::SoZeros(v) ? QString() : v);
  // Masked only when complete: "12345678" has as many digits as "99999-999" has nines and shows
  // masked, while "1234" stays bare.
  if (!pattern.isEmpty() && edit->digits().size() == pattern.count(u'9')) edit->showMasked(pattern);
}

}  // namespace paveno::ui
