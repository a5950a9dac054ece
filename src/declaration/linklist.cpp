/*
 * Builds the WHERE clause and its bound values for one establishment's links once, in the
 * constructor, and counts the matches there. Rows are then fetched on demand through at() in pages
 * of kPage, each read on first access and cached. The page query repeats the same clause with a
 * fixed order, so a row number names the same link on every page while the table is unchanged.
 */
#include "declaration/linklist.h"

#include "store/database.h"

namespace paveno::declaration::link {

// The backslash is escaped first so the escapes added for % and _ are not doubled: "5_1%" becomes
// "5\_1\%%".
QString likeStart(const QString& typed) {
  QString s = typed;
  s.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
  s.replace(QLatin1Char('%'), QStringLiteral("\\%"));
  s.replace(QLatin1Char('_'), QStringLiteral("\\_"));
  return s + QLatin1Char('%');
}

LinkWindow::LinkWindow(const QSqlDatabase& db, LinkFilter filter) : db_(db), filter_(std::move(filter)) {
  where_ = QStringLiteral(" from BD8Vinc where ") + store::establishmentKeyCondition();
  values_ = filter_.key.values();
  // The PIS and name filters combine with AND. The letter buttons apply only when both are empty.
  if (!filter_.pis.isEmpty()) {
    where_ += QStringLiteral(" and CoPisPasepEmpregado like ? escape '\\'");
    values_ << likeStart(filter_.pis);
  }
  if (!filter_.nome.isEmpty()) {
    where_ += QStringLiteral(" and NoEmpregado like ? escape '\\'");
    values_ << likeStart(filter_.nome);
  } else if (filter_.pis.isEmpty() && !filter_.letra1.isEmpty()) {
    // A one-letter button has no second pattern, so it matches its own letter only.
    where_ += QStringLiteral(" and ((NoEmpregado like ? escape '\\') or (NoEmpregado like ? escape '\\'))");
    values_ << likeStart(filter_.letra1)
            << (filter_.letra2.isEmpty() ? likeStart(filter_.letra1) : likeStart(filter_.letra2));
  }
  // The count fixes how many rows the list reports; a query that returns no row counts as zero.
  QSqlQuery q = store::run(db_, QStringLiteral("select count(*)") + where_, values_);
  count_ = q.next() ? q.value(0).toInt() : 0;
}

// A row past the end of its page's read rows gets a shared empty link. For example, row 130 is
// page 1, index 2, and if page 1 holds only one row the result is the empty link.
const ListedLink& LinkWindow::at(int row) {
  const int page = row / kPage;
  auto it = pages_.find(page);
  if (it == pages_.end()) {
    readPage(page);
    it = pages_.find(page);
  }
  const auto& rows = it->second;
  static const ListedLink kNone;
  const size_t i = size_t(row % kPage);
  return i < rows.size() ? rows[i] : kNone;
}

void LinkWindow::readPage(int page) {
  QVariantList v = values_;
  // LIMIT and OFFSET follow the filter's values, in the order of the placeholders. The offset is
  // computed in 64 bits, so page 3 reads from offset 384.
  v << kPage << qint64(page) * kPage;
  QSqlQuery q = store::run(db_,
                           QStringLiteral("select CoPisPasepEmpregado, NoEmpregado, DaAdmissaoEmpregado, "
                                          "DaNascimentoEmpregado") +
                               where_ +
                               QStringLiteral(" order by CoPisPasepEmpregado, DaAdmissaoEmpregado, NoEmpregado, "
                                              "NuSequencialRegistro limit ? offset ?"),
                           v);
  std::vector<ListedLink> rows;
  rows.reserve(kPage);
  while (q.next()) {
    rows.push_back({q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString()});
  }
  // A page read far from the last ones: keep the memory of a few screens only.
  if (pages_.size() > 64) pages_.clear();
  pages_.emplace(page, std::move(rows));
}

}  // namespace paveno::declaration::link
