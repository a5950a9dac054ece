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
  // The description columns come last in every definition: leaving them out keeps column i at
  // field i, and a link's reading free of a few hundred characters no rule looks at.
  int n = 0;
  for (const store::FieldDef& f : tabela.fields) {
    if (f.addedByUpgrade) break;
    ++n;
  }
  return n;
}

QString selectLinha(const store::TableDef& tabela, const QString& cauda) {
  std::vector<const char*> nomes;
  for (int i = 0; i < camposLidos(tabela); ++i) nomes.push_back(tabela.fields[size_t(i)].name);
  return selectCampos(tabela, nomes, cauda);
}

}  // namespace paveno::consistency
