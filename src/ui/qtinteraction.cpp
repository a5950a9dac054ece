#include "ui/qtinteraction.h"

#include "base/sharedvalues.h"

#include <QApplication>
#include <QEventLoop>
#include <QMessageBox>
#include <QRegularExpression>
#include <QTimer>

namespace paveno::app {

QtInteraction::QtInteraction(QWidget* parent) : QObject(parent), parent_(parent) { sinceEvents_.start(); }

namespace {

bool openedFrom(const QWidget* window, const QWidget* opener) {
  for (const QWidget* w = window->parentWidget(); w; w = w->parentWidget()) {
    if (w->window() == opener) return true;
  }
  return false;
}

// The program's texts break their lines as written for the old dialogs, "\n\r" or "\r\n", and
// a box would break twice at each; every kind of break becomes one.
QString lines(const QString& text) {
  static const QRegularExpression breaks(QStringLiteral("\r\n|\n\r|\r|\n"));
  QString t = text;
  return t.replace(breaks, QStringLiteral("\n"));
}

}  // namespace

QWidget* QtInteraction::owner() const {
  // A modal window blocks every other one, so what is said now is about it (a step of a wizard
  // that has just come up, before the window manager made it active); only a window it opened
  // itself may be where the person works. A message over any other window would come up beside
  // the one in use, or over none once that closes, and the keyboard would go nowhere after it.
  QWidget* active = QApplication::activeWindow();
  QWidget* modal = QApplication::activeModalWidget();
  if (modal && modal->isVisible()) return active && active->isVisible() && openedFrom(active, modal) ? active : modal;
  if (parent_) return parent_->window();
  return active;
}

QString QtInteraction::show(DialogKind kind, const QString& text) {
  QWidget* owner = this->owner();
  const QString title = QStringLiteral("Paveno") + QString::number(kAnoBase);
  switch (kind) {
    case DialogKind::Confirmation:
      return showQuestion(title, text, false);
    case DialogKind::Warning:
      QMessageBox::warning(owner, title, lines(text));
      break;
    case DialogKind::Information:
      QMessageBox::information(owner, title, lines(text));
      break;
    case DialogKind::Error:
      QMessageBox::critical(owner, title, lines(text));
      break;
  }
  return kMrOk;
}

QString QtInteraction::showOkCancel(DialogKind kind, const QString& text) {
  QWidget* owner = this->owner();
  const QString title = QStringLiteral("Paveno") + QString::number(kAnoBase);
  const QMessageBox::Icon icon = kind == DialogKind::Error     ? QMessageBox::Critical
                                 : kind == DialogKind::Warning ? QMessageBox::Warning
                                                               : QMessageBox::Information;
  QMessageBox box(icon, title, lines(text), QMessageBox::Ok | QMessageBox::Cancel, owner);
  box.setDefaultButton(QMessageBox::Ok);
  return box.exec() == QMessageBox::Ok ? kMrOk : kMrCancel;
}

QString QtInteraction::showQuestion(const QString& title, const QString& text, bool noIsDefault) {
  QWidget* owner = this->owner();
  return QMessageBox::question(owner, title.isEmpty() ? QStringLiteral("Paveno") + QString::number(kAnoBase) : title,
                               lines(text), QMessageBox::Yes | QMessageBox::No,
                               noIsDefault ? QMessageBox::No : QMessageBox::Yes) == QMessageBox::Yes
             ? kMrYes
             : kMrNo;
}

void QtInteraction::progress(qint64 position, qint64 total) {
  // Repainting and event handling at every record would cost more than the work itself.
  if (sinceEvents_.elapsed() < 50 && position != total) return;
  sinceEvents_.restart();
  QApplication::processEvents();
}

bool QtInteraction::cancelPressed() {
  const bool pressed = cancel_;
  cancel_ = false;
  return pressed;
}

}  // namespace paveno::app

namespace paveno::app {

bool QtInteraction::pause(const QString& text, int milliseconds) {
  if (!waiting_) {
    // A busy bar and Cancelar (Escape too): the person sees the seat waiting and may stop it.
    waiting_ = std::make_unique<QProgressDialog>(QString(), QStringLiteral("&Cancelar"), 0, 0, owner());
    waiting_->setWindowTitle(QStringLiteral("Paveno") + QString::number(kAnoBase));
    waiting_->setWindowModality(Qt::ApplicationModal);
    waiting_->setAutoReset(false);
    waiting_->setAutoClose(false);
    waiting_->setMinimumDuration(0);
  }
  waiting_->setLabelText(lines(text));
  waiting_->show();
  if (waiting_->wasCanceled()) return false;
  QEventLoop loop;
  QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
  connect(waiting_.get(), &QProgressDialog::canceled, &loop, &QEventLoop::quit);
  loop.exec();
  return !waiting_->wasCanceled();
}

void QtInteraction::pauseEnded() { waiting_.reset(); }

}  // namespace paveno::app
