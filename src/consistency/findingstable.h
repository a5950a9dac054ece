// The findings table te8errwa: one row per field that takes part in an error or warning found by
// a consistency run, read by the errors report and printed by paveno-cli.
#pragma once

#include "store/tabledef.h"

#include <QSqlDatabase>

namespace paveno::consistency {

// Its columns, each spelt once: the definition and every reader name them here.
namespace te8errwa {
inline constexpr char errwar[] = "errwar";
inline constexpr char inscricao[] = "inscricao";
inline constexpr char tipoinscricao[] = "tipoinscricao";
inline constexpr char prefixo[] = "prefixo";
inline constexpr char tiporegistro[] = "tiporegistro";
inline constexpr char retorno[] = "retorno";
inline constexpr char razaosocial[] = "razaosocial";
inline constexpr char copispasep[] = "copispasep";
inline constexpr char noempregado[] = "noempregado";
inline constexpr char DaAdmissao[] = "DaAdmissao";
inline constexpr char usoempresa[] = "usoempresa";
inline constexpr char lbl[] = "lbl";
inline constexpr char Conteudo[] = "Conteudo";
inline constexpr char Sequencial[] = "Sequencial";
}  // namespace te8errwa

// Every field is text. Rows of type "0" (responsible) leave the establishment and link columns
// empty, rows of type "1" (establishment) leave the link columns empty.
const store::TableDef& te8ErrWa();

// Drops the table when it exists (the start of a run).
void dropFindingsTable(const QSqlDatabase& db);

}  // namespace paveno::consistency
