// "RelatorioCompleto" and "RelatorioResumido": the declaration of the chosen establishments,
// one establishment after another, each starting on a new page. Rows are read establishment by
// establishment and a batch of links at a time, so memory barely depends on the size of the
// declaration (on the local file, the order of an establishment's links: a rowid each).
#include "base/format.h"
#include "base/valueformat.h"
#include "reports/builders.h"
#include "reports/displayrules.h"
#include "store/database.h"
#include "store/engine.h"
#include "store/fielddisplay.h"
#include "store/fields.h"
#include "store/record.h"
#include "store/statement.h"

#include <QSqlQuery>

#include <array>
#include <optional>
#include <unordered_map>
#include <vector>

namespace paveno::reports::detail {
namespace {

using store::Record;
namespace emp = store::emp;
namespace vinc = store::vinc;
namespace resp = store::resp;

// A month code in words; when app::mesPorExtenso gives nothing for it, the stored text prints
// instead, trimmed, so an unknown or damaged month still shows rather than going blank.
QString mes(const QString& m) {
  const QString nome = app::mesPorExtenso(m);
  return nome.isEmpty() ? m.trimmed() : nome;
}

// A flag read as a person says it: Sim for `yes`, Não for `no`, anything else as stored (a
// damaged value shows as it is).
QString simNao(const QString& v, QStringView yes, QStringView no) {
  // Trimming first lets a padded value such as " 1" still read as Sim; the trimmed text is also
  // what a damaged value prints as.
  const QString t = v.trimmed();
  if (t == yes) return QStringLiteral("Sim");
  if (t == no) return QStringLiteral("Não");
  return t;
}

// A global amount with the months it covers, when it covers any: "1.200,00 (3 meses)".
QString comMeses(const QString& valor, const QString& meses) {
  const QString v = valorTotal(valor);
  // Blank, all-zero or non-numeric months leave the amount alone; only a real count adds the
  // parenthesis.
  if (app::emptyOrZeros(meses) || !numerico(meses.trimmed())) return v;
  // The count is read as an integer, so leading zeros drop: "03" prints "(3 meses)", and exactly 1
  // takes the singular "(1 mês)".
  const int n = meses.trimmed().toInt();
  return v + QStringLiteral(" (") + QString::number(n) + (n == 1 ? QStringLiteral(" mês)") : QStringLiteral(" meses)"));
}

// A damaged amount adds nothing to the totals (it prints as stored, or blank).
qint64 centavos(const QString& v) { return app::storedCentavos(v).value_or(0); }

// Prints the responsible person's block from the single responsible row: a bold heading, five
// lines of label and value pairs, and a blank line. Every label shows even when its value is
// empty.
void responsavel(Report& r, const Record& p) {
  r.line(QStringLiteral("RESPONSÁVEL PELA DECLARAÇÃO"), LineStyle::Bold);
  r.line(pares({{QStringLiteral("Inscrição"),
                 inscricaoPorTipo(p.value(resp::CoCgcCeiResponsavel), p.value(resp::InInscrResponsavel))},
                {QStringLiteral("Nome"), p.value(resp::NoResponsavelArquivo)}}));
  r.line(pares({{QStringLiteral("Endereço"), p.value(resp::EdLogradouroRespArquivo)},
                {QStringLiteral("Número"), contagem(p.value(resp::NuLogradouroRespArquivo))},
                {QStringLiteral("Complemento"), p.value(resp::TxComplementoRespArquivo)},
                {QStringLiteral("Bairro"), p.value(resp::NoBairroRespArquivo)}}));
  // The municipality joins the code as displayValue shows it, the name and the state as "code
  // name/UF"; the space and slash print even when the parts are blank.
  r.line(pares(
      {{QStringLiteral("CEP"), app::cepForDisplay(p.value(resp::CoCepRespArquivo))},
       {QStringLiteral("Município"), store::displayValue(p, resp::CoMunicipioRespArquivo) + QLatin1Char(' ') +
                                         p.value(resp::NoMunicipioRespArquivo) + QLatin1Char('/') +
                                         p.value(resp::SgUfRespArquivo)},
       {QStringLiteral("Telefone"), app::phoneForDisplay(p.value(resp::NuFoneDDD), p.value(resp::NuFoneAssinante))}}));
  r.line(pares({{QStringLiteral("E-mail"), p.value(resp::TxEMailRespArquivo)}}));
  r.line(pares({{QStringLiteral("Responsável pela declaração"), p.value(resp::NoResponsavelDeclaracao)},
                {QStringLiteral("CPF"), cpf(p.value(resp::CoCpfResponsavel))}}));
  r.line();
}

// The establishment's identification and every field of its record; returns the closing year
// the termination dates of its links print with.
QString estabelecimento(Report& r, const Record& e, qint64 cadastrados) {
  const QString tipo = e.value(emp::InInscrEstabelecimento);
  r.line(pares({{QStringLiteral("ESTABELECIMENTO"), inscricaoPorTipo(e.value(emp::CoCgcCeiEstabelecimento), tipo)},
                {QStringLiteral("Prefixo"), e.value(emp::NuPrefixoEstabelecimento)},
                {QStringLiteral("CEI vinculado"), ceiVinculado(e.value(emp::CoCgcVinculado))}}),
         LineStyle::Bold);
  r.line(pares({{QStringLiteral("Razão social"), e.value(emp::NoRazaoEstabelecimento)}}), LineStyle::Bold);
  r.line(pares({{QStringLiteral("Endereço"), e.value(emp::EdEstabelecimento)},
                {QStringLiteral("Número"), contagem(e.value(emp::NuEnderecoEstabelecimento))},
                {QStringLiteral("Complemento"), e.value(emp::TxComplemEstabelecimento)},
                {QStringLiteral("Bairro"), e.value(emp::NoBairroEstabelecimento)}}));
  r.line(pares(
      {{QStringLiteral("CEP"), app::cepForDisplay(e.value(emp::CoCepEstabelecimento))},
       {QStringLiteral("Município"), store::displayValue(e, emp::CoMunicipio) + QLatin1Char(' ') +
                                         e.value(emp::NoMunicEstabelecimento) + QLatin1Char('/') + e.value(emp::SgUf)},
       {QStringLiteral("Telefone"), app::phoneForDisplay(e.value(emp::NuDDD), e.value(emp::NuTelefone))}}));
  r.line(pares({{QStringLiteral("E-mail"), e.value(emp::TxEmailEstabelecimento)}}));
  r.line(pares({{QStringLiteral("CNAE 2.0"), store::displayValue(e, emp::CoCnae2)},
                {QStringLiteral("Natureza jurídica"), e.value(emp::CoNaturezaJuridica)},
                {QStringLiteral("Proprietários"), contagem(e.value(emp::NuProprietEstabelecimento))},
                {QStringLiteral("Mês da data-base"), mes(e.value(emp::MeDataBase))}}));
  r.line(pares({{QStringLiteral("Porte"), e.value(emp::InPorte)},
                {QStringLiteral("Optante do Simples"), store::displayValue(e, emp::InOptanteSimples)}}));
  // Here "1" reads as Sim and "0" as Não; the link's disability flag uses "2" for Não instead, so
  // each call names its own pair.
  r.line(
      pares({{QStringLiteral("Declaração sem empregados"), simNao(e.value(emp::InVetuNegEstabelecimento), u"1", u"0")},
             {QStringLiteral("Em atividade no ano-base"), store::displayValue(e, emp::InAtividadeAnoBase)},
             {QStringLiteral("Encerramento"), dataEncerramento(e.value(emp::DaEncerramentoAtividade))}}));
  r.line(pares({{QStringLiteral("Sindicalizada"), store::displayValue(e, emp::InSindicalizada)},
                {QStringLiteral("Centralizada"), store::displayValue(e, emp::InCentralizada)}}));
  r.line(pares({{QStringLiteral("Programa de Alimentação do Trabalhador"), store::displayValue(e, emp::InParticipaPAT)},
                {QStringLiteral("Vínculos até 5 salários mínimos"), contagem(e.value(emp::NuVinculoPatMenor5))},
                {QStringLiteral("acima de 5"), contagem(e.value(emp::NuVinculoPatMaior5))}}));
  r.line(pares({{QStringLiteral("  Administração de cozinha"), percentual(e.value(emp::PoAdmCozinha))},
                {QStringLiteral("Serviço próprio"), percentual(e.value(emp::PoServicoProprio))},
                {QStringLiteral("Refeição-convênio"), percentual(e.value(emp::PoRefeicaoConvenio))}}));
  r.line(pares({{QStringLiteral("  Refeição transportada"), percentual(e.value(emp::PoRefeicaoTransportadora))},
                {QStringLiteral("Cesta de alimentos"), percentual(e.value(emp::PoCestaAlimento))},
                {QStringLiteral("Alimentação-convênio"), percentual(e.value(emp::PoAlimentacaoConvenio))}}));
  // The heading's widths of 30, 18 and 12 match each contribution row below, so label, CNPJ and
  // right-aligned value fall in the same columns.
  r.line(columns({{QStringLiteral("Contribuições ao sindicato"), 30},
                  {QStringLiteral("CNPJ"), 18},
                  {QStringLiteral("Valor"), 12, true}}),
         LineStyle::Heading);
  // Four union contributions, each pairing its CNPJ field with its amount field. All four rows
  // print, even when both are empty, unlike the link's contributions, which skip the unpaid ones.
  const std::array<std::tuple<QString, emp::FieldId, emp::FieldId>, 4> contribuicoes = {{
      {QStringLiteral("  Associativa"), emp::CoCNPJAssociativa, emp::VaGlobalAssociativa},
      {QStringLiteral("  Sindical"), emp::CoCNPJSindical, emp::VaGlobalSindical},
      {QStringLiteral("  Assistencial"), emp::CoCNPJAssistencial, emp::VaGlobalAssistencial},
      {QStringLiteral("  Confederativa"), emp::CoCNPJConfederativa, emp::VaGlobalConfederativa},
  }};
  for (const auto& [nome, cnpj, valor] : contribuicoes) {
    r.line(columns({{nome, 30}, {cnpjContribuicao(e.value(cnpj)), 18}, {valorTotal(e.value(valor)), 12, true}}));
  }
  // Declared and kept links are both counts: 0 reads as 0 beside the other.
  const QString declarados = e.value(emp::NuVinculosEstabelecimento).trimmed();
  // A numeric count goes through toLongLong so leading zeros drop ("00012" prints 12); anything
  // else prints as stored, trimmed.
  r.line(pares({{QStringLiteral("Vínculos declarados"),
                 numerico(declarados) ? QString::number(declarados.toLongLong()) : declarados},
                {QStringLiteral("Vínculos cadastrados"), QString::number(cadastrados)}}));
  r.line();
  // The closing year goes back to the caller, which hands it to the termination date of every link
  // of this establishment.
  return anoEncerramento(e.value(emp::DaEncerramentoAtividade));
}

// Running sums for one establishment, in centavos: the twelve monthly pay amounts (index 0 is
// January) and the two parts of the 13th salary. It also counts the links printed.
struct Totais {
  std::array<qint64, 12> meses{};
  qint64 adiantamento = 0;
  qint64 parcelaFinal = 0;
  qint64 vinculos = 0;
};

// Twelve months in four columns of three rows: month, amount, hours.
void tabelaMeses(QStringList& bloco, const std::array<QString, 12>& valores) {
  // Month m sits in column m / 3 and row m % 3, since m = col * 3 + linha: row 1 of column 2 is m
  // = 7, August, and column 0 holds January to March. Each cell is padded to 26 characters and the
  // three gaps add two spaces each, so a line is 4 × 26 + 3 × 2 = 110 characters.
  for (int linha = 0; linha < 3; ++linha) {
    QString s;
    for (int col = 0; col < 4; ++col) {
      const int m = col * 3 + linha;
      // Two spaces at least between the longest month name and the widest amount.
      const QString celula =
          columns({{app::mesPorExtenso(QString::number(m + 1)), 9}, {valores[size_t(m)], 12, true}}, 2);
      s += app::brancosDireita(celula, 26) + (col < 3 ? QStringLiteral("  ") : QString());
    }
    bloco << s;
  }
}

// The link's fields its definition lists in the report (CAPTION("text", reported)), in definition order, each shown by
// its kind after the pairs before them.
QString legendados(const Record& v) {
  QString s;
  // kFieldNotes is indexed by the link's field number, so i doubles as the field passed to
  // displayValue. Only notes that have a caption and are marked reported print, each after three
  // spaces as "caption: value".
  for (size_t i = 0; i < vinc::kFieldNotes.size(); ++i) {
    const char16_t* legenda = vinc::kFieldNotes[i].caption;
    if (!legenda || !vinc::kFieldNotes[i].reported) continue;
    s += QStringLiteral("   ") + QString::fromUtf16(legenda) + QStringLiteral(": ") + store::displayValue(v, int(i));
  }
  return s;
}

// "Não", or "Sim, tipo N" with the kind of disability; a damaged flag as stored.
QString deficiencia(const Record& v) {
  // For this flag "1" means Sim and "2" means Não.
  const QString flag = simNao(v.value(vinc::InDeficienteFisico), u"1", u"2");
  // Only a flag that read as Sim gets the kind; Não and a damaged value return as simNao gave
  // them.
  if (flag != u"Sim") return flag;
  const QString tipo = v.value(vinc::CoDeficienteFisico).trimmed();
  // A blank or all-zero kind leaves just "Sim".
  return app::emptyOrZeros(tipo) ? flag : flag + QStringLiteral(", tipo ") + tipo;
}

// Builds a link's lines without writing them, so the caller can measure the block before printing
// it. As it goes it adds the link's monthly amounts and 13th-salary parts into t; the caller
// counts the link itself.
QStringList vinculoCompleto(const Record& v, const QString& anoDeEncerramento, Totais& t) {
  QStringList b;
  b << pares({{QStringLiteral("PIS/PASEP"), app::pisForDisplay(v.value(vinc::CoPisPasepEmpregado))},
              {QStringLiteral("Nome"), v.value(vinc::NoEmpregado)}});
  b << QStringLiteral("  ") +
           pares({{QStringLiteral("Admissão"), app::dateForDisplay(v.value(vinc::DaAdmissaoEmpregado))},
                  {QStringLiteral("Tipo de admissão"), v.value(vinc::CoTipoAdmissao)},
                  {QStringLiteral("Nascimento"), app::dateForDisplay(v.value(vinc::DaNascimentoEmpregado))},
                  {QStringLiteral("Sexo"), v.value(vinc::InSexo)}});
  b << QStringLiteral("  ") + pares({{QStringLiteral("Raça/cor"), v.value(vinc::CoTipoRaca)},
                                     {QStringLiteral("Nacionalidade"), v.value(vinc::CoNacionalidade)},
                                     {QStringLiteral("Chegada"), contagem(v.value(vinc::AnChegadaEmpregado))}});
  b << QStringLiteral("  ") +
           pares({{QStringLiteral("Instrução"), v.value(vinc::CoInstrucao)},
                  {QStringLiteral("CTPS"),
                   v.value(vinc::NuCartTrabEmpregado) + QStringLiteral(" série ") + v.value(vinc::SeCartTrabEmpregado)},
                  {QStringLiteral("CPF"), cpf(v.value(vinc::CoCpfEmpregado))},
                  {QStringLiteral("Deficiência"), deficiencia(v)},
                  {QStringLiteral("Alvará"), store::displayValue(v, vinc::InAlvaraEmpregado)}});
  b << QStringLiteral("  ") +
           pares({{QStringLiteral("CBO"), store::displayValue(v, vinc::CoCbo)},
                  {QStringLiteral("Vínculo"), v.value(vinc::CoVinculo)},
                  {QStringLiteral("Salário contratual"), valorPagamento(v.value(vinc::VaSalContratualEmpregado)) +
                                                             QStringLiteral(" tipo ") +
                                                             v.value(vinc::CoTipoSalarioContratual)},
                  {QStringLiteral("Horas semanais"), v.value(vinc::HoSemanaisEmpregado)}}) +
           legendados(v);
  b << QStringLiteral("  ") +
           pares({{QStringLiteral("Desligamento: causa"), contagem(v.value(vinc::CoCausaDesligamento))},
                  {QStringLiteral("data"), dataDesligamento(v.value(vinc::DaDesligamentoEmpregado), anoDeEncerramento)},
                  {QStringLiteral("Aviso prévio"), valorPagamento(v.value(vinc::VaAvisoPrevioEmpregado))},
                  {QStringLiteral("Município de trabalho"),
                   QString(municipioTrabalho(v.value(vinc::CoMunicipioTrabalho)) + QLatin1Char(' ') +
                           v.value(vinc::NoMunicipioTrabalho) + QLatin1Char(' ') + v.value(vinc::SgUfTrabalho))
                       .trimmed()}});
  b << QStringLiteral("  ") + pares({{QStringLiteral("Uso da empresa"), v.value(vinc::TxUsoEmpregado)}});
  b << QStringLiteral("  Remunerações");
  std::array<QString, 12> valores;
  QStringList horas;
  for (size_t m = 0; m < 12; ++m) {
    // The same field is read two ways: valorPagamento gives the printed text, and centavos gives
    // the sum, where a damaged amount adds 0.
    valores[m] = valorPagamento(v.value(vinc::kMonthlyAmounts[m]));
    t.meses[m] += centavos(v.value(vinc::kMonthlyAmounts[m]));
    // Overtime is named with its month, and only where there was some.
    const QString h = v.value(vinc::kMonthlyHours[m]);
    if (!app::emptyOrZeros(h)) {
      horas << app::mesPorExtenso(QString::number(m + 1)) + QLatin1Char(' ') +
                   store::displayValue(vinc::kMonthlyHours[m], h) + QLatin1Char('h');
    }
  }
  // The twelve amounts go into three lines of four columns each.
  tabelaMeses(b, valores);
  b << QStringLiteral("  ") +
           pares({{QStringLiteral("Horas extras"), horas.isEmpty() ? QStringLiteral("nenhuma") : horas.join(u", ")}});
  // The 13th-salary parts are summed the same way, with a damaged value adding nothing.
  t.adiantamento += centavos(v.value(vinc::Va13AdiantamentoEmpregado));
  t.parcelaFinal += centavos(v.value(vinc::Va13ParcelaFinalEmpregado));
  b << QStringLiteral("  ") + pares({{QStringLiteral("13º salário: adiantamento"),
                                      valorPagamento(v.value(vinc::Va13AdiantamentoEmpregado)) +
                                          QStringLiteral(" em ") + mes(v.value(vinc::Me13AdiantamentoEmpregado))},
                                     {QStringLiteral("parcela final"),
                                      valorPagamento(v.value(vinc::Va13ParcelaFinalEmpregado)) +
                                          QStringLiteral(" em ") + mes(v.value(vinc::Me13ParcelaFinalEmpregado))}});
  const std::array<std::tuple<vinc::FieldId, vinc::FieldId, vinc::FieldId>, 3> afastamentos = {{
      {vinc::CoMotivoPrimAfas, vinc::DaInicioprimeiroAfas, vinc::DaFinalPrimeiroAfas},
      {vinc::CoMotivoSeguAfas, vinc::DaInicioSegundoAfas, vinc::DaFinalSegundoAfas},
      {vinc::CoMotivoTercAfas, vinc::DaInicioTerceiroAfas, vinc::DaFinalTerceiroAfas},
  }};
  // Only the periods there are; the days as a count.
  QStringList periodos;
  int n = 1;
  for (const auto& [motivo, inicio, fim] : afastamentos) {
    // The number is taken before the blank check, so a period keeps its place: when the first is
    // blank and the second is filled, the line reads "2º motivo ...".
    const int ordem = n++;
    if (app::emptyOrZeros(v.value(motivo))) continue;
    periodos << QStringLiteral("%1º motivo %2 de %3 a %4")
                    .arg(ordem)
                    .arg(v.value(motivo), dataAfastamento(v.value(inicio)), dataAfastamento(v.value(fim)));
  }
  const QString dias = v.value(vinc::QtDiasAfas);
  QString af = QStringLiteral("  Afastamentos: ") +
               (periodos.isEmpty() ? QStringLiteral("nenhum") : periodos.join(QStringLiteral("  ")));
  // The days show only when there are some, as a count after the periods.
  if (!app::emptyOrZeros(dias)) af += QStringLiteral("  Dias: ") + contagem(dias);
  b << af;
  b << QStringLiteral("  ") + columns({{QStringLiteral("Contribuições"), 24},
                                       {QStringLiteral("CNPJ"), 18},
                                       {QStringLiteral("Valor"), 12, true}});
  // The link's five contributions. Unlike the establishment's list, this one starts with Sindical
  // and has two associative entries.
  const std::array<std::tuple<QString, vinc::FieldId, vinc::FieldId>, 5> contribuicoes = {{
      {QStringLiteral("Sindical"), vinc::CoCNPJSindical, vinc::VaGlobalSindical},
      {QStringLiteral("Associativa (1ª)"), vinc::CoCNPJPrimAssociativa, vinc::VaGlobalPrimAssociativa},
      {QStringLiteral("Associativa (2ª)"), vinc::CoCNPJSegAssociativa, vinc::VaGlobalSegAssociativa},
      {QStringLiteral("Assistencial"), vinc::CoCNPJAssistencial, vinc::VaGlobalAssistencial},
      {QStringLiteral("Confederativa"), vinc::CoCNPJConfederativa, vinc::VaGlobalConfederativa},
  }};
  for (const auto& [nome, cnpj, valor] : contribuicoes) {
    const QString c = cnpjContribuicao(v.value(cnpj));
    const QString val = valorTotal(v.value(valor));
    // The test relies on valorTotal writing zero as "0,00"; a row with a CNPJ still prints even
    // when it has no amount.
    if (c.isEmpty() && (val.isEmpty() || val == u"0,00")) continue;  // nothing paid to that entity
    // Four spaces and a 22-wide name end at the same place as the heading's two spaces and 24-wide
    // title, 26 characters in, so the CNPJ and the value stay under their headings.
    b << QStringLiteral("    ") + columns({{nome, 22}, {c, 18}, {val, 12, true}});
  }
  // comMeses adds the months each global amount covers, when the count field holds a number.
  b << QStringLiteral("  ") + pares({{QStringLiteral("Férias"), valorTotal(v.value(vinc::VaGlobalFerias))},
                                     {QStringLiteral("Multas"), valorTotal(v.value(vinc::VaGlobalMultas))},
                                     {QStringLiteral("Banco de horas"),
                                      comMeses(v.value(vinc::VaGlobalBcoHoras), v.value(vinc::QtCompBcoHoras))}});
  b << QStringLiteral("  ") + pares({{QStringLiteral("Dissídio"),
                                      comMeses(v.value(vinc::VaGlobalDissidio), v.value(vinc::QtCompDissidio))},
                                     {QStringLiteral("Gratificações"), comMeses(v.value(vinc::VaGlobalGratificacoes),
                                                                                v.value(vinc::QtCompGratificacoes))}});
  return b;
}

// These widths and the gap of 1 must match vinculoResumido column by column: 14 + 52 + 10 + 10 + 7
// + 12 = 105 characters, plus five single gaps between the six columns.
QString cabecalhoResumido() {
  return columns({{QStringLiteral("PIS/PASEP"), 14},
                  {QStringLiteral("Nome"), 52},
                  {QStringLiteral("Admissão"), 10},
                  {QStringLiteral("Desligam."), 10},
                  {QStringLiteral("CBO"), 7},
                  {QStringLiteral("Uso empresa"), 12}},
                 1);
}

QString vinculoResumido(const Record& v, const QString& anoDeEncerramento) {
  return columns({{app::pisForDisplay(v.value(vinc::CoPisPasepEmpregado)), 14},
                  {v.value(vinc::NoEmpregado), 52},
                  {app::dateForDisplay(v.value(vinc::DaAdmissaoEmpregado)), 10},
                  {dataDesligamento(v.value(vinc::DaDesligamentoEmpregado), anoDeEncerramento), 10},
                  {store::displayValue(v, vinc::CoCbo), 7},
                  {v.value(vinc::TxUsoEmpregado), 12}},
                 1);
}

// The links of one establishment in the classification order, one at a time. The local file
// sorts their rowids first and reads the rows a batch at a time (qrOrdemVinculos): sorting whole
// rows kept the first page of 100,000 links waiting about 0.3 s for the last row to be sorted.
// The server sends the whole result of a query at once (store::run) and keeps the one query.
class VinculosEmOrdem {
 public:
  // The engine is checked once here; every later next() follows the branch chosen now.
  VinculosEmOrdem(const QSqlDatabase& db, const SelecaoImpressao& s, const store::EstablishmentKey& chave)
      : tabelas_(s.tabelas), local_(store::engineOf(db) == store::Engine::Local) {
    // On the server the one query returns the rows already in classification order, and next()
    // just walks it.
    if (!local_) {
      const ConsultaPreparada cv = qrConsultaVinculos(s, chave);
      linhas_ = store::run(db, cv.sql, cv.valores);
      return;
    }
    // On the local file only the rowids are read now, in classification order; the rows themselves
    // come later, a batch at a time.
    const ConsultaPreparada co = qrOrdemVinculos(s, chave);
    store::Statement ordem(db, co.sql);  // straight on SQLite: a row costs a tenth of QSqlQuery's
    ordem.bindRow(co.valores);
    while (ordem.step()) ordem_.push_back(ordem.text(0).toLongLong());
    // One statement for every batch; the last batch's places left over are bound to nothing.
    linhas_ = store::prepare(db, qrVinculosPorRowid(tabelas_, kLote).sql);
  }

  // Hands out the next link in order, or nullopt when none are left. On the local file a new batch
  // is read only when the current one is used up.
  std::optional<Record> next() {
    if (!local_) {
      if (!linhas_.next()) return std::nullopt;
      return store::recordFromQuery(*tabelas_.vinc, linhas_);
    }
    // Both counters start at zero, so the first call goes straight to reading the first batch.
    if (lido_ == lote_.size()) {
      if (proximo_ >= ordem_.size()) return std::nullopt;
      lerLote();
    }
    // Each record is handed out once, so it is moved out of the batch rather than copied.
    return std::move(lote_[lido_++]);
  }

 private:
  // Rows per batch, and also the number of places in the one prepared statement; both read kLote,
  // so they change together.
  static constexpr int kLote = 100;

  void lerLote() {
    // fim stops at the end of ordem_. With 250 rowids the batches cover 0–99, 100–199 and 200–249,
    // and the last one binds 50 rowids and 50 empty values.
    const size_t fim = qMin(ordem_.size(), proximo_ + kLote);
    QVariantList valores;
    // Every one of the kLote places is bound each time, with a null QVariant past fim, because the
    // statement was prepared for a full batch.
    for (size_t i = proximo_; i < proximo_ + kLote; ++i) valores << (i < fim ? QVariant(ordem_[i]) : QVariant());
    store::exec(linhas_, valores);
    // The rowid is read from the column right after the table's own fields, at index
    // fields.size().
    const int colunaRowid = int(tabelas_.vinc->fields.size());
    // The rows come back in whatever order the statement gives, so they are keyed by rowid and put
    // back in ordem_'s order below.
    std::unordered_map<qint64, Record> porRowid;
    while (linhas_.next())
      porRowid.emplace(linhas_.value(colunaRowid).toLongLong(), store::recordFromQuery(*tabelas_.vinc, linhas_));
    linhas_.finish();  // holds no read lock between two batches
    lote_.clear();
    lido_ = 0;
    // Walking ordem_ from proximo_ to fim restores the classification order within the batch.
    for (size_t i = proximo_; i < fim; ++i) {
      auto it = porRowid.find(ordem_[i]);
      if (it != porRowid.end()) lote_.push_back(std::move(it->second));  // a row deleted meanwhile is gone
    }
    // proximo_ moves past this batch even when some of its rows were missing, so they are never
    // asked for again.
    proximo_ = fim;
  }

  TabelasDeclaracao tabelas_;
  bool local_;
  QSqlQuery linhas_;           // the server's whole result, or the local file's batch of rows
  std::vector<qint64> ordem_;  // the local file's rowids in order,
  size_t proximo_ = 0;         // the first not read yet,
  std::vector<Record> lote_;   // and the batch read, in order
  size_t lido_ = 0;
};

// The full report prints the month-by-month and 13th-salary sums before the count; the summary
// report prints the count alone.
void totaisEstabelecimento(Report& r, const Totais& t, bool completo) {
  if (completo) {
    r.keepTogether(7);
    r.line(QStringLiteral("Totais do estabelecimento"), LineStyle::Heading);
    std::array<QString, 12> valores;
    // The sums are in centavos, shown through centavosForDisplay, and laid out by the same
    // tabelaMeses as each link's amounts.
    for (size_t m = 0; m < 12; ++m) valores[m] = app::centavosForDisplay(t.meses[m]);
    QStringList b;
    tabelaMeses(b, valores);
    for (const QString& l : b) r.line(l);
    r.line(pares({{QStringLiteral("13º salário: adiantamentos"), app::centavosForDisplay(t.adiantamento)},
                  {QStringLiteral("parcelas finais"), app::centavosForDisplay(t.parcelaFinal)}}));
  }
  r.line(pares({{QStringLiteral("Vínculos impressos"), QString::number(t.vinculos)}}), LineStyle::Bold);
}

}  // namespace

// The pages, laid out as they are read: the builder stops after each link, so the preview shows
// the first page of a large establishment at once. Everything it takes is its own copy (a
// coroutine goes on after its caller has returned).
static ReportLayout paginasDeclaracao(Report& r, Sources f, ParametrosDeclaracao p, bool completo) {
  // s refers into p, which the coroutine holds as its own copy, so the reference stays valid
  // across every pause.
  const SelecaoImpressao& s = p.selecao;
  // The responsible block prints only when the responsible table has a row; otherwise the report
  // starts with the first establishment.
  if (auto linha = store::firstRecord(f.db, *s.tabelas.resp)) responsavel(r, *linha);

  qint64 totalVinculos = 0;
  int estabelecimentos = 0;
  // Establishments print in the order of s.empresas.
  for (const store::EstablishmentKey& chave : s.empresas) {
    const ConsultaPreparada ce = qrConsultaEmpresa(s, chave);
    QSqlQuery qe = store::run(f.db, ce.sql, ce.valores);
    if (!qe.next()) continue;  // removed since the list was filled
    const Record e = store::recordFromQuery(*s.tabelas.emp, qe);
    const ConsultaPreparada cc = quContavinc(s.tabelas, chave);
    QSqlQuery qc = store::run(f.db, cc.sql, cc.valores);
    // A missing count row reads as 0 stored links.
    const qint64 cadastrados = qc.next() ? qc.value(0).toLongLong() : 0;

    // The counter is raised only after the record is found. The first establishment that exists
    // therefore starts without a page break, and a skipped one is not counted.
    if (estabelecimentos++ > 0) r.newPage();
    const QString ano = estabelecimento(r, e, cadastrados);
    // In the summary, the column heading follows the identification block.
    if (!completo) r.line(cabecalhoResumido(), LineStyle::Heading);

    Totais t;
    // A fresh reader for each establishment, so the local file holds only this establishment's
    // rowids.
    VinculosEmOrdem vinculos(f.db, s, chave);
    while (const std::optional<Record> lido = vinculos.next()) {
      const Record& v = *lido;
      ++t.vinculos;
      if (completo) {
        QStringList bloco = vinculoCompleto(v, ano, t);
        // keepTogether gets the block's lines plus the blank line that follows it.
        r.keepTogether(int(bloco.size()) + 1);
        // The worker's line stands out so the eye finds where each link begins.
        for (qsizetype i = 0; i < bloco.size(); ++i) r.line(bloco[i], i == 0 ? LineStyle::Bold : LineStyle::Plain);
        r.line();
      } else {
        // In the summary, a full page starts a new one with the column heading repeated, so each
        // page has its own.
        if (r.linesLeft() == 0) {
          r.newPage();
          r.line(cabecalhoResumido(), LineStyle::Heading);
        }
        r.line(vinculoResumido(v, ano));
      }
      // Pausing after every link gives control back to the caller, which can show the pages laid
      // out so far.
      co_yield kPause;
    }
    // The summary's table ends with a blank line before the totals; the full report already has
    // one after each link.
    if (!completo) r.line();
    totaisEstabelecimento(r, t, completo);
    // The establishment's link count adds into the grand total for the closing lines.
    totalVinculos += t.vinculos;
    // The pause after the totals lets the finished establishment show before the next one is
    // queried.
    co_yield kPause;
  }
  // The report closes with a rule of '=' and the counts of establishments and links printed;
  // establishments removed since the list was filled are left out.
  r.line();
  r.rule(QLatin1Char('='));
  r.line(pares({{QStringLiteral("Estabelecimentos impressos"), QString::number(estabelecimentos)},
                {QStringLiteral("Vínculos impressos"), QString::number(totalVinculos)}}),
         LineStyle::Bold);
}

// The header comes from the parameters: version, base year, the registered title, and the
// classification order as subtitle.
static std::unique_ptr<Report> relatorioDeclaracao(const Sources& f, const ParametrosDeclaracao& p, bool completo) {
  ReportHeader h{p.versao, p.anoBase, f.titulo,
                 QStringLiteral("Classificado por ") + textoClassificacao(p.selecao.ordem)};
  const QString crea = p.crea.trimmed();
  // A CREA, when given, is trimmed and appended to the subtitle: " 123 " adds "  -  CREA 123", and
  // a blank one adds nothing.
  if (!crea.isEmpty()) h.subtitulo += QStringLiteral("  -  CREA ") + crea;
  auto r = std::make_unique<Report>(h);
  // The coroutine writes into *r and is given to that same report to run.
  r->layOutBy(paginasDeclaracao(*r, f, p, completo));
  return r;
}

// The full and summary reports share all of this and differ only in completo.
std::unique_ptr<Report> relatorioCompleto(const Sources& f, const ParametrosDeclaracao& p) {
  return relatorioDeclaracao(f, p, true);
}

std::unique_ptr<Report> relatorioResumido(const Sources& f, const ParametrosDeclaracao& p) {
  return relatorioDeclaracao(f, p, false);
}

}  // namespace paveno::reports::detail
