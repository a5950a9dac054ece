// SELECT texts of the consistency run.
#include "consistency/consulta.h"

#include "store/schema.h"
#include "store/tabledef.h"

#include <QStringList>

#include <stdexcept>
#include <string>

namespace paveno::consistency {

QString selectCampos(const char* tabela, std::span<const char* const> nomes, const QString& cauda) {
  const store::TableDef* def = nullptr;
  for (const store::TableDef* t : store::declarationTables()) {
    if (qstricmp(t->name, tabela) == 0) def = t;
  }
  QStringList colunas;
  for (const char* nome : nomes) {
    // The rules name their fields in code; a name the definition lacks is a programming slip.
    if (!def || !def->field(QLatin1StringView(nome))) {
      throw std::logic_error(std::string("campo desconhecido na consistência: ") + tabela + "." + nome);
    }
    colunas << store::quoted(QLatin1StringView(nome));
  }
  QString sql = QStringLiteral("SELECT ") + colunas.join(QLatin1Char(',')) + QStringLiteral(" FROM ") +
                store::quoted(QLatin1StringView(def->name));
  if (!cauda.isEmpty()) sql += QLatin1Char(' ') + cauda;
  return sql;
}

}  // namespace paveno::consistency
