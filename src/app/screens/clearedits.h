// Empties every edit box of a container and of the containers inside it (wizards that start
// over use it).
#pragma once

class QWidget;

namespace paveno::app {

void limparEdicoes(QWidget* container);

}  // namespace paveno::app
