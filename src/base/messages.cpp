/*
 * Keeps catalogue entries by trimmed code and turns them into dialogs through an Interaction.
 * showMessage maps the entry's kind to a dialog and shows its text; a missing code shows an error
 * naming the code instead. showEstablishmentMessage always uses an information dialog and puts the
 * establishment's inscription, prefix and company name before the catalogue text.
 */
#include "base/messages.h"

#include "base/format.h"
#include "base/valueformat.h"

namespace paveno::app {

void MessageCatalogue::insert(const QString& code, const QString& kind, const QString& text) {
  // Code and kind are trimmed here, and find trims the code asked for, so padded values from the
  // table still match. A repeated code replaces the earlier entry.
  entries_.insert(code.trimmed(), CatalogueEntry{kind.trimmed(), text});
}

std::optional<CatalogueEntry> MessageCatalogue::find(QStringView code) const {
  const auto it = entries_.constFind(code.trimmed().toString());
  if (it == entries_.constEnd()) return std::nullopt;
  return *it;
}

std::optional<DialogKind> dialogKindOf(QStringView kind) {
  if (kind == u"CNF") return DialogKind::Confirmation;
  if (kind == u"WAR") return DialogKind::Warning;
  if (kind == u"INF") return DialogKind::Information;
  if (kind == u"ERR") return DialogKind::Error;
  return std::nullopt;
}

QString missingMessageText(QStringView code) {
  return QStringLiteral(
             "A mensagem %1 não existe no catálogo de mensagens (tb8MSG). "
             "Instale novamente o PAVENO.")
      .arg(code);
}

QString showMessage(Interaction& ui, const MessageCatalogue& catalogue, QStringView code) {
  const auto entry = catalogue.find(code);
  if (!entry) return ui.show(DialogKind::Error, missingMessageText(code));
  const auto kind = dialogKindOf(entry->kind);
  // A kind outside CNF, WAR, INF and ERR shows nothing, and the empty result matches none of the
  // mr answers.
  if (!kind) return {};
  return ui.show(*kind, entry->text);
}

QString establishmentMessageText(const QString& catalogueText, const QString& inscription, const QString& companyName,
                                 const QString& typeCode, const QString& prefix) {
  // Only the CNPJ and CEI masks apply here; a CPF establishment does not exist.
  const QString shown = (typeCode == QLatin1String("1") || typeCode == QLatin1String("3"))
                            ? inscriptionForDisplay(inscription, typeCode)
                            : inscription;
  return shown + QStringLiteral("  - ") + prefix + QStringLiteral("  - ") + companyName + QStringLiteral("   \r") +
         catalogueText;
}

QString showEstablishmentMessage(Interaction& ui, const MessageCatalogue& catalogue, QStringView code,
                                 const QString& inscription, const QString& companyName, const QString& typeCode,
                                 const QString& prefix) {
  const auto entry = catalogue.find(code);
  // Unlike showMessage, a missing code is shown as the notice text inside the same information
  // dialog, and the entry's kind is never consulted.
  const QString text = entry ? entry->text : missingMessageText(code);
  return ui.show(DialogKind::Information, establishmentMessageText(text, inscription, companyName, typeCode, prefix));
}

}  // namespace paveno::app
