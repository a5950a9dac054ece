// The message catalogue (code -> kind and text) and the two ways screens show a message.
#pragma once

#include "base/interaction.h"

#include <QHash>
#include <QString>

#include <optional>

namespace paveno::app {

struct CatalogueEntry {
  QString kind;  // "CNF", "WAR", "INF" or "ERR"; anything else shows nothing
  QString text;
};

class MessageCatalogue {
 public:
  void insert(const QString& code, const QString& kind, const QString& text);
  std::optional<CatalogueEntry> find(QStringView code) const;
  qsizetype size() const { return entries_.size(); }

 private:
  QHash<QString, CatalogueEntry> entries_;
};

// The dialog of a kind, or nullopt for a kind that shows nothing.
std::optional<DialogKind> dialogKindOf(QStringView kind);

// What a missing code shows, so that a gap in the catalogue is never silent.
QString missingMessageText(QStringView code);

// Shows the catalogue text of the code in the dialog of its kind and returns "mrYes", "mrNo"
// or "mrOk"; an unknown kind shows nothing and returns an empty text.
QString showMessage(Interaction& ui, const MessageCatalogue& catalogue, QStringView code);

// One information dialog about an establishment: the inscription formatted by its type, the
// prefix, the company name, then the catalogue text.
QString establishmentMessageText(const QString& catalogueText, const QString& inscription, const QString& companyName,
                                 const QString& typeCode, const QString& prefix);
QString showEstablishmentMessage(Interaction& ui, const MessageCatalogue& catalogue, QStringView code,
                                 const QString& inscription, const QString& companyName, const QString& typeCode,
                                 const QString& prefix);

}  // namespace paveno::app
