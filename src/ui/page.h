// A page of a form built from its placement list: one line per field saying where its box sits
// (a cell of a box of the page) and how its caption shows; the box is made from the field's kind,
// captioned by its CAPTION, helped by its HELP and bound in the list's order. The list is the
// page: its boxes, its tab order, the route a rule follows to "the next field", and its bindings.
//
//   using P = ui::Placement<store::TableFamily::Vinc>;
//   constexpr P kPage[] = {
//       P::box(u"Identificação", {0, 0, 1, 2}),                   // a titled box of the page's grid
//       P::above(vinc::CoPisPasepEmpregado, {0, 0}),              // caption above, box below
//       P::above(vinc::NoEmpregado, {0, 1}).upper().trimmed().stretch(),
//       P::titled(vinc::CoTipoRaca, {1, 0}).lookup(ui::LookupKind::Raca),  // a box of its own
//       P::titled(vinc::InDeficienteFisico, {1, 1}),             // Sim/Não buttons, titled
//       P::left(vinc::AnChegadaEmpregado, {0, 2}).shut(),         // caption to the left
//   };
//   ui::FieldPage<F> fields(pageWidget, kPage);
//   fields.bindAll(bindings);                       // every field, in the list's order
//   bindings.at(vinc::NoEmpregado).checks(...);     // its checks, keyed by the field
//
// A page of rows under column headings (the leaves, the union contributions) says so too:
//
//   P::pageNote(u"Selecione o motivo ...", {0, 0}),             // a text of the page, no box
//   P::box(u"Afastamento", {1, 0}),
//   P::heading(u"Data Inicio (dd/mm)", {0, 2}),                // a column's heading
//   P::left(vinc::CoMotivoPrimAfas, {1, 0}).lookup(ui::LookupKind::Afastamento),
//   P::bare(vinc::DaInicioprimeiroAfas, {1, 2}),                // under the heading, no caption
//   P::left(vinc::QtDiasAfas, {4, 0}).boxAt(2),                 // caption left, box under a heading
//   P::left(vinc::DaDesligamentoEmpregado, {1, 0}).withYear(),  // the grey year beside
//   P::municipality(vinc::CoMunicipioTrabalho, {0, 0}),         // code, "...", name, UF
//   P::codeAbove(emp::CoCnae2, {0, 0}, ui::LookupKind::Cnae, u"Classificação"),  // code, "...", text
//
// Repeated rows are one line over an array of fields, and a column beside them one more:
//
//   P::rows(vinc::kMonthlyAmounts, {1, 0}),      // "Janeiro" [pay] ... a row per month, by CAPTION
//   P::alongside(vinc::kMonthlyHours).padded(),  // that month's extra hours beside its pay
//
// A form whose save pass judges a page's fields in another order than the person types them
// binds the page in that order (bindAll with the order), and the list still makes the page.
#pragma once

#include "ui/binding.h"
#include "ui/lookupdialog.h"

#include <QString>
#include <QWidget>

#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <vector>

class QComboBox;
class QGridLayout;
class QGroupBox;
class QToolButton;

namespace paveno::ui {

// How a field's caption (CAPTION) is shown.
enum class Caption : std::uint8_t {
  Title,  // the title of a box of the page holding the field (the buttons' own box for a yes/no)
  Above,  // a label in the cell, the field's box in the cell below
  Left,   // a label in the cell, the field's box in the next cell to the right
  Under,  // a code with its lookup: "Cód." in the cell, the code box to its right, the caption
          // under the code box
};

// A cell of a grid, spanning rows and columns.
struct Cell {
  int row = 0;
  int column = 0;
  int rowSpan = 1;
  int columnSpan = 1;
};

// An answer of a choice: what it shows and the value stored.
struct Option {
  const char16_t* text;
  const char16_t* value;
};
inline constexpr Option kYesNo[] = {{u"Sim", u"1"}, {u"Não", u"2"}};

// What a line of a placement list places besides a field, a titled box and a box's note.
enum class Line : std::uint8_t {
  Field,
  Rows,       // a row per field of an array, captioned to the left (Placement::rows)
  Alongside,  // a column of boxes beside the rows above (Placement::alongside)
  Heading,    // a caption of the box that belongs to no one field (a column's heading)
  PageNote,   // a word-wrapped text of the page itself, outside its boxes
  RoomBelow,  // the box's rows hold their height; the room left goes below its last
  RoomRight,  // the box's columns hold their width; the room left goes to a column after them
  FillPage,   // the page's rows share the room left instead of it going below the last
};

// A code box with its "..." lookup button and the code's description (grey, no tab stop).
struct CodedBox {
  MaskedEdit* code = nullptr;
  QToolButton* pick = nullptr;
  QLineEdit* description = nullptr;
  QLineEdit* state = nullptr;  // a municipality's state (UF), grey beside its name
};
// Placed in one row of the grid at the column after `column`, which holds the label (none when
// the label is empty, the column then left empty); hint: the lookup's caption.
CodedBox codedBox(QWidget* parent, QGridLayout* grid, int row, int column, const QString& label, const QString& hint);
// A read-only box the person does not enter.
QLineEdit* greyBox(QWidget* parent);

// What a placement line says besides the field (kept apart from the field's family so that the
// widgets are made by one untemplated function).
struct PlaceSpec {
  bool isBox = false;   // a titled box of the page, which the following fields go into
  bool isNote = false;  // a word-wrapped text of the box the fields are in (title: the text)
  const char16_t* title = nullptr;
  Cell cell{};  // a box: on the page's grid; a field: in its box's grid; a Title: on the page's grid
  Caption caption = Caption::Title;
  std::optional<LookupKind> lookup;  // a code box with the lookup of this list
  std::span<const Option> options;   // the answers of a yes/no or a choice
  bool plain = false;                // a box of text whatever the kind (letters in a code: a work card's series)
  bool digits = false;               // a box of digits whatever the kind (a number typed with its zeros)
  bool upper = false;
  bool lower = false;
  bool trimmed = false;
  bool shut = false;     // grey and no tab stop until a rule of the form opens it
  bool stretch = false;  // its column of the box takes the room left (a box: its column of the page)
  Line line = Line::Field;
  int from = 0;             // alongside: the row of the rows its first field is on
  bool zeroFilled = false;  // digits stored zero-filled to the width, shown as stored
  bool padded = false;      // zeroFilled, and shown zero-filled too (blank shows as zeros)
  // Lines of pages whose boxes are not each captioned by their own label:
  bool isPageGrid = false;    // the following fields go into the page's own grid, with no box around them
  bool bare = false;          // no caption of its own: a cell of a table whose headings say what it holds
  int boxColumn = -1;         // a caption to the left, the box further right in this column (under a heading)
  bool yearBox = false;       // a day and month with the year beside it, grey (the form fills it)
  bool municipality = false;  // a municipality's code, its lookup, its name and its state, captioned above
  bool codeAbove = false;     // a code, its lookup and its description, captioned above (description: its heading)
  const char16_t* description = nullptr;  // the heading of a codeAbove's description
  bool stacked = false;                   // the answers as buttons one above the other (a choice of more than two)
  bool zerosShown = false;                // its stored zeros shown as zeros (see Binding::zerosShown)
  bool maskedWhenLoaded = false;          // masked when loaded, not on leaving: its check masks it once it passes
  const char16_t* tip = nullptr;          // the box's tool tip
  const char16_t* hint = nullptr;         // the "..." button's hint, when the page words it otherwise than the lookup
  const char16_t* ownCaption = nullptr;   // the caption this page shows instead of the field's CAPTION
};

// One line of a page's placement list.
template <store::TableFamily F>
struct Placement {
  store::Field<F> field{};
  PlaceSpec spec{};
  std::span<const store::Field<F>> repeated{};  // the fields of rows and alongside

  static constexpr Placement box(const char16_t* title, Cell onPage) {
    Placement p;
    p.spec.isBox = true;
    p.spec.title = title;
    p.spec.cell = onPage;
    return p;
  }
  // A word-wrapped text in the box the fields are in, saying what to type there.
  static constexpr Placement note(const char16_t* text, Cell inBox) {
    Placement p;
    p.spec.isNote = true;
    p.spec.title = text;
    p.spec.cell = inBox;
    return p;
  }
  static constexpr Placement titled(store::Field<F> f, Cell onPage) { return of(f, onPage, Caption::Title); }
  static constexpr Placement above(store::Field<F> f, Cell inBox) { return of(f, inBox, Caption::Above); }
  static constexpr Placement left(store::Field<F> f, Cell inBox) { return of(f, inBox, Caption::Left); }
  static constexpr Placement under(store::Field<F> f, Cell inBox) { return of(f, inBox, Caption::Under); }

  // A set of rows over an array of fields: a row per field from the cell's row down, its caption
  // in the cell's column and its box in the next; the alongside lines that follow add a column
  // each. The boxes are made (and tabbed through) row by row, so a row's boxes are typed
  // together: a month's pay, then that month's extra hours.
  static constexpr Placement rows(std::span<const store::Field<F>> fields, Cell inBox) {
    Placement p;
    p.spec.line = Line::Rows;
    p.spec.cell = inBox;
    p.repeated = fields;
    return p;
  }
  // A column of the rows above, to the right of the columns before it: its first field on the
  // rows' row `fromRow` (the month counts beside the last three termination amounts).
  static constexpr Placement alongside(std::span<const store::Field<F>> fields, int fromRow = 0) {
    Placement p;
    p.spec.line = Line::Alongside;
    p.spec.from = fromRow;
    p.repeated = fields;
    return p;
  }
  static constexpr Placement pageNote(const char16_t* text, Cell onPage) {
    return textLine(Line::PageNote, text, onPage);
  }
  static constexpr Placement roomBelow() { return textLine(Line::RoomBelow, nullptr, {}); }
  // The room left of the box (of the page's grid after pageGrid) goes to this column, after the
  // columns of its captions and boxes: captions to the left stay beside their boxes, as in a
  // form of rows, instead of the caption's column taking what the boxes' widths leave. A column
  // of boxes stretched before it takes the room first, each box growing up to its field's width.
  static constexpr Placement roomRight(int column) { return textLine(Line::RoomRight, nullptr, {0, column}); }
  static constexpr Placement fillPage() { return textLine(Line::FillPage, nullptr, {}); }

  constexpr Placement lookup(LookupKind kind) const {
    return with([kind](PlaceSpec& s) { s.lookup = kind; });
  }
  constexpr Placement options(std::span<const Option> answers) const {
    return with([answers](PlaceSpec& s) { s.options = answers; });
  }
  constexpr Placement plain() const {
    return with([](PlaceSpec& s) { s.plain = true; });
  }
  constexpr Placement digits() const {
    return with([](PlaceSpec& s) { s.digits = true; });
  }
  // Folded to capitals as typed and when collected (see Binding::upper).
  constexpr Placement upper() const {
    return with([](PlaceSpec& s) { s.upper = true; });
  }
  // Folded to small letters (an e-mail address).
  constexpr Placement lower() const {
    return with([](PlaceSpec& s) { s.lower = true; });
  }
  constexpr Placement trimmed() const {
    return with([](PlaceSpec& s) { s.trimmed = true; });
  }
  constexpr Placement shut() const {
    return with([](PlaceSpec& s) { s.shut = true; });
  }
  constexpr Placement stretch() const {
    return with([](PlaceSpec& s) { s.stretch = true; });
  }
  // Stored zero-filled to the field's width and shown as stored (a month count).
  constexpr Placement zeroFilled() const {
    return with([](PlaceSpec& s) { s.zeroFilled = true; });
  }
  // The same, and shown zero-filled too (hours: "000" when none). With digits(), the box takes
  // digits only.
  constexpr Placement padded() const {
    return with([](PlaceSpec& s) { s.zeroFilled = s.padded = true; });
  }
  // A choice's answers as buttons in its titled box, one above the other (the establishment's
  // size), instead of a list.
  constexpr Placement stacked() const {
    return with([](PlaceSpec& s) { s.stacked = true; });
  }

  // A heading of the box the fields are in: the caption of a column (or a row) of boxes placed
  // bare, such as the dates of three rows of leaves.
  static constexpr Placement heading(const char16_t* text, Cell inBox) { return textLine(Line::Heading, text, inBox); }
  // The fields that follow go into the page's own grid, with no box around them (again after a
  // yes/no, which is a box of its own).
  static constexpr Placement pageGrid() {
    Placement p;
    p.spec.isPageGrid = true;
    return p;
  }
  // A box with no caption of its own, in its cell: a headed column says what it holds.
  static constexpr Placement bare(store::Field<F> f, Cell inBox) {
    Placement p = of(f, inBox, Caption::Left);
    p.spec.bare = true;
    return p;
  }
  // A municipality: the code with its "..." lookup, its name and its state (UF), grey, in the
  // columns of a row of the box from the cell's column, each captioned above (the code by its
  // caption, then "Nome" and "UF"); the name's column takes the room left.
  static constexpr Placement municipality(store::Field<F> f, Cell inBox) {
    Placement p = of(f, inBox, Caption::Above);
    p.spec.municipality = true;
    return p;
  }
  // A code with its "..." lookup and its description, grey, in the columns of a row of the box
  // from the cell's column: the code captioned above by its caption, the description by heading;
  // the description's column takes the room left.
  static constexpr Placement codeAbove(store::Field<F> f, Cell inBox, LookupKind kind, const char16_t* heading) {
    Placement p = of(f, inBox, Caption::Above);
    p.spec.codeAbove = true;
    p.spec.lookup = kind;
    p.spec.description = heading;
    return p;
  }

  // A caption to the left whose box is further right in the row, in this column of the box's
  // grid (under a heading of the rows above).
  constexpr Placement boxAt(int column) const {
    return with([column](PlaceSpec& s) { s.boxColumn = column; });
  }
  // A day and month with the year beside it in a grey box, no tab stop (the form writes the year).
  constexpr Placement withYear() const {
    return with([](PlaceSpec& s) { s.yearBox = true; });
  }
  constexpr Placement zerosShown() const {
    return with([](PlaceSpec& s) { s.zerosShown = true; });
  }
  // Shown through its mask when loaded complete, but not masked by the box on leaving: its check
  // masks it once it passes, and a refused number stays as typed.
  constexpr Placement maskedWhenLoaded() const {
    return with([](PlaceSpec& s) { s.maskedWhenLoaded = true; });
  }
  constexpr Placement tip(const char16_t* text) const {
    return with([text](PlaceSpec& s) { s.tip = text; });
  }
  // The hint of the code's "..." when the page words it otherwise than the lookup's caption.
  constexpr Placement hint(const char16_t* text) const {
    return with([text](PlaceSpec& s) { s.hint = text; });
  }
  // The caption this page shows instead of the field's CAPTION, for a field whose CAPTION is the
  // word a report lists it under (the union flag's "Sindicalizado").
  constexpr Placement captioned(const char16_t* text) const {
    return with([text](PlaceSpec& s) { s.ownCaption = text; });
  }

 private:
  static constexpr Placement of(store::Field<F> f, Cell cell, Caption caption) {
    Placement p;
    p.field = f;
    p.spec.cell = cell;
    p.spec.caption = caption;
    return p;
  }
  static constexpr Placement textLine(Line line, const char16_t* text, Cell cell) {
    Placement p;
    p.spec.line = line;
    p.spec.title = text;
    p.spec.cell = cell;
    return p;
  }
  template <class Change>
  constexpr Placement with(Change change) const {
    Placement p = *this;
    change(p.spec);
    return p;
  }
};

namespace detail {

// The grids of a page being built: the page's own and the box the fields go into.
struct PageGrids {
  QWidget* page = nullptr;
  QGridLayout* grid = nullptr;
  QWidget* box = nullptr;
  QGridLayout* boxGrid = nullptr;
  int lastRow = 0;
  bool fillPage = false;  // the rows share the page's room (Line::FillPage)
};
struct PlacedBox {
  QWidget* widget = nullptr;  // what the binding holds
  Shape shape = Shape::Text;
  CodedBox coded;
  QLineEdit* year = nullptr;  // the grey year beside a day and month (withYear)
};
void openBox(PageGrids& grids, const QString& title, const Cell& onPage);
void placeNote(PageGrids& grids, const QString& text, const Cell& inBox);
PlacedBox placeField(PageGrids& grids, const PlaceSpec& spec, const app::ValueShape& kind, const QString& caption);
void finishPage(PageGrids& grids);
// The lines of Line beyond a field (page.cpp, beside the field's).
void stretchPageColumn(PageGrids& grids, int column);
void placeLabel(PageGrids& grids, const QString& text, const Cell& inBox);
void placePageNote(PageGrids& grids, const QString& text, const Cell& onPage);
void roomBelow(PageGrids& grids);
void roomRight(PageGrids& grids, int column);
// The titled box of the page holding widget; throws when there is none.
QGroupBox* titledBoxAround(QWidget* widget);
// True when the box takes typing now: enabled, a tab stop, and not read-only.
bool takesInput(const QWidget* widget);
void usePageGrid(PageGrids& grids);
// True for a line placeApart makes: a box captioned otherwise than placeField does.
bool placedApart(const PlaceSpec& spec);
// help: the field's help topic, which a grey box made beside it (the year) shares.
PlacedBox placeApart(PageGrids& grids, const PlaceSpec& spec, const app::ValueShape& kind, const QString& caption,
                     int help);

}  // namespace detail

// The widgets of a page built from its placement list, found by their field.
template <store::TableFamily F>
class FieldPage {
 public:
  // Builds the list's boxes on page (which gets a grid layout), in the list's order: the order
  // the boxes are made in is the page's tab order.
  FieldPage(QWidget* page, std::span<const Placement<F>> plan) : page_(page) {
    detail::PageGrids grids;
    grids.page = page;
    for (const Placement<F>& p : plan) {
      if (p.spec.isBox) {
        detail::openBox(grids, QString::fromUtf16(p.spec.title), p.spec.cell);
        if (p.spec.stretch) detail::stretchPageColumn(grids, p.spec.cell.column);
        continue;
      }
      if (p.spec.isNote) {
        detail::placeNote(grids, QString::fromUtf16(p.spec.title), p.spec.cell);
        continue;
      }
      if (p.spec.line != Line::Field) {
        placeLine(grids, plan, size_t(&p - plan.data()));
        continue;
      }
      if (p.spec.isPageGrid) {
        detail::usePageGrid(grids);
        continue;
      }
      if (detail::placedApart(p.spec)) {
        placeApart(grids, p);
        continue;
      }
      const char16_t* caption = p.spec.ownCaption ? p.spec.ownCaption : store::fieldNotes(p.field).caption;
      const detail::PlacedBox box = detail::placeField(grids, p.spec, p.field.shape,
                                                       caption ? QString::fromUtf16(caption) : QString(p.field.text()));
      placed_.push_back({p, box});
      if (p.spec.tip) box.widget->setToolTip(QString::fromUtf16(p.spec.tip));
    }
    detail::finishPage(grids);
  }

  QWidget* page() const { return page_; }
  // The bound widget of a placed field.
  QWidget* widget(store::Field<F> f) const { return of(f).box.widget; }
  template <class W>
  W* as(store::Field<F> f) const {
    auto* w = qobject_cast<W*>(widget(f));
    if (!w) throw std::logic_error("FieldPage: the field's box is of another kind");
    return w;
  }
  const CodedBox& coded(store::Field<F> f) const { return of(f).box.coded; }
  // The grey year beside a day and month placed withYear.
  QLineEdit* yearBox(store::Field<F> f) const { return of(f).box.year; }

  // Binds every placed field, in the list's order (which is its order in the save pass), with
  // the shape of its box and what its line says of storing it.
  void bindAll(Bindings<F>& bindings) const {
    for (const Placed& p : placed_) bind(bindings, p);
  }
  // The same in the order of saveOrder, which names every placed field once: a page whose save
  // pass has always judged its fields in another order than they are typed. A field left out
  // would be neither loaded nor saved, so the order is refused unless it is whole.
  void bindAll(Bindings<F>& bindings, std::span<const store::Field<F>> saveOrder) const {
    if (saveOrder.size() != placed_.size())
      throw std::logic_error("FieldPage: the save order does not name every field");
    for (size_t i = 0; i < saveOrder.size(); ++i) {
      for (size_t j = 0; j < i; ++j) {
        if (saveOrder[j] == saveOrder[i]) throw std::logic_error("FieldPage: the save order names a field twice");
      }
    }
    for (store::Field<F> f : saveOrder) bind(bindings, of(f));
  }
  // The titled box of the page a field is in (a panel a rule of the form opens and shuts).
  QGroupBox* boxOf(store::Field<F> f) const { return detail::titledBoxAround(widget(f)); }

  // The field the route goes on to after f: the next of the list that takes typing now (a box
  // a rule shut is passed over); null after the page's last.
  QWidget* next(store::Field<F> f) const {
    bool after = false;
    for (const Placed& p : placed_) {
      if (after && detail::takesInput(p.box.widget)) return p.box.widget;
      if (p.place.field == f) after = true;
    }
    return nullptr;
  }
  // The code boxes with a lookup, in the list's order.
  struct Lookup {
    store::Field<F> field;
    LookupKind kind;
    CodedBox box;
  };
  std::vector<Lookup> lookups() const {
    std::vector<Lookup> out;
    for (const Placed& p : placed_) {
      if (p.place.spec.lookup) out.push_back({p.place.field, *p.place.spec.lookup, p.box.coded});
    }
    return out;
  }
  // The placed fields, in the list's order.
  std::vector<store::Field<F>> fields() const {
    std::vector<store::Field<F>> out;
    for (const Placed& p : placed_) out.push_back(p.place.field);
    return out;
  }

 private:
  struct Placed {
    Placement<F> place;
    detail::PlacedBox box;
  };
  static void bind(Bindings<F>& bindings, const Placed& p) {
    Binding<F>& b = bindings.placed(p.box.widget, p.place.field, p.box.shape);
    if (p.place.spec.upper) b.upper();
    if (p.place.spec.lower) b.lower();
    if (p.place.spec.trimmed) b.trimmed();
    if (p.place.spec.padded) b.padded();
    if (p.place.spec.zerosShown) b.zerosShown();
    using K = app::ValueKind;
    if (p.place.spec.plain) return;
    switch (p.place.field.shape.kind) {
      case K::Date:
      case K::DayMonth:
        b.date();
        break;
      case K::Pis:
        b.autoMask(QString::fromLatin1(app::masks::kPis));
        break;
      case K::Cpf:
        b.autoMask(QString::fromLatin1(app::masks::kCpf));
        break;
      case K::Cnpj:
        b.autoMask(QString::fromLatin1(app::masks::kCnpj));
        break;
      case K::Cep:
        b.autoMask(QString::fromLatin1(app::masks::kCep));
        break;
      default:
        // A code shown through its own mask (an occupation's "9999-99").
        if (p.place.field.shape.mask) b.autoMask(QString::fromLatin1(p.place.field.shape.mask));
        break;
    }
    if (p.place.spec.maskedWhenLoaded) {
      if (auto* masked = qobject_cast<MaskedEdit*>(p.box.widget)) masked->setAutoMask(QString());
    }
  }
  // A line that is not a field's own: rows with the alongside lines after them, a label, a note
  // of the page, the room below a box's rows.
  void placeLine(detail::PageGrids& grids, std::span<const Placement<F>> plan, size_t at) {
    const Placement<F>& p = plan[at];
    const QString text = p.spec.title ? QString::fromUtf16(p.spec.title) : QString();
    switch (p.spec.line) {
      case Line::Heading:
        detail::placeLabel(grids, text, p.spec.cell);
        break;
      case Line::PageNote:
        detail::placePageNote(grids, text, p.spec.cell);
        break;
      case Line::RoomBelow:
        detail::roomBelow(grids);
        break;
      case Line::RoomRight:
        detail::roomRight(grids, p.spec.cell.column);
        break;
      case Line::FillPage:
        grids.fillPage = true;
        break;
      case Line::Rows:
        placeRows(grids, p, plan.subspan(at + 1));
        break;
      case Line::Alongside:  // placed with its rows
        if (at == 0 || (plan[at - 1].spec.line != Line::Rows && plan[at - 1].spec.line != Line::Alongside)) {
          throw std::logic_error("FieldPage: a column alongside no rows");
        }
        break;
      case Line::Field:
        break;
    }
  }
  void placeRows(detail::PageGrids& grids, const Placement<F>& rows, std::span<const Placement<F>> after) {
    std::vector<const Placement<F>*> columns{&rows};
    for (const Placement<F>& p : after) {
      if (p.spec.line != Line::Alongside) break;
      if (p.spec.from < 0 || p.spec.from + p.repeated.size() > rows.repeated.size()) {
        throw std::logic_error("FieldPage: a column alongside rows has more fields than the rows");
      }
      columns.push_back(&p);
    }
    for (size_t i = 0; i < rows.repeated.size(); ++i) {
      const int row = rows.spec.cell.row + int(i);
      const char16_t* caption = store::fieldNotes(rows.repeated[i]).caption;
      detail::placeLabel(grids, caption ? QString::fromUtf16(caption) : QString(rows.repeated[i].text()),
                         Cell{row, rows.spec.cell.column});
      for (size_t c = 0; c < columns.size(); ++c) {
        const Placement<F>& column = *columns[c];
        const int k = int(i) - column.spec.from;
        if (k < 0 || k >= int(column.repeated.size())) continue;
        Placement<F> one;
        one.field = column.repeated[size_t(k)];
        one.spec = column.spec;
        one.spec.line = Line::Field;
        one.spec.cell = Cell{row, rows.spec.cell.column + 1 + int(c)};
        one.spec.bare = true;  // the row's caption and the column's heading say what it holds
        placed_.push_back({one, detail::placeApart(grids, one.spec, one.field.shape, QString(), 0)});
      }
    }
  }
  void placeApart(detail::PageGrids& grids, const Placement<F>& p) {
    const store::FieldNotes& notes = store::fieldNotes(p.field);
    const char16_t* caption = p.spec.ownCaption ? p.spec.ownCaption : notes.caption;
    const detail::PlacedBox box = detail::placeApart(
        grids, p.spec, p.field.shape, caption ? QString::fromUtf16(caption) : QString(p.field.text()), notes.help);
    placed_.push_back({p, box});
    if (p.spec.tip) box.widget->setToolTip(QString::fromUtf16(p.spec.tip));
  }
  const Placed& of(store::Field<F> f) const {
    for (const Placed& p : placed_) {
      if (p.place.field == f) return p;
    }
    throw store::UnknownField("page", QLatin1StringView(f.name));
  }
  QWidget* page_;
  std::vector<Placed> placed_;
};

}  // namespace paveno::ui
