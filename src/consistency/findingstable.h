// The findings table te8errwa: one row per field that takes part in an error or warning found by
// a consistency run, read by the errors report and printed by paveno-cli.
#pragma once

#include "store/columnname.h"
#include "store/tabledef.h"

#include <QSqlDatabase>

namespace paveno::consistency {

// Its columns, each spelt once: the definition and every reader name them here.
namespace te8errwa {
PAVENO_COLUMN(errwar)
PAVENO_COLUMN(inscricao)
PAVENO_COLUMN(tipoinscricao)
PAVENO_COLUMN(prefixo)
PAVENO_COLUMN(tiporegistro)
PAVENO_COLUMN(retorno)
PAVENO_COLUMN(razaosocial)
PAVENO_COLUMN(copispasep)
PAVENO_COLUMN(noempregado)
PAVENO_COLUMN(DaAdmissao)
PAVENO_COLUMN(usoempresa)
PAVENO_COLUMN(lbl)
PAVENO_COLUMN(Conteudo)
PAVENO_COLUMN(Sequencial)
}  // namespace te8errwa

// Every field is text. Rows of type "0" (responsible) leave the establishment and link columns
// empty, rows of type "1" (establishment) leave the link columns empty.
const store::TableDef& te8ErrWa();

// Drops the table when it exists (the start of a run).
void dropFindingsTable(const QSqlDatabase& db);

}  // namespace paveno::consistency
