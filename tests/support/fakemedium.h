// A medium on a temporary folder with a capacity and readiness the test chooses; swapping the
// folder stands for inserting another diskette.
#pragma once

#include "platform/medium.h"

#include <QString>

namespace paveno::test {

class FakeMedium : public platform::FolderMedium {
 public:
  FakeMedium(QChar letter, const QString& folder, qint64 capacity)
      : FolderMedium(letter, folder, false), current(folder), capacityBytes(capacity) {}
  QString current;       // the folder now "in the drive"
  qint64 capacityBytes;  // what capacity() reports
  bool isReady = true;   // false: the drive has no volume
  int readyChecks = 0;

  bool ready() override {
    ++readyChecks;
    return isReady && FolderMedium::ready();
  }
  qint64 capacity() override { return isReady ? capacityBytes : 0; }

 protected:
  QString folder() const override { return current; }
};

}  // namespace paveno::test
