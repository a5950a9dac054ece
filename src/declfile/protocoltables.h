// The protocol of a recording run: one te8ProID row per file written and one te8ProES row per
// establishment record written. The writer creates both anew at every run and drops them when
// the run fails or is interrupted; the summary report and the diskette label read them.
#pragma once

#include "store/columnname.h"
#include "store/tabledef.h"

namespace paveno::declfile {

// The protocol tables' own columns, each spelt once; the others are the declaration tables'
// own fields (store::emp, store::resp), under their names.
namespace protocolo {
PAVENO_COLUMN(NuDisquete)
PAVENO_COLUMN(DaGeracao)
PAVENO_COLUMN(HoSenha)
PAVENO_COLUMN(NuEstabelecimentos)
PAVENO_COLUMN(NuVinculos)
}  // namespace protocolo

const store::TableDef& te8ProId();
const store::TableDef& te8ProEs();

}  // namespace paveno::declfile
