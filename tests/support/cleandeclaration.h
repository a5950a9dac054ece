// Small declarations built through the store: a clean responsible row, establishment and links
// that pass every rule, which individual tests spoil one field at a time.
#pragma once

#include "store/database.h"
#include "store/schema.h"
#include "store/tabledef.h"
#include "validation/checkdigits.h"

#include <QHash>
#include <QString>

namespace paveno::test {

using Campos = QHash<QString, QString>;

// The establishment, each link and the responsible row all default to this inscription and prefix,
// so a clean establishment and clean links line up on the same key unless a test replaces both
// through com.
inline const QString kCnpj = QStringLiteral("11222333000181");
inline const QString kPrefixo = QStringLiteral("00");

// A valid PIS starting "12" (so no link-type restriction applies), different for every n.
inline QString pisValido(int n) {
  // The search has no upper bound: it stops only at the first number whose check digit is not 'X'.
  // Candidates start at n * 10, so n = 3 tries i = 30, 31, … in turn.
  for (int i = n * 10;; ++i) {
    // For i = 30 the ten leading digits are "12" followed by "00000030". rightJustified pads to
    // eight digits but does not cut longer numbers.
    const QString dez = QStringLiteral("12") + QString::number(i).rightJustified(8, QLatin1Char('0'));
    const QChar d = validation::DigitoPis(dez);
    // The result is eleven characters: the ten digits and their check digit.
    if (d != QLatin1Char('X')) return dez + d;
  }
}

// An establishment that passes every rule: a head office in Sao Paulo that pays its union tax to
// the public account and has one link.
inline Campos estabelecimentoLimpo() {
  // A new hash is built on every call, so a test may spoil its own copy without touching the next
  // test's. NuVinculosEstabelecimento "000001" and NuEstrangeirosEstabelec "00000" agree with one
  // link of nationality "10" from vinculoLimpo.
  return {{"AnBase", "2008"},
          {"CoCgcCeiEstabelecimento", kCnpj},
          {"NuPrefixoEstabelecimento", kPrefixo},
          {"CoCgcVinculado", "00000000000000"},
          {"NoRazaoEstabelecimento", "COMERCIO DE TESTES LTDA"},
          {"EdEstabelecimento", "RUA AUGUSTA"},
          {"NuEnderecoEstabelecimento", "000100"},
          {"NoBairroEstabelecimento", "CENTRO"},
          {"CoCepEstabelecimento", "01310100"},
          {"CoMunicipio", "3550308"},
          {"NoMunicEstabelecimento", "SAO PAULO"},
          {"SgUf", "SP"},
          {"NuDDD", "11"},
          {"NuTelefone", "32223333"},
          {"CoNaturezaJuridica", "2062"},
          {"NuProprietEstabelecimento", "01"},
          {"MeDataBase", "05"},
          {"InInscrEstabelecimento", "1"},
          {"InVetuNegEstabelecimento", "0"},
          {"NuVinculosEstabelecimento", "000001"},
          {"NuEstrangeirosEstabelec", "00000"},
          {"InPorte", "1"},
          {"InOptanteSimples", "2"},
          {"InEncerramentoAtividade", "2"},
          {"DaEncerramentoAtividade", "00000000"},
          {"InParticipaPAT", "2"},
          {"NuVinculoPatMaior5", "000000"},
          {"NuVinculoPatMenor5", "000000"},
          {"PoAdmCozinha", "000"},
          {"PoServicoProprio", "000"},
          {"PoRefeicaoConvenio", "000"},
          {"PoRefeicaoTransportadora", "000"},
          {"PoCestaAlimento", "000"},
          {"PoAlimentacaoConvenio", "000"},
          {"CoCNPJSindical", "52847193004101"},
          {"VaGlobalSindical", "00000000"},
          {"VaGlobalAssociativa", "00000000"},
          {"VaGlobalAssistencial", "00000000"},
          {"VaGlobalConfederativa", "00000000"},
          {"InAtividadeAnoBase", "1"},
          {"InSindicalizada", "2"},
          {"CoCnae2", "4711301"},
          {"InCentralizada", "2"}};
}

// A monthly-paid clerk admitted before the base year, paid R$ 1.500,00 every month and the
// thirteenth salary in two halves.
inline Campos vinculoLimpo(int n = 1) {
  // Only CoPisPasepEmpregado and NuSequencialRegistro depend on n (n = 7 gives sequence "000007").
  // The establishment fields come from kCnpj and kPrefixo, so every link falls under
  // estabelecimentoLimpo.
  Campos v{{"AnBase", "2008"},
           {"CoCgcCeiEstabelecimento", kCnpj},
           {"NuPrefixoEstabelecimento", kPrefixo},
           {"CoPisPasepEmpregado", pisValido(n)},
           {"DaAdmissaoEmpregado", "01022005"},
           {"NoEmpregado", "JOSE DOS SANTOS"},
           {"NuSequencialRegistro", QString::number(n).rightJustified(6, QLatin1Char('0'))},
           {"DaNascimentoEmpregado", "15061980"},
           {"CoNacionalidade", "10"},
           {"AnChegadaEmpregado", "0000"},
           {"CoInstrucao", "07"},
           {"NuCartTrabEmpregado", "00012345"},
           {"SeCartTrabEmpregado", "00012"},
           {"CoCpfEmpregado", "11144477735"},
           {"CoTipoAdmissao", "2"},
           {"VaSalContratualEmpregado", "000150000"},
           {"CoTipoSalarioContratual", "1"},
           {"HoSemanaisEmpregado", "44"},
           {"CoCbo", "411005"},
           {"CoVinculo", "10"},
           {"CoCausaDesligamento", "00"},
           {"DaDesligamentoEmpregado", "0000"},
           {"Me13AdiantamentoEmpregado", "11"},
           {"Va13AdiantamentoEmpregado", "000075000"},
           {"Me13ParcelaFinalEmpregado", "12"},
           {"Va13ParcelaFinalEmpregado", "000075000"},
           {"CoTipoRaca", "2"},
           {"InDeficienteFisico", "2"},
           {"CoDeficienteFisico", "0"},
           {"VaAvisoPrevioEmpregado", "000000000"},
           {"InAlvaraEmpregado", "2"},
           {"InSexo", "1"},
           {"CoMotivoPrimAfas", "00"},
           {"DaInicioprimeiroAfas", "0000"},
           {"DaFinalPrimeiroAfas", "0000"},
           {"CoMotivoSeguAfas", "00"},
           {"DaInicioSegundoAfas", "0000"},
           {"DaFinalSegundoAfas", "0000"},
           {"CoMotivoTercAfas", "00"},
           {"DaInicioTerceiroAfas", "0000"},
           {"DaFinalTerceiroAfas", "0000"},
           {"QtDiasAfas", "000"},
           {"CoCNPJSindical", "52847193004101"},
           {"VaGlobalSindical", "00000000"},
           {"VaGlobalPrimAssociativa", "00000000"},
           {"VaGlobalSegAssociativa", "00000000"},
           {"VaGlobalAssistencial", "00000000"},
           {"VaGlobalConfederativa", "00000000"},
           {"VaGlobalFerias", "00000000"},
           {"VaGlobalMultas", "00000000"},
           {"VaGlobalBcoHoras", "00000000"},
           {"QtCompBcoHoras", "00"},
           {"VaGlobalDissidio", "00000000"},
           {"QtCompDissidio", "00"},
           {"VaGlobalGratificacoes", "00000000"},
           {"QtCompGratificacoes", "00"},
           {"CoMunicipioTrabalho", "3550308"},
           {"InSindicalizadoVinculo", "2"}};
  // The month names spell the table's field names, without accents. insere asserts that each key
  // exists in the table.
  for (const char* mes : {"Janeiro", "Fevereiro", "Marco", "Abril", "Maio", "Junho", "Julho", "Agosto", "Setembro",
                          "Outubro", "Novembro", "Dezembro"}) {
    // Each month is paid the contractual 000150000. The two thirteenth-salary halves of 000075000
    // add up to the same 000150000.
    v.insert(QStringLiteral("Va") + QLatin1String(mes) + QStringLiteral("Empregado"), QStringLiteral("000150000"));
    // Worked hours stay at zero for every month.
    v.insert(QStringLiteral("HoTrabalhadas") + QLatin1String(mes), QStringLiteral("000"));
  }
  // Twelve months add twenty-four fields to the fixed list above.
  return v;
}

// A responsible person whose record passes every rule.
inline Campos responsavelLimpo() {
  // The responsible row uses kCnpj as its inscription, so by default it declares the same
  // inscription as the clean establishment.
  return {{"CoCgcCeiResponsavel", kCnpj},
          {"InInscrResponsavel", "1"},
          {"NoResponsavelArquivo", "CONTABILIDADE DE TESTES LTDA"},
          {"EdLogradouroRespArquivo", "RUA AUGUSTA"},
          {"NuLogradouroRespArquivo", "000200"},
          {"NoBairroRespArquivo", "CENTRO"},
          {"CoCepRespArquivo", "01310100"},
          {"CoMunicipioRespArquivo", "3550308"},
          {"NoMunicipioRespArquivo", "SAO PAULO"},
          {"SgUfRespArquivo", "SP"},
          {"NuFoneDDD", "11"},
          {"NuFoneAssinante", "32224444"},
          {"InRetificacao", "0"},
          {"DaRetificacao", "00000000"},
          {"DaGeracao", "15022009"},
          {"NoResponsavelDeclaracao", "MARIA APARECIDA SOUZA"},
          {"CoCpfResponsavel", "12345678909"},
          {"CoCrea", "000000000000"}};
}

// Inserts one row into tabela. Fields not named in campos keep the value blankRow gives them.
inline void insere(const QSqlDatabase& db, const store::TableDef& tabela, const Campos& campos) {
  QVariantList valores = store::blankRow(tabela);
  for (auto it = campos.cbegin(); it != campos.cend(); ++it) {
    // indexOf is given the field name from each key; a negative result means the name is not one
    // of the table's fields.
    const int i = tabela.indexOf(it.key());
    // The assertion reports the unknown field name as its message.
    Q_ASSERT_X(i >= 0, "insere", qPrintable(it.key()));
    // Boolean fields are stored as true only for the text "1"; any other text becomes false. All
    // other kinds are passed on as text.
    valores[i] = tabela.fields[size_t(i)].kind == store::FieldKind::Boolean ? QVariant(it.value() == u"1")
                                                                            : QVariant(it.value());
  }
  // The values are in the table's field order, matching the statement from insertSql.
  store::run(db, store::insertSql(tabela), valores);
}

// base is taken by value, so the caller's hash stays as it was.
inline Campos com(Campos base, const Campos& mudancas) {
  // A key already present is overwritten and a new key is added. For example,
  // com(estabelecimentoLimpo(), {{"CoCgcCeiEstabelecimento", "99887766000105"}}) moves the clean
  // establishment to another inscription and keeps every other field.
  for (auto it = mudancas.cbegin(); it != mudancas.cend(); ++it) base.insert(it.key(), it.value());
  // The merged copy is returned, ready to pass to insere or Record::setByName.
  return base;
}

}  // namespace paveno::test
