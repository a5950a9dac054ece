// A synthetic declaration for the benchmarks: establishments of one head office each with the same
// number of links, written straight into the staging (or declaration) tables in one transaction.
// Values pass the rules; every fiftieth link carries a few faults so that findings get recorded.
#pragma once

#include "store/database.h"
#include "store/schema.h"
#include "store/tabledef.h"
#include "validation/checkdigits.h"

#include <QHash>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>

namespace paveno::bench {

using Campos = QHash<QString, QString>;

// Builds a PIS from n: the ten-digit base is "12" followed by a candidate number padded to eight
// digits, starting at n*10. Each candidate for which validation::DigitoPis returns 'X' is skipped,
// and the next one is tried until a check digit exists. For example, n = 3 first tries
// "1200000030" and, only if that gets 'X', moves on to "1200000031".
inline QString pisSintetico(qint64 n) {
  for (qint64 i = n * 10;; ++i) {
    const QString dez = QStringLiteral("12") + QString::number(i).rightJustified(8, QLatin1Char('0'));
    const QChar d = validation::DigitoPis(dez);
    if (d != QLatin1Char('X')) return dez + d;
  }
}

// A CNPJ head office ("0001") with its check digits; the root is made from n.
inline QString cnpjSintetico(int n) {
  // The root is 30000000 + n followed by the head-office order "0001", so n = 5 gives
  // "300000050001". The first check digit is computed over those twelve digits, and the second
  // over the thirteen that include the first.
  const QString doze = QString::number(30000000 + n) + QStringLiteral("0001");
  const QString treze = doze + validation::DigitoCnpj(doze);
  return treze + validation::DigitoCnpj(treze);
}

// Writes one row through a query already prepared for t. Every field of t gets a value: the one in
// campos under the field's exact name, or else the value blankRow gives that field. Keys in campos
// that name no field of t are ignored.
inline void gravaLinha(QSqlQuery& q, const store::TableDef& t, const Campos& campos) {
  const QVariantList vazia = store::blankRow(t);
  // Values are bound by position i in the order of t.fields, so the prepared statement's
  // placeholders must follow that same order.
  for (int i = 0; i < int(t.fields.size()); ++i) {
    const auto it = campos.constFind(QLatin1StringView(t.fields[size_t(i)].name));
    q.bindValue(i, it == campos.cend() ? vazia[i] : QVariant(*it));
  }
  // A failed insert stops the whole generation with a storage error that carries the driver's
  // error and the query text.
  if (!q.exec()) throw store::storageError(q.lastError(), q.lastQuery(), "gravaLinha");
}

// The establishment row for number n, with only valid values. The declared link count is
// zero-padded to six digits, so vinculos = 250 gives "000250". Any establishment field not listed
// here takes its blank value in gravaLinha.
inline Campos estabelecimento(int n, int vinculos) {
  return {{"AnBase", "2008"},
          {"CoCgcCeiEstabelecimento", cnpjSintetico(n)},
          {"NuPrefixoEstabelecimento", "00"},
          {"CoCgcVinculado", "00000000000000"},
          {"NoRazaoEstabelecimento", "COMERCIO SINTETICO LTDA"},
          {"EdEstabelecimento", "RUA AUGUSTA"},
          {"NuEnderecoEstabelecimento", "000100"},
          {"TxComplemEstabelecimento", ""},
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
          {"NuVinculosEstabelecimento", QString::number(vinculos).rightJustified(6, QLatin1Char('0'))},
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
          {"CoCNPJAssociativa", "00000000000000"},
          {"CoCNPJAssistencial", "00000000000000"},
          {"CoCNPJConfederativa", "00000000000000"},
          {"CoCNPJCentralizada", "00000000000000"},
          {"VaGlobalSindical", "00000000"},
          {"VaGlobalAssociativa", "00000000"},
          {"VaGlobalAssistencial", "00000000"},
          {"VaGlobalConfederativa", "00000000"},
          {"InAtividadeAnoBase", "1"},
          {"InSindicalizada", "2"},
          {"CoCnae2", "4711301"},
          {"InCentralizada", "2"},
          {"InOpcaoAberta", ""},
          {"TxUsoEstabelecimento", ""},
          {"TxEmailEstabelecimento", ""}};
}

// The link row for link n of establishment estabelecimento. n comes from a counter shared by all
// establishments, so it is unique across the declaration. The sequential register number keeps
// only n's last six digits: n = 1234567 gives "234567".
inline Campos vinculo(int estabelecimento, qint64 n) {
  Campos v{{"AnBase", "2008"},
           {"CoCgcCeiEstabelecimento", cnpjSintetico(estabelecimento)},
           {"NuPrefixoEstabelecimento", "00"},
           {"CoPisPasepEmpregado", pisSintetico(n)},
           {"DaAdmissaoEmpregado", "01022005"},
           {"NoEmpregado", "JOSE DOS SANTOS"},
           {"NuSequencialRegistro", QString::number(n % 1000000).rightJustified(6, QLatin1Char('0'))},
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
           {"CoCNPJPrimAssociativa", "00000000000000"},
           {"CoCNPJSegAssociativa", "00000000000000"},
           {"CoCNPJAssistencial", "00000000000000"},
           {"CoCNPJConfederativa", "00000000000000"},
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
           {"InSindicalizadoVinculo", "2"},
           {"TxUsoEmpregado", ""}};
  // Adds the twelve monthly amount keys and the twelve monthly hour keys. Each month is paid the
  // same amount as the contractual salary, with no hours recorded.
  for (const char* mes : {"Janeiro", "Fevereiro", "Marco", "Abril", "Maio", "Junho", "Julho", "Agosto", "Setembro",
                          "Outubro", "Novembro", "Dezembro"}) {
    v.insert(QStringLiteral("Va") + QLatin1String(mes) + QStringLiteral("Empregado"), QStringLiteral("000150000"));
    v.insert(QStringLiteral("HoTrabalhadas") + QLatin1String(mes), QStringLiteral("000"));
  }
  // Runs after the monthly loop so that its inserts replace the regular March amount, June hours
  // and sex code. Because n counts links over the whole declaration, these are the 50th, 100th and
  // later links overall, not per establishment.
  if (n % 50 == 0) {
    // A few faults: a low-paid month, overtime without pay, an unknown sex code.
    v.insert(QStringLiteral("VaMarcoEmpregado"), QStringLiteral("000010000"));
    v.insert(QStringLiteral("HoTrabalhadasJunho"), QStringLiteral("120"));
    v.insert(QStringLiteral("InSexo"), QStringLiteral("3"));
  }
  return v;
}

// Uses cnpjSintetico(0) for the responsible party. Establishments are numbered from 1, so no
// establishment shares this root.
inline Campos responsavel() {
  return {{"CoCgcCeiResponsavel", cnpjSintetico(0)},
          {"InInscrResponsavel", "1"},
          {"NoResponsavelArquivo", "CONTABILIDADE SINTETICA LTDA"},
          {"EdLogradouroRespArquivo", "RUA AUGUSTA"},
          {"NuLogradouroRespArquivo", "000200"},
          {"NoBairroRespArquivo", "CENTRO"},
          {"CoCepRespArquivo", "01310100"},
          {"CoMunicipioRespArquivo", "3550308"},
          {"NoMunicipioRespArquivo", "SAO PAULO"},
          {"SgUfRespArquivo", "SP"},
          {"NuFoneDDD", "11"},
          {"NuFoneAssinante", "32224444"},
          {"DaRetificacao", "00000000"},
          {"DaGeracao", "15022009"},
          {"NoResponsavelDeclaracao", "MARIA APARECIDA SOUZA"},
          {"CoCpfResponsavel", "12345678909"},
          {"CoCrea", "000000000000"}};
}

// Fills the staging tables (recreated empty) with the establishments and their links.
inline void geraDeclaracao(const QSqlDatabase& db, int estabelecimentos, int vinculosPorEstabelecimento,
                           bool staging = true) {
  // With staging the rows go to the Te8 tables, otherwise to the declaration tables; the same
  // choice applies to all three tables.
  const store::TableDef& resp = staging ? store::te8Resp() : store::bd8Resp();
  const store::TableDef& emp = staging ? store::te8Emp() : store::bd8Emp();
  const store::TableDef& vinc = staging ? store::te8Vinc() : store::bd8Vinc();
  // Every table is dropped and created empty before any row is written, so a second call replaces
  // the earlier declaration rather than adding to it.
  for (const store::TableDef* t : {&resp, &emp, &vinc}) store::recreateTable(db, *t);
  // All inserts share this one transaction; if gravaLinha throws, control never reaches the commit
  // below.
  store::Transaction transacao(db);
  QSqlQuery q(db);
  q.prepare(store::insertSql(resp));
  gravaLinha(q, resp, responsavel());
  // Re-preparing q switches it to the next table. Each table's rows are written only after the
  // statement for that table is prepared.
  q.prepare(store::insertSql(emp));
  for (int e = 1; e <= estabelecimentos; ++e) gravaLinha(q, emp, estabelecimento(e, vinculosPorEstabelecimento));
  q.prepare(store::insertSql(vinc));
  // The link counter starts at 0 and is pre-incremented, so the first link is n = 1. That is also
  // why the first faulty link is the fiftieth.
  qint64 n = 0;
  for (int e = 1; e <= estabelecimentos; ++e) {
    // Each link's CNPJ comes from the same e as its establishment, which ties the link to an
    // establishment row written above.
    for (int i = 0; i < vinculosPorEstabelecimento; ++i) gravaLinha(q, vinc, vinculo(e, ++n));
  }
  transacao.commit();
}

}  // namespace paveno::bench
