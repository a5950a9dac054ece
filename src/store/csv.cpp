// RFC 4180 reading in blocks, so a large list never sits in memory twice.
#include "store/csv.h"

#include "base/format.h"

#include <array>

namespace paveno::store {

namespace {
constexpr qint64 kBlock = 64 * 1024;
}

CsvReader::CsvReader(QIODevice* device) : device_(device) {}

bool CsvReader::fill() {
  if (atEnd_) return false;
  const QByteArray bytes = device_->read(kBlock);
  if (bytes.isEmpty()) {
    atEnd_ = true;
    return false;
  }
  buffer_.remove(0, pos_);
  pos_ = 0;
  buffer_ += decoder_(bytes);
  if (decoder_.hasError()) {
    // Stored as it is, a Latin-1 list would keep replacement characters in place of its accents.
    error_ = QStringLiteral("o arquivo não está em UTF-8 (perto da linha %1); grave-o em UTF-8 e importe-o de novo")
                 .arg(currentLine_);
    atEnd_ = true;
    return false;
  }
  if (first_) {
    first_ = false;
    if (buffer_.startsWith(QChar(0xFEFF))) buffer_.remove(0, 1);
  }
  return true;
}

std::optional<QStringList> CsvReader::next() {
  if (!error_.isEmpty()) return std::nullopt;
  if (pos_ >= buffer_.size() && !fill()) return std::nullopt;
  QStringList fields;
  QString field;
  bool quoted = false;
  bool fieldStarted = false;
  recordLine_ = currentLine_;
  recordLength_ = 0;
  for (;;) {
    if (pos_ >= buffer_.size() && !fill()) {
      if (!error_.isEmpty()) return std::nullopt;
      if (quoted) {
        error_ = QStringLiteral("aspas sem fechamento no registro da linha %1").arg(recordLine_);
        return std::nullopt;
      }
      fields << field;
      return fields;
    }
    const QChar c = buffer_.at(pos_++);
    if (++recordLength_ > maxRecord_) {
      error_ = QStringLiteral("o registro da linha %1 passa de %2 caracteres; o arquivo não é uma lista CSV")
                   .arg(recordLine_)
                   .arg(maxRecord_);
      return std::nullopt;
    }
    if (quoted) {
      if (c == QLatin1Char('"')) {
        if (pos_ >= buffer_.size()) fill();
        if (pos_ < buffer_.size() && buffer_.at(pos_) == QLatin1Char('"')) {
          field += QLatin1Char('"');
          ++pos_;
        } else {
          quoted = false;
        }
      } else {
        if (c == QLatin1Char('\n')) ++currentLine_;
        field += c;
      }
      continue;
    }
    if (c == QLatin1Char('"') && !fieldStarted) {
      quoted = true;
      fieldStarted = true;
    } else if (c == QLatin1Char(',')) {
      fields << field;
      field.clear();
      fieldStarted = false;
    } else if (c == QLatin1Char('\n')) {
      ++currentLine_;
      fields << field;
      return fields;
    } else if (c == QLatin1Char('\r')) {
      // The line feed that follows ends the record; a CR alone would run every line into one.
      if (pos_ >= buffer_.size()) fill();
      if (!error_.isEmpty()) return std::nullopt;
      if (pos_ < buffer_.size() && buffer_.at(pos_) != QLatin1Char('\n')) {
        error_ = QStringLiteral(
                     "a linha %1 termina só com CR (retorno de carro); grave o arquivo com fim de linha LF "
                     "ou CR LF")
                     .arg(currentLine_);
        return std::nullopt;
      }
    } else {
      field += c;
      fieldStarted = true;
    }
  }
}

QString csvField(const QString& value) {
  if (!value.contains(QLatin1Char(',')) && !value.contains(QLatin1Char('"')) && !value.contains(QLatin1Char('\n')) &&
      !value.contains(QLatin1Char('\r'))) {
    return value;
  }
  QString s = value;
  s.replace(QLatin1String("\""), QLatin1String("\"\""));
  return QLatin1Char('"') + s + QLatin1Char('"');
}

namespace {

// What a byte asks of a CSV field: quoting or a change (a comma, a quote, a line break, a NUL),
// or a check that the text is UTF-8 (the bytes of a character beyond ASCII).
constexpr unsigned char kSpecial = 1;
constexpr unsigned char kWide = 2;
constexpr auto kByteClass = [] {
  std::array<unsigned char, 256> classes{};
  for (const unsigned char c : {',', '"', '\n', '\r', '\0'}) classes[c] = kSpecial;
  for (int c = 0x80; c < 0x100; ++c) classes[size_t(c)] = kWide;
  return classes;
}();

}  // namespace

void appendCsvField(QByteArray& out, QByteArrayView utf8) {
  const auto* p = reinterpret_cast<const unsigned char*>(utf8.data());
  const qsizetype n = utf8.size();
  // One look at every byte tells whether the value goes out as it is, as nearly every one does.
  unsigned char classes = 0;
  for (qsizetype i = 0; i < n; ++i) classes |= kByteClass[p[i]];
  const bool special = classes & kSpecial;
  const bool wide = classes & kWide;
  if (wide && !utf8.isValidUtf8()) {
    const QByteArray repaired = QString::fromUtf8(utf8).toUtf8();
    appendCsvField(out, repaired);
    return;
  }
  if (!special) {
    out.append(utf8);
    return;
  }
  bool quote = false;
  for (qsizetype i = 0; i < n && !quote; ++i) quote = p[i] == ',' || p[i] == '"' || p[i] == '\n' || p[i] == '\r';
  if (quote) out.append('"');
  for (qsizetype i = 0; i < n; ++i) {
    const char c = char(p[i]);
    if (c == 0) {
      out.append(' ');
    } else {
      out.append(c);
      if (c == '"') out.append('"');
    }
  }
  if (quote) out.append('"');
}

QString csvLine(const QStringList& fields) {
  QStringList out;
  out.reserve(fields.size());
  for (const QString& f : fields) out << csvField(f);
  return out.join(QLatin1Char(','));
}

void appendEscapedCsvField(QString& line, QStringView value) {
  for (const QChar ch : value) {
    const char16_t c = ch.unicode();
    if (c == u',' || c == u'"' || c == u'\\' || app::isControl(c)) {
      line += csvField(app::escapeControls(value));
      return;
    }
  }
  line += value;
}

QString escapedCsvLine(const QStringList& fields) {
  // A value from an analysed file may hold a line break, TAB or NUL; a row printed for a person
  // or a script must stay one line that any reader takes whole.
  QStringList out;
  out.reserve(fields.size());
  for (const QString& f : fields) out << csvField(app::escapeControls(f));
  return out.join(QLatin1Char(','));
}

}  // namespace paveno::store
