// Reports: the display rules, golden text renderings of every report from a small declaration,
// the PDF against the text, a report laid out as it is read against one laid out at once, and the
// print wizard's selection rules.
#include "analysis/faulttable.h"
#include "base/messages.h"
#include "consistency/findingstable.h"
#include "declfile/protocoltables.h"
#include "reports/displayrules.h"
#include "reports/engine.h"
#include "store/database.h"
#include "store/referencedata.h"
#include "store/schema.h"
#include "support/cleandeclaration.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

using namespace paveno;
using test::Campos;
using test::com;
using test::insere;

namespace {

// Builds one in-memory declaration database in initTestCase and runs every reports test against
// it, so all slots share the same rows and the golden files depend on them staying fixed. Slots
// that need more rows add them under a savepoint or an uncommitted transaction and drop them
// again. Most report runs go through motor(), which makes a fresh engine over db_ and the loaded
// message catalogue, and through parametros(), which pins version and base year so the output is
// reproducible. The _data slots feed their matching slots row by row, and the helpers in the
// anonymous namespace count PDF pages, pull line texts and build a stoppable report builder.
const QString kOutro = QStringLiteral("11222333000262");  // a second establishment, closed in 2009

// Binds valores by position in the order insertSql(t) lists the table's fields, so each list must
// have exactly the table's fields in that order.
void insereTabela(const QSqlDatabase& db, const store::TableDef& t, const QVariantList& valores) {
  store::run(db, store::insertSql(t), valores);
}

// PAVENO_ARTIFACTS overrides the folder, otherwise it is the build tree's artifacts folder; mkpath
// creates it when absent and does nothing when it exists, so callers can save into it directly.
QString artefatos() {
  QString dir = qEnvironmentVariable("PAVENO_ARTIFACTS");
  if (dir.isEmpty()) dir = QStringLiteral(PAVENO_BUILD_DIR "/artifacts");
  QDir().mkpath(dir);
  return dir;
}

// Counts page objects by their "/Type /Page" entry; the negative lookahead skips the "/Type
// /Pages" tree node, so a three-page file with one page tree counts 3, not 4. Latin-1 decoding
// maps every byte to one character, so binary streams cannot break the text search.
int paginasPdf(const QByteArray& pdf) {
  static const QRegularExpression pagina(QStringLiteral("/Type\\s*/Page(?!s)"));
  return int(QString::fromLatin1(pdf).count(pagina));
}

// Keeps only each line's text, so pages can be compared by content without other fields of
// ReportLine.
QStringList textos(const std::vector<reports::ReportLine>& linhas) {
  QStringList t;
  for (const reports::ReportLine& l : linhas) t << l.text;
  return t;
}

// A builder of `total` full pages that stops after every line and cannot read the page
// `falhaNa` (0: none); `encerrado` is set when what it holds is let go, however it ends.
reports::ReportLayout paginasDeTeste(reports::Report& r, int total, int falhaNa, bool* encerrado) {
  // Being in the coroutine frame, the guard runs when the body returns, when it throws, and when
  // the frame is destroyed while suspended at a pause.
  const auto fim = qScopeGuard([encerrado] { *encerrado = true; });
  for (int p = 1; p <= total; ++p) {
    // Throws before any line of page falhaNa is written: with falhaNa 3, pages 1 and 2 hold all
    // their lines first.
    if (p == falhaNa) throw std::runtime_error("página ilegível");
    for (int i = 1; i <= reports::Report::kBodyLines; ++i) {
      r.line(QStringLiteral("página %1, linha %2").arg(p).arg(i));
      // Pausing after every line lets the consumer stop in the middle of a page and resume only
      // when it needs more.
      co_yield reports::kPause;
    }
  }
}

}  // namespace

// QtTest runs the private slots in declaration order, initTestCase first, and runs each slot once
// per row of its _data slot.
class TstReports : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void regrasDeExibicao_data();
  void regrasDeExibicao();
  void colunasNuncaCortam();
  void cartelaMantemAsColunas();
  void relatoriosDourados_data();
  void relatoriosDourados();
  void pdfTemAsPaginasDoTexto();
  void pdfInterrompidoNaoDeixaArquivo_data();
  void pdfInterrompidoNaoDeixaArquivo();
  void dispostoAoLerComoInteiro_data();
  void dispostoAoLerComoInteiro();
  void disposicaoLargadaOuFalhaAMeio();
  void parcialSelecionaPisZeradoPorDataENome();
  void listaDeEmpregadosOrdenadaELimitada();
  void recusasDoAssistente();
  void relatorioDesconhecido();
  void achadosContinuadosDizemDeQuem();

 private:
  // Each call builds a new engine over the shared connection and catalogue, so no state carries
  // from one run to the next.
  reports::ReportEngine motor() const;
  // A report's parameters as the fixtures print them: version 2008.02.04, base year 2008, every
  // establishment of the declaration in PIS order.
  reports::Parametros parametros(const QString& nome) const;
  // The in-memory connection that every slot reads and that some slots extend and roll back; it
  // only exists while it stays open.
  QSqlDatabase db_;
  // Messages loaded from the reference database in initTestCase, which the engine uses to build
  // its reports.
  app::MessageCatalogue catalogo_;
};

void TstReports::initTestCase() {
  // The reference database gets its own connection name so it cannot replace the declaration
  // connection opened next.
  QSqlDatabase ref = store::openDatabase(QStringLiteral(PAVENO_BUILD_DIR "/dados/referencia.db"),
                                         QStringLiteral("tst_reports_ref"), true);
  catalogo_ = store::loadMessageCatalogue(ref);
  // An in-memory SQLite database: all rows are gone when the program ends, and nothing is ever
  // written to disk.
  db_ = store::openDatabase(QStringLiteral(":memory:"), QStringLiteral("tst_reports"), false);
  store::createDeclarationTables(db_);

  insere(db_, store::bd8Resp(), test::responsavelLimpo());
  insere(db_, store::bd8Emp(), test::estabelecimentoLimpo());
  // The second establishment closes on 30/04/2009, after the base year, and carries a linked CEI,
  // a kitchen percentage and a union total, so those fields print with values other than zero.
  insere(db_, store::bd8Emp(),
         com(test::estabelecimentoLimpo(), {{"CoCgcCeiEstabelecimento", kOutro},
                                            {"NoRazaoEstabelecimento", "PADARIA D'OESTE LTDA"},
                                            {"InEncerramentoAtividade", "1"},
                                            {"DaEncerramentoAtividade", "30042009"},
                                            {"CoCgcVinculado", "001234567890"},
                                            {"PoAdmCozinha", "050"},
                                            {"VaGlobalSindical", "00123456"},
                                            {"NuVinculosEstabelecimento", "000003"}}));
  // A third establishment without links still prints.
  insere(db_, store::bd8Emp(),
         com(test::estabelecimentoLimpo(), {{"NuPrefixoEstabelecimento", "01"},
                                            {"InVetuNegEstabelecimento", "1"},
                                            {"NuVinculosEstabelecimento", "000000"}}));
  // Overtime in March only: printed with its month, not as a bare "000" after every amount.
  insere(db_, store::bd8Vinc(), com(test::vinculoLimpo(1), {{"HoTrabalhadasMarco", "012"}}));
  // JOANA works at the establishment that closes in 2009 and is dismissed on 15/03 with cause 11,
  // with a January amount in centavos, 000123456.
  insere(db_, store::bd8Vinc(),
         com(test::vinculoLimpo(2), {{"CoCgcCeiEstabelecimento", kOutro},
                                     {"NoEmpregado", "JOANA D'ARC"},
                                     {"CoCausaDesligamento", "11"},
                                     {"DaDesligamentoEmpregado", "1503"},
                                     {"VaJaneiroEmpregado", "000123456"},
                                     {"TxUsoEmpregado", "B-2"}}));
  // Two workers without PIS admitted the same day: only the name tells them apart.
  insere(db_, store::bd8Vinc(),
         com(test::vinculoLimpo(3), {{"CoCgcCeiEstabelecimento", kOutro},
                                     {"CoPisPasepEmpregado", "00000000000"},
                                     {"NoEmpregado", "ANA SEM PIS"},
                                     {"TxUsoEmpregado", "C-3"}}));
  // BRUNO alone carries a leave from 10/05 to 20/05, a disability, and bank-hours and dissídio
  // amounts with their month counts, so each of these fields prints at least once.
  insere(db_, store::bd8Vinc(),
         com(test::vinculoLimpo(4), {{"CoCgcCeiEstabelecimento", kOutro},
                                     {"CoPisPasepEmpregado", "00000000000"},
                                     {"NoEmpregado", "BRUNO SEM PIS"},
                                     {"TxUsoEmpregado", "A-1"},
                                     {"DaInicioprimeiroAfas", "1005"},
                                     {"DaFinalPrimeiroAfas", "2005"},
                                     {"CoMotivoPrimAfas", "10"},
                                     {"QtDiasAfas", "011"},
                                     {"InDeficienteFisico", "1"},
                                     {"CoDeficienteFisico", "3"},
                                     {"VaGlobalBcoHoras", "00045000"},
                                     {"QtCompBcoHoras", "01"},
                                     {"VaGlobalDissidio", "00120000"},
                                     {"QtCompDissidio", "03"}}));

  // The findings table is created before rows go into it; the rows below are positional and follow
  // its field order.
  store::run(db_, store::createTableSql(consistency::te8ErrWa()));
  const store::TableDef& e = consistency::te8ErrWa();
  // The first value is the kind that the errors report filters on ("err" or "war", see
  // relatoriosDourados), and the last is a six-digit sequence number that differs between rows.
  insereTabela(
      db_, e,
      {"err", test::kCnpj, "1", "00", "1", "1673", "COMERCIO DE TESTES LTDA", "", "", "", "", "1661", "0", "000001"});
  insereTabela(
      db_, e,
      {"err", test::kCnpj, "1", "00", "1", "1673", "COMERCIO DE TESTES LTDA", "", "", "", "", "1622", "0", "000002"});
  // Field label 1640 with content "1503" is the day-and-month case of the display rules, so it
  // prints as 15/03.
  insereTabela(db_, e,
               {"err", kOutro, "1", "00", "2", "0290", "PADARIA D'OESTE LTDA", test::pisValido(2), "JOANA D'ARC",
                "01022005", "B-2", "1640", "1503", "000003"});
  insereTabela(db_, e,
               {"war", kOutro, "1", "00", "2", "0281", "PADARIA D'OESTE LTDA", test::pisValido(2), "JOANA D'ARC",
                "01022005", "B-2", "1639", "11", "000004"});
  // An amount is shown as an amount, not as its stored centavos.
  insereTabela(db_, e,
               {"war", kOutro, "1", "00", "2", "3728", "PADARIA D'OESTE LTDA", test::pisValido(2), "JOANA D'ARC",
                "01022005", "B-2", "1641", "009500000", "000005"});

  // Two structure faults for the base year, one of type kSequencial and one of type
  // kTotalDeclarado, for the structure-errors report to print.
  analysis::gravarFalhas(
      db_, {{"2008", "1902", "000012", "1122233300018100", analysis::tipo_campo::kSequencial, "001", "000011"},
            {"2008", "1920", "000040", "1122233300018100", analysis::tipo_campo::kTotalDeclarado, "030", "000037"}});

  // Import rows for the file year 2007, one for each establishment, the second with counts of zero
  // and a code.
  store::run(db_, store::createTableSql(store::te8Imp()));
  insereTabela(
      db_, store::te8Imp(),
      {"2007", test::kCnpj, "00", "00000000000000", "1", "000010", "000002", "000000", "000008", "0000", "001"});
  insereTabela(db_, store::te8Imp(),
               {"2007", kOutro, "00", "00000000000000", "1", "000000", "000000", "000000", "000000", "1909", "002"});

  store::run(db_, store::createTableSql(declfile::te8ProId()));
  store::run(db_, store::createTableSql(declfile::te8ProEs()));
  // Starts from a blank protocol row and copies every field whose name also appears in the clean
  // responsible or establishment; a field present in both takes the establishment's value, because
  // that copy comes second.
  QVariantList id = store::blankRow(declfile::te8ProId());
  const QHash<QString, QString> resp = test::responsavelLimpo();
  const QHash<QString, QString> emp = test::estabelecimentoLimpo();
  for (int i = 0; i < id.size(); ++i) {
    const QString campo = QLatin1StringView(declfile::te8ProId().fields[size_t(i)].name);
    if (resp.contains(campo)) id[i] = resp.value(campo);
    if (emp.contains(campo)) id[i] = emp.value(campo);
  }
  // The protocol row's key "01" is the same as the first value of both protocol-establishment rows
  // below, which ties them together.
  id[0] = "01";
  id[declfile::te8ProId().indexOf("HoSenha")] = "120000";
  // Two establishments with 1 and 3 links make the protocol's totals: 000001 + 000003 = 4 links,
  // as stored in NuVinculos.
  id[declfile::te8ProId().indexOf("NuEstabelecimentos")] = "000002";
  id[declfile::te8ProId().indexOf("NuVinculos")] = "000004";
  insereTabela(db_, declfile::te8ProId(), id);
  insereTabela(db_, declfile::te8ProEs(),
               {"01", test::kCnpj, "00", "00000000000000", "1", "COMERCIO DE TESTES LTDA", "000001", "00000000"});
  insereTabela(db_, declfile::te8ProEs(),
               {"01", kOutro, "00", "00001234567890", "1", "PADARIA D'OESTE LTDA", "000003", "30042009"});
}

reports::ReportEngine TstReports::motor() const { return reports::ReportEngine(db_, catalogo_); }

reports::Parametros TstReports::parametros(const QString& nome) const {
  // Starts from the engine's default for the name; base() sets version and year whatever variant
  // it holds.
  reports::Parametros p = reports::ReportEngine::defaultParameters(nome);
  reports::base(p) = {QStringLiteral("2008.02.04"), QStringLiteral("2008")};
  // get_if returns null for every variant but the one held, so at most one of these three branches
  // changes p.
  if (auto* d = std::get_if<reports::ParametrosDeclaracao>(&p)) {
    d->selecao.anBase = QStringLiteral("2008");
    // Selects every establishment that empresasParaImpressao returns for the base year, in its
    // order.
    for (const auto& e : reports::empresasParaImpressao(db_, d->selecao.tabelas, d->selecao.anBase))
      d->selecao.empresas.push_back(e.chave);
  }
  if (auto* e = std::get_if<reports::ParametrosEtiqueta>(&p)) e->versaoEditada = QStringLiteral("2008.02.04");
  if (auto* i = std::get_if<reports::ParametrosImportacao>(&p)) i->anoArquivo = QStringLiteral("2008");
  return p;
}

// Each row names a display rule, the raw stored value, an extra input (inscription type, closing
// date, finding field label or hour), and the exact text expected.
void TstReports::regrasDeExibicao_data() {
  QTest::addColumn<QString>("regra");
  QTest::addColumn<QString>("valor");
  QTest::addColumn<QString>("extra");
  QTest::addColumn<QString>("esperado");
  const auto linha = [](const char* nome, const char* regra, const char* valor, const char* extra,
                        const QString& esperado) {
    QTest::newRow(nome) << QString::fromUtf8(regra) << QString::fromUtf8(valor) << QString::fromUtf8(extra) << esperado;
  };
  linha("cnpj", "inscricao", "11222333000181", "1", "11.222.333/0001-81");
  linha("cei 12 digitos", "inscricao", "123456789012", "3", "12345.67890-12");
  linha("cei 14 digitos", "inscricao", "00123456789012", "3", "12345.67890-12");
  linha("cpf 11 digitos", "inscricao", "12345678909", "4", "123.456.789-09");
  // An inscription type outside the handled ones gives empty text, even for a valid CNPJ.
  linha("outro tipo", "inscricao", "11222333000181", "2", "");
  linha("cpf do responsavel", "cpf", "12345678909", "", "123.456.789-09");
  linha("cei vinculado zerado", "cei", "00000000000000", "", "");
  linha("cei vinculado", "cei", "00123456789012", "", "12345.67890-12");
  linha("cnpj contribuicao zerado", "cnpj", "00000000000000", "", "");
  linha("cnpj contribuicao", "cnpj", "52847193004101", "", "52.847.193/0041-01");
  linha("pagamento", "pagamento", "000123456", "", "1.234,56");
  linha("pagamento milhoes", "pagamento", "999999999", "", "9.999.999,99");
  linha("pagamento zerado", "pagamento", "000000000", "", "0,00");
  // A non-numeric amount gives empty text, whereas a non-numeric dismissal or closing date prints
  // "-".
  linha("pagamento nao numerico", "pagamento", "0001A3456", "", "");
  linha("pagamento vazio", "pagamento", "", "", "");
  linha("total zerado", "total", "00000000", "", "0,00");
  linha("total", "total", "00123456", "", "1.234,56");
  // A zero count prints "-", whereas a zero amount prints "0,00".
  linha("contagem zerada", "contagem", "000000", "", "-");
  linha("contagem", "contagem", "000120", "", "120");
  linha("percentual zerado", "percentual", "000", "", "0%");
  linha("percentual", "percentual", "050", "", "50%");
  linha("municipio zerado", "municipio", "0000000", "", "");
  linha("municipio", "municipio", "3550308", "", "35-50308");
  linha("encerramento zerado", "encerramento", "00000000", "", "-");
  linha("encerramento nao numerico", "encerramento", "3004200X", "", "-");
  linha("encerramento", "encerramento", "30042009", "", "30/04/2009");
  // The year of a dismissal date comes from the closing date: 1503 with closing 30042009 gives
  // 15/03/2009; with no closing (00000000) or a closing in 2008 it takes the base year,
  // 15/03/2008.
  linha("desligamento com encerramento no ano seguinte", "desligamento", "1503", "30042009", "15/03/2009");
  linha("desligamento sem encerramento", "desligamento", "1503", "00000000", "15/03/2008");
  linha("desligamento com encerramento no ano-base", "desligamento", "1503", "30122008", "15/03/2008");
  linha("desligamento zerado", "desligamento", "0000", "30042009", "-");
  linha("desligamento nao numerico", "desligamento", "15A3", "", "-");
  linha("afastamento", "afastamento", "1005", "", "10/05");
  linha("afastamento zerado", "afastamento", "0000", "", "-");
  linha("afastamento nao numerico", "afastamento", "10 5", "", "");
  linha("encerramento do protocolo zerado", "protocolo", "00000000", "", "");
  linha("encerramento do protocolo", "protocolo", "30042009", "", "30/04/2009");
  // A finding's content, by the field its label names (and the finding's inscription type).
  linha("achado: remuneração", "achado", "009500000", "1641", "95.000,00");
  // Content is formatted by the field its label names: label 1664 turns 1234567 centavos into
  // 12.345,67, but the rule's own sentence under the same label is kept as is.
  linha("achado: soma de centavos", "achado", "1234567", "1664", "12.345,67");
  linha("achado: texto da regra", "achado", "Não há remuneração informada.", "1664", "Não há remuneração informada.");
  linha("achado: data", "achado", "01022005", "1632", "01/02/2005");
  linha("achado: dia e mês", "achado", "1503", "1640", "15/03");
  linha("achado: pis", "achado", "12000000101", "1624", "120.00000.10.1");
  linha("achado: cnpj de entidade", "achado", "52847193004101", "3652", "52.847.193/0041-01");
  linha("achado: código sem forma própria", "achado", "11", "1639", "11");
  linha("achado: inscrição pelo tipo", "achado", "11222333000181", "1600", "11.222.333/0001-81");
  // The structure faults carry no inscription type: the check digits tell it.
  linha("inscrição sem tipo: cnpj", "digitos", "11222333000181", "", "11.222.333/0001-81");
  // Fourteen digits that fail the CNPJ check digits are printed raw, and so is a value too short
  // to check.
  linha("inscrição sem tipo: nenhuma", "digitos", "12345678901234", "", "12345678901234");
  linha("inscrição sem tipo: curta", "digitos", "1122233", "", "1122233");
  linha("entrega: data e hora numa linha", "entrega", "20/02/2009 às ", "10:15", "20/02/2009 às 10:15");
  // With no hour, the trailing " às " is dropped rather than left dangling.
  linha("entrega: sem hora", "entrega", "20/02/2009 às ", "", "20/02/2009");
}

void TstReports::regrasDeExibicao() {
  QFETCH(QString, regra);
  QFETCH(QString, valor);
  QFETCH(QString, extra);
  QFETCH(QString, esperado);
  // Amounts never follow the system locale.
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
  QString obtido;
  // Dispatches on the rule name; a name matching no branch leaves obtido empty.
  if (regra == u"inscricao")
    obtido = reports::inscricaoPorTipo(valor, extra);
  else if (regra == u"cpf")
    obtido = reports::cpf(valor);
  else if (regra == u"cei")
    obtido = reports::ceiVinculado(valor);
  else if (regra == u"cnpj")
    obtido = reports::cnpjContribuicao(valor);
  else if (regra == u"pagamento")
    obtido = reports::valorPagamento(valor);
  else if (regra == u"total")
    obtido = reports::valorTotal(valor);
  else if (regra == u"contagem")
    obtido = reports::contagem(valor);
  else if (regra == u"percentual")
    obtido = reports::percentual(valor);
  else if (regra == u"municipio")
    obtido = reports::municipioTrabalho(valor);
  else if (regra == u"encerramento")
    obtido = reports::dataEncerramento(valor);
  else if (regra == u"desligamento")
    obtido = reports::dataDesligamento(valor, reports::anoEncerramento(extra));
  else if (regra == u"afastamento")
    obtido = reports::dataAfastamento(valor);
  else if (regra == u"protocolo")
    obtido = reports::dataEncerramentoProtocolo(valor);
  else if (regra == u"achado")
    obtido = reports::conteudoAchado(valor, extra, QStringLiteral("1"));
  else if (regra == u"digitos")
    obtido = reports::inscricaoPorDigitos(valor);
  else if (regra == u"entrega")
    obtido = reports::dataHoraEntrega(valor, extra);
  // Restored before the comparison, because a failing QCOMPARE returns from the slot and would
  // leave en_US as default for the slots after it.
  QLocale::setDefault(QLocale::c());
  QCOMPARE(obtido, esperado);
}

void TstReports::colunasNuncaCortam() {
  // The expected strings pin the spacing exactly; the true flag on the middle column changes how
  // it is placed within its width.
  QCOMPARE(reports::columns({{"AB", 4}, {"7", 3, true}, {"X", 2}}), QStringLiteral("AB      7  X"));
  // A text wider than its column pushes the next one instead of being cut.
  QCOMPARE(reports::columns({{"ABCDEF", 4}, {"X", 2}}), QStringLiteral("ABCDEF X"));
  // A single line ten characters longer than a page is wide turns into two page lines, and their
  // lengths (the second trimmed) add back up to the original, so no character is dropped.
  reports::Report r({"v", "2008", "t", ""});
  r.line(QString(reports::Report::kColumns + 10, QLatin1Char('x')));
  const auto linhas = r.page(1);
  QCOMPARE(linhas.size(), size_t(2));
  QCOMPARE(linhas[0].text.size() + linhas[1].text.trimmed().size(), qsizetype(reports::Report::kColumns + 10));
}

// Long field names of the chart go on over the next lines: every numbered line keeps its start
// position in its own column.
void TstReports::cartelaMantemAsColunas() {
  const auto r = motor().run(QStringLiteral("Cartela"), parametros(QStringLiteral("Cartela")));
  // A numbered chart line: optional spaces, a number, two spaces, then text.
  const QRegularExpression numerada(QStringLiteral("^ *\\d+  \\S"));
  int vistas = 0;
  for (const QString& l : r->text().split(QLatin1Char('\n'))) {
    if (!numerada.match(l).hasMatch()) continue;
    ++vistas;
    bool ok = false;
    // Columns 47 to 52 must hold a number on every numbered line, even when a long field name
    // above spilled over.
    l.mid(47, 6).trimmed().toInt(&ok);
    QVERIFY2(ok, qPrintable(l));
    QVERIFY2(l.size() <= reports::Report::kColumns, qPrintable(l));
  }
  // More than 100 matches proves the regex really found the chart body, so the loop did not pass
  // with nothing checked.
  QVERIFY(vistas > 100);
}

void TstReports::relatoriosDourados_data() {
  QTest::addColumn<QString>("nome");
  QTest::addColumn<QString>("tipoErro");
  QTest::addColumn<QString>("arquivo");
  // Every registered report has its golden text, named after it; the errors report has two.
  for (const QString& nome : reports::ReportEngine::reportNames()) {
    if (nome == u"rptErros") {
      QTest::newRow("rptErros-err") << nome << "err"
                                    << "rptErros-err";
      QTest::newRow("rptErros-war") << nome << "war"
                                    << "rptErros-war";
    } else {
      // Other reports also get "err", but it only takes effect on ParametrosErros (see
      // relatoriosDourados).
      QTest::newRow(qPrintable(nome)) << nome << "err" << nome;
    }
  }
}

// PAVENO_REGENERATE_GOLDEN=1 rewrites the golden files on purpose; review the diff before committing.
void TstReports::relatoriosDourados() {
  QFETCH(QString, nome);
  QFETCH(QString, tipoErro);
  QFETCH(QString, arquivo);
  reports::Parametros p = parametros(nome);
  // Only the errors report takes a kind; for the others get_if returns null.
  if (auto* erros = std::get_if<reports::ParametrosErros>(&p)) erros->tipo = tipoErro;
  // Fixed receipt values, so the receipt's golden text does not depend on a real transmission.
  if (auto* recibo = std::get_if<reports::ParametrosRecibo>(&p)) {
    recibo->crea = QStringLiteral("200800012345");
    recibo->cnpj = QStringLiteral("11.222.333/0001-81");
    recibo->vinculos = QStringLiteral("4");
    recibo->estabelecimentos = QStringLiteral("3");
    recibo->crcArquivo = QStringLiteral("A1B2C3D4");
    recibo->data = QStringLiteral("20/02/2009 às ");
    recibo->hora = QStringLiteral("10:15");
    recibo->hash = QStringLiteral("0123456789ABCDEF");
    recibo->crcRecibo = QStringLiteral("99887766");
  }
  const auto r = motor().run(nome, p);
  const QString texto = r->text();
  for (const QString& l : texto.split(QLatin1Char('\n'))) {
    // No text line may be wider than kColumns plus one character.
    QVERIFY2(l.size() <= reports::Report::kColumns + 1, qPrintable(l));
  }
  // Page 1's image is saved under the golden file's name for inspection; a failed save fails the
  // test.
  QVERIFY(r->pageImage(1).save(artefatos() + QStringLiteral("/report-") + arquivo + QStringLiteral(".png")));

  const QString caminho = QStringLiteral(PAVENO_TEST_DIR "/reports/golden/") + arquivo + QStringLiteral(".txt");
  // In regenerate mode the file is rewritten and the slot returns without comparing, so it always
  // passes.
  if (qEnvironmentVariableIntValue("PAVENO_REGENERATE_GOLDEN") == 1) {
    QFile f(caminho);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(texto.toUtf8());
    return;
  }
  QFile f(caminho);
  QVERIFY2(f.open(QIODevice::ReadOnly),
           qPrintable(caminho + QStringLiteral(" missing: run with PAVENO_REGENERATE_GOLDEN=1")));
  // An exact comparison, down to trailing spaces and page-break characters.
  QCOMPARE(texto, QString::fromUtf8(f.readAll()));
}

void TstReports::pdfTemAsPaginasDoTexto() {
  // Enough links for the complete report to run over several pages.
  const store::TableDef& v = store::bd8Vinc();
  // The 30 extra links are rolled back at the end, so the golden reports keep seeing only the four
  // fixture links.
  store::run(db_, QStringLiteral("SAVEPOINT muitos"));
  // Numbers start at 10 so no PIS or row collides with fixture links 1 to 4.
  for (int i = 10; i < 40; ++i)
    insere(db_, v, com(test::vinculoLimpo(i), {{"NoEmpregado", "EMPREGADO " + QString::number(i)}}));
  for (const char* nome : {"RelatorioCompleto", "Cartela"}) {
    const auto r = motor().run(QLatin1StringView(nome), parametros(QLatin1StringView(nome)));
    QVERIFY(r->pageCount() > 1);
    // Pages in the text are separated by form feeds: n pages give n - 1 of them.
    QCOMPARE(r->text().count(QLatin1Char('\f')), r->pageCount() - 1);
    QTemporaryDir tmp;
    const QString pdf = tmp.filePath(QStringLiteral("r.pdf"));
    QVERIFY(r->writePdf(pdf));
    QFile f(pdf);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray conteudo = f.readAll();
    QVERIFY(conteudo.startsWith("%PDF"));
    QCOMPARE(paginasPdf(conteudo), r->pageCount());
    // The HTML likewise has one page break between each pair of pages.
    QVERIFY(r->html().count(QStringLiteral("page-break-after")) == r->pageCount() - 1);
  }
  store::run(db_, QStringLiteral("ROLLBACK TO muitos"));
  store::run(db_, QStringLiteral("RELEASE muitos"));
}

void TstReports::dispostoAoLerComoInteiro_data() {
  QTest::addColumn<QString>("nome");
  QTest::newRow("completo") << QStringLiteral("RelatorioCompleto");
  QTest::newRow("resumido") << QStringLiteral("RelatorioResumido");
}

void TstReports::dispostoAoLerComoInteiro() {
  // The preview starts the declaration reports laid out as they are read: the first page comes
  // without the last, and every output read from such a report is the one laid out at once.
  QFETCH(QString, nome);
  const store::TableDef& v = store::bd8Vinc();
  store::run(db_, QStringLiteral("SAVEPOINT muitos"));
  // Rolled back after the reports below have gone, whichever way the test ends.
  const auto desfaz = qScopeGuard([this] {
    store::run(db_, QStringLiteral("ROLLBACK TO muitos"));
    store::run(db_, QStringLiteral("RELEASE muitos"));
  });
  // 80 extra links, enough that both reports run past two pages.
  for (int i = 10; i < 90; ++i)
    insere(db_, v, com(test::vinculoLimpo(i), {{"NoEmpregado", "EMPREGADO " + QString::number(i)}}));
  {
    const auto inteiro = motor().run(nome, parametros(nome));
    QVERIFY(inteiro->complete());
    QVERIFY(inteiro->pageCount() > 2);
    // start() returns a report laid out only as far as it is read, whereas run() returns one
    // already complete.
    const auto aoLer = motor().start(nome, parametros(nome));
    QVERIFY(!aoLer->complete());
    // Reading page 1 lays out only that far, so the report stays incomplete and fewer pages are
    // ready than in the complete one.
    QCOMPARE(textos(aoLer->page(1)), textos(inteiro->page(1)));
    QVERIFY(!aoLer->complete());
    QVERIFY(aoLer->pagesReady() < inteiro->pageCount());
    // While the total is unknown, the header shows "Página 1 de ..." in place of the count.
    QVERIFY(aoLer->headerLines(1, reports::Report::Total::IfKnown).front().endsWith(QStringLiteral("Página 1 de ...")));
    QCOMPARE(aoLer->text(), inteiro->text());  // the text waits for every page, and their total
    QVERIFY(aoLer->complete());
    // Once complete, the header asked for with IfKnown is the same as the complete report's header
    // with its total.
    QCOMPARE(aoLer->headerLines(1, reports::Report::Total::IfKnown), inteiro->headerLines(1));
    QCOMPARE(aoLer->pageImage(2), inteiro->pageImage(2));
  }
}

void TstReports::disposicaoLargadaOuFalhaAMeio() {
  const reports::ReportHeader cabecalho{QStringLiteral("2008.02.04"), QStringLiteral("2008"), QStringLiteral("T"), {}};
  // A report let go half laid out (the preview closed early) lets its builder go with it.
  bool encerrado = false;
  // The builder has 5 pages and never fails.
  auto largado = std::make_unique<reports::Report>(cabecalho);
  largado->layOutBy(paginasDeTeste(*largado, 5, 0, &encerrado));
  // Reading page 1 gives exactly one full page of body lines; the builder is only paused, so its
  // guard has not run.
  QCOMPARE(largado->page(1).size(), size_t(reports::Report::kBodyLines));
  QVERIFY(!largado->complete());
  QVERIFY(!encerrado);
  // Destroying the report destroys the paused builder too, which runs the guard.
  largado.reset();
  QVERIFY(encerrado);

  // A builder that cannot read on: the pages before are read, the failure comes out of every
  // reading that needs more, never a report cut short.
  encerrado = false;
  reports::Report falho(cabecalho);
  // The builder fails at page 3, after writing all lines of pages 1 and 2.
  falho.layOutBy(paginasDeTeste(falho, 5, 3, &encerrado));
  QCOMPARE(textos(falho.page(1)).first(), QStringLiteral("página 1, linha 1"));
  // The page count needs every page, so it drives the builder into the throw; the exception comes
  // out of this call, and the builder, now finished, has run its guard.
  QVERIFY_THROWS_EXCEPTION(std::runtime_error, falho.pageCount());
  QVERIFY(encerrado);
  QVERIFY(!falho.complete());
  QVERIFY_THROWS_EXCEPTION(std::runtime_error, falho.text());
  // Expected 1, even though page 2's lines were all written before the throw.
  QCOMPARE(falho.pagesReady(), 1);
}

void TstReports::pdfInterrompidoNaoDeixaArquivo_data() {
  QTest::addColumn<int>("paraNaPagina");  // 0: never stops
  QTest::addColumn<bool>("arquivoAnterior");
  // The callback returns false for the page equal to paraNaPagina; 0 matches no page, so the write
  // runs to the end.
  QTest::newRow("para na primeira") << 1 << false;
  QTest::newRow("para na última") << 3 << false;
  QTest::newRow("para sobre um arquivo anterior") << 2 << true;
  QTest::newRow("completo sobre um arquivo anterior") << 0 << true;
}

void TstReports::pdfInterrompidoNaoDeixaArquivo() {
  QFETCH(int, paraNaPagina);
  QFETCH(bool, arquivoAnterior);
  reports::Report r({QStringLiteral("2008.02.04"), QStringLiteral("2008"), QStringLiteral("Título"), QString()});
  // Two full pages plus 5 lines give 3 pages.
  for (int i = 0; i < 2 * reports::Report::kBodyLines + 5; ++i) r.line(QStringLiteral("linha %1").arg(i));
  QCOMPARE(r.pageCount(), 3);
  QTemporaryDir tmp;
  const QString pdf = tmp.filePath(QStringLiteral("r.pdf"));
  const QByteArray anterior("um relatório de antes");
  if (arquivoAnterior) {
    QFile f(pdf);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(anterior);
  }
  QList<int> paginas;
  // The callback receives each page number in turn and may stop the write by returning false.
  const bool gravado = r.writePdf(pdf, [&](int n) {
    paginas << n;
    return n != paraNaPagina;
  });
  QCOMPARE(gravado, paraNaPagina == 0);
  // The callback is called once for each page up to and including the one that stops it: stopping
  // at 2 gives [1, 2], and a full write gives [1, 2, 3].
  QCOMPARE(paginas.size(), paraNaPagina == 0 ? 3 : paraNaPagina);
  for (int i = 0; i < paginas.size(); ++i) QCOMPARE(paginas[i], i + 1);
  // Nothing half-written anywhere in the folder: the earlier file as it was, or no file at all.
  const QStringList arquivos = QDir(tmp.path()).entryList(QDir::Files | QDir::Hidden);
  QCOMPARE(arquivos, gravado || arquivoAnterior ? QStringList{QStringLiteral("r.pdf")} : QStringList());
  if (gravado) {
    QFile f(pdf);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(paginasPdf(f.readAll()), 3);
  } else if (arquivoAnterior) {
    QFile f(pdf);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), anterior);
  }
}

void TstReports::parcialSelecionaPisZeradoPorDataENome() {
  // Default-constructed selection: the default table set, with establishments and employees filled
  // in below.
  reports::SelecaoImpressao s;
  s.anBase = QStringLiteral("2008");
  s.parcial = true;
  s.ordem = reports::Classificacao::Nome;
  const store::EstablishmentKey outro{"2008", kOutro, "00"};
  s.empresas = {outro};
  // The second establishment has three links: JOANA, ANA and BRUNO, the last two without a PIS.
  const auto lista = reports::empregadosParaImpressao(db_, s.tabelas, outro, s.ordem);
  QCOMPARE(lista.itens.size(), size_t(3));
  // The one without PIS named BRUNO, and JOANA whose name carries an apostrophe.
  for (const auto& e : lista.itens) {
    if (e.nome == u"BRUNO SEM PIS" || e.nome == u"JOANA D'ARC") s.empregados.push_back(e);
  }
  QCOMPARE(s.empregados.size(), size_t(2));
  // An empty refusal means the wizard lets this selection be previewed.
  QVERIFY(reports::recusaVisualizar(s).isEmpty());
  reports::ParametrosDeclaracao p;
  p.selecao = s;
  const QString texto = motor().run(QStringLiteral("RelatorioResumido"), p)->text();
  QVERIFY(texto.contains(QStringLiteral("BRUNO SEM PIS")));
  QVERIFY(texto.contains(QStringLiteral("JOANA D'ARC")));
  QVERIFY(!texto.contains(QStringLiteral("ANA SEM PIS")));
  // The printed link count matches the two selected, not the three of the establishment.
  QVERIFY(texto.contains(QStringLiteral("Vínculos impressos: 2")));
  // The bound values carry the name; the statement text never does.
  const auto c = reports::qrConsultaVinculos(s, outro);
  QVERIFY(!c.sql.contains(QStringLiteral("D'ARC")) && !c.sql.contains(QStringLiteral("BRUNO")));
  QVERIFY(c.valores.contains(QStringLiteral("BRUNO SEM PIS")));
}

void TstReports::listaDeEmpregadosOrdenadaELimitada() {
  const store::EstablishmentKey outro{"2008", kOutro, "00"};
  const auto nomes = [&](reports::Classificacao o) {
    QStringList n;
    for (const auto& e :
         reports::empregadosParaImpressao(db_, reports::TabelasDeclaracao::declaracao(), outro, o).itens)
      n << e.nome;
    return n;
  };
  // By name the order is alphabetical; by company use it follows TxUsoEmpregado: A-1 BRUNO, B-2
  // JOANA, C-3 ANA.
  QCOMPARE(nomes(reports::Classificacao::Nome), QStringList({"ANA SEM PIS", "BRUNO SEM PIS", "JOANA D'ARC"}));
  QCOMPARE(nomes(reports::Classificacao::UsoEmpresa), QStringList({"BRUNO SEM PIS", "JOANA D'ARC", "ANA SEM PIS"}));
  QCOMPARE(reports::textoEmpregado({"12345678901", "01022005", "ANA", "A-1"}, reports::Classificacao::Pis),
           QStringLiteral("123.45678.90.1  01/02/2005  ANA                             A-1"));

  // One row beyond the threshold is loaded and flagged; at the threshold nothing is flagged.
  const store::EstablishmentKey grande{"2008", "99999999000191", "00"};
  store::run(db_, QStringLiteral("SAVEPOINT grande"));
  QVariantList linha = store::blankRow(store::bd8Vinc());
  // Positional fields: year, inscription, prefix, then the PIS at index 3.
  linha[0] = "2008";
  linha[1] = grande.inscricao;
  linha[2] = grande.prefixo;
  const QString sql = store::insertSql(store::bd8Vinc());
  for (int i = 0; i < reports::kLimiteEmpregadosTela + 5; ++i) {
    // Each row gets a distinct 11-digit PIS from the counter: i = 7 gives "00000000007".
    linha[3] = QString::number(i).rightJustified(11, QLatin1Char('0'));
    store::run(db_, sql, linha);
    // At i = limit - 1, exactly limit rows exist, and the list must hold all of them, unflagged.
    if (i == reports::kLimiteEmpregadosTela - 1) {
      const auto l = reports::empregadosParaImpressao(db_, reports::TabelasDeclaracao::declaracao(), grande,
                                                      reports::Classificacao::Pis);
      QCOMPARE(l.itens.size(), size_t(reports::kLimiteEmpregadosTela));
      QVERIFY(!l.excedeLimite);
    }
  }
  // With limit + 5 rows stored, the list loads limit + 1 and sets the flag.
  const auto l = reports::empregadosParaImpressao(db_, reports::TabelasDeclaracao::declaracao(), grande,
                                                  reports::Classificacao::Pis);
  // Rolled back before the checks, so a failing QCOMPARE cannot leave the large establishment in
  // the shared database.
  store::run(db_, QStringLiteral("ROLLBACK TO grande"));
  store::run(db_, QStringLiteral("RELEASE grande"));
  QCOMPARE(l.itens.size(), size_t(reports::kLimiteEmpregadosTela + 1));
  QVERIFY(l.excedeLimite);
}

void TstReports::recusasDoAssistente() {
  reports::SelecaoImpressao s;
  // An empty selection is refused first for having no establishment.
  QCOMPARE(reports::recusaVisualizar(s), reports::kRecusaSemEmpresa);
  s.empresas = {{"2008", test::kCnpj, "00"}};
  s.parcial = true;
  // Once an establishment is set, a partial selection with no employees gets the missing-employee
  // refusal.
  QCOMPARE(reports::recusaVisualizar(s), reports::kRecusaSemEmpregado);
  // A partial print is allowed with one establishment and refused with two.
  QVERIFY(reports::parcialPermitido(1));
  QVERIFY(!reports::parcialPermitido(2));
  QCOMPARE(reports::classificacaoDeTexto(QStringLiteral("Para uso da empresa")), reports::Classificacao::UsoEmpresa);
}

// The program's callers name a report by its handle: another report's struct, even one derived
// from the report's own (every struct derives from ParametrosBase), is refused when it compiles,
// never sliced into the report's struct.
template <class Handle, class P>
concept Roda = requires(const reports::ReportEngine& engine, const Handle& report, P p) {
  // Both the run and start forms must accept the handle with these parameters for the concept to
  // hold.
  engine.run(report, std::move(p));
  engine.start(report, std::move(p));
};
// Each report handle accepts its own parameter struct, including as a const reference.
static_assert(Roda<decltype(reports::kRptErros), reports::ParametrosErros>);
static_assert(Roda<decltype(reports::kRptProtocolo), reports::ParametrosBase>);
static_assert(Roda<decltype(reports::kRelatorioCompleto), const reports::ParametrosDeclaracao&>);
// A mismatched struct does not compile against a handle, whether it is the base struct or a
// sibling.
static_assert(!Roda<decltype(reports::kRptErros), reports::ParametrosBase>);
static_assert(!Roda<decltype(reports::kRptProtocolo), reports::ParametrosErros>);
static_assert(!Roda<decltype(reports::kTransmissao), reports::ParametrosDeclaracao>);
// A request cannot be built from a handle with another report's struct, nor from a name string
// with only base parameters.
static_assert(
    !std::is_constructible_v<reports::ReportRequest, decltype(reports::kRptProtocolo), reports::ParametrosEtiqueta>);
static_assert(!std::is_constructible_v<reports::ReportRequest, QString, reports::ParametrosBase>);

void TstReports::relatorioDesconhecido() {
  // An unknown name throws both when run and when asking for its default parameters.
  QVERIFY_THROWS_EXCEPTION(reports::UnknownReport,
                           motor().run(QStringLiteral("Inexistente"), reports::ParametrosBase{}));
  QVERIFY_THROWS_EXCEPTION(reports::UnknownReport,
                           reports::ReportEngine::defaultParameters(QStringLiteral("Inexistente")));
  // A handle the program runs but the list lacks would be out of the command line's reach.
  for (const reports::ReportRegistration* handle : std::initializer_list<const reports::ReportRegistration*>{
           &reports::kRelatorioCompleto, &reports::kRelatorioResumido, &reports::kCartela, &reports::kTransmissao,
           &reports::kRptProtocolo, &reports::kRptEtiqueta, &reports::kRptErros, &reports::kRptErrosEstrutura,
           &reports::kRptImportacao}) {
    // Looking up each handle's name returns that same handle object, compared by address.
    QCOMPARE(reports::findReport(QString::fromLatin1(handle->name)), handle);
  }
  // Two reports under one name would leave the second unreachable.
  const QStringList nomes = reports::ReportEngine::reportNames();
  // Equal sizes of the list and its set mean no name appears twice.
  QCOMPARE(QSet<QString>(nomes.cbegin(), nomes.cend()).size(), nomes.size());
  // Every report the list names is one the engine runs with its own parameters, and with no other.
  for (const QString& nome : reports::ReportEngine::reportNames()) {
    // Each listed report runs with its own default parameters and returns a report.
    QVERIFY2(motor().run(nome, reports::ReportEngine::defaultParameters(nome)) != nullptr, qPrintable(nome));
    // Picks a variant that is always wrong: errors parameters for the receipt, receipt parameters
    // for every other report.
    const bool doRecibo =
        std::holds_alternative<reports::ParametrosRecibo>(reports::ReportEngine::defaultParameters(nome));
    QVERIFY_THROWS_EXCEPTION(reports::WrongParameters,
                             motor().run(nome, doRecibo ? reports::Parametros{reports::ParametrosErros{}}
                                                        : reports::Parametros{reports::ParametrosRecibo{}}));
  }
}

// A page that goes on with one establishment's findings starts with whose they are.
void TstReports::achadosContinuadosDizemDeQuem() {
  store::Transaction tx(db_);  // never committed: the golden reports keep their rows
  const store::TableDef& e = consistency::te8ErrWa();
  // 60 more findings for the second establishment, with codes 0300 to 0359 and sequence numbers
  // 000100 to 000159, enough to run the errors report past one page.
  for (int n = 0; n < 60; ++n) {
    insereTabela(db_, e,
                 {"err", kOutro, "1", "00", "2", QStringLiteral("%1").arg(300 + n, 4, 10, QLatin1Char('0')),
                  "PADARIA D'OESTE LTDA", test::pisValido(2), "JOANA D'ARC", "01022005", "B-2", "1640", "1503",
                  QStringLiteral("%1").arg(100 + n, 6, 10, QLatin1Char('0'))});
  }
  reports::ParametrosErros p;
  p.tipo = QStringLiteral("err");
  const auto r = motor().run(QStringLiteral("rptErros"), p);
  QVERIFY(r->pageCount() >= 2);
  int continued = 0;
  // From page 2 on, a page must open with an establishment header (a continued one naming the
  // establishment), a line of '=', or a total.
  for (int page = 2; page <= r->pageCount(); ++page) {
    const std::vector<reports::ReportLine> lines = r->page(page);
    QVERIFY(!lines.empty());
    const QString& first = lines.front().text;
    if (first.startsWith(QStringLiteral("ESTABELECIMENTO")) && first.endsWith(QStringLiteral("(continuação)"))) {
      QVERIFY2(first.contains(QStringLiteral("PADARIA D'OESTE LTDA")), qPrintable(first));
      ++continued;
    } else {
      QVERIFY2(first.startsWith(QStringLiteral("ESTABELECIMENTO")) || first.startsWith(QLatin1Char('=')) ||
                   first.startsWith(QStringLiteral("Total")),
               qPrintable(QStringLiteral("page %1 starts with \"%2\"").arg(page).arg(first)));
    }
  }
  // At least one page must have continued one establishment's findings.
  QVERIFY(continued >= 1);
}

int main(int argc, char** argv) {
  // Page images and PDF output draw text, so the test needs a QGuiApplication, not just a core
  // application.
  QGuiApplication app(argc, argv);
  TstReports t;
  return QTest::qExec(&t, argc, argv);
}

#include "tst_reports.moc"
