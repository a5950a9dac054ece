#include "support/testlayouts.h"

namespace paveno::test {

namespace {

declfile::LayoutDeclaration linkFlagDeclaration() {
  declfile::LayoutDeclaration d = declfile::currentFormat().declaration();
  d.mark = QStringLiteral("0551");
  d.recordLength = declfile::kRecordLength + 1;
  QList<declfile::LayoutField>& link = d.fields(declfile::RecordType::Link);
  declfile::LayoutField flag;
  flag.width = 1;
  flag.name = QStringLiteral("Indicador de teste");
  flag.source = declfile::Source::Fixed;
  flag.text = QString::fromLatin1(kFlagText);
  flag.slot = declfile::recordLayout(declfile::RecordType::Link).slotCount + 1;
  link.insert(link.size() - 1, flag);
  return d;
}

}  // namespace

const declfile::FormatVersion& linkFlagVersion() {
  static const declfile::FormatVersion version(linkFlagDeclaration());
  return version;
}

int linkFlagSlot() { return declfile::recordLayout(declfile::RecordType::Link).slotCount + 1; }

RegisteredVersion::RegisteredVersion(const declfile::FormatVersion& version)
    : version_(version), problems_(declfile::registerFormatVersion(version)) {}

RegisteredVersion::~RegisteredVersion() {
  if (problems_.isEmpty()) declfile::unregisterFormatVersion(version_);
}

}  // namespace paveno::test
