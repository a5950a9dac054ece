// A tiny reference set for the critic tests: a few rows of each table the critics read, under
// the table and field names the program uses.
#pragma once

#include <QStringList>

#include "store/referencedata.h"
#include "store/tabledef.h"
#include "validation/catalogue.h"

namespace paveno::testing {

using store::FieldDef;
using store::TableDef;

inline constexpr FieldDef kMunicFields[] = {
    {"CoMunicipio", 7}, {"NoMunicipio", 40}, {"CoCep", 5}, {"InFaixa", 1}};
inline constexpr FieldDef kUfFields[] = {{"CoUf", 2}, {"SgUf", 2}, {"NoUf", 19}};
inline constexpr FieldDef kUfCepFields[] = {
    {"CoUf", 2}, {"IdUf", 1}, {"CoCepInicial", 5}, {"CoCepFinal", 5}};
inline constexpr FieldDef kFxCepFields[] = {{"CoMunicipio", 7},
                                            {"CoCep1Inicial", 5},
                                            {"CoCep1Final", 5},
                                            {"CoCep2Inicial", 5},
                                            {"CoCep2Final", 5}};
inline constexpr FieldDef kCnaeFields[] = {{"CoCnae", 7}, {"NoCnae", 200}};
inline constexpr FieldDef kNatjuFields[] = {{"CoNaturezaJuridica", 4}, {"NoNaturezaJuridica", 100}};
inline constexpr FieldDef kNacioFields[] = {{"CoNacionalidade", 2}, {"NoNacionalidade", 30}};
inline constexpr FieldDef kInstrFields[] = {{"CoInstrucao", 2}, {"NoInstrucao", 150}};
inline constexpr FieldDef kTpadmFields[] = {{"CoTipoAdmissao", 1}, {"NoTipoAdmissao", 190}};
inline constexpr FieldDef kRacaFields[] = {{"CoRaca", 1}, {"NoRaca", 160}};
inline constexpr FieldDef kCboFields[] = {{"CoCbo", 6},
                                          {"NoCbo", 200},
                                          {"InCriticaAna", 0, store::FieldKind::Boolean},
                                          {"InCriticaCbo", 0, store::FieldKind::Boolean}};
inline constexpr FieldDef kVincFields[] = {{"CoVinculo", 2}, {"NoVinculo", 150}};
inline constexpr FieldDef kDeslFields[] = {{"CoCausaDesligamento", 2},
                                           {"NoCausaDesligamento", 190}};
inline constexpr FieldDef kTpsalFields[] = {{"CoTipoSalarioContratual", 1},
                                            {"NoTipoSalarioContratual", 10}};
inline constexpr FieldDef kDefiFields[] = {{"CoTipoDeficiencia", 1}, {"NoTipoDeficiencia", 50}};
inline constexpr FieldDef kEmpregFields[] = {{"CoCnpjEmpregador", 14}};
inline constexpr FieldDef kTrabFields[] = {{"CoCnpjTrabalhadores", 14}};
inline constexpr FieldDef kPisFields[] = {{"CoPisPasep", 11}, {"NoEmpregado", 73}};

inline constexpr const char* kMunicKey[] = {"CoMunicipio"};
inline constexpr const char* kUfKey[] = {"CoUf"};
inline constexpr const char* kCnaeKey[] = {"CoCnae"};
inline constexpr const char* kNatjuKey[] = {"CoNaturezaJuridica"};
inline constexpr const char* kNacioKey[] = {"CoNacionalidade"};
inline constexpr const char* kInstrKey[] = {"CoInstrucao"};
inline constexpr const char* kTpadmKey[] = {"CoTipoAdmissao"};
inline constexpr const char* kRacaKey[] = {"CoRaca"};
inline constexpr const char* kCboKey[] = {"CoCbo"};
inline constexpr const char* kVincKey[] = {"CoVinculo"};
inline constexpr const char* kDeslKey[] = {"CoCausaDesligamento"};
inline constexpr const char* kTpsalKey[] = {"CoTipoSalarioContratual"};
inline constexpr const char* kDefiKey[] = {"CoTipoDeficiencia"};
inline constexpr const char* kEmpregKey[] = {"CoCnpjEmpregador"};
inline constexpr const char* kTrabKey[] = {"CoCnpjTrabalhadores"};
inline constexpr const char* kPisKey[] = {"CoPisPasep"};

inline const TableDef kTb8Munic{"tb8MUNIC", kMunicFields, kMunicKey};
inline const TableDef kTbUf{"TbUf", kUfFields, kUfKey};
inline const TableDef kTbUfCep{"tbUfCep", kUfCepFields, {}};
inline const TableDef kTb8FxCep{"tb8FXCEP", kFxCepFields, kMunicKey};
inline const TableDef kTb8Cnae{"tb8Cnae", kCnaeFields, kCnaeKey};
inline const TableDef kTb8Natju{"tb8NATJU", kNatjuFields, kNatjuKey};
inline const TableDef kTb8Nacio{"tb8NACIO", kNacioFields, kNacioKey};
inline const TableDef kTb8Instr{"tb8INSTR", kInstrFields, kInstrKey};
inline const TableDef kTb8Tpadm{"tb8TPADM", kTpadmFields, kTpadmKey};
inline const TableDef kTb8Raca{"Tb8raca", kRacaFields, kRacaKey};
inline const TableDef kTb8Cbo{"tb8cbo", kCboFields, kCboKey};
inline const TableDef kTb8Vinc{"tb8vinc", kVincFields, kVincKey};
inline const TableDef kTb8Desl{"tb8DESL", kDeslFields, kDeslKey};
inline const TableDef kTb8Tpsal{"tb8TPSAL", kTpsalFields, kTpsalKey};
inline const TableDef kTbDefi{"tbDefi", kDefiFields, kDefiKey};
inline const TableDef kTbEmpreg{"tbEmpreg", kEmpregFields, kEmpregKey};
inline const TableDef kTbTrab{"tbTrab", kTrabFields, kTrabKey};
inline const TableDef kPisIndev{"PISINDEV", kPisFields, kPisKey};

inline const store::MemoryReference& referencia() {
  static const store::MemoryReference ref = [] {
    store::MemoryReference r;
    // Sao Paulo has CEP ranges; Campinas its own CEP; Adamantina neither; Belo Horizonte says it
    // has ranges but none are listed.
    r.add(kTb8Munic, {"3550308", "SAO PAULO", "", "1"});
    r.add(kTb8Munic, {"3509502", "CAMPINAS", "13000", "0"});
    r.add(kTb8Munic, {"3500105", "ADAMANTINA", "", "0"});
    r.add(kTb8Munic, {"3106200", "BELO HORIZONTE", "", "1"});
    r.add(kTb8FxCep, {"3550308", "01000", "05999", "08000", "08499"});
    r.add(kTbUf, {"35", "SP", "SAO PAULO"});
    r.add(kTbUf, {"31", "MG", "MINAS GERAIS"});
    r.add(kTbUfCep, {"35", "1", "01000", "19999"});
    r.add(kTbUfCep, {"31", "1", "30000", "39999"});
    for (const char* c : {"8411600", "8112500", "4711301"}) r.add(kTb8Cnae, {c, "ATIVIDADE"});
    for (const char* c : {"2062", "1031", "1015"}) r.add(kTb8Natju, {c, "NATUREZA"});
    for (const char* c : {"10", "20", "30"}) r.add(kTb8Nacio, {c, "NACIONALIDADE"});
    for (const char* c : {"01", "05", "07", "09", "10", "11"}) r.add(kTb8Instr, {c, "GRAU"});
    for (const char* c : {"1", "2"}) r.add(kTb8Tpadm, {c, "TIPO"});
    for (const char* c : {"1", "2", "9"}) r.add(kTb8Raca, {c, "RACA"});
    r.add(kTb8Cbo, {"212405", "ANALISTA DE SISTEMAS", "0", "1"});  // needs higher education
    r.add(kTb8Cbo, {"782510", "MOTORISTA", "true", "false"});      // refused to illiterates
    r.add(kTb8Cbo, {"411005", "AUXILIAR DE ESCRITORIO", "0", "0"});
    for (const char* c : {"10", "15", "20", "25", "30", "31", "35", "40", "50", "55", "60", "65",
                          "70", "75", "80", "90", "95", "96", "97"}) {
      r.add(kTb8Vinc, {c, "VINCULO"});
    }
    for (const char* c : {"10", "11", "20", "30", "31", "60", "70", "71", "72", "80"}) {
      r.add(kTb8Desl, {c, "CAUSA"});
    }
    for (const char* c : {"1", "2", "3"}) r.add(kTb8Tpsal, {c, "TIPO"});
    for (const char* c : {"1", "2", "3", "4", "5", "6"}) r.add(kTbDefi, {c, "DEFICIENCIA"});
    r.add(kTbEmpreg, {"11222333000181"});
    r.add(kTbTrab, {"11222333000181"});
    r.add(kPisIndev, {"12000000004", "JOAO DA SILVA"});
    r.add(kPisIndev, {"20123456783", "MARIA"});
    return r;
  }();
  return ref;
}

// Runs a critic by name with the test reference set; a refused argument list fails the test
// through the empty code it returns.
inline QString critica(const QString& nome, const QStringList& argumentos) {
  const validation::CriticaInfo* c = validation::encontraCritica(nome);
  if (!c) return QStringLiteral("<desconhecida>");
  const auto r = validation::executaCritica(*c, argumentos, referencia());
  return r.erro.isEmpty() ? r.codigo : QStringLiteral("<erro: ") + r.erro + QLatin1Char('>');
}

}  // namespace paveno::testing
