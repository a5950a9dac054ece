#include "consult/yearfile.h"

namespace paveno::consult {

// The consultation screens are not built yet; callers keep their button disabled meanwhile.
void consultFile(QWidget* parent, const QString& path, const QString& receiptCode) {
  (void)parent;
  (void)path;
  (void)receiptCode;
}

}  // namespace paveno::consult
