// The reference tables and the columns of each, every name spelt once: the table definitions
// (store/referencetables.cpp) are built from these, and the critics and screens name a table or a
// column through here, so that a misspelt name does not compile instead of reading as blank.
// Names only, below the store: the critics look rows up through their own port
// (validation/referencelookup.h) and name what they ask for from here, without the store.
#pragma once

#define PAVENO_REFERENCE_TABLE(table) inline constexpr char kName[] = #table;
#define PAVENO_REFERENCE_COLUMN(column) inline constexpr char column[] = #column;

namespace paveno::ref {

namespace tb8MUNIC {
PAVENO_REFERENCE_TABLE(tb8MUNIC)
PAVENO_REFERENCE_COLUMN(CoMunicipio)
PAVENO_REFERENCE_COLUMN(NoMunicipio)
PAVENO_REFERENCE_COLUMN(CoCep)
PAVENO_REFERENCE_COLUMN(InFaixa)
}  // namespace tb8MUNIC
namespace TbUf {
PAVENO_REFERENCE_TABLE(TbUf)
PAVENO_REFERENCE_COLUMN(CoUf)
PAVENO_REFERENCE_COLUMN(SgUf)
PAVENO_REFERENCE_COLUMN(NoUf)
}  // namespace TbUf
namespace tbUfCep {
PAVENO_REFERENCE_TABLE(tbUfCep)
PAVENO_REFERENCE_COLUMN(CoUf)
PAVENO_REFERENCE_COLUMN(IdUf)
PAVENO_REFERENCE_COLUMN(CoCepInicial)
PAVENO_REFERENCE_COLUMN(CoCepFinal)
}  // namespace tbUfCep
namespace tb8FXCEP {
PAVENO_REFERENCE_TABLE(tb8FXCEP)
PAVENO_REFERENCE_COLUMN(CoMunicipio)
PAVENO_REFERENCE_COLUMN(CoCep1Inicial)
PAVENO_REFERENCE_COLUMN(CoCep1Final)
PAVENO_REFERENCE_COLUMN(CoCep2Inicial)
PAVENO_REFERENCE_COLUMN(CoCep2Final)
}  // namespace tb8FXCEP
namespace tb8Cnae {
PAVENO_REFERENCE_TABLE(tb8Cnae)
PAVENO_REFERENCE_COLUMN(CoCnae)
PAVENO_REFERENCE_COLUMN(NoCnae)
}  // namespace tb8Cnae
namespace tb8NATJU {
PAVENO_REFERENCE_TABLE(tb8NATJU)
PAVENO_REFERENCE_COLUMN(CoNaturezaJuridica)
PAVENO_REFERENCE_COLUMN(NoNaturezaJuridica)
}  // namespace tb8NATJU
namespace tb8NACIO {
PAVENO_REFERENCE_TABLE(tb8NACIO)
PAVENO_REFERENCE_COLUMN(CoNacionalidade)
PAVENO_REFERENCE_COLUMN(NoNacionalidade)
}  // namespace tb8NACIO
namespace tb8MSG {
PAVENO_REFERENCE_TABLE(tb8MSG)
PAVENO_REFERENCE_COLUMN(NuMensagem)
PAVENO_REFERENCE_COLUMN(TpMensagem)
PAVENO_REFERENCE_COLUMN(TxMensagem)
}  // namespace tb8MSG
namespace tb8INSTR {
PAVENO_REFERENCE_TABLE(tb8INSTR)
PAVENO_REFERENCE_COLUMN(CoInstrucao)
PAVENO_REFERENCE_COLUMN(NoInstrucao)
}  // namespace tb8INSTR
namespace tb8TPADM {
PAVENO_REFERENCE_TABLE(tb8TPADM)
PAVENO_REFERENCE_COLUMN(CoTipoAdmissao)
PAVENO_REFERENCE_COLUMN(NoTipoAdmissao)
}  // namespace tb8TPADM
namespace Tb8raca {
PAVENO_REFERENCE_TABLE(Tb8raca)
PAVENO_REFERENCE_COLUMN(CoRaca)
PAVENO_REFERENCE_COLUMN(NoRaca)
}  // namespace Tb8raca
namespace tb8cbo {
PAVENO_REFERENCE_TABLE(tb8cbo)
PAVENO_REFERENCE_COLUMN(CoCbo)
PAVENO_REFERENCE_COLUMN(NoCbo)
PAVENO_REFERENCE_COLUMN(InCriticaAna)
PAVENO_REFERENCE_COLUMN(InCriticaCbo)
}  // namespace tb8cbo
namespace tb8vinc {
PAVENO_REFERENCE_TABLE(tb8vinc)
PAVENO_REFERENCE_COLUMN(CoVinculo)
PAVENO_REFERENCE_COLUMN(NoVinculo)
}  // namespace tb8vinc
namespace tb8DESL {
PAVENO_REFERENCE_TABLE(tb8DESL)
PAVENO_REFERENCE_COLUMN(CoCausaDesligamento)
PAVENO_REFERENCE_COLUMN(NoCausaDesligamento)
}  // namespace tb8DESL
namespace tb8TPSAL {
PAVENO_REFERENCE_TABLE(tb8TPSAL)
PAVENO_REFERENCE_COLUMN(CoTipoSalarioContratual)
PAVENO_REFERENCE_COLUMN(NoTipoSalarioContratual)
}  // namespace tb8TPSAL
namespace tb8Afast {
PAVENO_REFERENCE_TABLE(tb8Afast)
PAVENO_REFERENCE_COLUMN(CoAfastamento)
PAVENO_REFERENCE_COLUMN(NoAfastamento)
}  // namespace tb8Afast
namespace tbDefi {
PAVENO_REFERENCE_TABLE(tbDefi)
PAVENO_REFERENCE_COLUMN(CoTipoDeficiencia)
PAVENO_REFERENCE_COLUMN(NoTipoDeficiencia)
}  // namespace tbDefi
namespace tbSindic {
PAVENO_REFERENCE_TABLE(tbSindic)
PAVENO_REFERENCE_COLUMN(CoCnpjCentrSindical)
}  // namespace tbSindic
namespace tbEmpreg {
PAVENO_REFERENCE_TABLE(tbEmpreg)
PAVENO_REFERENCE_COLUMN(CoCnpjEmpregador)
}  // namespace tbEmpreg
namespace tbTrab {
PAVENO_REFERENCE_TABLE(tbTrab)
PAVENO_REFERENCE_COLUMN(CoCnpjTrabalhadores)
}  // namespace tbTrab
namespace PISINDEV {
PAVENO_REFERENCE_TABLE(PISINDEV)
PAVENO_REFERENCE_COLUMN(CoPisPasep)
PAVENO_REFERENCE_COLUMN(NoEmpregado)
}  // namespace PISINDEV
namespace TB8BASE {
PAVENO_REFERENCE_TABLE(TB8BASE)
PAVENO_REFERENCE_COLUMN(MeDataBase)
PAVENO_REFERENCE_COLUMN(NoMesDataBase)
}  // namespace TB8BASE

}  // namespace paveno::ref

#undef PAVENO_REFERENCE_TABLE
#undef PAVENO_REFERENCE_COLUMN
