#include "consult/yearfile.h"

#include "consult/consultscreens.h"

#include <QLineEdit>

namespace paveno::consult {

void consultFile(const ui::FileScreenServices& services, QWidget* parent, const QString& path,
                 const QString& receiptCode) {
  FileChoiceScreen screen(services, parent);
  screen.pathEdit()->setText(path);
  screen.show();
  screen.openFile(path, receiptCode);
  // A file with a structural fault leaves the file choice open on its fault panel.
  if (screen.faultPanel()->isVisibleTo(&screen)) services.withDefaults().exec(screen);
}

}  // namespace paveno::consult
