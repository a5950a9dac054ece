// Raw SQLite reading for the consistency run.
#include "consistency/leitor.h"

#include "store/database.h"
#include "store/schema.h"
#include "store/tabledef.h"

#include <QSqlDriver>
#include <QStringList>
#include <QVariant>

#include <sqlite3.h>

#include <stdexcept>

namespace paveno::consistency {

Leitor::Leitor(const QSqlDatabase& db, const QString& sql, const char* onde) : sql_(sql), onde_(onde) {
  const QVariant handle = db.driver() ? db.driver()->handle() : QVariant();
  if (handle.isValid() && qstrcmp(handle.typeName(), "sqlite3*") == 0) {
    db_ = *static_cast<sqlite3* const*>(handle.constData());
  }
  if (!db_) {
    throw store::StorageError({{0, QStringLiteral("conexão sem banco SQLite aberto")}}, sql_,
                              QString::fromLatin1(onde_));
  }
  const int rc = sqlite3_prepare16_v2(db_, sql_.utf16(), int(sql_.size() * 2), &stmt_, nullptr);
  if (rc != SQLITE_OK) falha(rc);
}

Leitor::~Leitor() { sqlite3_finalize(stmt_); }

void Leitor::falha(int codigo) const {
  const int extendido = db_ ? sqlite3_extended_errcode(db_) : codigo;
  const QString descricao = db_ ? QString::fromUtf8(sqlite3_errmsg(db_)) : QString::fromUtf8(sqlite3_errstr(codigo));
  throw store::StorageError({{extendido, descricao}}, sql_, QString::fromLatin1(onde_));
}

void Leitor::liga(int posicao, const QString& valor) {
  const int rc = sqlite3_bind_text16(stmt_, posicao, valor.utf16(), int(valor.size() * 2), SQLITE_TRANSIENT);
  if (rc != SQLITE_OK) falha(rc);
}

void Leitor::ligaNulo(int posicao) {
  const int rc = sqlite3_bind_null(stmt_, posicao);
  if (rc != SQLITE_OK) falha(rc);
}

bool Leitor::proxima() {
  const int rc = sqlite3_step(stmt_);
  if (rc == SQLITE_ROW) return true;
  if (rc == SQLITE_DONE) return false;
  falha(rc);
}

void Leitor::recomeca() { sqlite3_reset(stmt_); }

QString Leitor::texto(int coluna) const {
  const void* p = sqlite3_column_text16(stmt_, coluna);
  if (!p) return QString();
  const int bytes = sqlite3_column_bytes16(stmt_, coluna);
  return QString(static_cast<const QChar*>(p), bytes / 2);
}

void Leitor::le(std::vector<QString>& linha) const {
  // The stored texts are UTF-8 and nearly always plain ASCII: widen them into the strings of the
  // previous row, whose buffers are free again, instead of allocating a hundred strings per link.
  const size_t colunas = std::min(linha.size(), size_t(sqlite3_column_count(stmt_)));
  for (size_t i = 0; i < colunas; ++i) {
    const auto* p = sqlite3_column_text(stmt_, int(i));
    QString& s = linha[i];
    if (!p) {
      s.resize(0);
      continue;
    }
    const int n = sqlite3_column_bytes(stmt_, int(i));
    bool ascii = true;
    for (int k = 0; k < n && ascii; ++k) ascii = p[k] < 0x80;
    if (!ascii) {
      s = QString::fromUtf8(reinterpret_cast<const char*>(p), n);
      continue;
    }
    s.resize(n);
    QChar* d = s.data();
    for (int k = 0; k < n; ++k) d[k] = QChar(char16_t(p[k]));
  }
}

QString selectCampos(const store::TableDef& tabela, std::span<const char* const> nomes, const QString& cauda) {
  QStringList colunas;
  for (const char* nome : nomes) colunas << store::quoted(QLatin1StringView(nome));
  QString sql = QStringLiteral("SELECT ") + colunas.join(QLatin1Char(',')) + QStringLiteral(" FROM ") +
                store::quoted(QLatin1StringView(tabela.name));
  if (!cauda.isEmpty()) sql += QLatin1Char(' ') + cauda;
  return sql;
}

QString selectLinha(const store::TableDef& tabela, const QString& cauda) {
  // The description columns come last in every definition: leaving them out keeps column i at
  // field i, and a link's reading free of a few hundred characters no rule looks at.
  std::vector<const char*> nomes;
  for (const store::FieldDef& f : tabela.fields) {
    if (f.addedByUpgrade) break;
    nomes.push_back(f.name);
  }
  return selectCampos(tabela, nomes, cauda);
}

}  // namespace paveno::consistency
