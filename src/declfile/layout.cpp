// The record layouts as data: the current layout version's fields in column order, each by its
// width; the widths of fields that come from a table are read from the table definitions. The
// positions, the file format's contract, are computed from the widths (FormatVersion); a test
// pins every column of the current version, so a width changed by accident fails there.
#include "declfile/layout.h"

#include "base/sharedvalues.h"
#include "store/fields.h"
#include "store/tabledef.h"

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <utility>

namespace paveno::declfile {
namespace {

// A table field named by its constant, with the table it comes from.
struct FieldRef {
  // Null means the row has no table field; declared() tests this pointer to decide whether width,
  // column and table come from the field.
  const char* name = nullptr;
  // The table column index, copied to LayoutField::column; it stays -1 without a field.
  int index = -1;
  // The table field's width, used whenever the row's own width is zero.
  int width = 0;
  // The table that problems() looks the field name up in, through tableDefOf.
  SourceTable table = SourceTable::None;

  constexpr FieldRef() = default;
  // Lets rows in the tables below pass nullptr for "no field" in their brace initializers.
  constexpr FieldRef(std::nullptr_t) {}
  // Implicit on purpose, like the two below: a FieldId of each store namespace converts straight
  // into a FieldRef in the tables, tagged with its source table.
  constexpr FieldRef(store::resp::FieldId f)
      : name(f.name), index(f.index), width(f.width), table(SourceTable::Responsible) {}
  constexpr FieldRef(store::emp::FieldId f)
      : name(f.name), index(f.index), width(f.width), table(SourceTable::Establishment) {}
  constexpr FieldRef(store::vinc::FieldId f) : name(f.name), index(f.index), width(f.width), table(SourceTable::Link) {}
};

// One row of the layout tables below, in column order: no positions, only widths (the layout
// version computes the positions). A zero width means "the width of the table field".
struct Row {
  // Zero takes the table field's width in declared(); kFillWidth marks the filler that layOut
  // sizes.
  int width;
  // Converted with fromUtf8, since several names carry accented letters.
  const char* name;  // UTF-8
  Source source;
  FieldRef field = {};
  // The literal of a Fixed row, or the default of a Field row given through fld's dflt; problems()
  // requires either to be exactly as long as the field.
  const char* text = nullptr;
  RunValue run = RunValue::None;
  // The descriptor position TArquivoVetuTipo::carregar fills; 0 means the field gets no
  // descriptor.
  int slot = 0;
  // The descriptor is loaded only for LayoutVersion::Current, so older files leave that slot
  // empty.
  bool currentOnly = false;
  // The descriptor is named by the year number, not by name.
  bool baseYearName = false;
  // The row is replaced in layOut by the layout version's mark text and width.
  bool formatMark = false;
};

// Defaults for 14- and 8-character fields; problems() reports a default whose length differs from
// its field's width.
constexpr const char* kZeros14 = "00000000000000";
constexpr const char* kZeros8 = "00000000";

// Six columns at position 1 of every record, as problems() checks.
constexpr Row seq(int slot) { return {6, "Sequencial", Source::Sequence, nullptr, nullptr, RunValue::None, slot}; }
// The width must equal the text's length or problems() reports it.
constexpr Row fixed(int width, const char* name, const char* text, int slot = 0) {
  return {width, name, Source::Fixed, nullptr, text, RunValue::None, slot};
}
// Empty name and slot 0: spaces with no descriptor.
constexpr Row blanks(int width) { return {width, "", Source::Spaces}; }
// The spaces the record's other fields leave: what a longer record of a later version widens.
constexpr Row filler() { return blanks(kFillWidth); }
// Names the last `width` columns of the field before it (read, never written).
constexpr Row alias(int width, const char* name, int slot) {
  // Its position is not counted from the previous field's start. layOut puts it at previous end −
  // width + 1; a 14-wide field starting at P gives an alias of 12 starting at P + 2.
  return {width, name, Source::Alias, nullptr, nullptr, RunValue::None, slot};
}
// The layout version's mark; its text and width are the version's.
constexpr Row mark() { return {0, "", Source::Fixed, nullptr, nullptr, RunValue::None, 0, false, false, true}; }
// Width 0 so the table field's width applies; dflt travels in text.
constexpr Row fld(const char* name, FieldRef field, int slot, const char* dflt = nullptr) {
  return {0, name, Source::Field, field, dflt, RunValue::None, slot};
}
// A zero width with a field takes that field's width, as the retification and generation dates do.
constexpr Row run(int width, const char* name, RunValue value, int slot, FieldRef field = {}) {
  return {width, name, Source::Run, field, nullptr, value, slot};
}
// The establishment's inscription or prefix from BD8Emp, which supplies the width; problems()
// requires them to land in columns 7 to 20 and 21 to 22 of every record.
constexpr Row estab(const char* name, Source source, int slot) {
  return {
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
    estab("CGC/CEI/CNPJ", Source::EstabInscription, 2),
    estab("Prefixo", Source::EstabPrefix, 3),
    fixed(1, "Tipo", "0", 4),
    fixed(1, "InReciboDefinitivo", "1", 5),
    fld("CGC/CEI/CNPJResp", store::resp::CoCgcCeiResponsavel, 6),
    fld("TipoInscricao", store::resp::InInscrResponsavel, 7),
    fld("Nome/Firma/Razão Social", store::resp::NoResponsavelArquivo, 8),
    fld("Endereco do Responsavel", store::resp::EdLogradouroRespArquivo, 9),
    fld("Numero", store::resp::NuLogradouroRespArquivo, 10),
    fld("Complemento", store::resp::TxComplementoRespArquivo, 11),
    fld("Bairro", store::resp::NoBairroRespArquivo, 12),
    fld("CEP", store::resp::CoCepRespArquivo, 13),
    fld("Codigo do Municipio", store::resp::CoMunicipioRespArquivo, 14),
    fld("Nome do Municipio", store::resp::NoMunicipioRespArquivo, 15),
    fld("UF", store::resp::SgUfRespArquivo, 16),
    fld("DDDTelefone", store::resp::NuFoneDDD, 17),
    fld("NuTelefone", store::resp::NuFoneAssinante, 18),
    run(1, "Indicador de Retificação", RunValue::RectificationIndicator, 19),
    run(0, "Data de Retificação", RunValue::RectificationDate, 20, store::resp::DaRetificacao),
    run(0, "Data de geracao do arquivo", RunValue::GenerationDate, 21, store::resp::DaGeracao),
    fld("e-mail do responsavel", store::resp::TxEMailRespArquivo, 22),
    fld("Nome do responsavel", store::resp::NoResponsavelDeclaracao, 23),
    blanks(24),
    {0, "CPF do responsavel", Source::Field, store::resp::CoCpfResponsavel, nullptr, RunValue::None, 24, true},
    {12, "Retifica o CREA", Source::Run, nullptr, nullptr, RunValue::Crea, 25, true},
    run(5, "", RunValue::VersionMark, 0),
    blanks(15),
    mark(),
    filler(),
};

// Record type 1: an establishment (BD8Emp or its staging twin).
constexpr Row kTipo1[] = {
    seq(1),
    fld("CNPJ/CEI", store::emp::CoCgcCeiEstabelecimento, 2),
    fld("Prefixo", store::emp::NuPrefixoEstabelecimento, 3),
    fixed(1, "Tipo", "1", 4),
    fld("Nome/Firma/Razão Social", store::emp::NoRazaoEstabelecimento, 5),
    fld("Endereco", store::emp::EdEstabelecimento, 6),
    fld("Numero", store::emp::NuEnderecoEstabelecimento, 7),
    fld("Complemento", store::emp::TxComplemEstabelecimento, 8),
    fld("Bairro", store::emp::NoBairroEstabelecimento, 9),
    fld("CEP", store::emp::CoCepEstabelecimento, 10),
    fld("Código do Município", store::emp::CoMunicipio, 11),
    fld("Nome do Municipio", store::emp::NoMunicEstabelecimento, 12),
    fld("Sigla da UF", store::emp::SgUf, 13),
    fld("DDD do Telefone", store::emp::NuDDD, 14),
    fld("Número do Telefone", store::emp::NuTelefone, 15),
    fld("E-mail do Estabelecimento", store::emp::TxEmailEstabelecimento, 40),
    fld("CNAE", store::emp::CoCnae2, 16),
    fld("Natureza Jurídica", store::emp::CoNaturezaJuridica, 17),
    fld("Número de Proprietarios", store::emp::NuProprietEstabelecimento, 18),
    fld("Data Base", store::emp::MeDataBase, 19),
    fld("Tipo de inscrição do estabelecimento", store::emp::InInscrEstabelecimento, 20),
    fld("Tipo de VETU", store::emp::InVetuNegEstabelecimento, 21),
    // The stored linked CEI is 14 characters (zero-filled on the left); the layout names only
    // its last 12, which the analyser reads.
    fld("", store::emp::CoCgcVinculado, 0),
    alias(12, "Matrícula CEI vinculada a uma inscrição CNPJ", 22),
    {4, "", Source::Run, nullptr, nullptr, RunValue::BaseYear, 23, false, true},
    fld("Porte da Empresa", store::emp::InPorte, 39),
    fld("Optante pelo Simples", store::emp::InOptanteSimples, 27),
    fld("PAT", store::emp::InParticipaPAT, 24),
    fld("Vinculos do PAT até 5 salarios minimos", store::emp::NuVinculoPatMenor5, 29, "000000"),
    fld("Vinculos do PAT acima de 5 salarios minimos", store::emp::NuVinculoPatMaior5, 30, "000000"),
    fld("% Empregados serviço próprio", store::emp::PoServicoProprio, 31, "000"),
    fld("% Empregados Administração Cozinha", store::emp::PoAdmCozinha, 32, "000"),
    fld("% Empregados Refeição Convenio", store::emp::PoRefeicaoConvenio, 33, "000"),
    fld("% Empregados Refeição Transportadora", store::emp::PoRefeicaoTransportadora, 34, "000"),
    fld("% Empregados Cesta Alimento", store::emp::PoCestaAlimento, 35, "000"),
    fld("% Empregados Alimentação Convenio", store::emp::PoAlimentacaoConvenio, 36, "000"),
    run(0, "Indicador Encerramento Atividade", RunValue::ClosingIndicator, 37, store::emp::InEncerramentoAtividade),
    fld("Data Encerramento Atividade", store::emp::DaEncerramentoAtividade, 38, kZeros8),
    fld("CNPJ da entidade sindical patronal beneficiada pela contribuição associativa", store::emp::CoCNPJAssociativa,
        41, kZeros14),
    fld("Valor global acumulado e repassado como contribuição associativa", store::emp::VaGlobalAssociativa, 42,
        kZeros8),
    fld("CNPJ da entidade sindical patronal beneficiada pela contribuição sindical", store::emp::CoCNPJSindical, 43,
        kZeros14),
    fld("Valor global acumulado e repassado como contribuição sindical", store::emp::VaGlobalSindical, 44, kZeros8),
    fld("CNPJ da entidade sindical patronal beneficiada pelas contribuições da negociação "
        "coletiva (assistencial)",
        store::emp::CoCNPJAssistencial, 45, kZeros14),
    fld("Valor global acumulado e repassado como contribuição prevista na negociação coletiva "
        "(assistencial)",
        store::emp::VaGlobalAssistencial, 46, kZeros8),
    fld("CNPJ da entidade sindical patronal beneficiada pelas contribuições da negociação "
        "coletiva (confederativa)",
        store::emp::CoCNPJConfederativa, 47, kZeros14),
    fld("Valor global acumulado e repassado como contribuição prevista na negociação coletiva "
        "(confederativa)",
        store::emp::VaGlobalConfederativa, 48, kZeros8),
    fld("Esteve em Atividade no ano base", store::emp::InAtividadeAnoBase, 49),
    fld("Indicador Centralizada", store::emp::InCentralizada, 52, "2"),
    fld("CNPJ Centralizadora", store::emp::CoCNPJCentralizada, 50, kZeros14),
    fld("Indicador Sindicalizada", store::emp::InSindicalizada, 51, "2"),
    filler(),
    fld("Reservado para informação de uso exclusivo da empresa", store::emp::TxUsoEstabelecimento, 28),
};

// Record type 2: an employment link (BD8Vinc or its staging twin).
constexpr Row kTipo2[] = {
    seq(1),
    estab("Inscricao", Source::EstabInscription, 2),
    estab("Prefixo", Source::EstabPrefix, 3),
    fixed(1, "Tipo", "2", 4),
    fld("Código PIS/PASEP", store::vinc::CoPisPasepEmpregado, 5),
    fld("Nome do Empregado", store::vinc::NoEmpregado, 6),
    fld("Data de Nascimento(ddmmaaaa)", store::vinc::DaNascimentoEmpregado, 7),
    fld("Nacionalidade", store::vinc::CoNacionalidade, 8),
    fld("Ano de chegada no país (aaaa)", store::vinc::AnChegadaEmpregado, 9),
    fld("Grau de instrução", store::vinc::CoInstrucao, 10),
    fld("CPF", store::vinc::CoCpfEmpregado, 11),
    fld("Carteira de Trabalho(numero)", store::vinc::NuCartTrabEmpregado, 12),
    fld("Carteira de Trabalho(serie)", store::vinc::SeCartTrabEmpregado, 13, "00000"),
    fld("Data de Admissão/Data de Transferência(ddmmaaaa)", store::vinc::DaAdmissaoEmpregado, 14),
    fld("Tipo de Admissão", store::vinc::CoTipoAdmissao, 15),
    fld("Salário Contratual(valor com centavos)", store::vinc::VaSalContratualEmpregado, 16),
    fld("Tipo de Salário Contratual", store::vinc::CoTipoSalarioContratual, 17),
    fld("Horas semanais", store::vinc::HoSemanaisEmpregado, 18),
    fld("CBO", store::vinc::CoCbo, 19),
    fld("Vínculo", store::vinc::CoVinculo, 20),
    fld("Código de desligamento", store::vinc::CoCausaDesligamento, 21),
    fld("Data do desligamento(ddmm)", store::vinc::DaDesligamentoEmpregado, 22),
    fld("Remuneracao JANEIRO(valor com centavos)", store::vinc::VaJaneiroEmpregado, 23),
    fld("Remuneracao FEVEREIRO(valor com centavos)", store::vinc::VaFevereiroEmpregado, 24),
    fld("Remuneracao MARCO(valor com centavos)", store::vinc::VaMarcoEmpregado, 25),
    fld("Remuneracao ABRIL(valor com centavos)", store::vinc::VaAbrilEmpregado, 26),
    fld("Remuneracao MAIO(valor com centavos)", store::vinc::VaMaioEmpregado, 27),
    fld("Remuneracao JUNHO(valor com centavos)", store::vinc::VaJunhoEmpregado, 28),
    fld("Remuneracao JULHO(valor com centavos)", store::vinc::VaJulhoEmpregado, 29),
    fld("Remuneracao AGOSTO(valor com centavos)", store::vinc::VaAgostoEmpregado, 30),
    fld("Remuneracao SETEMBRO(valor com centavos)", store::vinc::VaSetembroEmpregado, 31),
    fld("Remuneracao OUTUBRO(valor com centavos)", store::vinc::VaOutubroEmpregado, 32),
    fld("Remuneracao NOVEMBRO(valor com centavos)", store::vinc::VaNovembroEmpregado, 33),
    fld("Remuneracao DEZEMBRO(valor com centavos)", store::vinc::VaDezembroEmpregado, 34),
    fld("Remuneracao 13o ADIANTAMENTO(valor com centavos)", store::vinc::Va13AdiantamentoEmpregado, 35),
    fld("Mês de pagamento 13o ADIANTAMENTO", store::vinc::Me13AdiantamentoEmpregado, 36),
    fld("Remuneracao 13o FINAL(valor com centavos)", store::vinc::Va13ParcelaFinalEmpregado, 37),
    fld("Mês de pagamento 13o FINAL", store::vinc::Me13ParcelaFinalEmpregado, 38),
    fld("Raça/Cor", store::vinc::CoTipoRaca, 39, "9"),
    fld("Indicador Deficiente físico", store::vinc::InDeficienteFisico, 40),
    fld("Código de deficiência", store::vinc::CoDeficienteFisico, 87, "0"),
    fld("Alvara", store::vinc::InAlvaraEmpregado, 43),
    fld("Aviso Previo Indenizado", store::vinc::VaAvisoPrevioEmpregado, 42),
    fld("Sexo", store::vinc::InSexo, 44),
    fld("Motivo Primeiro Afastamento", store::vinc::CoMotivoPrimAfas, 45),
    fld("Data Inicio Primeiro Afastamento", store::vinc::DaInicioprimeiroAfas, 46),
    fld("Data Final Primeiro Afastamento", store::vinc::DaFinalPrimeiroAfas, 47),
    fld("Motivo Segundo Afastamento", store::vinc::CoMotivoSeguAfas, 48),
    fld("Data Inicio Segundo Afastamento", store::vinc::DaInicioSegundoAfas, 49),
    fld("Data Final Segundo Afastamento", store::vinc::DaFinalSegundoAfas, 50),
    fld("Motivo Terceiro Afastamento", store::vinc::CoMotivoTercAfas, 51),
    fld("Data Inicio Terceiro Afastamento", store::vinc::DaInicioTerceiroAfas, 52),
    fld("Data Final Terceiro Afastamento", store::vinc::DaFinalTerceiroAfas, 53),
    fld("Quant Dias Afastamento", store::vinc::QtDiasAfas, 54),
    fld("Valores  férias indenizadas.", store::vinc::VaGlobalFerias, 55),
    fld("Valor banco de horass.", store::vinc::VaGlobalBcoHoras, 56),
    fld("Quantitativo de competências(meses) banco de horas.", store::vinc::QtCompBcoHoras, 57),
    fld("Valor do dissidio coletivo.", store::vinc::VaGlobalDissidio, 58),
    fld("Quantitativo de competências(meses) do dissídio coletivo).", store::vinc::QtCompDissidio, 59),
    fld("Valores de outras gratificações.", store::vinc::VaGlobalGratificacoes, 60),
    fld("Quantitativo de competências(meses) outras.", store::vinc::QtCompGratificacoes, 61),
    fld("Valores da multa por rescisão de contrato de trabalho sem justa causa.", store::vinc::VaGlobalMultas, 62),
    fld("CNPJ da primeira entidade sindical de empregados beneficiada com a contribuição "
        "associativa.",
        store::vinc::CoCNPJPrimAssociativa, 63, kZeros14),
    fld("Valor global acumulado no ano-base e repassado a título de contribuição associativa.",
        store::vinc::VaGlobalPrimAssociativa, 64),
    fld("CNPJ da segunda entidade sindical de empregados beneficiado com a contribuição "
        "associativa.",
        store::vinc::CoCNPJSegAssociativa, 65, kZeros14),
    // Only the second associative amount has a default; the other union amounts of a link are
    // written as stored, blanks included.
    fld("Valor global acumulado no ano-base e repassado a título de contribuição associativa.",
        store::vinc::VaGlobalSegAssociativa, 66, kZeros8),
    fld("CNPJ da entidade sindical de empregados beneficiado com a contribuição sindical.", store::vinc::CoCNPJSindical,
        67, kZeros14),
    fld("Valor global acumulado no ano-base e repassado a título de contribuição sindical.",
        store::vinc::VaGlobalSindical, 68),
    fld("CNPJ da entidade sindical de empregados beneficiada com a contribuição da negociação "
        "coletiva(assistencial).",
        store::vinc::CoCNPJAssistencial, 69, kZeros14),
    fld("Valor global acumulado no ano-base e repassado a título de contribuição "
        "coletiva(assistencial).",
        store::vinc::VaGlobalAssistencial, 70),
    fld("CNPJ da entidade sindical de empregados beneficiada com a contribuição "
        "coletiva(confederativa).",
        store::vinc::CoCNPJConfederativa, 71, kZeros14),
    fld("Valor global acumulado no ano-base e repassado a título de contribuição da negociação "
        "coletiva(confederativa).",
        store::vinc::VaGlobalConfederativa, 72),
    fld("Código do município onde o empregado esteja trabalhando ou prestando serviço",
        store::vinc::CoMunicipioTrabalho, 73, "0000000"),
    fld("Horas extras Janeiro", store::vinc::HoTrabalhadasJaneiro, 74, "000"),
    fld("Horas trabalhadas Fevereiro", store::vinc::HoTrabalhadasFevereiro, 75, "000"),
    fld("Horas trabalhadas Março", store::vinc::HoTrabalhadasMarco, 76, "000"),
    fld("Horas trabalhadas Abril", store::vinc::HoTrabalhadasAbril, 77, "000"),
    fld("Horas trabalhadas Maio", store::vinc::HoTrabalhadasMaio, 78, "000"),
    fld("Horas trabalhadas Junho", store::vinc::HoTrabalhadasJunho, 79, "000"),
    fld("Horas trabalhadas Julho", store::vinc::HoTrabalhadasJulho, 80, "000"),
    fld("Horas trabalhadas Agosto", store::vinc::HoTrabalhadasAgosto, 81, "000"),
    fld("Horas trabalhadas Setembro", store::vinc::HoTrabalhadasSetembro, 82, "000"),
    fld("Horas trabalhadas Outubro", store::vinc::HoTrabalhadasOutubro, 83, "000"),
    fld("Horas trabalhadas Novembro", store::vinc::HoTrabalhadasNovembro, 84, "000"),
    fld("Horas trabalhadas Dezembro", store::vinc::HoTrabalhadasDezembro, 85, "000"),
    fld("Indicador Sindicalizada", store::vinc::InSindicalizadoVinculo, 86),
    fld("Reservado para informação de uso exclusivo da empresa", store::vinc::TxUsoEmpregado, 41),
};

// Record type 9: the trailer, one per file.
constexpr Row kTipo9[] = {
    seq(1),
    estab("Inscricao CNPJ/CEI do último", Source::EstabInscription, 2),
    estab("Prefixo do último", Source::EstabPrefix, 3),
    fixed(1, "Tipo", "9", 4),
    run(6, "Total de registros do tipo 1", RunValue::Type1Count, 5),
    run(6, "Total de registros do tipo 2", RunValue::Type2Count, 6),
    run(2, "Estatística", RunValue::Statistics, 8),
    {0, "Pesquisa", Source::Field, store::resp::NuRespostaPesquisa, nullptr, RunValue::None, 9},
    filler(),
    run(32, "Hashcode", RunValue::Hash, 10),
};

// SourceTable::None, which rows without a table field carry, falls back to the BD8Resp definition.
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

// Converts the rows to LayoutFields without positions, which layOut computes. The table is set
// only when there is a field name; otherwise the LayoutField default stays. A zero width without a
// field also stays zero: the mark is fixed by layOut, and anything else is reported by problems()
// as having no width.
QList<LayoutField> declared(std::span<const Row> rows) {
  QList<LayoutField> fields;
  fields.reserve(qsizetype(rows.size()));
  for (const Row& r : rows) {
    LayoutField f;
    f.name = QString::fromUtf8(r.name);
    f.source = r.source;
    f.field = r.field.name ? QString::fromLatin1(r.field.name) : QString();
    f.column = r.field.index;
    f.text = r.text ? QString::fromLatin1(r.text) : QString();
    f.run = r.run;
    f.slot = r.slot;
    f.currentOnly = r.currentOnly;
    f.baseYearName = r.baseYearName;
    f.formatMark = r.formatMark;
    if (r.field.name) f.table = r.field.table;
    // A field fed by a table is as wide as the table field.
    f.width = r.width == 0 && r.field.name ? r.field.width : r.width;
    fields.append(f);
  }
  return fields;
}

// The first layout version, whose fields are the rows above.
LayoutDeclaration firstDeclaration() {
  // The mark string and kRecordLength are this version's; each record type gets its rows in column
  // order.
  LayoutDeclaration d;
  d.mark = QStringLiteral("0550");
  d.recordLength = kRecordLength;
  d.fields(RecordType::Responsible) = declared(kTipo0);
  d.fields(RecordType::Establishment) = declared(kTipo1);
  d.fields(RecordType::Link) = declared(kTipo2);
  d.fields(RecordType::Trailer) = declared(kTipo9);
  return d;
}

// A field a later version adds, right before the written table field `before` of its record; it
// takes the record's next slot.
struct Addition {
  // The record type that receives the field.
  RecordType type;
  // The table field name the new field goes before, matched case-insensitively against written
  // Field rows in laterDeclaration.
  FieldRef before;
  Row row;
};

// A later layout version: the one listed before it (the first: the rows above) plus the fields it
// adds. A field at a new position is one more version here, never a renumbering: its mark, its
// record length (the link record has no filler, so a field added there lengthens every record;
// the other records' fillers give up what a field added to them takes) and its additions. The
// last version listed is the one the program writes; files of the earlier ones still read as
// they were written.
struct LaterVersion {
  const char* mark;
  int recordLength;
  std::span<const Addition> added;
};
// With no entries, builtIn() holds only the first declaration, which is therefore currentFormat().
constexpr std::array<LaterVersion, 0> kLaterVersions{};

// The order FormatVersion's constructor lays the records out in.
constexpr RecordType kTypes[] = {RecordType::Responsible, RecordType::Establishment, RecordType::Link,
                                 RecordType::Trailer};

// The enum's numeric value as a digit, so it is a single character only for values 0 to 9;
// problems() compares it with the fixed "Tipo" text at column 23.
char typeCharOf(RecordType type) { return char('0' + int(type)); }

// Lays the declared fields out from column 1: each written field starts where the one before it
// ends, the filler takes what the others leave of the record, and an alias names the last
// columns of the field before it.
RecordLayout layOut(RecordType type, const QList<LayoutField>& declaredFields, const LayoutDeclaration& d) {
  RecordLayout layout{type, typeCharOf(type), 0, declaredFields};
  int fixedWidth = 0;
  for (LayoutField& f : layout.fields) {
    // Done inside the summing pass, so the mark's width counts toward fixedWidth in the same
    // iteration.
    if (f.formatMark) {
      f.source = Source::Fixed;
      f.text = d.mark;
      f.width = int(d.mark.size());
    }
    if (f.written() && f.width != kFillWidth) fixedWidth += f.width;
  }
  // Clamped so widths that already exceed the record leave the filler at 0 instead of negative;
  // problems() then reports where the record ends.
  int rest = qMax(0, d.recordLength - fixedWidth);
  int next = 1;
  const LayoutField* previous = nullptr;
  for (LayoutField& f : layout.fields) {
    // The highest slot seen becomes the descriptor count that carregar sizes its list by.
    layout.slotCount = qMax(layout.slotCount, f.slot);
    if (f.width == kFillWidth) {
      f.width = rest;  // a second filler gets nothing, and problems() says so
      rest = 0;
    }
    // An unwritten field is positioned from the last written field's end, or at 1 if none came
    // before; next does not advance.
    if (!f.written()) {
      f.position = previous ? previous->end() - f.width + 1 : 1;
      continue;
    }
    f.position = next;
    next += f.width;
    previous = &f;
  }
  return layout;
}

// Holds versions added at run time beside the built-in ones. Only pointers are kept, so a
// registered version must stay alive until it is unregistered; the mutex guards the list.
struct Registry {
  std::mutex mutex;
  std::vector<const FormatVersion*> versions;  // besides the built-in ones
};

// A function-local static, built on first use with thread-safe initialisation.
Registry& registry() {
  static Registry instance;
  return instance;
}

// Looks only at the type 0 record and returns the first mark there, or null when there is none.
const LayoutField* markField(const FormatVersion& v) {
  for (const LayoutField& f : v.layout(RecordType::Responsible).fields) {
    if (f.formatMark) return &f;
  }
  return nullptr;
}

// The same slot of two versions names the same thing.
bool sameSlot(const LayoutField& a, const LayoutField& b) {
  return a.source == b.source && a.field == b.field && a.run == b.run && a.name == b.name &&
         a.currentOnly == b.currentOnly && a.baseYearName == b.baseYearName;
}

}  // namespace

// Records are indexed by recordTypeIndex, shared with layouts_ and pointers_.
QList<LayoutField>& LayoutDeclaration::fields(RecordType type) { return records[recordTypeIndex(type)]; }
const QList<LayoutField>& LayoutDeclaration::fields(RecordType type) const { return records[recordTypeIndex(type)]; }

// Lays out each record type from the owned declaration; pointers_ point into this object's own
// layouts_ and back layouts().
FormatVersion::FormatVersion(LayoutDeclaration declaration) : declaration_(std::move(declaration)) {
  for (const RecordType type : kTypes) {
    const size_t i = recordTypeIndex(type);
    layouts_[i] = layOut(type, declaration_.records[i], declaration_);
    pointers_[i] = &layouts_[i];
  }
}

const RecordLayout& FormatVersion::layout(RecordType type) const { return layouts_[recordTypeIndex(type)]; }

// Returns descriptions of every inconsistency in Portuguese; an empty list means the layout passed
// every check here.
QStringList FormatVersion::problems() const {
  QStringList problems;
  // Compared by identity: only the very object currentFormat() returns counts as current.
  const bool isCurrent = this == &currentFormat();
  const LayoutField* ownMark = markField(*this);
  // The mark must sit at the current version's columns, since formatMarkPosition() and
  // formatMarkWidth() take them from the current version only.
  const LayoutField* currentMark = isCurrent ? ownMark : markField(currentFormat());
  if (!ownMark) {
    problems << QStringLiteral("tipo 0: sem a marca da versão");
  } else if (currentMark && (ownMark->position != currentMark->position || ownMark->width != currentMark->width)) {
    problems << QStringLiteral("tipo 0: marca da versão fora das colunas %1 a %2")
                    .arg(currentMark->position)
                    .arg(currentMark->end());
  }
  for (const RecordLayout* layout : layouts()) {
    const QString tag = QStringLiteral("tipo %1: ").arg(QLatin1Char(layout->typeChar));
    // The columns every record shares: sequence number, establishment key, record type.
    struct Leading {
      int position;
      int width;
    };
    // Sequence 1 to 6, inscription 7 to 20, prefix 21 to 22, type 23.
    constexpr Leading kLeading[] = {{1, 6}, {7, 14}, {21, 2}, {23, 1}};
    for (size_t i = 0; i < std::size(kLeading); ++i) {
      // A record with fewer than four fields has each missing leading field reported.
      const LayoutField* f = i < size_t(layout->fields.size()) ? &layout->fields[qsizetype(i)] : nullptr;
      if (!f || f->position != kLeading[i].position || f->width != kLeading[i].width) {
        problems << tag + QStringLiteral("colunas %1 a %2 não são as de todo registro")
                              .arg(kLeading[i].position)
                              .arg(kLeading[i].position + kLeading[i].width - 1);
      } else if (i == 3 && (f->source != Source::Fixed || f->text != QString(QLatin1Char(layout->typeChar)))) {
        problems << tag + QStringLiteral("coluna 23 não traz o tipo do registro");
      }
    }
    // Tracks where the next written field must start, so gaps and overlaps are reported field by
    // field.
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
      } else if (f.position < 1 || f.end() > recordLength()) {
        problems << tag + QStringLiteral("descritor fora do registro em %1").arg(f.position);
      }
      // Slot 0 means no descriptor. Because slotCount is the highest slot, the range check can
      // only catch negative slots. Each repeat of a slot is reported.
      if (f.slot != 0) {
        if (f.slot < 1 || f.slot > layout->slotCount) {
          problems << tag + QStringLiteral("posição de descritor %1 fora de 1..%2").arg(f.slot).arg(layout->slotCount);
        }
        if (slotsSeen.contains(f.slot)) problems << tag + QStringLiteral("descritor %1 repetido").arg(f.slot);
        slotsSeen << f.slot;
      }
      // The table field name must exist in the definition of its table.
      if (!f.field.isEmpty() && !tableDefOf(f.table).field(f.field)) {
        problems << tag + QStringLiteral("campo de tabela desconhecido %1").arg(f.field);
      }
      if (f.source == Source::Fixed && f.text.size() != f.width) {
        problems << tag + QStringLiteral("texto fixo em %1 não tem a largura do campo").arg(f.position);
      }
      if (f.hasDefault() && f.text.size() != f.width) {
        problems << tag + QStringLiteral("padrão em %1 não tem a largura do campo").arg(f.position);
      }
      if (f.formatMark && layout->type != RecordType::Responsible) {
        problems << tag + QStringLiteral("marca da versão fora do tipo 0");
      }
      // The hash field's last column must be the record's last.
      if (f.run == RunValue::Hash && f.end() != recordLength()) {
        problems << tag + QStringLiteral("código de controle não termina o registro");
      }
    }
    // Every written column must be covered: with a record length of 100, next must reach 101.
    if (next != recordLength() + 1) {
      problems << tag + QStringLiteral("registro termina na coluna %1").arg(next - 1);
    }
    // Slot meanings are checked only for versions other than the current one, against the current
    // version's field at each same slot.
    if (!isCurrent) {
      // The loader takes every field by its slot: a slot must mean the same in every version.
      const RecordLayout& current = currentFormat().layout(layout->type);
      for (const LayoutField& f : layout->fields) {
        if (f.slot == 0) continue;
        for (const LayoutField& c : current.fields) {
          if (c.slot == f.slot && !sameSlot(c, f)) {
            problems << tag + QStringLiteral("descritor %1 traz outro campo que na versão atual").arg(f.slot);
          }
        }
      }
    }
  }
  return problems;
}

// Copies the earlier declaration and inserts each added field before the first written Field row
// whose table field matches a.before case-insensitively. Its slot is the record's highest slot
// plus one, recomputed per addition, so two fields added to one record get consecutive slots.
// Positions and the filler's shrinking come later from FormatVersion; an unknown a.before throws
// std::invalid_argument.
LayoutDeclaration laterDeclaration(const LayoutDeclaration& earlier, const QString& mark, int recordLength,
                                   std::span<const AddedField> added) {
  LayoutDeclaration d = earlier;
  d.mark = mark;
  d.recordLength = recordLength;
  for (const AddedField& a : added) {
    QList<LayoutField>& fields = d.fields(a.type);
    qsizetype at = -1;
    int lastSlot = 0;
    for (qsizetype i = 0; i < fields.size(); ++i) {
      const LayoutField& f = fields[i];
      lastSlot = qMax(lastSlot, f.slot);
      if (at < 0 && f.written() && f.source == Source::Field && f.field.compare(a.before, Qt::CaseInsensitive) == 0) {
        at = i;
      }
    }
    if (at < 0) {
      throw std::invalid_argument("layout version " + mark.toStdString() + ": no field " + a.before.toStdString() +
                                  " to add a field before");
    }
    LayoutField f = a.field;
    f.slot = lastSlot + 1;
    fields.insert(at, f);
  }
  return d;
}

namespace {

// versions owns the built-in formats; pointers mirrors them for the span builtInFormats() returns.
struct BuiltIn {
  std::vector<std::unique_ptr<FormatVersion>> versions;
  std::vector<const FormatVersion*> pointers;
};

// Built once, on first call, in a thread-safe static initialiser; each later version is derived
// from the declaration of the version built just before it.
const BuiltIn& builtIn() {
  static const BuiltIn instance = [] {
    BuiltIn b;
    b.versions.push_back(std::make_unique<FormatVersion>(firstDeclaration()));
    for (const LaterVersion& v : kLaterVersions) {
      QList<AddedField> added;
      for (const Addition& a : v.added) {
        // Passes the one row through declared() so its zero width resolves to the table field's,
        // like the rows of the first version.
        const QList<LayoutField> row = declared(std::span<const Row>(&a.row, 1));
        added.append({a.type, QString::fromLatin1(a.before.name), row.first()});
      }
      b.versions.push_back(std::make_unique<FormatVersion>(
          laterDeclaration(b.versions.back()->declaration(), QString::fromLatin1(v.mark), v.recordLength, added)));
    }
    for (const auto& v : b.versions) b.pointers.push_back(v.get());
    return b;
  }();
  return instance;
}

}  // namespace

// The last built-in version; registered versions never become current.
const FormatVersion& currentFormat() { return *builtIn().pointers.back(); }

std::span<const FormatVersion* const> builtInFormats() { return builtIn().pointers; }

// The version's own problems are collected first. The mark must also differ from every built-in
// and registered mark; problems() does not touch the registry, so only the mark test needs the
// lock. The pointer is stored only when the list comes back empty.
QStringList registerFormatVersion(const FormatVersion& version) {
  QStringList problems = version.problems();
  Registry& r = registry();
  const std::lock_guard<std::mutex> lock(r.mutex);
  bool taken = false;
  for (const FormatVersion* v : builtInFormats()) taken = taken || v->mark() == version.mark();
  for (const FormatVersion* v : r.versions) taken = taken || v->mark() == version.mark();
  if (taken) problems << QStringLiteral("marca %1 já é de outra versão").arg(version.mark());
  if (problems.isEmpty()) r.versions.push_back(&version);
  return problems;
}

// Removes every entry for this pointer, and does nothing if it was never registered.
void unregisterFormatVersion(const FormatVersion& version) {
  Registry& r = registry();
  const std::lock_guard<std::mutex> lock(r.mutex);
  std::erase(r.versions, &version);
}

// The mark bytes are compared as Latin-1. Built-ins are searched without the lock, since they
// never change after construction; registered versions are searched under it. Returns null for an
// unknown mark.
const FormatVersion* formatVersionOf(QByteArrayView mark) {
  const QLatin1StringView text(mark.data(), mark.size());
  for (const FormatVersion* v : builtInFormats()) {
    if (v->mark() == text) return v;
  }
  Registry& r = registry();
  const std::lock_guard<std::mutex> lock(r.mutex);
  for (const FormatVersion* v : r.versions) {
    if (v->mark() == text) return v;
  }
  return nullptr;
}

// Cached on the first call; currentFormat() is fixed for the run, so the cache never goes stale.
int formatMarkPosition() {
  static const int position = markField(currentFormat())->position;
  return position;
}

int formatMarkWidth() {
  static const int width = markField(currentFormat())->width;
  return width;
}

// Only written Field rows match, the first one case-insensitively; aliases and Run rows that carry
// a table field, such as the retification date, are never found here.
const LayoutField* RecordLayout::findField(QStringView tableField) const {
  for (const LayoutField& f : fields) {
    if (f.written() && !f.field.isEmpty() && f.source == Source::Field &&
        f.field.compare(tableField, Qt::CaseInsensitive) == 0) {
      return &f;
    }
  }
  return nullptr;
}

// A written field starting at the position wins; only if none exists does the second loop return
// an unwritten one, such as an alias.
const LayoutField* RecordLayout::at(int position) const {
  for (const LayoutField& f : fields) {
    if (f.written() && f.position == position) return &f;
  }
  for (const LayoutField& f : fields) {
    if (f.position == position) return &f;
  }
  return nullptr;
}

const RecordLayout& recordLayout(RecordType type) { return currentFormat().layout(type); }

std::span<const RecordLayout* const> recordLayouts() { return currentFormat().layouts(); }

// Checks the built-in versions only, each problem prefixed with the version's mark; registered
// versions are checked when registerFormatVersion runs.
QStringList layoutProblems() {
  QStringList problems;
  for (const FormatVersion* v : builtInFormats()) {
    for (const QString& p : v->problems()) problems << v->mark() + QStringLiteral(", ") + p;
  }
  return problems;
}

// Sizes the descriptor list to the layout's slotCount and fills the slot of each field, skipping
// slot 0. A slot no field fills, such as a currentOnly one in an older version, stays a default
// TArquivo. A baseYearName field's description is kAnoBase for the current version and
// kAnoAnterior otherwise.
template <RecordType kType>
void TArquivoVetuTipo<kType>::carregar(LayoutVersion versao, const FormatVersion& formato) {
  const RecordLayout& layout = formato.layout(kType);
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

// The member template is defined in this file, so each record type is instantiated explicitly
// here.
template class TArquivoVetuTipo<RecordType::Responsible>;
template class TArquivoVetuTipo<RecordType::Establishment>;
template class TArquivoVetuTipo<RecordType::Link>;
template class TArquivoVetuTipo<RecordType::Trailer>;

// All four record types are loaded from the same format, whose record length is kept with them.
void LayoutDescriptors::carregar(LayoutVersion v, const FormatVersion& f) {
  versao = v;
  formato = &f;
  tamanhoRegistro = f.recordLength();
  tipoZero.carregar(v, f);
  tipoUm.carregar(v, f);
  tipoDois.carregar(v, f);
  tipoNove.carregar(v, f);
}

// Empty for an unfilled descriptor or one starting past the record; QStringView::mid clamps the
// length, so a short record yields its remaining characters.
QStringView extrairCampo(QStringView registro, const TArquivo& campo) {
  if (!campo.preenchido() || campo.Posicao < 1 || campo.Posicao > registro.size()) return {};
  return registro.mid(campo.Posicao - 1, campo.Tamanho);
}

// sliced() requires an in-range length, hence the explicit clamp to what the record has left after
// start.
QByteArrayView extrairCampo(QByteArrayView registro, const TArquivo& campo) {
  if (!campo.preenchido() || campo.Posicao < 1 || campo.Posicao > registro.size()) return {};
  const qsizetype start = campo.Posicao - 1;
  return registro.sliced(start, qMin<qsizetype>(campo.Tamanho, registro.size() - start));
}

// Joins "Vetu", the base year, "_", inscription, prefix, the file number (zero-padded to two
// digits below 10, e.g. 3 → "03") and 'R' for a rectification or 'G' otherwise; no extension is
// added.
QString declarationBaseName(int anoBase, const QString& inscricao, const QString& prefixo, int fileNumber,
                            bool rectification) {
  const QString number = fileNumber < 10 ? QLatin1Char('0') + QString::number(fileNumber) : QString::number(fileNumber);
  return QStringLiteral("Vetu") + QString::number(anoBase) + QLatin1Char('_') + inscricao + prefixo + number +
         (rectification ? QLatin1Char('R') : QLatin1Char('G'));
}

// The declaration extension is replaced whatever its case; a name without it gets the receipt
// extension appended.
QString receiptFileName(const QString& declarationFileName) {
  if (declarationFileName.endsWith(kDeclarationExtension, Qt::CaseInsensitive)) {
    return declarationFileName.chopped(kDeclarationExtension.size()) + kReceiptExtension;
  }
  return declarationFileName + kReceiptExtension;
}

}  // namespace paveno::declfile
