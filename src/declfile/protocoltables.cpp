// Field lists of the two protocol tables. A column copied from a declaration table takes its
// width, kind and shape from that table's one definition.
#include "declfile/protocoltables.h"

#include "store/fields.h"

namespace paveno::declfile {
namespace {

// The column of the declaration table, under its own name or the protocol's own spelling of it
// (the two tables of other software spell the e-mail "EMail"): the field's definition gives
// width, kind and shape.
store::FieldDef copia(const store::TableDef& tabela, const char* nome) {
  const store::FieldDef* f = tabela.field(nome);
  Q_ASSERT_X(f, "protocol tables", nome);
  return {nome, f ? f->width : 0, f ? f->kind : store::FieldKind::Text, false, f ? f->shape : app::ValueShape{}};
}
store::FieldDef emp(store::Field<store::TableFamily::Emp> f, const char* grafia = nullptr) {
  return copia(store::bd8Emp(), grafia ? grafia : f.name);
}
store::FieldDef resp(store::Field<store::TableFamily::Resp> f) { return copia(store::bd8Resp(), f.name); }

}  // namespace

const store::TableDef& te8ProId() {
  static const store::FieldDef campos[] = {
      {protocolo::NuDisquete,
       2,
       store::FieldKind::Text,
       false,
       {app::ValueKind::Code}},  // file number as in the file name ("01")
      emp(store::emp::AnBase),   // the first establishment record of the file ...
      emp(store::emp::CoCgcCeiEstabelecimento),
      emp(store::emp::NuPrefixoEstabelecimento),
      emp(store::emp::InInscrEstabelecimento),
      emp(store::emp::NoRazaoEstabelecimento),
      emp(store::emp::EdEstabelecimento),
      emp(store::emp::NuEnderecoEstabelecimento),
      emp(store::emp::TxComplemEstabelecimento),
      emp(store::emp::NoBairroEstabelecimento),
      emp(store::emp::CoCepEstabelecimento),
      emp(store::emp::CoMunicipio),
      emp(store::emp::NoMunicEstabelecimento),
      emp(store::emp::SgUf),
      emp(store::emp::NuDDD),
      emp(store::emp::NuTelefone),
      emp(store::emp::TxEmailEstabelecimento, "TxEMailEstabelecimento"),
      resp(store::resp::CoCgcCeiResponsavel),  // ... and the responsible row
      resp(store::resp::InInscrResponsavel),
      resp(store::resp::NoResponsavelArquivo),
      resp(store::resp::EdLogradouroRespArquivo),
      resp(store::resp::NuLogradouroRespArquivo),
      resp(store::resp::TxComplementoRespArquivo),
      resp(store::resp::NoBairroRespArquivo),
      resp(store::resp::CoCepRespArquivo),
      resp(store::resp::CoMunicipioRespArquivo),
      resp(store::resp::NoMunicipioRespArquivo),
      resp(store::resp::SgUfRespArquivo),
      resp(store::resp::NuFoneDDD),
      resp(store::resp::NuFoneAssinante),
      resp(store::resp::TxEMailRespArquivo),
      resp(store::resp::InReciboParaRespArquivo),
      resp(store::resp::InRetificacao),  // the run's rectification flag
      {protocolo::DaGeracao,
       8,
       store::FieldKind::Text,
       false,
       {app::ValueKind::Date}},  // the generation date given to the writer
      {protocolo::HoSenha,
       6,
       store::FieldKind::Text,
       false,
       {app::ValueKind::Time}},  // the time stamp given to the writer
      {protocolo::NuEstabelecimentos,
       6,
       store::FieldKind::Text,
       false,
       {app::ValueKind::Number}},  // type 1 records of the file, set with the trailer
      {protocolo::NuVinculos,
       6,
       store::FieldKind::Text,
       false,
       {app::ValueKind::Number}},  // type 2 records of the file, set with the trailer
      emp(store::emp::InEncerramentoAtividade),
      emp(store::emp::DaEncerramentoAtividade),
  };
  static const store::TableDef tabela{"te8ProID", campos, {}};
  return tabela;
}

const store::TableDef& te8ProEs() {
  static const store::FieldDef campos[] = {
      {protocolo::NuDisquete, 2, store::FieldKind::Text, false, {app::ValueKind::Code}},
      emp(store::emp::CoCgcCeiEstabelecimento),
      emp(store::emp::NuPrefixoEstabelecimento),
      emp(store::emp::CoCgcVinculado),
      emp(store::emp::InInscrEstabelecimento),
      emp(store::emp::NoRazaoEstabelecimento),
      emp(store::emp::NuVinculosEstabelecimento),  // links written under this row
      emp(store::emp::DaEncerramentoAtividade),
  };
  static const store::TableDef tabela{"te8ProES", campos, {}};
  return tabela;
}

}  // namespace paveno::declfile
