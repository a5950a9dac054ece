// Single-instance guard: lock files stand in for named mutexes. A lock left by a crashed copy is
// stale (its process is gone) and is taken over.
#pragma once

#include <QLockFile>
#include <QString>

#include <memory>

namespace paveno::platform {

class InstanceGuard {
 public:
  // name identifies the guard ("This is a unique string!", "Paveno"); its lock file lives in
  // lockDir, by default the user's own runtime folder: another user's copy, or a file another
  // user left in a shared temporary folder, never blocks this user.
  explicit InstanceGuard(const QString& name, const QString& lockDir = {});
  // A guard whose lock file is exactly filePath (the data folder's own lock).
  static InstanceGuard atFile(const QString& filePath);
  ~InstanceGuard();
  InstanceGuard(InstanceGuard&&) noexcept;
  InstanceGuard& operator=(InstanceGuard&&) noexcept;
  // True when this process now holds the guard; false when another live copy holds it, or when
  // the lock file could not be made at all (then failure() says why).
  bool acquire();
  bool held() const;
  // Empty after a refusal because another copy holds the guard; otherwise the lock file and the
  // reason it could not be created ("Permission denied"), in words for the person.
  QString failure() const { return failure_; }
  QString filePath() const { return path_; }

 private:
  InstanceGuard() = default;
  void setFile(const QString& filePath);
  std::unique_ptr<QLockFile> lock_;
  QString path_;
  QString failure_;
};

// The folder where the guards of this user live (created when missing).
QString userRuntimeDir();

}  // namespace paveno::platform
