// The links of one establishment as the link list shows them, narrowed by the start of the PIS,
// the start of the name or the initial letter(s) of the name, and read a window at a time: an
// establishment may hold a hundred thousand links, and the list only ever shows a screenful.
// Typed texts reach the LIKE patterns only as bound values with their wildcards escaped.
#pragma once

#include "store/establishments.h"

#include <QSqlDatabase>
#include <QString>

#include <unordered_map>
#include <vector>

namespace paveno::declaration::link {

struct LinkFilter {
  store::EstablishmentKey key;
  QString pis;     // typed digits
  QString nome;    // typed start of the name
  QString letra1;  // letter buttons (used when PIS and name are empty)
  QString letra2;
};

struct ListedLink {
  QString pis;
  QString nome;
  QString admissao;
  QString nascimento;
};

class LinkWindow {
 public:
  static constexpr int kPage = 128;
  LinkWindow(const QSqlDatabase& db, LinkFilter filter);
  int count() const { return count_; }
  // The row (0-based) in the order of the link table's key; pages are read when first needed.
  const ListedLink& at(int row);

 private:
  void readPage(int page);
  QSqlDatabase db_;
  LinkFilter filter_;
  QString where_;
  QVariantList values_;
  int count_ = 0;
  std::unordered_map<int, std::vector<ListedLink>> pages_;
};

// The start of a LIKE pattern with its wildcards escaped (escape character '\').
QString likeStart(const QString& typed);

}  // namespace paveno::declaration::link
