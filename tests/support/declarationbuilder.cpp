/*
 * Builds fixed-length declaration records field by field from the layout tables and joins them
 * into a file. registro starts from a line of spaces kRecordLength wide. Each written layout field
 * takes its value by its source kind, with a test's Valores overriding the per-type defaults from
 * padrao, and the line is encoded to CP1252. The chaining methods append records in call order.
 * Each takes its sequence number from the record count so far, and the inscription and prefix of
 * the last estabelecimento call. trailer counts earlier records by their type byte, colocar
 * patches bytes afterwards, and arquivo and gravar join the records with fimDeLinha.
 */
#include "support/declarationbuilder.h"

#include "declfile/cp1252.h"

#include <QFile>

namespace paveno::test {

using declfile::LayoutField;
using declfile::RecordType;
using declfile::RunValue;
using declfile::Source;

namespace {

// Values a record gets unless the test says otherwise: enough to look like a real declaration.
const Valores& padrao(RecordType tipo) {
  // Function-local statics are built on first use and returned by reference, so a caller may keep
  // the reference for the life of the program.
  static const Valores kResp = {
      {QStringLiteral("CoCgcCeiResponsavel"), QStringLiteral("11222333000181")},
      {QStringLiteral("InInscrResponsavel"), QStringLiteral("1")},
      {QStringLiteral("NoResponsavelArquivo"), QStringLiteral("ESCRITORIO CONTABIL")},
      {QStringLiteral("CoCepRespArquivo"), QStringLiteral("70000000")},
      {QStringLiteral("CoMunicipioRespArquivo"), QStringLiteral("5300108")},
      {QStringLiteral("SgUfRespArquivo"), QStringLiteral("DF")},
      {QStringLiteral("CoCpfResponsavel"), QStringLiteral("11144477735")},
  };
  static const Valores kEmp = {
      {QStringLiteral("NoRazaoEstabelecimento"), QStringLiteral("EMPRESA EXEMPLO LTDA")},
      {QStringLiteral("CoCepEstabelecimento"), QStringLiteral("70000000")},
      {QStringLiteral("CoMunicipio"), QStringLiteral("5300108")},
      {QStringLiteral("SgUf"), QStringLiteral("DF")},
      {QStringLiteral("CoCnae2"), QStringLiteral("4711302")},
      {QStringLiteral("CoNaturezaJuridica"), QStringLiteral("2062")},
      {QStringLiteral("InInscrEstabelecimento"), QStringLiteral("1")},
      {QStringLiteral("CoCgcVinculado"), QStringLiteral("00000000000000")},
      {QStringLiteral("InPorte"), QStringLiteral("1")},
      {QStringLiteral("InOptanteSimples"), QStringLiteral("2")},
      {QStringLiteral("InParticipaPAT"), QStringLiteral("2")},
      {QStringLiteral("InAtividadeAnoBase"), QStringLiteral("1")},
  };
  static const Valores kVinc = {
      {QStringLiteral("NoEmpregado"), QStringLiteral("FULANO DE TAL")},
      {QStringLiteral("DaNascimentoEmpregado"), QStringLiteral("01011980")},
      {QStringLiteral("CoNacionalidade"), QStringLiteral("10")},
      {QStringLiteral("CoInstrucao"), QStringLiteral("07")},
      {QStringLiteral("DaAdmissaoEmpregado"), QStringLiteral("01022005")},
      {QStringLiteral("CoTipoAdmissao"), QStringLiteral("2")},
      {QStringLiteral("VaSalContratualEmpregado"), QStringLiteral("000150000")},
      {QStringLiteral("CoTipoSalarioContratual"), QStringLiteral("1")},
      {QStringLiteral("HoSemanaisEmpregado"), QStringLiteral("44")},
      {QStringLiteral("CoCbo"), QStringLiteral("411005")},
      {QStringLiteral("CoVinculo"), QStringLiteral("10")},
      {QStringLiteral("CoCausaDesligamento"), QStringLiteral("00")},
      {QStringLiteral("VaJaneiroEmpregado"), QStringLiteral("000150000")},
      {QStringLiteral("VaDezembroEmpregado"), QStringLiteral("000150000")},
      {QStringLiteral("CoTipoRaca"), QStringLiteral("8")},
      {QStringLiteral("InDeficienteFisico"), QStringLiteral("2")},
      {QStringLiteral("InSexo"), QStringLiteral("1")},
      {QStringLiteral("CoMunicipioTrabalho"), QStringLiteral("5300108")},
      {QStringLiteral("VaGlobalFerias"), QStringLiteral("00001000")},
      {QStringLiteral("InSindicalizadoVinculo"), QStringLiteral("1")},
  };
  // Trailer records get this empty table, so their Field values fall back to the layout's own
  // text.
  static const Valores kNada;
  // Trailer breaks out of the switch and shares the final return with any value not listed.
  switch (tipo) {
    case RecordType::Responsible:
      return kResp;
    case RecordType::Establishment:
      return kEmp;
    case RecordType::Link:
      return kVinc;
    case RecordType::Trailer:
      break;
  }
  return kNada;
}

// Pads on the right with spaces and, with truncate set, cuts longer text to the width, so every
// field fills exactly its columns: ajustado("AB", 4) is "AB  " and ajustado("ABCDE", 4) is "ABCD".
QString ajustado(const QString& s, int largura) { return s.leftJustified(largura, QLatin1Char(' '), true); }

// Zero-pads on the left but never cuts: numero(7, 6) is "000007". numero(1234567, 6) stays
// "1234567", and ajustado later keeps only "123456".
QString numero(int n, int largura) { return QString::number(n).rightJustified(largura, QLatin1Char('0')); }

}  // namespace

QByteArray DeclarationBuilder::registro(RecordType tipo, int sequencia, const QString& inscricao,
                                        const QString& prefixo, const Valores& valores, const QString& ano, int totalUm,
                                        int totalDois) {
  const declfile::RecordLayout& layout = declfile::recordLayout(tipo);
  // Starts as all spaces, so skipped fields and empty values leave blanks in their columns.
  QString r(declfile::kRecordLength, QLatin1Char(' '));
  const Valores& base = padrao(tipo);
  for (const LayoutField& f : layout.fields) {
    // Fields the layout does not write keep their spaces.
    if (!f.written()) continue;
    QString v;
    switch (f.source) {
      case Source::Fixed:
        v = f.text;
        break;
      case Source::Spaces:
        break;
      case Source::Sequence:
        v = numero(sequencia, 6);
        break;
      case Source::EstabInscription:
        v = inscricao;
        break;
      case Source::EstabPrefix:
        v = prefixo;
        break;
      case Source::Field:
        // Precedence is the test's value, then the type's default from padrao, then the text the
        // layout gives the field.
        v = valores.value(f.field, base.value(f.field, f.text));
        // The inscription and prefix arguments always win over any value given under these two
        // names, so an establishment record carries the same key the builder remembers for later
        // records.
        if (f.field == QLatin1String("CoCgcCeiEstabelecimento")) v = inscricao;
        if (f.field == QLatin1String("NuPrefixoEstabelecimento")) v = prefixo;
        break;
      case Source::Run:
        switch (f.run) {
          case RunValue::RectificationIndicator:
            // The rectification indicator is "2" unless the test sets InRetificacao.
            v = valores.value(QStringLiteral("InRetificacao"), QStringLiteral("2"));
            break;
          case RunValue::RectificationDate:
          case RunValue::GenerationDate:
            // Both dates are looked up under the field's own name and are zeros when not given.
            v = valores.value(f.field, QStringLiteral("00000000"));
            break;
          case RunValue::Crea:
            v = valores.value(QStringLiteral("CoCrea"), QStringLiteral("000000000000"));
            break;
          case RunValue::VersionMark:
            v = QStringLiteral("V0204");
            break;
          case RunValue::BaseYear:
            // The base year comes from the builder's ano, "2008" unless changed.
            v = ano;
            break;
          case RunValue::ClosingIndicator:
            v = valores.value(f.field, QStringLiteral("2"));
            break;
          // The totals are those trailer passes; every other record type gets zero here, written
          // as "000000".
          case RunValue::Type1Count:
            v = numero(totalUm, 6);
            break;
          case RunValue::Type2Count:
            v = numero(totalDois, 6);
            break;
          case RunValue::Statistics:
            v = QStringLiteral("01");
            break;
          // Hash and None fields, like Alias fields below, stay blank.
          case RunValue::Hash:
          case RunValue::None:
            break;
        }
        break;
      case Source::Alias:
        break;
    }
    // Layout positions are 1-based. The padded value is exactly f.width characters, so the
    // replacement keeps the line at kRecordLength.
    r.replace(f.position - 1, f.width, ajustado(v, f.width));
  }
  // CP1252 is a single-byte encoding, so character positions become byte positions; trailer and
  // colocar rely on this when they index the record directly.
  return declfile::toCp1252(r);
}

DeclarationBuilder& DeclarationBuilder::responsavel(const Valores& valores) {
  // Uses the current inscription and prefix, which are the defaults until estabelecimento changes
  // them.
  registros << registro(RecordType::Responsible, sequencia(), inscricao_, prefixo_, valores, ano);
  return *this;
}

DeclarationBuilder& DeclarationBuilder::estabelecimento(const QString& inscricao, const QString& prefixo,
                                                        bool comVinculos, const Valores& valores) {
  Valores v = valores;
  // InVetuNegEstabelecimento gets "0" when the establishment has links and "1" when it has none,
  // unless the test sets it itself.
  if (!v.contains(QStringLiteral("InVetuNegEstabelecimento"))) {
    v.insert(QStringLiteral("InVetuNegEstabelecimento"), comVinculos ? QStringLiteral("0") : QStringLiteral("1"));
  }
  // The header names the file's first establishment.
  if (registros.size() == 1) {
    // This runs only when the header is the sole record so far. The inscription is padded or cut
    // to 14 characters and the prefix to 2, and the 16 bytes are written from column 7. Later
    // establishments leave the header alone.
    colocar(1, 7, declfile::toCp1252(QString(inscricao.leftJustified(14).left(14) + prefixo.leftJustified(2).left(2))));
  }
  // Remembered so that later vinculo and trailer records carry this establishment's key.
  inscricao_ = inscricao;
  prefixo_ = prefixo;
  registros << registro(RecordType::Establishment, sequencia(), inscricao, prefixo, v, ano);
  return *this;
}

DeclarationBuilder& DeclarationBuilder::vinculo(const QString& pis, const Valores& valores) {
  Valores v = valores;
  // The PIS argument overrides any CoPisPasepEmpregado given in valores.
  v.insert(QStringLiteral("CoPisPasepEmpregado"), pis);
  registros << registro(RecordType::Link, sequencia(), inscricao_, prefixo_, v, ano);
  return *this;
}

DeclarationBuilder& DeclarationBuilder::trailer(const Valores& valores) {
  int um = 0;
  int dois = 0;
  // Counts every record so far whose byte at index 22 (column 23) is '1' or '2'. Records changed
  // with colocar are counted as changed.
  for (const QByteArray& r : registros) {
    if (r.at(22) == '1') ++um;
    if (r.at(22) == '2') ++dois;
  }
  registros << registro(RecordType::Trailer, sequencia(), inscricao_, prefixo_, valores, ano, um, dois);
  return *this;
}

// simples(0) gives a header, one establishment marked as having no links, and a trailer.
// simples(2) adds two links with PIS 12345678900 and 12345678901.
DeclarationBuilder DeclarationBuilder::simples(int vinculos) {
  DeclarationBuilder b;
  b.responsavel();
  b.estabelecimento(QStringLiteral("11222333000181"), QStringLiteral("01"), vinculos > 0);
  for (int i = 0; i < vinculos; ++i) b.vinculo(QString::number(12345678900LL + i));
  b.trailer();
  return b;
}

void DeclarationBuilder::colocar(int registro, int coluna, QByteArrayView texto) {
  // The record index is 1-based and must exist. Bytes that fall past the record's end are dropped:
  // colocar(1, 549, "ABC") on a 550-byte record writes only "AB".
  QByteArray& r = registros[registro - 1];
  for (qsizetype i = 0; i < texto.size() && coluna - 1 + i < r.size(); ++i) r[coluna - 1 + i] = texto[i];
}

QByteArray DeclarationBuilder::arquivo() const {
  QByteArray out;
  // Reserves the whole file at once: the record count times the record length plus the line end.
  out.reserve(registros.size() * (declfile::kRecordLength + fimDeLinha.size()));
  // The line end follows every record, the last one included.
  for (const QByteArray& r : registros) out += r + fimDeLinha;
  return out;
}

bool DeclarationBuilder::gravar(const QString& caminho) const {
  QFile f(caminho);
  // Truncate drops any earlier content. The result is false when the file cannot be opened or when
  // fewer bytes are written than the whole file holds.
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
  return f.write(arquivo()) == arquivo().size();
}

}  // namespace paveno::test
