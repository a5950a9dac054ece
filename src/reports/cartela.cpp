// The layout chart: every field of the four record types of the declaration file.
#include "declfile/layout.h"
#include "reports/builders.h"

#include <vector>

namespace paveno::reports::detail {

namespace {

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
      return c.hasDefault() ? QStringLiteral("%1 (padrão \"%2\")").arg(c.field, c.text) : c.field;
    case Source::Sequence:
      return QStringLiteral("sequencial do registro no arquivo");
    case Source::EstabInscription:
      return QStringLiteral("inscrição do estabelecimento");
    case Source::EstabPrefix:
      return QStringLiteral("prefixo do estabelecimento");
    case Source::Run:
      return valorDaGravacao(c.run);
    case Source::Alias:
      break;
  }
  return {};
}

constexpr int kLarguraNome = 40;
constexpr int kLarguraConteudo = 38;  // what is left of the page's 110 columns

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
  if (texto.size() <= largura) return {texto};
  QStringList linhas;
  QString atual;
  for (const QString& palavra : texto.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
    if (!atual.isEmpty() && atual.size() + 1 + palavra.size() > largura) {
      linhas << atual;
      atual.clear();
    }
    QString resto = palavra;
    while (resto.size() > largura) {  // one word wider than the column
      if (!atual.isEmpty()) linhas << atual;
      atual.clear();
      linhas << resto.left(largura);
      resto = resto.mid(largura);
    }
    atual += (atual.isEmpty() ? QString() : QStringLiteral(" ")) + resto;
  }
  if (!atual.isEmpty() || linhas.isEmpty()) linhas << atual;
  return linhas;
}

}  // namespace

std::unique_ptr<Report> cartela(const Sources& f, const ParametrosBase& p) {
  auto r = std::make_unique<Report>(
      cabecalho(p, f.titulo + p.anoBase,
                QStringLiteral("Registros de %1 caracteres, um por linha, terminados por CR LF")
                    .arg(declfile::currentFormat().recordLength())));
  bool primeiro = true;
  for (const declfile::RecordLayout* layout : declfile::recordLayouts()) {
    if (!primeiro) r->newPage();
    primeiro = false;
    const QString titulosColunas =
        linhaCartela(QStringLiteral("Nº"), QStringLiteral("Campo"), QStringLiteral("Início"), QStringLiteral("Fim"),
                     QStringLiteral("Tamanho"), QStringLiteral("Conteúdo"));
    r->line(nomeTipo(layout->type), LineStyle::Bold);
    r->line(titulosColunas, LineStyle::Heading);
    // Each field's lines, made first so that a page break can look at what is left.
    std::vector<QStringList> blocos;
    int n = 0;
    for (const declfile::LayoutField& c : layout->fields) {
      if (!c.written()) continue;
      const QString nome = !c.name.isEmpty()                      ? c.name
                           : c.source == declfile::Source::Spaces ? QStringLiteral("Brancos")
                                                                  : conteudoCampo(c);
      const QStringList nomes = quebra(nome, kLarguraNome);
      const QStringList conteudos = quebra(conteudoCampo(c), kLarguraConteudo);
      const qsizetype linhas = qMax(nomes.size(), conteudos.size());
      QStringList bloco;
      bloco << linhaCartela(QString::number(++n), nomes.first(), QString::number(c.position), QString::number(c.end()),
                            QString::number(c.width), conteudos.first());
      for (qsizetype i = 1; i < linhas; ++i) bloco << linhaCartela({}, nomes.value(i), {}, {}, {}, conteudos.value(i));
      blocos.push_back(bloco);
    }
    constexpr qsizetype kLinhasDoFim = 2;  // the blank line and the count after the last field
    constexpr qsizetype kCauda = 6;        // a page that goes on with the fields holds this much at least
    qsizetype restante = kLinhasDoFim;
    for (const QStringList& b : blocos) restante += b.size();
    for (const QStringList& bloco : blocos) {
      // A break for the field that does not fit, or earlier, so that the next page never holds
      // a lone field under its headings.
      if (r->linesLeft() < bloco.size() || (restante > r->linesLeft() && restante <= kCauda)) {
        r->newPage();
        r->line(nomeTipo(layout->type) + QStringLiteral(" (continuação)"), LineStyle::Bold);
        r->line(titulosColunas, LineStyle::Heading);
      }
      for (const QString& l : bloco) r->line(l);
      restante -= bloco.size();
    }
    r->line();
    r->line(
        pares({{QStringLiteral("Campos"), QString::number(n)},
               {QStringLiteral("Tamanho do registro"), QString::number(declfile::currentFormat().recordLength())}}));
  }
  return r;
}

}  // namespace paveno::reports::detail
