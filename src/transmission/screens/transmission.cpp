#include "transmission/screens/transmission.h"

#include "app/screens/qtinteraction.h"
#include "app/sharedvalues.h"

#include <QFileInfo>

namespace paveno::transmission {

// Until the hand-over is built, only the missing-program warning.
void offerHandOver(QWidget* parent, const QString& file, int filesWritten) {
  (void)file;
  (void)filesWritten;
  const app::SharedValues& v = app::shared();
  if (QFileInfo::exists(v.programaTransmissao)) return;
  const QString ano = QString::number(v.anoBase);
  const QString lfcr = QStringLiteral("\n\r");
  app::QtInteraction ui(parent);
  ui.show(app::DialogKind::Warning,
          QStringLiteral("A transmissão da declaração via internet é feita com a utilização") + lfcr +
              QStringLiteral("do programa VetuNet") + ano + QStringLiteral(", não encontrado nesse computador.") +
              lfcr + QStringLiteral("Faça a cópia do programa(download) e instale em seu computador.") + lfcr + lfcr +
              QStringLiteral("Ao enviar a declaração, o protocolo de entrega será automaticamente") + lfcr +
              QStringLiteral("gravado no disco rígido ou disquete."));
}

void openTransmissionScreen(QWidget* parent, ScreenMode mode) {
  (void)parent;
  (void)mode;
}

}  // namespace paveno::transmission
