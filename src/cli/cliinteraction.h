// How every paveno-cli command answers the program with no one to ask: messages go to the error
// stream, questions are answered by a policy fixed when the command starts, never by their text.
#pragma once

#include "base/interaction.h"

#include <QTextStream>

#include <atomic>

namespace paveno::cli {

struct Answers {
  // The answer to the program's questions (overwrite a file, go on after a warning...).
  bool questions = false;
  // The answer to the question that follows a Cancel (of a prompt this interaction cancelled, or
  // a press it reported): yes, so that a command never loops on a prompt it cannot satisfy.
  bool interruption = true;
};

class CliInteraction : public app::Interaction {
 public:
  explicit CliInteraction(QTextStream& err, Answers answers = {}) : err_(err), answers_(answers) {}

  // Messages are printed; confirmations are answered by the policy and not printed (the command
  // reports a refusal in its own words, see refusedQuestion).
  QString show(app::DialogKind kind, const QString& text) override;
  // A prompt such as "insert the diskette" is printed and cancelled: nothing can be inserted.
  QString showOkCancel(app::DialogKind kind, const QString& text) override;
  void progress(qint64, qint64) override {}
  bool cancelPressed() override;
  // Asked only after a Cancel or an interruption request (app::interruptionRequested): answered
  // by the policy, yes by default.
  bool confirmInterruption() override;

  // Presses Cancel: the running operation learns it at its next look. Safe from a signal handler.
  void requestCancel() { cancelRequested_.store(true); }

  // The last question answered No (other than an interruption question), in one line.
  const QString& refusedQuestion() const { return refusedQuestion_; }

  // The text on one line: the program's texts break lines with a carriage return.
  static QString oneLine(QString text);

 private:
  QTextStream& err_;
  Answers answers_;
  bool afterCancel_ = false;  // the next question is the interruption question
  std::atomic<bool> cancelRequested_{false};
  QString refusedQuestion_;
};

}  // namespace paveno::cli
