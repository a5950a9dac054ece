// Composition of records from the layouts. The layouts are compiled once into pieces that know
// the column of their value in the table definition, so composing a record costs one pass over
// its fields and no lookups by name.
#include "declfile/recordcomposer.h"

#include "base/format.h"
#include "declfile/cp1252.h"
#include "store/tabledef.h"

namespace paveno::declfile {
namespace {

RowView rowOf(const RecordInput& in, SourceTable t) {
  switch (t) {
    case SourceTable::Responsible:
      return in.responsible;
    case SourceTable::Establishment:
      return in.establishment;
    case SourceTable::Link:
      return in.link;
    case SourceTable::None:
      break;
  }
  return {};
}

QStringView valueAt(RowView row, int column) {
  if (column < 0 || size_t(column) >= row.size()) return {};
  return row[size_t(column)];
}

bool blank(QStringView v) {
  for (const QChar c : v) {
    if (!c.isSpace()) return false;
  }
  return true;
}

// Left-aligned, cut to the width; the line is already blank beyond the value. A control
// character (a line break, TAB or NUL that reached a name from an analysed file or by hand) is
// written as a space: the file must keep its own structure whatever the tables hold, and the
// consistency check, not the writer, is where values are judged.
void put(QString& line, int offset, int width, QStringView value) {
  const qsizetype n = qMin<qsizetype>(width, value.size());
  QChar* out = line.data() + offset;
  for (qsizetype i = 0; i < n; ++i) {
    const QChar c = value[i];
    out[i] = app::isControl(c.unicode()) ? QLatin1Char(' ') : c;
  }
}

}  // namespace

std::vector<QStringView> viewsOf(const QStringList& row) { return std::vector<QStringView>(row.begin(), row.end()); }

RecordComposer::RecordComposer(const FormatVersion& format) : recordLength_(format.recordLength()) {
  for (const RecordLayout* layout : format.layouts()) {
    QList<Piece>& pieces = pieces_[recordTypeIndex(layout->type)];
    for (const LayoutField& f : layout->fields) {
      if (!f.written()) continue;
      Piece p;
      p.offset = f.position - 1;
      p.width = f.width;
      p.source = f.source;
      p.table = f.table;
      p.text = f.text;
      p.run = f.run;
      p.column = f.column;
      pieces << p;
    }
  }
}

QString RecordComposer::zeroFilled(qint64 n, int width) {
  QString s = QString::number(n);
  if (s.size() > width) return s.right(width);
  return QString(width - s.size(), QLatin1Char('0')) + s;
}

QString RecordComposer::versionMark(const QString& version) {
  const QStringList groups = version.split(QLatin1Char('.'));
  return QStringLiteral("V") + groups.value(1) + groups.value(2);
}

void RecordComposer::fill(RecordType type, const RecordInput& in, QString& line) const {
  line.fill(QLatin1Char(' '), recordLength_);
  static const RunValues kNoRun;
  const RunValues& run = in.run ? *in.run : kNoRun;
  for (const Piece& p : pieces_[recordTypeIndex(type)]) {
    switch (p.source) {
      case Source::Spaces:
      case Source::Alias:
        break;
      case Source::Fixed:
        put(line, p.offset, p.width, p.text);
        break;
      case Source::Sequence:
        put(line, p.offset, p.width, zeroFilled(in.sequence, p.width));
        break;
      case Source::EstabInscription:
        put(line, p.offset, p.width, in.inscription);
        break;
      case Source::EstabPrefix:
        put(line, p.offset, p.width, in.prefix);
        break;
      case Source::Field: {
        const QStringView v = valueAt(rowOf(in, p.table), p.column);
        put(line, p.offset, p.width, !p.text.isEmpty() && blank(v) ? QStringView(p.text) : v);
        break;
      }
      case Source::Run: {
        QString v;
        switch (p.run) {
          case RunValue::RectificationIndicator:
            v = run.rectificationIndicator;
            break;
          case RunValue::RectificationDate:
            v = run.rectificationDate;
            break;
          case RunValue::GenerationDate:
            v = run.generationDate;
            break;
          case RunValue::Crea:
            v = run.crea;
            break;
          case RunValue::VersionMark:
            v = run.versionMark;
            break;
          case RunValue::BaseYear:
            v = run.baseYear;
            break;
          case RunValue::Statistics:
            v = run.statistics;
            break;
          case RunValue::Type1Count:
            v = zeroFilled(run.type1Count, p.width);
            break;
          case RunValue::Type2Count:
            v = zeroFilled(run.type2Count, p.width);
            break;
          case RunValue::ClosingIndicator:
            v = valueAt(rowOf(in, p.table), p.column).trimmed() == u"1" ? QStringLiteral("1") : QStringLiteral("2");
            break;
          case RunValue::Hash:  // blank until the hash step writes it
          case RunValue::None:
            break;
        }
        put(line, p.offset, p.width, v);
        break;
      }
    }
  }
  upperAsciiInPlace(line);
}

QString RecordComposer::compose(RecordType type, const RecordInput& input) const {
  QString line;
  fill(type, input, line);
  return line;
}

void RecordComposer::appendLine(RecordType type, const RecordInput& input, QByteArray& out) {
  fill(type, input, scratch_);
  appendCp1252(out, scratch_);
  out.append("\r\n", 2);
}

}  // namespace paveno::declfile
