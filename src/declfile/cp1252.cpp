// Windows-1252 by table: the same result on every system, with or without ICU, and one byte
// per character whatever the text holds.
#include "declfile/cp1252.h"

namespace paveno::declfile {
namespace {

// Characters of bytes 0x80 to 0x9F; the undefined bytes map to the C1 control of that number.
constexpr char16_t kHigh[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  //
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  //
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  //
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

char byteOf(char16_t c) {
  if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return char(c);
  for (int i = 0; i < 32; ++i) {
    if (kHigh[i] == c) return char(0x80 + i);
  }
  return '?';
}

}  // namespace

void appendCp1252(QByteArray& out, QStringView text) {
  const qsizetype start = out.size();
  const qsizetype n = text.size();
  out.resize(start + n);
  char* p = out.data() + start;
  const char16_t* s = text.utf16();
  // A record is nearly always plain ASCII: narrowed in one pass without a branch, and only the
  // characters beyond ASCII, if any, looked up afterwards.
  char16_t all = 0;
  for (qsizetype i = 0; i < n; ++i) {
    p[i] = char(s[i]);
    all |= s[i];
  }
  if (all < 0x80) return;
  for (qsizetype i = 0; i < n; ++i) {
    if (s[i] >= 0x80) p[i] = byteOf(s[i]);
  }
}

QByteArray toCp1252(QStringView text) {
  QByteArray out;
  appendCp1252(out, text);
  return out;
}

QString fromCp1252(QByteArrayView bytes) {
  QString out(bytes.size(), Qt::Uninitialized);
  QChar* p = out.data();
  for (const char b : bytes) {
    const auto u = static_cast<unsigned char>(b);
    *p++ = QChar(u >= 0x80 && u < 0xA0 ? kHigh[u - 0x80] : char16_t(u));
  }
  return out;
}

void upperAsciiInPlace(QString& text) {
  char16_t* p = reinterpret_cast<char16_t*>(text.data());
  const qsizetype n = text.size();
  for (qsizetype i = 0; i < n; ++i) {
    const char16_t c = p[i];
    // Without a branch: a to z lose the case bit's 32, everything else loses nothing.
    p[i] = char16_t(c - (char16_t(c - u'a') < 26 ? 32 : 0));
  }
}

}  // namespace paveno::declfile
