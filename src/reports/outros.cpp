// The reports besides the declaration itself: the layout chart, the error, structure-fault and
// import reports, the file protocol, the diskette label and the transmission receipt.
#include "analysis/faulttable.h"
#include "app/format.h"
#include "app/valueformat.h"
#include "consistency/findingstable.h"
#include "declfile/layout.h"
#include "declfile/protocoltables.h"
#include "reports/builders.h"
#include "reports/displayrules.h"
#include "reports/engine.h"
#include "store/database.h"
#include "store/fields.h"
#include "store/record.h"
#include "store/schema.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace paveno::reports::detail {
namespace {

// Builds the remaining printable reports, each as a Report whose header comes from cabecalho and
// whose lines are laid out with columns and pares. The layout chart comes from the static record
// layouts; the error, structure, import, protocol, label and receipt reports come from tables in
// f.db or from f's parameters. Table reports first check that their table exists and otherwise
// fall back to a fixed notice. Rows are read through Linha, so a column absent from a table reads
// as empty text. Long tables check linesLeft before each row and reprint their heading after
// newPage, while short blocks reserve space with keepTogether.
QString tabela(const store::TableDef& t) { return store::quoted(QLatin1StringView(t.name)); }

// A row read by column name, case-insensitively, as the tables of other software may spell them.
struct Linha {
  QSqlRecord r;
  QString operator[](const char* nome) const {
    // An absent column yields an empty string rather than an error, so a renamed column prints
    // blank instead of failing the report.
    const int i = r.indexOf(QLatin1StringView(nome));
    return i < 0 ? QString() : r.value(i).toString();
  }
};

// --- Cartela ---

QString nomeTipo(declfile::RecordType t) {
  switch (t) {
    case declfile::RecordType::Responsible:
      return QStringLiteral("Registro tipo 0 - Responsável");
    case declfile::RecordType::Establishment:
      return QStringLiteral("Registro tipo 1 - Estabelecimento");
    case declfile::RecordType::Link:
      return QStringLiteral("Registro tipo 2 - Vínculo");
    case declfile::RecordType::Trailer:
      return QStringLiteral("Registro tipo 9 - Totalizador do arquivo");
  }
  // A value outside the four listed types falls out of the switch and gets an empty title.
  return {};
}

QString valorDaGravacao(declfile::RunValue v) {
  using declfile::RunValue;
  switch (v) {
    case RunValue::RectificationIndicator:
      return QStringLiteral("\"1\" retificação, \"2\" declaração");
    case RunValue::RectificationDate:
      return QStringLiteral("data da retificação (ddmmaaaa)");
    case RunValue::GenerationDate:
      return QStringLiteral("data de geração (ddmmaaaa)");
    case RunValue::Crea:
      return QStringLiteral("CREA da declaração retificada");
    case RunValue::VersionMark:
      return QStringLiteral("versão do programa");
    case RunValue::BaseYear:
      return QStringLiteral("ano-base");
    case RunValue::ClosingIndicator:
      return QStringLiteral("\"1\" encerrou atividades, \"2\" não");
    case RunValue::Type1Count:
      return QStringLiteral("total de registros tipo 1");
    case RunValue::Type2Count:
      return QStringLiteral("total de registros tipo 2");
    case RunValue::Statistics:
      return QStringLiteral("estatística de uso");
    case RunValue::Hash:
      return QStringLiteral("código de controle do arquivo");
    case RunValue::None:
      break;
  }
  // None, and any value not listed, ends with an empty description.
  return {};
}

QString conteudoCampo(const declfile::LayoutField& c) {
  using declfile::Source;
  switch (c.source) {
    case Source::Fixed:
      return QStringLiteral("\"%1\"").arg(c.text);
    case Source::Spaces:
      return QStringLiteral("brancos");
    case Source::Field:
      // A field with a default shows both names, e.g. a field named F with default text "0" reads
      // F (padrão "0").
      return c.hasDefault() ? QStringLiteral("%1 (padrão \"%2\")").arg(c.field, c.text) : c.field;
    case Source::Sequence:
      return QStringLiteral("sequencial do registro no arquivo");
    case Source::EstabInscription:
      return QStringLiteral("inscrição do estabelecimento");
    case Source::EstabPrefix:
      return QStringLiteral("prefixo do estabelecimento");
    case Source::Run:
      // Run fields take their wording from valorDaGravacao, so a Run field with RunValue::None
      // describes as empty.
      return valorDaGravacao(c.run);
    case Source::Alias:
      break;
  }
  // Alias fields, and any source not listed, describe as empty text.
  return {};
}

constexpr int kLarguraNome = 40;
constexpr int kLarguraConteudo = 38;  // what is left of the page's 110 columns

// Header and body rows both go through here so their columns line up; continuation rows pass empty
// number cells.
QString linhaCartela(const QString& n, const QString& nome, const QString& ini, const QString& fim, const QString& tam,
                     const QString& conteudo) {
  return columns({{n, 3, true},
                  {nome, kLarguraNome},
                  {ini, 6, true},
                  {fim, 6, true},
                  {tam, 7, true},
                  {conteudo, kLarguraConteudo}});
}

// A text longer than its column goes on over the next lines, broken between words, so the
// columns after it stay in line. A text that fits is kept exactly as it is.
QStringList quebra(const QString& texto, int largura) {
  // Short texts return unchanged, spaces and all. Longer ones lose repeated spaces, because the
  // split skips empty parts.
  if (texto.size() <= largura) return {texto};
  QStringList linhas;
  QString atual;
  for (const QString& palavra : texto.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
    // Starts a new line when the next word and its joining space would overflow. Traced at width
    // 10 for "data de geração (ddmmaaaa)", this gives "data de", then "geração", then
    // "(ddmmaaaa)", which fits exactly.
    if (!atual.isEmpty() && atual.size() + 1 + palavra.size() > largura) {
      linhas << atual;
      atual.clear();
    }
    QString resto = palavra;
    // A word longer than the column is cut into full-width pieces after the current line is
    // flushed. For example, width 4 and "abcdefghij" give "abcd" and "efgh", leaving "ij" to be
    // joined with later words.
    while (resto.size() > largura) {  // one word wider than the column
      if (!atual.isEmpty()) linhas << atual;
      atual.clear();
      linhas << resto.left(largura);
      resto = resto.mid(largura);
    }
    atual += (atual.isEmpty() ? QString() : QStringLiteral(" ")) + resto;
  }
  // A long text made only of spaces yields no words. The empty entry keeps the result non-empty,
  // which cartela relies on when it takes first().
  if (!atual.isEmpty() || linhas.isEmpty()) linhas << atual;
  return linhas;
}

}  // namespace

std::unique_ptr<Report> cartela(const Fontes& f) {
  // A TipoRelatorio parameter overrides the title; without it, the title is the fixed text
  // followed directly by the AnoBase parameter, with no space between them.
  QString titulo = f.parametro(QStringLiteral("TipoRelatorio"));
  if (titulo.isEmpty()) titulo = QStringLiteral("Descrição do arquivo VETU") + f.parametro(QStringLiteral("AnoBase"));
  auto r = std::make_unique<Report>(cabecalho(
      f, QStringLiteral("AnoBase"), titulo,
      QStringLiteral("Registros de %1 caracteres, um por linha, terminados por CR LF").arg(declfile::kRecordLength)));
  bool primeiro = true;
  for (const declfile::RecordLayout* layout : declfile::recordLayouts()) {
    // Each record type after the first starts on a fresh page.
    if (!primeiro) r->newPage();
    primeiro = false;
    r->line(nomeTipo(layout->type), LineStyle::Bold);
    r->line(linhaCartela(QStringLiteral("Nº"), QStringLiteral("Campo"), QStringLiteral("Início"), QStringLiteral("Fim"),
                         QStringLiteral("Tamanho"), QStringLiteral("Conteúdo")),
            LineStyle::Heading);
    int n = 0;
    for (const declfile::LayoutField& c : layout->fields) {
      // Fields that are not written take no row and are not counted in n, so the numbering and the
      // Campos total cover written fields only.
      if (!c.written()) continue;
      // An unnamed field is named by its content: unnamed spaces become Brancos, and any other
      // unnamed field shows its content description in both columns.
      const QString nome = !c.name.isEmpty()                      ? c.name
                           : c.source == declfile::Source::Spaces ? QStringLiteral("Brancos")
                                                                  : conteudoCampo(c);
      const QStringList nomes = quebra(nome, kLarguraNome);
      const QStringList conteudos = quebra(conteudoCampo(c), kLarguraConteudo);
      // The row takes as many lines as the longer of the two wrapped columns.
      const qsizetype linhas = qMax(nomes.size(), conteudos.size());
      // All lines of one field are placed on the same page. After a break only the continuation
      // title is printed, not the column heading.
      if (r->linesLeft() < linhas) {
        r->newPage();
        r->line(nomeTipo(layout->type) + QStringLiteral(" (continuação)"), LineStyle::Bold);
      }
      r->line(linhaCartela(QString::number(++n), nomes.first(), QString::number(c.position), QString::number(c.end()),
                           QString::number(c.width), conteudos.first()));
      // value(i) returns an empty string past the end of the shorter list, leaving that column
      // blank on the extra lines.
      for (qsizetype i = 1; i < linhas; ++i) {
        r->line(linhaCartela({}, nomes.value(i), {}, {}, {}, conteudos.value(i)));
      }
    }
    r->line();
    r->line(pares({{QStringLiteral("Campos"), QString::number(n)},
                   {QStringLiteral("Tamanho do registro"), QString::number(declfile::kRecordLength)}}));
  }
  return r;
}

// --- rptErros ---

std::unique_ptr<Report> rptErros(const Fontes& f) {
  // Rows are selected where errwar equals tipoErro, so one query serves both kinds; only the
  // kAvisos value switches the titles and wording to warnings.
  const bool avisos = f.tipoErro == kAvisos;
  auto r = std::make_unique<Report>(cabecalho(f, QStringLiteral("AnoBase1"),
                                              avisos ? QStringLiteral("Relatório de Avisos da Declaração")
                                                     : QStringLiteral("Relatório de Erros da Declaração")));
  const store::TableDef& t = consistency::te8ErrWa();
  qint64 ocorrencias = 0;
  if (store::tableExists(f.db, QLatin1StringView(t.name))) {
    // Recorded order: the rows of one finding follow one another.
    QSqlQuery q = store::run(
        f.db, store::selectAllSql(t) + QStringLiteral(" WHERE errwar = ? ORDER BY Sequencial, rowid"), {f.tipoErro});
    // The rows are read once, in order, so a forward-only cursor is enough.
    q.setForwardOnly(true);
    // Keys of the current establishment group, record and finding. A heading or message prints
    // only when its key changes from the previous row, so the code relies on the Sequencial
    // ordering keeping each group's rows consecutive.
    QString grupo, registro, achado;
    int noGrupo = 0;
    while (q.next()) {
      const Linha l{q.record()};
      // Responsible rows (tiporegistro "0") all share the group "0". Other rows group by
      // inscription, prefix and inscription type, concatenated.
      const QString chaveGrupo =
          l["tiporegistro"] == u"0" ? QStringLiteral("0") : l["inscricao"] + l["prefixo"] + l["tipoinscricao"];
      if (chaveGrupo != grupo) {
        // Closes the previous group with its count before the new group's header; grupo is empty
        // only before the first row.
        if (!grupo.isEmpty()) {
          r->line(pares({{QStringLiteral("Ocorrências do estabelecimento"), QString::number(noGrupo)}}));
          r->line();
        }
        grupo = chaveGrupo;
        // A new group resets the record and finding keys, so the first record and finding in it
        // always print their headings.
        registro.clear();
        achado.clear();
        noGrupo = 0;
        // Reserves six lines so a group heading is not left alone at the foot of a page.
        r->keepTogether(6);
        if (l["tiporegistro"] == u"0") {
          r->line(QStringLiteral("RESPONSÁVEL PELA DECLARAÇÃO"), LineStyle::Bold);
        } else {
          r->line(pares({{QStringLiteral("ESTABELECIMENTO"), inscricaoPorTipo(l["inscricao"], l["tipoinscricao"])},
                         {QStringLiteral("Prefixo"), l["prefixo"]},
                         {QStringLiteral("Razão social"), l["razaosocial"]}}),
                  LineStyle::Bold);
        }
      }
      // A record is identified by type, PIS, admission date and employee name; a change prints a
      // new record heading.
      const QString chaveRegistro = l["tiporegistro"] + l["copispasep"] + l["DaAdmissao"] + l["noempregado"];
      if (chaveRegistro != registro) {
        registro = chaveRegistro;
        // Clearing the finding key makes a repeated return code under a new record print and count
        // again.
        achado.clear();
        r->keepTogether(4);
        // Only type 2 and type 1 records get a record heading; responsible records go straight to
        // their findings.
        if (l["tiporegistro"] == u"2") {
          r->line(QStringLiteral("  ") + pares({{QStringLiteral("Vínculo"), app::pisForDisplay(l["copispasep"])},
                                                {QStringLiteral("Nome"), l["noempregado"]},
                                                {QStringLiteral("Admissão"), app::dateForDisplay(l["DaAdmissao"])},
                                                {QStringLiteral("Uso da empresa"), l["usoempresa"]}}),
                  LineStyle::Heading);
        } else if (l["tiporegistro"] == u"1") {
          r->line(QStringLiteral("  Dados do estabelecimento"), LineStyle::Heading);
        }
      }
      // Consecutive rows with the same return code form one finding: the message line and the
      // counters advance once, then each row adds a field line. For example, three rows of code
      // "0123" under one record give one message line, three field lines and one occurrence.
      if (l["retorno"] != achado) {
        achado = l["retorno"];
        ++ocorrencias;
        ++noGrupo;
        r->keepTogether(2);
        r->line(QStringLiteral("    ") + columns({{l["retorno"], 4}, {f.textoMensagem(l["retorno"]), 0}}));
      }
      r->line(QStringLiteral("          ") +
              pares({{QStringLiteral("Campo"), f.textoMensagem(l["lbl"])},
                     {QStringLiteral("Conteúdo"), conteudoAchado(l["Conteudo"], l["lbl"], l["tipoinscricao"])}}));
    }
    // The last group's count is printed here, since the loop only closes a group when the next one
    // starts.
    if (!grupo.isEmpty()) {
      r->line(pares({{QStringLiteral("Ocorrências do estabelecimento"), QString::number(noGrupo)}}));
      r->line();
    }
  }
  // Also reached when the table is missing, so the report still ends with a zero total.
  if (ocorrencias == 0) {
    r->line(avisos ? QStringLiteral("Nenhum aviso encontrado.") : QStringLiteral("Nenhum erro encontrado."));
  }
  r->rule(QLatin1Char('='));
  r->line(pares({{avisos ? QStringLiteral("Total de avisos") : QStringLiteral("Total de erros"),
                  QString::number(ocorrencias)}}),
          LineStyle::Bold);
  return r;
}

// --- rptErrosEstrutura ---

namespace {

// Maps each known field-type code to its caption; any other code, including an empty one, reads as
// "Conteúdo".
QString rotuloTipoCampo(const QString& tipo) {
  namespace tc = analysis::tipo_campo;
  if (tipo == tc::kSequencial) return QStringLiteral("Sequencial do registro");
  if (tipo == tc::kTipoRegistro) return QStringLiteral("Tipo de registro");
  if (tipo == tc::kTipoVetu) return QStringLiteral("Tipo de VETU");
  if (tipo == tc::kTotalDeclarado) return QStringLiteral("Total declarado");
  if (tipo == tc::kCaracteres) return QStringLiteral("Caracteres");
  if (tipo == tc::kEstabelecimentosContados) return QStringLiteral("Estabelecimentos contados");
  if (tipo == tc::kVinculosContados) return QStringLiteral("Vínculos contados");
  if (tipo == tc::kInscricao) return QStringLiteral("Inscrição/prefixo");
  if (tipo == tc::kTamanhoLinha) return QStringLiteral("Tamanho da linha");
  if (tipo == tc::kBytesRestantes) return QStringLiteral("Bytes restantes");
  return QStringLiteral("Conteúdo");
}

}  // namespace

std::unique_ptr<Report> rptErrosEstrutura(const Fontes& f) {
  auto r = std::make_unique<Report>(
      cabecalho(f, QStringLiteral("AnoBase1"), QStringLiteral("Relatório de Erros de Estrutura do Arquivo")));
  const store::TableDef& t = analysis::te8Stru();
  int n = 0;
  if (store::tableExists(f.db, QLatin1StringView(t.name))) {
    // Rows come in record sequence, with ties kept in insertion order.
    QSqlQuery q = store::run(f.db, store::selectAllSql(t) + QStringLiteral(" ORDER BY Sequencia, rowid"), {});
    while (q.next()) {
      const Linha l{q.record()};
      ++n;
      // Each entry is four lines (bold line, message, field, blank), all reserved together.
      r->keepTogether(4);
      // The first 14 characters are the inscription digits and the rest is the prefix, e.g.
      // fourteen digits followed by "001" give prefix "001".
      const QString inscricaoPrefixo = l["InscricaoPrefixo"].trimmed();
      r->line(pares({{QStringLiteral("Registro"), l["Sequencia"]},
                     {QStringLiteral("Inscrição"), inscricaoPorDigitos(inscricaoPrefixo.left(14))},
                     {QStringLiteral("Prefixo"), inscricaoPrefixo.mid(14)},
                     {QStringLiteral("Posição inicial"), l["PosicaoInicial"]},
                     {QStringLiteral("Ano-base"), l["AnBase"]}}),
              LineStyle::Bold);
      r->line(QStringLiteral("  ") + columns({{l["CoMsg"], 4}, {f.textoMensagem(l["CoMsg"]), 0}}));
      // The caption depends on TipoCampo through rotuloTipoCampo.
      r->line(QStringLiteral("        ") + pares({{rotuloTipoCampo(l["TipoCampo"]), l["Conteudo"]}}));
      r->line();
    }
  }
  // Zero also when the table is missing.
  if (n == 0) r->line(QStringLiteral("Nenhum erro de estrutura encontrado."));
  r->rule(QLatin1Char('='));
  r->line(pares({{QStringLiteral("Total de ocorrências"), QString::number(n)}}), LineStyle::Bold);
  return r;
}

// --- rptImportacao ---

std::unique_ptr<Report> rptImportacao(const Fontes& f) {
  auto r = std::make_unique<Report>(
      cabecalho(f, QStringLiteral("AnoBase1"), QStringLiteral("Relatório de Importação"),
                QStringLiteral("Arquivo do ano-base ") + f.parametro(QStringLiteral("anobase"))));
  const store::TableDef& t = store::te8Imp();
  using namespace store::imp;
  const auto cabecalhoTabela = [] {
    return columns({{QStringLiteral("Inscrição"), 18},
                    {QStringLiteral("Pref."), 5},
                    {QStringLiteral("CEI vinculado"), 15},
                    {QStringLiteral("Vínculos"), 9, true},
                    {QStringLiteral("Desligados"), 10, true},
                    {QStringLiteral("Duplicados"), 10, true},
                    {QStringLiteral("Importados"), 10, true},
                    {QStringLiteral("Ocorrência"), 10}});
  };
  qint64 soma[4] = {0, 0, 0, 0};
  int estabelecimentos = 0;
  if (store::tableExists(f.db, QLatin1StringView(t.name))) {
    // The heading is printed as soon as the table exists, so an empty table still shows it above
    // zero totals.
    r->line(cabecalhoTabela(), LineStyle::Heading);
    // quTodos
    QSqlQuery q = store::run(f.db, store::selectAllSql(t) + QStringLiteral(" ORDER BY rowid"), {});
    while (q.next()) {
      const store::Record l = store::recordFromQuery(t, q);
      // A full page gets a new page, with the heading repeated before the row.
      if (r->linesLeft() == 0) {
        r->newPage();
        r->line(cabecalhoTabela(), LineStyle::Heading);
      }
      ++estabelecimentos;
      const QString contas[4] = {l.value(Nuvinculosestabelecimento), l.value(Nutotaldesligados),
                                 l.value(Nutotalduplicados), l.value(Nutotalimportados)};
      // Counts that numerico rejects add 0 to the totals but are still shown through contagem.
      for (int i = 0; i < 4; ++i) soma[i] += numerico(contas[i].trimmed()) ? contas[i].trimmed().toLongLong() : 0;
      const QString co = l.value(Coimp).trimmed();
      r->line(columns(
          {{inscricaoPorTipo(l.value(Cocgcceiestabelecimento), l.value(Ininscrestabelecimento)), 18},
           {l.value(Nuprefixoestabelecimento), 5},
           {ceiVinculado(l.value(Cocgcvinculado)), 15},
           {contagem(contas[0]), 9, true},
           {contagem(contas[1]), 10, true},
           {contagem(contas[2]), 10, true},
           {contagem(contas[3]), 10, true},
           {co == u"0000" || co.isEmpty() ? QString()
                                          : co + QStringLiteral(" (") + l.value(Seq).trimmed() + QLatin1Char(')'),
            10}}));
    }
    r->rule();
    r->line(columns({{QStringLiteral("Totais: %1 estabelecimentos").arg(estabelecimentos), 42},
                     {QString::number(soma[0]), 9, true},
                     {QString::number(soma[1]), 10, true},
                     {QString::number(soma[2]), 10, true},
                     {QString::number(soma[3]), 10, true}}),
            LineStyle::Bold);
    // quSequencias: each occurrence once, with its message.
    QSqlQuery s = store::run(
        f.db,
        QStringLiteral("SELECT DISTINCT %1, %2 FROM %3 WHERE %2 <> ? ORDER BY %1")
            .arg(store::quoted(QLatin1StringView(Seq.name)), store::quoted(QLatin1StringView(Coimp.name)), tabela(t)),
        {QStringLiteral("0000")});
    // The occurrences title appears only with a first result. The query leaves out code "0000" and
    // lists each sequence-and-code pair once, ordered by sequence.
    bool titulo = false;
    while (s.next()) {
      if (!titulo) {
        r->line();
        r->keepTogether(3);
        r->line(QStringLiteral("Ocorrências da importação"), LineStyle::Bold);
        titulo = true;
      }
      const QString co = s.value(1).toString().trimmed();
      r->line(QStringLiteral("  ") + columns({{s.value(0).toString(), 4, true}, {co, 4}, {f.textoMensagem(co), 0}}));
    }
  } else {
    r->line(QStringLiteral("Nenhuma importação registrada."));
  }
  return r;
}

// --- rptProtocolo and rptEtiqueta ---

namespace {

// quProtocolo, one file (NuDisquete) at a time.
QStringList arquivosDoProtocolo(const QSqlDatabase& db) {
  QStringList discos;
  const store::TableDef& id = declfile::te8ProId();
  // Both protocol tables must exist; otherwise the empty list makes the protocol print its no-file
  // notice and the label report print nothing.
  if (!store::tableExists(db, QLatin1StringView(id.name)) ||
      !store::tableExists(db, QLatin1StringView(declfile::te8ProEs().name)))
    return discos;
  QSqlQuery q =
      store::run(db, QStringLiteral("SELECT DISTINCT NuDisquete FROM %1 ORDER BY NuDisquete").arg(tabela(id)), {});
  while (q.next()) discos << q.value(0).toString();
  return discos;
}

Linha identificacao(const QSqlDatabase& db, const QString& disco) {
  QSqlQuery q =
      store::run(db, store::selectAllSql(declfile::te8ProId()) + QStringLiteral(" WHERE NuDisquete = ?"), {disco});
  // Only the first matching row is used. With none, the record carries the column names without
  // values, so every field reads as empty.
  q.next();
  return {q.record()};
}

}  // namespace

std::unique_ptr<Report> rptProtocolo(const Fontes& f) {
  auto r = std::make_unique<Report>(
      cabecalho(f, QStringLiteral("AnoBase"), QStringLiteral("Protocolo de Gravação da Declaração")));
  const QStringList discos = arquivosDoProtocolo(f.db);
  qint64 totalEstab = 0, totalVinc = 0;
  const auto cabecalhoTabela = [] {
    return columns({{QStringLiteral("Inscrição"), 18},
                    {QStringLiteral("Pref."), 5},
                    {QStringLiteral("CEI vinculado"), 15},
                    {QStringLiteral("Razão social"), 40},
                    {QStringLiteral("Vínculos"), 8, true},
                    {QStringLiteral("Encerramento"), 12}},
                   1);
  };
  for (const QString& disco : discos) {
    // Each file after the first starts a new page; the DISTINCT query keeps file numbers unique,
    // so only the first one matches.
    if (disco != discos.first()) r->newPage();
    const Linha i = identificacao(f.db, disco);
    r->line(QStringLiteral("ARQUIVO %1").arg(disco), LineStyle::Bold);
    // Retification reads Sim for a stored "1" or "true"; anything else, empty included, reads Não.
    r->line(pares({{QStringLiteral("Data de geração"), app::dateForDisplay(i["DaGeracao"])},
                   {QStringLiteral("Hora"), app::timeForDisplay(i["HoSenha"])},
                   {QStringLiteral("Retificação"), i["InRetificacao"] == u"1" || i["InRetificacao"] == u"true"
                                                       ? QStringLiteral("Sim")
                                                       : QStringLiteral("Não")}}));
    r->line(pares({{QStringLiteral("Responsável"), inscricaoPorTipo(i["CoCgcCeiResponsavel"], i["InInscrResponsavel"])},
                   {QStringLiteral("Nome"), i["NoResponsavelArquivo"]}}));
    // The street number goes through contagem and the complement is trimmed before the parts are
    // joined with single spaces.
    r->line(
        pares({{QStringLiteral("Endereço"), i["EdLogradouroRespArquivo"] + QLatin1Char(' ') +
                                                contagem(i["NuLogradouroRespArquivo"]) + QLatin1Char(' ') +
                                                i["TxComplementoRespArquivo"].trimmed()},
               {QStringLiteral("Bairro"), i["NoBairroRespArquivo"]},
               {QStringLiteral("CEP"), app::cepForDisplay(i["CoCepRespArquivo"])},
               {QStringLiteral("Município"), i["NoMunicipioRespArquivo"] + QLatin1Char('/') + i["SgUfRespArquivo"]}}));
    r->line(pares({{QStringLiteral("Primeiro estabelecimento"),
                    inscricaoPorTipo(i["CoCgcCeiEstabelecimento"], i["InInscrEstabelecimento"])},
                   {QStringLiteral("Prefixo"), i["NuPrefixoEstabelecimento"]},
                   {QStringLiteral("Razão social"), i["NoRazaoEstabelecimento"]}}));
    // These counts come as recorded in the identification row. The table below recounts from the
    // establishment rows, so the two can differ.
    r->line(pares({{QStringLiteral("Encerramento"), dataEncerramentoProtocolo(i["DaEncerramentoAtividade"])},
                   {QStringLiteral("Estabelecimentos no arquivo"), contagem(i["NuEstabelecimentos"])},
                   {QStringLiteral("Vínculos no arquivo"), contagem(i["NuVinculos"])}}));
    r->line();
    r->line(cabecalhoTabela(), LineStyle::Heading);
    QSqlQuery q = store::run(
        f.db, store::selectAllSql(declfile::te8ProEs()) + QStringLiteral(" WHERE NuDisquete = ? ORDER BY rowid"),
        {disco});
    qint64 estab = 0, vinc = 0;
    while (q.next()) {
      const Linha e{q.record()};
      // On a full page the table continues on a new page under a continuation title and the
      // repeated heading.
      if (r->linesLeft() == 0) {
        r->newPage();
        r->line(QStringLiteral("ARQUIVO %1 (continuação)").arg(disco), LineStyle::Bold);
        r->line(cabecalhoTabela(), LineStyle::Heading);
      }
      ++estab;
      // toLongLong yields 0 for text that is not a number, so such a row adds nothing to the links
      // total while still counting as an establishment.
      vinc += e["NuVinculosEstabelecimento"].trimmed().toLongLong();
      r->line(columns({{inscricaoPorTipo(e["CoCgcCeiEstabelecimento"], e["InInscrEstabelecimento"]), 18},
                       {e["NuPrefixoEstabelecimento"], 5},
                       {ceiVinculado(e["CoCgcVinculado"]), 15},
                       {e["NoRazaoEstabelecimento"].trimmed(), 40},
                       {contagem(e["NuVinculosEstabelecimento"]), 8, true},
                       {dataEncerramentoProtocolo(e["DaEncerramentoAtividade"]), 12}},
                      1));
    }
    r->rule();
    r->line(pares({{QStringLiteral("Estabelecimentos do arquivo %1").arg(disco), QString::number(estab)},
                   {QStringLiteral("Vínculos"), QString::number(vinc)}}),
            LineStyle::Bold);
    // Per-file totals feed the grand totals at the end.
    totalEstab += estab;
    totalVinc += vinc;
  }
  if (discos.isEmpty()) r->line(QStringLiteral("Nenhum arquivo gravado."));
  r->line();
  r->rule(QLatin1Char('='));
  // The grand totals still print, with zeros, when there are no files.
  r->line(pares({{QStringLiteral("Arquivos"), QString::number(discos.size())},
                 {QStringLiteral("Estabelecimentos"), QString::number(totalEstab)},
                 {QStringLiteral("Vínculos"), QString::number(totalVinc)}}),
          LineStyle::Bold);
  return r;
}

std::unique_ptr<Report> rptEtiqueta(const Fontes& f) {
  // The edited version parameter appears in the header subtitle and on every label.
  const QString versao = f.parametro(QStringLiteral("VersaoEditada"));
  auto r = std::make_unique<Report>(cabecalho(f, QStringLiteral("AnoBase"), QStringLiteral("Etiqueta do Disquete"),
                                              QStringLiteral("VETU ") + versao));
  constexpr int kLargura = 64;
  const auto caixa = [&](const QString& t, LineStyle s = LineStyle::Plain) {
    r->line(QStringLiteral("| ") + app::brancosDireita(t, kLargura - 4) + QStringLiteral(" |"), s);
  };
  const QString borda = QStringLiteral("+") + QString(kLargura - 2, QLatin1Char('-')) + QStringLiteral("+");
  // One ten-line box per file: border, seven text lines, border and a blank line, all reserved
  // together so a label never splits.
  for (const QString& disco : arquivosDoProtocolo(f.db)) {
    const Linha i = identificacao(f.db, disco);
    r->keepTogether(10);
    r->line(borda);
    caixa(QStringLiteral("VETU ") + versao + QStringLiteral("   Arquivo nº ") + disco, LineStyle::Bold);
    caixa(QString());
    caixa(inscricaoPorTipo(i["CoCgcCeiEstabelecimento"], i["InInscrEstabelecimento"]) + QStringLiteral("  prefixo ") +
          i["NuPrefixoEstabelecimento"]);
    // The name is cut to 60, the inner width. The responsible name is cut to 47, since its
    // 13-character prefix fills the rest.
    caixa(i["NoRazaoEstabelecimento"].trimmed().left(kLargura - 4));
    caixa(QStringLiteral("Responsável: ") + i["NoResponsavelArquivo"].trimmed().left(kLargura - 17));
    caixa(pares({{QStringLiteral("Estabelecimentos"), contagem(i["NuEstabelecimentos"])},
                 {QStringLiteral("Vínculos"), contagem(i["NuVinculos"])}}));
    caixa(pares({{QStringLiteral("Gerado em"),
                  app::dateForDisplay(i["DaGeracao"]) + QStringLiteral(" às ") + app::timeForDisplay(i["HoSenha"])}}));
    r->line(borda);
    r->line();
  }
  return r;
}

// --- Transmissao ---

std::unique_ptr<Report> transmissao(const Fontes& f) {
  auto r = std::make_unique<Report>(
      cabecalho(f, QStringLiteral("AnoBase"), QStringLiteral("Recibo de Entrega da Declaração")));
  // Shorthand for reading a named parameter of f.
  const auto p = [&f](const char* n) { return f.parametro(QLatin1StringView(n)); };
  const std::pair<QString, QString> linhas[] = {
      {QStringLiteral("Ano-base"), p("AnoBase")},
      {QStringLiteral("CREA (recibo)"), p("CREA")},
      {QStringLiteral("CNPJ/CEI do declarante"), p("CNPJ")},
      {QStringLiteral("Quantidade de estabelecimentos"), p("QtdEstab")},
      {QStringLiteral("Quantidade de vínculos"), p("QtdVinc")},
      // "Data" comes as "20/02/2009 às ", to be read with the time after it: one line, never "às"
      // at the end of a line with the time below.
      {QStringLiteral("Data e hora da entrega"), dataHoraEntrega(p("Data"), p("Hora"))},
      {QStringLiteral("Código de controle do arquivo"), p("CRCArqVetu")},
      {QStringLiteral("Código de integridade (hash)"), p("Hash")},
      {QStringLiteral("Código de controle do recibo"), p("CRCRecibo")},
  };
  // Each entry is its caption with a colon in a 34-column cell, followed by its value.
  for (const auto& [rotulo, valor] : linhas) r->line(columns({{rotulo + QLatin1Char(':'), 34}, {valor, 0}}));
  return r;
}

}  // namespace paveno::reports::detail
