// One rendered report: the engine lays the pages out itself, with a fixed number of lines per page
// in a fixed-pitch font, so the text file, the preview, the printed pages and the PDF always have
// the same pages
// and every page can say "n de m". Body lines are spooled to a temporary file as they are
// produced, so a declaration of any size renders in bounded memory: only one page is ever held.
#pragma once

#include <QIODevice>
#include <QImage>
#include <QString>
#include <QTemporaryFile>

#include <functional>
#include <memory>
#include <vector>

class QPainter;

namespace paveno::reports {

enum class LineStyle : char {
  Plain = 'P',
  Bold = 'B',     // a group heading (establishment, record type)
  Heading = 'H',  // a section heading inside a group
};

struct ReportLine {
  QString text;
  LineStyle style = LineStyle::Plain;
};

// What the page header of every page shows.
struct ReportHeader {
  QString versao;     // "Versao"
  QString anoBase;    // "AnoBase" (or "AnoBase1")
  QString titulo;     // the report's title
  QString subtitulo;  // a second line (classification, kind), may be empty
};

class Report {
 public:
  static constexpr int kColumns = 110;    // characters of a line
  static constexpr int kBodyLines = 70;   // lines of a page below the header
  static constexpr int kHeaderLines = 5;  // page header, rule and the blank line after it

  explicit Report(ReportHeader header);
  ~Report();
  Report(const Report&) = delete;
  Report& operator=(const Report&) = delete;

  // --- Building, in reading order ---
  // A line longer than a page is wide goes on over continuation lines: a text is never cut.
  void line(const QString& text = {}, LineStyle style = LineStyle::Plain);
  void rule(QChar c = QLatin1Char('-'));
  // Starts a new page unless the next `lines` lines still fit on this one (a block taller than a
  // page starts on a fresh page and runs on).
  void keepTogether(int lines);
  void newPage();  // nothing at the top of a page
  int linesLeft() const { return kBodyLines - linesOnPage_; }

  // --- Reading ---
  const ReportHeader& header() const { return header_; }
  int pageCount() const;
  std::vector<ReportLine> page(int number) const;  // 1-based; header excluded
  std::vector<QString> headerLines(int number) const;

  // Pages separated by a form feed; UTF-8.
  void writeText(QIODevice& out) const;
  QString text() const;
  // One page as HTML for QTextDocument, and the whole report with a page break after each page.
  QString pageHtml(int number) const;
  QString html() const;
  // A4 portrait, 300 dpi. onPage, when given, is called before each page is drawn (1-based);
  // its false stops the writing. False when the file cannot be written or the writing was
  // stopped: then nothing is left under the path (a file already there stays as it was).
  bool writePdf(const QString& path, const std::function<bool(int page)>& onPage = {}) const;
  // A page as an image at the given resolution (what the PDF page looks like).
  QImage pageImage(int number, int dpi = 100) const;
  // Paints a page into the area of any paint device (a printer page, an image); the page is
  // shrunk to fit, never enlarged.
  void paintPage(QPainter& painter, const QRectF& area, int number) const;

 private:
  void append(const QString& text, LineStyle style);

  ReportHeader header_;
  std::unique_ptr<QTemporaryFile> spool_;
  std::vector<qint64> pageStarts_;  // spool offset of each page's first line
  int linesOnPage_ = 0;
};

// A line of columns: each text padded to its width (left-aligned, or right-aligned for
// amounts); a text longer than its column is never cut, it pushes the columns after it.
struct Cell {
  QString text;
  int width = 0;
  bool right = false;
};
QString columns(std::initializer_list<Cell> cells, int gap = 2);

}  // namespace paveno::reports
