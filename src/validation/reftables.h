// Names of the reference tables and fields the critics read. Lookups go through
// store::ReferenceLookup, which compares table and field names without regard to case.
#pragma once

namespace paveno::validation::tabela {

inline constexpr char kMunicipio[] = "tb8MUNIC";  // CoMunicipio, NoMunicipio, CoCep, InFaixa
inline constexpr char kUf[] = "TbUf";             // CoUf, SgUf, NoUf
inline constexpr char kUfCep[] = "tbUfCep";       // CoUf, IdUf, CoCepInicial, CoCepFinal
inline constexpr char kFaixaCep[] = "tb8FXCEP";   // CoMunicipio, CoCep1/2Inicial, CoCep1/2Final
inline constexpr char kCnae[] = "tb8Cnae";
inline constexpr char kNaturezaJuridica[] = "tb8NATJU";
inline constexpr char kNacionalidade[] = "tb8NACIO";
inline constexpr char kInstrucao[] = "tb8INSTR";
inline constexpr char kTipoAdmissao[] = "tb8TPADM";
inline constexpr char kRaca[] = "Tb8raca";
inline constexpr char kCbo[] = "tb8cbo";  // CoCbo, NoCbo, InCriticaAna, InCriticaCbo
inline constexpr char kVinculo[] = "tb8vinc";
inline constexpr char kCausaDesligamento[] = "tb8DESL";
inline constexpr char kTipoSalario[] = "tb8TPSAL";
inline constexpr char kDeficiencia[] = "tbDefi";
inline constexpr char kEntidadeEmpregadores[] = "tbEmpreg";
inline constexpr char kEntidadeTrabalhadores[] = "tbTrab";
inline constexpr char kPisInvalido[] = "PISINDEV";  // CoPisPasep, NoEmpregado

}  // namespace paveno::validation::tabela
