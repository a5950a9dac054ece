// Field lists of the reference tables, generated into referencia.db from data/reference/*.csv
// (one CSV per table, header = these field names in this order). The CSVs are written by
// data/reference/tools/convert.py; see data/reference/SOURCES.md for where each list comes from.
#include "store/tabledef.h"

namespace paveno::store {
namespace {

constexpr FieldKind B = FieldKind::Boolean;

// Municipalities. Rows whose code has two characters are the state headings of the lookup
// tree. InFaixa "0": the whole municipality uses the one CEP prefix in CoCep; "1": its ranges
// are in tb8FXCEP.
constexpr FieldDef kMunic[] = {
    {"CoMunicipio", 7},
    {"NoMunicipio", 40},
    {"CoCep", 5},
    {"InFaixa", 1},
};
constexpr const char* kMunicKey[] = {"CoMunicipio"};

constexpr FieldDef kUf[] = {
    {"CoUf", 2},
    {"SgUf", 2},
    {"NoUf", 19},
};
constexpr const char* kUfKey[] = {"CoUf", "SgUf"};

// CEP prefix ranges of each state (a state may have several rows), read by state code.
constexpr FieldDef kUfCep[] = {
    {"CoUf", 2},
    {"IdUf", 1},  // number of the range within the state
    {"CoCepInicial", 5},
    {"CoCepFinal", 5},
};

// Up to two CEP prefix ranges of a municipality whose InFaixa is "1".
constexpr FieldDef kFxCep[] = {
    {"CoMunicipio", 7}, {"CoCep1Inicial", 5}, {"CoCep1Final", 5}, {"CoCep2Inicial", 5}, {"CoCep2Final", 5},
};
constexpr const char* kFxCepKey[] = {"CoMunicipio"};

constexpr FieldDef kCnae[] = {
    {"CoCnae", 7},  // 2 characters: a division heading; 7: a subclass
    {"NoCnae", 200},
};
constexpr const char* kCnaeKey[] = {"CoCnae"};

constexpr FieldDef kNatJu[] = {
    {"CoNaturezaJuridica", 4},
    {"NoNaturezaJuridica", 100},
};
constexpr const char* kNatJuKey[] = {"CoNaturezaJuridica"};

constexpr FieldDef kNacio[] = {
    {"CoNacionalidade", 2},
    {"NoNacionalidade", 30},
};
constexpr const char* kNacioKey[] = {"CoNacionalidade"};

constexpr FieldDef kMsg[] = {
    {"NuMensagem", 4},
    {"TpMensagem", 5},  // "CNF", "WAR", "INF", "ERR"
    {"TxMensagem", 200},
};
constexpr const char* kMsgKey[] = {"NuMensagem"};

constexpr FieldDef kInstr[] = {
    {"CoInstrucao", 2},
    {"NoInstrucao", 150},
};
constexpr const char* kInstrKey[] = {"CoInstrucao"};

constexpr FieldDef kTpAdm[] = {
    {"CoTipoAdmissao", 1},
    {"NoTipoAdmissao", 190},
};
constexpr const char* kTpAdmKey[] = {"CoTipoAdmissao"};

constexpr FieldDef kRaca[] = {
    {"CoRaca", 1},
    {"NoRaca", 160},
};
constexpr const char* kRacaKey[] = {"CoRaca"};

// Occupations: 2, 3 and 4 characters are group headings, 6 characters an occupation.
// InCriticaCbo: the occupation requires completed higher education; InCriticaAna: it cannot be
// held by an illiterate person.
constexpr FieldDef kCbo[] = {
    {"CoCbo", 6},
    {"NoCbo", 200},
    {"InCriticaAna", 0, B},
    {"InCriticaCbo", 0, B},
};
constexpr const char* kCboKey[] = {"CoCbo"};

constexpr FieldDef kVinc[] = {
    {"CoVinculo", 2},
    {"NoVinculo", 150},
};
constexpr const char* kVincKey[] = {"CoVinculo"};

constexpr FieldDef kDesl[] = {
    {"CoCausaDesligamento", 2},
    {"NoCausaDesligamento", 190},
};
constexpr const char* kDeslKey[] = {"CoCausaDesligamento"};

constexpr FieldDef kTpSal[] = {
    {"CoTipoSalarioContratual", 1},
    {"NoTipoSalarioContratual", 10},
};
constexpr const char* kTpSalKey[] = {"CoTipoSalarioContratual"};

constexpr FieldDef kAfast[] = {
    {"CoAfastamento", 2},
    {"NoAfastamento", 50},
};
constexpr const char* kAfastKey[] = {"CoAfastamento"};

constexpr FieldDef kDefi[] = {
    {"CoTipoDeficiencia", 1},
    {"NoTipoDeficiencia", 50},
};
constexpr const char* kDefiKey[] = {"CoTipoDeficiencia"};

// The union-entity lists hold CNPJs only; offices load official lists with
// "paveno-cli refdata import".
constexpr FieldDef kSindic[] = {
    {"CoCnpjCentrSindical", 14},
};
constexpr const char* kSindicKey[] = {"CoCnpjCentrSindical"};

constexpr FieldDef kEmpreg[] = {
    {"CoCnpjEmpregador", 14},
};
constexpr const char* kEmpregKey[] = {"CoCnpjEmpregador"};

constexpr FieldDef kTrab[] = {
    {"CoCnpjTrabalhadores", 14},
};
constexpr const char* kTrabKey[] = {"CoCnpjTrabalhadores"};

// PIS numbers known to be invalid, each with the name registered for it.
constexpr FieldDef kPisIndev[] = {
    {"CoPisPasep", 11},
    {"NoEmpregado", 73},
};
constexpr const char* kPisIndevKey[] = {"CoPisPasep"};

// Data-base months (month of the collective agreement).
constexpr FieldDef kBase[] = {
    {"MeDataBase", 2},
    {"NoMesDataBase", 9},
};
constexpr const char* kBaseKey[] = {"MeDataBase"};

const TableDef kTb8Munic{"tb8MUNIC", kMunic, kMunicKey};
const TableDef kTbUf{"TbUf", kUf, kUfKey};
const TableDef kTbUfCep{"tbUfCep", kUfCep, {}};
const TableDef kTb8FxCep{"tb8FXCEP", kFxCep, kFxCepKey};
const TableDef kTb8Cnae{"tb8Cnae", kCnae, kCnaeKey};
const TableDef kTb8NatJu{"tb8NATJU", kNatJu, kNatJuKey};
const TableDef kTb8Nacio{"tb8NACIO", kNacio, kNacioKey};
const TableDef kTb8Msg{"tb8MSG", kMsg, kMsgKey};
const TableDef kTb8Instr{"tb8INSTR", kInstr, kInstrKey};
const TableDef kTb8TpAdm{"tb8TPADM", kTpAdm, kTpAdmKey};
const TableDef kTb8Raca{"Tb8raca", kRaca, kRacaKey};
const TableDef kTb8Cbo{"tb8cbo", kCbo, kCboKey};
const TableDef kTb8Vinc{"tb8vinc", kVinc, kVincKey};
const TableDef kTb8Desl{"tb8DESL", kDesl, kDeslKey};
const TableDef kTb8TpSal{"tb8TPSAL", kTpSal, kTpSalKey};
const TableDef kTb8Afast{"tb8Afast", kAfast, kAfastKey};
const TableDef kTbDefi{"tbDefi", kDefi, kDefiKey};
const TableDef kTbSindic{"tbSindic", kSindic, kSindicKey};
const TableDef kTbEmpreg{"tbEmpreg", kEmpreg, kEmpregKey};
const TableDef kTbTrab{"tbTrab", kTrab, kTrabKey};
const TableDef kPisIndevTable{"PISINDEV", kPisIndev, kPisIndevKey};
const TableDef kTb8Base{"TB8BASE", kBase, kBaseKey};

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
