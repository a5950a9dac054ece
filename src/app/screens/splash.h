// The start-up picture: borderless, centred, teal.
#pragma once

#include <QSplashScreen>

namespace paveno::app {

QPixmap splashPicture();  // 386 x 251
QPixmap logoPicture(const QSize& size);

}  // namespace paveno::app
