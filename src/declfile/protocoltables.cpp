// Field lists of the two protocol tables. Widths repeat those of the declaration tables the
// values come from.
#include "declfile/protocoltables.h"

namespace paveno::declfile {
namespace {

constexpr store::FieldKind B = store::FieldKind::Boolean;

constexpr store::FieldDef kProId[] = {
    {"NuDisquete", 2},  // file number as in the file name ("01")
    {"AnBase", 4},      // the first establishment record of the file ...
    {"CoCgcCeiEstabelecimento", 14},
    {"NuPrefixoEstabelecimento", 2},
    {"InInscrEstabelecimento", 1},
    {"NoRazaoEstabelecimento", 52},
    {"EdEstabelecimento", 40},
    {"NuEnderecoEstabelecimento", 6},
    {"TxComplemEstabelecimento", 21},
    {"NoBairroEstabelecimento", 19},
    {"CoCepEstabelecimento", 8},
    {"CoMunicipio", 7},
    {"NoMunicEstabelecimento", 30},
    {"SgUf", 2},
    {"NuDDD", 2},
    {"NuTelefone", 8},
    {"TxEMailEstabelecimento", 45},
    {"CoCgcCeiResponsavel", 14},  // ... and the responsible row
    {"InInscrResponsavel", 1},
    {"NoResponsavelArquivo", 40},
    {"EdLogradouroRespArquivo", 40},
    {"NuLogradouroRespArquivo", 6},
    {"TxComplementoRespArquivo", 21},
    {"NoBairroRespArquivo", 19},
    {"CoCepRespArquivo", 8},
    {"CoMunicipioRespArquivo", 7},
    {"NoMunicipioRespArquivo", 30},
    {"SgUfRespArquivo", 2},
    {"NuFoneDDD", 2},
    {"NuFoneAssinante", 8},
    {"TxEMailRespArquivo", 45},
    {"InReciboParaRespArquivo", 0, B},
    {"InRetificacao", 0, B},    // the run's rectification flag
    {"DaGeracao", 8},           // the generation date given to the writer
    {"HoSenha", 6},             // the time stamp given to the writer
    {"NuEstabelecimentos", 6},  // type 1 records of the file, set with the trailer
    {"NuVinculos", 6},          // type 2 records of the file, set with the trailer
    {"InEncerramentoAtividade", 1},
    {"DaEncerramentoAtividade", 8},
};

constexpr store::FieldDef kProEs[] = {
    {"NuDisquete", 2},
    {"CoCgcCeiEstabelecimento", 14},
    {"NuPrefixoEstabelecimento", 2},
    {"CoCgcVinculado", 14},
    {"InInscrEstabelecimento", 1},
    {"NoRazaoEstabelecimento", 52},
    {"NuVinculosEstabelecimento", 6},  // links written under this row
    {"DaEncerramentoAtividade", 8},
};

const store::TableDef kTe8ProId{"te8ProID", kProId, {}};
const store::TableDef kTe8ProEs{"te8ProES", kProEs, {}};

}  // namespace

const store::TableDef& te8ProId() { return kTe8ProId; }
const store::TableDef& te8ProEs() { return kTe8ProEs; }

}  // namespace paveno::declfile
