/*
 * Paints the start-up picture and a logo in code, with no image files. The splash has white text
 * on teal, and the logo has teal text on a white rounded card; both carry kAnoBase.
 */
#include "app/screens/splash.h"

#include "base/sharedvalues.h"

#include <QPainter>

namespace paveno::app {

namespace {
const QColor kTeal(0, 128, 128);
}

QPixmap splashPicture() {
  QPixmap pixmap(386, 251);
  pixmap.fill(kTeal);
  QPainter p(&pixmap);
  p.setPen(Qt::white);
  QFont big = p.font();
  big.setPointSize(28);
  big.setBold(true);
  p.setFont(big);
  // The title band spans the full width from y 40 to 120, and the version text sits just below it.
  p.drawText(QRect(0, 40, 386, 80), Qt::AlignCenter, QStringLiteral("PAVENO ") + QString::number(kAnoBase));
  QFont small = p.font();
  small.setPointSize(11);
  small.setBold(false);
  p.setFont(small);
  p.drawText(QRect(0, 120, 386, 60), Qt::AlignCenter | Qt::TextWordWrap,
             QStringLiteral("Gerador de Declaração Vetu\nVersão ") + kVersao);
  return pixmap;
}

QPixmap logoPicture(const QSize& size) {
  QPixmap pixmap(size);
  // The transparent fill lets the corners outside the rounded card show what lies behind.
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  p.setBrush(Qt::white);
  p.setPen(Qt::NoPen);
  p.drawRoundedRect(pixmap.rect().adjusted(2, 2, -2, -2), 12, 12);
  p.setPen(kTeal);
  QFont f = p.font();
  // Text size follows the logo: a 64-pixel-high logo gets 12 points, and small logos never go
  // below 8.
  f.setPointSize(qMax(8, size.height() / 5));
  f.setBold(true);
  p.setFont(f);
  p.drawText(pixmap.rect(), Qt::AlignCenter, QStringLiteral("VETU\n") + QString::number(kAnoBase));
  return pixmap;
}

}  // namespace paveno::app
