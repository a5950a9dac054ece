// "Servidor do Escritório": where this folder's declaration lives (its own file or the office's
// PostgreSQL server), the seats connected to the server, and the way in and out: joining the
// office with a connection string, going back to the folder's own file. The work is the store's
// (store/office.h); the change takes effect when the program is opened again, since every screen
// holds the declaration it was opened on.
#pragma once

#include "base/interaction.h"

#include <QDialog>
#include <QSqlDatabase>
#include <QString>

#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace paveno::app {

// Asks the person for the server's password (wrongBefore: the last one was refused); nothing
// when the person cancels. The default is a password box over the given window.
using PasswordPrompt = std::function<std::optional<QString>(const QString& conninfo, bool wrongBefore)>;
PasswordPrompt passwordBox(QWidget* parent);

class OfficeScreen : public QDialog {
  Q_OBJECT
 public:
  // inUse: the declaration connection of this run, which gives the seats when it is the server's.
  OfficeScreen(QString dataDir, QSqlDatabase inUse, Interaction& ui, QWidget* parent = nullptr);

  void setPasswordPrompt(PasswordPrompt prompt) { askPassword_ = std::move(prompt); }
  // True once the folder joined or left the office here: the program should be opened again.
  bool changed() const { return changed_; }

  QLabel* whereLabel() const { return where_; }
  QListWidget* seatList() const { return seats_; }
  QLineEdit* conninfoEdit() const { return conninfo_; }
  QPushButton* connectButton() const { return connect_; }
  QPushButton* disconnectButton() const { return disconnect_; }

 private:
  void refresh();
  void join();
  void leave();

  QString dataDir_;
  QSqlDatabase inUse_;
  Interaction& ui_;
  PasswordPrompt askPassword_;
  bool changed_ = false;
  int filler_ = -1;
  QLabel* where_ = nullptr;
  QLabel* seatsTitle_ = nullptr;
  QListWidget* seats_ = nullptr;
  QLineEdit* conninfo_ = nullptr;
  QPushButton* connect_ = nullptr;
  QPushButton* disconnect_ = nullptr;
};

// Opens the folder's session, asking for the office server's password when the server wants one
// that the user's password file does not give (three tries). Throws what Session::open throws;
// store::PasswordNeeded when the person gave up.
class Session;
std::unique_ptr<Session> openSessionAsking(const QString& dataDir, const PasswordPrompt& askPassword);

// What the person chooses when the folder's office server cannot be reached at start-up (or the
// password was not given): try again, work on this seat's own file (the folder leaves the office,
// as "office disconnect" does), or quit.
enum class ServerAbsentChoice { TryAgain, LocalFile, Quit };
using ServerAbsentPrompt = std::function<ServerAbsentChoice(const QString& refusal)>;
ServerAbsentPrompt serverAbsentBox(QWidget* parent);
// The words of that question, after the server's refusal.
QString serverAbsentQuestion(const QString& refusal);

// Opens the folder's session as openSessionAsking does; when the office server refuses, the
// person chooses. Nothing when the person chose to quit.
std::unique_ptr<Session> openSessionOrChoose(const QString& dataDir, const PasswordPrompt& askPassword,
                                             const ServerAbsentPrompt& choose);

}  // namespace paveno::app
