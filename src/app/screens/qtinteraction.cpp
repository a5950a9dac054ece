/*
 * Shows the program's message boxes and paces long work. Every box is titled with the program name
 * and kAnoBase and owned by the given parent or, without one, the active window. progress repaints
 * and runs the event loop at most every 50 ms, and cancelPressed reports the cancel flag once.
 */
#include "app/screens/qtinteraction.h"

#include "app/sharedvalues.h"

#include <QApplication>
#include <QMessageBox>

namespace paveno::app {

// The timer starts at construction, so a progress call within the first 50 ms is skipped unless it
// is the last.
QtInteraction::QtInteraction(QWidget* parent) : QObject(parent), parent_(parent) { sinceEvents_.start(); }

QString QtInteraction::show(DialogKind kind, const QString& text) {
  QWidget* owner = parent_ ? parent_ : QApplication::activeWindow();
  const QString title = QStringLiteral("Paveno") + QString::number(kAnoBase);
  switch (kind) {
    case DialogKind::Confirmation:
      // Confirmation is a yes/no question with Yes as the default, and it returns the yes/no code
      // instead of kMrOk.
      return showQuestion(title, text, false);
    case DialogKind::Warning:
      QMessageBox::warning(owner, title, text);
      break;
    case DialogKind::Information:
      QMessageBox::information(owner, title, text);
      break;
    case DialogKind::Error:
      QMessageBox::critical(owner, title, text);
      break;
  }
  return kMrOk;
}

QString QtInteraction::showOkCancel(DialogKind kind, const QString& text) {
  QWidget* owner = parent_ ? parent_ : QApplication::activeWindow();
  const QString title = QStringLiteral("Paveno") + QString::number(kAnoBase);
  const QMessageBox::Icon icon = kind == DialogKind::Error     ? QMessageBox::Critical
                                 : kind == DialogKind::Warning ? QMessageBox::Warning
                                                               : QMessageBox::Information;
  QMessageBox box(icon, title, text, QMessageBox::Ok | QMessageBox::Cancel, owner);
  box.setDefaultButton(QMessageBox::Ok);
  // Escape or closing the box counts as Cancel.
  return box.exec() == QMessageBox::Ok ? kMrOk : kMrCancel;
}

QString QtInteraction::showQuestion(const QString& title, const QString& text, bool noIsDefault) {
  QWidget* owner = parent_ ? parent_ : QApplication::activeWindow();
  return QMessageBox::question(owner, title, text, QMessageBox::Yes | QMessageBox::No,
                               noIsDefault ? QMessageBox::No : QMessageBox::Yes) == QMessageBox::Yes
             ? kMrYes
             : kMrNo;
}

void QtInteraction::progress(qint64 position, qint64 total) {
  // Repainting and event handling at every record would cost more than the work itself.
  if (sinceEvents_.elapsed() < 50 && position != total) return;
  sinceEvents_.restart();
  if (bar_) {
    // Large totals are scaled into the bar's int range.
    const qint64 scale = total > 1000000 ? total / 1000000 + 1 : 1;
    bar_->setRange(0, int(total / scale));
    bar_->setValue(int(position / scale));
  }
  // Without a bar, only the event loop runs.
  QApplication::processEvents();
}

bool QtInteraction::cancelPressed() {
  const bool pressed = cancel_;
  // Reading clears the flag, so each press is reported once.
  cancel_ = false;
  return pressed;
}

}  // namespace paveno::app
