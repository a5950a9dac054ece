// A forward-only reader of declaration rows straight on SQLite: the run reads every field of every
// link, and QSqlQuery's variant per value would cost more than all the rules together.
#pragma once

#include "consistency/campos.h"

#include <QSqlDatabase>
#include <QString>

#include <span>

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
  void le(Linha& linha) const;      // the first linha.size() columns

 private:
  [[noreturn]] void falha(int codigo) const;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* stmt_ = nullptr;
  QString sql_;
  const char* onde_;
};

// The SELECT of the named fields of a table (names checked against the table's definition), with
// an optional tail ("WHERE ...", "ORDER BY ...") written by the caller.
QString selectCampos(const char* tabela, std::span<const char* const> nomes, const QString& cauda);

}  // namespace paveno::consistency
