// The loader's column map, read off the declaration file layout and the field constants.
#include "analysis/mapacarga.h"

#include "analysis/recordcheck.h"
#include "declfile/layout.h"
#include "store/fields.h"

#include <initializer_list>

namespace paveno::analysis {

using declfile::RecordType;

namespace {

// Slot of the descriptor set that carries a table field, found through the record layout so
// that the loader names fields the way the tables do; 0 when the layout has no such slot.
template <store::TableFamily F>
int slotDoCampo(RecordType tipo, store::Field<F> campo) {
  // Scans the record's layout fields in order and takes the first one that has a slot, sits at the
  // field's column index and bears the field's name with case ignored. Matching on both index and
  // name keeps two columns that share an index in different tables apart.
  for (const declfile::LayoutField& f : declfile::recordLayout(tipo).fields) {
    if (f.slot > 0 && f.column == campo.index && f.field.compare(campo.text(), Qt::CaseInsensitive) == 0) {
      return f.slot;
    }
  }
  // Zero means no layout field matched. Most callers below store it as it is, and only colunas
  // checks it.
  return 0;
}

// Picks a slot by the run value tagged on the layout field rather than by a table column, for the
// indicators looked up that way below.
int slotDoValor(RecordType tipo, declfile::RunValue valor) {
  for (const declfile::LayoutField& f : declfile::recordLayout(tipo).fields) {
    if (f.slot > 0 && f.run == valor) return f.slot;
  }
  return 0;
}

// The test picks a layout field by any other property: its position, a flag or its source. It is a
// plain function pointer, so only lambdas without captures can be passed, as all the calls below
// do.
int slotDoNome(RecordType tipo, bool (*teste)(const declfile::LayoutField&)) {
  for (const declfile::LayoutField& f : declfile::recordLayout(tipo).fields) {
    if (f.slot > 0 && teste(f)) return f.slot;
  }
  return 0;
}

// Pairs each listed field's column index with its slot, keeping the order of the list. The slot
// check runs only where Q_ASSERT_X is active, and it reports the field's name.
template <store::TableFamily F>
std::vector<Coluna> colunas(RecordType tipo, std::initializer_list<store::Field<F>> campos) {
  std::vector<Coluna> r;
  for (store::Field<F> c : campos) {
    const int slot = slotDoCampo(tipo, c);
    Q_ASSERT_X(slot > 0, "colunas", c.name);
    r.push_back({c.index, slot});
  }
  return r;
}

}  // namespace

// Fills every member from the layouts of record types 0, 1 and 2 and the trailer. It runs once,
// through mapaCarga.
MapaCarga::MapaCarga() {
  namespace resp = store::resp;
  namespace emp = store::emp;
  namespace vinc = store::vinc;
  constexpr RecordType R0 = RecordType::Responsible;
  constexpr RecordType R1 = RecordType::Establishment;
  constexpr RecordType R2 = RecordType::Link;

  // respAparados and respComoLidos are kept as separate lists so the loader can treat their
  // members differently; each lists its type 0 fields in the order written here.
  respAparados = colunas(R0, {resp::CoCgcCeiResponsavel, resp::InInscrResponsavel, resp::NoResponsavelArquivo,
                              resp::EdLogradouroRespArquivo, resp::TxComplementoRespArquivo, resp::NoBairroRespArquivo,
                              resp::NoMunicipioRespArquivo});
  respComoLidos =
      colunas(R0, {resp::NuLogradouroRespArquivo, resp::CoCepRespArquivo, resp::CoMunicipioRespArquivo,
                   resp::SgUfRespArquivo, resp::NuFoneDDD, resp::NuFoneAssinante, resp::DaRetificacao, resp::DaGeracao,
                   resp::TxEMailRespArquivo, resp::NoResponsavelDeclaracao, resp::CoCpfResponsavel});
  respRecibo = resp::InReciboParaRespArquivo.index;
  // The receipt indicator is found by its position in the layout, 24, rather than by a table field
  // name.
  slotRecibo = slotDoNome(R0, [](const declfile::LayoutField& f) { return f.position == 24; });
  respRetificacao = resp::InRetificacao.index;
  // The rectification and CREA slots are found by their run tags.
  slotRetificacao = slotDoValor(R0, declfile::RunValue::RectificationIndicator);
  respCrea = resp::CoCrea.index;
  slotCrea = slotDoValor(R0, declfile::RunValue::Crea);

  empAparados = colunas(R1, {emp::NoRazaoEstabelecimento, emp::EdEstabelecimento, emp::TxComplemEstabelecimento,
                             emp::NoBairroEstabelecimento, emp::NoMunicEstabelecimento});
  empComoLidos = colunas(
      R1, {emp::NuEnderecoEstabelecimento, emp::CoCepEstabelecimento, emp::CoMunicipio, emp::SgUf, emp::NuDDD,
           emp::NuTelefone, emp::TxEmailEstabelecimento, emp::CoCnae2, emp::CoNaturezaJuridica,
           emp::NuProprietEstabelecimento, emp::MeDataBase, emp::InInscrEstabelecimento, emp::InVetuNegEstabelecimento,
           emp::DaEncerramentoAtividade, emp::InSindicalizada, emp::TxUsoEstabelecimento});
  // Each of these 17 columns goes into empAtual with its slot and into empZeradosAnterior with its
  // width, in the same order, so entry n of one list matches entry n of the other.
  static constexpr emp::FieldId kPatSindicais[] = {
      emp::NuVinculoPatMenor5, emp::NuVinculoPatMaior5,       emp::PoServicoProprio,    emp::PoAdmCozinha,
      emp::PoRefeicaoConvenio, emp::PoRefeicaoTransportadora, emp::PoCestaAlimento,     emp::PoAlimentacaoConvenio,
      emp::CoCNPJAssociativa,  emp::VaGlobalAssociativa,      emp::CoCNPJSindical,      emp::VaGlobalSindical,
      emp::CoCNPJAssistencial, emp::VaGlobalAssistencial,     emp::CoCNPJConfederativa, emp::VaGlobalConfederativa,
      emp::CoCNPJCentralizada};
  for (emp::FieldId c : kPatSindicais) {
    // Unlike colunas, this has no assertion, so a field with no slot enters with slot 0.
    empAtual.push_back({c.index, slotDoCampo(R1, c)});
    empZeradosAnterior.push_back({c.index, c.width});
  }
  // Appended after the loop, so empAtual ends with 19 entries, and these last two have no
  // counterpart in empZeradosAnterior.
  empAtual.push_back({emp::InAtividadeAnoBase.index, slotDoCampo(R1, emp::InAtividadeAnoBase)});
  empAtual.push_back({emp::InCentralizada.index, slotDoCampo(R1, emp::InCentralizada)});
  slotAnoBase = slotDoNome(R1, [](const declfile::LayoutField& f) { return f.baseYearName; });
  // The first layout field whose source is Alias gives this slot.
  slotMatriculaCei = slotDoNome(R1, [](const declfile::LayoutField& f) { return f.source == declfile::Source::Alias; });
  slotVetu = slotDoCampo(R1, emp::InVetuNegEstabelecimento);
  slotEncerramento = slotDoValor(R1, declfile::RunValue::ClosingIndicator);
  slotPat = slotDoCampo(R1, emp::InParticipaPAT);
  slotSimples = slotDoCampo(R1, emp::InOptanteSimples);
  slotPorte = slotDoCampo(R1, emp::InPorte);
  // For type 1, the code slots and description columns of CoCnae2 and CoNaturezaJuridica are kept
  // as separate members rather than in a Descricao list as for type 2.
  slotCnae = slotDoCampo(R1, emp::CoCnae2);
  slotNatJur = slotDoCampo(R1, emp::CoNaturezaJuridica);
  // Column positions in the table definition only, with no slot attached by this map.
  empAnBase = emp::AnBase.index;
  empInscricao = emp::CoCgcCeiEstabelecimento.index;
  empPrefixo = emp::NuPrefixoEstabelecimento.index;
  empVinculado = emp::CoCgcVinculado.index;
  empSequencial = emp::NuSequencialRegistro.index;
  empTxtCnae = emp::TxtCnae.index;
  empTxtNatJur = emp::TxtNatJur.index;
  empEncerramento = emp::InEncerramentoAtividade.index;
  empPat = emp::InParticipaPAT.index;
  empSimples = emp::InOptanteSimples.index;
  empPorte = emp::InPorte.index;
  empCentralizada = emp::InCentralizada.index;
  empAtividade = emp::InAtividadeAnoBase.index;
  empVinculos = emp::NuVinculosEstabelecimento.index;
  empEstrangeiros = emp::NuEstrangeirosEstabelec.index;

  // The type 2 fields in a third group, separate from vincValores and vincDemais below; each list
  // keeps the order written.
  vincComoLidos = colunas(R2, {vinc::CoPisPasepEmpregado,
                               vinc::DaNascimentoEmpregado,
                               vinc::CoNacionalidade,
                               vinc::AnChegadaEmpregado,
                               vinc::CoInstrucao,
                               vinc::CoCpfEmpregado,
                               vinc::NuCartTrabEmpregado,
                               vinc::SeCartTrabEmpregado,
                               vinc::CoTipoRaca,
                               vinc::DaAdmissaoEmpregado,
                               vinc::CoTipoAdmissao,
                               vinc::InSexo,
                               vinc::CoCbo,
                               vinc::CoMunicipioTrabalho,
                               vinc::CoTipoSalarioContratual,
                               vinc::HoSemanaisEmpregado,
                               vinc::CoVinculo,
                               vinc::CoCausaDesligamento,
                               vinc::DaDesligamentoEmpregado,
                               vinc::InAlvaraEmpregado,
                               vinc::TxUsoEmpregado});
  // Amounts, months and the other values that a file of another year must not bring in.
  vincValores = colunas(R2, {vinc::VaSalContratualEmpregado,
                             vinc::VaJaneiroEmpregado,
                             vinc::VaFevereiroEmpregado,
                             vinc::VaMarcoEmpregado,
                             vinc::VaAbrilEmpregado,
                             vinc::VaMaioEmpregado,
                             vinc::VaJunhoEmpregado,
                             vinc::VaJulhoEmpregado,
                             vinc::VaAgostoEmpregado,
                             vinc::VaSetembroEmpregado,
                             vinc::VaOutubroEmpregado,
                             vinc::VaNovembroEmpregado,
                             vinc::VaDezembroEmpregado,
                             vinc::Va13AdiantamentoEmpregado,
                             vinc::Va13ParcelaFinalEmpregado,
                             vinc::VaAvisoPrevioEmpregado,
                             vinc::Me13AdiantamentoEmpregado,
                             vinc::Me13ParcelaFinalEmpregado,
                             vinc::VaGlobalFerias,
                             vinc::VaGlobalMultas,
                             vinc::VaGlobalBcoHoras,
                             vinc::VaGlobalDissidio,
                             vinc::VaGlobalGratificacoes,
                             vinc::VaGlobalPrimAssociativa,
                             vinc::VaGlobalSegAssociativa,
                             vinc::VaGlobalSindical,
                             vinc::VaGlobalAssistencial,
                             vinc::VaGlobalConfederativa});
  // Taken as read only from a file of the caller's year (or outside an import).
  vincDemais = colunas(R2, {vinc::CoMotivoPrimAfas,       vinc::DaInicioprimeiroAfas,
                            vinc::DaFinalPrimeiroAfas,    vinc::CoMotivoSeguAfas,
                            vinc::DaInicioSegundoAfas,    vinc::DaFinalSegundoAfas,
                            vinc::CoMotivoTercAfas,       vinc::DaInicioTerceiroAfas,
                            vinc::DaFinalTerceiroAfas,    vinc::QtDiasAfas,
                            vinc::QtCompBcoHoras,         vinc::QtCompDissidio,
                            vinc::QtCompGratificacoes,    vinc::CoCNPJPrimAssociativa,
                            vinc::CoCNPJSegAssociativa,   vinc::CoCNPJSindical,
                            vinc::CoCNPJAssistencial,     vinc::CoCNPJConfederativa,
                            vinc::HoTrabalhadasJaneiro,   vinc::HoTrabalhadasFevereiro,
                            vinc::HoTrabalhadasMarco,     vinc::HoTrabalhadasAbril,
                            vinc::HoTrabalhadasMaio,      vinc::HoTrabalhadasJunho,
                            vinc::HoTrabalhadasJulho,     vinc::HoTrabalhadasAgosto,
                            vinc::HoTrabalhadasSetembro,  vinc::HoTrabalhadasOutubro,
                            vinc::HoTrabalhadasNovembro,  vinc::HoTrabalhadasDezembro,
                            vinc::InSindicalizadoVinculo, vinc::CoDeficienteFisico,
                            vinc::InDeficienteFisico});
  vincAnBase = vinc::AnBase.index;
  vincInscricao = vinc::CoCgcCeiEstabelecimento.index;
  vincPrefixo = vinc::NuPrefixoEstabelecimento.index;
  vincSequencial = vinc::NuSequencialRegistro.index;
  vincNome = vinc::NoEmpregado.index;
  // NoEmpregado is in none of the three lists, so its slot is kept on its own beside its column
  // index.
  slotNome = slotDoCampo(R2, vinc::NoEmpregado);
  vincDeficiente = vinc::CoDeficienteFisico.index;
  vincInDeficiente = vinc::InDeficienteFisico.index;
  vincSindicalizado = vinc::InSindicalizadoVinculo.index;
  // Nine entries, each pairing a description column with its Descricoes list and the slot of the
  // code it depends on. For example, TxtCBO takes the slot of CoCbo. Every code field here is also
  // in vincComoLidos, so a code and its description come from the same slot.
  vincDescricoes = {
      {vinc::TxtNacionalidade.index, Descricoes::Nacionalidade, slotDoCampo(R2, vinc::CoNacionalidade)},
      {vinc::TxtInstrucao.index, Descricoes::Instrucao, slotDoCampo(R2, vinc::CoInstrucao)},
      {vinc::TxtRaca.index, Descricoes::Raca, slotDoCampo(R2, vinc::CoTipoRaca)},
      {vinc::TxtAdmisao.index, Descricoes::Admissao, slotDoCampo(R2, vinc::CoTipoAdmissao)},
      {vinc::TxtCBO.index, Descricoes::Cbo, slotDoCampo(R2, vinc::CoCbo)},
      {vinc::NoMunicipioTrabalho.index, Descricoes::Municipio, slotDoCampo(R2, vinc::CoMunicipioTrabalho)},
      {vinc::TxtSalario.index, Descricoes::Salario, slotDoCampo(R2, vinc::CoTipoSalarioContratual)},
      {vinc::TxtVinculo.index, Descricoes::Vinculo, slotDoCampo(R2, vinc::CoVinculo)},
      {vinc::TxtDesligamento.index, Descricoes::Desligamento, slotDoCampo(R2, vinc::CoCausaDesligamento)},
  };
  vincUfTrabalho = vinc::SgUfTrabalho.index;
  // These repeat slots already held in vincComoLidos and vincDescricoes, kept as separate members
  // for direct use.
  slotMunicipioTrabalho = slotDoCampo(R2, vinc::CoMunicipioTrabalho);
  slotNacionalidade = slotDoCampo(R2, vinc::CoNacionalidade);

  // The survey answer is sought in the trailer layout under the responsible table's field name,
  // since its slot sits in the trailer record but its column belongs to the type 0 table.
  slotPesquisa = slotDoCampo(RecordType::Trailer, resp::NuRespostaPesquisa);
}

// As a function-local static, the map is built on the first call, once even if first calls race,
// and every later call returns the same object.
const MapaCarga& mapaCarga() {
  static const MapaCarga m;
  return m;
}

}  // namespace paveno::analysis
