// Runs a test program on Qt's offscreen platform with the screens it names (the plugin's JSON list
// of screens, sizes and resolutions), so that placement and fit are judged on known screen sizes.
#pragma once

#include <QApplication>
#include <QDir>
#include <QTemporaryFile>

#include <functional>

namespace paveno::test {

inline int runOnScreens(int argc, char** argv, const char* screens, const std::function<int(QApplication&)>& run) {
  QTemporaryFile config(QDir::tempPath() + QStringLiteral("/paveno-screens-XXXXXX.json"));
  if (!config.open()) return 1;
  config.write(screens);
  config.flush();
  qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(config.fileName()));
  QApplication application(argc, argv);
  return run(application);
}

}  // namespace paveno::test
