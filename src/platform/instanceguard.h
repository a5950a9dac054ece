// Single-instance guard: lock files in the temporary folder stand in for named mutexes. A lock
// left by a crashed copy is stale (its process is gone) and is taken over.
#pragma once

#include <QLockFile>
#include <QString>

#include <memory>

namespace paveno::platform {

class InstanceGuard {
 public:
  // name identifies the guard ("This is a unique string!", "Paveno"); lockDir defaults to the
  // temporary folder.
  explicit InstanceGuard(const QString& name, const QString& lockDir = {});
  ~InstanceGuard();
  // True when this process now holds the guard; false when another live copy holds it.
  bool acquire();
  bool held() const;

 private:
  std::unique_ptr<QLockFile> lock_;
};

}  // namespace paveno::platform
