// One rendered report: the engine lays the pages out itself, with a fixed number of lines per page
// in a fixed-pitch font, so the text file, the preview, the printed pages and the PDF always have
// the same pages
// and every page can say "n de m". Body lines are spooled to a temporary file as they are
// produced, so a declaration of any size renders in bounded memory: only one page is ever held.
// A large report may be laid out as it is read (ReportLayout): its first page is there long
// before its last, and whatever needs every page (a file, the printer, the total of "n de m")
// lays the rest out first.
#pragma once

#include <QIODevice>
#include <QImage>
#include <QString>
#include <QTemporaryFile>

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <utility>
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

// Where a builder that lays its report out as it is read may stop: `co_yield kPause;`.
struct LayoutPause {};
inline constexpr LayoutPause kPause{};

// The rest of a builder's work, as a coroutine that fills the report it was given and stops at
// each kPause until more of the report is wanted (Report::layOut). The coroutine takes its
// values by value (a reference to the caller's would be gone by the time it runs on), except
// the report, which owns it: destroying the report destroys the coroutine with whatever it holds
// open (its queries), wherever it stopped.
class ReportLayout {
 public:
  struct promise_type {
    std::exception_ptr failure;
    ReportLayout get_return_object() { return ReportLayout(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    std::suspend_always yield_value(LayoutPause) noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { failure = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  ReportLayout() = default;
  ReportLayout(ReportLayout&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  ReportLayout& operator=(ReportLayout&& other) noexcept;
  ~ReportLayout();

  explicit operator bool() const { return bool(handle_); }
  bool done() const { return !handle_ || handle_.done(); }
  // Runs the builder to its next pause or its end; rethrows what stopped it (then and at every
  // call after).
  void resume();

 private:
  explicit ReportLayout(Handle h) : handle_(h) {}
  Handle handle_;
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
  // Hands the report the rest of its building (the coroutine fills this report): from here on the
  // pages are laid out as they are read.
  void layOutBy(ReportLayout rest);

  // --- Laying out as the report is read ---
  // Laying out only adds pages a reader has not seen yet and that are the same whenever they
  // are made, so the readers below are const and lay out what they need themselves: a page, the
  // pages before it; the total, a file or the printer, every page. A builder's failure to read
  // its data comes out of whichever call laid out that part, then out of every later one.
  bool complete() const { return !layout_; }
  // Pages whose lines are all laid out, without laying out anything.
  int pagesReady() const { return complete() ? int(pageStarts_.size()) : int(pageStarts_.size()) - 1; }
  // Lays more out while `more` (asked before each step of the builder; none: to the end) says
  // so. True when the report is complete. Not to be called again from inside `more`.
  bool layOut(const std::function<bool()>& more = {}) const;

  // --- Reading ---
  // Whether "Página n de m" waits for the whole report to be laid out to know m, or, on a
  // screen that draws the page again once m is known, says it is still being counted.
  enum class Total { Wait, IfKnown };

  const ReportHeader& header() const { return header_; }
  int pageCount() const;                           // the total: lays every page out
  std::vector<ReportLine> page(int number) const;  // 1-based; header excluded
  std::vector<QString> headerLines(int number, Total total = Total::Wait) const;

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
  QImage pageImage(int number, int dpi = 100, Total total = Total::Wait) const;
  // Paints a page into the area of any paint device (a printer page, an image); the page is
  // shrunk to fit, never enlarged.
  void paintPage(QPainter& painter, const QRectF& area, int number, Total total = Total::Wait) const;

 private:
  void append(const QString& text, LineStyle style);

  ReportHeader header_;
  std::unique_ptr<QTemporaryFile> spool_;
  std::vector<qint64> pageStarts_;  // spool offset of each page's first line
  int linesOnPage_ = 0;
  // The builder's work still to do (empty: the report is complete). Declared last so that it
  // goes first: its queries are closed while the spool it wrote to is still there.
  mutable ReportLayout layout_;
  mutable bool layingOut_ = false;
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
