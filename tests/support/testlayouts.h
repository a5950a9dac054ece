// A layout version that exists only for the tests: the current version with a one-character flag
// added to the link record before its last field, so every record is one column longer. It shows
// that a field at a new position is a new version's declaration, and that the writer and the
// analyser follow a version they were handed without a column typed anywhere. The program never
// registers it; a test that wants the analyser to recognise it registers it (and unregisters it).
#pragma once

#include "declfile/layout.h"

namespace paveno::test {

inline constexpr char kFlagText[] = "S";

// Mark "0551", records of 551 characters; the flag is the link record's new last slot.
const declfile::FormatVersion& linkFlagVersion();
// The flag's slot in the link record's descriptor set.
int linkFlagSlot();
// Mark "0549": the current version without the link record's last slot (its columns blank), as a
// file of a version from before that field was added reads.
const declfile::FormatVersion& withoutLastLinkSlotVersion();

// Registers the version with the analyser for as long as it lives.
class RegisteredVersion {
 public:
  explicit RegisteredVersion(const declfile::FormatVersion& version);
  ~RegisteredVersion();
  RegisteredVersion(const RegisteredVersion&) = delete;
  RegisteredVersion& operator=(const RegisteredVersion&) = delete;
  // Why the version was refused; empty when it is registered.
  const QStringList& problems() const { return problems_; }

 private:
  const declfile::FormatVersion& version_;
  QStringList problems_;
};

}  // namespace paveno::test
