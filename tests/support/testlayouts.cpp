/*
 * Builds two format versions that exist only for the tests, each from the current declaration and
 * each made once on first use and then kept for the whole run. linkFlagVersion inserts a
 * one-character fixed field into the link record, so each record is one column longer.
 * withoutLastLinkSlotVersion blanks the link record's highest slot and keeps every record the same
 * length. RegisteredVersion registers a version with the analyser while it lives, and it
 * unregisters the version only if registration accepted it.
 */
#include "support/testlayouts.h"

#include "store/fields.h"

namespace paveno::test {

namespace {

declfile::LayoutDeclaration linkFlagDeclaration() {
  declfile::LayoutField flag;
  flag.width = 1;
  flag.name = QStringLiteral("Indicador de teste");
  flag.source = declfile::Source::Fixed;
  flag.text = QString::fromLatin1(kFlagText);
  // Before the link record's last field, the company's own note.
  const declfile::AddedField added[] = {
      {declfile::RecordType::Link, QLatin1StringView(store::vinc::TxUsoEmpregado.name), flag}};
  // The new version is marked "0551" and is one column longer than the current format, which
  // leaves room for the flag.
  return declfile::laterDeclaration(declfile::currentFormat().declaration(), QStringLiteral("0551"),
                                    declfile::currentFormat().recordLength() + 1, added);
}

declfile::LayoutDeclaration withoutLastLinkSlotDeclaration() {
  declfile::LayoutDeclaration d = declfile::currentFormat().declaration();
  d.mark = QStringLiteral("0549");
  QList<declfile::LayoutField>& link = d.fields(declfile::RecordType::Link);
  declfile::LayoutField* last = nullptr;
  for (declfile::LayoutField& f : link) {
    // The last field is the one with the highest slot, wherever it sits in the list.
    if (!last || f.slot > last->slot) last = &f;
  }
  declfile::LayoutField blanks;
  // A default field of the same width keeps every column of the record where it was; only the
  // field's name and content go.
  blanks.width = last->width;
  *last = blanks;
  return d;
}

}  // namespace

const declfile::FormatVersion& withoutLastLinkSlotVersion() {
  static const declfile::FormatVersion version(withoutLastLinkSlotDeclaration());
  return version;
}

const declfile::FormatVersion& linkFlagVersion() {
  static const declfile::FormatVersion version(linkFlagDeclaration());
  return version;
}

// The flag takes the slot after the current link record's last: 20 slots in the current layout
// would make it slot 21.
int linkFlagSlot() { return declfile::recordLayout(declfile::RecordType::Link).slotCount + 1; }

RegisteredVersion::RegisteredVersion(const declfile::FormatVersion& version)
    : version_(version), problems_(declfile::registerFormatVersion(version)) {}

RegisteredVersion::~RegisteredVersion() {
  // A refused version was never registered, so only an accepted one is unregistered.
  if (problems_.isEmpty()) declfile::unregisterFormatVersion(version_);
}

}  // namespace paveno::test
