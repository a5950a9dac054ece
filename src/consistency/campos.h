// The fields the consistency rules read from each declaration table, in the order the run selects
// them. The names are those of the table definitions (checked when the run builds its queries);
// rules index a row with these names: est[emp::CoCnae2], vin[vinc::CoPisPasepEmpregado].
#pragma once

#include <QString>

#include <vector>

// clang-format off
#define PAVENO_CAMPOS_RESP(X)                                                                     \
  X(CoCgcCeiResponsavel) X(InInscrResponsavel) X(NoResponsavelArquivo) X(EdLogradouroRespArquivo) \
  X(NuLogradouroRespArquivo) X(TxComplementoRespArquivo) X(NoBairroRespArquivo)                   \
  X(CoCepRespArquivo) X(CoMunicipioRespArquivo) X(NoMunicipioRespArquivo) X(SgUfRespArquivo)      \
  X(NuFoneDDD) X(NuFoneAssinante) X(TxEMailRespArquivo) X(InRetificacao) X(DaRetificacao)         \
  X(DaGeracao) X(NoResponsavelDeclaracao) X(CoCpfResponsavel) X(CoCrea)

// Each list is expanded twice below, into an enum and into a name array. A field's place in its
// list is therefore both its enum value and its index into Linha and kNomes, so inserting or
// moving a field renumbers every field after it.
#define PAVENO_CAMPOS_EMP(X)                                                                      \
  X(AnBase) X(CoCgcCeiEstabelecimento) X(NuPrefixoEstabelecimento) X(CoCgcVinculado)             \
  X(NoRazaoEstabelecimento) X(EdEstabelecimento) X(NuEnderecoEstabelecimento)                     \
  X(TxComplemEstabelecimento) X(NoBairroEstabelecimento) X(CoCepEstabelecimento) X(CoMunicipio)   \
  X(NoMunicEstabelecimento) X(SgUf) X(NuDDD) X(NuTelefone) X(CoNaturezaJuridica)                  \
  X(NuProprietEstabelecimento) X(MeDataBase) X(InInscrEstabelecimento) X(InVetuNegEstabelecimento)\
  X(TxUsoEstabelecimento) X(NuVinculosEstabelecimento) X(NuEstrangeirosEstabelec) X(InOpcaoAberta)\
  X(InPorte) X(InOptanteSimples) X(InEncerramentoAtividade) X(DaEncerramentoAtividade)            \
  X(InParticipaPAT) X(NuVinculoPatMaior5) X(NuVinculoPatMenor5) X(PoAdmCozinha)                   \
  X(PoServicoProprio) X(PoRefeicaoConvenio) X(PoRefeicaoTransportadora) X(PoCestaAlimento)        \
  X(PoAlimentacaoConvenio) X(TxEmailEstabelecimento) X(CoCNPJAssociativa) X(VaGlobalAssociativa)  \
  X(CoCNPJSindical) X(VaGlobalSindical) X(CoCNPJAssistencial) X(VaGlobalAssistencial)             \
  X(CoCNPJConfederativa) X(VaGlobalConfederativa) X(InAtividadeAnoBase) X(InSindicalizada)        \
  X(CoCNPJCentralizada) X(CoCnae2) X(InCentralizada)

// Names repeated from the establishment list stay apart in their own namespace. Only the first
// three share positions in both lists; CoCNPJSindical, for one, sits at a different index in emp
// and in vinc.
#define PAVENO_CAMPOS_VINC(X)                                                                     \
  X(AnBase) X(CoCgcCeiEstabelecimento) X(NuPrefixoEstabelecimento) X(CoPisPasepEmpregado)        \
  X(DaAdmissaoEmpregado) X(NoEmpregado) X(NuSequencialRegistro) X(DaNascimentoEmpregado)          \
  X(CoNacionalidade) X(AnChegadaEmpregado) X(CoInstrucao) X(NuCartTrabEmpregado) X(CoCpfEmpregado)\
  X(CoTipoAdmissao) X(VaSalContratualEmpregado) X(CoTipoSalarioContratual) X(HoSemanaisEmpregado) \
  X(CoCbo) X(CoVinculo) X(CoCausaDesligamento) X(DaDesligamentoEmpregado)                         \
  X(VaJaneiroEmpregado) X(VaFevereiroEmpregado) X(VaMarcoEmpregado) X(VaAbrilEmpregado)           \
  X(VaMaioEmpregado) X(VaJunhoEmpregado) X(VaJulhoEmpregado) X(VaAgostoEmpregado)                 \
  X(VaSetembroEmpregado) X(VaOutubroEmpregado) X(VaNovembroEmpregado) X(VaDezembroEmpregado)      \
  X(Me13AdiantamentoEmpregado) X(Va13AdiantamentoEmpregado) X(Me13ParcelaFinalEmpregado)          \
  X(Va13ParcelaFinalEmpregado) X(TxUsoEmpregado) X(CoTipoRaca) X(InDeficienteFisico)              \
  X(VaAvisoPrevioEmpregado) X(InAlvaraEmpregado) X(InSexo) X(CoMotivoPrimAfas)                    \
  X(DaInicioprimeiroAfas) X(DaFinalPrimeiroAfas) X(CoMotivoSeguAfas) X(DaInicioSegundoAfas)       \
  X(DaFinalSegundoAfas) X(CoMotivoTercAfas) X(DaInicioTerceiroAfas) X(DaFinalTerceiroAfas)        \
  X(QtDiasAfas) X(CoCNPJSindical) X(VaGlobalSindical) X(CoCNPJPrimAssociativa)                    \
  X(VaGlobalPrimAssociativa) X(CoCNPJSegAssociativa) X(VaGlobalSegAssociativa)                    \
  X(CoCNPJAssistencial) X(VaGlobalAssistencial) X(CoCNPJConfederativa) X(VaGlobalConfederativa)   \
  X(VaGlobalFerias) X(VaGlobalMultas) X(VaGlobalBcoHoras) X(QtCompBcoHoras) X(VaGlobalDissidio)   \
  X(QtCompDissidio) X(VaGlobalGratificacoes) X(QtCompGratificacoes) X(CoMunicipioTrabalho)        \
  X(HoTrabalhadasJaneiro) X(HoTrabalhadasFevereiro) X(HoTrabalhadasMarco) X(HoTrabalhadasAbril)   \
  X(HoTrabalhadasMaio) X(HoTrabalhadasJunho) X(HoTrabalhadasJulho) X(HoTrabalhadasAgosto)         \
  X(HoTrabalhadasSetembro) X(HoTrabalhadasOutubro) X(HoTrabalhadasNovembro)                       \
  X(HoTrabalhadasDezembro) X(SeCartTrabEmpregado) X(CoDeficienteFisico) X(InSindicalizadoVinculo)
// clang-format on

#define PAVENO_CAMPO_ENUM(name) name,
// #name turns each identifier into a string literal with the same spelling, so kNomes matches the
// enum one for one. Neither helper macro, nor any list, is undefined here, so they stay defined in
// every file that includes this header.
#define PAVENO_CAMPO_NOME(name) #name,

namespace paveno::consistency {

// A row as the run reads it: the selected fields in the order of their list, NULL read as empty.
using Linha = std::vector<QString>;

namespace resp {
// kQuantos, placed after the list, equals the number of fields: the responsible list has 20
// entries, so resp::kQuantos is 20.
enum Campo : int { PAVENO_CAMPOS_RESP(PAVENO_CAMPO_ENUM) kQuantos };
// Built from the same list, the array has kQuantos entries; resp::kNomes[resp::CoCrea] is
// "CoCrea".
inline constexpr const char* kNomes[] = {PAVENO_CAMPOS_RESP(PAVENO_CAMPO_NOME)};
}  // namespace resp

namespace emp {
// The enum is unscoped, so emp::CoCgcCeiEstabelecimento converts to the int 1 when it indexes a
// Linha.
enum Campo : int { PAVENO_CAMPOS_EMP(PAVENO_CAMPO_ENUM) kQuantos };
// These strings are the column names for this table, each at the index its enum value gives.
inline constexpr const char* kNomes[] = {PAVENO_CAMPOS_EMP(PAVENO_CAMPO_NOME)};
}  // namespace emp

namespace vinc {
// In a link row, vinc::CoPisPasepEmpregado is 3, after the base year, inscription and prefix that
// also open the establishment list.
enum Campo : int { PAVENO_CAMPOS_VINC(PAVENO_CAMPO_ENUM) kQuantos };
// There must be one entry per enum value. Both come from PAVENO_CAMPOS_VINC, so editing that list
// changes both at once.
inline constexpr const char* kNomes[] = {PAVENO_CAMPOS_VINC(PAVENO_CAMPO_NOME)};
}  // namespace vinc

}  // namespace paveno::consistency
