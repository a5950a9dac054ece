// Field lists of the declaration tables, in stored order.
//
// Value conventions shared by every text field below:
// - codes, numbers and dates hold digits only, never mask punctuation; dates are DDMMYYYY,
//   day-and-month dates DDMM;
// - an inscription is 14 characters: CNPJ as its 14 digits, CEI as "00" + 12 digits, CPF as
//   "000" + 11 digits; its type code is "1" CNPJ, "3" CEI, "4" CPF;
// - amounts (Va...) are centavos, digits only, zero-filled to the field width (8 or 9);
//   an empty amount and an all-zero amount both mean zero;
// - yes/no choices are "1" yes and "2" no;
// - names and addresses are upper case, e-mail addresses lower case;
// - Txt... columns repeat the description of a coded field so that reports need no lookup.
#include "store/tabledef.h"

#include <QtGlobal>

#include <array>

namespace paveno::store {
namespace {

constexpr FieldKind B = FieldKind::Boolean;

constexpr FieldDef kResp[] = {
    {"CoCgcCeiResponsavel", 14},
    {"InInscrResponsavel", 1},
    {"NoResponsavelArquivo", 40},
    {"EdLogradouroRespArquivo", 40},
    {"NuLogradouroRespArquivo", 6},
    {"TxComplementoRespArquivo", 21},
    {"NoBairroRespArquivo", 19},
    {"CoCepRespArquivo", 8},
    {"CoMunicipioRespArquivo", 7},
    {"NoMunicipioRespArquivo", 30},
    {"SgUfRespArquivo", 2},
    {"NuFoneDDD", 2},
    {"NuFoneAssinante", 8},
    {"TxEMailRespArquivo", 45},
    {"InReciboParaRespArquivo", 0, B},
    {"InRetificacao", 0, B},
    {"DaRetificacao", 8},
    {"InAntecipacao", 0, B},
    {"DaGeracao", 8},
    {"InDicasSemEmpregados", 0, B},
    {"InDicas", 0, B},
    {"NuRespostaPesquisa", 22},
    {"HoSenha", 6},
    {"NoResponsavelDeclaracao", 52},
    {"CoCpfResponsavel", 11},
    {"CoCrea", 12},
};

constexpr FieldDef kEmp[] = {
    {"AnBase", 4},
    {"CoCgcCeiEstabelecimento", 14},
    {"NuPrefixoEstabelecimento", 2},
    {"CoCgcVinculado", 14},
    {"NoRazaoEstabelecimento", 52},
    {"EdEstabelecimento", 40},
    {"NuEnderecoEstabelecimento", 6},
    {"TxComplemEstabelecimento", 21},
    {"NoBairroEstabelecimento", 19},
    {"CoCepEstabelecimento", 8},
    {"CoMunicipio", 7},
    {"NoMunicEstabelecimento", 30},
    {"SgUf", 2},
    {"NuDDD", 2},
    {"NuTelefone", 8},
    {"CoCnae", 5},
    {"CoNaturezaJuridica", 4},
    {"NuProprietEstabelecimento", 2},
    {"MeDataBase", 2},
    {"InInscrEstabelecimento", 1},
    {"InVetuNegEstabelecimento", 1},  // "0" with employees, "1" without
    {"TxUsoEstabelecimento", 12},
    {"NuVinculosEstabelecimento", 6},
    {"NuEstrangeirosEstabelec", 5},
    {"InOpcaoAberta", 1},  // in-use marker: "0" editing, "1" deleting, "3" transfer, "4" multiple deletion, "5" link-type change
    {"NuSequencialRegistro", 6},
    {"InPorte", 1},
    {"InOptanteSimples", 1},
    {"InEncerramentoAtividade", 1},
    {"DaEncerramentoAtividade", 8},
    {"InAvisoCnae", 0, B},
    {"InParticipaPAT", 1},
    {"NuVinculoPatMaior5", 6},
    {"NuVinculoPatMenor5", 6},
    {"PoAdmCozinha", 3},
    {"PoServicoProprio", 3},
    {"PoRefeicaoConvenio", 3},
    {"PoRefeicaoTransportadora", 3},
    {"PoCestaAlimento", 3},
    {"PoAlimentacaoConvenio", 3},
    {"TxEmailEstabelecimento", 45},
    {"CoCNPJAssociativa", 14},
    {"VaGlobalAssociativa", 8},
    {"CoCNPJSindical", 14},
    {"VaGlobalSindical", 8},
    {"CoCNPJAssistencial", 14},
    {"VaGlobalAssistencial", 8},
    {"CoCNPJConfederativa", 14},
    {"VaGlobalConfederativa", 8},
    {"InAtividadeAnoBase", 1},
    {"InSindicalizada", 1},
    {"CoCNPJCentralizada", 14},
    {"CoCnae2", 7},
    {"InCentralizada", 1},
    {"TxtCnae", 200, FieldKind::Text, true},
    {"TxtNatJur", 200, FieldKind::Text, true},
};

constexpr FieldDef kVinc[] = {
    {"AnBase", 4},
    {"CoCgcCeiEstabelecimento", 14},
    {"NuPrefixoEstabelecimento", 2},
    {"CoPisPasepEmpregado", 11},
    {"DaAdmissaoEmpregado", 8},
    {"NoEmpregado", 52},
    {"NuSequencialRegistro", 6},
    {"DaNascimentoEmpregado", 8},
    {"CoNacionalidade", 2},
    {"AnChegadaEmpregado", 4},
    {"CoInstrucao", 2},
    {"NuCartTrabEmpregado", 8},
    {"CoCpfEmpregado", 11},
    {"CoTipoAdmissao", 1},
    {"VaSalContratualEmpregado", 9},
    {"CoTipoSalarioContratual", 1},
    {"HoSemanaisEmpregado", 2},
    {"CoCbo", 6},
    {"CoVinculo", 2},
    {"CoCausaDesligamento", 2},
    {"DaDesligamentoEmpregado", 4},
    {"VaJaneiroEmpregado", 9},
    {"VaFevereiroEmpregado", 9},
    {"VaMarcoEmpregado", 9},
    {"VaAbrilEmpregado", 9},
    {"VaMaioEmpregado", 9},
    {"VaJunhoEmpregado", 9},
    {"VaJulhoEmpregado", 9},
    {"VaAgostoEmpregado", 9},
    {"VaSetembroEmpregado", 9},
    {"VaOutubroEmpregado", 9},
    {"VaNovembroEmpregado", 9},
    {"VaDezembroEmpregado", 9},
    {"Me13AdiantamentoEmpregado", 2},
    {"Va13AdiantamentoEmpregado", 9},
    {"Me13ParcelaFinalEmpregado", 2},
    {"Va13ParcelaFinalEmpregado", 9},
    {"TxUsoEmpregado", 12},
    {"CoTipoRaca", 1},
    {"InDeficienteFisico", 1},
    {"VaAvisoPrevioEmpregado", 9},
    {"InAlvaraEmpregado", 1},
    {"InSexo", 1},
    {"CoMotivoPrimAfas", 2},
    {"DaInicioprimeiroAfas", 4},
    {"DaFinalPrimeiroAfas", 4},
    {"CoMotivoSeguAfas", 2},
    {"DaInicioSegundoAfas", 4},
    {"DaFinalSegundoAfas", 4},
    {"CoMotivoTercAfas", 2},
    {"DaInicioTerceiroAfas", 4},
    {"DaFinalTerceiroAfas", 4},
    {"QtDiasAfas", 3},
    {"CoMotivoAfastamento", 2},  // kept for stored compatibility; the three leave slots carry leaves
    {"CoCNPJSindical", 14},
    {"VaGlobalSindical", 8},
    {"CoCNPJPrimAssociativa", 14},
    {"VaGlobalPrimAssociativa", 8},
    {"CoCNPJSegAssociativa", 14},
    {"VaGlobalSegAssociativa", 8},
    {"CoCNPJAssistencial", 14},
    {"VaGlobalAssistencial", 8},
    {"CoCNPJConfederativa", 14},
    {"VaGlobalConfederativa", 8},
    {"VaGlobalFerias", 8},
    {"VaGlobalMultas", 8},
    {"VaGlobalBcoHoras", 8},
    {"QtCompBcoHoras", 2},
    {"VaGlobalDissidio", 8},
    {"QtCompDissidio", 2},
    {"VaGlobalGratificacoes", 8},
    {"QtCompGratificacoes", 2},
    {"CoMunicipioTrabalho", 7},
    {"NoMunicipioTrabalho", 30},
    {"SgUfTrabalho", 2},
    {"HoTrabalhadasJaneiro", 3},
    {"HoTrabalhadasFevereiro", 3},
    {"HoTrabalhadasMarco", 3},
    {"HoTrabalhadasAbril", 3},
    {"HoTrabalhadasMaio", 3},
    {"HoTrabalhadasJunho", 3},
    {"HoTrabalhadasJulho", 3},
    {"HoTrabalhadasAgosto", 3},
    {"HoTrabalhadasSetembro", 3},
    {"HoTrabalhadasOutubro", 3},
    {"HoTrabalhadasNovembro", 3},
    {"HoTrabalhadasDezembro", 3},
    {"SeCartTrabEmpregado", 5},
    {"CoDeficienteFisico", 1},
    {"InSindicalizadoVinculo", 1},
    {"TxtCBO", 100, FieldKind::Text, true},
    {"TxtVinculo", 100, FieldKind::Text, true},
    {"TxtAdmisao", 100, FieldKind::Text, true},
    {"TxtRaca", 100, FieldKind::Text, true},
    {"TxtDesligamento", 100, FieldKind::Text, true},
    {"TxtInstrucao", 100, FieldKind::Text, true},
    {"TxtSalario", 10, FieldKind::Text, true},
    {"TxtNacionalidade", 30, FieldKind::Text, true},
};

constexpr FieldDef kImp[] = {
    {"Anbase", 4},
    {"Cocgcceiestabelecimento", 14},
    {"Nuprefixoestabelecimento", 2},
    {"Cocgcvinculado", 14},
    {"Ininscrestabelecimento", 1},
    {"Nuvinculosestabelecimento", 6},
    {"Nutotaldesligados", 6},
    {"Nutotalduplicados", 6},
    {"Nutotalimportados", 6},
    {"Coimp", 4},
    {"Seq", 3},
};

constexpr const char* kEmpKey[] = {"AnBase", "CoCgcCeiEstabelecimento",
                                   "NuPrefixoEstabelecimento"};
constexpr const char* kVincKey[] = {"AnBase",
                                    "CoCgcCeiEstabelecimento",
                                    "NuPrefixoEstabelecimento",
                                    "CoPisPasepEmpregado",
                                    "DaAdmissaoEmpregado",
                                    "NoEmpregado",
                                    "NuSequencialRegistro"};

const TableDef kBd8Resp{"BD8Resp", kResp, {}};
const TableDef kBd8Emp{"BD8Emp", kEmp, kEmpKey};
const TableDef kBd8Vinc{"BD8Vinc", kVinc, kVincKey};
const TableDef kTe8Resp{"Te8Resp", kResp, {}};
const TableDef kTe8Emp{"Te8Emp", kEmp, {}};
const TableDef kTe8Vinc{"Te8Vinc", kVinc, {}};
const TableDef kTe8Imp{"te8imp", kImp, {}};

const TableDef* const kDeclarationTables[] = {&kBd8Resp, &kBd8Emp, &kBd8Vinc, &kTe8Resp,
                                              &kTe8Emp,  &kTe8Vinc, &kTe8Imp};

}  // namespace

namespace {

// Field names are ASCII: compare them folding A-Z only, which is many times cheaper than the
// general case-insensitive comparison (fields are read by name for every reference lookup).
// Anything else takes the general comparison.
bool sameFieldName(QAnyStringView wanted, const char* name) {
  const qsizetype length = qsizetype(qstrlen(name));
  bool ascii = true;
  bool equal = true;
  wanted.visit([&](auto v) {
    qsizetype i = 0;
    for (auto it = v.begin(); it != v.end(); ++it, ++i) {
      char16_t c = char16_t(QChar(*it).unicode());
      if (c >= 0x80) {
        ascii = false;
        return;
      }
      if (!equal || i >= length) {
        equal = false;
        continue;
      }
      char16_t n = char16_t(uchar(name[i]));
      if (c >= u'a' && c <= u'z') c = char16_t(c - 32);
      if (n >= u'a' && n <= u'z') n = char16_t(n - 32);
      equal = c == n;
    }
    equal = equal && i == length;
  });
  if (ascii) return equal;
  return QAnyStringView::compare(wanted, QLatin1StringView(name), Qt::CaseInsensitive) == 0;
}

}  // namespace

int TableDef::indexOf(QAnyStringView fieldName) const {
  for (size_t i = 0; i < fields.size(); ++i) {
    if (sameFieldName(fieldName, fields[i].name)) return int(i);
  }
  return -1;
}

const FieldDef* TableDef::field(QAnyStringView fieldName) const {
  const int i = indexOf(fieldName);
  return i < 0 ? nullptr : &fields[size_t(i)];
}

int TableDef::width(QAnyStringView fieldName) const {
  const FieldDef* f = field(fieldName);
  Q_ASSERT_X(f, "TableDef::width", "unknown field");
  return f ? f->width : 0;
}

QStringList TableDef::fieldNames() const {
  QStringList names;
  names.reserve(qsizetype(fields.size()));
  for (const FieldDef& f : fields) names << QLatin1StringView(f.name);
  return names;
}

const TableDef& bd8Resp() { return kBd8Resp; }
const TableDef& bd8Emp() { return kBd8Emp; }
const TableDef& bd8Vinc() { return kBd8Vinc; }
const TableDef& te8Resp() { return kTe8Resp; }
const TableDef& te8Emp() { return kTe8Emp; }
const TableDef& te8Vinc() { return kTe8Vinc; }
const TableDef& te8Imp() { return kTe8Imp; }

std::span<const TableDef* const> declarationTables() { return kDeclarationTables; }

}  // namespace paveno::store
