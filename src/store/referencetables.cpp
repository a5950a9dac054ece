// Field lists of the reference tables, generated into referencia.db from data/reference/*.csv
// (one CSV per table, header = these field names in this order). The CSVs are written by
// data/reference/tools/convert.py; see data/reference/SOURCES.md for where each list comes from.
#include "base/referencenames.h"
#include "store/tabledef.h"

namespace paveno::store {
namespace {

using namespace ref;

constexpr FieldKind B = FieldKind::Boolean;

// Municipalities. Rows whose code has two characters are the state headings of the lookup
// tree. InFaixa "0": the whole municipality uses the one CEP prefix in CoCep; "1": its ranges
// are in tb8FXCEP.
constexpr FieldDef kMunic[] = {
    {tb8MUNIC::CoMunicipio, 7},
    {tb8MUNIC::NoMunicipio, 40},
    {tb8MUNIC::CoCep, 5},
    {tb8MUNIC::InFaixa, 1},
};
constexpr const char* kMunicKey[] = {tb8MUNIC::CoMunicipio};

constexpr FieldDef kUf[] = {
    {TbUf::CoUf, 2},
    {TbUf::SgUf, 2},
    {TbUf::NoUf, 19},
};
constexpr const char* kUfKey[] = {TbUf::CoUf, TbUf::SgUf};

// CEP prefix ranges of each state (a state may have several rows), read by state code.
constexpr FieldDef kUfCep[] = {
    {tbUfCep::CoUf, 2},
    {tbUfCep::IdUf, 1},  // number of the range within the state
    {tbUfCep::CoCepInicial, 5},
    {tbUfCep::CoCepFinal, 5},
};

// Up to two CEP prefix ranges of a municipality whose InFaixa is "1".
constexpr FieldDef kFxCep[] = {
    {tb8FXCEP::CoMunicipio, 7},   {tb8FXCEP::CoCep1Inicial, 5}, {tb8FXCEP::CoCep1Final, 5},
    {tb8FXCEP::CoCep2Inicial, 5}, {tb8FXCEP::CoCep2Final, 5},
};
constexpr const char* kFxCepKey[] = {tb8FXCEP::CoMunicipio};

constexpr FieldDef kCnae[] = {
    {tb8Cnae::CoCnae, 7},  // 2 characters: a division heading; 7: a subclass
    {tb8Cnae::NoCnae, 200},
};
constexpr const char* kCnaeKey[] = {tb8Cnae::CoCnae};

constexpr FieldDef kNatJu[] = {
    {tb8NATJU::CoNaturezaJuridica, 4},
    {tb8NATJU::NoNaturezaJuridica, 100},
};
constexpr const char* kNatJuKey[] = {tb8NATJU::CoNaturezaJuridica};

constexpr FieldDef kNacio[] = {
    {tb8NACIO::CoNacionalidade, 2},
    {tb8NACIO::NoNacionalidade, 30},
};
constexpr const char* kNacioKey[] = {tb8NACIO::CoNacionalidade};

constexpr FieldDef kMsg[] = {
    {tb8MSG::NuMensagem, 4},
    {tb8MSG::TpMensagem, 5},  // "CNF", "WAR", "INF", "ERR"
    {tb8MSG::TxMensagem, 200},
};
constexpr const char* kMsgKey[] = {tb8MSG::NuMensagem};

constexpr FieldDef kInstr[] = {
    {tb8INSTR::CoInstrucao, 2},
    {tb8INSTR::NoInstrucao, 150},
};
constexpr const char* kInstrKey[] = {tb8INSTR::CoInstrucao};

constexpr FieldDef kTpAdm[] = {
    {tb8TPADM::CoTipoAdmissao, 1},
    {tb8TPADM::NoTipoAdmissao, 190},
};
constexpr const char* kTpAdmKey[] = {tb8TPADM::CoTipoAdmissao};

constexpr FieldDef kRaca[] = {
    {Tb8raca::CoRaca, 1},
    {Tb8raca::NoRaca, 160},
};
constexpr const char* kRacaKey[] = {Tb8raca::CoRaca};

// Occupations: 2, 3 and 4 characters are group headings, 6 characters an occupation.
// InCriticaCbo: the occupation requires completed higher education; InCriticaAna: it cannot be
// held by an illiterate person.
constexpr FieldDef kCbo[] = {
    {tb8cbo::CoCbo, 6},
    {tb8cbo::NoCbo, 200},
    {tb8cbo::InCriticaAna, 0, B},
    {tb8cbo::InCriticaCbo, 0, B},
};
constexpr const char* kCboKey[] = {tb8cbo::CoCbo};

constexpr FieldDef kVinc[] = {
    {tb8vinc::CoVinculo, 2},
    {tb8vinc::NoVinculo, 150},
};
constexpr const char* kVincKey[] = {tb8vinc::CoVinculo};

constexpr FieldDef kDesl[] = {
    {tb8DESL::CoCausaDesligamento, 2},
    {tb8DESL::NoCausaDesligamento, 190},
};
constexpr const char* kDeslKey[] = {tb8DESL::CoCausaDesligamento};

constexpr FieldDef kTpSal[] = {
    {tb8TPSAL::CoTipoSalarioContratual, 1},
    {tb8TPSAL::NoTipoSalarioContratual, 10},
};
constexpr const char* kTpSalKey[] = {tb8TPSAL::CoTipoSalarioContratual};

constexpr FieldDef kAfast[] = {
    {tb8Afast::CoAfastamento, 2},
    {tb8Afast::NoAfastamento, 50},
};
constexpr const char* kAfastKey[] = {tb8Afast::CoAfastamento};

constexpr FieldDef kDefi[] = {
    {tbDefi::CoTipoDeficiencia, 1},
    {tbDefi::NoTipoDeficiencia, 50},
};
constexpr const char* kDefiKey[] = {tbDefi::CoTipoDeficiencia};

// The union-entity lists hold CNPJs only; offices load official lists with
// "paveno-cli refdata import".
constexpr FieldDef kSindic[] = {
    {tbSindic::CoCnpjCentrSindical, 14},
};
constexpr const char* kSindicKey[] = {tbSindic::CoCnpjCentrSindical};

constexpr FieldDef kEmpreg[] = {
    {tbEmpreg::CoCnpjEmpregador, 14},
};
constexpr const char* kEmpregKey[] = {tbEmpreg::CoCnpjEmpregador};

constexpr FieldDef kTrab[] = {
    {tbTrab::CoCnpjTrabalhadores, 14},
};
constexpr const char* kTrabKey[] = {tbTrab::CoCnpjTrabalhadores};

// PIS numbers known to be invalid, each with the name registered for it.
constexpr FieldDef kPisIndev[] = {
    {PISINDEV::CoPisPasep, 11},
    {PISINDEV::NoEmpregado, 73},
};
constexpr const char* kPisIndevKey[] = {PISINDEV::CoPisPasep};

// Data-base months (month of the collective agreement).
constexpr FieldDef kBase[] = {
    {TB8BASE::MeDataBase, 2},
    {TB8BASE::NoMesDataBase, 9},
};
constexpr const char* kBaseKey[] = {TB8BASE::MeDataBase};

const TableDef kTb8Munic{tb8MUNIC::kName, kMunic, kMunicKey};
const TableDef kTbUf{TbUf::kName, kUf, kUfKey};
const TableDef kTbUfCep{tbUfCep::kName, kUfCep, {}};
const TableDef kTb8FxCep{tb8FXCEP::kName, kFxCep, kFxCepKey};
const TableDef kTb8Cnae{tb8Cnae::kName, kCnae, kCnaeKey};
const TableDef kTb8NatJu{tb8NATJU::kName, kNatJu, kNatJuKey};
const TableDef kTb8Nacio{tb8NACIO::kName, kNacio, kNacioKey};
const TableDef kTb8Msg{tb8MSG::kName, kMsg, kMsgKey};
const TableDef kTb8Instr{tb8INSTR::kName, kInstr, kInstrKey};
const TableDef kTb8TpAdm{tb8TPADM::kName, kTpAdm, kTpAdmKey};
const TableDef kTb8Raca{Tb8raca::kName, kRaca, kRacaKey};
const TableDef kTb8Cbo{tb8cbo::kName, kCbo, kCboKey};
const TableDef kTb8Vinc{tb8vinc::kName, kVinc, kVincKey};
const TableDef kTb8Desl{tb8DESL::kName, kDesl, kDeslKey};
const TableDef kTb8TpSal{tb8TPSAL::kName, kTpSal, kTpSalKey};
const TableDef kTb8Afast{tb8Afast::kName, kAfast, kAfastKey};
const TableDef kTbDefi{tbDefi::kName, kDefi, kDefiKey};
const TableDef kTbSindic{tbSindic::kName, kSindic, kSindicKey};
const TableDef kTbEmpreg{tbEmpreg::kName, kEmpreg, kEmpregKey};
const TableDef kTbTrab{tbTrab::kName, kTrab, kTrabKey};
const TableDef kPisIndevTable{PISINDEV::kName, kPisIndev, kPisIndevKey};
const TableDef kTb8Base{TB8BASE::kName, kBase, kBaseKey};

// In the order the program opens them at start-up, then the two read only by query.
const TableDef* const kReferenceTables[] = {
    &kTb8Munic, &kTbUf,     &kTb8Cnae, &kTb8NatJu,      &kTb8Nacio, &kTb8Msg,   &kTb8Instr, &kTb8TpAdm,
    &kTb8Raca,  &kTb8Cbo,   &kTb8Vinc, &kTb8Desl,       &kTb8TpSal, &kTb8FxCep, &kTb8Afast, &kTbDefi,
    &kTbSindic, &kTbEmpreg, &kTbTrab,  &kPisIndevTable, &kTbUfCep,  &kTb8Base,
};

}  // namespace

const TableDef& tb8Msg() { return kTb8Msg; }

std::span<const TableDef* const> referenceTables() { return kReferenceTables; }

const TableDef* findReferenceTable(QAnyStringView name) {
  for (const TableDef* t : kReferenceTables) {
    if (QAnyStringView::compare(name, QLatin1StringView(t->name), Qt::CaseInsensitive) == 0) return t;
  }
  return nullptr;
}

}  // namespace paveno::store
