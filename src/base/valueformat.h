// The one home of how stored values are shown and how typed values are read back: amounts,
// inscriptions, dates, times, CEPs, phones and masked codes. Every screen, report and command
// line output shows a stored value through here, so that two places never disagree about how an
// amount or a CNPJ reads. Amounts always use ',' before the centavos and '.' between thousands,
// whatever the system locale says.
//
// Stored values are fixed-width digit texts: amounts in centavos zero-filled to their field's
// width (8 or 9), dates ddmmyyyy, day-and-month dates ddmm, times hhmmss, inscriptions of 14
// characters (CEI "00" + 12 digits, CPF "000" + 11 digits).
#pragma once

#include <QString>
#include <QStringView>

#include <cstdint>
#include <optional>

namespace paveno::app {

// What a stored field holds, and so how it is shown. Declared with each field of the table
// definitions (store/fields/*.def), so that a display takes the shape of a field from the field.
enum class ValueKind : std::uint8_t {
  Unset,            // no kind declared: a fault the table tests catch
  Text,             // free text: shown trimmed
  Flag,             // 0/1 (a boolean column): "Sim" or "Não"
  YesNo,            // "1" yes, "2" no: "Sim", "Não", blank otherwise
  Choice,           // a one-character choice among fixed answers: shown as stored
  Number,           // a count or a number: leading zeros dropped, all zeros "0"
  Percent,          // a percentage: leading zeros dropped, "%" after
  Code,             // a zero-filled code, masked when the field has a mask, described by its table
  Amount,           // centavos: "1.234,56"
  Date,             // ddmmyyyy: "31/12/2008"
  DayMonth,         // ddmm: "31/12"
  Time,             // hhmmss: "14:01:18"
  Month,            // mm
  Year,             // yyyy
  Inscription,      // CNPJ, CEI or CPF by the row's inscription type (see inscriptionForDisplay)
  InscriptionType,  // "1" CNPJ, "3" CEI, "4" CPF
  Cnpj,             // 99.999.999/9999-99, blank for empty or zeros
  Cei,              // 99999.99999-99 from a 14-character "00" + 12 digits, blank for empty or zeros
  Cpf,              // 999.999.999-99, blank for empty or zeros
  Pis,              // 999.99999.99.9, blank for empty or zeros
  Cep,              // 99999-999, blank for empty or zeros
  Ddd,              // area code: leading zeros dropped, blank for empty or zeros
  Phone,            // subscriber number: leading zeros dropped, '-' before the last four digits
};

// A field's kind with what its display needs beyond it: the reference table that describes a
// code, and the mask a code is shown through ('9' one digit, anything else shown as it is).
struct ValueShape {
  ValueKind kind = ValueKind::Unset;
  const char* reference = nullptr;
  const char* mask = nullptr;
};

// The masks of the identifiers and codes, for displays and for the entry boxes alike.
namespace masks {
inline constexpr const char* kCnpj = "99.999.999/9999-99";
inline constexpr const char* kCei = "99999.99999-99";
inline constexpr const char* kCpf = "999.999.999-99";
inline constexpr const char* kPis = "999.99999.99.9";
inline constexpr const char* kCep = "99999-999";
inline constexpr const char* kMunicipio = "99-99999";
inline constexpr const char* kCnae = "99.99-9/99";
inline constexpr const char* kCbo = "9999-99";
}  // namespace masks

// --- empty or zeros ---

// True for a text that is empty once blanks are trimmed, or that holds only '0': the stored
// placeholder of "nothing given" for codes, dates, amounts and inscriptions alike.
bool emptyOrZeros(QStringView text);

// --- amounts ---

// The centavos of a stored amount ("000191730" -> 191730; empty or blanks -> 0; leading zeros
// never count); nullopt when the text (trimmed) is not all digits or too large to be an amount.
std::optional<qint64> storedCentavos(QStringView stored);
// "1.234,56"; a negative amount (a difference of totals) gets its '-'.
QString centavosForDisplay(qint64 centavos);
// A stored amount of any width shown: empty or zeros "0,00"; a text that is not an amount is
// shown as stored (trimmed), so a damaged value is seen rather than hidden.
QString amountForDisplay(QStringView stored);
// What an amount box holds while it is being edited: digits and ',' without thousands
// separators (stored "000123456" -> "1234,56"; empty or zeros -> "0,00"), so that what is typed
// over it reads back whole. A stored text that is no amount comes back trimmed, as it is.
QString amountForEditing(QStringView stored);
QString centavosForEditing(qint64 centavos);
// An amount as a person types it: "1.234,56", "1234,5", "1500" (R$ 1.500,00), ",5", blanks
// around. '.' only between groups of three digits, ',' once, at most two decimals, no sign. Empty
// means zero. Anything else is no amount (nullopt): a typed value is taken as typed or refused,
// never guessed at.
std::optional<qint64> parseTypedAmount(QStringView text);
// The stored form of an amount: its centavos zero-filled to the width. A value needing more
// digits than the width comes back longer than it, for the caller to refuse.
QString amountForStorage(qint64 centavos, int width);

// --- inscriptions ---

enum class Identifier : std::uint8_t { Cnpj, Cei, Cpf, Pis };
// The identifier masked (a 12-digit CEI and an 11-digit CPF are zero-filled to 14 first); a text
// that does not fit the mask comes back as stored.
QString identifierForDisplay(Identifier kind, QStringView digits);
QString pisForDisplay(QStringView pis);  // 999.99999.99.9; as stored when not 11 characters
// An inscription by its type code: "1" CNPJ, "3" CEI ("2", the code of earlier layouts, too),
// "4" CPF. Another type, or a text that does not fit, comes back as stored.
QString inscriptionForDisplay(QStringView inscription, QStringView type);
// The name of an inscription type: "CNPJ", "CEI", "CPF"; empty for another code.
QString inscriptionTypeName(QStringView type);

// --- dates, times and masked codes ---

QString dateForDisplay(QStringView ddmmyyyy);  // "31/12/2008"; as stored when not 8 characters
QString dayMonthForDisplay(QStringView ddmm);  // "31/12"; as stored when not 4 characters
QString timeForDisplay(QStringView hhmmss);    // "14:01:18" ("1401" -> "14:01"); else as stored
QString cepForDisplay(QStringView cep);        // "01310-100"; as stored when not 8 digits
// A subscriber number: leading zeros dropped, '-' before the last four digits ("32345678" ->
// "3234-5678").
QString phoneForDisplay(QStringView number);
// "(11) 3234-5678": the area code without its leading zeros before the number; only the number
// when there is no area code; empty when neither is given.
QString phoneForDisplay(QStringView ddd, QStringView number);
// Digits through a mask ('9' one digit): "123456" with "9999-99" -> "1234-56". A text whose digit
// count does not fill the mask comes back as stored.
QString maskedForDisplay(QStringView digits, QStringView mask);
// Leading zeros dropped, "0" for all zeros, as stored when not all digits.
QString numberForDisplay(QStringView digits);
// A count with '.' between the groups of three digits ("001234" -> "1.234"), leading zeros dropped,
// "0" for all zeros; as stored when not all digits.
QString countForDisplay(QStringView digits);

// --- by kind ---

// A stored value shown by its field's kind. Empty or zeros shows blank for codes, dates,
// identifiers, CEPs and phones; "0,00" for amounts; "0" for numbers. An inscription needs its
// type: here it comes back as stored (use inscriptionForDisplay).
QString displayValue(const ValueShape& shape, QStringView stored);

}  // namespace paveno::app
