// The record layouts as data. Positions are the file format's contract and are written out
// here; widths of fields that come from a table are read from the table definitions, and
// layoutProblems() proves that the two agree (every record exactly covers columns 1 to 550).
#include "declfile/layout.h"

#include "base/sharedvalues.h"
#include "store/fields.h"
#include "store/tabledef.h"

#include <cstddef>

namespace paveno::declfile {
namespace {

// A table field named by its constant, with the table it comes from.
struct FieldRef {
  const char* name = nullptr;
  int index = -1;
  int width = 0;
  SourceTable table = SourceTable::None;

  constexpr FieldRef() = default;
  constexpr FieldRef(std::nullptr_t) {}
  constexpr FieldRef(store::resp::FieldId f)
      : name(f.name), index(f.index), width(f.width), table(SourceTable::Responsible) {}
  constexpr FieldRef(store::emp::FieldId f)
      : name(f.name), index(f.index), width(f.width), table(SourceTable::Establishment) {}
  constexpr FieldRef(store::vinc::FieldId f) : name(f.name), index(f.index), width(f.width), table(SourceTable::Link) {}
};

// One row of the layout tables below; a zero width means "the width of the table field".
struct Row {
  int position;
  int width;
  const char* name;  // UTF-8
  Source source;
  FieldRef field = {};
  const char* text = nullptr;
  RunValue run = RunValue::None;
  int slot = 0;
  bool currentOnly = false;
  bool baseYearName = false;
};

constexpr const char* kZeros14 = "00000000000000";
constexpr const char* kZeros8 = "00000000";

constexpr Row seq(int slot) { return {1, 6, "Sequencial", Source::Sequence, nullptr, nullptr, RunValue::None, slot}; }
constexpr Row fixed(int pos, int width, const char* name, const char* text, int slot = 0) {
  return {pos, width, name, Source::Fixed, nullptr, text, RunValue::None, slot};
}
constexpr Row blanks(int pos, int width) { return {pos, width, "", Source::Spaces}; }
constexpr Row fld(int pos, const char* name, FieldRef field, int slot, const char* dflt = nullptr) {
  return {pos, 0, name, Source::Field, field, dflt, RunValue::None, slot};
}
constexpr Row run(int pos, int width, const char* name, RunValue value, int slot, FieldRef field = {}) {
  return {pos, width, name, Source::Run, field, nullptr, value, slot};
}
constexpr Row estab(int pos, const char* name, Source source, int slot) {
  return {
      pos,
      0,
      name,
      source,
      source == Source::EstabInscription ? store::emp::CoCgcCeiEstabelecimento : store::emp::NuPrefixoEstabelecimento,
      nullptr,
      RunValue::None,
      slot};
}

// Record type 0: the responsible person (BD8Resp or its staging twin).
constexpr Row kTipo0[] = {
    seq(1),
    estab(7, "CGC/CEI/CNPJ", Source::EstabInscription, 2),
    estab(21, "Prefixo", Source::EstabPrefix, 3),
    fixed(23, 1, "Tipo", "0", 4),
    fixed(24, 1, "InReciboDefinitivo", "1", 5),
    fld(25, "CGC/CEI/CNPJResp", store::resp::CoCgcCeiResponsavel, 6),
    fld(39, "TipoInscricao", store::resp::InInscrResponsavel, 7),
    fld(40, "Nome/Firma/Razão Social", store::resp::NoResponsavelArquivo, 8),
    fld(80, "Endereco do Responsavel", store::resp::EdLogradouroRespArquivo, 9),
    fld(120, "Numero", store::resp::NuLogradouroRespArquivo, 10),
    fld(126, "Complemento", store::resp::TxComplementoRespArquivo, 11),
    fld(147, "Bairro", store::resp::NoBairroRespArquivo, 12),
    fld(166, "CEP", store::resp::CoCepRespArquivo, 13),
    fld(174, "Codigo do Municipio", store::resp::CoMunicipioRespArquivo, 14),
    fld(181, "Nome do Municipio", store::resp::NoMunicipioRespArquivo, 15),
    fld(211, "UF", store::resp::SgUfRespArquivo, 16),
    fld(213, "DDDTelefone", store::resp::NuFoneDDD, 17),
    fld(215, "NuTelefone", store::resp::NuFoneAssinante, 18),
    run(223, 1, "Indicador de Retificação", RunValue::RectificationIndicator, 19),
    run(224, 0, "Data de Retificação", RunValue::RectificationDate, 20, store::resp::DaRetificacao),
    run(232, 0, "Data de geracao do arquivo", RunValue::GenerationDate, 21, store::resp::DaGeracao),
    fld(240, "e-mail do responsavel", store::resp::TxEMailRespArquivo, 22),
    fld(285, "Nome do responsavel", store::resp::NoResponsavelDeclaracao, 23),
    blanks(337, 24),
    {361, 0, "CPF do responsavel", Source::Field, store::resp::CoCpfResponsavel, nullptr, RunValue::None, 24, true},
    {372, 12, "Retifica o CREA", Source::Run, nullptr, nullptr, RunValue::Crea, 25, true},
    run(384, 5, "", RunValue::VersionMark, 0),
    blanks(389, 15),
    fixed(404, 4, "", "0550"),
    blanks(408, 143),
};

// Record type 1: an establishment (BD8Emp or its staging twin).
constexpr Row kTipo1[] = {
    seq(1),
    fld(7, "CNPJ/CEI", store::emp::CoCgcCeiEstabelecimento, 2),
    fld(21, "Prefixo", store::emp::NuPrefixoEstabelecimento, 3),
    fixed(23, 1, "Tipo", "1", 4),
    fld(24, "Nome/Firma/Razão Social", store::emp::NoRazaoEstabelecimento, 5),
    fld(76, "Endereco", store::emp::EdEstabelecimento, 6),
    fld(116, "Numero", store::emp::NuEnderecoEstabelecimento, 7),
    fld(122, "Complemento", store::emp::TxComplemEstabelecimento, 8),
    fld(143, "Bairro", store::emp::NoBairroEstabelecimento, 9),
    fld(162, "CEP", store::emp::CoCepEstabelecimento, 10),
    fld(170, "Código do Município", store::emp::CoMunicipio, 11),
    fld(177, "Nome do Municipio", store::emp::NoMunicEstabelecimento, 12),
    fld(207, "Sigla da UF", store::emp::SgUf, 13),
    fld(209, "DDD do Telefone", store::emp::NuDDD, 14),
    fld(211, "Número do Telefone", store::emp::NuTelefone, 15),
    fld(219, "E-mail do Estabelecimento", store::emp::TxEmailEstabelecimento, 40),
    fld(264, "CNAE", store::emp::CoCnae2, 16),
    fld(271, "Natureza Jurídica", store::emp::CoNaturezaJuridica, 17),
    fld(275, "Número de Proprietarios", store::emp::NuProprietEstabelecimento, 18),
    fld(277, "Data Base", store::emp::MeDataBase, 19),
    fld(279, "Tipo de inscrição do estabelecimento", store::emp::InInscrEstabelecimento, 20),
    fld(280, "Tipo de VETU", store::emp::InVetuNegEstabelecimento, 21),
    // The stored linked CEI is 14 characters (zero-filled on the left); the layout names only
    // its last 12, which the analyser reads.
    fld(281, "", store::emp::CoCgcVinculado, 0),
    {283, 12, "Matrícula CEI vinculada a uma inscrição CNPJ", Source::Alias, nullptr, nullptr, RunValue::None, 22},
    {295, 4, "", Source::Run, nullptr, nullptr, RunValue::BaseYear, 23, false, true},
    fld(299, "Porte da Empresa", store::emp::InPorte, 39),
    fld(300, "Optante pelo Simples", store::emp::InOptanteSimples, 27),
    fld(301, "PAT", store::emp::InParticipaPAT, 24),
    fld(302, "Vinculos do PAT até 5 salarios minimos", store::emp::NuVinculoPatMenor5, 29, "000000"),
    fld(308, "Vinculos do PAT acima de 5 salarios minimos", store::emp::NuVinculoPatMaior5, 30, "000000"),
    fld(314, "% Empregados serviço próprio", store::emp::PoServicoProprio, 31, "000"),
    fld(317, "% Empregados Administração Cozinha", store::emp::PoAdmCozinha, 32, "000"),
    fld(320, "% Empregados Refeição Convenio", store::emp::PoRefeicaoConvenio, 33, "000"),
    fld(323, "% Empregados Refeição Transportadora", store::emp::PoRefeicaoTransportadora, 34, "000"),
    fld(326, "% Empregados Cesta Alimento", store::emp::PoCestaAlimento, 35, "000"),
    fld(329, "% Empregados Alimentação Convenio", store::emp::PoAlimentacaoConvenio, 36, "000"),
    run(332, 0, "Indicador Encerramento Atividade", RunValue::ClosingIndicator, 37,
        store::emp::InEncerramentoAtividade),
    fld(333, "Data Encerramento Atividade", store::emp::DaEncerramentoAtividade, 38, kZeros8),
    fld(341, "CNPJ da entidade sindical patronal beneficiada pela contribuição associativa",
        store::emp::CoCNPJAssociativa, 41, kZeros14),
    fld(355, "Valor global acumulado e repassado como contribuição associativa", store::emp::VaGlobalAssociativa, 42,
        kZeros8),
    fld(363, "CNPJ da entidade sindical patronal beneficiada pela contribuição sindical", store::emp::CoCNPJSindical,
        43, kZeros14),
    fld(377, "Valor global acumulado e repassado como contribuição sindical", store::emp::VaGlobalSindical, 44,
        kZeros8),
    fld(385,
        "CNPJ da entidade sindical patronal beneficiada pelas contribuições da negociação "
        "coletiva (assistencial)",
        store::emp::CoCNPJAssistencial, 45, kZeros14),
    fld(399,
        "Valor global acumulado e repassado como contribuição prevista na negociação coletiva "
        "(assistencial)",
        store::emp::VaGlobalAssistencial, 46, kZeros8),
    fld(407,
        "CNPJ da entidade sindical patronal beneficiada pelas contribuições da negociação "
        "coletiva (confederativa)",
        store::emp::CoCNPJConfederativa, 47, kZeros14),
    fld(421,
        "Valor global acumulado e repassado como contribuição prevista na negociação coletiva "
        "(confederativa)",
        store::emp::VaGlobalConfederativa, 48, kZeros8),
    fld(429, "Esteve em Atividade no ano base", store::emp::InAtividadeAnoBase, 49),
    fld(430, "Indicador Centralizada", store::emp::InCentralizada, 52, "2"),
    fld(431, "CNPJ Centralizadora", store::emp::CoCNPJCentralizada, 50, kZeros14),
    fld(445, "Indicador Sindicalizada", store::emp::InSindicalizada, 51, "2"),
    blanks(446, 93),
    fld(539, "Reservado para informação de uso exclusivo da empresa", store::emp::TxUsoEstabelecimento, 28),
};

// Record type 2: an employment link (BD8Vinc or its staging twin).
constexpr Row kTipo2[] = {
    seq(1),
    estab(7, "Inscricao", Source::EstabInscription, 2),
    estab(21, "Prefixo", Source::EstabPrefix, 3),
    fixed(23, 1, "Tipo", "2", 4),
    fld(24, "Código PIS/PASEP", store::vinc::CoPisPasepEmpregado, 5),
    fld(35, "Nome do Empregado", store::vinc::NoEmpregado, 6),
    fld(87, "Data de Nascimento(ddmmaaaa)", store::vinc::DaNascimentoEmpregado, 7),
    fld(95, "Nacionalidade", store::vinc::CoNacionalidade, 8),
    fld(97, "Ano de chegada no país (aaaa)", store::vinc::AnChegadaEmpregado, 9),
    fld(101, "Grau de instrução", store::vinc::CoInstrucao, 10),
    fld(103, "CPF", store::vinc::CoCpfEmpregado, 11),
    fld(114, "Carteira de Trabalho(numero)", store::vinc::NuCartTrabEmpregado, 12),
    fld(122, "Carteira de Trabalho(serie)", store::vinc::SeCartTrabEmpregado, 13, "00000"),
    fld(127, "Data de Admissão/Data de Transferência(ddmmaaaa)", store::vinc::DaAdmissaoEmpregado, 14),
    fld(135, "Tipo de Admissão", store::vinc::CoTipoAdmissao, 15),
    fld(136, "Salário Contratual(valor com centavos)", store::vinc::VaSalContratualEmpregado, 16),
    fld(145, "Tipo de Salário Contratual", store::vinc::CoTipoSalarioContratual, 17),
    fld(146, "Horas semanais", store::vinc::HoSemanaisEmpregado, 18),
    fld(148, "CBO", store::vinc::CoCbo, 19),
    fld(154, "Vínculo", store::vinc::CoVinculo, 20),
    fld(156, "Código de desligamento", store::vinc::CoCausaDesligamento, 21),
    fld(158, "Data do desligamento(ddmm)", store::vinc::DaDesligamentoEmpregado, 22),
    fld(162, "Remuneracao JANEIRO(valor com centavos)", store::vinc::VaJaneiroEmpregado, 23),
    fld(171, "Remuneracao FEVEREIRO(valor com centavos)", store::vinc::VaFevereiroEmpregado, 24),
    fld(180, "Remuneracao MARCO(valor com centavos)", store::vinc::VaMarcoEmpregado, 25),
    fld(189, "Remuneracao ABRIL(valor com centavos)", store::vinc::VaAbrilEmpregado, 26),
    fld(198, "Remuneracao MAIO(valor com centavos)", store::vinc::VaMaioEmpregado, 27),
    fld(207, "Remuneracao JUNHO(valor com centavos)", store::vinc::VaJunhoEmpregado, 28),
    fld(216, "Remuneracao JULHO(valor com centavos)", store::vinc::VaJulhoEmpregado, 29),
    fld(225, "Remuneracao AGOSTO(valor com centavos)", store::vinc::VaAgostoEmpregado, 30),
    fld(234, "Remuneracao SETEMBRO(valor com centavos)", store::vinc::VaSetembroEmpregado, 31),
    fld(243, "Remuneracao OUTUBRO(valor com centavos)", store::vinc::VaOutubroEmpregado, 32),
    fld(252, "Remuneracao NOVEMBRO(valor com centavos)", store::vinc::VaNovembroEmpregado, 33),
    fld(261, "Remuneracao DEZEMBRO(valor com centavos)", store::vinc::VaDezembroEmpregado, 34),
    fld(270, "Remuneracao 13o ADIANTAMENTO(valor com centavos)", store::vinc::Va13AdiantamentoEmpregado, 35),
    fld(279, "Mês de pagamento 13o ADIANTAMENTO", store::vinc::Me13AdiantamentoEmpregado, 36),
    fld(281, "Remuneracao 13o FINAL(valor com centavos)", store::vinc::Va13ParcelaFinalEmpregado, 37),
    fld(290, "Mês de pagamento 13o FINAL", store::vinc::Me13ParcelaFinalEmpregado, 38),
    fld(292, "Raça/Cor", store::vinc::CoTipoRaca, 39, "9"),
    fld(293, "Indicador Deficiente físico", store::vinc::InDeficienteFisico, 40),
    fld(294, "Código de deficiência", store::vinc::CoDeficienteFisico, 87, "0"),
    fld(295, "Alvara", store::vinc::InAlvaraEmpregado, 43),
    fld(296, "Aviso Previo Indenizado", store::vinc::VaAvisoPrevioEmpregado, 42),
    fld(305, "Sexo", store::vinc::InSexo, 44),
    fld(306, "Motivo Primeiro Afastamento", store::vinc::CoMotivoPrimAfas, 45),
    fld(308, "Data Inicio Primeiro Afastamento", store::vinc::DaInicioprimeiroAfas, 46),
    fld(312, "Data Final Primeiro Afastamento", store::vinc::DaFinalPrimeiroAfas, 47),
    fld(316, "Motivo Segundo Afastamento", store::vinc::CoMotivoSeguAfas, 48),
    fld(318, "Data Inicio Segundo Afastamento", store::vinc::DaInicioSegundoAfas, 49),
    fld(322, "Data Final Segundo Afastamento", store::vinc::DaFinalSegundoAfas, 50),
    fld(326, "Motivo Terceiro Afastamento", store::vinc::CoMotivoTercAfas, 51),
    fld(328, "Data Inicio Terceiro Afastamento", store::vinc::DaInicioTerceiroAfas, 52),
    fld(332, "Data Final Terceiro Afastamento", store::vinc::DaFinalTerceiroAfas, 53),
    fld(336, "Quant Dias Afastamento", store::vinc::QtDiasAfas, 54),
    fld(339, "Valores  férias indenizadas.", store::vinc::VaGlobalFerias, 55),
    fld(347, "Valor banco de horass.", store::vinc::VaGlobalBcoHoras, 56),
    fld(355, "Quantitativo de competências(meses) banco de horas.", store::vinc::QtCompBcoHoras, 57),
    fld(357, "Valor do dissidio coletivo.", store::vinc::VaGlobalDissidio, 58),
    fld(365, "Quantitativo de competências(meses) do dissídio coletivo).", store::vinc::QtCompDissidio, 59),
    fld(367, "Valores de outras gratificações.", store::vinc::VaGlobalGratificacoes, 60),
    fld(375, "Quantitativo de competências(meses) outras.", store::vinc::QtCompGratificacoes, 61),
    fld(377, "Valores da multa por rescisão de contrato de trabalho sem justa causa.", store::vinc::VaGlobalMultas, 62),
    fld(385,
        "CNPJ da primeira entidade sindical de empregados beneficiada com a contribuição "
        "associativa.",
        store::vinc::CoCNPJPrimAssociativa, 63, kZeros14),
    fld(399, "Valor global acumulado no ano-base e repassado a título de contribuição associativa.",
        store::vinc::VaGlobalPrimAssociativa, 64),
    fld(407,
        "CNPJ da segunda entidade sindical de empregados beneficiado com a contribuição "
        "associativa.",
        store::vinc::CoCNPJSegAssociativa, 65, kZeros14),
    // Only the second associative amount has a default; the other union amounts of a link are
    // written as stored, blanks included.
    fld(421, "Valor global acumulado no ano-base e repassado a título de contribuição associativa.",
        store::vinc::VaGlobalSegAssociativa, 66, kZeros8),
    fld(429, "CNPJ da entidade sindical de empregados beneficiado com a contribuição sindical.",
        store::vinc::CoCNPJSindical, 67, kZeros14),
    fld(443, "Valor global acumulado no ano-base e repassado a título de contribuição sindical.",
        store::vinc::VaGlobalSindical, 68),
    fld(451,
        "CNPJ da entidade sindical de empregados beneficiada com a contribuição da negociação "
        "coletiva(assistencial).",
        store::vinc::CoCNPJAssistencial, 69, kZeros14),
    fld(465,
        "Valor global acumulado no ano-base e repassado a título de contribuição "
        "coletiva(assistencial).",
        store::vinc::VaGlobalAssistencial, 70),
    fld(473,
        "CNPJ da entidade sindical de empregados beneficiada com a contribuição "
        "coletiva(confederativa).",
        store::vinc::CoCNPJConfederativa, 71, kZeros14),
    fld(487,
        "Valor global acumulado no ano-base e repassado a título de contribuição da negociação "
        "coletiva(confederativa).",
        store::vinc::VaGlobalConfederativa, 72),
    fld(495, "Código do município onde o empregado esteja trabalhando ou prestando serviço",
        store::vinc::CoMunicipioTrabalho, 73, "0000000"),
    fld(502, "Horas extras Janeiro", store::vinc::HoTrabalhadasJaneiro, 74, "000"),
    fld(505, "Horas trabalhadas Fevereiro", store::vinc::HoTrabalhadasFevereiro, 75, "000"),
    fld(508, "Horas trabalhadas Março", store::vinc::HoTrabalhadasMarco, 76, "000"),
    fld(511, "Horas trabalhadas Abril", store::vinc::HoTrabalhadasAbril, 77, "000"),
    fld(514, "Horas trabalhadas Maio", store::vinc::HoTrabalhadasMaio, 78, "000"),
    fld(517, "Horas trabalhadas Junho", store::vinc::HoTrabalhadasJunho, 79, "000"),
    fld(520, "Horas trabalhadas Julho", store::vinc::HoTrabalhadasJulho, 80, "000"),
    fld(523, "Horas trabalhadas Agosto", store::vinc::HoTrabalhadasAgosto, 81, "000"),
    fld(526, "Horas trabalhadas Setembro", store::vinc::HoTrabalhadasSetembro, 82, "000"),
    fld(529, "Horas trabalhadas Outubro", store::vinc::HoTrabalhadasOutubro, 83, "000"),
    fld(532, "Horas trabalhadas Novembro", store::vinc::HoTrabalhadasNovembro, 84, "000"),
    fld(535, "Horas trabalhadas Dezembro", store::vinc::HoTrabalhadasDezembro, 85, "000"),
    fld(538, "Indicador Sindicalizada", store::vinc::InSindicalizadoVinculo, 86),
    fld(539, "Reservado para informação de uso exclusivo da empresa", store::vinc::TxUsoEmpregado, 41),
};

// Record type 9: the trailer, one per file.
constexpr Row kTipo9[] = {
    seq(1),
    estab(7, "Inscricao CNPJ/CEI do último", Source::EstabInscription, 2),
    estab(21, "Prefixo do último", Source::EstabPrefix, 3),
    fixed(23, 1, "Tipo", "9", 4),
    run(24, 6, "Total de registros do tipo 1", RunValue::Type1Count, 5),
    run(30, 6, "Total de registros do tipo 2", RunValue::Type2Count, 6),
    run(36, 2, "Estatística", RunValue::Statistics, 8),
    {38, 0, "Pesquisa", Source::Field, store::resp::NuRespostaPesquisa, nullptr, RunValue::None, 9},
    blanks(60, 459),
    run(519, 32, "Hashcode", RunValue::Hash, 10),
};

// A record type's descriptor set has as many slots as its layout numbers.
constexpr int slotCountOf(std::span<const Row> rows) {
  int n = 0;
  for (const Row& r : rows) n = r.slot > n ? r.slot : n;
  return n;
}

const store::TableDef& tableDefOf(SourceTable t) {
  switch (t) {
    case SourceTable::Responsible:
      return store::bd8Resp();
    case SourceTable::Establishment:
      return store::bd8Emp();
    case SourceTable::Link:
      return store::bd8Vinc();
    case SourceTable::None:
      break;
  }
  return store::bd8Resp();
}

RecordLayout build(RecordType type, char typeChar, int slotCount, std::span<const Row> rows) {
  RecordLayout layout{type, typeChar, slotCount, {}};
  layout.fields.reserve(qsizetype(rows.size()));
  for (const Row& r : rows) {
    LayoutField f;
    f.position = r.position;
    f.name = QString::fromUtf8(r.name);
    f.source = r.source;
    f.field = r.field.name ? QString::fromLatin1(r.field.name) : QString();
    f.column = r.field.index;
    f.text = r.text ? QString::fromLatin1(r.text) : QString();
    f.run = r.run;
    f.slot = r.slot;
    f.currentOnly = r.currentOnly;
    f.baseYearName = r.baseYearName;
    if (r.field.name) f.table = r.field.table;
    // A field fed by a table is as wide as the table field.
    f.width = r.width == 0 && r.field.name ? r.field.width : r.width;
    layout.fields.append(f);
  }
  return layout;
}

struct Layouts {
  RecordLayout tipo0 = build(RecordType::Responsible, '0', slotCountOf(kTipo0), kTipo0);
  RecordLayout tipo1 = build(RecordType::Establishment, '1', slotCountOf(kTipo1), kTipo1);
  RecordLayout tipo2 = build(RecordType::Link, '2', slotCountOf(kTipo2), kTipo2);
  RecordLayout tipo9 = build(RecordType::Trailer, '9', slotCountOf(kTipo9), kTipo9);
  const RecordLayout* all[4] = {&tipo0, &tipo1, &tipo2, &tipo9};
};

const Layouts& layouts() {
  static const Layouts instance;
  return instance;
}

}  // namespace

const LayoutField* RecordLayout::findField(QStringView tableField) const {
  for (const LayoutField& f : fields) {
    if (f.written() && !f.field.isEmpty() && f.source == Source::Field &&
        f.field.compare(tableField, Qt::CaseInsensitive) == 0) {
      return &f;
    }
  }
  return nullptr;
}

const LayoutField* RecordLayout::at(int position) const {
  for (const LayoutField& f : fields) {
    if (f.written() && f.position == position) return &f;
  }
  for (const LayoutField& f : fields) {
    if (f.position == position) return &f;
  }
  return nullptr;
}

const RecordLayout& recordLayout(RecordType type) {
  const Layouts& l = layouts();
  switch (type) {
    case RecordType::Responsible:
      return l.tipo0;
    case RecordType::Establishment:
      return l.tipo1;
    case RecordType::Link:
      return l.tipo2;
    case RecordType::Trailer:
      return l.tipo9;
  }
  return l.tipo0;
}

std::span<const RecordLayout* const> recordLayouts() { return layouts().all; }

QStringList layoutProblems() {
  QStringList problems;
  for (const RecordLayout* layout : recordLayouts()) {
    const QString tag = QStringLiteral("tipo %1: ").arg(QLatin1Char(layout->typeChar));
    int next = 1;
    QList<int> slotsSeen;
    for (const LayoutField& f : layout->fields) {
      if (f.width <= 0) {
        problems << tag + QStringLiteral("campo %1 (%2) sem largura").arg(f.position).arg(f.field);
      }
      if (f.written()) {
        if (f.position != next) {
          problems << tag + QStringLiteral("coluna %1 esperada, campo começa em %2").arg(next).arg(f.position);
        }
        next = f.position + f.width;
      } else if (f.position < 1 || f.end() > kRecordLength) {
        problems << tag + QStringLiteral("descritor fora do registro em %1").arg(f.position);
      }
      if (f.slot != 0) {
        if (f.slot < 1 || f.slot > layout->slotCount) {
          problems << tag + QStringLiteral("posição de descritor %1 fora de 1..%2").arg(f.slot).arg(layout->slotCount);
        }
        if (slotsSeen.contains(f.slot)) problems << tag + QStringLiteral("descritor %1 repetido").arg(f.slot);
        slotsSeen << f.slot;
      }
      if (!f.field.isEmpty() && !tableDefOf(f.table).field(f.field)) {
        problems << tag + QStringLiteral("campo de tabela desconhecido %1").arg(f.field);
      }
      if (f.source == Source::Fixed && f.text.size() != f.width) {
        problems << tag + QStringLiteral("texto fixo em %1 não tem a largura do campo").arg(f.position);
      }
      if (f.hasDefault() && f.text.size() != f.width) {
        problems << tag + QStringLiteral("padrão em %1 não tem a largura do campo").arg(f.position);
      }
    }
    if (next != kRecordLength + 1) {
      problems << tag + QStringLiteral("registro termina na coluna %1").arg(next - 1);
    }
  }
  return problems;
}

template <RecordType kType>
void TArquivoVetuTipo<kType>::carregar(LayoutVersion versao) {
  const RecordLayout& layout = recordLayout(kType);
  campos_.assign(size_t(layout.slotCount), TArquivo{});
  for (const LayoutField& f : layout.fields) {
    if (f.slot < 1 || f.slot > layout.slotCount) continue;
    if (f.currentOnly && versao != LayoutVersion::Current) continue;
    TArquivo& d = campos_[size_t(f.slot - 1)];
    d.Descricao =
        f.baseYearName ? QString::number(versao == LayoutVersion::Current ? app::kAnoBase : app::kAnoAnterior) : f.name;
    d.Posicao = f.position;
    d.Tamanho = f.width;
  }
}

template class TArquivoVetuTipo<RecordType::Responsible>;
template class TArquivoVetuTipo<RecordType::Establishment>;
template class TArquivoVetuTipo<RecordType::Link>;
template class TArquivoVetuTipo<RecordType::Trailer>;

void LayoutDescriptors::carregar(LayoutVersion v) {
  versao = v;
  tamanhoRegistro = kRecordLength;
  tipoZero.carregar(v);
  tipoUm.carregar(v);
  tipoDois.carregar(v);
  tipoNove.carregar(v);
}

QStringView extrairCampo(QStringView registro, const TArquivo& campo) {
  if (!campo.preenchido() || campo.Posicao < 1 || campo.Posicao > registro.size()) return {};
  return registro.mid(campo.Posicao - 1, campo.Tamanho);
}

QByteArrayView extrairCampo(QByteArrayView registro, const TArquivo& campo) {
  if (!campo.preenchido() || campo.Posicao < 1 || campo.Posicao > registro.size()) return {};
  const qsizetype start = campo.Posicao - 1;
  return registro.sliced(start, qMin<qsizetype>(campo.Tamanho, registro.size() - start));
}

QString declarationBaseName(int anoBase, const QString& inscricao, const QString& prefixo, int fileNumber,
                            bool rectification) {
  const QString number = fileNumber < 10 ? QLatin1Char('0') + QString::number(fileNumber) : QString::number(fileNumber);
  return QStringLiteral("Vetu") + QString::number(anoBase) + QLatin1Char('_') + inscricao + prefixo + number +
         (rectification ? QLatin1Char('R') : QLatin1Char('G'));
}

QString receiptFileName(const QString& declarationFileName) {
  if (declarationFileName.endsWith(kDeclarationExtension, Qt::CaseInsensitive)) {
    return declarationFileName.chopped(kDeclarationExtension.size()) + kReceiptExtension;
  }
  return declarationFileName + kReceiptExtension;
}

}  // namespace paveno::declfile
