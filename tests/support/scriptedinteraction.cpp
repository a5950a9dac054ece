#include "support/scriptedinteraction.h"

#include "store/database.h"
#include "store/office.h"
#include "store/schema.h"
#include "support/engines.h"

#include <QDir>
#include <QFile>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace paveno::test {

QString ScriptedInteraction::show(app::DialogKind kind, const QString& text) {
  shown.append({kind, text});
  if (whileShown) whileShown(text);
  if (kind != app::DialogKind::Confirmation) return app::kMrOk;
  return answers.isEmpty() ? app::kMrNo : answers.takeFirst();
}

QString ScriptedInteraction::showOkCancel(app::DialogKind kind, const QString& text) {
  shown.append({kind, text});
  return answers.isEmpty() ? app::kMrCancel : answers.takeFirst();
}

QString ScriptedInteraction::showQuestion(const QString& title, const QString& text, bool noIsDefault) {
  lastQuestionTitle = title;
  lastQuestionNoDefault = noIsDefault;
  return show(app::DialogKind::Confirmation, text);
}

void ScriptedInteraction::progress(qint64 position, qint64 total) {
  ++progressCalls;
  lastPosition = position;
  lastTotal = total;
  if (cancelAfterProgress >= 0 && progressCalls == cancelAfterProgress) {
    if (cancelToken) {
      cancelToken->request();
    } else {
      cancelPending_ = true;
    }
  }
}

bool ScriptedInteraction::pause(const QString& text, int) {
  pauses << text;
  if (duringPause) duringPause(int(pauses.size()));
  return int(pauses.size()) != cancelPause;
}

bool ScriptedInteraction::cancelPressed() {
  const bool pressed = cancelPending_;
  cancelPending_ = false;
  return pressed;
}

namespace {

// The folder's declaration moves to a database of its own on the test server, dropped when the
// test ends. A run asked for the server where none was started is skipped whole.
void joinTestServer(const QString& dir) {
  static std::vector<std::unique_ptr<ServerDatabase>> databases;
  auto server = std::make_unique<ServerDatabase>();
  if (!server->valid()) {
    std::fprintf(stderr, "%s\n", qPrintable(server->error()));
    if (!serverAbsence().isEmpty()) std::exit(kSkippedRun);
    std::exit(EXIT_FAILURE);
  }
  store::joinOffice(dir, server->conninfo());
  databases.push_back(std::move(server));
}

}  // namespace

QString makeDataDir(const QString& under) {
  const QString dir = under + QStringLiteral("/dados");
  QDir().mkpath(dir);
  // The reference lists come from the build; the declaration database is made fresh by the
  // session, never copied: the build's own is the one the program runs on, and whatever was
  // keyed into it must not leak into a test.
  const QString name = QStringLiteral("referencia.db");
  QFile::copy(QStringLiteral(PAVENO_BUILD_DIR "/dados/") + name, dir + QLatin1Char('/') + name);
  QFile(dir + QLatin1Char('/') + name).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  {
    static int made = 0;
    const QString connection = QStringLiteral("makeDataDir%1").arg(++made);
    store::createDeclarationTables(store::openDatabase(dir + QStringLiteral("/paveno.db"), connection, false));
    store::closeDatabase(connection);
  }
  if (qgetenv(kTestEngineVariable) == "server") joinTestServer(dir);
  return dir;
}

}  // namespace paveno::test
