// Record layouts and descriptor sets of the declaration file: coverage of every record, the
// pinned columns of the current layout version, versions declared from widths, the slot orders
// the analyser relies on, the two base-year variants, file names and the code page.
#include "declfile/cp1252.h"
#include "declfile/layout.h"
#include "store/tabledef.h"
#include "support/testlayouts.h"

#include <QTest>

using namespace paveno::declfile;

namespace {

// Every column of the current layout version, as the file format fixes it: first column, width
// and descriptor slot (0: none) of each field in layout order, the linked CEI's alias after the
// field it names. Positions are computed from widths, so a width changed by accident, a field
// added, dropped or moved in the current version, shows here as the first column that moved.
struct Pinned {
  // First column of the field, counted from 1; outside the linked CEI's alias, each entry starts
  // where the previous one ends, e.g. 7 = 1 + 6.
  int position;
  // Columns the field takes; the last field of each record ends at column 550, e.g. 408 + 143 − 1
  // in the type 0 record.
  int width;
  // Descriptor slot the analyser reads this field through; 0 for fields no descriptor names, such
  // as the fillers and the version mark at 404.
  int slot;
};
// Type 0 record: slots 1 to 25 in column order, with slot-0 columns for the version mark at 404
// and the closing filler at 408.
constexpr Pinned kPinnedResponsible[] = {
    {1, 6, 1},     {7, 14, 2},    {21, 2, 3},    {23, 1, 4},    {24, 1, 5},    {25, 14, 6},
    {39, 1, 7},    {40, 40, 8},   {80, 40, 9},   {120, 6, 10},  {126, 21, 11}, {147, 19, 12},
    {166, 8, 13},  {174, 7, 14},  {181, 30, 15}, {211, 2, 16},  {213, 2, 17},  {215, 8, 18},
    {223, 1, 19},  {224, 8, 20},  {232, 8, 21},  {240, 45, 22}, {285, 52, 23}, {337, 24, 0},
    {361, 11, 24}, {372, 12, 25}, {384, 5, 0},   {389, 15, 0},  {404, 4, 0},   {408, 143, 0},
};
// Type 1 record: slots do not follow column order (40 at 219, 39 at 299, 27 at 300, 52 at 430, 28
// last), and slots 25 and 26 appear nowhere. The alias {283, 12, 22} covers the last 12 of the 14
// columns of the field at 281.
constexpr Pinned kPinnedEstablishment[] = {
    {1, 6, 1},     {7, 14, 2},    {21, 2, 3},    {23, 1, 4},    {24, 52, 5},   {76, 40, 6},   {116, 6, 7},
    {122, 21, 8},  {143, 19, 9},  {162, 8, 10},  {170, 7, 11},  {177, 30, 12}, {207, 2, 13},  {209, 2, 14},
    {211, 8, 15},  {219, 45, 40}, {264, 7, 16},  {271, 4, 17},  {275, 2, 18},  {277, 2, 19},  {279, 1, 20},
    {280, 1, 21},  {281, 14, 0},  {283, 12, 22}, {295, 4, 23},  {299, 1, 39},  {300, 1, 27},  {301, 1, 24},
    {302, 6, 29},  {308, 6, 30},  {314, 3, 31},  {317, 3, 32},  {320, 3, 33},  {323, 3, 34},  {326, 3, 35},
    {329, 3, 36},  {332, 1, 37},  {333, 8, 38},  {341, 14, 41}, {355, 8, 42},  {363, 14, 43}, {377, 8, 44},
    {385, 14, 45}, {399, 8, 46},  {407, 14, 47}, {421, 8, 48},  {429, 1, 49},  {430, 1, 52},  {431, 14, 50},
    {445, 1, 51},  {446, 93, 0},  {539, 12, 28},
};
// Type 2 record: 87 fields with no filler; slot 87 sits at 294, slot 86 at 538, and the reserved
// slot 41 takes the last 12 columns, 539 to 550.
constexpr Pinned kPinnedLink[] = {
    {1, 6, 1},     {7, 14, 2},   {21, 2, 3},    {23, 1, 4},   {24, 11, 5},   {35, 52, 6},  {87, 8, 7},    {95, 2, 8},
    {97, 4, 9},    {101, 2, 10}, {103, 11, 11}, {114, 8, 12}, {122, 5, 13},  {127, 8, 14}, {135, 1, 15},  {136, 9, 16},
    {145, 1, 17},  {146, 2, 18}, {148, 6, 19},  {154, 2, 20}, {156, 2, 21},  {158, 4, 22}, {162, 9, 23},  {171, 9, 24},
    {180, 9, 25},  {189, 9, 26}, {198, 9, 27},  {207, 9, 28}, {216, 9, 29},  {225, 9, 30}, {234, 9, 31},  {243, 9, 32},
    {252, 9, 33},  {261, 9, 34}, {270, 9, 35},  {279, 2, 36}, {281, 9, 37},  {290, 2, 38}, {292, 1, 39},  {293, 1, 40},
    {294, 1, 87},  {295, 1, 43}, {296, 9, 42},  {305, 1, 44}, {306, 2, 45},  {308, 4, 46}, {312, 4, 47},  {316, 2, 48},
    {318, 4, 49},  {322, 4, 50}, {326, 2, 51},  {328, 4, 52}, {332, 4, 53},  {336, 3, 54}, {339, 8, 55},  {347, 8, 56},
    {355, 2, 57},  {357, 8, 58}, {365, 2, 59},  {367, 8, 60}, {375, 2, 61},  {377, 8, 62}, {385, 14, 63}, {399, 8, 64},
    {407, 14, 65}, {421, 8, 66}, {429, 14, 67}, {443, 8, 68}, {451, 14, 69}, {465, 8, 70}, {473, 14, 71}, {487, 8, 72},
    {495, 7, 73},  {502, 3, 74}, {505, 3, 75},  {508, 3, 76}, {511, 3, 77},  {514, 3, 78}, {517, 3, 79},  {520, 3, 80},
    {523, 3, 81},  {526, 3, 82}, {529, 3, 83},  {532, 3, 84}, {535, 3, 85},  {538, 1, 86}, {539, 12, 41},
};
// Type 9 record: slot 7 appears nowhere, and a 459-column filler pads up to the 32-column hash
// code at 519, so 519 + 32 − 1 = 550.
constexpr Pinned kPinnedTrailer[] = {
    {1, 6, 1},  {7, 14, 2}, {21, 2, 3},  {23, 1, 4},   {24, 6, 5},
    {30, 6, 6}, {36, 2, 8}, {38, 22, 9}, {60, 459, 0}, {519, 32, 10},
};

}  // namespace

// QTest runs these private slots in declaration order; each slot ending in _data supplies the rows
// for the slot of the same name without the suffix.
class TstLayout : public QObject {
  Q_OBJECT
 private slots:
  void layoutsAreSound();
  void pinnedColumns();
  void newVersionFromWidths();
  void versionProblems();
  void registration();
  void tableFieldsKeepTheirWidths();
  void descriptors_data();
  void descriptors();
  void previousYearLayout();
  void unfilledSlots();
  void extraction();
  void fileNames_data();
  void fileNames();
  void codePage();
};

void TstLayout::layoutsAreSound() {
  const QStringList problems = layoutProblems();
  // Every problem goes into the failure message, one per line, so that a failing run names them
  // all.
  QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
  QCOMPARE(recordLayouts().size(), size_t(4));
}

void TstLayout::pinnedColumns() {
  struct Record {
    RecordType type;
    std::span<const Pinned> pinned;
  };
  const Record records[] = {{RecordType::Responsible, kPinnedResponsible},
                            {RecordType::Establishment, kPinnedEstablishment},
                            {RecordType::Link, kPinnedLink},
                            {RecordType::Trailer, kPinnedTrailer}};
  // The first version's columns never move: its files read as they were written, whichever
  // version the program writes now.
  const FormatVersion& first = *builtInFormats().front();
  // 550 is also where every pinned table above ends, so the record length and the column tables
  // check each other.
  QCOMPARE(first.recordLength(), 550);
  QCOMPARE(first.mark(), QStringLiteral("0550"));
  for (const Record& r : records) {
    const RecordLayout& layout = first.layout(r.type);
    // The count is checked first, so a field added or dropped fails here, before the loop compares
    // entries that have shifted.
    QCOMPARE(size_t(layout.fields.size()), r.pinned.size());
    for (size_t i = 0; i < r.pinned.size(); ++i) {
      const LayoutField& f = layout.fields[qsizetype(i)];
      // The message holds the record's type character, the field index and the field's actual
      // position/width/slot, so the first mismatch shows what the layout now holds.
      const QByteArray where = QByteArray("tipo ") + layout.typeChar + " campo " + QByteArray::number(qsizetype(i)) +
                               ": " + QByteArray::number(f.position) + "/" + QByteArray::number(f.width) + "/" +
                               QByteArray::number(f.slot);
      QVERIFY2(f.position == r.pinned[i].position && f.width == r.pinned[i].width && f.slot == r.pinned[i].slot,
               where.constData());
    }
  }
  // The mark is where every version keeps it.
  QCOMPARE(formatMarkPosition(), 404);
  QCOMPARE(formatMarkWidth(), 4);
  // at() finds a field by its first column; the mark field carries fixed text equal to the
  // version's mark.
  QCOMPARE(first.layout(RecordType::Responsible).at(404)->text, QStringLiteral("0550"));
  // The version the program writes is the last built-in one.
  QCOMPARE(builtInFormats().back(), &currentFormat());
}

// A version declared from the current one with a field inserted: the fields after it move, those
// before it stay, the fillers widen, the descriptor sets follow, the current version is untouched.
void TstLayout::newVersionFromWidths() {
  const FormatVersion& v = paveno::test::linkFlagVersion();
  QVERIFY2(v.problems().isEmpty(), qPrintable(v.problems().join(QLatin1Char('\n'))));
  // linkFlagVersion is the current declaration with one 1-column field added to the type 2 record,
  // so 550 + 1 = 551.
  QCOMPARE(v.recordLength(), 551);
  // The line length stays two more than the record length: 551 + 2 = 553.
  QCOMPARE(v.lineLength(), 553);
  QCOMPARE(v.mark(), QStringLiteral("0551"));

  const RecordLayout& link = v.layout(RecordType::Link);
  const int flag = paveno::test::linkFlagSlot();
  // 87 current slots plus the added flag's slot.
  QCOMPARE(link.slotCount, 88);
  // The flag takes column 539, where the reserved field started, because it was inserted just
  // before it.
  const LayoutField* f = link.at(539);
  QVERIFY(f);
  QCOMPARE(f->slot, flag);
  QCOMPARE(f->width, 1);
  QCOMPARE(link.at(540)->field, QStringLiteral("TxUsoEmpregado"));
  // Fields before the insertion point keep their columns.
  QCOMPARE(link.at(538)->field, QStringLiteral("InSindicalizadoVinculo"));
  // The other records keep their fields where they were; their fillers take the new column, and
  // the trailer's hash code stays its last 32 columns.
  QCOMPARE(v.layout(RecordType::Responsible).at(408)->width, 144);
  QCOMPARE(v.layout(RecordType::Responsible).at(404)->text, QStringLiteral("0551"));
  // The type 1 filler grows from 93 to 94, which pushes that record's reserved field from 539 to
  // 540.
  QCOMPARE(v.layout(RecordType::Establishment).at(446)->width, 94);
  QCOMPARE(v.layout(RecordType::Establishment).at(540)->field, QStringLiteral("TxUsoEstabelecimento"));
  QCOMPARE(v.layout(RecordType::Establishment).at(283)->slot, 22);  // the alias names the same columns
  // The hash code now starts at 551 − 32 + 1 = 520.
  QVERIFY(v.layout(RecordType::Trailer).at(520)->run == RunValue::Hash);

  // Descriptor sets built from the test version carry its columns instead of those of the current
  // version.
  const LayoutDescriptors d(LayoutVersion::Current, v);
  QCOMPARE(d.tamanhoRegistro, 551);
  QCOMPARE(d.tipoDois.campo(flag).Posicao, 539);
  QCOMPARE(d.tipoDois.campo(41).Posicao, 540);  // Reservado
  QCOMPARE(d.tipoDois.campo(86).Posicao, 538);
  QCOMPARE(d.tipoUm.campo(28).Posicao, 540);
  // A default-constructed descriptor set still has the current version's 550 columns and 87 link
  // slots, so declaring the test version changed nothing shared.
  const LayoutDescriptors current;
  QCOMPARE(current.tamanhoRegistro, 550);
  QCOMPARE(int(current.tipoDois.campos().size()), 87);
  QCOMPARE(current.tipoDois.campo(41).Posicao, 539);

  // A field is added before a written table field of its record, or the version is not made.
  LayoutField extra;
  extra.width = 1;
  extra.source = Source::Spaces;
  // The anchor name is not a field of the type 2 record, so laterDeclaration throws.
  const AddedField nowhere[] = {{RecordType::Link, QStringLiteral("NoSuchField"), extra}};
  QVERIFY_THROWS_EXCEPTION(std::invalid_argument,
                           laterDeclaration(currentFormat().declaration(), QStringLiteral("0552"), 551, nowhere));
  // NoResponsavelArquivo is a field of the type 0 record, not of the type 2 record named here, so
  // laterDeclaration throws too.
  const AddedField inTheResponsible[] = {{RecordType::Link, QStringLiteral("NoResponsavelArquivo"), extra}};
  QVERIFY_THROWS_EXCEPTION(std::invalid_argument, laterDeclaration(currentFormat().declaration(),
                                                                   QStringLiteral("0552"), 551, inTheResponsible));
  // Two versions on: each added field takes its record's next slot.
  const AddedField another[] = {{RecordType::Link, QStringLiteral("TxUsoEmpregado"), extra}};
  // Built on the test version, with the new field inserted before TxUsoEmpregado again; the record
  // grows to 552.
  const FormatVersion next(laterDeclaration(v.declaration(), QStringLiteral("0552"), 552, another));
  QVERIFY2(next.problems().isEmpty(), qPrintable(next.problems().join(QLatin1Char('\n'))));
  // The new field gets the next free slot, flag + 1, while the earlier flag keeps both its column
  // and its slot.
  QCOMPARE(next.layout(RecordType::Link).at(540)->slot, flag + 1);
  QCOMPARE(next.layout(RecordType::Link).at(539)->slot, flag);
}

// Declarations the analyser or the hash step could not follow are refused by name.
void TstLayout::versionProblems() {
  using Edit = void (*)(LayoutDeclaration&);
  struct Case {
    const char* what;
    Edit edit;
    const char* problem;
  };
  // Each case makes one edit to a copy of the current declaration and names a problem the version
  // must report. For "field dropped", the removed link field is 11 columns wide, so the record
  // ends at 550 − 11 = 539. For "mark moved", the mark swaps places with the 15-column field
  // before it and so starts at 389.
  const Case cases[] = {
      {"longer record, link not", [](LayoutDeclaration& d) { d.recordLength = 551; },
       "tipo 2: registro termina na coluna 550"},
      {"field dropped", [](LayoutDeclaration& d) { d.fields(RecordType::Link).removeAt(10); },
       "tipo 2: registro termina na coluna 539"},
      {"two fillers",
       [](LayoutDeclaration& d) {
         QList<LayoutField>& t = d.fields(RecordType::Trailer);
         // Inserts a copy of the trailer's filler (index 8) ahead of index 6, which gives the
         // record a second filler.
         t.insert(6, t.at(8));
       },
       "tipo 9: campo 519 () sem largura"},
      {"mark moved",
       [](LayoutDeclaration& d) {
         QList<LayoutField>& r = d.fields(RecordType::Responsible);
         // The last three type 0 fields are the 15-column field, the mark and the filler; swapping
         // the first two moves the mark off columns 404 to 407.
         r.swapItemsAt(r.size() - 2, r.size() - 3);
       },
       "tipo 0: marca da versão fora das colunas 404 a 407"},
      {"key shifted",
       [](LayoutDeclaration& d) {
         QList<LayoutField>& l = d.fields(RecordType::Link);
         l[1].width = 13;
         // Widening the last field by one keeps the total at 550, so the only fault left is that
         // the key in columns 7 to 20 is split differently.
         l.last().width = 13;
       },
       "tipo 2: colunas 7 a 20 não são as de todo registro"},
      {"hash not last",
       [](LayoutDeclaration& d) {
         QList<LayoutField>& t = d.fields(RecordType::Trailer);
         t.swapItemsAt(t.size() - 1, t.size() - 2);
       },
       "tipo 9: código de controle não termina o registro"},
      {"slot reused",
       [](LayoutDeclaration& d) {
         QList<LayoutField>& l = d.fields(RecordType::Link);
         l[6].slot = 99;
         // The field at index 7 claims slot 7, which names a different field in the current
         // version.
         l[7].slot = 7;
       },
       "tipo 2: descritor 7 traz outro campo que na versão atual"},
  };
  for (const Case& c : cases) {
    LayoutDeclaration d = currentFormat().declaration();
    // A mark no version uses, so a wrongly accepted registration would show in the lookup below
    // rather than clash with 0550.
    d.mark = QStringLiteral("0999");
    c.edit(d);
    const FormatVersion v(std::move(d));
    const QStringList problems = v.problems();
    QVERIFY2(problems.contains(QString::fromUtf8(c.problem)),
             qPrintable(QString::fromLatin1(c.what) + QStringLiteral(": ") + problems.join(QLatin1Char('\n'))));
    // A version with problems is refused: registration returns a non-empty list and records no
    // mark.
    QVERIFY(!registerFormatVersion(v).isEmpty());
    QVERIFY(!formatVersionOf("0999"));
  }
}

// Only registered versions are recognised, each mark once; the test version is not the program's.
void TstLayout::registration() {
  const FormatVersion& v = paveno::test::linkFlagVersion();
  // Lookup by mark returns a pointer to the registered version, or null for an unknown or blank
  // mark.
  QCOMPARE(formatVersionOf("0550"), builtInFormats().front());
  QVERIFY(!formatVersionOf("0551"));
  QVERIFY(!formatVersionOf("    "));
  {
    // RegisteredVersion keeps the mark registered only until it goes out of scope; the check after
    // the block confirms the mark is gone again.
    const paveno::test::RegisteredVersion registered(v);
    QVERIFY(registered.problems().isEmpty());
    QCOMPARE(formatVersionOf("0551"), &v);
    LayoutDeclaration again = v.declaration();
    const FormatVersion twin(std::move(again));
    // A separate object with the same declaration is still refused while the mark belongs to the
    // registered version.
    QCOMPARE(registerFormatVersion(twin), QStringList{QStringLiteral("marca 0551 já é de outra versão")});
  }
  QVERIFY(!formatVersionOf("0551"));
  LayoutDeclaration copy = currentFormat().declaration();
  const FormatVersion sameMark(std::move(copy));
  // A copy of the current declaration keeps the mark 0550, which the first built-in version
  // already holds.
  QVERIFY(!registerFormatVersion(sameMark).isEmpty());
}

// A table field whose width changes must move the layout with it; this catches a table
// definition edited without the layout (the coverage check then fails too).
void TstLayout::tableFieldsKeepTheirWidths() {
  struct Expect {
    RecordType type;
    int position;
    const char* field;
    int width;
  };
  const Expect expected[] = {
      {RecordType::Responsible, 40, "NoResponsavelArquivo", 40},
      {RecordType::Responsible, 361, "CoCpfResponsavel", 11},
      {RecordType::Establishment, 264, "CoCnae2", 7},
      {RecordType::Establishment, 281, "CoCgcVinculado", 14},
      {RecordType::Link, 35, "NoEmpregado", 52},
      {RecordType::Link, 136, "VaSalContratualEmpregado", 9},
      {RecordType::Link, 495, "CoMunicipioTrabalho", 7},
      {RecordType::Trailer, 38, "NuRespostaPesquisa", 22},
  };
  // Each row ties a table field to its first column; a changed width in the table definition moves
  // or resizes the field found here.
  for (const Expect& e : expected) {
    const LayoutField* f = recordLayout(e.type).at(e.position);
    QVERIFY(f);
    QCOMPARE(f->field, QString::fromLatin1(e.field));
    QCOMPARE(f->width, e.width);
  }
}

void TstLayout::descriptors_data() {
  QTest::addColumn<int>("type");
  QTest::addColumn<int>("slot");
  QTest::addColumn<QString>("name");
  QTest::addColumn<int>("position");
  QTest::addColumn<int>("width");
  // Rows are named type/slot; the columns are descriptor set type, slot number, description, first
  // column and width, all read from the current version.
  QTest::newRow("0/1") << 0 << 1 << "Sequencial" << 1 << 6;
  QTest::newRow("0/5") << 0 << 5 << "InReciboDefinitivo" << 24 << 1;
  QTest::newRow("0/22") << 0 << 22 << "e-mail do responsavel" << 240 << 45;
  QTest::newRow("0/23") << 0 << 23 << "Nome do responsavel" << 285 << 52;
  QTest::newRow("0/24") << 0 << 24 << "CPF do responsavel" << 361 << 11;
  QTest::newRow("0/25") << 0 << 25 << "Retifica o CREA" << 372 << 12;
  QTest::newRow("1/21") << 1 << 21 << "Tipo de VETU" << 280 << 1;
  QTest::newRow("1/22") << 1 << 22 << "Matrícula CEI vinculada a uma inscrição CNPJ" << 283 << 12;
  QTest::newRow("1/23") << 1 << 23 << "2008" << 295 << 4;
  QTest::newRow("1/24") << 1 << 24 << "PAT" << 301 << 1;
  // Slot order is not column order: slot 27 lies at column 300, before slot 24 at 301.
  QTest::newRow("1/27") << 1 << 27 << "Optante pelo Simples" << 300 << 1;
  QTest::newRow("1/28") << 1 << 28 << "Reservado para informação de uso exclusivo da empresa" << 539 << 12;
  QTest::newRow("1/29") << 1 << 29 << "Vinculos do PAT até 5 salarios minimos" << 302 << 6;
  QTest::newRow("1/36") << 1 << 36 << "% Empregados Alimentação Convenio" << 329 << 3;
  QTest::newRow("1/38") << 1 << 38 << "Data Encerramento Atividade" << 333 << 8;
  QTest::newRow("1/39") << 1 << 39 << "Porte da Empresa" << 299 << 1;
  QTest::newRow("1/40") << 1 << 40 << "E-mail do Estabelecimento" << 219 << 45;
  QTest::newRow("1/48") << 1 << 48
                        << "Valor global acumulado e repassado como contribuição prevista na "
                           "negociação coletiva (confederativa)"
                        << 421 << 8;
  QTest::newRow("1/50") << 1 << 50 << "CNPJ Centralizadora" << 431 << 14;
  QTest::newRow("1/51") << 1 << 51 << "Indicador Sindicalizada" << 445 << 1;
  QTest::newRow("1/52") << 1 << 52 << "Indicador Centralizada" << 430 << 1;
  QTest::newRow("2/40") << 2 << 40 << "Indicador Deficiente físico" << 293 << 1;
  QTest::newRow("2/41") << 2 << 41 << "Reservado para informação de uso exclusivo da empresa" << 539 << 12;
  QTest::newRow("2/42") << 2 << 42 << "Aviso Previo Indenizado" << 296 << 9;
  QTest::newRow("2/43") << 2 << 43 << "Alvara" << 295 << 1;
  QTest::newRow("2/44") << 2 << 44 << "Sexo" << 305 << 1;
  QTest::newRow("2/73") << 2 << 73 << "Código do município onde o empregado esteja trabalhando ou prestando serviço"
                        << 495 << 7;
  QTest::newRow("2/74") << 2 << 74 << "Horas extras Janeiro" << 502 << 3;
  QTest::newRow("2/86") << 2 << 86 << "Indicador Sindicalizada" << 538 << 1;
  QTest::newRow("2/87") << 2 << 87 << "Código de deficiência" << 294 << 1;
  QTest::newRow("9/6") << 9 << 6 << "Total de registros do tipo 2" << 30 << 6;
  QTest::newRow("9/8") << 9 << 8 << "Estatística" << 36 << 2;
  QTest::newRow("9/9") << 9 << 9 << "Pesquisa" << 38 << 22;
  QTest::newRow("9/10") << 9 << 10 << "Hashcode" << 519 << 32;
}

void TstLayout::descriptors() {
  QFETCH(int, type);
  QFETCH(int, slot);
  QFETCH(QString, name);
  QFETCH(int, position);
  QFETCH(int, width);
  // Built from the current version, so the record length is 550 and the expected columns match the
  // pinned tables.
  const LayoutDescriptors d(LayoutVersion::Current);
  QCOMPARE(d.tamanhoRegistro, 550);
  const TArquivo* a = nullptr;
  // Any type other than 0, 1 or 2 reads the type 9 set; the data rows use only 9 for that.
  switch (type) {
    case 0:
      a = &d.tipoZero.campo(slot);
      break;
    case 1:
      a = &d.tipoUm.campo(slot);
      break;
    case 2:
      a = &d.tipoDois.campo(slot);
      break;
    default:
      a = &d.tipoNove.campo(slot);
      break;
  }
  QCOMPARE(a->Descricao, name);
  QCOMPARE(a->Posicao, position);
  QCOMPARE(a->Tamanho, width);
}

void TstLayout::previousYearLayout() {
  LayoutDescriptors d(LayoutVersion::Current);
  // carregar refills the existing object with the previous base year's descriptors.
  d.carregar(LayoutVersion::PreviousYear);
  // The base-year slot keeps its column but is described with the previous year instead of 2008.
  QCOMPARE(d.tipoUm.campo(23).Descricao, QStringLiteral("2007"));
  QCOMPARE(d.tipoUm.campo(23).Posicao, 295);
  // In the previous year type 0 slots 24 and 25 are unfilled, while slot 23 keeps column 285.
  QVERIFY(!d.tipoZero.campo(24).preenchido());
  QVERIFY(d.tipoZero.campo(24).Descricao.isEmpty());
  QVERIFY(!d.tipoZero.campo(25).preenchido());
  QCOMPARE(d.tipoZero.campo(23).Posicao, 285);
  // Refilling the current version restores both exceptions (filling is idempotent).
  d.carregar(LayoutVersion::Current);
  QCOMPARE(d.tipoUm.campo(23).Descricao, QStringLiteral("2008"));
  QCOMPARE(d.tipoZero.campo(25).Posicao, 372);
  const LayoutDescriptors fresh(LayoutVersion::Current);
  // Every link slot must match a freshly built set, so switching years back and forth leaves
  // nothing behind.
  for (int i = 1; i <= int(d.tipoDois.campos().size()); ++i)
    QCOMPARE(d.tipoDois.campo(i).Posicao, fresh.tipoDois.campo(i).Posicao);
}

// Exactly the unfilled slots the layout names stay empty; every other slot is filled.
void TstLayout::unfilledSlots() {
  const LayoutDescriptors d(LayoutVersion::Current);
  // Generic over the four descriptor sets; slots are numbered from 1 to campos().size(), and the
  // lambda collects those not filled.
  auto unfilled = [](const auto& set) {
    QList<int> empty;
    for (int i = 1; i <= int(set.campos().size()); ++i) {
      if (!set.campo(i).preenchido()) empty << i;
    }
    return empty;
  };
  QCOMPARE(unfilled(d.tipoZero), QList<int>{});
  // Slots 25 and 26 are exactly the type 1 slots missing from kPinnedEstablishment.
  QCOMPARE(unfilled(d.tipoUm), (QList<int>{25, 26}));
  QCOMPARE(unfilled(d.tipoDois), QList<int>{});
  // Slot 7 is the one type 9 slot missing from kPinnedTrailer.
  QCOMPARE(unfilled(d.tipoNove), QList<int>{7});
}

void TstLayout::extraction() {
  const LayoutDescriptors d;
  // A 30-character record: 6 + 14 + 2 + 1 + 7.
  const QString record = QStringLiteral("000002") + QStringLiteral("12345678000195") + QStringLiteral("01") +
                         QStringLiteral("1") + QStringLiteral("EMPRESA");
  QCOMPARE(extrairCampo(record, d.tipoUm.campo(2)), QStringLiteral("12345678000195"));
  // Slot 5 starts at column 24 and is 52 wide, but only columns 24 to 30 exist, so the extract is
  // the 7 characters there.
  QCOMPARE(extrairCampo(record, d.tipoUm.campo(5)), QStringLiteral("EMPRESA"));  // short record
  QCOMPARE(extrairCampo(record, d.tipoUm.campo(28)), QStringView());             // past its end
  QCOMPARE(extrairCampo(record, d.tipoUm.campo(25)), QStringView());             // unfilled
  const QByteArray bytes = record.toLatin1();
  // The byte overload reads the same columns: slot 4 is column 23, width 1.
  QCOMPARE(extrairCampo(QByteArrayView(bytes), d.tipoUm.campo(4)), QByteArrayView("1"));
  // Slot 6 starts at column 76, past the 30 bytes, so the result is empty.
  QVERIFY(extrairCampo(QByteArrayView(bytes), d.tipoUm.campo(6)).isEmpty());
}

void TstLayout::fileNames_data() {
  QTest::addColumn<int>("number");
  QTest::addColumn<bool>("rectification");
  QTest::addColumn<QString>("expected");
  // The name is "Vetu", the year, "_", the CNPJ and the prefix "02", then the number in at least
  // two digits (1 → 01, 100 → 100), then G, or R for a rectification.
  QTest::newRow("first") << 1 << false
                         << "Vetu2008_1234567800019502"
                            "01G";
  QTest::newRow("ninth") << 9 << true
                         << "Vetu2008_1234567800019502"
                            "09R";
  QTest::newRow("tenth") << 10 << false
                         << "Vetu2008_1234567800019502"
                            "10G";
  QTest::newRow("hundredth") << 100 << false
                             << "Vetu2008_1234567800019502"
                                "100G";
}

void TstLayout::fileNames() {
  QFETCH(int, number);
  QFETCH(bool, rectification);
  QFETCH(QString, expected);
  QCOMPARE(declarationBaseName(2008, QStringLiteral("12345678000195"), QStringLiteral("02"), number, rectification),
           expected);
  // The receipt name swaps the .dec extension for .rec.
  QCOMPARE(receiptFileName(expected + QStringLiteral(".dec")), expected + QStringLiteral(".rec"));
}

void TstLayout::codePage() {
  // The characters are a mix of ASCII, accented letters, the euro sign, one letter outside Latin-1
  // that the code page still holds, and one CJK character it does not hold.
  const QString text = QStringLiteral("Ação € ç \u0160 \u4E2D z");
  const QByteArray bytes = toCp1252(text);
  // One byte per character; a character the code page cannot hold becomes '?' rather than being
  // dropped.
  QCOMPARE(bytes.size(), text.size());
  QCOMPARE(bytes, QByteArray("A\xE7\xE3o \x80 \xE7 \x8A ? z"));
  QCOMPARE(fromCp1252(bytes), QStringLiteral("Ação € ç \u0160 ? z"));
  // Every byte value from 0 to 255 must decode to a character that encodes back to the same byte.
  for (int b = 0; b < 256; ++b) {  // every byte survives a round trip
    const QByteArray one(1, char(b));
    QCOMPARE(toCp1252(fromCp1252(one)), one);
  }
  QString mixed = QStringLiteral("ação maçã `az{}");
  // Only ASCII letters are uppercased; ç and ã stay as they are, and so do the backtick and
  // braces.
  upperAsciiInPlace(mixed);
  QCOMPARE(mixed, QStringLiteral("AçãO MAçã `AZ{}"));
}

QTEST_GUILESS_MAIN(TstLayout)
#include "tst_layout.moc"
