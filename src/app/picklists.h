// The shared lists the batch wizards and the print wizard offer: establishments of a base year
// and links of one establishment, one fixed-layout line each, and the helpers over checked lines.
#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <vector>

namespace paveno::app {

enum class EstablishmentOrder { None, ByInscription, ByName };

struct EstablishmentPick {
  QString inscricao;  // stored, 14 characters
  QString prefixo;
  QString razao;
  QString tipoInscricao;
  // Inscription formatted by its type and blank-padded to 18, two blanks, the prefix, two
  // blanks, the company name.
  QString line() const;
};

// Establishments of a base year; onlyWithEmployees keeps those declared with employees.
std::vector<EstablishmentPick> establishmentsOfYear(const QSqlDatabase& db, const QString& anoBase,
                                                    bool onlyWithEmployees, EstablishmentOrder order);

enum class LinkOrder { ByName, ByPis };

struct LinkPick {
  QString pis;
  QString nome;
  QString admissao;  // DDMMYYYY
  // By name: the name blank-padded to 52, two blanks, the PIS for display, two blanks, the
  // admission date DD/MM/YYYY. By PIS: PIS, date and name, separated by two blanks.
  QString line(LinkOrder order) const;
};

std::vector<LinkPick> linksOfEstablishment(const QSqlDatabase& db, const QString& anoBase, const QString& inscricao,
                                           const QString& prefixo, LinkOrder order);

template <typename Pick, typename... Args>
QStringList linesOf(const std::vector<Pick>& picks, Args... args) {
  QStringList lines;
  lines.reserve(qsizetype(picks.size()));
  for (const Pick& p : picks) lines << p.line(args...);
  return lines;
}

// The first 65 characters of every checked line, in list order (the count is the list's size).
QStringList checkedLines(const QStringList& lines, const QList<bool>& checked);
// The length of the longest line, 0 for none.
int widestLine(const QStringList& lines);

}  // namespace paveno::app
