// Field lists of the two protocol tables. A column copied from a declaration table takes its
// width, kind and shape from that table's one definition.
#include "declfile/protocoltables.h"

namespace paveno::declfile {
namespace {

// The column of the declaration table, under the protocol's own spelling of its name.
store::FieldDef copia(const store::TableDef& tabela, const char* nome) {
  const store::FieldDef* f = tabela.field(nome);
  Q_ASSERT_X(f, "protocol tables", nome);
  return {nome, f ? f->width : 0, f ? f->kind : store::FieldKind::Text, false, f ? f->shape : app::ValueShape{}};
}
store::FieldDef emp(const char* nome) { return copia(store::bd8Emp(), nome); }
store::FieldDef resp(const char* nome) { return copia(store::bd8Resp(), nome); }

}  // namespace

const store::TableDef& te8ProId() {
  static const store::FieldDef campos[] = {
      {"NuDisquete",
       2,
       store::FieldKind::Text,
       false,
       {app::ValueKind::Code}},  // file number as in the file name ("01")
      emp("AnBase"),             // the first establishment record of the file ...
      emp("CoCgcCeiEstabelecimento"),
      emp("NuPrefixoEstabelecimento"),
      emp("InInscrEstabelecimento"),
      emp("NoRazaoEstabelecimento"),
      emp("EdEstabelecimento"),
      emp("NuEnderecoEstabelecimento"),
      emp("TxComplemEstabelecimento"),
      emp("NoBairroEstabelecimento"),
      emp("CoCepEstabelecimento"),
      emp("CoMunicipio"),
      emp("NoMunicEstabelecimento"),
      emp("SgUf"),
      emp("NuDDD"),
      emp("NuTelefone"),
      emp("TxEMailEstabelecimento"),
      resp("CoCgcCeiResponsavel"),  // ... and the responsible row
      resp("InInscrResponsavel"),
      resp("NoResponsavelArquivo"),
      resp("EdLogradouroRespArquivo"),
      resp("NuLogradouroRespArquivo"),
      resp("TxComplementoRespArquivo"),
      resp("NoBairroRespArquivo"),
      resp("CoCepRespArquivo"),
      resp("CoMunicipioRespArquivo"),
      resp("NoMunicipioRespArquivo"),
      resp("SgUfRespArquivo"),
      resp("NuFoneDDD"),
      resp("NuFoneAssinante"),
      resp("TxEMailRespArquivo"),
      resp("InReciboParaRespArquivo"),
      resp("InRetificacao"),  // the run's rectification flag
      {"DaGeracao",
       8,
       store::FieldKind::Text,
       false,
       {app::ValueKind::Date}},                                               // the generation date given to the writer
      {"HoSenha", 6, store::FieldKind::Text, false, {app::ValueKind::Time}},  // the time stamp given to the writer
      {"NuEstabelecimentos",
       6,
       store::FieldKind::Text,
       false,
       {app::ValueKind::Number}},  // type 1 records of the file, set with the trailer
      {"NuVinculos",
       6,
       store::FieldKind::Text,
       false,
       {app::ValueKind::Number}},  // type 2 records of the file, set with the trailer
      emp("InEncerramentoAtividade"),
      emp("DaEncerramentoAtividade"),
  };
  static const store::TableDef tabela{"te8ProID", campos, {}};
  return tabela;
}

const store::TableDef& te8ProEs() {
  static const store::FieldDef campos[] = {
      {"NuDisquete", 2, store::FieldKind::Text, false, {app::ValueKind::Code}},
      emp("CoCgcCeiEstabelecimento"),
      emp("NuPrefixoEstabelecimento"),
      emp("CoCgcVinculado"),
      emp("InInscrEstabelecimento"),
      emp("NoRazaoEstabelecimento"),
      emp("NuVinculosEstabelecimento"),  // links written under this row
      emp("DaEncerramentoAtividade"),
  };
  static const store::TableDef tabela{"te8ProES", campos, {}};
  return tabela;
}

}  // namespace paveno::declfile
