#include "reports/report.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QFont>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTextDocument>
#include <QTextStream>

#include <stdexcept>

namespace paveno::reports {
namespace {

constexpr int kFontPoints = 8;
constexpr double kMarginMm = 12.0;

// Control characters from stored texts would break the spool's one-line-per-record format and
// the page arithmetic.
QString semControles(const QString& texto) {
  QString s = texto;
  for (QChar& c : s) {
    if (c.unicode() < 0x20 || c.unicode() == 0x7f) c = QLatin1Char(' ');
  }
  return s;
}

QString centrado(const QString& texto, int largura) {
  const int antes = qMax(0, int(largura - texto.size()) / 2);
  return QString(antes, QLatin1Char(' ')) + texto;
}

QFont fonteFixa() {
  QFont f(QStringLiteral("DejaVu Sans Mono"));
  f.setStyleHint(QFont::Monospace);
  f.setFixedPitch(true);
  f.setPointSize(kFontPoints);
  return f;
}

}  // namespace

Report::Report(ReportHeader header) : header_(std::move(header)), spool_(std::make_unique<QTemporaryFile>()) {
  if (!spool_->open()) throw std::runtime_error("the report's temporary file cannot be created");
  pageStarts_.push_back(0);
}

Report::~Report() = default;

void Report::append(const QString& text, LineStyle style) {
  if (linesOnPage_ == kBodyLines) {
    pageStarts_.push_back(spool_->pos());
    linesOnPage_ = 0;
  }
  QByteArray b;
  b.reserve(text.size() + 2);
  b.append(char(style));
  b.append(text.toUtf8());
  b.append('\n');
  spool_->write(b);
  ++linesOnPage_;
}

void Report::line(const QString& text, LineStyle style) {
  QString s = semControles(text);
  while (s.endsWith(QLatin1Char(' '))) s.chop(1);
  // Continuation lines are indented past the line's own margin so a reader sees they belong to
  // the line above; a line
  // breaks at a blank where there is one in its second half, so words stay whole.
  qsizetype margem = 0;
  while (margem < s.size() && s.at(margem) == QLatin1Char(' ')) ++margem;
  const int kIndent = int(qMin<qsizetype>(margem + 6, 40));
  int largura = kColumns;
  QString recuo;
  while (s.size() > largura) {
    qsizetype corte = s.lastIndexOf(QLatin1Char(' '), largura);
    if (corte < largura / 2) corte = largura;
    QString parte = s.left(corte);
    while (parte.endsWith(QLatin1Char(' '))) parte.chop(1);
    append(recuo + parte, style);
    s = s.mid(corte).trimmed();
    recuo = QString(kIndent, QLatin1Char(' '));
    largura = kColumns - kIndent;
  }
  append(recuo + s, style);
}

void Report::rule(QChar c) { append(QString(kColumns, c), LineStyle::Plain); }

void Report::keepTogether(int lines) {
  if (lines > linesLeft() && linesOnPage_ > 0) newPage();
}

void Report::newPage() {
  if (linesOnPage_ == 0) return;
  pageStarts_.push_back(spool_->pos());
  linesOnPage_ = 0;
}

int Report::pageCount() const { return int(pageStarts_.size()); }

std::vector<ReportLine> Report::page(int number) const {
  std::vector<ReportLine> linhas;
  if (number < 1 || number > pageCount()) return linhas;
  spool_->flush();
  const qint64 inicio = pageStarts_[size_t(number - 1)];
  const qint64 fim = number < pageCount() ? pageStarts_[size_t(number)] : spool_->size();
  QFile leitura(spool_->fileName());
  if (!leitura.open(QIODevice::ReadOnly) || !leitura.seek(inicio)) return linhas;
  const QByteArray bloco = leitura.read(fim - inicio);
  for (const QByteArray& l : bloco.split('\n')) {
    if (l.isEmpty()) continue;
    linhas.push_back(ReportLine{QString::fromUtf8(l.mid(1)), LineStyle(l.at(0))});
  }
  return linhas;
}

std::vector<QString> Report::headerLines(int number) const {
  const QString esquerda = QStringLiteral("Versão ") + header_.versao;
  const QString meio = QStringLiteral("Ano-Base ") + header_.anoBase;
  const QString direita = QStringLiteral("Página %1 de %2").arg(number).arg(pageCount());
  QString primeira = esquerda;
  primeira += QString(qMax(2, int(kColumns - meio.size()) / 2 - int(primeira.size())), QLatin1Char(' ')) + meio;
  primeira += QString(qMax(2, int(kColumns - primeira.size() - direita.size())), QLatin1Char(' ')) + direita;
  return {primeira, centrado(header_.titulo, kColumns), centrado(header_.subtitulo, kColumns),
          QString(kColumns, QLatin1Char('=')), QString()};
}

void Report::writeText(QIODevice& out) const {
  QTextStream s(&out);
  s.setEncoding(QStringConverter::Utf8);
  for (int n = 1; n <= pageCount(); ++n) {
    if (n > 1) s << '\f';
    for (const QString& h : headerLines(n)) {
      QString t = h;
      while (t.endsWith(QLatin1Char(' '))) t.chop(1);
      s << t << '\n';
    }
    for (const ReportLine& l : page(n)) s << l.text << '\n';
  }
}

QString Report::text() const {
  QByteArray b;
  {
    QBuffer buffer(&b);
    buffer.open(QIODevice::WriteOnly);
    writeText(buffer);
  }
  return QString::fromUtf8(b);
}

QString Report::pageHtml(int number) const {
  QString h = QStringLiteral("<pre style=\"font-family:'DejaVu Sans Mono',monospace; font-size:%1pt; margin:0\">")
                  .arg(kFontPoints);
  const std::vector<QString> cabecalho = headerLines(number);
  for (size_t i = 0; i < cabecalho.size(); ++i) {
    const QString t = cabecalho[i].toHtmlEscaped();
    h += (i == 1 ? QStringLiteral("<b>") + t + QStringLiteral("</b>") : t) + QLatin1Char('\n');
  }
  for (const ReportLine& l : page(number)) {
    const QString t = l.text.toHtmlEscaped();
    h += l.style == LineStyle::Plain ? t : QStringLiteral("<b>") + t + QStringLiteral("</b>");
    h += QLatin1Char('\n');
  }
  h += QStringLiteral("</pre>");
  return h;
}

QString Report::html() const {
  QString h = QStringLiteral("<html><body>");
  for (int n = 1; n <= pageCount(); ++n) {
    h += n < pageCount() ? QStringLiteral("<div style=\"page-break-after: always\">") : QStringLiteral("<div>");
    h += pageHtml(n) + QStringLiteral("</div>");
  }
  return h + QStringLiteral("</body></html>");
}

void Report::paintPage(QPainter& painter, const QRectF& area, int number) const {
  QTextDocument doc;
  doc.documentLayout()->setPaintDevice(painter.device());
  doc.setDefaultFont(fonteFixa());
  doc.setDocumentMargin(0);
  doc.setHtml(pageHtml(number));
  // The page is laid out by the engine; the document only has to fit it. Shrink, never grow.
  const QSizeF tamanho(doc.idealWidth(), doc.size().height());
  const double escala = qMin(1.0, qMin(area.width() / tamanho.width(), area.height() / tamanho.height()));
  painter.save();
  painter.translate(area.topLeft());
  painter.scale(escala, escala);
  doc.drawContents(&painter);
  painter.restore();
}

bool Report::writePdf(const QString& path) const {
  QPdfWriter writer(path);
  writer.setResolution(300);
  writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                   QMarginsF(kMarginMm, kMarginMm, kMarginMm, kMarginMm), QPageLayout::Millimeter));
  writer.setTitle(header_.titulo);
  writer.setCreator(QStringLiteral("Paveno ") + header_.versao);
  QPainter painter;
  if (!painter.begin(&writer)) return false;
  const QRectF area(QPointF(0, 0), writer.pageLayout().paintRectPixels(writer.resolution()).size());
  for (int n = 1; n <= pageCount(); ++n) {
    if (n > 1 && !writer.newPage()) return false;
    paintPage(painter, area, n);
  }
  return painter.end();
}

QImage Report::pageImage(int number, int dpi) const {
  const QPageLayout layout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                           QMarginsF(kMarginMm, kMarginMm, kMarginMm, kMarginMm), QPageLayout::Millimeter);
  QImage image(layout.fullRectPixels(dpi).size(), QImage::Format_RGB32);
  image.setDotsPerMeterX(qRound(dpi / 0.0254));
  image.setDotsPerMeterY(qRound(dpi / 0.0254));
  image.fill(Qt::white);
  QPainter painter(&image);
  paintPage(painter, layout.paintRectPixels(dpi), number);
  painter.end();
  return image;
}

QString columns(std::initializer_list<Cell> cells, int gap) {
  QString s;
  int coluna = 0;  // where the current cell should start
  bool primeira = true;
  for (const Cell& c : cells) {
    if (!primeira) coluna += gap;
    primeira = false;
    if (s.size() < coluna)
      s += QString(coluna - s.size(), QLatin1Char(' '));
    else if (!s.isEmpty())
      s += QLatin1Char(' ');
    const int livre = qMax(0, int(c.width - c.text.size()));
    s += c.right ? QString(livre, QLatin1Char(' ')) + c.text : c.text;
    coluna += c.width;
  }
  while (s.endsWith(QLatin1Char(' '))) s.chop(1);
  return s;
}

}  // namespace paveno::reports
