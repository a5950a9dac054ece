// The loader's column map, read off the declaration file layout and the load rule each field
// carries in its table definition.
#include "analysis/loadmap.h"

#include "analysis/recordcheck.h"
#include "declfile/layout.h"
#include "store/fields.h"
#include "store/tabledef.h"

#include <algorithm>

namespace paveno::analysis {

using declfile::RecordType;

namespace {

// Slot of the descriptor set that carries a table field, found through the record layout so
// that the loader names fields the way the tables do; 0 when the layout has no such slot.
template <store::TableFamily F>
int slotDoCampo(RecordType tipo, store::Field<F> campo) {
  for (const declfile::LayoutField& f : declfile::recordLayout(tipo).fields) {
    if (f.slot > 0 && f.column == campo.index && f.field.compare(campo.text(), Qt::CaseInsensitive) == 0) {
      return f.slot;
    }
  }
  return 0;
}

int slotDoValor(RecordType tipo, declfile::RunValue valor) {
  for (const declfile::LayoutField& f : declfile::recordLayout(tipo).fields) {
    if (f.slot > 0 && f.run == valor) return f.slot;
  }
  return 0;
}

int slotDoNome(RecordType tipo, bool (*teste)(const declfile::LayoutField&)) {
  for (const declfile::LayoutField& f : declfile::recordLayout(tipo).fields) {
    if (f.slot > 0 && teste(f)) return f.slot;
  }
  return 0;
}

// Every field of the table whose load rule is regra, with its slot, in definition order. A field
// given a rule that its record's layout does not carry is a slip of the definitions.
std::vector<Coluna> colunas(RecordType tipo, const store::TableDef& tabela, store::LoadRule regra) {
  std::vector<Coluna> r;
  for (size_t i = 0; i < tabela.fields.size(); ++i) {
    const store::FieldDef& f = tabela.fields[i];
    if (f.load != regra) continue;
    int slot = 0;
    for (const declfile::LayoutField& l : declfile::recordLayout(tipo).fields) {
      if (l.slot > 0 && l.column == int(i) && l.field.compare(QLatin1StringView(f.name), Qt::CaseInsensitive) == 0) {
        slot = l.slot;
        break;
      }
    }
    if (slot == 0) qFatal("%s.%s: no slot of the record layout carries it", tabela.name, f.name);
    r.push_back({int(i), slot});
  }
  return r;
}

// Every column of the table that its definitions declare as the description of a coded field,
// with the list it is read from added to listas once.
std::vector<LoadMap::Descricao> descricoes(RecordType tipo, const store::TableDef& tabela,
                                           std::vector<std::pair<const char*, const char*>>& listas) {
  std::vector<LoadMap::Descricao> r;
  const std::span<const store::FieldNotes> notas = store::fieldNotes(tabela.family);
  for (size_t i = 0; i < notas.size(); ++i) {
    const store::FieldNotes& n = notas[i];
    if (n.description < 0) continue;
    const store::FieldDef& campo = tabela.fields[i];
    if (!campo.shape.reference) qFatal("%s.%s: a description without a reference table", tabela.name, campo.name);
    const std::pair<const char*, const char*> lista{campo.shape.reference, n.descriptionSource};
    auto achada = std::find_if(listas.begin(), listas.end(), [&lista](const auto& l) {
      return qstrcmp(l.first, lista.first) == 0 && qstrcmp(l.second, lista.second) == 0;
    });
    if (achada == listas.end()) achada = listas.insert(listas.end(), lista);
    int slot = 0;
    for (const declfile::LayoutField& l : declfile::recordLayout(tipo).fields) {
      if (l.slot > 0 && l.column == int(i) && l.field.compare(QLatin1StringView(campo.name), Qt::CaseInsensitive) == 0)
        slot = l.slot;
    }
    if (slot == 0) qFatal("%s.%s: no slot of the record layout carries it", tabela.name, campo.name);
    const store::FieldDef& guardada = tabela.fields[size_t(n.description)];
    r.push_back({n.description, int(achada - listas.begin()), slot, guardada.width,
                 int(i) == store::emp::CoCnae2.index && tabela.family == store::TableFamily::Emp});
  }
  return r;
}

}  // namespace

LoadMap::LoadMap() {
  namespace resp = store::resp;
  namespace emp = store::emp;
  namespace vinc = store::vinc;
  constexpr RecordType R0 = RecordType::Responsible;
  constexpr RecordType R1 = RecordType::Establishment;
  constexpr RecordType R2 = RecordType::Link;

  using store::LoadRule;
  const store::TableDef& tResp = store::bd8Resp();
  const store::TableDef& tEmp = store::bd8Emp();
  const store::TableDef& tVinc = store::bd8Vinc();

  respAparados = colunas(R0, tResp, LoadRule::Trimmed);
  respComoLidos = colunas(R0, tResp, LoadRule::AsRead);
  respRecibo = resp::InReciboParaRespArquivo.index;
  slotRecibo = slotDoNome(R0, [](const declfile::LayoutField& f) { return f.position == 24; });
  respRetificacao = resp::InRetificacao.index;
  slotRetificacao = slotDoValor(R0, declfile::RunValue::RectificationIndicator);
  respCrea = resp::CoCrea.index;
  slotCrea = slotDoValor(R0, declfile::RunValue::Crea);

  empAparados = colunas(R1, tEmp, LoadRule::Trimmed);
  empComoLidos = colunas(R1, tEmp, LoadRule::AsRead);
  for (const Coluna& c : colunas(R1, tEmp, LoadRule::Current)) {
    empAtual.push_back(c);
    empZeradosAnterior.push_back({c.indice, tEmp.fields[size_t(c.indice)].width});
  }
  for (const Coluna& c : colunas(R1, tEmp, LoadRule::CurrentOnly)) empAtual.push_back(c);
  slotAnoBase = slotDoNome(R1, [](const declfile::LayoutField& f) { return f.baseYearName; });
  slotMatriculaCei = slotDoNome(R1, [](const declfile::LayoutField& f) { return f.source == declfile::Source::Alias; });
  slotVetu = slotDoCampo(R1, emp::InVetuNegEstabelecimento);
  slotEncerramento = slotDoValor(R1, declfile::RunValue::ClosingIndicator);
  slotPat = slotDoCampo(R1, emp::InParticipaPAT);
  slotSimples = slotDoCampo(R1, emp::InOptanteSimples);
  slotPorte = slotDoCampo(R1, emp::InPorte);
  empDescricoes = descricoes(R1, tEmp, listasDescricao);
  empAnBase = emp::AnBase.index;
  empInscricao = emp::CoCgcCeiEstabelecimento.index;
  empPrefixo = emp::NuPrefixoEstabelecimento.index;
  empVinculado = emp::CoCgcVinculado.index;
  empSequencial = emp::NuSequencialRegistro.index;
  empEncerramento = emp::InEncerramentoAtividade.index;
  empPat = emp::InParticipaPAT.index;
  empSimples = emp::InOptanteSimples.index;
  empPorte = emp::InPorte.index;
  empCentralizada = emp::InCentralizada.index;
  empAtividade = emp::InAtividadeAnoBase.index;
  empVinculos = emp::NuVinculosEstabelecimento.index;
  empEstrangeiros = emp::NuEstrangeirosEstabelec.index;

  vincComoLidos = colunas(R2, tVinc, LoadRule::AsRead);
  // Amounts, months and the other values that a file of another year must not bring in.
  vincValores = colunas(R2, tVinc, LoadRule::YearValue);
  // Taken as read only from a file of the caller's year (or outside an import).
  vincDemais = colunas(R2, tVinc, LoadRule::YearOther);
  vincAnBase = vinc::AnBase.index;
  vincInscricao = vinc::CoCgcCeiEstabelecimento.index;
  vincPrefixo = vinc::NuPrefixoEstabelecimento.index;
  vincSequencial = vinc::NuSequencialRegistro.index;
  vincNome = vinc::NoEmpregado.index;
  slotNome = slotDoCampo(R2, vinc::NoEmpregado);
  vincDeficiente = vinc::CoDeficienteFisico.index;
  vincInDeficiente = vinc::InDeficienteFisico.index;
  vincSindicalizado = vinc::InSindicalizadoVinculo.index;
  vincDescricoes = descricoes(R2, tVinc, listasDescricao);
  vincUfTrabalho = vinc::SgUfTrabalho.index;
  slotMunicipioTrabalho = slotDoCampo(R2, vinc::CoMunicipioTrabalho);
  slotNacionalidade = slotDoCampo(R2, vinc::CoNacionalidade);

  slotPesquisa = slotDoCampo(RecordType::Trailer, resp::NuRespostaPesquisa);
}

const LoadMap& loadMap() {
  static const LoadMap m;
  return m;
}

}  // namespace paveno::analysis
