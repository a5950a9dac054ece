// The writer's questions to the person about the medium. Each returns false when the person
// gives up.
#pragma once

#include "base/interaction.h"
#include "platform/medium.h"

#include <QString>

namespace paveno::declfile {

QString notReadyText(QChar letter);                    // "Disquete com problema ou não há disquete no drive A:"
QString insertDisketteText(int number, QChar letter);  // "Insira o disquete # 2\rno drive A:"

// While the medium is not ready, shows the not-ready prompt (OK and Cancel); Cancel followed by
// Yes to "Deseja interromper?" gives up.
bool waitForReadyMedium(platform::Medium& medium, app::Interaction& ui);

// Shows "Insira o disquete # n" (OK and Cancel) until the medium is ready; Cancel followed by
// Yes to "Deseja interromper?" gives up.
bool askForDiskette(platform::Medium& medium, app::Interaction& ui, int number);

}  // namespace paveno::declfile
