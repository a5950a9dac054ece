/*
 * Opens a folder's session, asking for the office server's password and, when the server refuses,
 * letting the person retry, switch to the local file or quit. It also builds the dialog that shows
 * where the declaration lives and joins or leaves the office. askingPassword is the shared retry
 * loop: openSessionAsking and OfficeScreen::join both run their connecting step through it, and
 * openSessionOrChoose wraps openSessionAsking in a second loop over the server-absent question.
 * OfficeScreen sets changed_ after a join or a leave, so refresh keeps telling the person to
 * reopen the program.
 */
#include "app/screens/officescreen.h"

#include "app/session.h"
#include "store/engine.h"
#include "store/office.h"
#include "store/schema.h"

#include <QDir>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace paveno::app {

namespace {

// Number of times the person is asked; with the first silent attempt on an empty password, the
// action runs at most kPasswordTries + 1 times.
constexpr int kPasswordTries = 3;

// Appended to the status line and to the closing messages whenever the folder's setting and the
// connection in use differ.
const char kReopen[] =
    "A mudança vale quando o Paveno for aberto de novo; até lá, as telas abertas continuam na "
    "declaração em que estavam.";

}  // namespace

PasswordPrompt passwordBox(QWidget* parent) {
  // The lambda captures only the parent pointer, so the parent must outlive every call of the
  // prompt; each call builds a fresh modal box.
  return [parent](const QString& conninfo, bool wrongBefore) -> std::optional<QString> {
    QInputDialog box(parent);
    box.setWindowTitle(QStringLiteral("Servidor do Escritório"));
    box.setLabelText((wrongBefore ? QStringLiteral("O servidor recusou a senha. ") : QString()) +
                     QStringLiteral("Senha do servidor do escritório (%1):").arg(conninfo));
    box.setTextEchoMode(QLineEdit::Password);
    box.setOkButtonText(QStringLiteral("&Ok"));
    box.setCancelButtonText(QStringLiteral("&Cancelar"));
    // Cancelling or closing the box gives nullopt, which askingPassword treats as giving up.
    if (box.exec() != QDialog::Accepted) return std::nullopt;
    return box.textValue();
  };
}

namespace {

// Runs the connecting action, again with the password the person types each time the server
// asks for one (kPasswordTries questions at most); rethrows the server's last refusal when the
// person gives up or there is no one to ask.
template <typename Action>
auto askingPassword(const PasswordPrompt& askPassword, const std::function<std::optional<QString>()>& conninfo,
                    Action&& action) {
  // Starts empty so the first attempt runs without a typed password, leaving room for a password
  // file to supply one.
  QString password;
  for (int tries = 0;; ++tries) {
    try {
      return action(password);
    } catch (const store::PasswordNeeded&) {
      // The address is looked up afresh at each refusal; nullopt means there is no server to name
      // in the question.
      const std::optional<QString> where = conninfo();
      // With kPasswordTries 3: tries 0 fails and asks (wrongBefore false), tries 1 and 2 fail and
      // ask again (wrongBefore true), tries 3 fails and rethrows. A missing prompt or address
      // rethrows at once.
      if (tries == kPasswordTries || !askPassword || !where) throw;
      const std::optional<QString> typed = askPassword(*where, tries > 0);
      if (!typed) throw;
      password = *typed;
    }
  }
}

}  // namespace

// The address shown in the prompt is the folder's recorded office, read only when the server asks
// for a password.
std::unique_ptr<Session> openSessionAsking(const QString& dataDir, const PasswordPrompt& askPassword) {
  return askingPassword(
      askPassword, [&] { return store::recordedOffice(dataDir); },
      [&](const QString& password) { return Session::open(dataDir, password); });
}

// The refusal comes first, then a blank line and the explanation of the three buttons that
// serverAbsentBox offers.
QString serverAbsentQuestion(const QString& refusal) {
  return refusal + QStringLiteral(
                       "\n\nO que deseja fazer? \"Tentar de novo\" conecta outra vez ao servidor. \"Usar o arquivo "
                       "local\" desconecta esta pasta do servidor do escritório: o Paveno passa a usar a declaração do "
                       "arquivo local desta estação, que não é a do escritório, e o que for feito nela não chega aos "
                       "outros postos (para voltar ao servidor, use Utilitários › Servidor do Escritório). \"Sair\" "
                       "fecha o Paveno.");
}

ServerAbsentPrompt serverAbsentBox(QWidget* parent) {
  return [parent](const QString& refusal) {
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Servidor do Escritório"), serverAbsentQuestion(refusal),
                    QMessageBox::NoButton, parent);
    QPushButton* again = box.addButton(QStringLiteral("&Tentar de novo"), QMessageBox::AcceptRole);
    QPushButton* local = box.addButton(QStringLiteral("Usar o arquivo &local"), QMessageBox::DestructiveRole);
    QPushButton* quit = box.addButton(QStringLiteral("&Sair"), QMessageBox::RejectRole);
    // Enter retries; Escape or closing the box quits, since anything but the first two buttons
    // falls through to Quit.
    box.setDefaultButton(again);
    box.setEscapeButton(quit);
    box.exec();
    if (box.clickedButton() == again) return ServerAbsentChoice::TryAgain;
    if (box.clickedButton() == local) return ServerAbsentChoice::LocalFile;
    return ServerAbsentChoice::Quit;
  };
}

std::unique_ptr<Session> openSessionOrChoose(const QString& dataDir, const PasswordPrompt& askPassword,
                                             const ServerAbsentPrompt& choose) {
  // Each pass opens once, with its own password questions, and on a server refusal asks what to
  // do; only a successful open or Quit leaves the loop.
  for (;;) {
    QString refusal;
    try {
      return openSessionAsking(dataDir, askPassword);
    } catch (const store::DatabaseError& e) {
      // A folder of its own file that fails is no question of servers: the general handler's.
      if (!store::recordedOffice(dataDir)) throw;
      refusal = e.message();
    } catch (const store::StorageError& e) {
      // A folder with no recorded office lets storage errors through to the general handler as
      // well.
      if (!store::recordedOffice(dataDir)) throw;
      refusal = QStringLiteral("O servidor do escritório recusou a abertura da declaração.\n\nDetalhe técnico: ") +
                QString::fromUtf8(e.what());
    }
    switch (choose(refusal)) {
      case ServerAbsentChoice::TryAgain:
        break;
      case ServerAbsentChoice::LocalFile:
        // The break goes back to the loop, which opens the folder again after forgetOffice has
        // dropped its office.
        store::forgetOffice(dataDir);
        break;
      case ServerAbsentChoice::Quit:
        return nullptr;
    }
  }
}

// askPassword_ starts as a box over this dialog; setPasswordPrompt can replace it before join
// runs.
OfficeScreen::OfficeScreen(QString dataDir, QSqlDatabase inUse, Interaction& ui, QWidget* parent)
    : QDialog(parent),
      dataDir_(std::move(dataDir)),
      inUse_(std::move(inUse)),
      ui_(ui),
      askPassword_(passwordBox(this)) {
  setWindowTitle(QStringLiteral("Servidor do Escritório"));
  auto* layout = new QVBoxLayout(this);
  where_ = new QLabel(this);
  where_->setObjectName(QStringLiteral("lbOnde"));
  where_->setWordWrap(true);
  where_->setTextFormat(Qt::PlainText);
  layout->addWidget(where_);
  seatsTitle_ = new QLabel(QStringLiteral("Postos conectados ao servidor:"), this);
  layout->addWidget(seatsTitle_);
  seats_ = new QListWidget(this);
  seats_->setObjectName(QStringLiteral("lbPostos"));
  layout->addWidget(seats_, 1);

  auto* conninfoLabel = new QLabel(QStringLiteral("Co&nexão do servidor:"), this);
  conninfo_ = new QLineEdit(this);
  conninfo_->setObjectName(QStringLiteral("edConexao"));
  conninfo_->setPlaceholderText(QStringLiteral("host=servidor dbname=paveno user=escritorio"));
  conninfoLabel->setBuddy(conninfo_);
  layout->addWidget(conninfoLabel);
  layout->addWidget(conninfo_);
  auto* note = new QLabel(QStringLiteral("O Paveno não grava senhas: a senha fica no arquivo de senhas do PostgreSQL "
                                         "(~/.pgpass) ou num arquivo de serviço, ou é pedida ao abrir o Paveno."),
                          this);
  note->setWordWrap(true);
  layout->addWidget(note);
  // Takes the room of the seat list when the list is hidden, so the rest stays together at the top.
  layout->addStretch(0);
  // filler_ is the layout index of the stretch added just above; refresh changes its factor.
  filler_ = layout->count() - 1;

  auto* buttons = new QHBoxLayout;
  connect_ = new QPushButton(QStringLiteral("C&onectar"), this);
  disconnect_ = new QPushButton(QStringLiteral("&Desconectar"), this);
  auto* close = new QPushButton(QStringLiteral("&Fechar"), this);
  buttons->addStretch(1);
  buttons->addWidget(connect_);
  buttons->addWidget(disconnect_);
  buttons->addWidget(close);
  layout->addLayout(buttons);
  connect(connect_, &QPushButton::clicked, this, &OfficeScreen::join);
  connect(disconnect_, &QPushButton::clicked, this, &OfficeScreen::leave);
  connect(close, &QPushButton::clicked, this, &QDialog::reject);
  // Enter in the connection box connects (the dialog's default button); on a button, Enter
  // presses that button.
  connect_->setDefault(true);
  resize(560, 380);
  // refresh must run after every widget exists, since it fills the label and list and toggles
  // their visibility.
  refresh();
  conninfo_->setFocus();
}

void OfficeScreen::refresh() {
  // If the folder's setting cannot be read, the error is shown and recorded stays empty, so the
  // screen reads as local and Disconnect is disabled.
  std::optional<QString> recorded;
  try {
    recorded = store::recordedOffice(dataDir_);
  } catch (const store::DatabaseError& e) {
    ui_.show(DialogKind::Error, e.message());
  }
  // Whether this run's own connection is the server's; an invalid or closed connection counts as
  // not on the server.
  const bool onServer = inUse_.isValid() && inUse_.isOpen() && store::engineOf(inUse_) == store::Engine::Server;
  QString text = recorded ? QStringLiteral("A declaração desta pasta (%1) está no servidor do escritório (%2).")
                                .arg(QDir::toNativeSeparators(dataDir_), *recorded)
                          : QStringLiteral("A declaração desta pasta (%1) está no seu arquivo local.")
                                .arg(QDir::toNativeSeparators(dataDir_));
  // Example: joining in this run records an office while inUse_ is still the local file, so the
  // two differ and the reopen note is added. changed_ keeps the note when they agree again, as
  // after joining and then leaving.
  if (bool(recorded) != onServer || changed_) text += QLatin1Char(' ') + QString::fromUtf8(kReopen);
  where_->setText(text);
  seats_->clear();
  if (onServer) {
    try {
      // Each seat line holds its name and its start time in local time, then the client when known
      // and a mark for this seat.
      for (const store::ConnectedSeat& s : store::connectedSeats(inUse_)) {
        QString line =
            s.seat + QStringLiteral(" desde ") + s.since.toLocalTime().toString(QStringLiteral("dd/MM/yyyy HH:mm"));
        if (!s.client.isEmpty()) line += QStringLiteral(" (") + s.client + QLatin1Char(')');
        if (s.self) line += QStringLiteral(" (este posto)");
        seats_->addItem(line);
      }
    } catch (const store::StorageError& e) {
      // A failed query shows as a single list entry instead of a dialog.
      seats_->addItem(QStringLiteral("Não foi possível consultar os postos: ") + QString::fromUtf8(e.what()));
    }
  }
  seatsTitle_->setVisible(onServer);
  seats_->setVisible(onServer);
  // With the list hidden, the filler takes the spare height (factor 1); with it shown, the list's
  // own factor of 1 does.
  static_cast<QBoxLayout*>(layout())->setStretch(filler_, onServer ? 0 : 1);
  // Disconnect needs a recorded office, whatever the connection in use.
  disconnect_->setEnabled(bool(recorded));
}

void OfficeScreen::join() {
  // Surrounding spaces are dropped; an empty string stops here before any question.
  const QString conninfo = conninfo_->text().trimmed();
  if (conninfo.isEmpty()) {
    ui_.show(DialogKind::Error, QStringLiteral("Informe a conexão do servidor do escritório, por exemplo "
                                               "\"host=servidor dbname=paveno user=escritorio\"."));
    conninfo_->setFocus();
    return;
  }
  if (!ui_.ask(QStringLiteral("A pasta passará a usar a declaração do servidor do escritório. A declaração do "
                              "arquivo local não é copiada para o servidor: para levá-la, grave uma cópia de "
                              "segurança antes e restaure-a depois de conectar. Deseja conectar?"))) {
    conninfo_->setFocus();
    return;
  }
  try {
    // The address lambda always yields the typed string, so the password box names it and the
    // retry loop never stops for want of an address.
    askingPassword(
        askPassword_, [&] { return std::optional<QString>(conninfo); },
        [&](const QString& password) { store::joinOffice(dataDir_, conninfo, password); });
  } catch (const store::DatabaseError& e) {  // also the password refused to the end
    ui_.show(DialogKind::Error, e.message());
    conninfo_->setFocus();
    return;
  } catch (const store::StorageError& e) {
    ui_.show(DialogKind::Error, QStringLiteral("O servidor do escritório recusou a preparação das tabelas: ") +
                                    QString::fromUtf8(e.what()));
    conninfo_->setFocus();
    return;
  }
  // Reached only when joinOffice returned; every failure above returns with the field refocused
  // and changed_ untouched.
  changed_ = true;
  conninfo_->clear();
  refresh();
  ui_.show(DialogKind::Information, QStringLiteral("A pasta passa a usar a declaração do servidor do escritório. ") +
                                        QString::fromUtf8(kReopen));
}

void OfficeScreen::leave() {
  // A no leaves the setting and changed_ as they were.
  if (!ui_.ask(QStringLiteral("A pasta voltará a usar a declaração do seu arquivo local; a do servidor do escritório "
                              "não será alterada. Deseja desconectar?")))
    return;
  try {
    store::forgetOffice(dataDir_);
  } catch (const store::DatabaseError& e) {
    ui_.show(DialogKind::Error, e.message());
    return;
  }
  // Set only after forgetOffice returned, so a failed disconnect leaves no reopen note.
  changed_ = true;
  refresh();
  ui_.show(DialogKind::Information,
           QStringLiteral("A pasta volta a usar a declaração do seu arquivo local. ") + QString::fromUtf8(kReopen));
}

}  // namespace paveno::app
