// The findings of the last consistency run as CSV: the te8errwa column names as header, then
// every row in recording order. paveno-cli check and analyse print it.
#pragma once

#include <QSqlDatabase>
#include <QTextStream>

namespace paveno::consistency {

struct ResumoAchados {
  qint64 linhas = 0;
  bool erro = false;  // at least one "err" row
};

// Without a te8errwa table (a clean run) only the header is printed. Throws store::StorageError.
ResumoAchados imprimeAchadosCsv(const QSqlDatabase& db, QTextStream& out);

}  // namespace paveno::consistency
