// SELECT texts of the consistency run.
#include "consistency/consulta.h"

#include "store/schema.h"
#include "store/tabledef.h"

#include <QStringList>

namespace paveno::consistency {

QString selectCampos(const store::TableDef& tabela, std::span<const char* const> nomes, const QString& cauda) {
  QStringList colunas;
  for (const char* nome : nomes) colunas << store::quoted(QLatin1StringView(nome));
  QString sql = QStringLiteral("SELECT ") + colunas.join(QLatin1Char(',')) + QStringLiteral(" FROM ") +
                store::quoted(QLatin1StringView(tabela.name));
  if (!cauda.isEmpty()) sql += QLatin1Char(' ') + cauda;
  return sql;
}

int camposLidos(const store::TableDef& tabela) {
  // Up to the last field that is no description column: the description columns came with
  // version 2, so only fields of a later version follow them, and a link's reading stays free of
  // a few hundred characters no rule looks at.
  int n = 0;
  for (int i = 0; i < int(tabela.fields.size()); ++i) {
    if (!tabela.fields[size_t(i)].addedByUpgrade) n = i + 1;
  }
  return n;
}

QString selectLinha(const store::TableDef& tabela, const QString& cauda) {
  // Column i is field i: a description column before a later field is read as an empty text.
  QStringList colunas;
  for (int i = 0; i < camposLidos(tabela); ++i) {
    const store::FieldDef& f = tabela.fields[size_t(i)];
    colunas << (f.addedByUpgrade ? QStringLiteral("''") : store::quoted(QLatin1StringView(f.name)));
  }
  QString sql = QStringLiteral("SELECT ") + colunas.join(QLatin1Char(',')) + QStringLiteral(" FROM ") +
                store::quoted(QLatin1StringView(tabela.name));
  if (!cauda.isEmpty()) sql += QLatin1Char(' ') + cauda;
  return sql;
}

}  // namespace paveno::consistency
