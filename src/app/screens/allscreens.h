// Every screen behind the main window's commands, attached in one place: the program's start and
// the tests that walk every screen use the same list, so a screen attached here is walked too.
#pragma once

#include <QString>

namespace paveno::validation {
class ReferenceLookup;
}

namespace paveno::app {

class MainWindow;
class Session;

void attachAllScreens(MainWindow& window, Session& session, const validation::ReferenceLookup& reference,
                      const QString& dataDir);

}  // namespace paveno::app
