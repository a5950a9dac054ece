// A forward-only reader of declaration rows straight on SQLite: the run reads every field of every
// link, and QSqlQuery's variant per value would cost more than all the rules together.
#pragma once

#include "store/fields.h"

#include <QSqlDatabase>
#include <QString>

#include <initializer_list>
#include <span>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace paveno::consistency {

class Leitor {
 public:
  // Prepares the statement on the connection's own handle. Throws store::StorageError.
  Leitor(const QSqlDatabase& db, const QString& sql, const char* onde);
  ~Leitor();
  Leitor(const Leitor&) = delete;
  Leitor& operator=(const Leitor&) = delete;

  void liga(int posicao, const QString& valor);  // 1-based parameter, bound as text
  void ligaNulo(int posicao);
  bool proxima();                   // the next row; false at the end
  void recomeca();                  // back to before the first row, bindings kept
  QString texto(int coluna) const;  // NULL reads as empty
  // Columns from the first into the slots, as many as both have (slots past the selected
  // columns keep their texts).
  void le(std::vector<QString>& linha) const;

 private:
  [[noreturn]] void falha(int codigo) const;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* stmt_ = nullptr;
  QString sql_;
  const char* onde_;
};

// The SELECT of every field of the table but the description columns, in definition order, so
// that column i is field i; an optional tail ("WHERE ...", "ORDER BY ...") written by the caller.
QString selectLinha(const store::TableDef& tabela, const QString& cauda);

// The SELECT of the given fields, in the order given.
QString selectCampos(const store::TableDef& tabela, std::span<const char* const> nomes, const QString& cauda);
template <store::TableFamily F>
QString selectCampos(const store::TableDef& tabela, std::initializer_list<store::Field<F>> campos,
                     const QString& cauda) {
  std::vector<const char*> nomes;
  for (store::Field<F> c : campos) nomes.push_back(tabela.field(c).name);
  return selectCampos(tabela, nomes, cauda);
}

}  // namespace paveno::consistency
