#include "cli/cliinteraction.h"

#include "base/format.h"

namespace paveno::cli {

QString CliInteraction::oneLine(QString text) {
  // The catalogue breaks its texts with CR or LF, which read as a blank on one line; any other
  // control character (from a name in the tables) is shown escaped.
  text.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
  return app::escapeControls(text);
}

QString CliInteraction::show(app::DialogKind kind, const QString& text) {
  if (kind != app::DialogKind::Confirmation) {
    err_ << "paveno-cli: " << oneLine(text) << '\n';
    return app::kMrOk;
  }
  if (afterCancel_) {
    afterCancel_ = false;
    return answers_.interruption ? app::kMrYes : app::kMrNo;
  }
  if (answers_.questions) return app::kMrYes;
  refusedQuestion_ = oneLine(text).trimmed();
  return app::kMrNo;
}

QString CliInteraction::showOkCancel(app::DialogKind, const QString& text) {
  err_ << "paveno-cli: " << oneLine(text) << '\n';
  afterCancel_ = true;
  return app::kMrCancel;
}

bool CliInteraction::confirmInterruption() {
  afterCancel_ = false;
  return answers_.interruption;
}

bool CliInteraction::cancelPressed() {
  if (!cancelRequested_.exchange(false)) return false;
  afterCancel_ = true;
  return true;
}

}  // namespace paveno::cli
