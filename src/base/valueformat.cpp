/*
 * Turns stored field values into what screens show, and typed amounts back into stored form.
 * Amounts travel as integer centavos. storedCentavos reads the zero-padded stored digits,
 * centavosForDisplay and centavosForEditing render them with or without grouping dots,
 * parseTypedAmount reads what was typed, and amountForStorage pads it back. Other values go
 * through digit masks in which each '9' takes one digit, and displayValue picks the rendering by
 * the field's ValueKind.
 */
#include "base/valueformat.h"

#include "base/format.h"

namespace paveno::app {

namespace {

// No stored amount is wider than 9 digits; the bound only keeps junk from overflowing.
constexpr qsizetype kMaxAmountDigits = 15;

bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }

bool allDigits(QStringView s) {
  // Unlike soDigitos, an empty text counts as false here.
  if (s.isEmpty()) return false;
  for (QChar c : s) {
    if (!isDigit(c)) return false;
  }
  return true;
}

// The integer part of an amount, grouped by three with '.'.
QString grouped(quint64 units) {
  const QString digits = QString::number(units);
  QString out;
  out.reserve(digits.size() + digits.size() / 3);
  const qsizetype n = digits.size();
  for (qsizetype i = 0; i < n; ++i) {
    // A dot goes before each digit that starts a group of three counted from the right, so 1234567
    // gives 1.234.567.
    if (i > 0 && (n - i) % 3 == 0) out += u'.';
    out += digits.at(i);
  }
  return out;
}

// The integer part of a typed amount: digits, or groups of three after a first group of one to
// three digits. Empty is allowed (",50").
bool validIntegerPart(QStringView s) {
  if (s.isEmpty()) return true;
  if (!s.contains(u'.')) return allDigits(s);
  qsizetype group = 0;
  bool first = true;
  for (qsizetype i = 0; i <= s.size(); ++i) {
    if (i == s.size() || s.at(i) == u'.') {
      // The first group may have one to three digits and every later group exactly three. The loop
      // runs one past the end to close the last group. So "1.234" passes, while "12.34" and ".123"
      // fail.
      if (first ? (group < 1 || group > 3) : group != 3) return false;
      first = false;
      group = 0;
    } else if (isDigit(s.at(i))) {
      ++group;
    } else {
      return false;
    }
  }
  return true;
}

template <class Mask>
QString masked(QStringView digits, Mask mask) {
  qsizetype needed = 0;
  for (auto m : mask) needed += QChar(m) == u'9';
  // A digit count that does not fill the mask exactly returns the digits unmasked, never a
  // half-filled mask.
  if (digits.size() != needed) return digits.toString();
  QString out;
  out.reserve(mask.size());
  qsizetype d = 0;
  for (auto m : mask) out += QChar(m) == u'9' ? digits.at(d++) : QChar(m);
  return out;
}

QString masked(QStringView digits, const char* mask) { return masked(digits, QLatin1StringView(mask)); }

}  // namespace

bool emptyOrZeros(QStringView text) {
  const QStringView t = text.trimmed();
  for (QChar c : t) {
    if (c != u'0') return false;
  }
  return true;
}

// --- amounts ---

std::optional<qint64> storedCentavos(QStringView stored) {
  const QStringView t = stored.trimmed();
  // Empty stored text reads as zero; only text with a non-digit fails.
  if (t.isEmpty()) return 0;
  if (!allDigits(t)) return std::nullopt;
  // Leading zeros never hide an amount, however wide the field that held it.
  qsizetype first = 0;
  while (first < t.size() - 1 && t.at(first) == u'0') ++first;
  // The loop stops one before the end, so "000" keeps a single zero and reads as 0.
  const QStringView significant = t.sliced(first);
  if (significant.size() > kMaxAmountDigits) return std::nullopt;
  return significant.toLongLong();
}

QString centavosForDisplay(qint64 centavos) {
  const bool negative = centavos < 0;
  // Negating through -(c+1) and then adding 1 in unsigned arithmetic avoids overflow at the
  // smallest qint64. For example, -123456 gives a = 123456, shown as -1.234,56.
  const quint64 a = negative ? quint64(-(centavos + 1)) + 1 : quint64(centavos);
  return (negative ? QStringLiteral("-") : QString()) + grouped(a / 100) + u',' +
         QStringLiteral("%1").arg(a % 100, 2, 10, QLatin1Char('0'));
}

QString amountForDisplay(QStringView stored) {
  const auto c = storedCentavos(stored);
  // Text that is not a stored amount is shown trimmed, as it stands, rather than hidden.
  return c ? centavosForDisplay(*c) : stored.trimmed().toString();
}

QString centavosForEditing(qint64 centavos) {
  const bool negative = centavos < 0;
  const quint64 a = negative ? quint64(-(centavos + 1)) + 1 : quint64(centavos);
  // Same as centavosForDisplay but without grouping dots, the form an edit box takes back: 123456
  // gives 1234,56.
  return (negative ? QStringLiteral("-") : QString()) + QString::number(a / 100) + u',' +
         QStringLiteral("%1").arg(a % 100, 2, 10, QLatin1Char('0'));
}

QString amountForEditing(QStringView stored) {
  const auto c = storedCentavos(stored);
  return c ? centavosForEditing(*c) : stored.trimmed().toString();
}

std::optional<qint64> parseTypedAmount(QStringView text) {
  const QStringView t = text.trimmed();
  if (t.isEmpty()) return 0;
  const qsizetype comma = t.indexOf(u',');
  const QStringView integer = comma < 0 ? t : t.first(comma);
  const QStringView decimals = comma < 0 ? QStringView() : t.sliced(comma + 1);
  // After a comma only one or two digits are allowed. "5,5" later counts as 50 centavos and "5,05"
  // as 5.
  if (comma >= 0 && (decimals.isEmpty() || decimals.size() > 2 || !allDigits(decimals))) return std::nullopt;
  if (comma >= 0 && integer.isEmpty() && decimals.isEmpty()) return std::nullopt;
  if (!validIntegerPart(integer)) return std::nullopt;
  QString digits = integer.toString();
  digits.remove(u'.');
  // With two places kept for centavos, at most 13 integer digits are read, which keeps units * 100
  // within qint64.
  if (digits.size() > kMaxAmountDigits - 2) return std::nullopt;
  const qint64 units = digits.isEmpty() ? 0 : digits.toLongLong();
  qint64 cents = 0;
  if (!decimals.isEmpty()) cents = decimals.toInt() * (decimals.size() == 1 ? 10 : 1);
  // For example, "1.234,5" gives units 1234 and cents 50, so 123450.
  return units * 100 + cents;
}

QString amountForStorage(qint64 centavos, int width) {
  // A negative amount is stored as zero. A value wider than the field is kept whole, not cut.
  // 123450 at width 9 gives 000123450.
  const QString digits = QString::number(qMax<qint64>(0, centavos));
  return digits.size() >= width ? digits : QString(width - digits.size(), u'0') + digits;
}

// --- inscriptions ---

QString identifierForDisplay(Identifier kind, QStringView digits) {
  QString s = digits.toString();
  switch (kind) {
    case Identifier::Cnpj:
      return s.size() == 14 ? masked(s, masks::kCnpj) : s;
    case Identifier::Cei:
      // A 12-digit CEI is padded to 14, so the bare form and the stored form with two leading
      // zeros both reach the CEI mask over the last 12 digits; any other length comes back
      // unchanged. The CPF case below does the same from 11 digits.
      if (s.size() == 12) s.prepend(QStringLiteral("00"));
      return s.size() == 14 ? masked(QStringView(s).sliced(2), masks::kCei) : digits.toString();
    case Identifier::Cpf:
      if (s.size() == 11) s.prepend(QStringLiteral("000"));
      return s.size() == 14 ? masked(QStringView(s).sliced(3), masks::kCpf) : digits.toString();
    case Identifier::Pis:
      // PIS has no length check of its own; masked returns the digits as given when their count
      // does not fit the mask.
      return masked(s, masks::kPis);
  }
  return s;
}

QString pisForDisplay(QStringView pis) { return identifierForDisplay(Identifier::Pis, pis); }

QString inscriptionForDisplay(QStringView inscription, QStringView type) {
  const QStringView t = type.trimmed();
  if (t == u"1") return identifierForDisplay(Identifier::Cnpj, inscription);
  if (t == u"3" || t == u"2") return identifierForDisplay(Identifier::Cei, inscription);
  if (t == u"4") return identifierForDisplay(Identifier::Cpf, inscription);
  return inscription.toString();
}

QString inscriptionTypeName(QStringView type) {
  const QStringView t = type.trimmed();
  if (t == u"1") return QStringLiteral("CNPJ");
  if (t == u"3" || t == u"2") return QStringLiteral("CEI");
  if (t == u"4") return QStringLiteral("CPF");
  return {};
}

// --- dates, times and masked codes ---

QString maskedForDisplay(QStringView digits, QStringView mask) { return masked(digits, mask); }

QString dateForDisplay(QStringView ddmmyyyy) { return maskedForDisplay(ddmmyyyy, u"99/99/9999"); }

QString dayMonthForDisplay(QStringView ddmm) { return maskedForDisplay(ddmm, u"99/99"); }

QString timeForDisplay(QStringView hhmmss) {
  const QStringView t = hhmmss.trimmed();
  // Four digits are read as hours and minutes. Any other length goes to the seconds mask, which
  // leaves it unmasked unless it has six.
  if (t.size() == 4) return maskedForDisplay(t, u"99:99");
  return maskedForDisplay(t, u"99:99:99");
}

QString cepForDisplay(QStringView cep) {
  const QStringView t = cep.trimmed();
  // Empty text, or text with anything but digits, comes back trimmed and unmasked.
  if (!allDigits(t)) return t.toString();
  return masked(t, masks::kCep);
}

QString phoneForDisplay(QStringView number) {
  QString s = tiraZerosEsquerda(number.trimmed().toString());
  // The dash goes before the last four digits once there are at least five: "0032345678" gives
  // 3234-5678.
  if (s.size() >= 5) s.insert(s.size() - 4, u'-');
  return s;
}

QString phoneForDisplay(QStringView ddd, QStringView number) {
  const QString n = emptyOrZeros(number) ? QString() : phoneForDisplay(number);
  const QString d = emptyOrZeros(ddd) ? QString() : tiraZerosEsquerda(ddd.trimmed().toString());
  if (d.isEmpty()) return n;
  return QStringLiteral("(") + d + QStringLiteral(") ") + n;
}

QString numberForDisplay(QStringView digits) {
  const QStringView t = digits.trimmed();
  if (!allDigits(t)) return t.toString();
  const QString s = tiraZerosEsquerda(t.toString());
  // An all-zero value strips to nothing, so a single 0 is shown instead.
  return s.isEmpty() ? QStringLiteral("0") : s;
}

QString countForDisplay(QStringView digits) {
  QString n = numberForDisplay(digits);
  if (!allDigits(n)) return n;
  // A result that is not all digits passes through without dots. Otherwise dots go in from the
  // right every three digits, so 1234567 becomes 1.234.567.
  for (qsizetype i = n.size() - 3; i > 0; i -= 3) n.insert(i, QLatin1Char('.'));
  return n;
}

// --- by kind ---

QString displayValue(const ValueShape& shape, QStringView stored) {
  const QStringView t = stored.trimmed();
  switch (shape.kind) {
    case ValueKind::Unset:
    case ValueKind::Text:
    case ValueKind::Choice:
    case ValueKind::InscriptionType:
    case ValueKind::Inscription:
      return t.toString();
    case ValueKind::Flag:
      // Flag shows Sim for 1 or true; anything else, blank included, shows Não.
      return t == u"1" || t == u"true" ? QStringLiteral("Sim") : QStringLiteral("Não");
    case ValueKind::YesNo:
      // YesNo shows blank for any value other than 1 or 2.
      if (t == u"1") return QStringLiteral("Sim");
      if (t == u"2") return QStringLiteral("Não");
      return {};
    case ValueKind::Number:
      return t.isEmpty() ? QString() : numberForDisplay(t);
    case ValueKind::Percent:
      if (t.isEmpty()) return {};
      return numberForDisplay(t) + u'%';
    case ValueKind::Amount:
      return amountForDisplay(t);
    case ValueKind::Ddd:
      return emptyOrZeros(t) ? QString() : numberForDisplay(t);
    case ValueKind::Phone:
      return emptyOrZeros(t) ? QString() : phoneForDisplay(t);
    default:
      break;
  }
  // The rest show blank for the placeholder of nothing given.
  if (emptyOrZeros(t)) return {};
  switch (shape.kind) {
    case ValueKind::Code:
      return shape.mask ? masked(t, shape.mask) : t.toString();
    case ValueKind::Date:
      return dateForDisplay(t);
    case ValueKind::DayMonth:
      return dayMonthForDisplay(t);
    case ValueKind::Time:
      return timeForDisplay(t);
    case ValueKind::Month:
    case ValueKind::Year:
      return t.toString();
    case ValueKind::Cnpj:
      return identifierForDisplay(Identifier::Cnpj, t);
    case ValueKind::Cei:
      return identifierForDisplay(Identifier::Cei, t);
    case ValueKind::Cpf:
      return identifierForDisplay(Identifier::Cpf, t);
    case ValueKind::Pis:
      return identifierForDisplay(Identifier::Pis, t);
    case ValueKind::Cep:
      return cepForDisplay(t);
    default:
      return t.toString();
  }
}

}  // namespace paveno::app
