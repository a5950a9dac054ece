// The desktop side of the Interaction seam: message boxes, a throttled progress bar and the
// Cancel button of the running operation.
#pragma once

#include "base/interaction.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QProgressBar>
#include <QProgressDialog>

#include <memory>

namespace paveno::app {

class QtInteraction : public QObject, public Interaction {
  Q_OBJECT
 public:
  // Messages come up over the modal window on top, else over parent (or the active window).
  explicit QtInteraction(QWidget* parent = nullptr);
  QString show(DialogKind kind, const QString& text) override;
  QString showOkCancel(DialogKind kind, const QString& text) override;
  QString showQuestion(const QString& title, const QString& text, bool noIsDefault) override;
  void progress(qint64 position, qint64 total) override;
  bool cancelPressed() override;
  bool pause(const QString& text, int milliseconds) override;
  void pauseEnded() override;

 public slots:
  void requestCancel() { cancel_ = true; }

 private:
  // The window a message comes up over.
  QWidget* owner() const;
  QWidget* parent_;
  QElapsedTimer sinceEvents_;
  bool cancel_ = false;
  std::unique_ptr<QProgressDialog> waiting_;  // the pauses' window, kept from one to the next
};

}  // namespace paveno::app
