// The main window: menu bar, tool bar, the declaration-dependent commands and the first
// activation's useful-information box.
#pragma once

#include "base/sharedvalues.h"

#include <QHash>
#include <QMainWindow>
#include <QSqlDatabase>

#include <functional>

class QAction;
class QLabel;
class QMenu;
class QToolBar;

namespace paveno::app {

class MainWindow : public QMainWindow {
  Q_OBJECT
 public:
  // `values` are the run's, which the start-up filled; the screens attached to the window read
  // them through values().
  explicit MainWindow(QSqlDatabase db, SharedValues values = {}, QWidget* parent = nullptr);

  // The run's values, with the declaration state of the last ControlaBotoes.
  const SharedValues& values() const { return values_; }

  // Refreshes the commands that need a declaration of the base year (or the next year).
  void ControlaBotoes();

  // The screen behind a command; a command without one stays disabled whatever the data says.
  void setOpener(const QString& command, std::function<void()> opener);

  // An entry added by the screens it opens, at the end of the menu named `menu` (a menu's object
  // name: kMenuLayout…), so that a screen and its entry are declared in one place.
  QAction* addEntry(const QString& menu, const QString& name, const QString& caption, int helpContext,
                    const QString& hint = {});

  QAction* command(const QString& name) const { return commands_.value(name); }
  QStringList commandNames() const { return order_; }
  QToolBar* toolBar() const { return toolBar_; }
  // The commands that ControlaBotoes switches.
  static QStringList declarationCommands();

  // Shown at the first activation unless switched off; the box's opener is replaceable so
  // tests can see that it would have been shown.
  std::function<void(bool okAtOnce)> showUsefulInfo;

 protected:
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  QAction* addCommand(QMenu* menu, const QString& name, const QString& caption, int helpContext,
                      const QString& hint = {});
  void buildMenus();
  void buildToolBar();
  void firstActivation();
  void runCommand(const QString& name);

  QSqlDatabase db_;
  SharedValues values_;
  bool firstActivationPending_ = true;
  QHash<QString, QAction*> commands_;
  QHash<QString, std::function<void()>> openers_;
  QStringList order_;
  QToolBar* toolBar_ = nullptr;
  QLabel* link_ = nullptr;
};

}  // namespace paveno::app
