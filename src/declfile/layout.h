// The declaration file's four record layouts, defined once for the writer, the structure
// analyser, the layout chart and the tests, in layout versions.
//
// A declaration file is Windows-1252 text, one record per line: every record of a file has the
// record length of its layout version (550 characters in the current one) followed by CR LF (552
// bytes a line, the last line included, no end-of-file mark). Record order: one type 0
// (responsible), then per establishment its type 1 record followed by the type 2 records of its
// links, and one type 9 (trailer) last. Columns 1 to 6 of every record hold its sequence number
// within the file ("000001" for the type 0 record); columns 7 to 22 hold the establishment's
// CNPJ/CEI and prefix (for type 0 the first establishment of the file, for type 9 the last one
// written); column 23 the record type. These 23 columns are the same in every layout version:
// a record is recognised by them before anything else is read.
//
// A layout version (FormatVersion) declares its record length, the mark its type 0 record
// carries to say which version the file is, and per record type the fields in column order,
// each by its width: positions are computed from the widths, never typed. A record type may
// have one filler, a run of spaces as wide as the record's other fields leave. A field either
// comes from a table field, and then its width is the width of that field in store/tabledef.h,
// or it is a fixed text, a run of spaces, the sequence number, the establishment key, the
// version's mark or a value of the writing run. Values taken from a table are written
// left-aligned, padded with spaces to the field's width, with a-z (and only a-z) upper-cased;
// where a field has a default, the default is written when the stored value is empty or blank
// after trimming. FormatVersion::problems() proves that the fields cover the record without gap
// or overlap, and a test pins the current version's columns.
//
// This header is a stable interface: the analyser cuts records with the descriptor sets
// below, and the writer and the tests walk the same lists.
#pragma once

#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <array>
#include <span>
#include <vector>

namespace paveno::declfile {

// The record and line lengths of the first layout version, "0550": what its files hold. The
// version the program writes may be a later one; its lengths are currentFormat()'s.
inline constexpr int kRecordLength = 550;
inline constexpr int kLineLength = 552;  // record + CR LF
// The width of a filler: the columns the record's other fields leave.
inline constexpr int kFillWidth = -1;

enum class RecordType { Responsible = 0, Establishment = 1, Link = 2, Trailer = 9 };

// A record type's place among the four (0 to 3), by which what is kept per type is indexed.
constexpr size_t recordTypeIndex(RecordType type) { return type == RecordType::Trailer ? 3 : size_t(type); }

// Where the text of a field comes from.
enum class Source {
  Fixed,             // `text` as given
  Spaces,            // `width` spaces
  Field,             // `field` of the record's source table; `text` is its default, if any
  Sequence,          // sequence number of the record within its file, six digits zero-filled
  EstabInscription,  // CoCgcCeiEstabelecimento of the establishment the record belongs to
  EstabPrefix,       // its NuPrefixoEstabelecimento
  Run,               // a value of the writing run, named by `run`
  Alias,             // names columns that another field writes (descriptor only, never written)
};

// Values the writer computes rather than copies.
enum class RunValue {
  None,
  RectificationIndicator,  // "1" rectifying, "2" otherwise
  RectificationDate,       // ddmmyyyy; see the writer for the combinations of its sources
  GenerationDate,          // ddmmyyyy; idem
  Crea,                    // the receipt code a rectification corrects, as handed to the writer
  VersionMark,             // "V" + second and third group of the version text: "V0204"
  BaseYear,                // the application's base year, "2008"
  ClosingIndicator,        // "1" when InEncerramentoAtividade is "1" after trimming, else "2"
  Type1Count,              // establishment records of the file, zero-filled
  Type2Count,              // link records of the file, zero-filled
  Statistics,              // operating-system code + "1" (declaration tables) or "2" (staging)
  Hash,                    // hash code of the file; spaces until the hash step writes it
};

// The table a field's value (and width) comes from. The staging twins share the field lists
// of the declaration tables, so one definition serves both.
enum class SourceTable { None, Responsible, Establishment, Link };

struct LayoutField {
  int position = 0;  // 1-based first column; computed by the layout version from the widths
  int width = 0;     // characters; kFillWidth in a declaration for the record's filler
  QString name;      // layout name; empty for unnamed blanks and unnamed marks
  Source source = Source::Spaces;
  SourceTable table = SourceTable::None;
  QString field;    // table field (Field, EstabInscription, EstabPrefix, some Run values)
  int column = -1;  // its index in the table definition (store/fields.h), -1 without a field
  QString text;     // Fixed: the text; Field: the default for a blank value (empty: none)
  RunValue run = RunValue::None;
  int slot = 0;               // 1-based slot in the record type's descriptor set; 0 = none
  bool currentOnly = false;   // the slot is filled in the current layout only
  bool baseYearName = false;  // the slot's name is the base year of the layout version
  bool formatMark = false;    // the layout version's mark, written as fixed text (type 0 only)

  int end() const { return position + width - 1; }  // last column
  bool written() const { return source != Source::Alias; }
  bool hasDefault() const { return source == Source::Field && !text.isEmpty(); }
};

struct RecordLayout {
  RecordType type = RecordType::Responsible;
  char typeChar = '0';        // column 23
  int slotCount = 0;          // size of the descriptor set of this type
  QList<LayoutField> fields;  // column order

  // The written field taken from a table field (case-insensitive), or nullptr.
  const LayoutField* findField(QStringView tableField) const;
  // The field whose first column is position (written fields before aliases), or nullptr.
  const LayoutField* at(int position) const;
};

// --- Layout versions ---

// What a layout version is declared from. The fields of each record type are in column order
// with their widths; positions are left at 0 and computed. A new field at a new position is a
// new declaration (usually the current one's, copied and edited), never a renumbering.
struct LayoutDeclaration {
  QString mark;                               // what the type 0 record's mark field carries: "0550"
  int recordLength = 0;                       // of every record of a file of this version
  std::array<QList<LayoutField>, 4> records;  // types 0, 1, 2, 9 in file order

  QList<LayoutField>& fields(RecordType type);
  const QList<LayoutField>& fields(RecordType type) const;
};

// A field a later layout version adds: it goes right before the written field `before` names
// (a table field, as LayoutField::field names it) in its record, and takes the record's next
// slot, so every column after it moves by its width and no slot changes its meaning.
struct AddedField {
  RecordType type = RecordType::Link;
  QString before;
  LayoutField field;  // any slot it carries is replaced by the record's next
};
// The declaration of the version after `earlier`: its mark, its record length and the fields it
// adds. Throws std::invalid_argument when a field's `before` is no written table field of its
// record.
LayoutDeclaration laterDeclaration(const LayoutDeclaration& earlier, const QString& mark, int recordLength,
                                   std::span<const AddedField> added);

// One layout version, its positions computed. Not copied: descriptor sets, composers and
// analyses point into it for as long as they live.
class FormatVersion {
 public:
  explicit FormatVersion(LayoutDeclaration declaration);
  FormatVersion(const FormatVersion&) = delete;
  FormatVersion& operator=(const FormatVersion&) = delete;

  const QString& mark() const { return declaration_.mark; }
  int recordLength() const { return declaration_.recordLength; }
  int lineLength() const { return declaration_.recordLength + 2; }  // record + CR LF
  const RecordLayout& layout(RecordType type) const;
  // Types 0, 1, 2, 9 in file order.
  std::span<const RecordLayout* const> layouts() const { return pointers_; }
  // What it was declared from: the start of the next version's declaration.
  const LayoutDeclaration& declaration() const { return declaration_; }

  // Everything wrong with the version: gaps, overlaps, records not of the record length, slots
  // twice or out of range, table fields unknown to the table definitions, the 23 leading
  // columns, the mark or the trailer's hash code (the last 32 columns: the hash step finds it
  // from the end of the file) elsewhere than the analyser and the hash step look for them, and
  // a slot that carries another field than the same slot of the current version (the loader's
  // map of slots serves every version). Empty when sound.
  QStringList problems() const;

 private:
  LayoutDeclaration declaration_;
  std::array<RecordLayout, 4> layouts_;
  std::array<const RecordLayout*, 4> pointers_{};
};

// The version the program writes, and the one it reads a file as unless the file's mark names
// another known version: the last of the versions the program is built with (layout.cpp lists
// the first one's fields and, after it, each later version as the one before it plus the fields
// it adds).
const FormatVersion& currentFormat();
// The versions the program is built with, oldest first; the current one is the last. The
// analyser recognises each by its mark.
std::span<const FormatVersion* const> builtInFormats();

// Makes the analyser recognise files that carry the version's mark, besides the built-in ones
// (a test's own version); the caller keeps the version alive until it unregisters it.
// Registration is for set-up time, before analyses run. Returns what keeps the version out
// (its problems(), a mark already taken); empty when registered.
QStringList registerFormatVersion(const FormatVersion& version);
void unregisterFormatVersion(const FormatVersion& version);
// The registered version whose mark the bytes are (the current one's included), or nullptr.
const FormatVersion* formatVersionOf(QByteArrayView mark);
// Where every version's type 0 record carries its mark: 1-based first column and width.
int formatMarkPosition();
int formatMarkWidth();

// The current version's layouts.
const RecordLayout& recordLayout(RecordType type);
// Types 0, 1, 2, 9 in file order.
std::span<const RecordLayout* const> recordLayouts();

// The problems() of every built-in version.
QStringList layoutProblems();

// --- Layout descriptors, with which the analyser cuts records into fields ---

// The base year's variant of the descriptor sets, chosen by the analyser's caller. It is not a
// layout version (FormatVersion): both variants cut the same columns of the same version.
enum class LayoutVersion {
  Current,       // this base year's layout (2008)
  PreviousYear,  // the previous base year's layout (2007)
};

// One field descriptor. An unfilled descriptor has an empty name and zero position and width.
struct TArquivo {
  QString Descricao;
  int Posicao = 0;  // 1-based first column
  int Tamanho = 0;  // width
  bool preenchido() const { return Tamanho > 0; }
};

// The set of descriptors for one record type; slot n (1-based, as the layout numbers them) is
// campo(n). There are as many slots as the record's layout numbers: a field added to the layout
// brings its slot. (Qt reserves the word "slots", hence the Portuguese names.)
template <RecordType kType>
class TArquivoVetuTipo {
 public:
  static constexpr RecordType kTipo = kType;
  // Refills every slot from the layout of the given version (idempotent): the base year's
  // variant and the layout version of the file.
  void carregar(LayoutVersion versao, const FormatVersion& formato = currentFormat());
  // A slot the set does not have (one a later version added, in a file of an earlier version) is
  // an unfilled descriptor: the field reads as empty.
  const TArquivo& campo(int n) const {
    static const TArquivo kUnfilled;
    return n >= 1 && size_t(n) <= campos_.size() ? campos_[size_t(n - 1)] : kUnfilled;
  }
  const std::vector<TArquivo>& campos() const { return campos_; }

 private:
  std::vector<TArquivo> campos_;
};

using TArquivoVetuTipoZero = TArquivoVetuTipo<RecordType::Responsible>;
using TArquivoVetuTipoUm = TArquivoVetuTipo<RecordType::Establishment>;
using TArquivoVetuTipoDois = TArquivoVetuTipo<RecordType::Link>;
using TArquivoVetuTipoNove = TArquivoVetuTipo<RecordType::Trailer>;

// The four descriptor sets of one base year's variant of a layout version. The two variants
// differ only in type 0 slots 24 and 25 (CPF do responsavel, Retifica o CREA: current year
// only) and in the name of the type 1 base-year descriptor (295, 4): "2008" current, "2007"
// previous year. A slot carries the same field in every layout version (at the version's
// columns); a field a version adds brings a slot of its own.
struct LayoutDescriptors {
  LayoutVersion versao = LayoutVersion::Current;
  const FormatVersion* formato = &currentFormat();
  int tamanhoRegistro = currentFormat().recordLength();
  TArquivoVetuTipoZero tipoZero;
  TArquivoVetuTipoUm tipoUm;
  TArquivoVetuTipoDois tipoDois;
  TArquivoVetuTipoNove tipoNove;

  explicit LayoutDescriptors(LayoutVersion v = LayoutVersion::Current, const FormatVersion& f = currentFormat()) {
    carregar(v, f);
  }
  void carregar(LayoutVersion v, const FormatVersion& f = currentFormat());  // idempotent
};

// The text of a field: the substring at Posicao of width Tamanho; an unfilled descriptor, or a
// record too short for it, yields what the record holds (possibly empty), never more.
QStringView extrairCampo(QStringView registro, const TArquivo& campo);
QByteArrayView extrairCampo(QByteArrayView registro, const TArquivo& campo);

// --- File names ---

// "Vetu" + base year + "_" + inscription + prefix + file number (at least two digits) +
// "G" (declaration) or "R" (rectification); without extension.
QString declarationBaseName(int anoBase, const QString& inscricao, const QString& prefixo, int fileNumber,
                            bool rectification);
inline const QString kDeclarationExtension = QStringLiteral(".dec");
inline const QString kReceiptExtension = QStringLiteral(".rec");
// The receipt the transmission program leaves beside a declaration file: ".dec" -> ".rec".
QString receiptFileName(const QString& declarationFileName);

}  // namespace paveno::declfile
