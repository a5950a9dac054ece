#include "support/scriptedinteraction.h"

#include <QDir>
#include <QFile>

namespace paveno::test {

QString ScriptedInteraction::show(app::DialogKind kind, const QString& text) {
  shown.append({kind, text});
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

bool ScriptedInteraction::cancelPressed() {
  const bool pressed = cancelPending_;
  cancelPending_ = false;
  return pressed;
}

QString makeDataDir(const QString& under) {
  const QString dir = under + QStringLiteral("/dados");
  QDir().mkpath(dir);
  for (const char* name : {"referencia.db", "paveno.db"}) {
    QFile::copy(QStringLiteral(PAVENO_BUILD_DIR "/dados/") + QLatin1String(name),
                dir + QLatin1Char('/') + QLatin1String(name));
    QFile(dir + QLatin1Char('/') + QLatin1String(name))
        .setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  }
  return dir;
}

}  // namespace paveno::test
