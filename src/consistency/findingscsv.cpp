// te8errwa as CSV.
#include "consistency/findingscsv.h"

#include "base/format.h"
#include "consistency/findingstable.h"
#include "store/csv.h"
#include "store/database.h"
#include "store/schema.h"
#include "store/statement.h"

namespace paveno::consistency {
namespace {

// A value as escapedCsvLine writes it. Nearly every value is printable ASCII without a comma, a
// quote or a backslash, which both steps leave as it is: those bytes are copied, and only the
// rest takes the way through the text.
void acrescentaCampo(QByteArray& linha, QByteArrayView valor) {
  bool simples = true;
  for (const char c : valor) {
    const auto b = static_cast<unsigned char>(c);
    if (b < 0x20 || b > 0x7e || c == ',' || c == '"' || c == '\\') {
      simples = false;
      break;
    }
  }
  if (simples) {
    linha.append(valor);
  } else {
    linha.append(store::csvField(app::escapeControls(QString::fromUtf8(valor))).toUtf8());
  }
}

}  // namespace

ResumoAchados imprimeAchadosCsv(const QSqlDatabase& db, QTextStream& out) {
  const store::TableDef& tabela = te8ErrWa();
  out << store::escapedCsvLine(tabela.fieldNames()) << '\n';
  ResumoAchados resumo;
  if (!store::tableExists(db, QLatin1StringView(tabela.name))) return resumo;
  // Rows are appended in recording order; rowid keeps it past the six digits of Sequencial.
  store::Statement leitor(db, store::selectAllSql(tabela) + QStringLiteral(" ORDER BY rowid"),
                          store::Statement::Rows::Many);
  const int colunas = int(tabela.fields.size());
  // Lines are gathered as UTF-8 and handed to the stream a block at a time.
  constexpr qsizetype kBloco = 64 * 1024;
  QByteArray bloco;
  bloco.reserve(kBloco + 4096);
  while (leitor.step()) {
    for (int i = 0; i < colunas; ++i) {
      if (i > 0) bloco.append(',');
      acrescentaCampo(bloco, leitor.utf8(i));
    }
    bloco.append('\n');
    if (leitor.utf8(0) == "err") resumo.erro = true;
    ++resumo.linhas;
    if (bloco.size() >= kBloco) {
      out << bloco;
      bloco.resize(0);
    }
  }
  out << bloco;
  return resumo;
}

}  // namespace paveno::consistency
