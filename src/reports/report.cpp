#include "reports/report.h"

#include <QBuffer>
#include <QFont>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QRawFont>
#include <QSaveFile>
#include <QScopeGuard>
#include <QTextStream>

#include <array>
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

// Puts a page's lines on a paint device. The engine has laid every page out already in a
// fixed-pitch font, so a line needs no text layout: each character is a glyph of the font set
// at its column. Glyphs are looked up once per drawing, blanks are not drawn at all, and a
// line goes to the device as one glyph run; a long PDF spends its time writing glyphs, not
// shaping text again for every line. A character the font lacks sends its line through
// QPainter::drawText, which finds another font for it.
class PageDrawing {
 public:
  explicit PageDrawing(QPaintDevice* device)
      : regular_(QFont(fonteFixa(), device)), bold_(boldOf(QFont(fonteFixa(), device))) {
    const QFontMetricsF metricas(regular_.font);
    ascent_ = metricas.ascent();
    lineSpacing_ = metricas.lineSpacing();
    advance_ = metricas.horizontalAdvance(QLatin1Char('0'));
  }

  void paint(QPainter& painter, const QRectF& area, const std::vector<QString>& header,
             const std::vector<ReportLine>& lines) {
    qsizetype larguraMaxima = Report::kColumns;
    for (const QString& h : header) larguraMaxima = qMax(larguraMaxima, h.size());
    for (const ReportLine& l : lines) larguraMaxima = qMax(larguraMaxima, l.text.size());
    // The page is laid out by the engine; it only has to fit the area. Shrink, never grow.
    const QSizeF tamanho(double(larguraMaxima) * advance_, double(header.size() + lines.size()) * lineSpacing_);
    const double escala = qMin(1.0, qMin(area.width() / tamanho.width(), area.height() / tamanho.height()));
    painter.save();
    painter.translate(area.topLeft());
    painter.scale(escala, escala);
    painter.setPen(Qt::black);
    double base = ascent_;
    for (size_t i = 0; i < header.size(); ++i, base += lineSpacing_) {
      drawLine(painter, base, header[i], i == 1 ? bold_ : regular_);  // the title
    }
    for (const ReportLine& l : lines) {
      drawLine(painter, base, l.text, l.style == LineStyle::Plain ? regular_ : bold_);
      base += lineSpacing_;
    }
    painter.restore();
  }

 private:
  struct Face {
    explicit Face(const QFont& f) : font(f), raw(QRawFont::fromFont(f)) { glyphs.fill(kUnknown); }
    static constexpr quint32 kUnknown = 0xffffffff;
    QFont font;
    QRawFont raw;
    std::array<quint32, 0x250> glyphs;  // Latin, looked up on first use; 0: the font lacks it
  };

  static QFont boldOf(QFont f) {
    f.setBold(true);
    return f;
  }

  void drawLine(QPainter& painter, double base, const QString& text, Face& face) {
    indexes_.clear();
    positions_.clear();
    for (qsizetype i = 0; i < text.size(); ++i) {
      const char16_t c = text.at(i).unicode();
      if (c == u' ') continue;
      quint32 glyph = 0;
      if (c < face.glyphs.size()) {
        glyph = face.glyphs[c];
        if (glyph == Face::kUnknown) {
          const QChar qc(c);
          int n = 1;
          face.glyphs[c] = glyph = face.raw.isValid() && face.raw.glyphIndexesForChars(&qc, 1, &glyph, &n) ? glyph : 0;
        }
      }
      if (glyph == 0) {
        painter.setFont(face.font);
        painter.drawText(QPointF(0, base), text);
        return;
      }
      indexes_.append(glyph);
      positions_.append(QPointF(double(i) * advance_, 0));
    }
    if (indexes_.isEmpty()) return;
    QGlyphRun run;
    run.setRawFont(face.raw);
    run.setGlyphIndexes(indexes_);
    run.setPositions(positions_);
    painter.drawGlyphRun(QPointF(0, base), run);
  }

  Face regular_, bold_;
  double ascent_ = 0, lineSpacing_ = 0, advance_ = 0;
  QList<quint32> indexes_;
  QList<QPointF> positions_;
};

ReportLayout& ReportLayout::operator=(ReportLayout&& other) noexcept {
  if (this != &other) {
    if (handle_) handle_.destroy();
    handle_ = std::exchange(other.handle_, {});
  }
  return *this;
}

ReportLayout::~ReportLayout() {
  if (handle_) handle_.destroy();
}

void ReportLayout::resume() {
  if (!handle_) return;
  if (!handle_.done()) handle_.resume();
  if (handle_.promise().failure) std::rethrow_exception(handle_.promise().failure);
}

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

void Report::layOutBy(ReportLayout rest) { layout_ = std::move(rest); }

bool Report::layOut(const std::function<bool()>& more) const {
  if (!layout_) return true;
  // The builder is suspended between two steps only; resuming it from inside one of its own
  // steps (a callback that lets events in, which read a page) would run it twice at once.
  if (layingOut_) throw std::logic_error("a report's layout was resumed while it was running");
  layingOut_ = true;
  const auto fim = qScopeGuard([this] { layingOut_ = false; });
  if (layout_.done()) layout_.resume();  // a failure met before comes out again
  while (!layout_.done() && (!more || more())) layout_.resume();
  if (layout_.done()) layout_ = {};
  return complete();
}

int Report::pageCount() const {
  layOut();
  return int(pageStarts_.size());
}

std::vector<ReportLine> Report::page(int number) const {
  std::vector<ReportLine> linhas;
  // A page's lines are all there once the next page has begun.
  if (number >= 1) layOut([this, number] { return int(pageStarts_.size()) <= number; });
  const int feitas = int(pageStarts_.size());
  if (number < 1 || number > feitas) return linhas;
  spool_->flush();
  const qint64 inicio = pageStarts_[size_t(number - 1)];
  const qint64 fim = number < feitas ? pageStarts_[size_t(number)] : spool_->size();
  QFile leitura(spool_->fileName());
  if (!leitura.open(QIODevice::ReadOnly) || !leitura.seek(inicio)) return linhas;
  const QByteArray bloco = leitura.read(fim - inicio);
  for (const QByteArray& l : bloco.split('\n')) {
    if (l.isEmpty()) continue;
    linhas.push_back(ReportLine{QString::fromUtf8(l.mid(1)), LineStyle(l.at(0))});
  }
  return linhas;
}

std::vector<QString> Report::headerLines(int number, Total total) const {
  const QString esquerda = QStringLiteral("Versão ") + header_.versao;
  const QString meio = QStringLiteral("Ano-Base ") + header_.anoBase;
  if (total == Total::Wait) layOut();
  const QString direita = QStringLiteral("Página %1 de %2")
                              .arg(number)
                              .arg(complete() ? QString::number(pageStarts_.size()) : QStringLiteral("..."));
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

void Report::paintPage(QPainter& painter, const QRectF& area, int number, Total total) const {
  PageDrawing drawing(painter.device());
  std::vector<ReportLine> linhas = page(number);  // first: the page may finish the report
  drawing.paint(painter, area, headerLines(number, total), linhas);
}

bool Report::writePdf(const QString& path, const std::function<bool(int)>& onPage) const {
  // Written under a temporary name and renamed when complete: a failed or stopped save leaves
  // no half-written file, and an earlier file of that name stays as it was.
  QSaveFile arquivo(path);
  if (!arquivo.open(QIODevice::WriteOnly)) return false;
  {
    QPdfWriter writer(&arquivo);
    writer.setResolution(300);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                     QMarginsF(kMarginMm, kMarginMm, kMarginMm, kMarginMm), QPageLayout::Millimeter));
    writer.setTitle(header_.titulo);
    writer.setCreator(QStringLiteral("Paveno ") + header_.versao);
    QPainter painter;
    if (!painter.begin(&writer)) return false;
    const QRectF area(QPointF(0, 0), writer.pageLayout().paintRectPixels(writer.resolution()).size());
    PageDrawing drawing(&writer);
    for (int n = 1; n <= pageCount(); ++n) {
      if (onPage && !onPage(n)) return false;
      if (n > 1 && !writer.newPage()) return false;
      drawing.paint(painter, area, headerLines(n), page(n));
    }
    if (!painter.end()) return false;
  }
  return arquivo.commit();
}

QImage Report::pageImage(int number, int dpi, Total total) const {
  const QPageLayout layout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                           QMarginsF(kMarginMm, kMarginMm, kMarginMm, kMarginMm), QPageLayout::Millimeter);
  QImage image(layout.fullRectPixels(dpi).size(), QImage::Format_RGB32);
  image.setDotsPerMeterX(qRound(dpi / 0.0254));
  image.setDotsPerMeterY(qRound(dpi / 0.0254));
  image.fill(Qt::white);
  QPainter painter(&image);
  paintPage(painter, layout.paintRectPixels(dpi), number, total);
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
