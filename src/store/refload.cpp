// CSV to table, all or nothing.
#include "store/refload.h"

#include "store/csv.h"
#include "store/database.h"
#include "store/schema.h"

#include <QSqlError>
#include <QSqlQuery>

#include <sqlite3.h>

namespace paveno::store {

LoadResult replaceFromCsv(const QSqlDatabase& db, const TableDef& table, QIODevice* csv, const RowCheck& check) {
  // Reads the header, checks it against the table definition, then drops and rebuilds the table
  // inside one transaction and inserts row by row. Every refusal returns before the commit, with
  // ok still false.
  LoadResult result;
  CsvReader reader(csv);
  const auto header = reader.next();
  if (!reader.error().isEmpty()) {
    result.error = reader.error();
    return result;
  }
  const QStringList expected = table.fieldNames();
  if (!header || header->size() != expected.size() ||
      !std::equal(header->begin(), header->end(), expected.begin(), [](const QString& a, const QString& b) {
        return a.trimmed().compare(b, Qt::CaseInsensitive) == 0;
      })) {
    result.error = QStringLiteral("Cabeçalho inválido: esperado \"%1\".").arg(expected.join(QLatin1Char(',')));
    return result;
  }

  // The table is dropped and created anew, so the CSV's rows replace the old content rather than
  // add to it; this only lasts if the commit below is reached.
  Transaction tx(db);
  run(db, QStringLiteral("DROP TABLE IF EXISTS ") + quoted(QLatin1StringView(table.name)));
  run(db, createTableSql(table));
  QSqlQuery insert(db);
  const QString sql = insertSql(table);
  if (!insert.prepare(sql)) throw storageError(insert.lastError(), sql);

  while (auto row = reader.next()) {
    // A blank line reads as a single empty field; it is skipped and not counted in rows.
    if (row->size() == 1 && row->first().isEmpty()) continue;  // blank line
    const int line = reader.line();
    if (row->size() != expected.size()) {
      result.error =
          QStringLiteral("Linha %1: %2 campos, esperados %3.").arg(line).arg(row->size()).arg(expected.size());
      return result;
    }
    QVariantList values;
    for (qsizetype i = 0; i < row->size(); ++i) {
      const FieldDef& f = table.fields[size_t(i)];
      // A boolean is stored as true only for "1" or "true" in any case; other text becomes false
      // here, and telling it apart is left to check.
      if (f.kind == FieldKind::Boolean) {
        const QString v = row->at(i).trimmed();
        values << (v == QLatin1String("1") || v.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0);
      } else {
        values << row->at(i);
      }
    }
    // Widths are checked on the converted values before the row check runs. firstOverWidth only
    // looks at text fields.
    const int over = firstOverWidth(table, values);
    if (over >= 0) {
      const FieldDef& f = table.fields[size_t(over)];
      result.error = QStringLiteral("Linha %1: o campo %2 tem mais de %3 caracteres.")
                         .arg(line)
                         .arg(QLatin1StringView(f.name))
                         .arg(f.width);
      return result;
    }
    if (check) {
      // The check receives the raw CSV texts, not the converted values.
      const QString problem = check(*row);
      if (!problem.isEmpty()) {
        result.error = QStringLiteral("Linha %1: %2").arg(line).arg(problem);
        return result;
      }
    }
    for (const QVariant& v : values) insert.addBindValue(v);
    if (!insert.exec()) {
      const StorageError failure = storageError(insert.lastError(), sql);
      // A repeated key is a fault of the list; anything else (a full disk) is no fault of the
      // line it was loading, and is told as the storage's own.
      if ((failure.code() & 0xff) != SQLITE_CONSTRAINT && failure.state().left(2) != u"23") throw failure;
      result.error = QStringLiteral("Linha %1: %2").arg(line).arg(insert.lastError().databaseText());
      return result;
    }
    ++result.rows;
  }
  // A reader error here means the rows ended on a parse failure, so nothing is committed.
  if (!reader.error().isEmpty()) {
    result.error = reader.error();
    return result;
  }
  tx.commit();
  result.ok = true;
  return result;
}

}  // namespace paveno::store
