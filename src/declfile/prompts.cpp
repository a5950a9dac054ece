// Medium prompts of the writer.
#include "declfile/prompts.h"

namespace paveno::declfile {

QString notReadyText(QChar letter) {
  return QStringLiteral("Disquete com problema ou não há disquete no drive ") + letter + QLatin1Char(':');
}

QString insertDisketteText(int number, QChar letter) {
  return QStringLiteral("Insira o disquete # ") + QString::number(number) + QLatin1Char('\r') +
         QStringLiteral("no drive ") + letter + QLatin1Char(':');
}

// Tests readiness before any prompt, so an already ready medium returns true with no dialog; OK,
// or Cancel with the interruption declined, loops back to test the medium again.
bool waitForReadyMedium(platform::Medium& medium, app::Interaction& ui) {
  while (!medium.ready()) {
    if (ui.showOkCancel(app::DialogKind::Information, notReadyText(medium.letter())) != app::kMrOk &&
        ui.confirmInterruption()) {
      // Cancel alone does not give up: the person must also confirm the interruption.
      return false;
    }
  }
  return true;
}

bool askForDiskette(platform::Medium& medium, app::Interaction& ui, int number) {
  // Prompts at least once even when the medium is already ready, unlike waitForReadyMedium.
  do {
    if (ui.showOkCancel(app::DialogKind::Information, insertDisketteText(number, medium.letter())) != app::kMrOk &&
        ui.confirmInterruption()) {
      return false;
    }
  } while (!medium.ready());
  return true;
}

}  // namespace paveno::declfile
