/*
 * Builds the main window caption from the base year and version, adding a marker in the
 * development environment.
 */
#include "base/sharedvalues.h"

namespace paveno::app {

QString SharedValues::caption() const {
  QString c = QStringLiteral("Paveno") + QString::number(anoBase) +
              QStringLiteral(" - Gerador de Declaração Vetu [Versão: ") + versao + QStringLiteral("] ");
  if (ambiente == kAmbienteDesenvolvimento) c += QStringLiteral(" Desenvolvimento");
  return c;
}

}  // namespace paveno::app
