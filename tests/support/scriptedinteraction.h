// An Interaction that records what the core showed and answers from a script, so no modal
// dialog ever blocks a test.
#pragma once

#include "base/cancel.h"
#include "base/interaction.h"

#include <QList>
#include <QPair>
#include <QStringList>

#include <functional>

namespace paveno::test {

class ScriptedInteraction : public app::Interaction {
 public:
  QList<QPair<app::DialogKind, QString>> shown;
  // Answers to confirmations ("mrYes"/"mrNo") and to OK/Cancel prompts ("mrOk"/"mrCancel"), in
  // the order they are asked; when exhausted a confirmation gets "mrNo" and a prompt "mrCancel".
  QStringList answers;
  int cancelAfterProgress = -1;  // press Cancel once after this many progress calls
  // When set, that Cancel is a request through this token (as a screen's button or another
  // thread makes it) instead of a press reported by cancelPressed().
  app::CancelToken* cancelToken = nullptr;
  qint64 progressCalls = 0;
  qint64 lastPosition = -1;
  qint64 lastTotal = -1;
  // Title and default button of the last titled question (also recorded in shown).
  QString lastQuestionTitle;
  bool lastQuestionNoDefault = false;
  // Runs while a message is up, before it is answered: what another seat does meanwhile.
  std::function<void(const QString& text)> whileShown;
  // The waits shown (a seat reconnecting), and what happens during each: the server coming back,
  // say. cancelPause: the Cancel of the wait pressed at the wait of that number (1 the first).
  QStringList pauses;
  std::function<void(int number)> duringPause;
  int cancelPause = -1;

  QString show(app::DialogKind kind, const QString& text) override;
  QString showOkCancel(app::DialogKind kind, const QString& text) override;
  QString showQuestion(const QString& title, const QString& text, bool noIsDefault) override;
  void progress(qint64 position, qint64 total) override;
  bool cancelPressed() override;
  // Records the wait and runs duringPause instead of waiting.
  bool pause(const QString& text, int milliseconds) override;

 private:
  bool cancelPending_ = false;
};

// A fresh temporary data folder holding copies of the build's reference database and an empty
// declaration database. With PAVENO_TEST_ENGINE=server in the environment the folder is joined to
// a database of its own on the test server instead, so that a test written for one seat runs on
// the office server unchanged (the "_server" runs registered in tests/CMakeLists.txt).
QString makeDataDir(const QString& under);
inline constexpr const char kTestEngineVariable[] = "PAVENO_TEST_ENGINE";
// The exit status of a run skipped whole (ctest's SKIP_RETURN_CODE of the "_server" runs).
inline constexpr int kSkippedRun = 77;

}  // namespace paveno::test
