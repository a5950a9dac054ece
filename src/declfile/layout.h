// The declaration file's four record layouts, defined once for the writer, the structure
// analyser, the layout chart and the tests.
//
// A declaration file is Windows-1252 text, one record per line: 550 characters followed by
// CR LF (552 bytes a line, the last line included, no end-of-file mark). Record order: one
// type 0 (responsible), then per establishment its type 1 record followed by the type 2
// records of its links, and one type 9 (trailer) last. Columns 1 to 6 of every record hold its
// sequence number within the file ("000001" for the type 0 record); columns 7 to 22 hold the
// establishment's CNPJ/CEI and prefix (for type 0 the first establishment of the file, for
// type 9 the last one written).
//
// Each record type is a list of LayoutField in column order covering columns 1 to 550 without
// gap or overlap (layoutProblems() proves it, and a test runs it). A field either comes from
// a table field, and then its width is the width of that field in store/tabledef.h, or it is
// a fixed text, a run of spaces, the sequence number, the establishment key, or a value of
// the writing run. Values taken from a table are written left-aligned, padded with spaces to
// the field's width, with a-z (and only a-z) upper-cased; where a field has a default, the
// default is written when the stored value is empty or blank after trimming.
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

inline constexpr int kRecordLength = 550;
inline constexpr int kLineLength = 552;  // record + CR LF

enum class RecordType { Responsible = 0, Establishment = 1, Link = 2, Trailer = 9 };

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
  int position = 0;  // 1-based first column
  int width = 0;     // characters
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

  int end() const { return position + width - 1; }  // last column
  bool written() const { return source != Source::Alias; }
  bool hasDefault() const { return source == Source::Field && !text.isEmpty(); }
};

struct RecordLayout {
  RecordType type;
  char typeChar;              // column 23
  int slotCount;              // size of the descriptor set of this type
  QList<LayoutField> fields;  // column order

  // The written field taken from a table field (case-insensitive), or nullptr.
  const LayoutField* findField(QStringView tableField) const;
  // The field whose first column is position (written fields before aliases), or nullptr.
  const LayoutField* at(int position) const;
};

const RecordLayout& recordLayout(RecordType type);
// Types 0, 1, 2, 9 in file order.
std::span<const RecordLayout* const> recordLayouts();

// Everything wrong with the lists above: gaps, overlaps, records not 550 long, slots twice or
// out of range, table fields unknown to the table definitions. Empty when sound.
QStringList layoutProblems();

// --- Layout descriptors, with which the analyser cuts records into fields ---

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
  // Refills every slot from the layout of the given version (idempotent).
  void carregar(LayoutVersion versao);
  const TArquivo& campo(int n) const { return campos_.at(size_t(n - 1)); }
  const std::vector<TArquivo>& campos() const { return campos_; }

 private:
  std::vector<TArquivo> campos_;
};

using TArquivoVetuTipoZero = TArquivoVetuTipo<RecordType::Responsible>;
using TArquivoVetuTipoUm = TArquivoVetuTipo<RecordType::Establishment>;
using TArquivoVetuTipoDois = TArquivoVetuTipo<RecordType::Link>;
using TArquivoVetuTipoNove = TArquivoVetuTipo<RecordType::Trailer>;

// The four descriptor sets of one layout version. The two versions differ only in type 0
// slots 24 and 25 (CPF do responsavel, Retifica o CREA: current layout only) and in the name
// of the type 1 base-year descriptor (295, 4): "2008" current, "2007" previous year.
struct LayoutDescriptors {
  LayoutVersion versao = LayoutVersion::Current;
  int tamanhoRegistro = kRecordLength;
  TArquivoVetuTipoZero tipoZero;
  TArquivoVetuTipoUm tipoUm;
  TArquivoVetuTipoDois tipoDois;
  TArquivoVetuTipoNove tipoNove;

  explicit LayoutDescriptors(LayoutVersion v = LayoutVersion::Current) { carregar(v); }
  void carregar(LayoutVersion v);  // idempotent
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
